// Decoding a ~1 MB JSON text through the keyed archive, beside RapidJSON's own DOM parse of the
// same text. The "ratio" counter of BM_ArchiveDecode is its time per text over the DOM parse's
// (run BM_RapidJsonDom first, as the default order does). Two shapes of text: screen
// descriptions (/0: many small objects, short strings and numbers) and a localisation table
// (/1: one object of longer sentences).
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/data/JsonNode.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/coding/wrKeyedArchiverJSON.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Screen descriptions as the UI builder reads them: nested nodes with names, types, positions,
// sizes, flags, texts and child lists, plus a few number tables.
std::string makeText(std::size_t targetBytes) {
    std::string text = "{\"screens\":[";
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    for (int screen = 0; text.size() < targetBytes; ++screen) {
        if (screen > 0) text += ',';
        text += "{\"name\":\"screen_" + std::to_string(screen) + "\",\"type\":\"scene\",\"children\":[";
        for (int node = 0; node < 20; ++node) {
            if (node > 0) text += ',';
            char buffer[512];
            std::snprintf(buffer, sizeof buffer,
                          "{\"type\":\"%s\",\"name\":\"node_%d_%d\",\"position\":[%u,%u.%u],"
                          "\"anchor_point\":[0.5,0.5],\"content_size\":{\"width\":%u,\"height\":%u},"
                          "\"visible\":%s,\"z_order\":%u,\"text\":\"Label text number %u \\u00e9\","
                          "\"scale\":%u.25,\"children\":[{\"type\":\"sprite\",\"file\":\"art/item_%u.png\"}]}",
                          node % 3 == 0 ? "button" : (node % 3 == 1 ? "label" : "sprite"), screen, node,
                          next() % 1024, next() % 768, next() % 100, next() % 400, next() % 300,
                          next() % 2 ? "true" : "false", next() % 10, next(), next() % 3, next() % 50);
            text += buffer;
        }
        text += "],\"table\":[";
        for (int i = 0; i < 40; ++i) {
            if (i > 0) text += ',';
            text += std::to_string(next() % 1000);
            text += '.';
            text += std::to_string(next() % 100);
        }
        text += "]}";
    }
    text += "]}";
    return text;
}

// A string table as the localisation files hold it: keys to sentences, some with escapes.
std::string makeTable(std::size_t targetBytes) {
    std::string text = "{";
    for (int i = 0; text.size() < targetBytes; ++i) {
        if (i > 0) text += ',';
        text += "\"screen_" + std::to_string(i / 40) + "_text_" + std::to_string(i % 40) + "\":";
        text += "\"Tap the ladybug that landed last \u2014 round " + std::to_string(i) +
                ", keep going!\\n\\\"Brain\\\" weighs as much as a hedgehog's.\"";
    }
    text += "}";
    return text;
}

const std::string& text(int64_t shape) {
    static const std::string screens = makeText(1 << 20);
    static const std::string table = makeTable(1 << 20);
    return shape == 0 ? screens : table;
}

double g_domSecondsPerText[2] = {0, 0};

void BM_RapidJsonDom(benchmark::State& state) {
    const std::string& t = text(state.range(0));
    std::size_t iterations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(t.data(), t.size());
        benchmark::DoNotOptimize(doc.IsObject());
        ++iterations;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    g_domSecondsPerText[state.range(0)] = spent.count() / static_cast<double>(iterations);
    state.SetBytesProcessed(static_cast<int64_t>(iterations * t.size()));
}
BENCHMARK(BM_RapidJsonDom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The archive's decode, including freeing the decoded objects (as the DOM parse above frees its
// document), so both sides pay for their memory.
void BM_ArchiveDecode(benchmark::State& state) {
    engine::AutoreleasePoolScope outer;
    const std::string& t = text(state.range(0));
    engine::String* boxed = engine::String::create(t);
    std::size_t iterations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::AutoreleasePoolScope scope;
        benchmark::DoNotOptimize(wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, boxed));
        ++iterations;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetBytesProcessed(static_cast<int64_t>(iterations * t.size()));
    if (const double dom = g_domSecondsPerText[state.range(0)]; dom > 0) {
        state.counters["ratio"] = spent.count() / static_cast<double>(iterations) / dom;
    }
}
BENCHMARK(BM_ArchiveDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same decode through the engine's JSON tree (parse, then getObjectWithNode), to show what
// the direct path saves.
void BM_ArchiveDecodeThroughTree(benchmark::State& state) {
    engine::AutoreleasePoolScope outer;
    wrenlib::wrKeyedArchiverJSON* archiver = wrenlib::wrKeyedArchiverJSON::create();
    for (auto _ : state) {
        engine::AutoreleasePoolScope scope;
        engine::JsonNode tree = engine::JsonNode::parse(text(state.range(0)));
        benchmark::DoNotOptimize(archiver->getObjectWithNode(tree));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text(state.range(0)).size()));
}
BENCHMARK(BM_ArchiveDecodeThroughTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
