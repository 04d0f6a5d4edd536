# Wine runs leave nothing in the user's home: no menu entries, no file associations.

test_a_wine_prefix_writes_no_menus_or_associations_into_home() {
  mkdir home
  (
    export HOME=$TEST_TMP/home
    unset XDG_DATA_HOME XDG_CONFIG_HOME
    source "$repo/scripts/lib/wine.sh"
    trap wine_stop EXIT
    wine_start "$TEST_TMP/wine" virtual
    # What a program's installer would do: register a file type, which Wine mirrors into home.
    "$WINE" reg add 'HKCU\Software\Classes\.tolvanetest' /ve /d tolvanetest.file /f >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Classes\tolvanetest.file\shell\open\command' /ve /d 'notepad.exe "%1"' /f >/dev/null 2>&1
    # And what wineboot does when a prefix is made or updated.
    "$WINE" winemenubuilder -a -r >/dev/null 2>&1 || true
  )
  local written
  written=$(cd home && find . -path './.local/share/applications*' -o -path './.local/share/mime*' \
    -o -path './.config/menus*' -o -path './.local/share/icons*' -o -path './.local/share/desktop-directories*' | head -5)
  [[ -z "$written" ]] || fail "Wine wrote into the home: $written"
}
