// The kit's static library; its classes live in the folders beside this file.
namespace wrenlib {
extern const char* const kKitName;
const char* const kKitName = "wrenlib";
}
