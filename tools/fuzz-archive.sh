#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (LB_BUILD_FUZZ: the engine and the kit with coverage,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a bounded time:
#
#   tools/fuzz-archive.sh [SECONDS] [TARGET ...] [-- LIBFUZZER_OPTION ...]
#
# SECONDS (default 30) bounds each target's run. TARGET is one of
#   archive  the keyed archive's decoder and writer (the default)
#   ui       the UI builder with its loaders on a package of descriptions, templates, components
#   plist    property-list sprite sheets through the sprite frame cache
#   fnt      bitmap-font descriptions (.fnt) and text layout
#   all      every one of them in turn
# Everything after "--" goes to libFuzzer unchanged, e.g. "-- -workers=6 -jobs=6 -runs=2000000"
# (with -jobs, each job's output is in build-fuzz/logs-TARGET/fuzz-N.log).
# New inputs go to a working corpus per target in the build folder; the seeds in
# tests/fuzz/corpus/TARGET/ are only read. Exits non-zero when any target finds a fault (the
# input is saved in build-fuzz/artifacts/).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=${FUZZ_BUILD_DIR:-build-fuzz}
case "$OUT" in /*) ;; *) OUT="$ROOT/$OUT" ;; esac

DURATION=30
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  DURATION=$1
  shift
fi
TARGETS=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case "$1" in
    archive|ui|plist|fnt) TARGETS+=("$1") ;;
    all) TARGETS+=(archive ui plist fnt) ;;
    *) echo "fuzz-archive: unknown target '$1' (archive, ui, plist, fnt or all)" >&2; exit 2 ;;
  esac
  shift
done
[ $# -gt 0 ] && shift # the "--"
EXTRA=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(archive)

CC=${CC_FUZZ:-clang-14} CXX=${CXX_FUZZ:-clang++-14} \
  cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLB_BUILD_FUZZ=ON -DLB_BUILD_BENCH=OFF >/dev/null
cmake --build "$OUT" -j"${FUZZ_BUILD_JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' "${TARGETS[@]}")

dictionary() {
  case "$1" in
    archive|ui) echo "$ROOT/tests/fuzz/json.dict" ;;
    *) echo "$ROOT/tests/fuzz/$1.dict" ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
failed=()
for target in "${TARGETS[@]}"; do
  mkdir -p "$OUT/corpus-$target" "$OUT/artifacts" "$OUT/logs-$target"
  rm -f "$OUT/logs-$target"/fuzz-*.log
  echo "== fuzz $target: ${DURATION}s ${EXTRA[*]}"
  # From the log folder, so that the per-job logs of -jobs land there.
  if (cd "$OUT/logs-$target" && "$OUT/tests/fuzz/fuzz_$target" -max_total_time="$DURATION" -timeout=10 \
        -rss_limit_mb=2048 -dict="$(dictionary "$target")" -artifact_prefix="$OUT/artifacts/$target-" \
        -print_final_stats=1 "${EXTRA[@]}" "$OUT/corpus-$target" "$ROOT/tests/fuzz/corpus/$target"); then
    echo "== fuzz $target: no fault found"
  else
    echo "== fuzz $target: FAULT (see $OUT/artifacts/ and $OUT/logs-$target/)"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz-archive: faults in ${failed[*]}" >&2
  exit 1
fi
