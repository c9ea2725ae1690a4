#!/usr/bin/env bash
# Renders every screen description of the built package in every language on the three reference
# devices (small 480x800, phone 720x1280, tablet 1536x2048) with uipreview, headless:
#   bash tools/preview-package.sh [OUT_DIR]     (default: a new folder under $TMPDIR, printed)
# Files are named SCREEN_DEVICE_LANGUAGE.png. Nodes that only game code builds (the decorative
# ladybugs, the statistics graph, the game field) are not in these pictures; the game shows them.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
PREVIEW="$BUILD/tools/uipreview/uipreview"
PACKAGE="$BUILD/package"
if [ ! -x "$PREVIEW" ] || [ ! -f "$PACKAGE/config.json" ]; then
  echo "preview-package: build first (cmake -S . -B $BUILD -G Ninja && ninja -C $BUILD)" >&2
  exit 2
fi
OUT=${1:-$(mktemp -d "${TMPDIR:-/tmp}/package-preview-XXXXXX")}
mkdir -p "$OUT"
SCREENS=(splash_scene/splash_scene.json menu_scene/menu_scene.json statistics_scene/statistics_scene.json
  game_scene/game_scene.json move_result_scene/move_result_scene.json game_result_scene/game_result_scene.json)
DEVICES=(small:480x800 phone:720x1280 tablet:1536x2048)
LANGUAGES=$(python3 -c 'import json,sys; print(" ".join(json.load(open(sys.argv[1]))["supported_languages"]))' \
  "$PACKAGE/localization/localization.json")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for screen in "${SCREENS[@]}"; do
  name=$(basename "$screen" .json)
  for device in "${DEVICES[@]}"; do
    for language in $LANGUAGES; do
      # The preview names every child it cannot build; the ladybugs' loader is the game's own.
      "$PREVIEW" --root "$PACKAGE" --file "$screen" --screen "${device#*:}" --language "$language" \
        --png "$OUT/${name}_${device%%:*}_${language}.png" 2>"$OUT/.stderr" || { cat "$OUT/.stderr" >&2; exit 1; }
      grep -v '"__type" "ladybug_sprite"' "$OUT/.stderr" >&2 || true
    done
  done
done
rm -f "$OUT/.stderr"
echo "$OUT"
