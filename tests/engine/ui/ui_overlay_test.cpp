/*
 * Builds small canvases in a live scene and checks what CollectOverlay gathers from them: batches
 * of quads for the screen and for world text. The fixture's canvas and one shared 4 by 4 texture
 * feed the tests, which add elements through scene builders, collect once, and then inspect
 * texture, coverage flag and quad corners. The screen size is fixed before each test because the
 * expected corners are in pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine/engine.h"
#include "engine/core/scene_builder.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_3d.h"
#include "engine/ui/ui_overlay.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::Vec2;
using namespace engine::ui;

class UiOverlayTest : public ::testing::Test {
 protected:
  // Declaration order matters: scene refers into engine, and canvas is built in that scene.
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
  engine::SceneObject* canvas = engine::Build(scene, "Canvas").With<Canvas>().Object();
  std::shared_ptr<engine::Texture2D> sprite = std::make_shared<engine::Texture2D>(4, 4);

  void SetUp() override { engine::Screen::SetSize(540, 960); }

  // A full-screen element of the canvas.
  engine::ObjectBuilder Element(const char* name) {
    // Anchors at both corners with no extra size make the rect equal to its parent, 540 by 960
    // here. The builder is moved into the return value so that callers can chain further
    // components.
    return std::move(engine::Build(scene, name).Parent(canvas).With<UiRect>([](UiRect& r) { r.anchorMin = {0, 0}, r.anchorMax = {1, 1}, r.size = {0, 0}; }));
  }
  void AddImage(const char* name) {
    Element(name).With<Image>([&](Image& i) { i.sprite = sprite; });
  }
  std::size_t GlyphCount(const std::string& text) const { return Font::Default().Layout(text, 1, TextAlignment::MiddleCenter, Rect{}).size(); }
};

TEST_F(UiOverlayTest, ScreenQuadsKeepTheDrawOrderAndShareABatchPerRunOfOneTexture) {
  ASSERT_TRUE(Font::Default().IsLoaded());
  AddImage("Back");
  Element("Label").With<Text>([](Text& t) { t.text = "Hi"; });
  AddImage("Front");
  AddImage("Badge");
  const engine::Overlay overlay = CollectOverlay(scene);
  const auto& batches = overlay.screen.Batches();
  // The label's atlas comes between images of one sprite, so Back cannot join Front and Badge. The
  // runs hold 1, 2 and 2 quads, the middle one being the glyphs H and i.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].texture, sprite);
  EXPECT_EQ(batches[0].quads.size(), 1u);
  EXPECT_EQ(batches[1].texture, Font::Default().Atlas());
  EXPECT_TRUE(batches[1].coverage);
  EXPECT_EQ(batches[1].quads.size(), 2u);
  EXPECT_EQ(batches[2].texture, sprite);
  EXPECT_FALSE(batches[2].coverage);
  EXPECT_EQ(batches[2].quads.size(), 2u);
  // A full-screen image covers the screen in pixels, counter-clockwise from its bottom left.
  const engine::OverlayQuad& back = batches[0].quads[0];
  EXPECT_EQ(back.corners[0], engine::Vec3(0, 0, 0));
  EXPECT_EQ(back.corners[2], engine::Vec3(540, 960, 0));
  EXPECT_TRUE(overlay.world.Batches().empty());  // no camera, no world text
}

TEST_F(UiOverlayTest, ATurnedImageTurnsItsQuadsAboutItsCentre) {
  engine::Build(scene, "Turned").Parent(canvas).With<UiRect>([](UiRect& r) { r.position = {0, 0}, r.size = {100, 20}; }).With<Image>([&](Image& i) {
    i.sprite = sprite;
    i.rotation = 90;
  });
  const engine::Overlay overlay = CollectOverlay(scene);
  const auto& quads = overlay.screen.Batches().at(0).quads;
  ASSERT_EQ(quads.size(), 1u);
  // 100 wide and 20 high about the screen's centre (270, 480), stood on end.
  EXPECT_NEAR(glm::distance(quads[0].corners[0], engine::Vec3(280, 430, 0)), 0, 1e-3f);
  // A counter-clockwise quarter turn takes an offset (x, y) to (-y, x): the top right (50, 10)
  // becomes (-10, 50), so (260, 530), and the bottom left (-50, -10) becomes (10, -50), so (280,
  // 430).
  EXPECT_NEAR(glm::distance(quads[0].corners[2], engine::Vec3(260, 530, 0)), 0, 1e-3f);
}

TEST_F(UiOverlayTest, WorldTextIsWhatTheMainCameraSeesOfEnabledTexts) {
  // Clears bit 8 alone, so the camera still sees the other layers; the text on GameCube is the one
  // it must drop.
  engine::Build(scene, "Camera").Tag("MainCamera").With<engine::Camera>([](engine::Camera& c) { c.cullingMask = ~(1u << 8); });
  engine::Build(scene, "Seen").With<Text3D>([](Text3D& t) { t.text = "x2"; });
  engine::Build(scene, "Culled").Layer("GameCube").With<Text3D>([](Text3D& t) { t.text = "culled"; });
  engine::Build(scene, "Off").With<Text3D>([](Text3D& t) {
    t.text = "off";
    t.SetEnabled(false);
  });
  const engine::Overlay overlay = CollectOverlay(scene);
  const auto& batches = overlay.world.Batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].quads.size(), GlyphCount("x2"));
  EXPECT_TRUE(batches[0].coverage);
}

}  // namespace
