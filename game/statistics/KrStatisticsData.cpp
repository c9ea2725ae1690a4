/*
 * Keeps the history of results in memory and mirrors it to a file, rewriting the whole list after
 * each accepted result. Loading filters the entries and adding checks the range, so the reading
 * methods can rely on boxed floats from 0 to 100 without checking again. For the graph, the
 * history is condensed into a limited number of group maxima.
 */
#include "game/statistics/KrStatisticsData.h"

#include "engine/base/Boxed.h"
#include "engine/data/FileUtils.h"
#include "kit/coding/wrKeyedArchiver.h"

#include <cmath>

namespace kerrow {

namespace {

constexpr float kLowestResult = 0.0f;
constexpr float kHighestResult = 100.0f;
constexpr std::size_t kMaxGraphValues = 25;

// A stored entry is a result only when it is a number from 0 to 100.
bool isResult(const engine::Object* entry) {
    const auto* number = engine::objectCast<engine::Float>(entry);
    if (number == nullptr) return false;
    const float value = number->getValue();
    // A NaN fails both comparisons and is rejected as well.
    return value >= kLowestResult && value <= kHighestResult;
}

} // namespace

KrStatisticsData* KrStatisticsData::create(int bestResult) {
    auto* data = new KrStatisticsData();
    if (!data->init(bestResult)) {
        data->release();
        return nullptr;
    }
    data->autorelease();
    return data;
}

KrStatisticsData::~KrStatisticsData() = default;

bool KrStatisticsData::init(int bestResult) {
    const char* filename = getFilename()->getCString();
    // Saves that died before their rename leave their temporary files behind; they go here.
    engine::FileUtils::getInstance()->removeInterruptedWrites(filename);
    engine::Object* decoded = wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, filename);
    // Any array counts as existing history, even an empty one, and then bestResult is not used.
    if (auto* stored = engine::objectCast<engine::Array>(decoded)) {
        engine::Array* results = engine::Array::createWithCapacity(stored->count());
        for (engine::Object* entry : *stored) {
            if (isResult(entry)) results->addObject(entry);
        }
        m_results = results;
        return true;
    }
    // The list must exist before addResult appends to it.
    m_results = engine::Array::create();
    if (bestResult > 0) addResult(bestResult);
    return true;
}

void KrStatisticsData::addResult(int result) {
    if (static_cast<float>(result) < kLowestResult || static_cast<float>(result) > kHighestResult) return;
    m_results->addObject(engine::Float::create(static_cast<float>(result)));
    // The result stays in the list even if writing fails, so the next successful save includes it.
    save();
}

bool KrStatisticsData::save() {
    return wrenlib::wrKeyedArchiver::archiveRootObjectToFile(m_results.get(), getFilename()->getCString(), true);
}

engine::String* KrStatisticsData::getFilename() const {
    return engine::String::createWithFormat("%s%s", engine::FileUtils::getInstance()->getWritablePath().c_str(),
                                            "statistics.dat");
}

int KrStatisticsData::getMaxResult() const {
    int best = 0;
    for (engine::Object* entry : *m_results) {
        // Every entry is a number from 0 to 100 (see init and addResult), so the conversion is safe.
        const int value = static_cast<int>(std::trunc(engine::objectCast<engine::Float>(entry)->getValue()));
        if (value > best) best = value;
    }
    return best;
}

engine::Array* KrStatisticsData::getPreparedData() const {
    const std::size_t n = m_results->count();
    engine::Array* prepared = engine::Array::createWithCapacity(n < kMaxGraphValues ? n : kMaxGraphValues);
    // Rounding the group size up in this way keeps the count within the limit. With 24 results
    // each stands alone; 25 give groups of 2 and so 13 values; 60 give groups of 3 and so 20
    // values.
    const std::size_t bucket = n / kMaxGraphValues + 1;
    for (std::size_t first = 0; first < n; first += bucket) {
        float maximum = 0.0f;
        // The second condition ends the last group early when fewer results are left than a full
        // group.
        for (std::size_t i = first; i < first + bucket && i < n; ++i) {
            const float value = engine::objectCast<engine::Float>(m_results->objectAtIndex(i))->getValue();
            if (!(maximum > value)) maximum = value;
        }
        // Cutting after taking the maximum gives the same integer as getMaxResult for the group
        // with the best result, which lets the graph find it by equality.
        prepared->addObject(engine::Integer::create(static_cast<int>(std::trunc(maximum))));
    }
    return prepared;
}

} // namespace kerrow
