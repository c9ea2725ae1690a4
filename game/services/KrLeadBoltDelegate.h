#pragma once

namespace kerrow {

// Told when a LeadBolt ad that was shown has closed. A delegate that goes away while still set
// is unset by its own destruction.
class KrLeadBoltDelegate {
public:
    virtual void onLeadBoltAdClosed() = 0;

protected:
    ~KrLeadBoltDelegate();
};

} // namespace kerrow
