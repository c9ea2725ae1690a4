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
play() {
  java "${JAVA_ARGS[@]}" -cp "$JAR" -Djava.library.path="$LIBDIR" com.wrenlib.host.launcher.Launcher "$@"
}

if [ $# -gt 0 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec java "${JAVA_ARGS[@]}" -cp "$JAR" -Djava.library.path="$LIBDIR" com.wrenlib.host.launcher.Launcher "$@"
fi

# No display and no options: a scripted visit of every screen.
OUT=$(mktemp -d "${TMPDIR:-/tmp}/ladybug-visit-XXXXXX")
COMMON=(--headless --backend scripted --seed 1 --clock 1767225600 --writable "$OUT/writable")

# The menu's statistics button lies where the package puts it: a first run dumps the menu.
play "${COMMON[@]}" --frames 361 --dump "6:$OUT/menu-probe.txt" >/dev/null
python3 - "$OUT" <<'PY'
import json, re, sys
out = sys.argv[1]
button = None
for line in open(out + "/menu-probe.txt", encoding="utf-8"):
    m = re.match(r'\s*\S+ "([^"]*)" pt=\S+ \S+ px=\(([-\d.]+),([-\d.]+) ([\d.]+)x([\d.]+)\)', line)
    if m and "stat" in m.group(1).lower():
        x, y, w, h = (float(v) for v in m.groups()[1:])
        button = (x + w / 2, y + h / 2)
        break
events = [
    {"t": 6.5, "type": "back"},                 # the quit alert
    {"t": 7.5, "type": "alert-button", "index": 0},  # stay
]
if button:
    events.append({"t": 8.0, "type": "tap", "x": button[0], "y": button[1]})
    events.append({"t": 10.0, "type": "back"})  # back to the menu
with open(out + "/events.jsonl", "w", encoding="utf-8") as f:
    for e in events:
        f.write(json.dumps(e) + "\n")
if not button:
    print("play: the menu has no statistics button yet; the visit skips the statistics screen", file=sys.stderr)
PY
rm -f "$OUT/menu-probe.txt"
play "${COMMON[@]}" --events "$OUT/events.jsonl" --frames 690 \
  --journal "$OUT/journal.jsonl" --audio-log "$OUT/audio.jsonl" \
  --screenshot "1:$OUT/1-splash.png" --dump "1:$OUT/1-splash.txt" \
  --screenshot "6:$OUT/2-menu.png" --dump "6:$OUT/2-menu.txt" \
  --screenshot "7:$OUT/3-quit-alert.png" --dump "7:$OUT/3-quit-alert.txt" \
  --screenshot "9:$OUT/4-statistics.png" --dump "9:$OUT/4-statistics.txt" \
  --screenshot "11:$OUT/5-menu-again.png" --dump "11:$OUT/5-menu-again.txt"
echo "Screenshots of the visit: $OUT"
