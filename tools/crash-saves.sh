#!/usr/bin/env bash
# Crash test of the saves: tools/crash-saves.sh [KILLS] (default 1000).
#
# Starts the saver (crash_saver, built with the tests) that rewrites a 200 KB archive file and the
# user-defaults file in a loop, kills it with SIGKILL at a random moment, and checks that each
# file still decodes and equals one of the two versions the saver alternates between. Then the
# saver starts once more and saves once; after that no stray file (a leftover temporary file)
# may be in the directory. Repeats KILLS times and prints, last,
#   N kills, C corrupt, L lost, S stray files
# exiting non-zero on any fault. The files live in a fresh folder under $TMPDIR (default /tmp);
# CRASH_SAVER names another saver binary, BUILD_DIR another build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
KILLS=${1:-1000}
if ! [[ "$KILLS" =~ ^[0-9]+$ ]] || [ "$KILLS" -lt 1 ]; then
  echo "crash-saves: KILLS must be a positive number, not '$KILLS'" >&2
  exit 2
fi
BUILD=${BUILD_DIR:-build}
SAVER=${CRASH_SAVER:-$BUILD/tools/crashsaver/crash_saver}
if [ -z "${CRASH_SAVER:-}" ]; then
  [ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja >/dev/null
  cmake --build "$BUILD" --target crash_saver >/dev/null
fi
[ -x "$SAVER" ] || { echo "crash-saves: no saver at $SAVER" >&2; exit 2; }

DIR=$(mktemp -d "${TMPDIR:-/tmp}/crash-saves-XXXXXX")
saver_pid=""
cleanup() {
  if [ -n "$saver_pid" ]; then kill -9 "$saver_pid" 2>/dev/null || true; fi
  rm -rf "$DIR"
}
trap cleanup EXIT

# A descriptor that never delivers anything: "read -t" on it waits for a fraction of a second
# without starting a process.
exec {never}<> <(:)
pause_us() { read -r -t "$(printf '0.%06d' "$1")" -u "$never" || true; }

"$SAVER" once "$DIR" || { echo "crash-saves: the saver cannot save in $DIR" >&2; exit 1; }

kills=0 corrupt=0 lost=0 stray=0
RANDOM=${CRASH_SEED:-1}
for ((n = 1; n <= KILLS; n++)); do
  "$SAVER" loop "$DIR" &
  saver_pid=$!
  # Up to 40 ms: past the saver's start-up and over several whole saves of both files.
  pause_us $(((RANDOM * 32768 + RANDOM) % 40000))
  kill -9 "$saver_pid" 2>/dev/null || true
  wait "$saver_pid" 2>/dev/null || true
  saver_pid=""
  kills=$((kills + 1))

  read -r archive defaults < <("$SAVER" check "$DIR")
  for state in "$archive" "$defaults"; do
    case "$state" in
      ok) ;;
      lost) lost=$((lost + 1)) ;;
      *) corrupt=$((corrupt + 1)) ;;
    esac
  done
  if [ "$archive" != ok ] || [ "$defaults" != ok ]; then
    echo "kill $n: archive $archive, user defaults $defaults" >&2
  fi

  # The next start saves once; only the two files may be left then.
  "$SAVER" once "$DIR" || { echo "crash-saves: the saver cannot save after kill $n" >&2; corrupt=$((corrupt + 1)); }
  left=0
  for f in "$DIR"/* "$DIR"/.[!.]*; do
    [ -e "$f" ] || [ -L "$f" ] || continue
    case "$(basename "$f")" in
      archive.json | UserDefault.json) ;;
      *) left=$((left + 1)); echo "kill $n: stray file $(basename "$f")" >&2 ;;
    esac
  done
  stray=$((stray + left))
  # Strays are counted once each: clear them so that a later count does not repeat them.
  if [ "$left" -gt 0 ]; then
    find "$DIR" -mindepth 1 -maxdepth 1 ! -name archive.json ! -name UserDefault.json -exec rm -rf {} +
  fi
done

echo "$kills kills, $corrupt corrupt, $lost lost, $stray stray files"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ] && [ "$stray" -eq 0 ]
