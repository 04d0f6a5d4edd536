# Sourced by the long commands: "phase NAME" ends the phase before it with a line giving its minutes.
phase_name='' phase_started=$SECONDS
phase_end() {
  [[ -n "$phase_name" ]] || return 0
  local took=$((SECONDS - phase_started))
  printf '== phase %s: %d min %02d s\n' "$phase_name" $((took / 60)) $((took % 60))
  phase_name=''
}
phase() {
  phase_end
  phase_name=$1 phase_started=$SECONDS
}
