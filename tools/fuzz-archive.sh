#!/usr/bin/env bash
# Builds the keyed archive's decoder fuzz target with clang (libFuzzer + ASan + UBSan) and runs it
# for a bounded time: tools/fuzz-archive.sh [SECONDS] (default 30). New inputs go to a working
# corpus in the build folder; the seeds in tests/fuzz/corpus/ are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
DURATION=${1:-30}
OUT=${FUZZ_BUILD_DIR:-build-fuzz}
CXX_FUZZ=${CXX_FUZZ:-clang++-14}
mkdir -p "$OUT/corpus" "$OUT/artifacts"

# Only what the decoder needs, so the target does not depend on SDL, GL or the JVM.
SOURCES=(
  engine/base/Object.cpp engine/base/AutoreleasePool.cpp engine/base/String.cpp engine/base/Boxed.cpp
  engine/base/Array.cpp engine/base/Dictionary.cpp engine/data/FileUtils.cpp
  engine/data/JsonReader.cpp engine/data/JsonNode.cpp
  kit/coding/wrCoder.cpp kit/coding/wrKeyedArchiverJSON.cpp kit/coding/wrKeyedArchiver.cpp
  tests/fuzz/ArchiveDecodeFuzz.cc
)
# shellcheck disable=SC2046
"$CXX_FUZZ" -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. $(pkg-config --cflags RapidJSON) "${SOURCES[@]}" -o "$OUT/fuzz_archive_decode"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
"$OUT/fuzz_archive_decode" -max_total_time="$DURATION" -timeout=10 -rss_limit_mb=2048 \
  -dict=tests/fuzz/json.dict -artifact_prefix="$OUT/artifacts/" -print_final_stats=1 \
  "$OUT/corpus" tests/fuzz/corpus
