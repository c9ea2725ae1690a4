#pragma once

namespace wrenlib {

class wrLabelCounter;

// Told when a counter has arrived at its final value.
class wrLabelCounterDelegate {
public:
    virtual void labelCounterDidFinish(wrLabelCounter* counter) {}

protected:
    ~wrLabelCounterDelegate() = default;
};

} // namespace wrenlib
