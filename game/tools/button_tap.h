#pragma once
// Presses a UI button the way a finger does, through the input layer: a touch that begins and ends
// on the centre of the button's screen rectangle. For tests and the built-in player.
namespace engine {
class ScriptedInput;
namespace ui {
class Button;
}
}  // namespace engine

// Queues the tap `frame` frames from now. False, with nothing queued, when the button cannot take a
// press now (its object inactive, the button disabled or not interactable, no rectangle).
bool TapButton(engine::ScriptedInput& input, const engine::ui::Button& button, int frame = 0);
