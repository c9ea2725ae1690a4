#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when there is a display,
# headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
if [ ! -x "$BUILD/play" ]; then
  echo "The game is not built yet: the engine and the kit come first. Run tools/run-tests.sh to check them."
  exit 0
fi
exec "$BUILD/play" "$@"
