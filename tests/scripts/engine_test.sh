# The engine's cache: keyed by the toolchain too, with the toolchain's versions kept beside the
# build; its source zip the same whatever the umask; its build compared with the recorded sums only
# when made from the recorded sources and toolchain. A stand-in takes the engine build's place.

# A build that notes its architecture and writes every file the engine has.
noted_build='echo "$2" >>"$TEST_TMP/builds"; mkdir -p "$3"
for f in ffmpeg.exe ffmpeg.map COPYING.LGPLv2.1 LICENSE.md LAME-COPYING dav1d-COPYING zlib-NOTICE; do echo "$2" >"$3/$f"; done'

# The toolchain packages the recorded sums name, as installed, with zlib at the given version.
toolchain_installed() {  # zlib version
  local lines
  lines=$(sed -n 's/^# toolchain: \([^ ]*\) \([^ ]*\)$/installed \1 \2 all src/p' "$repo/converter/engine/built-ffmpeg.sha256" |
    sed "s/^installed libz-mingw-w64-dev [^ ]*/installed libz-mingw-w64-dev $1/")
  stand_in dpkg-query "cat <<'END'
$lines
END"
}

test_a_toolchain_update_builds_the_engine_again_and_keeps_its_versions() {
  engine_copy "$noted_build"
  toolchain_installed 1.2.13+dfsg-1
  run_own copy/scripts/lib/engine >first.log 2>&1 || fail "the first run failed: $(tail -5 first.log)"
  run_own copy/scripts/lib/engine >same.log 2>&1 || fail "the second run failed: $(tail -5 same.log)"
  [[ "$(wc -l <builds)" == 2 ]] || fail "the same toolchain built again: $(cat builds | tr '\n' ' ')"
  local first
  first=$(readlink copy/build/cache/engine)
  expect_in "$first/toolchain" "libz-mingw-w64-dev 1.2.13+dfsg-1 all src debian-"

  toolchain_installed 1.3.1+dfsg-1
  run_own copy/scripts/lib/engine >updated.log 2>&1 || fail "the run after the update failed: $(tail -5 updated.log)"
  [[ "$(wc -l <builds)" == 4 ]] || fail "a zlib update reused the cached engine"
  [[ "$(readlink copy/build/cache/engine)" != "$first" ]] || fail "a zlib update kept the cache key"
  expect_in copy/build/cache/engine/toolchain "libz-mingw-w64-dev 1.3.1+dfsg-1"
  expect_in "$first/toolchain" "libz-mingw-w64-dev 1.2.13+dfsg-1"
  # Neither the recorded sources nor the recorded toolchain: no claim that the bytes should match.
  expect_in updated.log "NOTE: engine: i686/ffmpeg.exe"
  expect_in updated.log "it was built with libz-mingw-w64-dev 1.3.1+dfsg-1, not 1.2.13+dfsg-1"
}

test_a_changed_patch_builds_the_engine_again_and_ships_in_the_source_zip() {
  engine_copy "$noted_build"
  toolchain_installed 1.2.13+dfsg-1
  run_own copy/scripts/lib/engine >first.log 2>&1 || fail "the first run failed: $(tail -5 first.log)"
  local patch first
  patch=$(cd copy/converter/engine && ls ffmpeg-*.patch | head -n 1)
  [[ -n "$patch" ]] || fail "no ffmpeg-*.patch beside build-ffmpeg"
  first=$(readlink copy/build/cache/engine)
  echo "a changed line" >>"copy/converter/engine/$patch"
  run_own copy/scripts/lib/engine >changed.log 2>&1 || fail "the run after the change failed: $(tail -5 changed.log)"
  [[ "$(wc -l <builds)" == 4 ]] || fail "a changed patch reused the cached engine"
  [[ "$(readlink copy/build/cache/engine)" != "$first" ]] || fail "a changed patch kept the cache key"
  unzip -p copy/build/cache/engine/engine-source.zip "$patch" | cmp - "copy/converter/engine/$patch" ||
    fail "engine-source.zip does not hold the changed $patch"
}

test_a_missing_toolchain_package_is_named() {
  engine_copy "$noted_build"
  stand_in dpkg-query "sed -n 's/^# toolchain: \([^ ]*\) \([^ ]*\)\$/installed \1 \2 all src/p' \
    '$repo/converter/engine/built-ffmpeg.sha256' | grep -v '^installed nasm '"
  local status=0
  run_own copy/scripts/lib/engine >engine.log 2>&1 || status=$?
  ((status != 0)) || fail "the engine was built without nasm"
  expect_in engine.log "the engine's toolchain lacks nasm"
  [[ ! -e builds ]] || fail "a build started"
}

test_the_source_zip_is_the_same_whatever_the_umask() {
  engine_copy "$noted_build"
  run_own bash -c 'umask 022 && exec copy/scripts/lib/engine' >first.log 2>&1 || fail "$(tail -5 first.log)"
  cp copy/build/cache/engine/engine-source.zip first.zip
  rm -rf cache/engine/[0-9a-f]*[0-9a-f]
  run_own bash -c 'umask 077 && exec copy/scripts/lib/engine' >second.log 2>&1 || fail "$(tail -5 second.log)"
  cmp first.zip copy/build/cache/engine/engine-source.zip || fail "the zips differ: $(zipinfo first.zip; zipinfo copy/build/cache/engine/engine-source.zip)"
  zipinfo first.zip >listing
  grep -q '^-rwxr-xr-x.* build-ffmpeg$' listing || fail "build-ffmpeg is not executable in the zip: $(cat listing)"
  grep -q '^-rw-r--r--.* stand-in.orig.tar.xz$' listing || fail "a source is not plainly readable: $(cat listing)"
}

# A built engine folder with the recorded sources and toolchain, but other bytes.
recorded_build() {  # folder
  mkdir -p "$1/i686" "$1/x86_64"
  cp "$repo/converter/engine/sources.sha256" "$1/sources.sha256"
  sed -n 's/^# toolchain: \([^ ]*\) \([^ ]*\)$/\1 \2 all src debian-12/p' "$repo/converter/engine/built-ffmpeg.sha256" >"$1/toolchain"
  echo other >"$1/i686/ffmpeg.exe"
  echo other >"$1/x86_64/ffmpeg.exe"
}

test_only_a_build_from_the_recorded_sources_and_toolchain_must_match() {
  recorded_build recorded
  local status=0
  "$repo/scripts/lib/engine-recorded" recorded >recorded.log 2>&1 || status=$?
  ((status != 0)) || fail "a differing build from the recorded inputs passed: $(cat recorded.log)"
  expect_in recorded.log "i686/ffmpeg.exe ($(echo other | sha256sum | cut -d' ' -f1)) differs from the SHA-256 recorded"

  recorded_build newer-sources
  sed -i 's/^# apt: debian-13 ffmpeg .*/# apt: debian-13 ffmpeg 7:7.1.6-0+deb13u1/' newer-sources/sources.sha256
  "$repo/scripts/lib/engine-recorded" newer-sources >newer.log 2>&1 || fail "a build from newer sources failed: $(cat newer.log)"
  expect_in newer.log "NOTE: engine: x86_64/ffmpeg.exe"
  expect_in newer.log "its sources are newer than the recorded ones (ffmpeg 7:7.1.6-0+deb13u1, not 7:7.1.5-0+deb13u1)"

  recorded_build other-toolchain
  sed -i 's/^nasm [^ ]*/nasm 2.16.03-1/' other-toolchain/toolchain
  "$repo/scripts/lib/engine-recorded" other-toolchain >other.log 2>&1 || fail "a build with another nasm failed: $(cat other.log)"
  expect_in other.log "it was built with nasm 2.16.03-1, not 2.16.01-1"

}
