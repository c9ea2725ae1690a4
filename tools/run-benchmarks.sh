#!/usr/bin/env bash
# Builds the benchmarks in Release, runs each one (5 repetitions, JSON results in the build
# folder) and ends with the figures they exist for, from the medians. Extra arguments go to every
# benchmark executable, e.g. tools/run-benchmarks.sh --benchmark_filter=Sprites
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "run-benchmarks: $*" >&2
  exit 1
}
bash tools/bootstrap.sh || fail "installing the packages failed"
BUILD=${BUILD_DIR:-build-release}
NAMES=()
for f in bench/*.cpp; do NAMES+=("bench_$(basename "$f" .cpp)"); done
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLB_BUILD_BENCH=ON || fail "configuring $BUILD failed"
# Only the benchmarks (and what they link and load) and, for the start-up runs, the host jar, the
# game library and the package: the tests are not needed here.
cmake --build "$BUILD" -j"$(nproc)" --target "${NAMES[@]}" host ladybug package_assets || fail "building the benchmarks failed"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for name in "${NAMES[@]}"; do
  out="$BUILD/bench/$name.json"
  rm -f "$out"
  echo "== $name"
  "$BUILD/bench/$name" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json "$@" || fail "$name failed (exit $?)"
done

# Start-up: fresh launcher processes, the JVM's start beside the library's work (tools/startup-report.sh).
# Skipped when the arguments filter the benchmarks to something else.
rm -f "$BUILD/bench/startup.json"
if [ $# -eq 0 ] || [[ "$*" == *[Ss]tartup* ]]; then
  echo "== startup (tools/startup-report.sh)"
  STARTUP_JSON="$BUILD/bench/startup.json" bash tools/startup-report.sh "${STARTUP_RUNS:-15}" "$BUILD" \
    || fail "the start-up runs failed"
fi

python3 - "$BUILD/bench" "${NAMES[@]}" <<'EOF' || exit 1
import json, os, sys

folder, names = sys.argv[1], sys.argv[2:]
runs = {}  # run name -> median aggregate (or the single run when there are no repetitions)
repetitions = set()
for name in names:
    path = os.path.join(folder, name + ".json")
    if not os.path.exists(path) or os.path.getsize(path) == 0:  # nothing matched the filter
        continue
    try:
        with open(path) as f:
            results = json.load(f)["benchmarks"]
    except (OSError, ValueError, KeyError) as e:
        print(f"run-benchmarks: {name}: unreadable results in {path}: {e}", file=sys.stderr)
        sys.exit(1)
    for b in results:
        if b.get("error_occurred"):
            print(f"run-benchmarks: {name}: {b['run_name']} failed: {b.get('error_message', '')}", file=sys.stderr)
            sys.exit(1)
        if b.get("aggregate_name") == "median":
            runs[b["run_name"]] = b
            repetitions.add(b["repetitions"])
        elif b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"], b)

NS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}

def ns(run):
    return runs[run]["real_time"] * NS[runs[run]["time_unit"]]

def show(t):  # three significant digits
    unit, scale = next((u, s) for u, s in (("s", 1e9), ("ms", 1e6), ("us", 1e3), ("ns", 1)) if t >= s or s == 1)
    v = t / scale
    return f"{v:.{2 if v < 10 else 1 if v < 100 else 0}f} {unit}"

rows = []

def ratio(label, run, baseline, per=1, note=""):
    if run in runs and baseline in runs:
        rows.append((label, f"{ns(run) / ns(baseline):.2f}x",
                     f"{show(ns(run) / per)} / {show(ns(baseline) / per)}{note}"))

# Alternating frames share the machine's state (llvmpipe's threads, caches), so they are the
# steadier of the two engine / bare figures.
if "BM_EngineVsBare" in runs:
    r = runs["BM_EngineVsBare"]
    rows.append(("sprites: engine / bare GLES2, alternating frames", f"{r['ratio']:.2f}x",
                 f"{show(r['engine_us'] * 1e3)} / {show(r['bare_us'] * 1e3)} per frame"))
ratio("sprites: engine / bare GLES2, separate runs", "BM_EngineSprites", "BM_BareGLES2", note=" per frame")
if "BM_EngineSprites" in runs and "BM_BareGLES2" in runs:
    e, b = runs["BM_EngineSprites"], runs["BM_BareGLES2"]
    rows.append(("sprites: draw calls per frame, engine / bare", f"{e['draw_calls']:g} / {b['draw_calls']:g}",
                 f"{e['sprites']:g} sprites, 2 textures"))
# The real game screen (100 dots, 100 ladybugs, hint labels, buttons) on the phone surface:
# packed into atlas pages (/1, the default) and each image a texture of its own (/0, as before).
for arg, how in (("1", "packed"), ("0", "separate textures")):
    run = "BM_GameScreen/" + arg
    if run in runs:
        r = runs[run]
        rows.append((f"game screen ({how}): engine / bare GLES2", f"{r['ratio']:.2f}x",
                     f"{show(r['engine_us'] * 1e3)} / {show(r['bare_us'] * 1e3)} per frame, alternating; "
                     f"main thread {r['cpu_ratio']:.2f}x"))
        rows.append((f"game screen ({how}): draw calls per frame", f"{r['draw_calls']:g}",
                     f"{r['draw_calls_without_labels']:g} with its {r['labels']:g} labels hidden; "
                     f"{r['quads']:g} quads"))
ratio("labels: TTF / bitmap font", "BM_Create100TTFLabels", "BM_Create100BMFontLabels", 100, " per label")
# Glyph-page labels: creation and a counter side by side with bitmap-font labels, the whole-text
# way of before beside them, what 2 s of counting made, and the draw calls of 20 labels.
if "BM_CreateLabelsSideBySide" in runs:
    r = runs["BM_CreateLabelsSideBySide"]
    rows.append(("labels: TTF / bitmap font, side by side", f"{r['ratio']:.2f}x",
                 f"{show(r['ttf_us'] * 1e3)} / {show(r['bmfont_us'] * 1e3)} per label"))
    rows.append(("labels: whole-text texture / bitmap font, side by side", f"{r['whole_ratio']:.2f}x",
                 f"{show(r['whole_us'] * 1e3)} / {show(r['bmfont_us'] * 1e3)} per label"))
if "BM_CounterSetString" in runs:
    r = runs["BM_CounterSetString"]
    rows.append(("labels: counter setString, TTF / bitmap font", f"{r['ratio']:.2f}x",
                 f"{show(r['ttf_us'] * 1e3)} / {show(r['bmfont_us'] * 1e3)} per new number"))
    rows.append(("labels: counter for 2 s (120 texts), textures made", f"{r['textures_in_2s']:g}",
                 f"{r['uploads_in_2s']:g} glyph uploads; whole-text textures: {r['whole_textures_in_2s']:g}"))
    rows.append(("labels: counter setString with a new glyph / without", show(r['new_glyph_us'] * 1e3),
                 f"{show(r['old_glyphs_us'] * 1e3)}; whole-text texture {show(r['whole_text_us'] * 1e3)}"))
if "BM_DrawLabelScreen" in runs:
    r = runs["BM_DrawLabelScreen"]
    rows.append(("labels: draw calls of a screen of labels", f"{r['draw_calls']:g}",
                 f"{r['labels']:g} labels, 2 fonts, 4 sizes"))
for arg, shape in (("0", "screens"), ("1", "string table")):
    ratio(f"archive: {shape}, decode / RapidJSON DOM", "BM_ArchiveDecode/" + arg, "BM_RapidJsonDom/" + arg,
          note=" per ~1 MB text")
    ratio(f"archive: {shape}, through tree / RapidJSON DOM", "BM_ArchiveDecodeThroughTree/" + arg,
          "BM_RapidJsonDom/" + arg, note=" per ~1 MB text")
ratio("ui build: field / decoding its files", "BM_UIBuildField", "BM_ParseFiles")
if "BM_UIBuildField" in runs:
    nodes = runs["BM_UIBuildField"]["nodes"]
    rows.append(("ui build: cost per build", show(ns("BM_UIBuildField")),
                 f"{nodes:g} nodes, {show(ns('BM_UIBuildField') / nodes)} per node"))
# Every screen of the package built on the phone's surface (960 x 1280): an absolute budget of
# 1.6 ms per build, also given without the labels' and the sprites' own cost.
for run in [r for r in runs if r.startswith("BM_Screen/") or r.startswith("BM_GameScreenWithField")]:
    r = runs[run]
    name = run.split("/")[1] if run.startswith("BM_Screen/") else "game with its field (100 dots)"
    within = "within 1.6 ms" if ns(run) <= 1.6e6 else "OVER 1.6 ms"
    rows.append((f"ui screen: {name}, phone", show(ns(run)),
                 f"{within}; without labels {show(r['without_labels_us'] * 1e3)} ({r['labels']:g} labels), "
                 f"without labels and sprites {show(r['without_labels_sprites_us'] * 1e3)} "
                 f"({r['sprites']:g} sprites); {r['nodes']:g} nodes"))
# Start-up, from tools/startup-report.sh (medians of fresh launcher processes).
startup_file = os.path.join(folder, "startup.json")
if os.path.exists(startup_file):
    with open(startup_file) as f:
        startup = json.load(f)
    m = startup["median"]
    rows.append(("start-up: library work / JVM start", f"{m['ratio']:.2f}x",
                 f"{m['library_ms']:.1f} ms / {m['jvm_ms']:.1f} ms, {startup['runs']} runs;"
                 f" surface {m['surface_ms']:.1f} ms not counted"))
    rows.append(("start-up: library load, launch, first frame", f"{m['load_ms']:.1f} ms",
                 f"+ {m['launch_ms']:.1f} ms + {m['first_frame_ms']:.1f} ms"))
if "BM_MainLoopStep" in runs:
    r = runs["BM_MainLoopStep"]
    rows.append(("main loop: cost per step", show(ns("BM_MainLoopStep")),
                 f"{r['nodes']:g} nodes, {r['actions']:g} running actions"))

if not rows:
    print("\nNo figures: no benchmark ran.")
    sys.exit(0)
what = f"medians of {'/'.join(map(str, sorted(repetitions)))} repetitions" if repetitions else "single runs"
print(f"\nFigures ({what}, wall-clock time; JSON in {folder}/)")
width = max(len(r[0]) for r in rows)
vwidth = max(len(r[1]) for r in rows)
for label, value, detail in rows:
    print(f"  {label:<{width}}  {value:>{vwidth}}   {detail}")
EOF
