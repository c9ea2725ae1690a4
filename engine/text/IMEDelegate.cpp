/*
 * Forwards each call to the shared dispatcher, which holds the one attached pointer, so a delegate
 * stores no attachment state and its destructor clears what would otherwise dangle.
 */
#include "engine/text/IMEDelegate.h"

#include "engine/text/IMEDispatcher.h"

namespace engine {

IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

bool IMEDelegate::isAttachedWithIME() const { return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == this; }

} // namespace engine
