# The build and the test command stop at the first failing step, and dist/ holds only what the build made.

# A cmake that builds nothing, makes the folders a configuration makes and notes each call.
quiet_cmake() {
  stand_in cmake 'echo "$*" >>"$TEST_TMP/cmake.calls"
for a; do
  [[ "$prev" == -B ]] && mkdir -p "$a" && touch "$a/build.ninja"
  [[ "$a" == -DDIST_DIR=* ]] && mkdir -p "${a#-DDIST_DIR=}"
  prev=$a
done
exit 0'
}

test_a_failing_bill_of_materials_stops_the_build_and_the_tests() {
  tree_copy copy
  quiet_cmake
  stand_in copy/scripts/lib/sbom 'echo "sbom: stand-in failure" >&2; exit 1'
  stand_in copy/scripts/setup 'exit 0'
  local status=0
  run_own copy/scripts/build all >build.log 2>&1 || status=$?
  ((status != 0)) || fail "scripts/build all ended 0 after a failing step"
  expect_not_in cmake.calls native
  rm -f cmake.calls
  status=0
  run_own copy/scripts/test >test.log 2>&1 || status=$?
  ((status != 0)) || fail "scripts/test ended 0 after a failing build step"
  expect_in test.log "sbom: stand-in failure"
  expect_not_in test.log "== the scripts"
}

test_files_of_an_earlier_build_leave_dist() {
  tree_copy copy
  quiet_cmake
  stand_in copy/scripts/lib/sbom 'mkdir -p "$1" && touch "$1/sbom.cdx.json"'
  stand_in copy/scripts/lib/sbom-check 'exit 0'
  stand_in copy/scripts/lib/check-pinned-figures 'exit 0'
  mkdir -p copy/dist/x64
  echo old >copy/dist/Removed.exe
  echo old >copy/dist/x64/Removed.exe
  run_own copy/scripts/build windows >build.log 2>&1 || fail "the build failed: $(tail -3 build.log)"
  [[ ! -e copy/dist/Removed.exe && ! -e copy/dist/x64/Removed.exe ]] || fail "an earlier build's file is still in dist/"
  expect_not_in copy/dist/SHA256SUMS Removed.exe
  expect_in copy/dist/SHA256SUMS sbom.cdx.json
}
