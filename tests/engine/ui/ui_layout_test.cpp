#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace {

using engine::Vec2;
using namespace engine::ui;

class UiTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::ScriptedInput* input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  engine::SceneObject* canvas = engine.GetScene().CreateObject("Canvas");

  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override { engine::Screen::SetSize(540, 960); }

  engine::SceneObject* Element(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size,
                               engine::SceneObject* parent = nullptr) {
    auto* o = engine.GetScene().CreateObject(name, &(parent ? parent : canvas)->GetTransform());
    auto* r = o->AddComponent<UiRect>();
    r->anchorMin = anchorMin, r->anchorMax = anchorMax, r->position = position, r->size = size;
    return o;
  }
};

void ExpectRect(const Rect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST_F(UiTest, AnchoredRectsKeepThePortraitLayoutAtAnySize) {
  // A bar along the top, 40 units below the edge, 400 x 30, and a child stretched over it.
  auto* bar = Element("Bar", {0.5f, 1}, {0.5f, 1}, {0, -40}, {400, 30});
  auto* fill = Element("Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, bar);
  ExpectRect(bar->GetComponent<UiRect>()->ScreenRect(), {70, 905}, {470, 935});
  ExpectRect(fill->GetComponent<UiRect>()->ScreenRect(), {70, 905}, {470, 935});
  // Twice the size: everything doubles. A wide window scales by height and keeps the top anchor.
  engine::Screen::SetSize(1080, 1920);
  ExpectRect(bar->GetComponent<UiRect>()->ScreenRect(), {140, 1810}, {940, 1870});
  engine::Screen::SetSize(1920, 960);
  ExpectRect(bar->GetComponent<UiRect>()->ScreenRect(), {760, 905}, {1160, 935});
  // Placing by screen point moves the pivot there.
  bar->GetComponent<UiRect>()->SetScreenPosition({100, 100});
  EXPECT_NEAR(bar->GetComponent<UiRect>()->ScreenRect().Center().x, 100, 1e-3f);
  EXPECT_NEAR(bar->GetComponent<UiRect>()->ScreenRect().Center().y, 100, 1e-3f);
}

TEST_F(UiTest, TheTransformScaleGrowsAnElementAndItsChildrenAboutThePivot) {
  auto* box = Element("Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 100});
  auto* child = Element("Child", {0, 0}, {0, 0}, {50, 25}, {100, 50}, box);
  auto* r = box->GetComponent<UiRect>();
  const Rect full = r->ScreenRect();
  box->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  ExpectRect(r->ScreenRect(), full.Center() - Vec2(50, 25), full.Center() + Vec2(50, 25));
  EXPECT_FLOAT_EQ(r->ScaleFactor(), 0.5f);
  ExpectRect(child->GetComponent<UiRect>()->ScreenRect(), full.Center() - Vec2(50, 25), full.Center());
  // Scale 0: nothing left to draw or press. Placing by screen point ignores the element's own scale.
  box->GetTransform().SetLocalScale({0, 0, 0});
  EXPECT_EQ(r->ScreenRect().Size(), Vec2(0));
  r->SetScreenPosition({100, 100});
  EXPECT_NEAR(r->ScreenRect().Center().x, 100, 1e-3f);
  EXPECT_NEAR(r->ScreenRect().Center().y, 100, 1e-3f);
}

TEST_F(UiTest, FillAmountIsClampedAndShowsTheLeftPart) {
  auto* image = Element("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 10})->AddComponent<Image>();
  image->type = ImageType::Filled;
  for (auto [set, expected] : std::initializer_list<std::pair<float, float>>{{0.25f, 0.25f}, {-1, 0}, {3, 1}, {NAN, 0}}) {
    image->SetFillAmount(set);
    EXPECT_EQ(image->FillAmount(), expected);
    EXPECT_EQ(image->VisibleTo(), expected);
  }
  image->type = ImageType::Simple;
  EXPECT_EQ(image->VisibleTo(), 1);
}

TEST_F(UiTest, DrawOrderFollowsCanvasesAndSiblings) {
  auto* a = Element("A", {0, 0}, {1, 1}, {}, {})->AddComponent<Image>();
  auto* b = Element("B", {0, 0}, {1, 1}, {}, {})->AddComponent<Image>();
  auto* child = Element("AChild", {0, 0}, {1, 1}, {}, {}, &a->GetSceneObject())->AddComponent<Image>();
  auto* top = engine.GetScene().CreateObject("Top");
  top->AddComponent<Canvas>()->sortingOrder = 1;
  auto* overlay = Element("Overlay", {0, 0}, {1, 1}, {}, {}, top)->AddComponent<Image>();
  top->GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(CollectDrawList(engine.GetScene()), (std::vector<Graphic*>{a, child, b, overlay}));
  b->GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(CollectDrawList(engine.GetScene()), (std::vector<Graphic*>{b, a, child, overlay}));
  overlay->raycastTarget = false;
  EXPECT_EQ(RaycastTopmost(engine.GetScene(), {10, 10}), child);
}

class ButtonTest : public UiTest {
 protected:
  Button* button = nullptr;
  Image* image = nullptr;
  int clicks = 0;
  void SetUp() override {
    UiTest::SetUp();
    auto* o = Element("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});  // (170, 440)..(370, 520)
    image = o->AddComponent<Image>();
    button = o->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    auto* label = Element("Label", {0, 0}, {1, 1}, {}, {}, o)->AddComponent<Text>();
    label->raycastTarget = true;  // a child does not block its button
    Show();
  }
  // Lets the button be drawn and seen, as a player sees it before pressing it.
  void Show() { engine.RunFrames(button->FramesUntilPressable()); }
};

TEST_F(ButtonTest, PressAndReleaseOnTheButtonClicks) {
  input->Tap(0, {270, 480});
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 1);
  // Released elsewhere, or begun elsewhere: no click.
  input->Drag(0, {270, 480}, {20, 20}, 3);
  input->Drag(1, {20, 20}, {270, 480}, 3, 8);
  engine.RunFrames(16);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HandlersKeepTheirStateFromClickToClick) {
  int counted = 0;
  button->onClick.AddListener([&counted, n = 0]() mutable { counted = ++n; });
  for (int frame : {0, 3, 6}) input->Tap(0, {270, 480}, frame);
  engine.RunFrames(9);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(counted, 3);
}

TEST_F(ButtonTest, DisabledButtonsIgnorePressesAndLookDisabled) {
  button->interactable = false;
  input->Tap(0, {270, 480});
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(image->tint, button->disabledColor);
  button->interactable = true;
  engine.Step();
  EXPECT_EQ(image->tint, button->normalColor);
}

TEST_F(ButtonTest, AGraphicDrawnOverTheButtonBlocksIt) {
  Element("Cover", {0, 0}, {1, 1}, {}, {})->AddComponent<Image>();
  input->Tap(0, {270, 480});
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 0);
}

// A finger that came down before the player could see the button (it was shown, or enabled, in the
// frame the finger came down or the one after) does not press it, however it is released; a press
// once it is seen does.
TEST_F(ButtonTest, OnlyAPressBegunOnceTheButtonIsSeenCounts) {
  struct Case {
    const char* name;
    std::function<void()> hide, show;
  };
  const std::vector<Case> cases{
      {"shown", [&] { button->GetSceneObject().SetActive(false); }, [&] { button->GetSceneObject().SetActive(true); }},
      {"enabled", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
  };
  for (const Case& c : cases)
    for (int downAfterShown : {0, 1}) {
      c.hide();
      engine.RunFrames(2);
      input->TouchDown(0, {270, 480}, downAfterShown);
      c.show();
      engine.RunFrames(1 + downAfterShown);
      input->TouchUp(0, 3);
      engine.RunFrames(5);
      EXPECT_EQ(clicks, 0) << c.name << ", the finger down " << downAfterShown << " frames after";
      input->MouseDown(0, {300, 500});
      input->MouseUp(0, 1);
      engine.RunFrames(3);
      EXPECT_EQ(clicks, 1) << c.name << ": a press once it is seen";
      clicks = 0;
    }
}

TEST_F(ButtonTest, MouseClicksWhenItDoesNotActAsATouch) {
  engine::Input::SetMouseSimulatesTouch(false);
  input->MouseDown(0, {300, 500});
  input->MouseUp(0, 1);
  engine.RunFrames(3);
  engine::Input::SetMouseSimulatesTouch(true);
  EXPECT_EQ(clicks, 1);

  // With a touch screen the mouse is no touch but still clicks; a finger with the mouse events the
  // system adds for it clicks once.
  input->SetTouchSupported(true);
  input->MouseDown(0, {300, 500});
  input->MouseUp(0, 1);
  input->TouchDown(0, {270, 480}, 3);
  input->MouseDown(0, {270, 480}, 3);
  input->TouchUp(0, 4);
  input->MouseUp(0, 4);
  engine.RunFrames(6);
  EXPECT_EQ(clicks, 3);
}

TEST(FontTest, LayoutAlignsLinesInTheBox) {
  const Font& font = Font::Default();
  ASSERT_TRUE(font.IsLoaded());
  const Vec2 one = font.Measure("Dig", 32);
  const Vec2 two = font.Measure("Dig\nDance", 32);
  EXPECT_GT(one.x, 30);
  EXPECT_NEAR(two.y, one.y * 2, 1e-3f);
  const Rect box{{0, 0}, {400, 100}};
  const auto left = font.Layout("Dig", 32, TextAlignment::MiddleLeft, box);
  const auto right = font.Layout("Dig", 32, TextAlignment::UpperRight, box);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_NEAR(left.front().min.x, 0, 4);
  EXPECT_NEAR(right.back().max.x, 400, 4);
  EXPECT_GT(right.front().min.y, left.front().min.y);
  for (const auto& q : right) EXPECT_LE(q.max.y, 100.5f);
  // Spaces draw nothing; bad UTF-8 draws one replacement glyph per malformed sequence instead of
  // failing, and the text after a cut-off sequence still draws.
  EXPECT_EQ(font.Layout(" ", 32, TextAlignment::MiddleCenter, box).size(), 0u);
  EXPECT_EQ(font.Layout("\xff\xc3", 32, TextAlignment::MiddleCenter, box).size(), 2u);
  EXPECT_EQ(font.Layout("\xe2\x82" "A", 32, TextAlignment::MiddleCenter, box).size(), 2u);
  EXPECT_EQ(font.Layout("\xc3\xa9", 32, TextAlignment::MiddleCenter, box).size(), 1u);
}

}  // namespace

namespace {

TEST(ImageLayoutTest, NineSlicedSpriteKeepsCornersAndFillClipsIt) {
  Image image;
  image.sprite = std::make_shared<engine::Texture2D>(32, 32);
  image.spriteBorder = glm::vec4(8);
  const Rect bar{{0, 0}, {200, 40}};
  auto quads = image.Layout(bar, 2);  // borders of 16 pixels
  ASSERT_EQ(quads.size(), 9u);
  ExpectRect({quads[0].min, quads[0].max}, {0, 0}, {16, 16});
  EXPECT_EQ(quads[0].uvMax, Vec2(0.25f, 0.25f));
  ExpectRect({quads[4].min, quads[4].max}, {16, 16}, {184, 24});
  // A quarter fill cuts through the middle column; its sprite coordinates follow.
  image.type = ImageType::Filled;
  image.SetFillAmount(0.25f);
  quads = image.Layout(bar, 2);
  ASSERT_EQ(quads.size(), 6u);
  EXPECT_FLOAT_EQ(quads.back().max.x, 50);
  EXPECT_NEAR(quads.back().uvMax.x, 0.25f + 0.5f * (34.0f / 168.0f), 1e-5f);
  // Borders wider than the rectangle shrink to fit; no sprite means one plain quad.
  image.SetFillAmount(1);
  quads = image.Layout({{0, 0}, {20, 40}}, 2);
  EXPECT_FLOAT_EQ(quads[0].max.x, 10);
  image.sprite.reset();
  EXPECT_EQ(image.Layout(bar, 2).size(), 1u);
  image.SetFillAmount(0);
  EXPECT_TRUE(image.Layout(bar, 2).empty());
}

}  // namespace
