#pragma once
// A button: a press that begins and ends on it (a touch, or the left mouse button when it does not
// already act as a touch) is a click, while it is interactable. Other graphics drawn over it block the
// press; its own children (a label) do not. Only a press begun once the player could see the button,
// enabled, counts: a finger that came down before (a stroke meant for what was there) presses nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Handlers keep their own state from call to call (a counting lambda counts). A copy of the event
// (a cloned button) gets its own copy of each handler; made while a hierarchy is cloned, the
// references the handlers captured as `Ref`s point into the clone (a raw pointer cannot follow).
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent& other);
  UiEvent& operator=(const UiEvent&) = delete;

  void AddListener(std::function<void()> handler) { handlers_.push_back(std::make_shared<std::function<void()>>(std::move(handler))); }
  void Invoke() const;

 private:
  std::vector<std::shared_ptr<std::function<void()>>> handlers_;
};

class Button : public Component {
 public:
  bool interactable = true;
  // The graphic that shows the button's state; the button's own image when empty.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  UiEvent onClick;

  bool IsPressed() const { return pressedBy_ != kNobody; }
  // Frames from now until a press that begins can count (0: one that begins in the next frame),
  // for an active, interactable button.
  int FramesUntilPressable() const;
  // True when the screen point lands on this button (or one of its children) first.
  bool HitTest(const Vec2& screenPoint) const;

 protected:
  void OnFrame() override;
  void OnAfterUpdate() override;
  void OnDeactivate() override;

 private:
  static constexpr int kNobody = -2;
  static constexpr int kMouse = -1;
  static constexpr std::uint64_t kNotDrawn = UINT64_MAX;
  void Release(bool click, const Vec2& where);
  bool SeenBeforeThisFrame() const;
  Graphic* Target() const;

  int pressedBy_ = kNobody;
  // The frame that first drew the button enabled, since it last was hidden or disabled.
  std::uint64_t drawnSince_ = kNotDrawn;
};

}  // namespace engine::ui
