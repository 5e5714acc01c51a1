// Every text of the authored game against what it stands on, by the contrast ratio of their
// relative luminances (sRGB, as the accessibility guidelines define them): at least 4.5:1. A text
// with a rim is read against its rim; one without against the plates drawn under it, laid over
// the world behind, which may be anything from black to white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_3d.h"
#include "engine/ui/ui_rect.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/flow/market.h"
#include "game/scene/save_failure_notice_setup.h"
#include "support/headless_game.h"

namespace {

using engine::Color;

constexpr double kLeast = 4.5;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(const Color& c) { return 0.2126 * Linear(c.x) + 0.7152 * Linear(c.y) + 0.0722 * Linear(c.z); }
double Contrast(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(const Color& top, const Color& under) { return Color(engine::Vec3(top) * top.w + engine::Vec3(under) * (1 - top.w), 1); }

TEST(Contrast, MatchesTheGuidelinesFigures) {
  EXPECT_NEAR(Contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0, 1e-9);
  // Mid grey #777777 on white, the usual borderline example.
  EXPECT_NEAR(Contrast({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, {1, 1, 1, 1}), 4.48, 0.01);
}

// A graphic of a canvas in draw order, with the canvas's child it belongs to: the panels of the
// states are never shown together, so a text stands only on plates of its own panel.
struct Drawn {
  const engine::ui::Graphic* graphic;
  const engine::SceneObject* panel;
};

void Walk(const engine::Transform& node, const engine::SceneObject* panel, std::vector<Drawn>& out) {
  for (const engine::ui::Graphic* g : node.GetSceneObject().GetComponents<engine::ui::Graphic>()) out.push_back({g, panel});
  for (const engine::Transform* child : node.Children()) Walk(*child, panel ? panel : &child->GetSceneObject(), out);
}

Color ImageColor(const engine::ui::Image& image) {
  if (!image.sprite) return image.color;
  return image.color * image.sprite->GetPixel(image.sprite->Width() / 2, image.sprite->Height() / 2);
}

class TextContrastTest : public ::testing::Test {
 protected:
  TextContrastTest() {
    scene::BuildSaveFailureNotice(game.Scene());
    game.Engine().Step();
    // The market's items as the player sees them when they can be bought (a greyed-out item is an
    // inactive control, dimmed on purpose).
    auto* data = QuarnelEngine::Scripts::Managers::DataManager::Instance();
    data->Level = 2;
    data->Coins = 1000000;
    QuarnelEngine::Scripts::Managers::GameManager::Instance()->Market->RefreshMarket();
  }

  void Check(const std::string& name, const Color& text, const Color& behind, const char* against) {
    const double ratio = Contrast(Over(text, behind), behind);
    std::printf("  %-34s %6.2f:1  %s\n", name.c_str(), ratio, against);
    EXPECT_GE(ratio, kLeast) << name << " against " << against;
  }

  HeadlessGame game;
};

TEST_F(TextContrastTest, EveryScreenTextReadsOnWhatItStandsOn) {
  int texts = 0;
  for (const auto& object : game.Scene().Objects()) {
    if (!object->GetComponent<engine::ui::Canvas>()) continue;
    std::vector<Drawn> drawn;
    Walk(object->GetTransform(), nullptr, drawn);
    for (auto it = drawn.begin(); it != drawn.end(); ++it) {
      const auto* text = dynamic_cast<const engine::ui::Text*>(it->graphic);
      if (!text) continue;
      ++texts;
      const engine::Transform* parent = text->GetTransform().GetParent();
      const std::string name = (parent ? parent->GetSceneObject().GetName() + "/" : "") + text->GetSceneObject().GetName();
      if (text->outlineWidth > 0 && text->outlineColor.w > 0) {
        EXPECT_EQ(text->outlineColor.w, 1.0f) << name << ": a rim one can see through reads as none";
        Check(name, text->color, text->outlineColor, "its rim");
        continue;
      }
      // The plates under it, over the darkest and the brightest world.
      const engine::Vec2 centre = text->GetComponent<engine::ui::UiRect>()->ScreenRect().Center();
      for (const Color world : {Color(0, 0, 0, 1), Color(1, 1, 1, 1)}) {
        Color behind = world;
        for (auto under = drawn.begin(); under != it; ++under) {
          const auto* image = dynamic_cast<const engine::ui::Image*>(under->graphic);
          if (!image || under->panel != it->panel || !image->GetComponent<engine::ui::UiRect>()->ScreenRect().Contains(centre)) continue;
          behind = Over(ImageColor(*image), behind);
        }
        Check(name, text->color, behind, world.x > 0 ? "its plates over a white world" : "its plates over a black world");
      }
    }
  }
  EXPECT_GT(texts, 25);
}

TEST_F(TextContrastTest, EveryWorldLabelHasARimItReadsOn) {
  int labels = 0;
  // Templates included: the finish line's numbers and the bomb's size live in them until placed.
  for (const auto& object : game.Scene().Objects())
    for (const engine::ui::Text3D* label : object->GetComponents<engine::ui::Text3D>()) {
      ++labels;
      ASSERT_EQ(label->outlineColor.w, 1.0f) << object->GetName();
      EXPECT_GT(label->outlineWidth, label->fontSize * 0.03f) << object->GetName();
      Check(object->GetName() + " (3D)", label->color, label->outlineColor, "its rim");
    }
  EXPECT_GE(labels, 4);
}

}  // namespace
