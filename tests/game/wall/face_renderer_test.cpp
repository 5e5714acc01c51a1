/*
 * Checks that digs and fills on a wall are painted into the texture that dissolves its front face.
 * The fixture places a brush by hand and sends it through the terrain registry, and the tests read
 * texels back by world position. The active render target and the last drawn pass are global
 * state, so the tests compare them after a clip and put the target back. The last tests cover the
 * texture's life: its release with the wall and its dump to a file.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/files.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/destructible_trunk_face_renderer.h"
#include "game/wall/runtime_circle_clipper.h"
#include "game/wall/wall_builder.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;

// Ten blocks of 0.4 along a side give the 4 x 4 face that Texel relies on; another block size here
// would shift the texels the tests read.
class FaceRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
    // A 4 x 4 wall with its lower-left corner at (2, 3).
    engine.GetScene().Load([&](engine::Scene& s) {
      auto* object = s.CreateObject("Wall");
      object->GetTransform().SetPosition({2, 3, 0});
      wall = &AddDestructibleWall(*object, {.blockSize = 0.4f});
      face = object->GetComponent<DestructibleTrunkFaceRenderer>();
      brush = s.CreateObject("Brush")->AddComponent<RuntimeCircleClipper>();
    });
  }
  // Digs or fills a circle of diameter 1.2 at world (x, y).
  void Circle(float x, float y, ClipType type) {
    // No touch is scripted for the brush, so the phase and the point are set by hand before Build
    // makes the outline and Clip passes it on.
    brush->touchPhase = engine::TouchPhase::Began;
    brush->currentTouchPoint = {x, y};
    brush->Build(brush->currentTouchPoint);
    DestructibleTerrainManager::Instance().Clip(*brush, type);
  }
  Color Texel(float x, float y) const {
    const auto& texture = *face->renderTexture;
    // World y grows with the texture row, so nothing is flipped: (4, 5) gives 2 / 4 * 1024 = 512
    // on both axes. A point on the right or top border would give 1024, one past the last texel.
    return texture.GetPixel(static_cast<int>((x - 2) / 4 * 1024), static_cast<int>((y - 3) / 4 * 1024));
  }

  engine::Engine engine;
  engine::ScriptedInput* input = nullptr;
  DestructibleTrunkFaceRenderer* face = nullptr;
  DestructibleTrunk* wall = nullptr;
  RuntimeCircleClipper* brush = nullptr;
};

TEST_F(FaceRendererTest, FreshTextureIsWhiteAndHookedToTheFaceMaterial) {
  const auto texture = face->GetRenderTexture();
  // The sizes are asserted first because the pixel loop below depends on them.
  ASSERT_EQ(texture->Width(), 1024);
  ASSERT_EQ(texture->Height(), 1024);
  EXPECT_EQ(texture->DepthBits(), 0);
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) ASSERT_EQ(texture->GetPixel(x, y), Color(1)) << x << ", " << y;

  auto* faceObject = &wall->GetTransform().Find("FaceVisual")->GetSceneObject();
  auto* meshRenderer = faceObject->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(meshRenderer->GetSharedMaterial()->GetTexture("_DissolveMap"), texture);
  EXPECT_EQ(meshRenderer->shadowCasting, engine::ShadowCasting::Off);
  // The renderer's own copy carries the texture, not the shared face material.
  EXPECT_FALSE(wall->faceMaterial->GetTexture("_DissolveMap"));
}

TEST_F(FaceRendererTest, AskingAgainReturnsTheSameTextureUncleared) {
  const auto texture = face->GetRenderTexture();
  // A single changed texel is the marker: clearing the texture again would turn it back to white.
  texture->SetPixel(5, 5, Color(0));
  EXPECT_EQ(face->GetRenderTexture(), texture);
  EXPECT_EQ(texture->GetPixel(5, 5), Color(0));
}

TEST_F(FaceRendererTest, SubHidesTheShapeAndAddShowsItAgain) {
  engine::RenderTexture other(8, 8);
  // A foreign target is made active so that the checks can tell whether painting puts back the one
  // it found.
  engine::RenderTexture::SetActive(&other);

  Circle(4, 5, ClipType::Sub);
  EXPECT_EQ(engine::Graphics::ActivePass(), 1);  // passes 0 then 1
  EXPECT_EQ(engine::RenderTexture::Active(), &other);
  EXPECT_EQ(Texel(4, 5), Color(0, 0, 0, 0));
  // This point is 0.45 from the centre and the brush radius is 0.6, so it is dug.
  EXPECT_EQ(Texel(4.45f, 5), Color(0, 0, 0, 0));
  EXPECT_EQ(Texel(4.7f, 5), Color(1));  // outside the radius
  EXPECT_EQ(Texel(2.1f, 3.1f), Color(1));

  Circle(4.3f, 5, ClipType::Add);
  EXPECT_EQ(engine::Graphics::ActivePass(), 3);  // passes 2 then 3
  EXPECT_EQ(engine::RenderTexture::Active(), &other);
  EXPECT_EQ(Texel(4.45f, 5), Color(1));
  // It lies 0.45 from the dug centre but 0.75 from the filled one, beyond the radius of 0.6.
  EXPECT_EQ(Texel(3.55f, 5), Color(0, 0, 0, 0));  // dug and not refilled
  // The active target is a plain pointer to a local, so it is reset before that local goes out of
  // scope.
  engine::RenderTexture::SetActive(nullptr);
}

TEST_F(FaceRendererTest, DestroyingTheWallReleasesTheTexture) {
  // This handle is used after the wall is gone, to read the state of the texture itself.
  const auto texture = face->GetRenderTexture();
  ASSERT_TRUE(texture->IsCreated());
  engine.GetScene().Destroy(&wall->GetSceneObject());
  engine.Step();
  EXPECT_FALSE(texture->IsCreated());
}

TEST_F(FaceRendererTest, SpaceDumpsTheTextureOnlyInDeveloperMode) {
  TempDir dir;
  engine::platform::SetPersistentDataPath(dir.Path());
  const auto file = dir.Path() / DestructibleTrunkFaceRenderer::kDumpFileName;
  input->KeyDown("space");
  engine.Step();
  EXPECT_FALSE(std::filesystem::exists(file));

  face->developerDump = true;
  // The space key is not pressed again: no release was scripted, and the next step still writes
  // the dump.
  Circle(4, 5, ClipType::Sub);
  engine.Step();
  const auto bytes = FileBytes(file);
  ASSERT_TRUE(bytes);
  // A PNG file starts with one non-text byte, so its name is read from the second byte on.
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
  EXPECT_EQ(engine::RenderTexture::Active(), nullptr);
}

}  // namespace
