#pragma once

namespace wrenlib {

class wrFacebookDelegate;
class wrFacebookShareItem;

// Posting to Facebook through the host's Java class wrFacebook. One share at a time.
class wrFacebook {
public:
    // The one process-wide wrFacebookImpl (kept to the end of the process).
    static wrFacebook* getInstance();
    // Forgets the delegate of a pending share if it is this one (called when it goes away).
    static void forgetDelegate(wrFacebookDelegate* delegate);

    // True when the share has started; the delegate (borrowed) then hears how it ended. False
    // while another share is pending, for a null item, when offline or when Java refuses.
    virtual bool share(wrFacebookShareItem* item, wrFacebookDelegate* delegate) = 0;

protected:
    ~wrFacebook() = default;
};

} // namespace wrenlib
