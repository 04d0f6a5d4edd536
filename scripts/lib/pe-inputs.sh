# Sourced by the bill of materials' writer and its check, and by the check against Windows 7:
# what goes into a PE file.

# The DLLs a PE file imports, one a line.
dll_imports() {  # file
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# What a link map takes from outside the build folder (whose paths it gives relative): the static
# libraries it takes members from and the start-up objects it loads, one absolute path a line.
link_map_inputs() {  # map
  sed -n -e 's/^\(\/[^ ()]*\.a\)(.*/\1/p' -e 's/^LOAD \(\/[^ ]*\.o\)$/\1/p' "$1" | LC_ALL=C sort -u
}

# The PE files directly in a folder, one path a line.
pe_files() {  # folder
  local file
  for file in "$1"/*; do
    [[ -f "$file" ]] && x86_64-w64-mingw32-objdump -p "$file" >/dev/null 2>&1 && echo "$file"
  done
  return 0
}

# The functions a PE file imports, one "DLL<tab>function" a line; one imported by ordinal N
# reads "#N". objdump prints an ordinal in decimal for x86 and in hex for x64, so it is read from
# the thunk, whose low 16 bits it is.
pe_imports() {  # file
  x86_64-w64-mingw32-objdump -p "$1" | awk '
    function hex(digits,   i, n) {
      n = 0
      for (i = 1; i <= length(digits); i++) n = n * 16 + index("0123456789abcdef", substr(digits, i, 1)) - 1
      return n
    }
    /^\tDLL Name: / { dll = substr($0, 12); next }
    /^$/ { dll = ""; next }
    dll != "" && /^\t[0-9a-f]+\t +[0-9a-f]+ +[^ ]/ {
      if ($3 == "<none>") print dll "\t#" hex(substr($1, length($1) - 3))
      else print dll "\t" $3
    }'
}

# What a DLL exports, one name a line, and each of its ordinals N as "#N".
pe_exports() {  # file
  x86_64-w64-mingw32-objdump -p "$1" | awk '
    /^\[Ordinal\/Name Pointer\] Table/ { names = 1; next }
    /^$/ { names = 0; next }
    /^\t\[ *[0-9]+\] \+base\[ *[0-9]+\]/ { sub(/^\t\[ *[0-9]+\] \+base\[ */, ""); sub(/\].*/, ""); print "#" $0; next }
    names && /^\t\[ *[0-9]+\] / { sub(/^\t\[ *[0-9]+\] /, ""); print }'
}
