#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

namespace kerrow {

// The brain scale: for each result from 1 to 100 an animal (a localisation key) and a brain
// weight in the unit of the localised "weight/unit", read from "settings/animals.json" (a JSON
// array whose element i describes the result i + 1: {"animal": key, "weight": number}).
class KrBrain {
public:
    // The one instance, created on first use and kept to the end of the process.
    static KrBrain* getInstanse();

    // The localised animal name for the result (autoreleased); null for a result the scale does
    // not cover or an entry without an animal.
    engine::String* getAnimal(int result);
    // The weight and unit for the result (autoreleased): "%.2f %s" when the weight has a
    // fraction, else "%d %s"; null for a result the scale does not cover or an entry without a
    // number.
    engine::String* getWeight(int result);

    virtual ~KrBrain();
    KrBrain(const KrBrain&) = delete;
    KrBrain& operator=(const KrBrain&) = delete;

    static constexpr const char* kScaleFile = "settings/animals.json";

protected:
    // Reads the scale. Protected so that a test can build one of its own.
    KrBrain();

private:
    // The entry of the result; null when there is none. A scale that could not be read at
    // construction is read again here.
    engine::Dictionary* entryFor(int result);

    engine::Retained<engine::Array> m_scale;
};

} // namespace kerrow
