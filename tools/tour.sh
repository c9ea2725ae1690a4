#!/usr/bin/env bash
# The tour: every screen and state of the game in every shipped language on every device preset,
# pictured and checked:
#   bash tools/tour.sh [OUT]     (default OUT: a new folder under $TMPDIR, printed)
#   bash tools/tour.sh --docs    (refreshes the README's screenshots in docs/)
# Per language and device it makes three launcher runs with fixed seeds and clock, each in a fresh
# writable folder: two headless with the scripted backend (the GL screens; the second starts with
# 30 stored results and a best result the game does not beat) and one under Xvfb with the desktop
# backend for the host dialogs, captured from the display. Every GL screen is checked at rest
# (--check, at the preset's density: 240 dpi on small, 320 otherwise). Writes OUT/<lang>-<device>/*.png,
# OUT/index.html (the contact sheet) and OUT/report.txt (every problem, then a summary line).
# Exit status: 0 when nothing is reported, 1 when a problem was found or a screen was not taken,
# 2 when the tour could not run. TOUR_JOBS (default 3) runs that many presets at once;
# TOUR_LANGUAGES and TOUR_DEVICES narrow it; TOUR_DISPLAY=0 leaves out the host dialogs (no Xvfb);
# LB_PACKAGE_DIR tours another package; BUILD_DIR (default build) is the build it runs, built first
# unless TOUR_NO_BUILD=1.
set -euo pipefail
DOCS=0
OUT=""
for arg in "$@"; do
  case "$arg" in
    --docs) DOCS=1 ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    -*) echo "tour: unknown option $arg" >&2; exit 2 ;;
    *) OUT=$(realpath -m "$arg") ;;
  esac
done
cd "$(dirname "$0")/.."
ROOT=$PWD

BUILD=${BUILD_DIR:-build}
if [ "${TOUR_NO_BUILD:-0}" != 1 ]; then
  bash tools/bootstrap.sh
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD" -j"${JOBS:-3}" >/dev/null
fi
BUILD=$(realpath -m "$BUILD")

JAR="$BUILD/host/ladybug-host.jar"
LIBRARY=$(find "$BUILD" -name 'libladybug.so' -print -quit)
if [ ! -f "$JAR" ] || [ -z "$LIBRARY" ]; then
  echo "tour: the host jar or the game library is not built in $BUILD" >&2
  exit 2
fi
LIBDIR=$(dirname "$LIBRARY")
export LB_PACKAGE_DIR="${LB_PACKAGE_DIR:-$BUILD/package}"
PLAY=(java -cp "$JAR" -Djava.library.path="$LIBDIR" com.wrenlib.host.launcher.Launcher)
VERSION=$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
SEED=1
CLOCK=1767225600

if [ "$DOCS" = 1 ]; then
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/ladybug-docs-XXXXXX")
  OUT=$WORK
else
  OUT=${OUT:-$(mktemp -d "${TMPDIR:-/tmp}/ladybug-tour-XXXXXX")}
  mkdir -p "$OUT"
fi


# The screens, in the sheet's order: id, kind (gl: a GL screenshot, checked; display: a capture of
# the display with a host dialog), title.
SCREENS=(
  "01-splash:gl:Splash"
  "02-menu:gl:Menu"
  "03-quit-alert:display:Quit alert"
  "04-first-move:gl:First move with the hint"
  "05-move-result:gl:Move result"
  "06-mid-game:gl:Middle of a game"
  "07-wrong-tap:gl:Wrong tap (blink)"
  "08-result-new-best:gl:Game result, new best"
  "09-result-no-best:gl:Game result, no new best"
  "10-rate-us:display:Rate-us alert"
  "11-network-warning:display:Network warning"
  "12-statistics-0:gl:Statistics, no results"
  "13-statistics-1:gl:Statistics, 1 result"
  "14-statistics-30:gl:Statistics, 30 results"
  "15-notification:display:Notification"
)
# TOUR_LANGUAGES and TOUR_DEVICES (words, e.g. "en" and "small phone") narrow the tour.
LANGUAGES=()
# By default every language the package ships (its localisation configuration's
# "supported_languages", as the game reads them).
SHIPPED=$(python3 - "$LB_PACKAGE_DIR" <<'PY'
import json, os, sys
root = sys.argv[1]
try:
    config = json.load(open(os.path.join(root, "config.json"), encoding="utf-8"))
    tables = json.load(open(os.path.join(root, config["localization_config_path"]), encoding="utf-8"))
    print(" ".join(tables["supported_languages"]))
except (OSError, ValueError, KeyError, TypeError):
    pass
PY
)
if [ -z "${TOUR_LANGUAGES:-}" ] && [ -z "$SHIPPED" ]; then
  echo "tour: the package in $LB_PACKAGE_DIR names no supported languages" >&2
  exit 2
fi
for language in ${TOUR_LANGUAGES:-$SHIPPED}; do LANGUAGES+=("$language"); done
DEVICES=()
for device in ${TOUR_DEVICES:-small phone tablet}; do
  case "$device" in
    small) DEVICES+=(small:480x800) ;;
    phone) DEVICES+=(phone:720x1280) ;;
    tablet) DEVICES+=(tablet:1536x2048) ;;
    *) echo "tour: unknown device $device in TOUR_DEVICES (small, phone or tablet)" >&2; exit 2 ;;
  esac
done

# First run, a fresh installation: splash, menu, statistics with no results, one game from the
# tutorial's first move to its result (a new best), then statistics with that one result.
# Each line: time:screen, then the events of the run.
RUN_A_SHOTS="1:01-splash 6:02-menu 7.5:12-statistics-0 10:04-first-move 11.5:05-move-result 17.5:06-mid-game
18.5:07-wrong-tap 21:08-result-new-best 24:13-statistics-1"
RUN_A_FRAMES=1470
RUN_A_EVENTS='{"t": 6.5, "type": "tap", "target": "button_stat"}
{"t": 8.0, "type": "back"}
{"t": 9.0, "type": "tap", "target": "button_play"}
{"t": 11.0, "type": "tap", "target": "newest"}
{"t": 12.0, "type": "tap", "target": "button_back"}
{"t": 13.0, "type": "tap", "target": "newest"}
{"t": 13.5, "type": "tap", "target": "button_back"}
{"t": 14.5, "type": "tap", "target": "newest"}
{"t": 15.0, "type": "tap", "target": "button_back"}
{"t": 16.0, "type": "tap", "target": "newest"}
{"t": 16.5, "type": "tap", "target": "button_back"}
{"t": 18.0, "type": "tap", "target": "older"}
{"t": 22.0, "type": "tap", "target": "button_back"}
{"t": 23.0, "type": "tap", "target": "button_stat"}'

# Second run, 30 stored results and a best of 57: statistics, then a short game that does not
# beat the best.
RUN_B_SHOTS="7.5:14-statistics-30 14:09-result-no-best"
RUN_B_FRAMES=870
RUN_B_EVENTS='{"t": 6.5, "type": "tap", "target": "button_stat"}
{"t": 8.0, "type": "back"}
{"t": 9.0, "type": "tap", "target": "button_play"}
{"t": 10.0, "type": "tap", "target": "newest"}
{"t": 10.5, "type": "tap", "target": "button_back"}
{"t": 11.5, "type": "tap", "target": "older"}'

# The dialog run on a display, online, with rate-us counters that let the prompt come and one
# reminder falling due at game time 14.5: the quit alert (answered "stay"), a game of one right
# move, the share button while the network is away (the warning, answered), the back button with
# the network back (the rate-us prompt, answered "remind later"), then the menu with the reminder.
RUN_D_SHOTS="7:03-quit-alert 11.5:11-network-warning 13:10-rate-us 15.5:15-notification"
RUN_D_FRAMES=960
RUN_D_REMINDER_DUE=14.5
RUN_D_EVENTS='{"t": 6.5, "type": "back"}
{"t": 7.3, "type": "alert-button", "index": 0}
{"t": 7.6, "type": "tap", "target": "button_play"}
{"t": 8.2, "type": "tap", "target": "newest"}
{"t": 8.45, "type": "tap", "target": "button_back"}
{"t": 8.7, "type": "tap", "target": "older"}
{"t": 10.9, "type": "answer", "key": "wrNetworkStatus.getInternetConnected", "value": false}
{"t": 11.0, "type": "tap", "target": "button_share"}
{"t": 11.8, "type": "alert-button", "index": 0}
{"t": 12.0, "type": "answer", "key": "wrNetworkStatus.getInternetConnected", "value": true}
{"t": 12.2, "type": "tap", "target": "button_back"}
{"t": 13.3, "type": "alert-button", "index": 1}'

# Writes the user defaults, stored results and reminders a run starts with into its writable
# folder: seed_writable DIR KIND LANG, KIND one of fresh, results30, dialogs.
seed_writable() {
  mkdir -p "$1"
  python3 - "$1" "$2" "$3" "$VERSION" "$CLOCK" "$RUN_D_REMINDER_DUE" "$LB_PACKAGE_DIR" <<'PY'
import json, os, sys
folder, kind, language, version, clock, due, package = sys.argv[1:]
def write(name, value):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False)
if kind == "results30":
    results = [(i * 37 + 11) % 53 + 4 for i in range(30)]
    write("statistics.dat", results)
    write("UserDefault.json", {"best_result": max(results), "is_tutorial": False})
elif kind == "dialogs":
    counters = {"wrRateUsAppVersion": version, "wrRateUsFirstUseTime": str(int(clock) - 30 * 86400),
                "wrRateUsUseCount": "10", "wrRateUsSignificantEventCount": "10",
                "wrRateUsRatedCurrentVersion": "0", "wrRateUsDeclinedToRate": "0",
                "wrRateUsReminderRequestTime": "0"}
    write("UserDefault.json", {"rate_us": json.dumps(counters)})
    with open(os.path.join(package, "localization", language + ".json"), encoding="utf-8") as f:
        table = json.load(f)
    def text(key):
        value = table
        for part in key.split("/"):
            value = value[part]
        return value
    # An id of its own: the game cancels and reschedules 1, 3, 7 and 30 whenever the window's
    # focus comes and goes (the dialogs take it), which would drop a seeded reminder 1.
    write("notifications.json", {"reminders": [{"id": 99, "title": text("notifications/1/title"),
                                                "text": text("notifications/1/text"),
                                                "due": int(clock) + float(due)}]})
PY
}

# One launcher run: run NAME DIR LANG DEVICE MODE FRAMES SHOTS EVENTS (MODE gl or display; DEVICE
# preset:WxH). The launcher takes the preset's density for the size check (240 dpi small, else 320).
# The log goes to DIR/NAME.log; a failed run is noted in DIR/NAME.failed.
run() {
  local name=$1 dir=$2 language=$3 device=$4 mode=$5 frames=$6 shots=$7 events=$8
  local size=${device#*:}
  printf '%s\n' "$events" > "$dir/$name.events.jsonl"
  local args=(--device "${device%%:*}" --lang "$language" --seed "$SEED" --clock "$CLOCK" --no-ads
              --writable "$dir/$name.writable" --events "$dir/$name.events.jsonl" --frames "$frames"
              --journal "$dir/$name.journal.jsonl")
  local shot
  for shot in $shots; do
    local t=${shot%%:*} screen=${shot#*:}
    if [ "$mode" = gl ]; then
      args+=(--screenshot "$t:$dir/$screen.png" --check "$t:$dir/$screen.check")
    else
      args+=(--capture-display "$t:$dir/$screen.png")
    fi
  done
  local status=0
  if [ "$mode" = gl ]; then
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${PLAY[@]}" --headless --backend scripted "${args[@]}" \
      >"$dir/$name.log" 2>&1 || status=$?
  else
    # A display the size of the frame, so the game window fills it and the capture is the window.
    # xvfb-run -a can lose the race for a display number to a run started at the same moment: try again.
    # No session bus there: a bus address that does not exist keeps SDL from having libdbus fork
    # to autolaunch one.
    local attempt
    for attempt in 1 2 3; do
      status=0
      SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/ladybug-no-bus \
        xvfb-run -a -s "-screen 0 ${size}x24" \
        "${PLAY[@]}" --backend desktop --online "${args[@]}" >"$dir/$name.log" 2>&1 || status=$?
      if [ "$status" = 0 ] || ! grep -q 'Xvfb failed\|Server is already active' "$dir/$name.log"; then break; fi
      sleep "$attempt"
    done
  fi
  if [ "$status" != 0 ]; then echo "$name exited with status $status (see $name.log)" > "$dir/$name.failed"; fi
}

# All runs of one language on one device, into OUT/LANG-DEVICE.
tour_one() {
  local language=$1 device=$2
  local dir="$OUT/$language-${device%%:*}"
  rm -rf "$dir"
  mkdir -p "$dir"
  seed_writable "$dir/a.writable" fresh "$language"
  run a "$dir" "$language" "$device" gl "$RUN_A_FRAMES" "$RUN_A_SHOTS" "$RUN_A_EVENTS"
  [ "$DOCS" = 1 ] && return 0
  seed_writable "$dir/b.writable" results30 "$language"
  run b "$dir" "$language" "$device" gl "$RUN_B_FRAMES" "$RUN_B_SHOTS" "$RUN_B_EVENTS"
  [ "${TOUR_DISPLAY:-1}" = 0 ] && return 0
  seed_writable "$dir/d.writable" dialogs "$language"
  run d "$dir" "$language" "$device" display "$RUN_D_FRAMES" "$RUN_D_SHOTS" "$RUN_D_EVENTS"
}

if [ "$DOCS" = 1 ]; then
  # The README's three pictures: phone, English; scaled to 270 pixels wide.
  tour_one en phone:720x1280
  mkdir -p docs
  for screen in 02-menu 06-mid-game 08-result-new-best; do
    if [ ! -f "$OUT/en-phone/$screen.png" ]; then
      echo "tour: $screen was not taken (see $OUT/en-phone/a.log)" >&2
      exit 1
    fi
    java "$ROOT/tools/tour/ScalePng.java" "$OUT/en-phone/$screen.png" "docs/screenshot-${screen#*-}.png" 270
  done
  rm -rf "$WORK"
  ls -l docs/screenshot-*.png
  exit 0
fi

START=$SECONDS
JOBS_AT_ONCE=${TOUR_JOBS:-3}
for language in "${LANGUAGES[@]}"; do
  for device in "${DEVICES[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS_AT_ONCE" ]; do wait -n || true; done
    tour_one "$language" "$device" &
    sleep 1
  done
done
wait

printf '%s\n' "${SCREENS[@]}" | { if [ "${TOUR_DISPLAY:-1}" = 0 ]; then grep -v ':display:'; else cat; fi; } \
  > "$OUT/screens.txt"
status=0
python3 "$ROOT/tools/tour/sheet.py" "$OUT" "${LANGUAGES[*]}" "${DEVICES[*]}" || status=$?
echo "tour: $((SECONDS - START)) s; sheet $OUT/index.html, report $OUT/report.txt"
tail -n 1 "$OUT/report.txt"
exit "$status"
