/*
 * Walks the visible nodes of the running scene once, noting texts and buttons with their boxes in
 * world points, then runs the checks over those two lists and adds one problem per finding. Layout
 * checks work on the boxes alone, the contrast check redraws the scene off screen for each text,
 * and the target check converts points to dp. A static counter carries over between runs so that
 * failed images are not reported again.
 */
#include "kit/widgets/wrScreenCheck.h"

#include "engine/base/AffineTransform.h"
#include "engine/base/Array.h"
#include "engine/base/Rect.h"
#include "engine/platform/SceneDump.h"
#include "engine/render/GLView.h"
#include "engine/render/OffscreenFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/text/LabelTTF.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrLabelCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace wrenlib {

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::SceneDump;

// Rounding of layouts and transforms stays below this many points.
constexpr float kTolerance = 0.5f;

// A shown text: a kit label or a counter.
struct Text {
    Node* node = nullptr;         // the widget (what is reported)
    // Kept apart from the widget because the contrast check hides and redraws this node alone.
    Node* drawn = nullptr;        // the engine label that draws it
    Rect box;                     // the laid-out text in world points
    Size overflow;                // points beyond the room given
    bool missingKey = false;
};

// A button (a toggle's shown button too) and its touch area in world points.
struct Target {
    wrButton* button;
    Rect box;
};

// The pointers are borrowed from the scene tree, so a collection is good only while that tree
// stays unchanged, within one run.
struct Shown {
    std::vector<Text> texts;
    std::vector<Target> buttons;
};

std::string number(float value) { return SceneDump::number(value); }

std::string boxText(const Rect& r) {
    // Appended piece by piece: GCC 12's optimiser warns falsely about `"(" + std::string&&`.
    std::string text = "(";
    text += number(r.getMinX());
    text += ',';
    text += number(r.getMinY());
    text += ' ';
    text += number(r.size.width);
    text += 'x';
    text += number(r.size.height);
    text += ')';
    return text;
}

std::string hex(const engine::Color3B& c) {
    char text[8];
    std::snprintf(text, sizeof(text), "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

Rect worldBox(const Node* node, const Rect& local) { return node->nodeToWorldTransform().applyToRect(local); }

bool hasText(const engine::LabelTTF* label) { return label != nullptr && !label->getString().empty(); }

void collect(Node* node, Shown& shown) {
    // An invisible node ends the walk for its whole subtree, so whatever is collected has only
    // visible parents.
    if (node == nullptr || !node->isVisible()) return;
    if (auto* label = dynamic_cast<wrLabel*>(node)) {
        auto* ttf = dynamic_cast<engine::LabelTTF*>(label->getInnerLabel());
        // An inner label of another class cannot be asked for its string here, so its mere
        // presence counts as text.
        const bool text = ttf != nullptr ? hasText(ttf) : label->getInnerLabel() != nullptr;
        if (text && label->getInnerLabel()->isVisible()) {
            shown.texts.push_back(
                {label, label->getInnerLabel(), worldBox(label, label->getTextBox()), label->getTextOverflow(),
                 label->isShowingMissingKey()});
        }
        // Nodes added below a label are drawn with it and checked on their own.
        if (engine::Array* children = node->getChildren()) {
            for (std::size_t i = 0; i < children->count(); ++i) {
                auto* child = static_cast<Node*>(children->objectAtIndex(i));
                // The inner label is already recorded through its widget; walking into it would
                // list the same text twice, and the two entries would be compared for overlap.
                if (child != label->getInnerLabel()) collect(child, shown);
            }
        }
        return;
    }
    if (auto* counter = dynamic_cast<wrLabelCounter*>(node)) {
        engine::LabelTTF* ttf = counter->getInnerLabel();
        if (hasText(ttf) && ttf->isVisible()) {
            // The box comes from the inner label, so it is mapped with that label's transform and
            // not the counter's.
            shown.texts.push_back({counter, ttf, worldBox(ttf, ttf->getTextBox()), ttf->getTextOverflow(), false});
        }
        // Returning here keeps the inner label from being collected a second time by the branch
        // below.
        return;
    }
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) {
        // An engine label that a screen made itself (a graph's scale, for example).
        if (hasText(ttf)) {
            shown.texts.push_back({ttf, ttf, worldBox(ttf, ttf->getTextBox()), ttf->getTextOverflow(),
                                   wrLocalizationManager::getInstance()->wasMissing(ttf->getString())});
        }
        return;
    }
    // This branch does not return: labels below a button are collected by the walk that follows.
    if (auto* button = dynamic_cast<wrButton*>(node)) {
        Node* area = button->getCurrentNode();
        shown.buttons.push_back({button, worldBox(area, Rect(Point(), area->getContentSize()))});
    }
    if (engine::Array* children = node->getChildren()) {
        for (std::size_t i = 0; i < children->count(); ++i) collect(static_cast<Node*>(children->objectAtIndex(i)), shown);
    }
}

// A node counts as its own ancestor here.
bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// "past the left edge by 3 pt, past the top edge by 12.5 pt"; empty when inside.
std::string pastEdges(const Rect& box, const Rect& screen) {
    std::string out;
    // A positive distance means outside. A box starting at x = -3 on a screen starting at 0 gives
    // 3 and is reported; one starting at -0.4 falls within the tolerance. A box wider than the
    // screen can be reported at both edges.
    auto add = [&out](const char* edge, float by) {
        if (by <= kTolerance) return;
        if (!out.empty()) out += ", ";
        out += std::string("past the ") + edge + " edge by " + number(by) + " pt";
    };
    add("left", screen.getMinX() - box.getMinX());
    add("right", box.getMaxX() - screen.getMaxX());
    add("bottom", screen.getMinY() - box.getMinY());
    add("top", box.getMaxY() - screen.getMaxY());
    return out;
}

// Turns an sRGB byte into linear light, from 0 to 1. Values up to 10 take the straight part of the
// curve; 128 gives about 0.216, far less than half.
double channel(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The frame pixels (x from the left, y from the top) that a world rectangle covers, clamped.
struct PixelBox {
    // Right and bottom are exclusive, so equal edges mean an empty box.
    int left = 0, top = 0, right = 0, bottom = 0;
};

PixelBox pixelBox(const Rect& world, int width, int height) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const Point a = view->convertPointsToViewPixels(Point(world.getMinX(), world.getMinY()));
    const Point b = view->convertPointsToViewPixels(Point(world.getMaxX(), world.getMaxY()));
    PixelBox box;
    // Edges are rounded outwards so that partly covered pixels count. View pixels run upwards and
    // frame rows downwards, hence the flip: in a frame 100 high, y from 20 to 30 becomes rows 70
    // to 80. A box wholly off the frame is clamped to an empty one.
    box.left = std::clamp(static_cast<int>(std::floor(std::min(a.x, b.x))), 0, width);
    box.right = std::clamp(static_cast<int>(std::ceil(std::max(a.x, b.x))), 0, width);
    box.top = std::clamp(height - static_cast<int>(std::ceil(std::max(a.y, b.y))), 0, height);
    box.bottom = std::clamp(height - static_cast<int>(std::floor(std::min(a.y, b.y))), 0, height);
    return box;
}

// The contrast of one text against what is drawn behind it, or a negative value when it has no
// ink on screen. The background is the frame drawn without the text; the ink is where the text
// drawn alone covers at least half of its strongest pixel; the colour is the text's displayed
// colour blended by its displayed opacity. The ratio is the one that nine in ten ink pixels
// reach (a tenth of the ink may sit on a worse background).
double measureContrast(engine::OffscreenFrame& frame, engine::Scene* scene, const Text& text,
                       engine::Color3B& foreground, engine::Color3B& background) {
    const int width = frame.getWidth(), height = frame.getHeight();
    const PixelBox box = pixelBox(text.box, width, height);
    if (box.left >= box.right || box.top >= box.bottom) return -1;

    // Only the drawing label is hidden, so the rest of its widget stays in the background. It was
    // visible when collected, so setting it visible again restores its state.
    text.drawn->setVisible(false);
    const std::vector<std::uint8_t> behind =
        frame.draw([scene] { scene->visit(engine::AffineTransform::identity()); });
    text.drawn->setVisible(true);
    // With a fully transparent clear colour, the alpha channel of the second drawing shows the
    // text's coverage and nothing else.
    static const engine::Color4F transparent(0, 0, 0, 0);
    Node* drawn = text.drawn;
    // A visit applies the node's own transform, so it is given the parent's; passing the label's
    // world transform would apply its own twice.
    const std::vector<std::uint8_t> alone = frame.draw(
        [drawn] { drawn->visit(drawn->getParent() != nullptr ? drawn->getParent()->nodeToWorldTransform()
                                                             : engine::AffineTransform::identity()); },
        &transparent);
    if (behind.empty() || alone.empty()) return -1;

    auto* rgba = dynamic_cast<engine::RGBAProtocol*>(drawn);
    // The colour is asked of the node, not read from pixels, because edge pixels are only partly
    // covered. A node without the colour protocol counts as opaque white.
    const engine::Color3B color = rgba != nullptr ? rgba->getDisplayedColor() : engine::Color3B::white();
    const double alpha = rgba != nullptr ? rgba->getDisplayedOpacity() / 255.0 : 1.0;

    int strongest = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            strongest = std::max<int>(strongest, alone[(static_cast<std::size_t>(y) * width + x) * 4 + 3]);
        }
    }
    if (strongest == 0) return -1;
    struct Sample {
        double ratio;
        engine::Color3B fg, bg;
    };
    std::vector<Sample> samples;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            // The limit is relative to the strongest pixel, so faint text still has ink: with a
            // strongest alpha of 200, a pixel of 100 counts and one of 99 does not.
            if (alone[i + 3] * 2 < strongest) continue;
            const engine::Color3B bg{behind[i], behind[i + 1], behind[i + 2]};
            auto blend = [alpha](std::uint8_t c, std::uint8_t b) {
                return static_cast<std::uint8_t>(std::lround(c * alpha + b * (1.0 - alpha)));
            };
            const engine::Color3B fg{blend(color.r, bg.r), blend(color.g, bg.g), blend(color.b, bg.b)};
            samples.push_back({wrScreenCheck::contrastRatio(fg, bg), fg, bg});
        }
    }
    if (samples.empty()) return -1;
    // Of 50 samples this picks index 5, the sixth lowest ratio, so at least 45 reach it; below ten
    // samples it is the lowest. A partial sort is enough, as only that position matters, and the
    // colours returned belong to the same pixel as the ratio.
    const std::size_t tenth = samples.size() / 10;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(tenth), samples.end(),
                     [](const Sample& a, const Sample& b) { return a.ratio < b.ratio; });
    foreground = samples[tenth].fg;
    background = samples[tenth].bg;
    return samples[tenth].ratio;
}

} // namespace

// The names are gathered from the node up to the root and then joined in reverse. A null node
// gives an empty path.
std::string wrScreenCheck::nodePath(const Node* node) {
    std::vector<std::string> parts;
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        const bool scene = dynamic_cast<const engine::Scene*>(n) != nullptr;
        parts.push_back(!scene && !n->getBuildName().empty() ? n->getBuildName() : SceneDump::className(n));
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

// The weights add up to 1, so white has luminance 1 and black 0.
double wrScreenCheck::relativeLuminance(const engine::Color3B& c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double wrScreenCheck::contrastRatio(const engine::Color3B& a, const engine::Color3B& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<wrScreenCheck::Problem> wrScreenCheck::run(int dpi) {
    std::vector<Problem> problems;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr) return problems;
    if (dynamic_cast<engine::TransitionScene*>(scene) != nullptr) {
        // Leaving here does not touch the missing image counter, so failures up to now can still
        // be reported by a later run.
        problems.push_back({"not_at_rest", SceneDump::className(scene), "a transition is running: the screen is moving"});
        return problems;
    }

    Shown shown;
    collect(scene, shown);
    const Rect screen(director->getVisibleOrigin(), director->getVisibleSize());

    for (const Text& text : shown.texts) {
        std::string needs;
        // Both directions can be short at once; they are then joined into one finding.
        if (text.overflow.width > kTolerance) needs = number(text.overflow.width) + " pt more width";
        if (text.overflow.height > kTolerance) {
            needs += (needs.empty() ? "" : " and ") + number(text.overflow.height) + " pt more height";
        }
        if (!needs.empty()) problems.push_back({"cut_off", nodePath(text.node), "the text needs " + needs + " than it is given"});
    }
    for (const Text& text : shown.texts) {
        const std::string past = pastEdges(text.box, screen);
        if (!past.empty()) problems.push_back({"off_screen", nodePath(text.node), "text " + boxText(text.box) + " " + past});
    }
    for (const Target& target : shown.buttons) {
        const std::string past = pastEdges(target.box, screen);
        if (!past.empty()) {
            problems.push_back({"off_screen", nodePath(target.button), "touch area " + boxText(target.box) + " " + past});
        }
    }
    for (std::size_t i = 0; i < shown.texts.size(); ++i) {
        // Starting after i compares each pair once and never a text with itself.
        for (std::size_t k = i + 1; k < shown.texts.size(); ++k) {
            const Text& a = shown.texts[i];
            const Text& b = shown.texts[k];
            if (isAncestor(a.node, b.node) || isAncestor(b.node, a.node)) continue;
            // The width shared by both boxes, negative when they lie apart: spans of 0 to 100 and
            // 90 to 150 share 10. Both directions must exceed the tolerance, so texts that merely
            // touch are not reported.
            const float w = std::min(a.box.getMaxX(), b.box.getMaxX()) - std::max(a.box.getMinX(), b.box.getMinX());
            const float h = std::min(a.box.getMaxY(), b.box.getMaxY()) - std::max(a.box.getMinY(), b.box.getMinY());
            if (w > kTolerance && h > kTolerance) {
                problems.push_back({"overlap", nodePath(a.node),
                                    "its text overlaps the text of " + nodePath(b.node) + " by " + number(w) + "x" +
                                        number(h) + " pt"});
            }
        }
    }
    for (const Text& text : shown.texts) {
        if (!text.missingKey) continue;
        const auto* ttf = dynamic_cast<const engine::LabelTTF*>(text.drawn);
        const std::string shownText = ttf != nullptr ? ttf->getString() : std::string();
        problems.push_back({"missing_key", nodePath(text.node), "shows the key " + SceneDump::quoted(shownText) + " instead of its text"});
    }
    // The images that failed while the running scene was made or shown, each reported once.
    static std::size_t reportedUpTo = 0;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Takes the later of two marks. With the scene's mark at 4, 6 already reported and 9 failures
    // in total, only those after the sixth are listed, and a repeated run without new failures
    // lists none.
    const std::size_t from = std::max(scene->getMissingImagesMark(), reportedUpTo);
    reportedUpTo = engine::TextureCache::getMissingImageCount();
    std::set<std::string> seen;
    for (const std::string& image : cache->getMissingImagesSince(from)) {
        if (!seen.insert(image).second) continue;
        problems.push_back({"missing_image", SceneDump::className(scene),
                            "the image " + SceneDump::quoted(image) + " could not be found"});
    }

    engine::GLView* view = director->getOpenGLView();
    // Without texts no framebuffer is created. This condition also covers the view that pixelBox
    // uses without a check of its own.
    if (view != nullptr && view->isOpenGLReady() && !shown.texts.empty()) {
        engine::OffscreenFrame frame(static_cast<int>(view->getFrameSize().width),
                                     static_cast<int>(view->getFrameSize().height));
        for (const Text& text : shown.texts) {
            if (!frame.isReady()) break;
            engine::Color3B fg, bg;
            const double ratio = measureContrast(frame, scene, text, fg, bg);
            // A negative ratio means that nothing could be measured, which is no finding.
            if (ratio < 0 || ratio >= kMinimumContrast) continue;
            char value[32];
            std::snprintf(value, sizeof(value), "%.2f", ratio);
            problems.push_back({"contrast", nodePath(text.node),
                                std::string("contrast ") + value + ":1 (text " + hex(fg) + " on " + hex(bg) +
                                    "), below 4.5:1"});
        }
    }

    // At 320 dpi a dp is 2 pixels, so a button 80 points wide at a view scale of 1 measures 40 dp
    // and is reported.
    const float pixelsPerDp = static_cast<float>(dpi) / 160.0f;
    const float scaleX = view != nullptr ? view->getScaleX() : 1.0f;
    const float scaleY = view != nullptr ? view->getScaleY() : 1.0f;
    for (const Target& target : shown.buttons) {
        wrButton* button = target.button;
        // A density of zero or less skips the check, which also keeps the divisions below from
        // dividing by zero.
        if (!button->getEnabled() || !button->getTouchEnabled() || pixelsPerDp <= 0) continue;
        const float wdp = target.box.size.width * scaleX / pixelsPerDp;
        const float hdp = target.box.size.height * scaleY / pixelsPerDp;
        // The small allowance absorbs rounding: 47.96 dp passes, 47.9 dp does not.
        if (wdp + 0.05f < kMinimumTargetDp || hdp + 0.05f < kMinimumTargetDp) {
            problems.push_back({"small_target", nodePath(button),
                                "touch area " + number(wdp) + "x" + number(hdp) + " dp, below 48 dp"});
        }
    }
    return problems;
}

std::string wrScreenCheck::report(int dpi) {
    std::string out;
    // Each call is a full run, so it also moves the missing image counter on: images listed in
    // this report are absent from the next.
    for (const Problem& p : run(dpi)) out += p.check + '\t' + p.node + '\t' + p.detail + '\n';
    return out;
}

} // namespace wrenlib
