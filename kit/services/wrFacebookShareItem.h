/*
 * Holds the texts of one share, set by the game and read through the getters by
 * wrFacebookHelper::getShareData().
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

namespace wrenlib {

// What a share posts; every field is optional (null).
class wrFacebookShareItem : public engine::Object {
public:
    static wrFacebookShareItem* create();

    // The getters lend the string without handing over ownership; a caller that needs it beyond
    // the item's life or the next setter call must retain it.
    virtual engine::String* getAppName() const { return m_appName.get(); }
    // The Retained field keeps the new string alive for the item; passing null clears the field,
    // which then leaves its key out of the share.
    virtual void setAppName(engine::String* value) { m_appName = value; }
    virtual engine::String* getCaption() const { return m_caption.get(); }
    virtual void setCaption(engine::String* value) { m_caption = value; }
    virtual engine::String* getDescription() const { return m_description.get(); }
    virtual void setDescription(engine::String* value) { m_description = value; }
    virtual engine::String* getLink() const { return m_link.get(); }
    virtual void setLink(engine::String* value) { m_link = value; }
    virtual engine::String* getPicture() const { return m_picture.get(); }
    virtual void setPicture(engine::String* value) { m_picture = value; }

private:
    // Private, so that items are made through create() and start out autoreleased.
    wrFacebookShareItem() = default;

    engine::Retained<engine::String> m_appName;
    engine::Retained<engine::String> m_caption;
    engine::Retained<engine::String> m_description;
    engine::Retained<engine::String> m_link;
    engine::Retained<engine::String> m_picture;
};

} // namespace wrenlib
