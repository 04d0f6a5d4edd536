# The reproducibility check varies what a build must not depend on, shares the engine cache unless
# asked to build the engine again, and keeps a failed build's log. Stand-ins take the builds' place:
# each writes into dist/ what it saw.

# A committed copy whose engine and Windows build are stand-ins; the engine is another toolchain's,
# so it is not held to the recorded sums.
reproducible_copy() {  # body added to the stand-in build
  tree_copy copy
  stand_in copy/scripts/lib/engine 'entry=$TOLVANE_ORVINA_CACHE/engine/entry
mkdir -p "$entry/i686" "$entry/x86_64" build/cache
cp converter/engine/sources.sha256 "$entry/"
sed -n "s/^# toolchain: \(.*\)/\1 all src debian-12/p" converter/engine/built-ffmpeg.sha256 |
  sed "s/^nasm .*/nasm 0-other all nasm debian-12/" >"$entry/toolchain"
echo built >"$entry/i686/ffmpeg.exe"; echo built >"$entry/x86_64/ffmpeg.exe"
ln -sfn "$entry" build/cache/engine'
  stand_in copy/scripts/build "$1"'
mkdir -p "$DIST_DIR"
hostname >"$DIST_DIR/host.txt"
echo "$HOME" >"$DIST_DIR/home.txt"
echo "$TOLVANE_ORVINA_CACHE" >"$DIST_DIR/engine-cache.txt"
cp build/cache/engine/i686/ffmpeg.exe "$DIST_DIR/"'
  git -C copy init -q && git -C copy add -A && git -C copy -c user.name=t -c user.email=t@t.test commit -q -m copy
  export TOLVANE_ORVINA_CACHE=$TEST_TMP/cache
}

host_name_can_change() { unshare --user --map-root-user --uts true 2>/dev/null; }

test_the_two_builds_differ_in_home_and_host_name_and_share_the_engine() {
  reproducible_copy ''
  local status=0
  run_own copy/scripts/check-reproducible >check.log 2>&1 || status=$?
  ((status != 0)) || fail "the check passed builds that wrote their home: $(cat check.log)"
  expect_in check.log "FAIL home.txt"
  if host_name_can_change; then
    expect_in check.log "FAIL host.txt"
  else
    expect_in check.log "both builds have this machine's host name"
  fi
  expect_in check.log "same engine-cache.txt"
  expect_in check.log "same ffmpeg.exe"
  [[ "$(cat cache/engine/entry/i686/ffmpeg.exe)" == built ]] || fail "the machine's engine cache was not used"
  # Compared with the recorded sums, which another toolchain cannot match.
  expect_in check.log "NOTE: engine: i686/ffmpeg.exe"
  expect_in check.log "it was built with nasm 0-other"
}

test_with_engine_the_second_build_has_a_private_engine_cache() {
  reproducible_copy ''
  local status=0
  run_own copy/scripts/check-reproducible --engine >check.log 2>&1 || status=$?
  expect_in check.log "FAIL engine-cache.txt"
  [[ "$(grep -c 'NOTE: engine: i686/ffmpeg.exe' check.log)" == 2 ]] || fail "both engines were not compared: $(cat check.log)"
  expect_in check.log "engine cache $TEST_TMP/cache)"
  grep -q "engine cache .*/check-reproducible\.[^/]*/private-cache)" check.log || fail "the second engine cache is not private: $(cat check.log)"
  status=0
  run_own copy/scripts/check-reproducible --engines >usage.log 2>&1 || status=$?
  ((status == 2)) || fail "an unknown option ended $status"
}

test_a_failed_build_keeps_its_log() {
  reproducible_copy '[[ "$HOME" != *another-home* ]] || { echo "the stand-in build fails here"; exit 1; }'
  local status=0
  run_own copy/scripts/check-reproducible >check.log 2>&1 || status=$?
  ((status != 0)) || fail "a failed build passed"
  expect_in check.log "its log is kept in build/check-reproducible/b.log"
  expect_in copy/build/check-reproducible/b.log "the stand-in build fails here"
}
