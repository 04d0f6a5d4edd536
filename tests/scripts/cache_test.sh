# The engine's cache keeps its newest entries, whatever its path holds.

test_pruning_keeps_the_newest_three_under_a_path_with_blanks_and_quotes() {
  local root="$TEST_TMP/a cache's \"root\" with blanks"
  mkdir -p "$root/sources" "$root/not a key"
  local i
  for i in 1 2 3 4 5; do
    mkdir "$root/000000000000000$i"
    touch -d "@$((1700000000 + i))" "$root/000000000000000$i"
  done
  "$repo/scripts/lib/prune-cache" "$root" 3 || fail "pruning failed"
  [[ "$(cd "$root" && ls | LC_ALL=C sort | tr '\n' ' ')" == "0000000000000003 0000000000000004 0000000000000005 not a key sources " ]] ||
    fail "left: $(cd "$root" && ls | tr '\n' ',')"
}
