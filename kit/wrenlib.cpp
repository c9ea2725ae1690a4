// The kit's static library; its classes live in the folders beside this file.
namespace wrenlib {
const char* const kKitName = "wrenlib";
}
