#!/usr/bin/env bash
# The tour on a package with one planted fault per check (the built package with the menu of
# tests/fixtures/check laid over it), English on the phone, GL screens only:
#   bash tools/tour/fixture-tour.sh BUILD_DIR
# Passes when the tour exits 1 and its report names every check on the menu's planted nodes, and
# nothing else.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(realpath -m "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tour-fixture-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cp -r "$BUILD/package" "$WORK/package"
cp -r tests/fixtures/check/package/. "$WORK/package/"

status=0
LB_PACKAGE_DIR="$WORK/package" BUILD_DIR="$BUILD" TOUR_NO_BUILD=1 TOUR_DISPLAY=0 TOUR_LANGUAGES=en \
  TOUR_DEVICES=phone TOUR_JOBS=1 bash tools/tour.sh "$WORK/out" >/dev/null || status=$?
REPORT="$WORK/out/report.txt"
fail() {
  echo "fixture tour: $*" >&2
  cat "$REPORT" >&2 || true
  exit 1
}
[ "$status" = 1 ] || fail "exit status $status, expected 1"
for check in cut_off off_screen overlap missing_key missing_image contrast small_target; do
  grep -q "^02-menu	en	phone	$check	KrMenuScene.*planted" "$REPORT" || fail "no $check on the menu"
done
# Nothing else: each planted fault once, and no other screen blamed (a missing image belongs to
# the screen that failed to show it, not to the next one checked).
tail -n 1 "$REPORT" | grep -q '^tour: 7 problems on 1 of 11 screens' || fail "not exactly the seven planted faults, or no summary last"
echo "fixture tour: every planted fault reported on the menu"
