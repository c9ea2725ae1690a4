#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

namespace kerrow {

// The result (guessed bugs) of every finished game, oldest first, kept in "statistics.dat" in the
// writable directory as one JSON array of numbers. Every stored value is a number from 0 to 100;
// entries of the file that are not (not numbers, or out of range) are dropped when it is read and
// are gone from the file at the next save.
class KrStatisticsData : public engine::Object {
public:
    // Reads the file. When it holds no array (missing, unreadable, something else) the list
    // starts empty and, when `bestResult` is positive, with that one result (written at once).
    // Autoreleased.
    static KrStatisticsData* create(int bestResult);

    // Appends the result and writes the file. A result outside 0 to 100 is not a result of a
    // game and is ignored (nothing appended, nothing written).
    void addResult(int result);
    // Writes the whole list (formatted JSON); false when the file could not be replaced.
    bool save();
    // The full path of the file: the writable path followed by "statistics.dat". Autoreleased.
    engine::String* getFilename() const;
    // The largest stored result (integer part); 0 for an empty list.
    int getMaxResult() const;
    // At most 25 values for the graph: with n results, buckets of n / 25 + 1 consecutive
    // results from the oldest (the last holds what is left), each the integer part of its
    // maximum. Boxed integers, oldest bucket first; autoreleased.
    engine::Array* getPreparedData() const;
    // The stored results (boxed floats, oldest first); borrowed.
    const engine::Array* getResults() const { return m_results.get(); }

    ~KrStatisticsData() override;

protected:
    KrStatisticsData() = default;
    bool init(int bestResult);

private:
    engine::Retained<engine::Array> m_results;
};

} // namespace kerrow
