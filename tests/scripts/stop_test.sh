# SIGINT or SIGTERM ends every process a command started, frees its locks and leaves no half-made
# cache entry; the next run starts cleanly. A stand-in takes the engine build's place.

# A build that never ends by itself: it writes, spawns a child and a daemon in a session of its
# own (as make and wineserver do), and notes their process ids.
endless_build='mkdir -p "$3"; echo $$ >>"$TEST_TMP/pids"
setsid sleep 600 & echo $! >>"$TEST_TMP/pids"
sleep 600 & echo $! >>"$TEST_TMP/pids"
touch "$TEST_TMP/started-$2"
while :; do date >>"$3/ffmpeg.exe"; sleep 0.2; done'

quick_build='mkdir -p "$3"; for f in ffmpeg.exe COPYING.LGPLv2.1 LICENSE.md LAME-COPYING dav1d-COPYING zlib-NOTICE; do echo "$2" >"$3/$f"; done'

all_ended() {
  local pid
  while read -r pid; do ! alive "$pid" || return 1; done <pids
}

expect_all_ended() {  # seconds to wait at most
  wait_for "$1" all_ended && return
  local pid
  while read -r pid; do
    ! alive "$pid" || fail "process $pid of the stopped run is still running: $(ps -o args= -p "$pid")"
  done <pids
}

test_sigint_during_the_first_engine_build_ends_everything() {
  engine_copy "$endless_build"
  # As from a terminal: a process group of its own, and SIGINT not ignored (as it is for a
  # background job without job control).
  set -m
  TOLVANE_ORVINA_RUN_OWN=1 "$TEST_TMP/copy/scripts/setup" >setup.log 2>&1 &
  local setup=$!
  set +m
  wait_for 120 test -f started-i686 -a -f started-x86_64 || fail "the stand-in builds did not start: $(tail -5 setup.log)"
  echo "started after $SECONDS s"
  kill -INT -- "-$setup"
  local status=0 stopped=$SECONDS
  wait_for 30 bash -c "! kill -0 $setup 2>/dev/null" || fail "scripts/setup still runs 30 s after SIGINT"
  wait "$setup" || status=$?
  echo "setup ended $((SECONDS - stopped)) s after SIGINT"
  ((status != 0)) || fail "a stopped setup ended 0"
  expect_all_ended $((30 - (SECONDS - stopped)))
  flock -n cache/engine/lock true || fail "the engine's lock is still held"
  [[ -z "$(find cache/engine -mindepth 2 -maxdepth 2 \( -name i686 -o -name x86_64 \))" ]] ||
    fail "a half-built engine is in the cache"

  stand_in copy/converter/engine/build-ffmpeg "$quick_build"
  run_own copy/scripts/lib/engine >again.log 2>&1 || fail "the next run did not start cleanly: $(tail -5 again.log)"
  [[ -n "$(find cache/engine -path '*/i686/ffmpeg.exe')" ]] || fail "the next run left no engine"
}

test_sigterm_to_the_build_ends_its_compilers() {
  tree_copy copy
  stand_in cmake 'if [[ "$1" == --build ]]; then
  setsid sleep 600 & echo $! >>"$TEST_TMP/pids"
  sleep 600 & echo $! >>"$TEST_TMP/pids"
  echo $$ >>"$TEST_TMP/pids"; touch "$TEST_TMP/started"; sleep 600
fi
for a; do [[ "$prev" == -B ]] && mkdir -p "$a" && touch "$a/build.ninja"; prev=$a; done; exit 0'
  TOLVANE_ORVINA_RUN_OWN=1 "$TEST_TMP/copy/scripts/build" native >build.log 2>&1 &
  local build=$!
  wait_for 60 test -f started || fail "the stand-in compiler did not start: $(tail -5 build.log)"
  kill -TERM "$build"
  local stopped=$SECONDS
  wait_for 30 bash -c "! kill -0 $build 2>/dev/null" || fail "scripts/build still runs 30 s after SIGTERM"
  local status=0
  wait "$build" || status=$?
  ((status != 0)) || fail "a stopped build ended 0"
  expect_all_ended $((30 - (SECONDS - stopped)))
}

test_a_second_engine_build_says_it_waits() {
  engine_copy "$quick_build"
  flock cache/engine/lock sleep 3 &
  sleep 0.5
  run_own copy/scripts/lib/engine >engine.log 2>&1 || fail "the waiting engine run failed: $(tail -5 engine.log)"
  expect_in engine.log "engine: waiting for another engine build in $TEST_TMP/cache/engine"
}

test_a_second_run_in_one_checkout_waits_for_the_first() {
  tree_copy copy
  stand_in cmake 'for a; do [[ "$prev" == -B ]] && mkdir -p "$a" && touch "$a/build.ninja"; prev=$a; done; exit 0'
  mkdir -p copy/build
  flock copy/build/.run-lock sleep 3 &
  local holder=$!
  sleep 0.5
  run_own copy/scripts/build native >build.log 2>&1 || fail "the second run failed: $(tail -5 build.log)"
  ! alive "$holder" || fail "the second run did not wait for the first"
  expect_in build.log "another run is using build/ in this checkout; waiting for it to end"
}
