// uipreview --root PACKAGE (--file NAME | --type TYPE) [--canvas WxH] [--screen WxH]
//           [--art-package NAME] [--language CODE] [--png OUT.png] [--tree] [--window]
//
// Builds a description file of the package's custom UI directory (or a node type from its
// template alone) the way a screen does: the package's art package, canvas, fonts, localisation
// and UI builder are set up as the game sets them up from config.json, the built node is put into
// a scene that covers the visible canvas and is measured on it. Then:
//   --png OUT.png  draws one frame (headless unless --window) and writes it;
//   --tree         prints the chosen art package, the content scale factor and the visible size,
//                  then the built tree: type, class, position, anchor point, content size, scale,
//                  rotation, z order, visibility, a label's text and the names bound to the owner;
//   --window       shows it in a window and rebuilds whenever a file of the UI directories changes
//                  (Escape or closing the window ends); with no display it says so and ends.
// --canvas defaults to config.json's canvas size, --screen (pixels) to the canvas size, the art
// package to config.json's forced one or else the automatic choice, the language to the default.
// A language the package has no table for and an art package config.json does not offer are
// passed over as the game passes them over (the default language; the automatic choice), each
// with a line on stderr. The package's texture sets are loaded as an application loads them.
// Why the builder cannot start, and every description that builds nothing (file, place in the
// tree, reason), go to stderr. Bad input: one line on stderr, exit 2. A description that builds
// nothing: exit 1.
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrArtPackageHandler.h"
#include "kit/resources/wrArtPackageInfo.h"
#include "kit/resources/wrFontManager.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/resources/wrTextureManager.h"
#include "kit/ui/wrBaseScene.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUILoader.h"
#include "kit/ui/wrUILoaderLibrary.h"
#include "kit/ui/wrUINodeBinding.h"
#include "kit/ui/wrUIProblemListener.h"
#include "kit/widgets/wrLabel.h"
#include "tools/common/HostJvm.h"
#include "tools/common/TextureSetFiles.h"

#include <SDL.h>
#include <cxxabi.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace fs = std::filesystem;
using wrenlib::wrNodeLoader;

namespace {

struct Options {
    std::string root;
    std::string file;
    std::string type;
    engine::Size canvas;
    engine::Size screen;
    std::string artPackage;
    std::string language;
    std::string png;
    bool tree = false;
    bool window = false;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "uipreview: %s\n", message.c_str());
    std::exit(2);
}

void notice(const std::string& message) { std::fprintf(stderr, "uipreview: %s\n", message.c_str()); }

// The builder's problems on stderr, paths below the package root cut to package-relative ones;
// kept instead while `collecting` (for one line about a start that fails).
class ProblemPrinter : public wrenlib::wrUIProblemListener {
public:
    void onUIProblem(const char* file, const char* where, const char* reason) override {
        std::string line = file[0] != '\0' ? std::string(file) : std::string("(") + m_subject + ")";
        if (where[0] != '\0') line += std::string(": ") + where;
        line += std::string(": ") + reason;
        const std::string root = m_root + "/";
        for (std::size_t at; !m_root.empty() && (at = line.find(root)) != std::string::npos;) line.erase(at, root.size());
        if (collecting) {
            kept.push_back(line);
        } else {
            notice(line);
            ++told;
        }
    }
    void setRoot(const std::string& root) { m_root = root; }
    void setSubject(const std::string& subject) { m_subject = subject; }
    bool collecting = false;
    std::vector<std::string> kept;
    std::size_t told = 0;  // lines printed

private:
    std::string m_root;
    std::string m_subject;  // what a build of no file is, e.g. "the type \"node\""
};

ProblemPrinter g_problems;

// Why a window cannot open here, or empty: SDL's X11 and Wayland drivers need a display to
// connect to, and without one SDL would fall back to a driver that shows nothing.
std::string noDisplayReason() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string chosen = driver != nullptr ? driver : "";
    if (chosen.empty() && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        return "no window can open: there is no display (DISPLAY and WAYLAND_DISPLAY are unset); "
               "use --png or --tree, or run it under xvfb-run";
    }
    if (chosen == "x11" && !set("DISPLAY")) {
        return "no window can open: SDL_VIDEODRIVER is x11 and DISPLAY is unset; use --png or --tree, or run it under xvfb-run";
    }
    if (chosen == "wayland" && !set("WAYLAND_DISPLAY")) {
        return "no window can open: SDL_VIDEODRIVER is wayland and WAYLAND_DISPLAY is unset; use --png or --tree";
    }
    return {};
}

bool parseSize(const char* text, engine::Size& size) {
    float w = 0, h = 0;
    char x = 0;
    int consumed = 0;
    if (std::sscanf(text, "%f%c%f%n", &w, &x, &h, &consumed) != 3 || (x != 'x' && x != 'X') ||
        text[consumed] != '\0' || !(w > 0) || !(h > 0) || w > 16384 || h > 16384) {
        return false;
    }
    size = {w, h};
    return true;
}

const char* const kUsage =
    "usage: uipreview --root DIR (--file NAME | --type TYPE) [--canvas WxH] [--screen WxH] "
    "[--art-package NAME] [--language CODE] [--png OUT] [--tree] [--window]";

Options parseOptions(int argc, char** argv) {
    Options o;
    auto value = [&](int& i) -> const char* {
        if (i + 1 >= argc) fail(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root") {
            o.root = value(i);
        } else if (arg == "--file") {
            o.file = value(i);
        } else if (arg == "--type") {
            o.type = value(i);
        } else if (arg == "--canvas" || arg == "--screen") {
            if (!parseSize(value(i), arg == "--canvas" ? o.canvas : o.screen)) {
                fail(arg + " wants WIDTHxHEIGHT with positive numbers, e.g. 320x480");
            }
        } else if (arg == "--art-package") {
            o.artPackage = value(i);
        } else if (arg == "--language") {
            o.language = value(i);
        } else if (arg == "--png") {
            o.png = value(i);
        } else if (arg == "--tree") {
            o.tree = true;
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("%s\n", kUsage);
            std::exit(0);
        } else {
            fail("unknown argument \"" + arg + "\" (" + kUsage + ")");
        }
    }
    if (o.root.empty()) fail("--root PACKAGE_DIRECTORY is required");
    if (o.file.empty() == o.type.empty()) fail("give exactly one of --file NAME and --type TYPE");
    if (o.png.empty() && !o.tree && !o.window) fail("nothing to do: give --png, --tree or --window");
    return o;
}

// Notes the type of every node its inner loader makes.
std::map<const engine::Node*, std::string> g_types;

class TypeRecorder : public wrenlib::wrUILoader {
public:
    TypeRecorder(wrenlib::wrUILoader* inner, std::string type) : m_inner(inner), m_type(std::move(type)) {}
    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override {
        engine::Node* node = m_inner->buildNode(data, owner, size);
        if (node != nullptr) g_types[node] = m_type;
        return node;
    }

private:
    engine::Retained<wrenlib::wrUILoader> m_inner;
    std::string m_type;
};

void recordTypes() {
    const char* const names[] = {"node", "scene", "sprite", "label", "label_counter", "button", "button_sprite",
                                 "button_node", "toggle", "table_layout_node", "alert_view", "toggled_node",
                                 "toggled_sprite", "scaled_sprite", "text_field", "ladybug_sprite"};
    wrenlib::wrUILoaderLibrary* library = wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary();
    for (const char* name : names) {
        if (wrenlib::wrUILoader* loader = library->getLoader(name)) {
            auto* recorder = new TypeRecorder(loader, name);
            library->registerLoader(name, recorder);
            recorder->release();
        }
    }
}

// The screen: builds the description on its first entry, measured on its own size, and keeps
// the names bound to it.
class PreviewScene : public wrenlib::wrBaseScene, public wrenlib::wrUINodeBinding {
public:
    static PreviewScene* create(const Options& options) {
        auto* scene = new PreviewScene(options);
        if (!scene->init()) {
            scene->release();
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void setupView() override {
        wrBaseScene::setupView();
        wrenlib::wrUIBuilder* builder = wrenlib::wrUIBuilder::sharedUIBuilder();
        engine::Node* node = m_options.file.empty()
                                 ? builder->buildNodeWithType(m_options.type.c_str(), this, getContentSize())
                                 : builder->buildNode(m_options.file.c_str(), this, getContentSize());
        if (node != nullptr) {
            addChild(node);
            m_built = node;
        }
    }
    bool onBindRequest(const char* name, engine::Node* node) override {
        m_names[node].push_back(name);
        return true;
    }
    engine::Node* getBuilt() const { return m_built; }
    const std::vector<std::string>* namesOf(const engine::Node* node) const {
        auto it = m_names.find(node);
        return it == m_names.end() ? nullptr : &it->second;
    }

private:
    explicit PreviewScene(const Options& options) : m_options(options) {}
    const Options& m_options;
    engine::Node* m_built = nullptr;  // a child of the scene
    std::map<const engine::Node*, std::vector<std::string>> m_names;
};

std::string className(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

void printTree(const PreviewScene* scene, const engine::Node* node, int depth) {
    auto type = g_types.find(node);
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += (type != g_types.end() ? type->second : std::string("-")) + " " + className(node);
    const engine::Point& p = node->getPosition();
    const engine::Point& a = node->getAnchorPoint();
    const engine::Size& s = node->getContentSize();
    line += " position=(" + number(p.x) + ", " + number(p.y) + ")";
    line += " anchor=(" + number(a.x) + ", " + number(a.y) + ")";
    line += " size=(" + number(s.width) + ", " + number(s.height) + ")";
    line += " scale=(" + number(node->getScaleX()) + ", " + number(node->getScaleY()) + ")";
    line += " rotation=" + number(node->getRotation());
    line += " z=" + std::to_string(node->getZOrder());
    line += node->isVisible() ? " visible" : " hidden";
    if (const auto* label = dynamic_cast<const wrenlib::wrLabel*>(node)) {
        // The text shown, and the key it comes from when that differs.
        engine::String* key = label->getText();
        engine::String* shown = label->getLocalizedText();
        line += " text=\"" + (shown != nullptr ? shown->getString() : std::string()) + "\"";
        if (key != nullptr && shown != nullptr && key->getString() != shown->getString()) {
            line += " key=\"" + key->getString() + "\"";
        }
    }
    if (const auto* names = scene->namesOf(node)) {
        line += " bound=";
        for (std::size_t i = 0; i < names->size(); ++i) line += (i ? "," : "") + (*names)[i];
    }
    std::printf("%s\n", line.c_str());
    if (engine::Array* children = node->getChildren()) {
        for (engine::Object* child : *children) printTree(scene, static_cast<engine::Node*>(child), depth + 1);
    }
}

// The art-package handler, for --tree.
const wrenlib::wrArtPackageHandler* g_handler = nullptr;

// Sets the engine up from config.json as the game manager does.
void setUp(const Options& o, engine::Retained<wrenlib::wrArtPackageHandler>& handler) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(o.root);
    auto* config = engine::objectCast<engine::Dictionary>(
        wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, (o.root + "/config.json").c_str()));
    if (config == nullptr) fail("cannot read " + o.root + "/config.json as a JSON object");
    const char* uiConfig = wrNodeLoader::getString(config, "ui_kit_config_path");
    if (uiConfig == nullptr) fail("config.json has no string \"ui_kit_config_path\"");

    engine::Size canvas = o.canvas;
    if (canvas.width <= 0) {
        engine::Dictionary* size = wrNodeLoader::getDictionary(config, "canvas_size");
        canvas = {wrNodeLoader::getFloat(size, "width", 0), wrNodeLoader::getFloat(size, "height", 0)};
        if (!(canvas.width > 0) || !(canvas.height > 0)) fail("no --canvas and config.json has no canvas_size");
    }
    const engine::Size screen = o.screen.width > 0 ? o.screen : canvas;

    if (o.window) {
        if (const std::string reason = noDisplayReason(); !reason.empty()) fail(reason);
    }
    const bool driverGiven = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (lbtools::startHostJvm() == nullptr) fail("cannot start the Java VM with " + std::string(LB_HOST_JAR));
    if (!o.window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GLViewSDL* view =
        engine::GLViewSDL::create("uipreview", static_cast<int>(screen.width), static_cast<int>(screen.height));
    if (view == nullptr) fail("cannot open a GL view of " + number(screen.width) + "x" + number(screen.height));
    if (o.window && !driverGiven) {
        // SDL found no display and fell back to a driver that shows nothing.
        const char* current = SDL_GetCurrentVideoDriver();
        const std::string name = current != nullptr ? current : "";
        if (name == "offscreen" || name == "dummy" || name.empty()) {
            fail("no window can open: SDL found no display (its video driver is \"" + name + "\")");
        }
    }
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    director->setRenderBackend(engine::Renderer::getInstance());

    engine::Array* packages = engine::Array::create();
    if (engine::Dictionary* offered = wrNodeLoader::getDictionary(config, "art_packages")) {
        for (const auto& entry : *offered) {
            auto* resolution = engine::objectCast<engine::Dictionary>(entry.value);
            wrenlib::wrArtPackageInfo* info = wrenlib::wrArtPackageInfo::create(entry.stringKey.c_str());
            info->setResolution({wrNodeLoader::getFloat(resolution, "width", 0), wrNodeLoader::getFloat(resolution, "height", 0)});
            packages->addObject(info);
        }
    }
    // A forced name the packages do not have is passed over by the handler, as in the game.
    std::string forced = o.artPackage;
    if (forced.empty()) {
        if (const char* configured = wrNodeLoader::getString(config, "force_art_package")) forced = configured;
    }
    handler = wrenlib::wrArtPackageHandler::create();
    g_handler = handler;
    if (const char* artRoot = wrNodeLoader::getString(config, "art_packages_path")) handler->setRootPath(artRoot);
    if (!handler->configure(canvas, false, packages, forced.c_str())) {
        view->setDesignResolutionSize(canvas.width, canvas.height, engine::ResolutionPolicy::NoBorder);
        notice("no art package fits this screen; drawing with the engine's defaults");
    }
    const char* chosen = handler->getChosenPackage();
    if (!forced.empty() && (chosen == nullptr || forced != chosen)) {
        notice("config.json offers no art package \"" + forced + "\"; chose \"" + (chosen ? chosen : "") +
               "\" as if none were forced, as the game does");
    }

    // The package's texture sets, loaded now that the search path leads into the art package.
    wrenlib::wrTextureManager* textures = wrenlib::wrTextureManager::sharedTextureManager();
    for (const lbtools::TextureSetFile& file : lbtools::findTextureSetFiles(o.root)) {
        if (!textures->addTextureSetsFromFile(file.path.c_str())) continue;
        for (const std::string& name : file.sets) {
            textures->loadTextureSetSync(name.c_str());
            wrenlib::wrTextureSet* set = textures->getTextureSet(name.c_str());
            if (set != nullptr && set->getHolders()->count() < set->getInfo()->getFilenames()->count()) {
                notice("the texture set \"" + name + "\" of " + fs::relative(file.path, o.root).string() +
                       " has images that cannot be loaded");
            }
        }
    }

    if (const char* fonts = wrNodeLoader::getString(config, "fonts_config_path")) {
        wrenlib::wrFontManager::getInstance()->loadConfig(fonts);
    }
    wrenlib::wrLocalizationManager* localization = wrenlib::wrLocalizationManager::getInstance();
    if (const char* path = wrNodeLoader::getString(config, "localization_config_path")) {
        localization->loadLocalization(path);
    }
    if (!o.language.empty() && o.language != localization->getCurrentLanguage() &&
        !localization->setCurrentLanguage(o.language.c_str())) {
        // As the game does with a device language it has no table for.
        notice("the package has no string table for the language \"" + o.language + "\"; showing the default language \"" +
               localization->getDefaultLanguage() + "\", as the game does");
    }

    wrenlib::wrUIBuilder* builder = wrenlib::wrUIBuilder::sharedUIBuilder();
    g_problems.setRoot(o.root);
    g_problems.setSubject(o.file.empty() ? "the type \"" + o.type + "\"" : o.file);
    builder->setProblemListener(&g_problems);
    g_problems.collecting = true;
    const bool started = builder->init(uiConfig);
    g_problems.collecting = false;
    // A start stops at its first fault, the last thing told; what came before it was passed over.
    std::vector<std::string> told = std::move(g_problems.kept);
    g_problems.kept.clear();
    std::string why;
    if (!started && !told.empty()) {
        why = ": " + told.back();
        told.pop_back();
    }
    for (const std::string& line : told) notice(line);
    if (!started) fail(std::string("the UI builder cannot start from ") + uiConfig + why);
    // The game's screen roots are plain nodes.
    wrenlib::wrUILoaderLibrary* library = wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary();
    if (library->getLoader("scene") == nullptr) library->registerLoader("scene", wrenlib::wrNodeLoader::create());
    recordTypes();
}

// Builds into a new running scene and draws one frame; the scene, or null when nothing was built.
PreviewScene* show(const Options& o) {
    g_types.clear();
    engine::Director* director = engine::Director::getInstance();
    PreviewScene* scene = PreviewScene::create(o);
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    director->mainLoop(0);
    director->mainLoop(0);
    return scene->getBuilt() != nullptr ? scene : nullptr;
}

// What the files below the directories are now: each regular file's path, inode, size, and
// modification and change times. A file replaced by one dated earlier, added or deleted changes
// it, as an edit does.
using Snapshot = std::vector<std::tuple<std::string, ino_t, off_t, std::int64_t, std::int64_t>>;
Snapshot snapshot(const std::vector<std::string>& directories) {
    Snapshot files;
    std::error_code ec;
    for (const std::string& dir : directories) {
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            struct stat st {};
            if (!it->is_regular_file(ec) || ::stat(it->path().c_str(), &st) != 0) continue;
            auto ns = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
            files.emplace_back(it->path().string(), st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// `toldBefore`: the problems printed before the build.
int report(const Options& o, PreviewScene* scene, std::size_t toldBefore) {
    if (scene == nullptr) {
        const std::string what = o.file.empty() ? "the type \"" + o.type + "\"" : "\"" + o.file + "\"";
        notice(what + " built nothing" + (g_problems.told > toldBefore ? "" : " (a loader that failed)"));
        return 1;
    }
    if (o.tree) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size visible = director->getVisibleSize();
        const char* chosen = g_handler != nullptr ? g_handler->getChosenPackage() : nullptr;
        std::printf("art_package=%s content_scale_factor=%s visible_size=(%s, %s)\n", chosen != nullptr ? chosen : "-",
                    number(director->getContentScaleFactor()).c_str(), number(visible.width).c_str(),
                    number(visible.height).c_str());
        printTree(scene, scene->getBuilt(), 0);
        std::fflush(stdout);
    }
    if (!o.png.empty()) {
        auto* view = static_cast<engine::GLViewSDL*>(engine::Director::getInstance()->getOpenGLView());
        if (!view->saveScreenshot(o.png)) {
            std::fprintf(stderr, "uipreview: cannot write %s\n", o.png.c_str());
            return 2;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o = parseOptions(argc, argv);
    std::error_code ec;
    o.root = fs::absolute(o.root, ec).lexically_normal().string();
    while (o.root.size() > 1 && o.root.back() == '/') o.root.pop_back();
    if (!fs::is_directory(o.root, ec)) fail("not a directory: " + o.root);

    engine::AutoreleasePoolScope pool;
    engine::Retained<wrenlib::wrArtPackageHandler> handler;
    setUp(o, handler);

    // Looked at before the first build, so that a change made while it runs is not missed.
    wrenlib::wrUIBuilder* builder = wrenlib::wrUIBuilder::sharedUIBuilder();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> watched;
    for (const char* dir : {builder->getTemplatesPath(), builder->getCustomUIPath()}) {
        watched.push_back(files->isAbsolutePath(dir) ? dir : o.root + "/" + dir);
    }
    Snapshot stamp = o.window ? snapshot(watched) : Snapshot();

    std::size_t toldBefore = g_problems.told;
    engine::Retained<PreviewScene> scene = show(o);
    int status = report(o, scene, toldBefore);
    if (!o.window) {
        engine::Director::getInstance()->reset();
        return status;
    }
    auto lastCheck = std::chrono::steady_clock::now();
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) running = false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - lastCheck > std::chrono::milliseconds(500)) {
            lastCheck = now;
            Snapshot latest = snapshot(watched);
            if (latest != stamp) {
                stamp = std::move(latest);
                // Templates may have changed too: start the builder again from the same configuration.
                auto* config = engine::objectCast<engine::Dictionary>(wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(
                    nullptr, (o.root + "/config.json").c_str()));
                if (const char* path = wrNodeLoader::getString(config, "ui_kit_config_path"); path == nullptr || !builder->init(path)) {
                    notice("the templates do not load; keeping the last ones");
                }
                toldBefore = g_problems.told;
                scene = show(o);
                status = report(o, scene, toldBefore);
            }
        }
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    engine::Director::getInstance()->reset();
    return status;
}
