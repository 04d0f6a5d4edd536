# Sourced by the checks against Windows 7: reads scripts/lib/windows7-functions.txt (or LIST) into
# release_of and only_on, keyed "dll/function" with the DLL in lower case, and windows_dll.

declare -A release_rank=([xp]=1 [vista]=2 [7]=3 [8]=4 [8.1]=5 [10]=6 [11]=7)
declare -A release_of=() only_on=() windows_dll=()

read_windows7_functions() {  # [list]
  local list=${1:-$(dirname "${BASH_SOURCE[0]}")/windows7-functions.txt} dll function release arch rest
  while read -r dll function release arch rest; do
    [[ -z "$dll" || "$dll" == \#* ]] && continue
    if [[ -z "${release_rank[$release]:-}" || ! "$arch" =~ ^(x86|x64|)$ || -n "$rest" ]]; then
      echo "$list: cannot read the line \"$dll $function $release $arch $rest\"" >&2
      return 2
    fi
    release_of[${dll,,}/$function]=$release
    only_on[${dll,,}/$function]=$arch
    windows_dll[${dll,,}]=1
  done <"$list"
}
