# Sourced by the scripts: one virtual display and one fresh Wine prefix for this run.
# After wine_start: DISPLAY, WINEPREFIX and WINE are set; wine_stop tears everything down.

wine_loader() {
  # The 64-bit loader starts 32-bit (x86) and 64-bit programs alike; a fresh prefix gets both halves
  # once the 32-bit Wine is installed.
  local loader
  loader=$(dpkg -L wine64 2>/dev/null | grep -E '/wine64$' | head -1)
  [[ -x "$loader" ]] || loader=$(command -v wine64 || command -v wine)
  echo "$loader"
}

wine_start() {
  local work=$1 use_display=${2:-virtual}
  mkdir -p "$work"
  export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
  export WINEPREFIX="$work/prefix"
  WINE=$(wine_loader)
  export WINE
  WINESERVER="$(dirname "$WINE")/wineserver"
  [[ -x "$WINESERVER" ]] || WINESERVER=$(command -v wineserver)
  export WINESERVER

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

# Whether this machine runs x86 (32-bit) Windows programs: Wine's 32-bit half must be able to start,
# which some kernels refuse (no 32-bit user code at all).
wine_runs_x86() {
  local loader32
  loader32=$(dpkg -L wine32:i386 2>/dev/null | grep -E '/wine$' | head -1)
  [[ -x "$loader32" ]] && "$loader32" --version >/dev/null 2>&1
}

# Says why the x86 programs are not run here, once per script.
wine_explain_no_x86() {
  local why
  why=$(dmesg 2>/dev/null | grep -m1 -io 'ia-32 emulation off[^(]*' | sed 's/ *$//' || true)
  echo "NOTE: this machine cannot run 32-bit programs (${why:-a 32-bit program fails to start});" \
    "the Windows programs are run from the x86-64 build in dist/x64/ instead."
}
