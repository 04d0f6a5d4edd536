# A copy of the source without .git builds: it knows its commit's time and hash.

commit_seen() {  # folder: what the build's steps take as the commit's time and hash
  (cd "$1" && env -u SOURCE_DATE_EPOCH -u SOURCE_COMMIT bash -c \
    'source scripts/lib/source-date-epoch.sh && echo "$SOURCE_DATE_EPOCH $SOURCE_COMMIT"')
}

test_an_archive_of_head_knows_its_commit() {
  mkdir archive
  git -C "$repo" archive HEAD | tar -x -C archive
  [[ ! -e archive/.git ]] || fail "the archive holds .git"
  [[ "$(commit_seen archive)" == "$(git -C "$repo" log -1 --format='%ct %H')" ]] ||
    fail "the archive took '$(commit_seen archive)' as its commit"
}

test_a_plain_copy_asks_for_the_commit_time() {
  tree_copy copy
  local status=0
  commit_seen copy >seen.txt 2>&1 || status=$?
  ((status != 0)) || fail "a copy with no commit recorded went on with '$(cat seen.txt)'"
  expect_in seen.txt "set SOURCE_DATE_EPOCH"
  [[ "$(cd copy && SOURCE_DATE_EPOCH=1700000000 bash -c 'source scripts/lib/source-date-epoch.sh && echo $SOURCE_DATE_EPOCH')" == 1700000000 ]] ||
    fail "a given SOURCE_DATE_EPOCH was not taken"
}
