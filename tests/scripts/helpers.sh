# Sourced by tests/scripts/run before each test file. Each test runs in TEST_TMP with TEST_BIN first
# in PATH, where stand_in puts stand-ins for the tools a script calls.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# Copies have no .git: their builds take this commit time.
export SOURCE_DATE_EPOCH=1700000000 SOURCE_COMMIT=0000000000000000000000000000000000000000

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A copy of the checkout's files (committed or not, but not what builds make), without .git.
tree_copy() {  # folder
  local dest
  dest=$(realpath -m "$1")
  mkdir -p "$dest"
  (cd "$repo" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp -a --parents -t "$dest")
  [[ -f "$dest/scripts/build" ]] || fail "the copy of the checkout in $1 is incomplete"
}

# An executable named NAME in TEST_BIN (or at the path NAME) running the given bash body.
stand_in() {  # name or path, body
  local path=$1
  [[ "$path" == */* ]] || path=$TEST_BIN/$1
  mkdir -p "$(dirname "$path")"
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$path"
  chmod +x "$path"
}

expect_in() {  # file, text
  grep -qF -- "$2" "$1" || { echo "--- $1:" >&2; cat "$1" >&2; fail "expected '$2' in $1"; }
}

expect_not_in() {  # file, text
  ! grep -qF -- "$2" "$1" || { echo "--- $1:" >&2; cat "$1" >&2; fail "did not expect '$2' in $1"; }
}

# Waits up to SECONDS for a command to succeed.
wait_for() {  # seconds, command...
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < until)) || return 1
    sleep 0.2
  done
}

alive() { kill -0 "$1" 2>/dev/null && [[ "$(ps -o stat= -p "$1" 2>/dev/null)" != Z* ]]; }

# Runs a command of a copy as a user would start it: a run of its own, even inside the test command.
run_own() { TOLVANE_ORVINA_RUN_OWN=1 "$@"; }

# A copy whose engine "sources" are one small file already fetched into a private cache, and whose
# engine build is the given stand-in body (arguments: sources, arch, output folder).
engine_copy() {  # stand-in body
  tree_copy copy
  export TOLVANE_ORVINA_CACHE=$TEST_TMP/cache
  mkdir -p cache/engine/sources
  echo source >cache/engine/sources/stand-in.orig.tar.xz
  (cd cache/engine/sources && sha256sum stand-in.orig.tar.xz) >copy/converter/engine/sources.sha256
  stand_in copy/converter/engine/build-ffmpeg "$1"
}
