/*
 * Writes the running scene as text: a header with the view's and director's settings, then an
 * indented tree with one line per node. write builds the header and starts appendTree, which
 * recurses through the children and gets each line from describeNode. Numbers and names pass
 * through number and quoted, so equal values print alike. The art package name is the only state
 * kept here, and it is merely echoed in the header.
 */
#include "engine/platform/SceneDump.h"

#include "engine/base/AffineTransform.h"
#include "engine/base/Array.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <typeinfo>

namespace engine {

namespace {

// Allocated once and never freed, so the reference stays valid even while static objects are
// destroyed at exit.
std::string& artPackage() {
    static auto* name = new std::string();
    return *name;
}

std::string pair(float x, float y, char separator) {
    return SceneDump::number(x) + separator + SceneDump::number(y);
}

std::string boolText(bool value) { return value ? "true" : "false"; }

// Each level indents by two spaces, and a null node adds nothing. windowScale is only passed along
// to describeNode.
void appendTree(std::string& out, const Node* node, int depth, float windowScale) {
    if (node == nullptr) return;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += SceneDump::describeNode(node, windowScale);
    out += '\n';
    if (Array* children = node->getChildren()) {
        for (std::size_t i = 0; i < children->count(); ++i) {
            // The cast is unchecked: the children array must hold nothing but nodes.
            appendTree(out, static_cast<const Node*>(children->objectAtIndex(i)), depth + 1, windowScale);
        }
    }
    // A transition's two scenes are listed after its children at the same depth, outgoing scene
    // first.
    if (const auto* transition = dynamic_cast<const TransitionScene*>(node)) {
        appendTree(out, transition->getOutScene(), depth + 1, windowScale);
        appendTree(out, transition->getInScene(), depth + 1, windowScale);
    }
}

} // namespace

void SceneDump::setArtPackage(const std::string& name) { artPackage() = name; }

const std::string& SceneDump::getArtPackage() { return artPackage(); }

// Prints at most three decimals and drops trailing zeros: 1.5 gives "1.500", then "1.5"; 2 gives
// "2.000", then "2".
std::string SceneDump::number(float value) {
    if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
    // The largest float needs 39 digits before the point, so sign, point, decimals and terminator
    // fit easily.
    char text[64];
    std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(value));
    std::string s(text);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the zero trimming, so 100 stays "100" and does not shrink to "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // Small negatives round to "-0.000", which trims to "-0"; without this, -0.0001 and 0 would
    // print differently.
    if (s == "-0") s = "0";
    return s;
}

std::string SceneDump::quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// Gives the object's runtime class, not Node, without its namespace: "engine::Scene" becomes
// "Scene".
std::string SceneDump::className(const Node* node) {
    if (node == nullptr) return "null";
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The result is allocated with malloc, hence std::free, which accepts the null of a failed
    // call. The raw name is used in that case.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The node must not be null, although className accepts it. The line is returned without a line
// break.
std::string SceneDump::describeNode(const Node* node, float windowScale) {
    std::string line = className(node);
    line += ' ' + quoted(node->getBuildName());

    // The world box of the content rectangle.
    const Rect box = node->nodeToWorldTransform().applyToRect(Rect(Point(), node->getContentSize()));
    line += " pt=(" + pair(box.getMinX(), box.getMinY(), ',') + ' ' + pair(box.size.width, box.size.height, 'x') + ')';

    GLView* view = Director::getInstance()->getOpenGLView();
    if (view != nullptr) {
        // Frame pixels have their origin at the bottom left; the dump counts from the top left.
        const Point topLeft = view->convertPointsToViewPixels(Point(box.getMinX(), box.getMaxY()));
        const float left = topLeft.x * windowScale;
        // With a frame 640 high, a top edge at 600 and a windowScale of 0.5, top is (640 - 600) *
        // 0.5 = 20.
        const float top = (view->getFrameSize().height - topLeft.y) * windowScale;
        const float width = box.size.width * view->getScaleX() * windowScale;
        const float height = box.size.height * view->getScaleY() * windowScale;
        line += " px=(" + pair(left, top, ',') + ' ' + pair(width, height, 'x') + ')';
    } else {
        line += " px=none";
    }

    line += " anchor=(" + pair(node->getAnchorPoint().x, node->getAnchorPoint().y, ',') + ')';
    line += " scale=(" + pair(node->getScaleX(), node->getScaleY(), ',') + ')';
    line += " rotation=" + number(node->getRotation());
    const auto* rgba = dynamic_cast<const RGBAProtocol*>(node);
    // Nodes without the RGBA protocol have no opacity of their own and are shown as fully opaque.
    line += " opacity=" + (rgba != nullptr ? std::to_string(rgba->getOpacity()) : std::string("255"));
    line += " visible=" + boolText(node->isVisible());
    line += " z=" + std::to_string(node->getZOrder());
    // Comes last, so whatever a node class adds follows the common fields.
    node->appendDumpFields(line);
    return line;
}

std::string SceneDump::write(float windowScale) {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    std::string out;
    if (view != nullptr) {
        out += "frame_size_px: " + pair(view->getFrameSize().width, view->getFrameSize().height, 'x') + '\n';
        // Inverts the view scale: 2 pixels per point gives 0.5. A scale of zero or less prints 0
        // instead of dividing.
        const float ppx = view->getScaleX() > 0 ? 1.0f / view->getScaleX() : 0.0f;
        const float ppy = view->getScaleY() > 0 ? 1.0f / view->getScaleY() : 0.0f;
        out += "points_per_pixel: " + pair(ppx, ppy, ',') + '\n';
    } else {
        out += "frame_size_px: none\npoints_per_pixel: none\n";
    }
    out += "visible_origin_pt: " + pair(director->getVisibleOrigin().x, director->getVisibleOrigin().y, ',') + '\n';
    out += "visible_size_pt: " + pair(director->getVisibleSize().width, director->getVisibleSize().height, 'x') + '\n';
    out += "art_package: " + artPackage() + '\n';
    out += "content_scale: " + number(director->getContentScaleFactor()) + '\n';
    out += "paused: " + boolText(director->isPaused()) + '\n';
    Scene* running = director->getRunningScene();
    // With no running scene the cast yields null, so this prints false and the tree below stays
    // empty.
    out += "transition: " + boolText(dynamic_cast<TransitionScene*>(running) != nullptr) + '\n';
    out += "scenes:";
    // Scenes are joined in index order, as in "scenes: A > B"; with none, the label stands alone.
    for (unsigned i = 0; i < director->getSceneCount(); ++i) {
        out += i == 0 ? " " : " > ";
        out += className(director->getSceneAt(i));
    }
    out += "\ntree:\n";
    appendTree(out, running, 0, windowScale);
    return out;
}

// Replaces an existing file; binary mode keeps "\n" unchanged on every platform. Returns false if
// the file can't be opened.
bool SceneDump::writeToFile(const std::string& path, float windowScale) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << write(windowScale);
    // Pushes buffered data out before the state is tested, so a failed write, such as on a full
    // disk, shows in the result.
    file.flush();
    return static_cast<bool>(file);
}

} // namespace engine
