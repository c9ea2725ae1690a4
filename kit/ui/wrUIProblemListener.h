#pragma once

namespace wrenlib {

// Optional listener of the UI builder (wrUIBuilder::setProblemListener): told why something gives
// nothing while the builder starts or builds, for the description writers' tools. The game sets
// none; without one the builder keeps no record and behaves the same.
//
// `file` is the file the problem lies in, as the builder names it (empty for a description
// built from memory); `where` is the description's place in the tree ("root", "__children[1]",
// "__children[0].__data.content_node"), or a key of a template file, or empty for a file as a
// whole; `reason` says what is wrong.
class wrUIProblemListener {
public:
    virtual void onUIProblem(const char* file, const char* where, const char* reason) = 0;

protected:
    ~wrUIProblemListener() = default;
};

} // namespace wrenlib
