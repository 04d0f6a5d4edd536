# The check against Windows 7 fails each import Windows 7 lacks, naming the file, the DLL and the
# function, for x86 and x64 programs alike, and passes a program that imports only what it has.

triplet() {  # arch
  if [[ "$1" == x86 ]]; then echo i686-w64-mingw32; else echo x86_64-w64-mingw32; fi
}

# ARCH/libNAME.a, an import library of the DLL and entries of DEF ("DLL:entry;entry").
import_library() {  # arch, name, def
  mkdir -p "$1"
  { echo "LIBRARY \"${3%%:*}\""; echo EXPORTS; tr ';' '\n' <<<"${3#*:}"; } >"$1/$2.def"
  "$(triplet "$1")-dlltool" -d "$1/$2.def" -l "$1/lib$2.a" || fail "no $1 import library of $3"
}

# ARCH/NAME.exe from a one-line C program that sees windows.h, linked with the options given.
build_program() {  # arch, name, program, options...
  local arch=$1 name=$2
  mkdir -p "$arch"
  echo "$3" >"$arch/$name.c"
  shift 3
  "$(triplet "$arch")-gcc" -include windows.h -o "$arch/$name.exe" "$arch/$name.c" -L"$arch" "$@" ||
    fail "the $arch program $name does not build"
}

# ARCH/helper.dll, a DLL of our own beside the programs that exports Present and nothing else.
build_helper_dll() {  # arch
  mkdir -p "$1"
  echo '__declspec(dllexport) int Present(void) { return 1; }' >"$1/helper.c"
  "$(triplet "$1")-gcc" -shared -o "$1/helper.dll" "$1/helper.c" || fail "the $1 helper DLL does not build"
}

test_each_import_windows_7_lacks_fails_naming_the_file_the_dll_and_the_function() {
  # One program per architecture makes every call of the rows for it.
  # architectures | import library (DLL:entries) | link option | declaration | call | what the check must say
  local cases=(
    "x86 x64|||FILETIME t;|(GetSystemTimePreciseAsFileTime(&t), 0)|imports GetSystemTimePreciseAsFileTime from KERNEL32.dll, which came with Windows 8: Windows 7 does not have it"
    "x86 x64||-lsynchronization|int a, b;|WaitOnAddress(&a, &b, sizeof a, 0)|imports WaitOnAddress from api-ms-win-core-synch-l1-2-0.dll, an API set"
    "x86 x64|shcore.dll:GetDpiForMonitor||int GetDpiForMonitor(void);|GetDpiForMonitor()|imports GetDpiForMonitor from shcore.dll, a DLL that is neither one of the Windows DLLs in scripts/lib/windows7-functions.txt nor shipped beside it"
    "x86 x64|ucrtbase.dll:__stdio_common_vfprintf||int __stdio_common_vfprintf(void);|__stdio_common_vfprintf()|imports __stdio_common_vfprintf from ucrtbase.dll, the Universal C runtime"
    "x86 x64||||Beep(440, 10)|imports Beep from KERNEL32.dll, which scripts/lib/windows7-functions.txt does not hold"
    "x86 x64|SHELL32.dll:ByOrdinal @680 NONAME||int ByOrdinal(void);|ByOrdinal()|imports ordinal 680 from SHELL32.dll, which scripts/lib/windows7-functions.txt does not hold"
    # mingw-w64's import library offers it, though no msvcrt.dll has it.
    "x86|||void *_set_security_error_handler(void *);|!_set_security_error_handler(0)|imports _set_security_error_handler from msvcrt.dll, which scripts/lib/windows7-functions.txt does not hold"
    "x64|msvcrt.dll:_setjmp3||int _setjmp3(void);|_setjmp3()|imports _setjmp3 from msvcrt.dll, which Windows has only in its x86 msvcrt.dll"
    "x86 x64|helper.dll:Present;Absent||int Present(void); int Absent(void);|Present() + Absent()|imports Absent from helper.dll, which the helper.dll beside it does not export"
  )
  local arch entry arches def option declaration call expected row declarations calls options status
  for arch in x86 x64; do
    build_helper_dll "$arch"
    row=0 declarations='' calls=0 options=()
    for entry in "${cases[@]}"; do
      IFS='|' read -r arches def option declaration call expected <<<"$entry"
      row=$((row + 1))
      [[ " $arches " == *" $arch "* ]] || continue
      if [[ -n "$def" ]]; then
        import_library "$arch" "row$row" "$def"
        options+=("-lrow$row")
      fi
      [[ -z "$option" ]] || options+=("$option")
      declarations+="$declaration "
      calls+=" + $call"
    done
    build_program "$arch" lacking "$declarations int main(void) { return $calls; }" "${options[@]}"
    status=0
    "$repo/scripts/lib/windows7-imports" "$arch/lacking.exe" >"$arch/lacking.out" 2>&1 || status=$?
    ((status != 0)) || fail "the check passed the $arch program: $(cat "$arch/lacking.out")"
    for entry in "${cases[@]}"; do
      IFS='|' read -r arches def option declaration call expected <<<"$entry"
      [[ " $arches " != *" $arch "* ]] || expect_in "$arch/lacking.out" "$arch/lacking.exe $expected"
    done
    expect_not_in "$arch/lacking.out" Present
  done
}

test_a_program_importing_only_what_windows_7_has_passes() {
  local arch program='int Present(void); int main(void) { HANDLE h = PowerCreateRequest(0); printf("%d", CompareStringOrdinal(L"a", -1, L"A", -1, TRUE)); return (int)GetTickCount64() + Present() + !h; }'
  for arch in x86 x64; do
    build_helper_dll "$arch"
    import_library "$arch" helper helper.dll:Present
    build_program "$arch" fine "$program" -lhelper
    "$repo/scripts/lib/windows7-imports" "$arch/fine.exe" >"$arch/fine.out" 2>&1 ||
      fail "the check failed the $arch program: $(cat "$arch/fine.out")"
    [[ ! -s "$arch/fine.out" ]] || fail "the check passed the $arch program, but said: $(cat "$arch/fine.out")"
  done
}

test_an_import_table_the_check_cannot_read_fails() {
  build_program x64 plain 'int main(void) { return 0; }'
  local objdump status=0
  objdump=$(command -v x86_64-w64-mingw32-objdump)
  # The function lines with a blank where the tab was, as another objdump might print them.
  stand_in x86_64-w64-mingw32-objdump "'$objdump' \"\$@\" | sed 's/^\t\([0-9a-f]*\)\t/\t\1 /'"
  "$repo/scripts/lib/windows7-imports" x64/plain.exe >plain.out 2>&1 || status=$?
  ((status != 0)) || fail "the check passed a program whose imports it could not read: $(cat plain.out)"
  expect_in plain.out "x64/plain.exe imports from KERNEL32.dll functions this check cannot read"
}

# The headers can refute a release the list gives: CreateFile2 is declared only for Windows 8.
test_a_function_listed_before_mingw_headers_declare_it_fails_the_list_check() {
  cp "$repo/scripts/lib/windows7-functions.txt" listed-as-7.txt
  echo "kernel32.dll CreateFile2 7" >>listed-as-7.txt
  local status=0
  "$repo/scripts/lib/windows7-functions-check" listed-as-7.txt >as-7.out 2>&1 || status=$?
  ((status != 0)) || fail "the list check passed CreateFile2 as a Windows 7 function: $(cat as-7.out)"
  expect_in as-7.out "CreateFile2 (x64) is listed as there by Windows 7, but mingw-w64's headers declare it only for a later Windows"
  [[ $(wc -l <as-7.out) == 1 ]] || fail "the list check found more than CreateFile2 wrong: $(cat as-7.out)"
  # The committed list with CreateFile2 as what it is.
  cp "$repo/scripts/lib/windows7-functions.txt" listed-as-8.txt
  echo "kernel32.dll CreateFile2 8" >>listed-as-8.txt
  "$repo/scripts/lib/windows7-functions-check" listed-as-8.txt >as-8.out 2>&1 ||
    fail "the list check failed the committed list with CreateFile2 as a Windows 8 function: $(cat as-8.out)"
}

test_a_header_probe_that_does_not_compile_fails_the_list_check() {
  stand_in x86_64-w64-mingw32-gcc 'exit 127'
  local status=0
  "$repo/scripts/lib/windows7-functions-check" >check.out 2>&1 || status=$?
  ((status != 0)) || fail "the list check passed without compiling its probe: $(cat check.out)"
  expect_in check.out "the probe of the headers fails for another reason than an undeclared function"
}
