# Sourced by the scripts: one virtual display and one fresh Wine prefix for this run.
# After wine_start: DISPLAY, WINEPREFIX and WINE are set; wine_stop tears everything down.
wine_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

wine_loader() {
  # The runs of the driver tests ask for the test Wine's private tree (scripts/lib/test-wine).
  if [[ -n "${WINE_TREE:-}" ]]; then
    echo "$WINE_TREE/lib/wine/wine64"
    return
  fi
  # The 64-bit loader starts 32-bit (x86) and 64-bit programs alike; a fresh prefix gets both halves
  # once the 32-bit Wine is installed.
  local loader
  loader=$(dpkg -L wine64 2>/dev/null | grep -E '/wine64$' | head -1)
  [[ -x "$loader" ]] || loader=$(command -v wine64 || command -v wine)
  echo "$loader"
}

# The environment of every Wine process of the prefix (usage: wine_environment PREFIX).
wine_environment() {
  # No menu entries or file associations in the user's home: winemenubuilder stays off.
  export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LANG=C.UTF-8
  export WINEPREFIX="$1"
  WINE=$(wine_loader)
  export WINE
  WINESERVER="$(dirname "$WINE")/wineserver"
  [[ -x "$WINESERVER" ]] || WINESERVER=$(command -v wineserver)
  export WINESERVER
}

wine_start() {
  local work=$1 use_display=${2:-virtual}
  mkdir -p "$work"
  wine_environment "$work/prefix"

  if [[ "$use_display" == virtual || -z "${DISPLAY:-}" ]]; then
    rm -f "$work/display"
    exec {display_fd}>"$work/display"
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    WINE_XVFB_PID=$!
    exec {display_fd}>&-
    local i
    for ((i = 0; i < 100; i++)); do
      [[ -s "$work/display" ]] && break
      sleep 0.1
    done
    [[ -s "$work/display" ]] || { echo "wine: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  fi

  mkdir -p "$WINEPREFIX"
  # The prefix is made first, under a server of its own: with a persistent server already running,
  # wineboot leaves out the prefix's 32-bit half and x86 programs cannot start.
  "$WINE" wineboot -i >/dev/null 2>&1
  "$WINESERVER" -w
  # Then the persistent server, so every later wine process shares it.
  "$WINESERVER" -p
  wine_configure "$work"
}

# Fast window closing without a window manager, and CJK glyphs for the dialogs' Chinese font.
wine_configure() {
  local work=$1 reg="$work/setup.reg"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
    printf '"SimSun"="WenQuanYi Micro Hei"\r\n"宋体"="WenQuanYi Micro Hei"\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    printf '"Tahoma"=hex(7):%s\r\n' "$(wine_multi_sz_hex 'wqy-microhei.ttc,WenQuanYi Micro Hei')"
    printf '"Tahoma Bold"=hex(7):%s\r\n' "$(wine_multi_sz_hex 'wqy-microhei.ttc,WenQuanYi Micro Hei')"
  } | iconv -f UTF-8 -t UTF-16 >"$reg"
  "$WINE" regedit /S "$reg" >/dev/null 2>&1
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  dpkg -L fonts-wine 2>/dev/null | grep '\.ttf$' | xargs -r cp -t "$fonts"
}

wine_multi_sz_hex() {
  printf '%s\0\0' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//'
}

# A unix path as the Windows programs see it.
wine_path() {
  "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'
}

wine_stop() {
  [[ -n "${WINESERVER:-}" ]] && "$WINESERVER" -k 2>/dev/null || true
  [[ -n "${WINE_XVFB_PID:-}" ]] && kill "$WINE_XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}

# How this machine runs the x86 (32-bit) programs, decided once per run and exported to the scripts
# it starts: "native" (the kernel runs the 32-bit Wine), "emulated" (the 32-bit Wine under qemu-i386,
# inside scripts/lib/x86-namespace), or "none" (the x86-64 build stands in). WINE_X86_WHY says why.
# Setting WINE_X86_MODE beforehand chooses the way, e.g. "emulated" on a machine that runs x86 itself.
wine_x86_decide() {
  [[ -n "${WINE_X86_WHY:-}" ]] && return
  local loader32 refused unemulated passed_over=''
  loader32="$(dirname "$(wine_loader)")/wine"
  refused=$(wine_x86_refusal)
  unemulated=$(wine_x86_emulation_refusal)
  if [[ "${WINE_X86_MODE:-}" == emulated && -n "$unemulated" ]]; then
    passed_over=" (WINE_X86_MODE=emulated was asked for, but $unemulated)"
    unset WINE_X86_MODE
  fi
  case "${WINE_X86_MODE:-}" in
    native | none) WINE_X86_WHY="WINE_X86_MODE=$WINE_X86_MODE was asked for" ;;
    emulated) WINE_X86_WHY=${refused:-WINE_X86_MODE=emulated was asked for} ;;
    *)
      if [[ -z "$refused" ]]; then
        WINE_X86_MODE=native WINE_X86_WHY="this machine runs 32-bit programs"
      elif [[ -n "$unemulated" ]]; then
        WINE_X86_MODE=none WINE_X86_WHY="$refused, and $unemulated"
      elif [[ -f "$loader32" ]] && "$wine_lib/x86-namespace" "$loader32" --version >/dev/null 2>&1; then
        WINE_X86_MODE=emulated WINE_X86_WHY=$refused
      else
        WINE_X86_MODE=none
        WINE_X86_WHY="$refused, and the emulation is not available"
        [[ -f "$loader32" ]] && ! "$wine_lib/qemu-i386" --cached >/dev/null && WINE_X86_WHY+=" (scripts/setup fetches it)"
      fi
      WINE_X86_WHY+=$passed_over
      ;;
  esac
  export WINE_X86_MODE WINE_X86_WHY
}

# Why the machine itself does not run the 32-bit Wine; nothing when it does.
wine_x86_refusal() {
  local loader32 log
  loader32="$(dirname "$(wine_loader)")/wine"
  if [[ ! -f "$loader32" ]]; then
    echo "the 32-bit Wine is not installed"
  elif ! "$loader32" --version >/dev/null 2>&1; then
    log=$(dmesg 2>/dev/null | grep -m1 -io 'ia-32 emulation off[^(]*' | sed 's/ *$//' || true)
    echo "its kernel refuses 32-bit programs${log:+ ($log)}"
  fi
}

# Why the emulation cannot work on this kernel; nothing when it can. It registers qemu-i386 in a
# binfmt_misc of its own inside a user namespace, which Linux has allowed since 6.7.
wine_x86_emulation_refusal() {
  local release major minor
  release=$(uname -r)
  IFS=. read -r major minor _ <<<"$release"
  if ((${major//[!0-9]/} < 6 || (${major//[!0-9]/} == 6 && ${minor//[!0-9]/} < 7))); then
    echo "the emulation needs binfmt_misc in a user namespace (Linux 6.7), and this kernel is $release"
  fi
}

# One line saying how the x86 programs run here and why.
wine_x86_note() {
  wine_x86_decide
  case "$WINE_X86_MODE" in
    native) echo "NOTE: the x86 programs run on the 32-bit Wine: $WINE_X86_WHY." ;;
    emulated)
      echo "NOTE: the x86 programs run on the 32-bit Wine under qemu-i386 emulation ($WINE_X86_WHY):" \
        "about 0.3 s more per program start, integer code about 2x and floating point up to 60x slower." ;;
    *) echo "NOTE: the x86 programs cannot run here ($WINE_X86_WHY);" \
      "the Windows programs are run from the x86-64 build in dist/x64/ instead." ;;
  esac
}

# Under emulation, runs the calling script again inside the namespace that emulates i386 (usage:
# wine_x86_enter SCRIPT "$@"); elsewhere, or already inside, it returns and the script goes on.
wine_x86_enter() {
  wine_x86_decide
  [[ "$WINE_X86_MODE" == emulated && -z "${WINE_X86_NAMESPACE:-}" ]] || return 0
  exec "$wine_lib/x86-namespace" "$@"
}
