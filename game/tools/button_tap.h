#pragma once
// Presses a UI button the way a finger does, through the input layer: a touch that begins and ends
// on the centre of the button's screen rectangle, once the button is on screen. For tests.
namespace engine {
class ScriptedInput;
namespace ui {
class Button;
}
}  // namespace engine

// Queues the tap `frame` frames from now, or later when the button has not been seen long enough to
// take it. Returns the frames to run for its release to be handled; 0, with nothing queued, when the
// button cannot take a press (its object inactive, the button disabled or not interactable, no rectangle).
int TapButton(engine::ScriptedInput& input, const engine::ui::Button& button, int frame = 0);
