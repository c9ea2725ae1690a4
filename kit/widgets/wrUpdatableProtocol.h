#pragma once

namespace wrenlib {

// Something advanced frame by frame; delta in seconds.
class wrUpdatableProtocol {
public:
    virtual void update(float delta) = 0;

protected:
    ~wrUpdatableProtocol() = default;
};

} // namespace wrenlib
