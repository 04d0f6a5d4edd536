# Sourced by the tests written in bash: records their cases and writes them as a GoogleTest-style
# XML report, which scripts/lib/summary adds up.
report_cases=()
report_failures=0

# One case, passed when FAILURE is empty; prints its line as GoogleTest does.
report_case() {  # suite, name, failure
  if [[ -n "$3" ]]; then
    echo "[  FAILED  ] $1.$2: $3"
    report_failures=$((report_failures + 1))
    report_cases+=("<testcase name=\"$2\" classname=\"$1\"><failure message=\"$(tr -d '"<>&' <<<"$3" | tr '\n' ' ')\"/></testcase>")
  else
    echo "[       OK ] $1.$2"
    report_cases+=("<testcase name=\"$2\" classname=\"$1\"/>")
  fi
}

report_write() {  # file, suite
  mkdir -p "$(dirname "$1")"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites tests=\"${#report_cases[@]}\" failures=\"$report_failures\" disabled=\"0\" errors=\"0\" name=\"AllTests\">"
    echo "<testsuite name=\"$2\" tests=\"${#report_cases[@]}\" failures=\"$report_failures\" disabled=\"0\" errors=\"0\">"
    printf '%s\n' "${report_cases[@]}"
    echo '</testsuite>'
    echo '</testsuites>'
  } >"$1"
}
