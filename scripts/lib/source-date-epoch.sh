# Sourced by the build's steps. Every time a built file carries is SOURCE_DATE_EPOCH, and the commit
# it names is SOURCE_COMMIT: the commit's own unless the caller set them, so that building one commit
# twice gives the same bytes. A copy made by `git archive` (a release tarball, a "download ZIP") has
# no .git: there they come from source-commit, which the archive fills in.
source_commit_lib=$(dirname "${BASH_SOURCE[0]}")
if [[ -z "${SOURCE_DATE_EPOCH:-}" || -z "${SOURCE_COMMIT:-}" ]]; then
  source_commit_line=$(cat "$source_commit_lib/source-commit")
  if [[ "$source_commit_line" != '$Format'* ]]; then
    read -r source_commit_time source_commit_hash <<<"$source_commit_line"
  elif git -C "$source_commit_lib" rev-parse HEAD >/dev/null 2>&1; then
    source_commit_time=$(git -C "$source_commit_lib" log -1 --format=%ct)
    source_commit_hash=$(git -C "$source_commit_lib" rev-parse HEAD)
  elif [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    echo "This copy of the source has no .git and no commit recorded by git archive: set SOURCE_DATE_EPOCH" \
      "(and SOURCE_COMMIT) to the time and hash of the commit it was taken from" >&2
    exit 1
  fi
  SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$source_commit_time}
  SOURCE_COMMIT=${SOURCE_COMMIT:-${source_commit_hash:-unknown}}
fi
export SOURCE_DATE_EPOCH SOURCE_COMMIT
