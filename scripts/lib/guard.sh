# Sourced first by every command a user starts (setup, build, test, run, bench, check-reproducible).
# SIGINT, SIGTERM or SIGHUP ends every process the command started, however deep (make, the
# compilers, Wine and its server, Xvfb, the programs under test), within seconds, and the command
# exits non-zero. Two things make that hold:
# - the command runs as a child of a small supervisor that only waits: bash runs a trap only
#   between foreground commands, while `wait` is interrupted at once;
# - every process of the run carries one marker in its environment, which daemons (wineserver)
#   and processes in groups of their own (timeout, background jobs) keep, so none is missed.
# The outermost command also keeps its build folder to itself while it runs. A command started
# with TOLVANE_ORVINA_RUN_OWN=1 inside another (the scripts' own tests do) guards a run of its own,
# whose marker extends its caller's, so that stopping the caller still ends it.
# usage (first line of a script): source "$(dirname "$0")/lib/guard.sh" "$@"

guard_marker=TOLVANE_ORVINA_RUN

# The processes of this run.
guard_pids() {
  local file pid
  while IFS= read -r file; do
    pid=${file#/proc/}
    pid=${pid%/environ}
    echo "$pid"
  done < <(grep -lzxE -- "$guard_marker=$guard_run(/.*)?" /proc/[0-9]*/environ 2>/dev/null)
}

# Ends them: TERM first, KILL after ten seconds for whatever is still there.
guard_end_all() {
  local i pids
  for ((i = 0; i < 40; i++)); do
    mapfile -t pids < <(guard_pids)
    ((${#pids[@]})) || return 0
    if ((i < 20)); then kill -TERM "${pids[@]}" 2>/dev/null; else kill -KILL "${pids[@]}" 2>/dev/null; fi
    sleep 0.5
  done
  mapfile -t pids < <(guard_pids)
  ((${#pids[@]} == 0)) || echo "$guard_name: processes ${pids[*]} did not end" >&2
}

guard_stop() {  # exit status
  trap '' INT TERM HUP
  echo "$guard_name: stopping every process it started" >&2
  guard_end_all
  exit "$1"
}

# The build folder is this run's alone: a second run in the same checkout waits for the first.
guard_lock_build_root() {
  local root
  root=$(cd "$(dirname "$guard_script")/.." && pwd)
  local dir=$root/${BUILD_ROOT:-build}
  mkdir -p "$dir"
  exec 8>"$dir/.run-lock"
  if ! flock -n 8; then
    echo "$guard_name: another run is using ${BUILD_ROOT:-build}/ in this checkout; waiting for it to end" >&2
    flock 8
  fi
}

if [[ -z "${!guard_marker:-}" || -n "${TOLVANE_ORVINA_RUN_OWN:-}" ]]; then
  unset TOLVANE_ORVINA_RUN_OWN
  guard_script=$(realpath "${BASH_SOURCE[1]}")
  guard_name=${guard_script#"$(dirname "$(dirname "$guard_script")")/"}
  guard_lock_build_root
  # The supervisor itself does not carry the marker: only what it starts does.
  guard_run=${!guard_marker:+${!guard_marker}/}$guard_name-$$-$(date +%s%N)
  trap 'guard_stop 130' INT
  trap 'guard_stop 143' TERM
  trap 'guard_stop 129' HUP
  # The command itself, without the lock's descriptor and with the caller's standard input.
  env "$guard_marker=$guard_run" "$guard_script" "$@" <&0 8>&- &
  guard_child=$!
  guard_status=0
  wait "$guard_child" || guard_status=$?
  # Nothing the run started outlives it, not even a stray server.
  trap '' INT TERM HUP
  guard_end_all
  exit "$guard_status"
fi
