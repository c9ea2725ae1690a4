#!/usr/bin/env bash
# Start-up, measured in fresh processes of the launcher (headless, one frame, the package already
# built): the JVM's own start beside the library's work from its load to the first frame (less
# the surface, which is the platform's), and the surface on its own line.
#   bash tools/startup-report.sh [RUNS] [BUILD_DIR]      (default 15 runs, build/)
# One run first warms the file cache and is not counted; it is also the game's first launch, so the
# counted runs are later launches (the writable directory is kept from run to run, as on a
# device). Prints every run's line, then the medians; with STARTUP_JSON=FILE also writes them
# there as JSON (tools/run-benchmarks.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-15}
BUILD=${2:-${BUILD_DIR:-build}}
JAR="$BUILD/host/ladybug-host.jar"
LIB=$(find "$BUILD" -name 'libladybug.so' -print -quit 2>/dev/null || true)
if [ ! -f "$JAR" ] || [ -z "$LIB" ] || [ ! -f "$BUILD/package/config.json" ]; then
  echo "startup-report: $BUILD lacks the host jar, libladybug.so or the package (build the targets host, ladybug and package_assets)" >&2
  exit 1
fi
if ! [[ "$RUNS" =~ ^[1-9][0-9]*$ ]]; then
  echo "startup-report: RUNS must be a positive whole number, got \"$RUNS\"" >&2
  exit 1
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
OUT=$(mktemp -d "${TMPDIR:-/tmp}/ladybug-startup-XXXXXX")
trap 'rm -rf "$OUT"' EXIT
LINES="$OUT/lines.txt"
: > "$LINES"
for i in $(seq 0 "$RUNS"); do
  # The process's start is taken in the subshell that becomes java.
  line=$( (export LB_EXEC_TIME=$EPOCHREALTIME
           exec java -cp "$JAR" -Djava.library.path="$(dirname "$LIB")" com.wrenlib.host.launcher.Launcher \
             --package "$BUILD/package" --writable "$OUT/writable" --headless --frames 1 --seed 1 \
             --clock 1767225600 --startup-report) | grep '^startup: ' || true)
  if [ -z "$line" ]; then
    echo "startup-report: run $i printed no start-up line" >&2
    exit 1
  fi
  [ "$i" -eq 0 ] && continue
  echo "$line"
  echo "$line" >> "$LINES"
done

python3 - "$LINES" "${STARTUP_JSON:-}" <<'EOF'
import json, statistics, sys

runs = []
for line in open(sys.argv[1]):
    fields = dict(p.split("=", 1) for p in line.split()[1:])
    runs.append({k: float(v) for k, v in fields.items() if k != "jvm_from"})
median = {k: statistics.median(r[k] for r in runs) for k in runs[0]}
print(f"\nmedians of {len(runs)} runs (ms): JVM start {median['jvm_ms']:.1f}, library load {median['load_ms']:.1f},"
      f" launch {median['launch_ms']:.1f}, first frame {median['first_frame_ms']:.1f};"
      f" library work {median['library_ms']:.1f}; surface {median['surface_ms']:.1f} (not counted);"
      f" host before the load {median['host_ms']:.1f} (not counted)")
print(f"library work / JVM start: {median['ratio']:.2f}x (median of the runs' ratios)")
if sys.argv[2]:
    with open(sys.argv[2], "w") as f:
        json.dump({"runs": len(runs), "median": median}, f, indent=1)
EOF
