# Sourced by the bill of materials' writer and its check: what goes into a PE file.

# The DLLs a PE file imports, one a line.
dll_imports() {  # file
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# What a link map takes from outside the build folder (whose paths it gives relative): the static
# libraries it takes members from and the start-up objects it loads, one absolute path a line.
link_map_inputs() {  # map
  sed -n -e 's/^\(\/[^ ()]*\.a\)(.*/\1/p' -e 's/^LOAD \(\/[^ ]*\.o\)$/\1/p' "$1" | LC_ALL=C sort -u
}
