#pragma once

namespace wrenlib {

// Input switch of interactive widgets and screens, reached from an engine object by dynamic_cast.
class wrLockableProtocol {
public:
    virtual void lock() = 0;
    virtual void unlock() = 0;

protected:
    ~wrLockableProtocol() = default;
};

} // namespace wrenlib
