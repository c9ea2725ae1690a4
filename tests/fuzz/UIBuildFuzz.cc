// libFuzzer target for the UI builder with its real loaders (built and run by
// tools/fuzz-archive.sh). An input is a small package: sections split at lines "---"; the first
// is the screen description, every later one k is written both as template t<k>.json and as
// component c<k>.json, so any of them can serve as either. The builder is set up from that
// package (the template listing comes from a stand-in VM that lists the directory, as the
// desktop host does), with a real offscreen GL context, and builds the screen and each template's type. Whatever the package holds
// (malformed files, template cycles, deep nesting, huge counts), every build must end with a
// tree within the builder's limits, without crashing, leaking or undefined behaviour.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUIBuilderListener.h"
#include "kit/ui/wrUINodeBinding.h"
#include "tests/fuzz/FakeJavaVM.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes every bind and hears of every finished build, as a screen does.
class Owner : public engine::Object, public wrenlib::wrUINodeBinding, public wrenlib::wrUIBuilderListener {
public:
    bool onBindRequest(const char* name, engine::Node* node) override {
        if (name == nullptr || node == nullptr) __builtin_trap();
        ++binds;
        return true;
    }
    void onNodeBuilt(engine::Node*) override { ++builds; }
    int binds = 0;
    int builds = 0;
};

// Nodes of the tree and its depth (the root alone has depth 1).
void measure(engine::Node* node, unsigned depth, std::size_t& count, unsigned& deepest) {
    ++count;
    if (depth > deepest) deepest = depth;
    if (engine::Array* children = node->getChildren()) {
        for (engine::Object* child : *children) measure(static_cast<engine::Node*>(child), depth + 1, count, deepest);
    }
}

void checkTree(engine::Node* node) {
    if (node == nullptr) return;
    std::size_t count = 0;
    unsigned deepest = 0;
    measure(node, 1, count, deepest);
    // Loaders add a few nodes of their own around what they build (a button's label, a toggle's
    // states), so the tree may be a little larger than the builder's own count.
    if (count > 4 * wrenlib::wrUIBuilder::kMaxNodesPerBuild) __builtin_trap();
    if (deepest > 4 * wrenlib::wrUIBuilder::kMaxBuildDepth) __builtin_trap();
}

struct Package {
    std::string root;
    Package() {
        const char* shm = "/dev/shm";
        const std::string base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path().string();
        root = base + "/lb-fuzz-ui-" + std::to_string(::getpid());
        std::filesystem::create_directories(root + "/templates");
        std::filesystem::create_directories(root + "/custom");
        std::ofstream(root + "/ui.json") << R"({"templates_path":"templates","custom_ui_path":"custom"})";
    }
    ~Package() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void clear() const {
        for (const char* sub : {"/templates", "/custom"}) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(root + sub, ec)) std::filesystem::remove(entry.path(), ec);
        }
    }
    void write(const std::string& relative, std::string_view bytes) const {
        std::ofstream(root + "/" + relative, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

Package& package() {
    static Package* p = new Package(); // removed at exit below
    return *p;
}

void removePackage() { delete &package(); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A real offscreen GL context, so that the loaders of sprites and labels make their textures.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::GLViewSDL* view = engine::GLViewSDL::create("fuzz", 64, 64, true);
    if (view == nullptr) std::abort();
    view->retain(); // kept to the end of the process
    engine::Director::getInstance()->setOpenGLView(view);
    engine::JniHelper::setJavaVM(lbfuzz::FakeJavaVM::get());
    engine::FileUtils::getInstance()->setWritablePath(package().root + "/writable");
    std::atexit(removePackage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> sections;
    for (std::size_t start = 0;;) {
        const std::size_t cut = input.find("\n---\n", start);
        sections.push_back(input.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos || sections.size() == 16) break;
        start = cut + 5;
    }

    const Package& files = package();
    files.clear();
    files.write("custom/screen.json", sections[0]);
    for (std::size_t k = 1; k < sections.size(); ++k) {
        files.write("templates/t" + std::to_string(k) + ".json", sections[k]);
        files.write("custom/c" + std::to_string(k) + ".json", sections[k]);
    }

    wrenlib::wrUIBuilder* builder = wrenlib::wrUIBuilder::sharedUIBuilder();
    builder->purge();
    {
        engine::AutoreleasePoolScope pool;
        if (builder->init((files.root + "/ui.json").c_str())) {
            engine::Retained<Owner> owner = new Owner();
            owner->release();
            checkTree(builder->buildNode("screen.json", owner, engine::Size(480, 320)));
            engine::Array* ids = builder->getLoadedTemplatesIDs();
            for (std::size_t i = 0; i < ids->count() && i < 4; ++i) {
                auto* id = engine::objectCast<engine::String>(ids->objectAtIndex(i));
                checkTree(builder->buildNodeWithType(id->getCString(), owner));
            }
        }
    }
    builder->purge();
    if (lbfuzz::FakeJavaVM::liveStrings() != 0) __builtin_trap();
    return 0;
}
