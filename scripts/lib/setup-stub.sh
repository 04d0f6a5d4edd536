# Sourced by the bill of materials' writer and its check: the stub of the setup compiler that the
# installer script makes the shipped setup from, by its compressor and target.
# setup_stub: the stub's path.
setup_stub() {
  local nsi compressor solid='' target nsis_dir
  nsi=$(dirname "${BASH_SOURCE[0]}")/../../installer/Setup.nsi
  # "SetCompressor [/SOLID] [/FINAL] zlib|bzip2|lzma"; zlib when the script names none.
  read -r compressor solid < <(awk 'tolower($1) == "setcompressor" {
      solid = ""; for (i = 2; i < NF; i++) if (toupper($i) == "/SOLID") solid = "_solid"
      print $NF, solid; exit }' "$nsi") || true
  # The shipped setup's target is the one the script defines when it is given none.
  target=$(sed -n 's/^\s*!define TARGET \(\S\+\)\s*$/\1/p' "$nsi")
  nsis_dir=$(makensis -HDRINFO | grep -o 'NSISDIR=[^,]*' | cut -d= -f2)
  echo "$nsis_dir/Stubs/${compressor:-zlib}${solid}-$target"
}
