#pragma once

namespace engine {
class Object;
}

namespace wrenlib {

class wrCoderProtocol;

// An object that the keyed archive can write and read back as itself. It must also be an engine
// object. It is written as a JSON object holding its metadata under "__metadata" and whatever it
// encodes; on reading, the archive's delegate creates a fresh object from the metadata and the
// archive hands it the decoded members through decodeWithCoder. The coder is valid only during
// the call.
class wrCodingProtocol {
public:
    // What kind of object this is (borrowed); written under "__metadata" and handed to
    // wrKeyedArchiverDelegate::createObjectForMetadata on reading.
    virtual engine::Object* getMetadata() = 0;
    virtual void encodeWithCoder(wrCoderProtocol* coder) = 0;
    virtual void decodeWithCoder(wrCoderProtocol* coder) = 0;

protected:
    ~wrCodingProtocol() = default;
};

} // namespace wrenlib
