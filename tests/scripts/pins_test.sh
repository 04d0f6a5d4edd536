# Recorded versions of Debian packages that the archive may drop: the fetch takes the newest of the
# same upstream release instead, with a NOTE, or stops saying what to do; and the archive is found
# however the machine's sources name it.

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# A stand-in archive. Its sources name the suites in $TEST_TMP/indextargets ("uri|release|codename"
# a line); it offers the versions in $TEST_TMP/offered ("package version" a line). apt-get refuses
# any other version, as for a version the archive has dropped; each call is noted in apt.calls.
fake_archive() {
  printf '%s\n' "http://archive.test/debian/|$codename|$codename" \
    "http://security.test/debian-security/|$codename-security|$codename-security" >"$TEST_TMP/indextargets"
  stand_in apt-get '
echo "apt-get $*" >>"$TEST_TMP/apt.calls"
while [[ "$1" == -* ]]; do [[ "$1" == -o ]] && shift; shift; done
case "$1" in
  indextargets)
    while IFS="|" read -r uri release codename; do
      line=${3//"\$(REPO_URI)"/$uri}; line=${line//"\$(RELEASE)"/$release}; echo "${line//"\$(CODENAME)"/$codename}"
    done <"$TEST_TMP/indextargets" ;;
  update) ;;
  source | download)
    action=$1
    for spec; do
      [[ "$spec" == *=* ]] || continue
      package=${spec%%=*} version=${spec#*=}
      if ! grep -qxF "$package $version" "$TEST_TMP/offered"; then
        echo "E: Can not find version '"'"'$version'"'"' of package '"'"'$package'"'"'" >&2
        exit 100
      fi
      plain=${version#*:}
      if [[ "$action" == source ]]; then
        echo "$package $version" >"${package}_${plain%-*}.orig.tar.xz"
        echo "$package $version" >"${package}_$plain.debian.tar.xz"
      else
        mkdir -p deb/DEBIAN deb/usr/bin
        printf "Package: %s\nVersion: %s\nArchitecture: amd64\nMaintainer: x <x@x>\nDescription: x\n" "$package" "$version" >deb/DEBIAN/control
        echo "echo $version" >deb/usr/bin/qemu-i386 && chmod +x deb/usr/bin/qemu-i386
        dpkg-deb -b -Zgzip deb "${package}_${plain}_amd64.deb" >/dev/null && rm -rf deb
      fi
    done ;;
esac'
  stand_in apt-cache '
while [[ "$1" == -* ]]; do [[ "$1" == -o ]] && shift; shift; done
[[ "$1" == madison ]] || exit 1
awk -v package="$2" '"'"'$1 == package { print " " package " | " $2 " | http://archive.test/debian suite/main Sources" }'"'"' "$TEST_TMP/offered"'
}

# The engine's sources as the stand-in archive gives them, pinned and summed in the copy.
pinned_engine_sources() {  # ffmpeg version, lame version
  local dir=$TEST_TMP/recorded-sources package version plain
  mkdir -p "$dir"
  {
    echo "# apt: debian-12 ffmpeg $1"
    echo "# apt: debian-12 lame $2"
    for package in ffmpeg lame; do
      [[ "$package" == ffmpeg ]] && version=$1 || version=$2
      plain=${version#*:}
      echo "$package $version" >"$dir/${package}_${plain%-*}.orig.tar.xz"
      echo "$package $version" >"$dir/${package}_$plain.debian.tar.xz"
      (cd "$dir" && sha256sum "${package}_${plain%-*}.orig.tar.xz" "${package}_$plain.debian.tar.xz")
    done
  } >copy/converter/engine/sources.sha256
}

noted_build='echo "$2" >>"$TEST_TMP/builds"; mkdir -p "$3"
for f in ffmpeg.exe ffmpeg.map COPYING.LGPLv2.1 LICENSE.md LAME-COPYING dav1d-COPYING zlib-NOTICE; do echo "$2" >"$3/$f"; done'

engine_with_fake_archive() {
  tree_copy copy
  export TOLVANE_ORVINA_CACHE=$TEST_TMP/cache
  stand_in copy/converter/engine/build-ffmpeg "$noted_build"
  fake_archive
  pinned_engine_sources 7:5.1.9-0+deb12u1 3.100-6
}

test_a_dropped_version_brings_the_newest_of_its_release_with_a_note() {
  engine_with_fake_archive
  # 5.1.9 is gone; 5.10 and 6.0 are other releases, however new.
  printf '%s\n' "ffmpeg 7:5.1.10-0+deb12u1" "ffmpeg 7:5.1.11-0+deb12u1" "ffmpeg 7:5.10.1-1" "ffmpeg 7:6.0-1" \
    "ffmpeg 6:5.1.12-1" "lame 3.100-6" >offered
  run_own copy/scripts/lib/engine >engine.log 2>&1 || fail "the engine failed: $(tail -5 engine.log)"
  [[ "$(grep -c NOTE engine.log)" == 3 ]] || fail "expected one NOTE on the fetch and one per ffmpeg.exe: $(cat engine.log)"
  expect_in engine.log "NOTE: engine: the archive no longer offers ffmpeg 7:5.1.9-0+deb12u1, recorded in converter/engine/sources.sha256; fetching 7:5.1.11-0+deb12u1"
  expect_in engine.log "i686/ffmpeg.exe ($(echo i686 | sha256sum | cut -d' ' -f1)) cannot match the SHA-256 recorded in converter/engine/built-ffmpeg.sha256: its sources are newer than the recorded ones (ffmpeg 7:5.1.11-0+deb12u1, not 7:5.1.9-0+deb12u1)"
  expect_in apt.calls "lame=3.100-6"
  expect_not_in apt.calls "ffmpeg=7:6.0-1"
  expect_not_in apt.calls "ffmpeg=7:5.10.1-1"
  [[ "$(sort builds | tr '\n' ' ')" == "i686 x86_64 " ]] || fail "built: $(cat builds)"
  # What the engine is built from and offers as its source is what was fetched.
  unzip -Z1 copy/build/cache/engine/engine-source.zip >zipped
  expect_in zipped ffmpeg_5.1.11.orig.tar.xz
  expect_in zipped lame_3.100.orig.tar.xz
  unzip -p copy/build/cache/engine/engine-source.zip sources.sha256 >zipped.sha256
  expect_in zipped.sha256 "# apt: debian-12 ffmpeg 7:5.1.11-0+deb12u1"
  expect_in zipped.sha256 "# apt: debian-12 lame 3.100-6"
  (mkdir unzipped && cd unzipped && unzip -q ../copy/build/cache/engine/engine-source.zip && sha256sum --quiet -c sources.sha256) ||
    fail "the zip's sources do not match its own list"
}

test_no_later_version_of_the_release_stops_saying_what_to_do() {
  engine_with_fake_archive
  printf '%s\n' "ffmpeg 7:5.1.8-0+deb12u1" "ffmpeg 7:5.10.1-1" "ffmpeg 7:6.0-1" "lame 3.100-6" >offered
  local status=0
  run_own copy/scripts/lib/engine >engine.log 2>&1 || status=$?
  ((status != 0)) || fail "the engine went on without a later version of FFmpeg 5.1"
  expect_in engine.log "engine: the archive no longer offers ffmpeg 7:5.1.9-0+deb12u1"
  expect_in engine.log "nor a later version of its upstream release 5.1 (it offers: 7:5.1.8-0+deb12u1 7:5.10.1-1 7:6.0-1): record a version it offers, with its SHA-256, in converter/engine/sources.sha256"
  [[ ! -e builds ]] || fail "a build started"
}

test_the_recorded_versions_are_fetched_and_checked_without_a_note() {
  engine_with_fake_archive
  printf '%s\n' "ffmpeg 7:5.1.9-0+deb12u1" "ffmpeg 7:5.1.11-0+deb12u1" "lame 3.100-6" >offered
  run_own copy/scripts/lib/engine >engine.log 2>&1 || fail "the engine failed: $(tail -5 engine.log)"
  expect_not_in engine.log "no longer offers"
  cmp copy/converter/engine/sources.sha256 <(unzip -p copy/build/cache/engine/engine-source.zip sources.sha256) ||
    fail "the zip does not carry the recorded list"
  # A recorded version whose files are not the recorded ones is refused.
  rm -rf cache copy/build/cache builds
  sed -i '0,/^[0-9a-f]\{64\}  ffmpeg/s/^[0-9a-f]/0/' copy/converter/engine/sources.sha256
  local status=0
  run_own copy/scripts/lib/engine >spoilt.log 2>&1 || status=$?
  ((status != 0)) || fail "sources that do not match their sums were built"
  expect_in spoilt.log "the downloaded sources of ffmpeg do not match converter/engine/sources.sha256; refusing them"
}

test_a_missing_security_suite_is_no_error_when_the_main_suite_has_the_versions() {
  engine_with_fake_archive
  printf '%s\n' "http://archive.test/debian/|$codename|$codename" >indextargets
  printf '%s\n' "ffmpeg 7:5.1.9-0+deb12u1" "lame 3.100-6" >offered
  run_own copy/scripts/lib/engine >engine.log 2>&1 || fail "the engine failed: $(tail -5 engine.log)"
  [[ "$(cat cache/engine/apt/sources.list)" == "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://archive.test/debian bookworm main" ]] ||
    fail "the private sources: $(cat cache/engine/apt/sources.list)"
}

test_the_archive_is_found_whether_the_sources_name_the_suite_by_codename_or_by_class() {
  fake_archive
  archive_of() { bash -c 'source "$1/scripts/lib/private-apt.sh" && debian_archive_uri "$2"' _ "$repo" "$1"; }
  [[ "$(archive_of main)" == http://archive.test/debian ]] || fail "by codename: $(archive_of main 2>&1)"
  [[ "$(archive_of security)" == http://security.test/debian-security ]] || fail "security by codename: $(archive_of security 2>&1)"
  # By class: the release field says oldstable, the archive's index gives the codename.
  printf '%s\n' "http://class.test/debian/|oldstable|$codename" "http://class.test/security/|oldstable-security|$codename-security" \
    "http://other.test/|nodistro|" >indextargets
  [[ "$(archive_of main)" == http://class.test/debian ]] || fail "by class: $(archive_of main 2>&1)"
  [[ "$(archive_of security)" == http://class.test/security ]] || fail "security by class: $(archive_of security 2>&1)"
  # Neither: the main archive is an error that says why; a missing security archive is quiet.
  echo "http://other.test/|nodistro|" >indextargets
  local status=0
  archive_of main >none.log 2>&1 || status=$?
  ((status != 0)) || fail "no archive was an answer: $(cat none.log)"
  expect_in none.log "the machine's apt sources name no archive for $codename"
  status=0
  archive_of security >security.log 2>&1 || status=$?
  ((status != 0)) && [[ ! -s security.log ]] || fail "a missing security archive: status $status, $(cat security.log)"
}

test_the_emulator_takes_the_newest_of_its_release_and_keeps_its_sum() {
  tree_copy copy
  export TOLVANE_ORVINA_CACHE=$TEST_TMP/cache
  fake_archive
  printf '%s\n' "qemu-user 1:10.0.14+ds-0+deb13u1" "qemu-user 1:10.1.0+ds-1" >offered
  local path
  path=$(copy/scripts/lib/qemu-i386 2>qemu.log) || fail "the fetch failed: $(cat qemu.log)"
  expect_in qemu.log "NOTE: qemu-i386: the archive no longer offers qemu-user 1:10.0.13+ds-0+deb13u1, recorded in scripts/lib/qemu-i386.sha256; fetching 1:10.0.14+ds-0+deb13u1"
  [[ "$("$path")" == 1:10.0.14+ds-0+deb13u1 ]] || fail "the binary fetched is $("$path")"
  # Found again without a fetch, by the sum taken when it was fetched.
  rm apt.calls
  [[ "$(copy/scripts/lib/qemu-i386 --cached)" == "$path" ]] || fail "the fetched binary is not found in the cache"
  [[ ! -e apt.calls ]] || fail "the cached binary was fetched again"
  echo changed >>"$path"
  local status=0
  copy/scripts/lib/qemu-i386 --cached >/dev/null || status=$?
  ((status != 0)) || fail "a changed binary was taken"
}

test_the_readme_and_the_help_page_give_the_pinned_figures() {
  tree_copy copy
  copy/scripts/lib/check-pinned-figures >same.log 2>&1 || fail "the checkout's README disagrees: $(cat same.log)"
  # A help page as the build makes it from the pins, then one a release behind.
  mkdir -p build/mingw32/help/src
  sed 's/@FFMPEG_VERSION@/7.1.5/; s/@DAV1D_VERSION@/1.5.1/; s/@LAME_VERSION@/3.100/; s/@FFMPEG_DEBIAN_VERSION@/7.1.5-0+deb13u1/;
    s/@DAV1D_DEBIAN_VERSION@/1.5.1-1/; s/@LAME_DEBIAN_VERSION@/3.100-6/' copy/help/engine.html.in >build/mingw32/help/src/engine.html
  copy/scripts/lib/check-pinned-figures "$TEST_TMP/build" >help.log 2>&1 || fail "the help page disagrees: $(cat help.log)"
  sed -i 's/^# apt: debian-13 ffmpeg .*/# apt: debian-13 ffmpeg 7:7.1.6-0+deb13u1/' copy/converter/engine/sources.sha256
  sed -i 's/^# apt: debian-13 qemu-user /# apt: debian-14 qemu-user /' copy/scripts/lib/qemu-i386.sha256
  local status=0
  copy/scripts/lib/check-pinned-figures "$TEST_TMP/build" >newer.log 2>&1 || status=$?
  ((status != 0)) || fail "figures behind the pins passed"
  expect_in newer.log 'README.md gives "FFmpeg 7.1.5" for FFmpeg'"'"'s version, the pin 7.1.6'
  expect_in newer.log "README.md gives \"Debian 13's \`qemu-user\`\" for the emulator's Debian release, the pin 14"
  expect_in newer.log "engine.html gives \"FFmpeg 7.1.5\" for FFmpeg's version, the pin 7.1.6"
  expect_in newer.log "engine.html gives \"<code>ffmpeg 7.1.5-0+deb13u1</code>\" for FFmpeg's Debian version, the pin 7.1.6-0+deb13u1"
  expect_not_in newer.log LAME
  expect_not_in newer.log dav1d
}
