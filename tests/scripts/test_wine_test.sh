# The test Wine of the driver tests: built once per installed Wine and patch, from the source of
# exactly the installed version, checked against the archive's index; an installed version the
# archive no longer offers is upgraded first. Stand-ins take apt's and the build's places.

# The archive's index record of the wine source at a version, with the SHA-256 its stand-in file has.
index_record() {  # version [sum]
  local sum=${2:-$(printf 'dsc %s\n' "$1" | sha256sum | cut -d' ' -f1)}
  printf 'Package: wine\nVersion: %s\nChecksums-Sha256:\n %s 9 wine_%s.dsc\n\n' "$1" "$sum" "$1"
}

# A copy whose build stand-in notes the source it was given; the archive offers the given records,
# and the installed Wine is the version in the file "installed".
copy_with_test_wine() {  # installed version, index records
  tree_copy copy
  export TOLVANE_ORVINA_CACHE=$TEST_TMP/cache
  echo "$1" >installed
  printf '%s' "$2" >index
  stand_in copy/scripts/lib/test-wine-build 'ls "$(dirname "$1")" | grep "\.dsc$" >>"$TEST_TMP/builds"
mkdir -p "$3" && echo server >"$3/wineserver" && echo kernel >"$3/ntoskrnl.exe"'
  # dpkg -L asks dpkg-query too: the tree is laid from the machine's own Wine.
  stand_in dpkg-query 'if [[ "$1" == --listfiles ]]; then exec /usr/bin/dpkg-query "$@"
elif [[ "$*" == *Package* ]]; then echo toolchain; else cat "$TEST_TMP/installed"; fi'
  stand_in dpkg-source 'mkdir -p "$4"'
  stand_in apt-cache 'case " $* " in
  *" showsrc "*) cat "$TEST_TMP/index" ;;
  *" madison "*) sed -n "s/^Version: \(.*\)/wine | \1 | file:\/archive bookworm\/main Sources/p" "$TEST_TMP/index" ;;
esac'
  stand_in apt-get 'case " $* " in
  *" indextargets "*) echo "file:/archive|bookworm|bookworm" ;;
  *" source "*) v=${*: -1}; v=${v#wine=}; grep -qx "Version: $v" "$TEST_TMP/index" || exit 100; printf "dsc %s\n" "$v" >"wine_$v.dsc" ;;
  *" install "*) echo "$*" >>"$TEST_TMP/installs"; sed -n "s/^Version: //p" "$TEST_TMP/index" | tail -1 >"$TEST_TMP/installed" ;;
esac'
}

test_the_test_wine_is_built_once_per_installed_version_and_patch() {
  copy_with_test_wine 8.0~repack-4 "$(index_record 8.0~repack-4)"
  local first second third
  first=$(copy/scripts/lib/test-wine 2>first.log) || fail "the first build failed: $(tail -5 first.log)"
  expect_in first.log "test-wine: ready in"
  [[ "$(cat "$(readlink -f "$first/lib/wine/wineserver")")" == server ]] || fail "the tree's server is not the built one"
  [[ -x "$first/lib/wine/wine64" && "$(cat "$first/lib/x86_64-linux-gnu/wine/x86_64-windows/ntoskrnl.exe")" == kernel ]] ||
    fail "the tree lacks the loader or the built ntoskrnl.exe"
  second=$(copy/scripts/lib/test-wine 2>second.log) || fail "the second run failed: $(tail -5 second.log)"
  [[ "$second" == "$first" && "$(wc -l <builds)" == 1 ]] || fail "the second run built again: $(cat builds)"
  [[ "$(copy/scripts/lib/test-wine --cached)" == "$first" ]] || fail "--cached does not find the build"

  echo '# another line' >>copy/scripts/lib/test-wine-device-names.patch
  copy/scripts/lib/test-wine --cached >/dev/null && fail "--cached found a build of another patch"
  third=$(copy/scripts/lib/test-wine 2>third.log) || fail "the build for the new patch failed: $(tail -5 third.log)"
  [[ "$third" != "$first" && "$(wc -l <builds)" == 2 ]] || fail "a changed patch reused the build"
  expect_in builds "wine_8.0~repack-4.dsc"
}

test_an_installed_version_the_archive_no_longer_offers_is_upgraded_first() {
  copy_with_test_wine 8.0~repack-4 "$(index_record 8.0~repack-5)"
  copy/scripts/lib/test-wine >out 2>log || fail "the build failed: $(tail -5 log)"
  expect_in log "NOTE: test-wine: the archive no longer offers the source of the installed wine 8.0~repack-4"
  expect_in installs "wine64=8.0~repack-5"
  expect_in installs "libwine:i386=8.0~repack-5"
  [[ "$(cat builds)" == "wine_8.0~repack-5.dsc" ]] || fail "built from $(cat builds), not the upgraded version"
}

test_a_source_that_does_not_match_the_archives_index_is_refused() {
  copy_with_test_wine 8.0~repack-4 "$(index_record 8.0~repack-4 "$(printf '0%.0s' {1..64})")"
  local status=0
  copy/scripts/lib/test-wine >out 2>log || status=$?
  ((status != 0)) || fail "a source with another SHA-256 was built"
  expect_in log "does not match the archive's index"
  [[ ! -e builds ]] || fail "a build started"
}

test_two_set_ups_at_once_build_the_test_wine_once() {
  copy_with_test_wine 8.0~repack-4 "$(index_record 8.0~repack-4)"
  stand_in copy/scripts/lib/test-wine-build 'sleep 1; echo built >>"$TEST_TMP/builds"
mkdir -p "$3" && echo server >"$3/wineserver" && echo kernel >"$3/ntoskrnl.exe"'
  copy/scripts/lib/test-wine >one.out 2>one.log &
  local one=$!
  wait_for 10 test -e cache/test-wine/lock || fail "the first build took no lock"
  copy/scripts/lib/test-wine >two.out 2>two.log || fail "the second run failed: $(tail -5 two.log)"
  wait "$one" || fail "the first run failed: $(tail -5 one.log)"
  [[ "$(wc -l <builds)" == 1 ]] || fail "built $(wc -l <builds) times"
  cmp -s one.out two.out || fail "the two runs name different trees"
  expect_in two.log "waiting for another build of the test Wine"
}
