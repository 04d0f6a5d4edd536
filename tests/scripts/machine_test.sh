# Fresh machines of every kind: a user who is not root, a home that cannot hold the caches, a
# kernel too old for the emulation.

test_setup_as_a_user_says_it_needs_root_and_what_is_missing() {
  tree_copy copy
  stand_in id '[[ "$1" == -u ]] && echo 1000 || command -p id "$@"'
  stand_in dpkg-query 'exit 1'
  stand_in apt-get 'echo "apt-get $*" >>"$TEST_TMP/apt.calls"; exit 1'
  local status=0
  run_own copy/scripts/setup >setup.log 2>&1 || status=$?
  ((status != 0)) || fail "setup as a user ended 0 with packages missing"
  head -1 setup.log | grep -q "as root" || fail "the first line does not say that root is needed: $(head -1 setup.log)"
  head -1 setup.log | grep -q "cmake" || fail "the first line does not name what is missing: $(head -1 setup.log)"
  [[ ! -e apt.calls ]] || fail "setup called apt-get as a user"
}

test_the_caches_fall_back_to_build_without_a_writable_home() {
  tree_copy copy
  local fallback=$TEST_TMP/copy/build/machine-cache
  cache_for() { (cd copy && env -u XDG_CACHE_HOME -u TOLVANE_ORVINA_CACHE "$@" bash -c 'source scripts/lib/cache-root.sh && cache_root'); }
  [[ "$(cache_for HOME="$TEST_TMP/none")" == "$fallback" ]] || fail "a missing home: $(cache_for HOME="$TEST_TMP/none")"
  [[ ! -e none ]] || fail "a missing home was made"
  : >not-a-folder
  [[ "$(cache_for HOME="$TEST_TMP/not-a-folder")" == "$fallback" ]] || fail "a home that is a file: $(cache_for HOME="$TEST_TMP/not-a-folder")"
  [[ "$(cache_for -u HOME)" == "$fallback" ]] || fail "no home: $(cache_for -u HOME)"
  mkdir home
  [[ "$(cache_for HOME="$TEST_TMP/home")" == "$TEST_TMP/home/.cache/tolvane-orvina" ]] || fail "a writable home was not used"
  [[ "$(cd copy && TOLVANE_ORVINA_CACHE=/somewhere bash -c 'source scripts/lib/cache-root.sh && cache_root')" == /somewhere ]] ||
    fail "TOLVANE_ORVINA_CACHE was not honoured"
  # The emulator's cache honours it too: nothing cached there, so it is reported missing.
  local status=0
  TOLVANE_ORVINA_CACHE=$TEST_TMP/empty copy/scripts/lib/qemu-i386 --cached || status=$?
  ((status != 0)) || fail "the emulator was found in an empty cache"
}

test_an_old_kernel_refuses_the_emulation_with_its_reason() {
  local release
  for release in 6.1.0-18-amd64 5.10.0 6.6.30; do
    stand_in uname "echo $release"
    (WINE_X86_MODE=emulated && unset WINE_X86_WHY && source "$repo/scripts/lib/wine.sh" && wine_x86_decide &&
      [[ "$WINE_X86_MODE" != emulated ]] || fail "$release: the emulation was chosen"
      [[ "$WINE_X86_WHY" == *"binfmt_misc in a user namespace (Linux 6.7)"*"$release"* ]] ||
        fail "$release: the reason was '$WINE_X86_WHY'")
  done
  for release in 6.7.0 6.18.44-fc-v2633 7.0; do
    stand_in uname "echo $release"
    (WINE_X86_MODE=emulated && unset WINE_X86_WHY && source "$repo/scripts/lib/wine.sh" && wine_x86_decide &&
      [[ "$WINE_X86_MODE" == emulated ]] || fail "$release: the emulation asked for was refused: $WINE_X86_WHY")
  done
}
