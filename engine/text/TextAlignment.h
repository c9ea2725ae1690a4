#pragma once

namespace engine {

// Horizontal placement of text lines inside a label's box. The values are the kit's description
// numbers (left 0, centre 1, right 2).
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Vertical placement of a text block inside a label's box (top 0, centre 1, bottom 2).
enum class VerticalTextAlignment { Top = 0, Center = 1, Bottom = 2 };

} // namespace engine
