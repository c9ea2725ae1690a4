#!/usr/bin/env bash
# Memory over a long session: tools/memory.sh [GAMES] (default 1000).
#
# Builds the game library, the host jar and the package in Release (in build-release), then lets
# the player bot play GAMES games headless on the small device with a fixed seed:
#   java -Xms64m -Xmx64m -XX:+AlwaysPreTouch -XX:+UseSerialGC -Xint ... Launcher --headless
#        --device small --bot GAMES --seed S --stats F --writable DIR
# The "game" statistics lines, written by the library back at the menu after each game, carry at
# one moment the resident memory of the whole process (the VM included), what malloc hands out
# (the native heap: the engine's, the GL driver's and the VM's own C heap) and the live engine
# objects. The VM is held still, so that its own memory can neither hide nor fake the library's:
# the Java heap is fixed and touched at start; the serial collector has no remembered sets
# (G1 mallocs tens of MB of them, changing with the Java side's allocations); and the VM only
# interprets (its compilers start and stop threads with arenas of their own and fill metaspace
# for as long as it runs: about 2 MB of resident growth over 1000 games, with malloc's heap in
# use unchanged). The Java side is a few calls a frame, so the run takes as long either way.
#
# Prints a row for every 100 games (the figures after the last game of the row, the median,
# least and most resident memory of its games, the native heap, the live objects and the count
# expected) and, last,
#   memory: G games, seed S, medians of games A-B and C-D: RSS warm W MB, end E MB, growth D MB,
#   native heap warm HW MB, end HE MB, growth HD MB, live objects baseline B, off N, status X
# Growth is the median of the last 100 games against the median of the 100 after game 100
# (MEMORY_WARM: by then every screen, texture and sound is loaded): one sample moves by a few MB
# with the heap in use unchanged, as malloc trims its arenas and grows them again. Exits non-zero
# when the run failed, when either median grew by more than 2 MB (MEMORY_LIMIT_MB), or when the
# live objects after any game from the fourth on differ from the count after the third plus the
# results kept since (the statistics keep each result as one boxed number).
# MEMORY_SEED sets the seed (default 1), BUILD_DIR the build folder, JOBS the build's parallel
# jobs, MEMORY_JAVA_OPTS the VM's options above (drop -Xint to see the VM's compilers' share);
# the run's files live in a fresh folder under $TMPDIR (default /tmp), kept and named when
# something failed.
set -euo pipefail
cd "$(dirname "$0")/.."
GAMES=${1:-1000}
if ! [[ "$GAMES" =~ ^[0-9]+$ ]] || [ "$GAMES" -lt 1 ]; then
  echo "memory: GAMES must be a positive number, not '$GAMES'" >&2
  exit 2
fi
SEED=${MEMORY_SEED:-1}
if ! [[ "$SEED" =~ ^-?[0-9]+$ ]]; then
  echo "memory: MEMORY_SEED must be a whole number, not '$SEED'" >&2
  exit 2
fi
WARM=${MEMORY_WARM:-100}
if ! [[ "$WARM" =~ ^[0-9]+$ ]] || [ "$WARM" -lt 3 ] || [ "$WARM" -ge "$GAMES" ]; then
  echo "memory: the warm game (MEMORY_WARM=$WARM) must be at least 3 and below GAMES ($GAMES)" >&2
  exit 2
fi
LIMIT_MB=${MEMORY_LIMIT_MB:-2}
# shellcheck disable=SC2206  # a list of words on purpose
JAVA_MEMORY=(${MEMORY_JAVA_OPTS:--Xms64m -Xmx64m -XX:+AlwaysPreTouch -XX:+UseSerialGC -Xint})

bash tools/bootstrap.sh
BUILD=${BUILD_DIR:-build-release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target ladybug host package_assets >/dev/null

JAR="$BUILD/host/ladybug-host.jar"
LIB=$(find "$BUILD" -name 'libladybug.so' -print -quit)
[ -f "$JAR" ] && [ -n "$LIB" ] || { echo "memory: no host jar or game library in $BUILD" >&2; exit 2; }

DIR=$(mktemp -d "${TMPDIR:-/tmp}/memory-XXXXXX")
keep=0
cleanup() { if [ "$keep" -eq 0 ]; then rm -rf "$DIR"; fi; }
trap cleanup EXIT

status=0
env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  java "${JAVA_MEMORY[@]}" -cp "$JAR" -Djava.library.path="$(dirname "$LIB")" com.wrenlib.host.launcher.Launcher \
  --headless --device small --bot "$GAMES" --seed "$SEED" --stats "$DIR/stats.jsonl" --writable "$DIR/writable" \
  >"$DIR/out.txt" 2>"$DIR/err.txt" || status=$?

verdict=0
python3 - "$DIR" "$GAMES" "$SEED" "$WARM" "$LIMIT_MB" "$status" <<'EOF' || verdict=$?
import json, re, statistics, sys

folder, games, seed, warm, limit, status = sys.argv[1], *map(int, sys.argv[2:4]), int(sys.argv[4]), float(sys.argv[5]), int(sys.argv[6])
faults = []
if status != 0:
    faults.append(f"the run ended with status {status}")
with open(f"{folder}/out.txt", errors="replace") as f:
    results = sum(1 for line in f if re.fullmatch(r"game \d+: \d+\n?", line))
if results != games:
    faults.append(f"{results} results of {games} games")

lines = []
try:
    with open(f"{folder}/stats.jsonl") as f:
        for text in f:
            line = json.loads(text)
            if line.get("event") == "game":
                lines.append(line)
except (OSError, ValueError) as e:
    faults.append(f"the statistics cannot be read: {e}")
if len(lines) != games:
    faults.append(f"{len(lines)} statistics lines of {games} games")

mb = lambda kb: kb / 1024.0
BASE = 3  # the live objects after this game are the baseline
baseline = lines[BASE - 1]["live_objects"] if len(lines) >= BASE else None
off = 0
for i in range(BASE, len(lines)):
    # Each game adds its result (one boxed number) to the statistics kept in memory.
    expected = baseline + i + 1 - BASE
    if lines[i]["live_objects"] != expected:
        off += 1
        if off <= 10:
            print(f"memory: game {i + 1} left {lines[i]['live_objects']} live objects, not {expected}", file=sys.stderr)
if off:
    faults.append(f"{off} games off the live objects' baseline")

WINDOW = 100
rss = [mb(line["rss_kb"]) for line in lines]
heap = [mb(line["heap_kb"]) for line in lines]
summary = dict.fromkeys(["rss_warm", "rss_end", "rss_growth", "heap_warm", "heap_end", "heap_growth"], "-")
if len(lines) > warm:
    print(f"{'games':>9} {'RSS MB':>8} {'median':>8} {'min':>8} {'max':>8} {'heap MB':>8} {'median':>8} {'objects':>8} {'expected':>8}")
    for a in range(0, len(lines), WINDOW):
        b = min(a + WINDOW, len(lines))
        r, h = rss[a:b], heap[a:b]
        expected = baseline + b - BASE if baseline is not None and b >= BASE else "-"
        print(f"{a + 1:>4}-{b:<4} {r[-1]:8.2f} {statistics.median(r):8.2f} {min(r):8.2f} {max(r):8.2f} "
              f"{h[-1]:8.2f} {statistics.median(h):8.2f} {lines[b - 1]['live_objects']:>8} {expected:>8}")
    # A sample breathes by a few MB with the heap in use unchanged (malloc trims its arenas and
    # grows them again within a game), so growth is the median of the last 100 games against the
    # median of the 100 games after the warm one.
    first = slice(warm, min(warm + WINDOW, len(lines)))
    last = slice(max(warm, len(lines) - WINDOW), len(lines))
    for key, values in (("rss", rss), ("heap", heap)):
        w, e = statistics.median(values[first]), statistics.median(values[last])
        summary.update({f"{key}_warm": f"{w:.2f}", f"{key}_end": f"{e:.2f}", f"{key}_growth": f"{e - w:+.2f}"})
        if e - w > limit:
            name = "resident memory" if key == "rss" else "native heap"
            faults.append(f"the {name} grew by {e - w:.2f} MB after game {warm} (at most {limit:g})")
for fault in faults:
    print(f"memory: {fault}", file=sys.stderr)
s = summary
windows = f"games {first.start + 1}-{first.stop} and {last.start + 1}-{last.stop}" if len(lines) > warm else "-"
print(f"memory: {games} games, seed {seed}, medians of {windows}: RSS warm {s['rss_warm']} MB, end {s['rss_end']} MB, growth {s['rss_growth']} MB, "
      f"native heap warm {s['heap_warm']} MB, end {s['heap_end']} MB, growth {s['heap_growth']} MB, "
      f"live objects baseline {baseline if baseline is not None else '-'}, off {off}, status {status}")
sys.exit(1 if faults else 0)
EOF

if [ "$verdict" -ne 0 ]; then
  keep=1
  tail -n 20 "$DIR/err.txt" >&2 || true
  echo "memory: the run's files are kept in $DIR" >&2
fi
[ "$verdict" -eq 0 ]
