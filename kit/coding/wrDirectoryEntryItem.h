#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

#include <string_view>

namespace wrenlib {

// The kind of a directory entry. Symbolic links and kinds not listed are Other.
enum class wrFileType {
    Other = 0,
    Regular = 1,
    Directory = 2,
    NamedPipe = 3,
    Socket = 4,
    CharacterDevice = 5,
    BlockDevice = 6,
};

// One entry of a directory read by wrDirectoryEntry: its name and type.
class wrDirectoryEntryItem : public engine::Object {
public:
    static wrDirectoryEntryItem* create(std::string_view name, wrFileType type);
    bool init(std::string_view name, wrFileType type);

    engine::String* getName() const { return m_name; }
    wrFileType getType() const { return m_type; }

private:
    engine::Retained<engine::String> m_name;
    wrFileType m_type = wrFileType::Other;
};

} // namespace wrenlib
