// A property of the code under test, checked by a fuzz target: a broken one is a finding for the
// fuzzer (it keeps the input) and a failed test for the corpus replay.
#pragma once

void Check(bool holds, const char* property);
