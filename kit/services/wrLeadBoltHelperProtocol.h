#pragma once

namespace wrenlib {

class wrAdHandler;

// What an ad handler asks of the bridge when it goes: to remove its overlay.
class wrLeadBoltHelperProtocol {
public:
    // True when the overlay with the handler id was removed.
    virtual bool removeAdSection(wrAdHandler* handler, int handlerId) = 0;

protected:
    ~wrLeadBoltHelperProtocol() = default;
};

} // namespace wrenlib
