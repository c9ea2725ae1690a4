#!/usr/bin/env bash
# Soak test of whole games: tools/soak.sh [GAMES] (default 1000).
#
# Builds the shared library, the host jar and the package with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-asan, as tools/run-sanitized-tests.sh configures it), then
# lets the player bot play GAMES games headless on the small device:
#   java ... Launcher --headless --device small --bot GAMES --seed S --stats F --writable DIR
# with the ASan runtime preloaded. It checks that the run ends with status 0, that its output
# holds no sanitizer report, that every game gave a result, and that the live engine objects of
# the "game" statistics lines (written back at the menu after each game) stay at the count after
# game 3 in every later game, but for the one result per game that the statistics keep in memory.
# Prints, last,
#   soak: G games, seed S, B live objects after game 3, L games off it, R sanitizer reports, status X
# and exits non-zero on any fault. SOAK_SEED sets the seed (default 1), BUILD_DIR the build folder,
# JOBS the build's parallel jobs; the run's files live in a fresh folder under $TMPDIR (default
# /tmp), kept and named when something failed.
set -euo pipefail
cd "$(dirname "$0")/.."
GAMES=${1:-1000}
if ! [[ "$GAMES" =~ ^[0-9]+$ ]] || [ "$GAMES" -lt 1 ]; then
  echo "soak: GAMES must be a positive number, not '$GAMES'" >&2
  exit 2
fi
SEED=${SOAK_SEED:-1}
if ! [[ "$SEED" =~ ^-?[0-9]+$ ]]; then
  echo "soak: SOAK_SEED must be a whole number, not '$SEED'" >&2
  exit 2
fi
# The count after this game is the baseline: by then every screen, texture and sound is loaded.
WARM=3

bash tools/bootstrap.sh
BUILD=${BUILD_DIR:-build-asan}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLB_SANITIZE=ON -DLB_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target ladybug host package_assets >/dev/null

JAR="$BUILD/host/ladybug-host.jar"
LIB=$(find "$BUILD" -name 'libladybug.so' -print -quit)
[ -f "$JAR" ] && [ -n "$LIB" ] || { echo "soak: no host jar or game library in $BUILD" >&2; exit 2; }
RUNTIME=$(gcc -print-file-name=libasan.so)
[ -f "$RUNTIME" ] || { echo "soak: no ASan runtime ($RUNTIME)" >&2; exit 2; }

DIR=$(mktemp -d "${TMPDIR:-/tmp}/soak-XXXXXX")
keep=0
cleanup() { if [ "$keep" -eq 0 ]; then rm -rf "$DIR"; fi; }
trap cleanup EXIT

# The VM uses SIGSEGV itself. LeakSanitizer's scan at exit cannot stop a running VM's threads,
# so leaks are watched through the live objects instead; the suppressions keep the VM's own
# allocations out of any report all the same.
status=0
env LD_PRELOAD="$RUNTIME" \
  ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  java -cp "$JAR" -Djava.library.path="$(dirname "$LIB")" com.wrenlib.host.launcher.Launcher \
  --headless --device small --bot "$GAMES" --seed "$SEED" --stats "$DIR/stats.jsonl" --writable "$DIR/writable" \
  >"$DIR/out.txt" 2>"$DIR/err.txt" || status=$?

faults=0
reports=$(cat "$DIR/out.txt" "$DIR/err.txt" |
  grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' || true)
if [ "$status" -ne 0 ]; then
  echo "soak: the run ended with status $status" >&2
  faults=$((faults + 1))
fi
if [ "$reports" -gt 0 ]; then
  echo "soak: $reports sanitizer reports" >&2
  faults=$((faults + 1))
fi
results=$(grep -c -E '^game [0-9]+: [0-9]+$' "$DIR/out.txt" || true)
if [ "$results" -ne "$GAMES" ]; then
  echo "soak: $results results of $GAMES games" >&2
  faults=$((faults + 1))
fi

# The live objects back at the menu after each game, in order.
mapfile -t live < <(grep '"event":"game"' "$DIR/stats.jsonl" 2>/dev/null | sed -E 's/.*"live_objects":([0-9]+).*/\1/')
if [ "${#live[@]}" -ne "$GAMES" ]; then
  echo "soak: ${#live[@]} statistics lines of $GAMES games" >&2
  faults=$((faults + 1))
fi
baseline="-"
off=0
if [ "${#live[@]}" -ge "$WARM" ]; then
  baseline=${live[$((WARM - 1))]}
  for ((i = WARM; i < ${#live[@]}; i++)); do
    # Each game adds its result (one boxed number) to the statistics kept in memory.
    expected=$((baseline + i + 1 - WARM))
    if [ "${live[$i]}" -ne "$expected" ]; then
      off=$((off + 1))
      [ "$off" -le 10 ] && echo "soak: game $((i + 1)) left ${live[$i]} live objects, not $expected ($baseline after game $WARM)" >&2
    fi
  done
fi
if [ "$off" -gt 0 ]; then faults=$((faults + 1)); fi

if [ "$faults" -gt 0 ]; then
  keep=1
  tail -n 20 "$DIR/err.txt" >&2 || true
  echo "soak: the run's files are kept in $DIR" >&2
fi
echo "soak: $GAMES games, seed $SEED, $baseline live objects after game $WARM, $off games off it, $reports sanitizer reports, status $status"
[ "$faults" -eq 0 ]
