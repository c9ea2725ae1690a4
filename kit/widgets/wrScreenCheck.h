#pragma once

#include "engine/base/Color.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace wrenlib {

// The checks of the running scene as a player sees it at rest, one problem per finding:
//   cut_off       a label whose text needs more room than its description gives, by how much;
//   off_screen    a label's laid-out text, or a button's touch area, past the visible screen;
//   overlap       two shown labels whose laid-out texts overlap;
//   missing_key   a label showing a localisation key instead of its text;
//   missing_image an image that could not be read since the previous check;
//   contrast      text below 4.5:1 against the pixels drawn behind it (WCAG luminance);
//   small_target  a shown, enabled button smaller than 48 dp in either direction;
//   not_at_rest   a transition is running: nothing else is checked.
// Only shown nodes count (a node and all its parents visible); sprites are never problems. The
// contrast check draws the frame again into a framebuffer of its own (with the label left out,
// then the label alone), so it needs the director's GL view; without one it is skipped. GL
// thread only.
class wrScreenCheck {
public:
    struct Problem {
        std::string check;
        std::string node;
        std::string detail;
    };

    // The problems of the running scene; dpi is the screen's density (48 dp = 48 * dpi / 160
    // frame pixels).
    static std::vector<Problem> run(int dpi);
    // The problems as lines "check<TAB>node<TAB>detail", each ending with a line break; empty
    // when the screen is clean.
    static std::string report(int dpi);

    // A readable path of the node: the scene's class, then each node's build name (its class
    // name when it has none) down to it, separated by "/".
    static std::string nodePath(const engine::Node* node);
    // WCAG: the relative luminance of an sRGB colour, and the contrast ratio of two (1 to 21).
    static double relativeLuminance(const engine::Color3B& color);
    static double contrastRatio(const engine::Color3B& a, const engine::Color3B& b);

    // The level that text must reach.
    static constexpr double kMinimumContrast = 4.5;
    // The smallest touch target, in dp.
    static constexpr float kMinimumTargetDp = 48.0f;
};

} // namespace wrenlib
