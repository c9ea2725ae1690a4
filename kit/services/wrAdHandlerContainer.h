#pragma once

namespace wrenlib {

class wrAdHandler;

// Finds the live ad handler of a section.
class wrAdHandlerContainer {
public:
    // Borrowed; null when no live handler belongs to the section.
    virtual wrAdHandler* getAdHandler(const char* sectionId) = 0;

protected:
    ~wrAdHandlerContainer() = default;
};

} // namespace wrenlib
