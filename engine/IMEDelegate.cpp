/*
 * Passes attaching and detaching on to the shared dispatcher, which alone holds which delegate is
 * attached. Destruction also takes the delegate out of the dispatcher.
 */
#include "engine/IMEDelegate.h"

#include "engine/IMEDispatcher.h"

namespace engine {

IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

bool IMEDelegate::isAttachedWithIME() const { return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == this; }

} // namespace engine
