# No false green: a run in which nothing ran is a failure.

test_no_report_or_an_empty_report_is_a_failure() {
  mkdir empty
  local status=0
  "$repo/scripts/lib/summary" empty >out.txt || status=$?
  ((status != 0)) || fail "a run with no report ended 0"
  mkdir none-ran
  printf '<testsuites tests="0" failures="0" disabled="0" errors="0">\n</testsuites>\n' >none-ran/a.xml
  status=0
  "$repo/scripts/lib/summary" none-ran >out.txt || status=$?
  ((status != 0)) || fail "a run whose report holds no test ended 0"
  mkdir one-ran
  printf '<testsuites tests="1" failures="0" disabled="0" errors="0">\n</testsuites>\n' >one-ran/a.xml
  "$repo/scripts/lib/summary" one-ran >out.txt || fail "one passing test failed the run"
  expect_in out.txt "1 passed, 0 failed"
}

test_an_end_to_end_group_without_programs_is_a_failure() {
  local status=0
  WINE_X86_MODE=native "$repo/scripts/lib/run-e2e" reports >out.txt 2>&1 || status=$?
  ((status != 0)) || fail "run-e2e with no program ended 0"
  expect_in out.txt "no test program"
}
