# The official CycloneDX schemas come from the pinned npm package only when its SHA-256 is the
# recorded one.

test_a_schema_package_with_another_sum_is_refused_and_not_cached() {
  export TOLVANE_ORVINA_CACHE=$TEST_TMP/cache
  local tarball
  tarball=$(grep -v '^#' "$repo/scripts/lib/cyclonedx-library.sha256" | awk '{ print $2 }')
  # npm pack writes the named package's tarball into the current folder.
  stand_in npm "echo \"npm \$*\" >>'$TEST_TMP/npm.calls'
mkdir -p package/res/schema && echo '{}' >package/res/schema/bom-1.6.SNAPSHOT.schema.json
tar -czf '$tarball' package && rm -rf package && echo '$tarball'"
  local status=0
  "$repo/scripts/lib/cyclonedx-schema" >fetch.log 2>&1 || status=$?
  ((status != 0)) || fail "a tarball with another SHA-256 was taken: $(cat fetch.log)"
  expect_in fetch.log "$tarball ("
  expect_in fetch.log "does not match scripts/lib/cyclonedx-library.sha256; refusing it"
  expect_in npm.calls "pack"
  expect_in npm.calls "@cyclonedx/cyclonedx-library@"
  [[ -z "$(find cache -name '*.schema.json')" ]] || fail "the refused schemas were cached: $(find cache)"
}
