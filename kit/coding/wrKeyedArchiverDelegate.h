#pragma once

namespace engine {
class Object;
}

namespace wrenlib {

// Creates the objects that a decoded archive names by their metadata (see wrCodingProtocol).
class wrKeyedArchiverDelegate {
public:
    // A new, autoreleased engine object implementing wrCodingProtocol for the metadata (the
    // "__metadata" value as read from the text), or null when the metadata names nothing known;
    // the archive then keeps the JSON object as a plain dictionary.
    virtual engine::Object* createObjectForMetadata(engine::Object* metadata) = 0;

protected:
    ~wrKeyedArchiverDelegate() = default;
};

} // namespace wrenlib
