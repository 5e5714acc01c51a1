/*
 * Drives punchers, bombs, thorns, cube bursts and water through short simulated runs and checks
 * the state they leave behind. Props are built in code, with their fields filled in before their
 * start-up work runs, and then triggered by a direct call, a collider contact or switching their
 * object off and on. Time passes only when a test runs the engine, so each expected position
 * follows from the animation length set in the fixture. The water tests instead compare mesh data
 * after a few frames.
 */
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/mesh_filter.h"
#include "engine/ui/text_3d.h"
#include "game/props/bomb.h"
#include "game/props/cube_effect.h"
#include "game/props/punch_button.h"
#include "game/props/puncher.h"
#include "game/props/simple_water.h"
#include "game/props/thorn.h"
#include "game/props/water_waves.h"
#include "props_fixture.h"

namespace {

using engine::Vec3;

class PuncherTest : public PropsTest {
 protected:
  // A fist at local x 0.5 under a holder, its spring at x scale 0.2, punching 1.5 to the left in 0.25 s.
  void SetUp() override {
    // The holder stands at world x 3, so a puncher that mixed up local and world x would miss the
    // values the tests expect.
    auto* holder = Object("Holder", {3, 0, 0});
    spring = &Object("Spring", Vec3(0), &holder->GetTransform())->GetTransform();
    spring->SetLocalScale({0.2f, 0.3f, 0.3f});
    auto* fistObject = Object("Fist", Vec3(0), &holder->GetTransform());
    fistObject->GetTransform().SetLocalPosition({0.5f, 1, 0});
    Box(fistObject, Vec3(0.4f), true);
    // The spring is assigned after AddComponent, yet its start scale must be recorded at
    // initialisation. The load bracket holds that back until EndLoad, when all fields are set.
    engine.GetScene().BeginLoad();
    fist = fistObject->AddComponent<Puncher>();
    fist->_spring = spring;
    fist->_speed = 0.25f;
    fist->_maxLeftPoint = 1.5f;
    engine.GetScene().EndLoad();
  }
  float FistX() const { return fist->GetTransform().GetLocalPosition().x; }

  engine::Transform* spring = nullptr;
  Puncher* fist = nullptr;
};

TEST_F(PuncherTest, PunchesOutStretchingItsSpringAndComesBack) {
  EXPECT_FLOAT_EQ(fist->_startPosX, 0.5f);
  EXPECT_FLOAT_EQ(fist->_springStartScaleX, 0.2f);
  // The punch ends at local x -1.5, the negated _maxLeftPoint, not 1.5 to the left of the start,
  // which would be -1. The spring reaches x scale 1 at the same moment.
  fist->PunchToTarget();
  RunSeconds(0.25f);
  EXPECT_NEAR(FistX(), -1.5f, 1e-4f);
  EXPECT_NEAR(spring->GetLocalScale().x, 1, 1e-4f);
  RunSeconds(0.1f);
  EXPECT_GT(FistX(), -1.5f) << "on its way back";
  // By now 0.55 s have passed, a little more than the two legs of 0.25 s, so the fist must be back
  // at rest.
  RunSeconds(0.2f);
  EXPECT_NEAR(FistX(), 0.5f, 1e-4f);
  EXPECT_NEAR(spring->GetLocalScale().x, 0.2f, 1e-6f);
  EXPECT_EQ(spring->GetLocalScale().y, 0.3f) << "only the spring's x scale stretches";
  EXPECT_EQ(fist->GetTransform().GetLocalPosition().y, 1) << "only x moves";
}

TEST_F(PuncherTest, ButtonRisesAndReleasesThePunchOncePerActivationForAGameCube) {
  // The button starts at y 0.5 and rises by 0.6 to 1.1, so the pressers are placed at that height
  // to overlap it once it is armed.
  auto* buttonObject = Object("Button", {0, 0.5f, 0});
  Box(buttonObject, Vec3(0.6f, 0.2f, 0.6f), true);
  auto* button = buttonObject->AddComponent<PunchButton>();
  button->_puncher = fist;
  RunSeconds(0.2f);
  EXPECT_NEAR(buttonObject->GetTransform().GetPosition().y, 1.1f, 1e-4f) << "armed, the button stands up";

  // Something on another layer presses nothing.
  auto* other = Presser("Player", "Player", {0, 1.1f, 0});
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(FistX(), 0.5f);
  other->SetActive(false);

  auto* first = Presser("Crate", "GameCube", {0, 1.1f, 0});
  RunSeconds(0.1f);
  EXPECT_LT(FistX(), 0.5f) << "the punch is out";
  // The collider goes off with the first press. That is what keeps later cubes from being noticed
  // until the next activation.
  EXPECT_FALSE(buttonObject->GetComponent<engine::Collider>()->IsEnabled());
  // A second cube entering during the return would send the fist out again; it is not heard.
  RunSeconds(0.2f);
  // This cube arrives 0.3 s after the press, while the fist is returning. The check comes at 0.6
  // s: a single punch is over by 0.5 s, but one restarted here would still be under way.
  Presser("Crate 2", "GameCube", {0, 1.1f, 0.1f});
  RunSeconds(0.3f);
  EXPECT_NEAR(FistX(), 0.5f, 1e-4f);
  EXPECT_NEAR(buttonObject->GetTransform().GetPosition().y, 0.91f, 1e-4f) << "pressed down";

  // Handed out again, the button is re-armed and fires for the cube still standing on it.
  first->SetActive(false);
  buttonObject->SetActive(false);
  buttonObject->SetActive(true);
  EXPECT_TRUE(buttonObject->GetComponent<engine::Collider>()->IsEnabled());
  RunSeconds(0.1f);
  EXPECT_LT(FistX(), 0.5f);
}

class BombTest : public PropsTest {
 protected:
  // A size of 0 stands for "not chosen yet" and makes the bomb draw one from possibleSizes. The
  // fields are filled inside the load bracket, so the first activation already sees them.
  Bomb* MakeBomb(int size, bool withText = true, std::vector<int> possibleSizes = {1, 2, 3}) {
    auto* root = Object("Bomb");
    Box(root, Vec3(0.8f), true);
    auto* group = Object("Group", Vec3(0), &root->GetTransform());
    auto* explosion = Object("Explosion", Vec3(0), &root->GetTransform());
    auto* particles = explosion->AddComponent<engine::ParticleSystem>();
    engine::ui::Text3D* text = withText ? Object("Size", Vec3(0), &group->GetTransform())->AddComponent<engine::ui::Text3D>() : nullptr;
    engine.GetScene().BeginLoad();
    auto* bomb = root->AddComponent<Bomb>();
    bomb->Size = size;
    bomb->_possibleSizes = std::move(possibleSizes);
    bomb->_text = text;
    bomb->_bombGroup = group;
    bomb->_explosion = particles;
    engine.GetScene().EndLoad();
    return bomb;
  }
  static void Reactivate(Bomb* bomb) {
    bomb->GetSceneObject().SetActive(false);
    bomb->GetSceneObject().SetActive(true);
  }
};

TEST_F(BombTest, AnAuthoredSizeIsKeptAndShown) {
  Bomb* bomb = MakeBomb(2);
  // The first pass checks the initial activation, the later ones a reactivation, which must not
  // draw a new size.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bomb->Size, 2);
    EXPECT_EQ(bomb->_text->text, "2");
    Reactivate(bomb);
  }
}

TEST_F(BombTest, AnUnchosenSizeIsDrawnOnceFromThePossibleSizes) {
  // The fixed seed makes the draws repeatable, so 40 bombs either always cover the three sizes or
  // never do, and the test cannot fail by chance.
  engine::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    Bomb* bomb = MakeBomb(0);
    const int drawn = bomb->Size;
    EXPECT_EQ(bomb->_text->text, std::to_string(drawn));
    Reactivate(bomb);
    EXPECT_EQ(bomb->Size, drawn) << "kept once chosen";
    seen.insert(drawn);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(BombTest, ActivationShowsTheBombHidesTheExplosionAndArmsTheCollider) {
  Bomb* bomb = MakeBomb(3);
  // Each part is put in the opposite of its expected state first, so the checks pass only if the
  // reactivation itself sets it.
  bomb->_bombGroup->SetActive(false);
  bomb->_explosion->GetSceneObject().SetActive(true);
  bomb->GetComponent<engine::Collider>()->SetEnabled(false);
  Reactivate(bomb);
  EXPECT_TRUE(bomb->_bombGroup->IsActiveSelf());
  EXPECT_FALSE(bomb->_explosion->GetSceneObject().IsActiveSelf());
  EXPECT_TRUE(bomb->GetComponent<engine::Collider>()->IsEnabled());
}

TEST_F(BombTest, WithoutTextOrSizesTheBombStillActivates) {
  Bomb* silent = MakeBomb(0, false);
  EXPECT_NE(silent->Size, 0);
  // With nothing to draw from, the size stays 0 and is shown as such.
  Bomb* empty = MakeBomb(0, true, {});
  EXPECT_EQ(empty->Size, 0);
  EXPECT_EQ(empty->_text->text, "0");
}

TEST_F(PropsTest, ThornsArmTheirColliderOnActivation) {
  auto* thorns = Object("Thorns");
  auto* box = Box(thorns, Vec3(1), true);
  thorns->AddComponent<Thorn>();
  // Disabled after the component was added, so only the reactivation below can switch it on again.
  box->SetEnabled(false);
  thorns->SetActive(false);
  thorns->SetActive(true);
  EXPECT_TRUE(box->IsEnabled());
}

class CubeEffectTest : public PropsTest {
 protected:
  CubeEffect* MakeEffect(const Vec3& position) {
    auto* cube = engine.GetScene().CreateTemplate("Cube");
    auto* object = Object("Burst", position);
    // The object is inactive before the component is added, so no burst starts with unset fields.
    // Tests begin one through Activate.
    object->SetActive(false);
    auto* effect = object->AddComponent<CubeEffect>();
    effect->_cubeTemplate = cube;
    effect->_cubeCount = 4;
    effect->_animationSpeed = 0.25f;
    effect->_maxYPos = 2;
    return effect;
  }
  // Switching off first makes this work from either state: an object that is already active would
  // otherwise get no new activation.
  static void Activate(CubeEffect* effect) {
    effect->GetSceneObject().SetActive(false);
    effect->GetSceneObject().SetActive(true);
  }
  static Vec3 Local(const engine::SceneObject* o) { return o->GetTransform().GetLocalPosition(); }
};

// The flight has three legs of _animationSpeed, 0.25 s each: out to a random spot at half of
// _maxYPos, up to full height over the centre, then down to the origin while shrinking to nothing.
TEST_F(CubeEffectTest, CubesRiseToARandomSpotClimbAndFallBackShrinking) {
  CubeEffect* effect = MakeEffect({1, 0, 2});
  Activate(effect);
  ASSERT_EQ(effect->_cubeList.size(), 4u);
  for (const auto& cube : effect->_cubeList) {
    EXPECT_EQ(cube->GetTransform().GetParent(), &effect->GetTransform());
    EXPECT_EQ(cube->GetName(), "Cube(Clone)");
    EXPECT_EQ(cube->GetTransform().GetLocalScale(), Vec3(0.2f));
    EXPECT_EQ(Local(cube.Get()), Vec3(0));
  }
  RunSeconds(0.25f);
  // A set drops equal values, so four entries mean four different x positions.
  std::set<float> spots;
  for (const auto& cube : effect->_cubeList) {
    const Vec3 p = Local(cube.Get());
    EXPECT_NEAR(p.y, 1, 1e-3f) << "half height";
    EXPECT_LE(std::abs(p.x), 1.0f);
    EXPECT_LE(std::abs(p.z), 1.0f);
    spots.insert(p.x);
  }
  EXPECT_EQ(spots.size(), 4u) << "each at its own spot";
  RunSeconds(0.25f);
  // Full height straight above the centre, wherever the effect stands (here at (1, 0, 2)).
  for (const auto& cube : effect->_cubeList) {
    const Vec3 p = Local(cube.Get());
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 2, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
  }
  // This brings the total to 0.8 s, just past the end of the last leg at 0.75 s.
  RunSeconds(0.3f);
  for (const auto& cube : effect->_cubeList) {
    EXPECT_NEAR(glm::length(Local(cube.Get())), 0, 1e-4f);
    EXPECT_NEAR(glm::length(cube->GetTransform().GetLocalScale()), 0, 1e-4f);
  }
}

TEST_F(CubeEffectTest, EveryActivationAddsCubesAndAnimatesAllOfThem) {
  CubeEffect* effect = MakeEffect(Vec3(0));
  Activate(effect);
  // One second lets the first burst finish, leaving its four cubes at the origin with scale 0. The
  // second activation must bring these back along with four new ones.
  RunSeconds(1);
  Activate(effect);
  ASSERT_EQ(effect->_cubeList.size(), 8u);
  RunSeconds(0.25f);
  for (const auto& cube : effect->_cubeList) EXPECT_NEAR(Local(cube.Get()).y, 1, 1e-3f) << "all eight fly";
  EXPECT_TRUE(effect->seq.IsActive());
}

TEST(SimpleWaterTest, GridHasItsVerticesIndicesAndTextureCoordinates) {
  engine::Engine engine;
  auto* object = engine.GetScene().CreateObject("Water");
  auto* filter = object->AddComponent<engine::MeshFilter>();
  auto* water = object->AddComponent<SimpleWater>();
  // Sizes count cells, not vertices: 2 by 1 cells need 3 by 2 vertices, stored row by row along x.
  water->xSize = 2;
  water->ySize = 1;
  engine.Step();
  ASSERT_TRUE(water->mesh);
  EXPECT_EQ(filter->mesh, water->mesh);
  const engine::Mesh& mesh = *water->mesh;
  EXPECT_EQ(mesh.vertices, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}}));
  EXPECT_EQ(water->vertices, mesh.vertices);
  // Each cell gives two triangles. The first cell has corners 0 and 1 with 3 and 4 one row
  // further, giving 0, 3, 1 and 1, 3, 4. This winding makes the faces point up, as the normals
  // below require.
  EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
  EXPECT_EQ(mesh.uv, (std::vector<engine::Vec2>{{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}, {0.5f, 1}, {1, 1}}));
  for (const Vec3& n : mesh.normals) EXPECT_EQ(n, Vec3(0, 1, 0));
  EXPECT_EQ(mesh.GetBounds().Max(), Vec3(2, 0, 1));
}

TEST(SimpleWaterTest, WavesLiftTheGridWithinTheirAmplitudeEveryFrame) {
  engine::Engine engine;
  auto* object = engine.GetScene().CreateObject("Water");
  object->AddComponent<engine::MeshFilter>();
  auto* water = object->AddComponent<SimpleWater>();
  auto* waves = object->AddComponent<WaterWaves>();
  engine.Step();
  const std::uint64_t revision = water->mesh->Revision();
  // A copy is needed, because the next step changes the mesh's own vertices.
  const std::vector<Vec3> before = water->mesh->vertices;
  engine.Step();
  EXPECT_GT(water->mesh->Revision(), revision);
  EXPECT_NE(water->mesh->vertices, before) << "the surface moves";
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Waves move points only in height. The component's own vertices hold the flat grid, while the
    // mesh holds the lifted one.
    EXPECT_EQ(water->mesh->vertices[i].x, water->vertices[i].x);
    EXPECT_LE(std::abs(water->mesh->vertices[i].y), 1.5f * waves->Amplitude);
  }
  EXPECT_EQ(water->vertices[5], Vec3(5, 0, 0)) << "the flat grid is kept";
}

// Sharing depends on both grid size and wave settings. All four strips are 4 by 3, so here only
// the amplitude or the lack of waves can tell their surfaces apart.
TEST(SimpleWaterTest, StripsOfOneGridUnderTheSameWavesShareTheirSurface) {
  engine::Engine engine;
  auto strip = [&](bool waving, float amplitude) {
    auto* object = engine.GetScene().CreateObject("Water");
    object->AddComponent<engine::MeshFilter>();
    auto* water = object->AddComponent<SimpleWater>();
    water->xSize = 4;
    water->ySize = 3;
    if (waving) object->AddComponent<WaterWaves>()->Amplitude = amplitude;
    return water;
  };
  SimpleWater* first = strip(true, 0.06f);
  SimpleWater* second = strip(true, 0.06f);
  SimpleWater* higher = strip(true, 0.3f);
  SimpleWater* still = strip(false, 0);
  engine.RunFrames(3);
  EXPECT_EQ(first->mesh, second->mesh);
  EXPECT_EQ(second->GetComponent<engine::MeshFilter>()->mesh, first->mesh) << "the filter draws the shared surface";
  EXPECT_NE(higher->mesh, first->mesh) << "other waves, another surface";
  EXPECT_NE(still->mesh, first->mesh);
  for (const Vec3& v : still->mesh->vertices) EXPECT_EQ(v.y, 0) << "water without waves stays flat";
  for (const SimpleWater* water : {first, higher}) {
    // Normals and bounds are recalculated on a copy, which leaves the shared mesh as the water
    // wrote it and gives a reference to compare it with.
    engine::Mesh faces = *water->mesh;
    faces.RecalculateNormals();
    faces.RecalculateBounds();
    for (std::size_t i = 0; i < faces.normals.size(); ++i)
      EXPECT_LT(glm::distance(water->mesh->normals[i], faces.normals[i]), 1e-5f) << "normal " << i << " follows the faces";
    EXPECT_EQ(water->mesh->GetBounds().Min(), faces.GetBounds().Min());
    EXPECT_EQ(water->mesh->GetBounds().Max(), faces.GetBounds().Max());
  }
}

TEST(SimpleWaterTest, ASizeWithoutCellsLogsAnErrorAndBuildsNoMesh) {
  engine::Engine engine;
  engine::Log::SetEcho(false);
  for (const auto& [x, y] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-1, 2}}) {
    // Cleared for each case, so the count covers one step. Waters from earlier cases are still in
    // the scene, so a count of 1 also shows that a failed build is not tried again.
    engine::Log::Clear();
    auto* object = engine.GetScene().CreateObject("Water");
    auto* filter = object->AddComponent<engine::MeshFilter>();
    auto* water = object->AddComponent<SimpleWater>();
    water->xSize = x;
    water->ySize = y;
    engine.Step();
    EXPECT_FALSE(water->mesh);
    EXPECT_FALSE(filter->mesh);
    EXPECT_EQ(engine::Log::Errors().size(), 1u) << x << " x " << y;
  }
  // The echo setting belongs to the log rather than to this engine, so it has to be restored for
  // the tests that follow.
  engine::Log::SetEcho(true);
}

}  // namespace
