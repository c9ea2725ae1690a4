#!/usr/bin/env bash
# Installs what is missing, builds what is not built and plays the game through the Java host:
#   bash tools/play.sh [OPTIONS]        (bash tools/play.sh --help lists the options)
# In a window when there is a display. With no display and no options it visits every screen
# headless, writes a screenshot and a dump of each into a new folder and names that folder.
# JAVA_OPTS is passed to java (for example JAVA_OPTS=-Xcheck:jni).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
BUILD=${BUILD_DIR:-build}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" >/dev/null

JAR="$BUILD/host/ladybug-host.jar"
LIBDIR=$(dirname "$(find "$BUILD" -name 'libladybug.so' -print -quit)")
export LB_PACKAGE_DIR="${LB_PACKAGE_DIR:-$PWD/$BUILD/package}"
# shellcheck disable=SC2206  # JAVA_OPTS is a list of words on purpose
JAVA_ARGS=(${JAVA_OPTS:-})
PLAY=(java "${JAVA_ARGS[@]}" -cp "$JAR" -Djava.library.path="$LIBDIR" com.wrenlib.host.launcher.Launcher)

if [ $# -gt 0 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # The process's start, for --startup-report (the JVM's start is from here to its main).
  export LB_EXEC_TIME=${EPOCHREALTIME:-}
  exec "${PLAY[@]}" "$@"
fi

# No display and no options: a scripted visit of every screen and one whole game. Taps name their
# targets (a button, the newest or an older ladybug), so the visit follows the package's layout.
OUT=$(mktemp -d "${TMPDIR:-/tmp}/ladybug-visit-XXXXXX")
cat > "$OUT/events.jsonl" <<'EVENTS'
{"t": 6.5, "type": "back"}
{"t": 7.5, "type": "alert-button", "index": 0}
{"t": 8.0, "type": "tap", "target": "button_stat"}
{"t": 10.0, "type": "back"}
{"t": 11.5, "type": "tap", "target": "button_play"}
{"t": 13.0, "type": "tap", "target": "newest"}
{"t": 14.0, "type": "tap", "target": "button_back"}
{"t": 14.5, "type": "tap", "target": "newest"}
{"t": 15.0, "type": "tap", "target": "button_back"}
{"t": 15.5, "type": "tap", "target": "newest"}
{"t": 16.0, "type": "tap", "target": "button_back"}
{"t": 16.5, "type": "tap", "target": "newest"}
{"t": 17.0, "type": "tap", "target": "button_back"}
{"t": 18.0, "type": "tap", "target": "older"}
{"t": 22.0, "type": "tap", "target": "button_back"}
EVENTS
shots=()
for s in 1:01-splash 6:02-menu 7:03-quit-alert 9:04-statistics 11:05-menu-again 12.5:06-first-move \
         13.5:07-move-result 17.5:08-mid-game 18.5:09-wrong-tap 21:10-game-result 23:11-menu-after-the-game; do
  shots+=(--screenshot "${s%%:*}:$OUT/${s#*:}.png" --dump "${s%%:*}:$OUT/${s#*:}.txt")
done
"${PLAY[@]}" --headless --backend scripted --seed 1 --clock 1767225600 --no-ads --writable "$OUT/writable" \
  --events "$OUT/events.jsonl" --frames 1400 --journal "$OUT/journal.jsonl" --audio-log "$OUT/audio.jsonl" "${shots[@]}"
echo "Screenshots of the visit: $OUT"
