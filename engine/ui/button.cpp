#include "engine/ui/button.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

UiEvent::UiEvent(const UiEvent& other) {
  for (const auto& h : other.handlers_) handlers_.push_back(std::make_shared<std::function<void()>>(*h));
}

void UiEvent::Invoke() const {
  // A handler may add or remove listeners; the ones present at the click run, each kept alive
  // while it runs.
  const auto handlers = handlers_;
  for (const auto& h : handlers)
    if (*h) (*h)();
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

bool Button::HitTest(const Vec2& screenPoint) const {
  const Graphic* hit = RaycastTopmost(GetSceneObject().GetScene(), screenPoint);
  return hit && (&hit->GetSceneObject() == &GetSceneObject() || hit->GetTransform().IsChildOf(GetTransform()));
}

void Button::Release(bool click, const Vec2& where) {
  pressedBy_ = kNobody;
  if (click && HitTest(where)) onClick.Invoke();
}

bool Button::SeenBeforeThisFrame() const {
  // The frame that draws the button shows it once it is presented; the events of the frame after
  // came in while that frame was being built, so they too began before the player saw it.
  return drawnSince_ != kNotDrawn && Time::FrameCount() >= drawnSince_ + 2;
}

int Button::FramesUntilPressable() const {
  // Not drawn yet, it is drawn in the next frame.
  const std::uint64_t next = Time::FrameCount() + 1;
  const std::uint64_t first = (drawnSince_ == kNotDrawn ? next : drawnSince_) + 2;
  return first > next ? static_cast<int>(first - next) : 0;
}

void Button::OnAfterUpdate() {
  // Last before drawing: what is drawn now is what the player sees.
  if (!interactable)
    drawnSince_ = kNotDrawn;
  else if (drawnSince_ == kNotDrawn)
    drawnSince_ = Time::FrameCount();
}

void Button::OnDeactivate() {
  pressedBy_ = kNobody;
  drawnSince_ = kNotDrawn;
}

void Button::OnFrame() {
  if (!interactable) {
    pressedBy_ = kNobody;
  } else {
    const bool seen = SeenBeforeThisFrame();
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      if (t.phase == TouchPhase::Began && pressedBy_ == kNobody && seen && HitTest(t.position)) pressedBy_ = t.fingerId;
      else if (t.fingerId == pressedBy_ && t.phase == TouchPhase::Ended) Release(true, t.position);
      else if (t.fingerId == pressedBy_ && t.phase == TouchPhase::Canceled) Release(false, t.position);
    }
    // With a touch screen the mouse is no touch, but it still presses buttons (a laptop's touchpad);
    // the mouse events a touch screen adds for a finger find the button already pressed by it.
    if (!Input::MouseSimulatesTouch() || Input::TouchSupported()) {
      const Vec2 mouse = Input::MousePosition();
      if (Input::GetMouseButtonDown(0) && pressedBy_ == kNobody && seen && HitTest(mouse)) pressedBy_ = kMouse;
      else if (pressedBy_ == kMouse && Input::GetMouseButtonUp(0)) Release(true, mouse);
    }
  }
  if (Graphic* g = Target()) g->tint = !interactable ? disabledColor : IsPressed() ? pressedColor : normalColor;
}

}  // namespace engine::ui
