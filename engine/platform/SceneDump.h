#pragma once

#include <string>

namespace engine {

class Node;

// A text picture of the director's state and the running scene's tree, for hosts and tests.
//
// The header, one "key: value" line each: frame_size_px (WxH), points_per_pixel (X,Y),
// visible_origin_pt (X,Y), visible_size_pt (WxH), art_package, content_scale, paused, transition,
// scenes (the stack from the bottom up, class names separated by " > "), then a line "tree:".
// Then one line per node, indented two spaces per depth, in drawing order of the children:
//   Class "build name" pt=(x,y WxH) px=(x,y WxH) anchor=(x,y) scale=(x,y) rotation=r opacity=o
//   visible=true|false z=n [the node's own fields]
// pt is the node's axis-aligned world bounding box in canvas points (origin bottom left), px the
// same box in window pixels from the top-left corner. A running transition lists the scenes it
// moves (out, then in) as its children. Numbers have at most three decimals.
class SceneDump {
public:
    // The dump of the current state.
    static std::string write(float windowScale = 1.0f);
    // Writes it to the file; false when the file cannot be written.
    static bool writeToFile(const std::string& path, float windowScale = 1.0f);
    // One tree line of the node (without indentation or line break).
    static std::string describeNode(const Node* node, float windowScale = 1.0f);
    // The unqualified class name of the node's dynamic type.
    static std::string className(const Node* node);

    // The art package in use, as the resource layer chose it (empty: none).
    static void setArtPackage(const std::string& name);
    static const std::string& getArtPackage();

    // "1", "0.5", "0.333": at most three decimals, no trailing zeros.
    static std::string number(float value);
    // The text as a JSON string literal (quotes, backslashes and control characters escaped).
    static std::string quoted(const std::string& text);
};

} // namespace engine
