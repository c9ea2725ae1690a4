#pragma once

namespace wrenlib {

class wrKiipKitDelegate;

// Kiip reward moments through the host's Java class wrKiipKit.
class wrKiipKit {
public:
    // The one process-wide wrKiipKitImpl (kept to the end of the process).
    static wrKiipKit* getInstance();
    // Unsets the delegate of the instance if it is this one (called when a delegate goes away).
    static void forgetDelegate(wrKiipKitDelegate* delegate);

    virtual void setDelegate(wrKiipKitDelegate* delegate) = 0;
    virtual wrKiipKitDelegate* getDelegate() = 0;
    virtual void init(const char* appKey, const char* appSecret) = 0;
    virtual void saveMoment(const char* momentId) = 0;
    virtual void saveMoment(const char* momentId, float value) = 0;

protected:
    ~wrKiipKit() = default;
};

} // namespace wrenlib
