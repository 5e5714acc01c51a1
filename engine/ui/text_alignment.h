/*
 * Nine text placements and the arithmetic that splits each into a horizontal and a vertical sign.
 */
#pragma once

namespace engine::ui {

// Rows of three, top first: both functions depend on this order. MiddleRight is 5, giving 1 and 0.
enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// -1 left / lower, 0 centre, 1 right / upper.
inline int HorizontalOf(TextAlignment a) { return static_cast<int>(a) % 3 - 1; }
inline int VerticalOf(TextAlignment a) { return 1 - static_cast<int>(a) / 3; }

}  // namespace engine::ui
