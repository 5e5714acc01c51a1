/*
 * Assembles the finish line as a single template: the root carries the mover, the trigger and the
 * FinishLine component, so banner, blocks and finish area travel as one. Heights are counted from
 * kGround, since the root's origin ends up above the road. The blocks are passed to FinishLine and
 * the multiplier walls to FinishWallsParent as lists, while the score planes hold their own
 * numbers.
 */
#include "game/scene/finish_line_template.h"

#include <string>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/primitives.h"
#include "engine/ui/text_3d.h"
#include "framework/helpers/auto_mover.h"
#include "framework/variables/layer_name.h"
#include "game/finish/finish_line.h"
#include "game/finish/finish_wall.h"
#include "game/finish/finish_walls_parent.h"
#include "game/finish/score_plane.h"
#include "game/scene/shapes.h"
#include "game/scene/ui_elements.h"
#include "game/scene/world_setup.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec3;

// The finish line's origin rises to y = 1 (it swings up about it), so the road is at y = -1.
constexpr float kGround = -1;

engine::ui::Text3D* Label3D(engine::Scene& s, engine::Transform* parent, const Vec3& position, float size) {
  auto* text = s.CreateObject("Label", parent)->AddComponent<engine::ui::Text3D>();
  text->GetTransform().SetLocalPosition(position);
  text->fontSize = size;
  // The outline grows with the text: size 0.45 gets 0.027.
  Outline(*text, size * 0.06f);
  return text;
}

void BuildBanner(engine::Scene& s, engine::Transform* root) {
  // The first child: hidden while the line is placed, shown as it rises.
  auto* banner = s.CreateObject("Banner", root);
  engine::Transform* t = &banner->GetTransform();
  const float half = world::kRoadWidth / 2;
  for (int i = 0; i < 24; ++i) {
    const Color tile = i % 2 ? Color(0.1f, 0.1f, 0.1f, 1) : Color(0.97f, 0.97f, 0.97f, 1);
    // The half step centres each tile in its slot, so the first and last end flush with the road's
    // edges.
    const float x = -half + (static_cast<float>(i) + 0.5f) * world::kRoadWidth / 24;
    Shape(s, "Tile", t, engine::MakeCubeMesh(1), tile, Vec3(x, kGround + 0.01f, 0), Vec3(world::kRoadWidth / 24, 0.02f, 0.6f));
  }
  const Color post(0.9f, 0.2f, 0.25f, 1);
  for (float x : {-half + 0.3f, half - 0.3f}) Shape(s, "Post", t, engine::MakeCylinderMesh(0.15f, 4.5f), post, Vec3(x, kGround, 0));
  Shape(s, "Arch", t, engine::MakeCubeMesh(1), post, Vec3(0, kGround + 4.5f, 0), Vec3(world::kRoadWidth - 0.3f, 0.5f, 0.3f));
  // The arch is 0.3 deep, so its near face is at z = -0.15 and the title floats 0.05 in front of
  // it.
  auto* title = Label3D(s, t, Vec3(0, kGround + 4.5f, -0.2f), 0.45f);
  title->text = "FINISH";
}

std::vector<engine::Ref<engine::SceneObject>> BuildBlocks(engine::Scene& s, engine::Transform* root) {
  std::vector<engine::Ref<engine::SceneObject>> blocks;
  const int layer = engine::Layers::NameToLayer(QuarnelEngine::Scripts::Variables::LayerName::GameCube);
  for (int row = 0; row < finish::kBlockRows; ++row)
    for (int column = 0; column < finish::kBlockColumns; ++column) {
      // Centres the columns on x = 0: three of them stand at -0.525, 0 and 0.525, with a gap of
      // 0.025 between blocks. The rows have no gap; the lowest rests on the road and the fourth
      // tops out at y = 1.
      const float x = (static_cast<float>(column) - (finish::kBlockColumns - 1) / 2.0f) * finish::kBlockSize * 1.05f;
      const Color tint = (row + column) % 2 ? Color(0.98f, 0.8f, 0.2f, 1) : Color(0.3f, 0.75f, 0.95f, 1);
      auto* block = Shape(s, "Block", root, engine::MakeCubeMesh(finish::kBlockSize), tint,
                          Vec3(x, kGround + finish::kBlockSize * (static_cast<float>(row) + 0.5f), 0.6f));
      // A negative index means the layer name is not known; the block then stays on its default
      // layer.
      if (layer >= 0) block->SetLayer(layer);
      block->AddComponent<engine::BoxCollider>()->SetSize(Vec3(finish::kBlockSize));
      auto* body = block->AddComponent<engine::Rigidbody>();
      // Kinematic bodies ignore gravity and contacts, so the pile keeps its shape while the line
      // moves.
      body->SetIsKinematic(true);
      body->SetMass(0.5f);
      blocks.emplace_back(block);
    }
  return blocks;
}

// Beyond the line: the walls the character never reaches once the line has stopped, and the planes.
void BuildFinishArea(engine::Scene& s, engine::Transform* root) {
  auto* wallsObject = s.CreateObject("Multiplier Walls", root);
  auto* walls = wallsObject->AddComponent<FinishWallsParent>();
  walls->_startMultipyCount = 1;
  const std::vector<Color> palette = ScorePalette();
  for (int i = 0; i < finish::kMultiplierWalls; ++i) {
    // Walls stand at z = 7, 12 and so on up to 32. Each score plane is centred 2.5 before its wall
    // and is 3 long, so the first covers z = 3 to 6. A change to this spacing also affects how far
    // the canals beside the finish area must reach.
    const float z = 7 + 5 * static_cast<float>(i);
    const Color tint = palette[static_cast<std::size_t>(i) % palette.size()];
    auto* panel = Shape(s, "Multiplier Wall", &wallsObject->GetTransform(), engine::MakeCubeMesh(1), tint,
                        Vec3(0, kGround + 1.5f, z), Vec3(world::kRoadWidth, 3, 0.2f));
    auto* trigger = panel->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    auto* multiplier = panel->AddComponent<FinishWall>();
    // The label is a sibling, so the panel's scale leaves the text's size alone.
    auto* label = Label3D(s, &wallsObject->GetTransform(), Vec3(0, kGround + 1.5f, z - 0.15f), 1.2f);
    multiplier->_text = label;
    walls->_finishWallList.emplace_back(multiplier);

    // Doubles from wall to wall: 2, 4, 8, up to 64 for the sixth. The remainder would start the
    // series again after 2048, which six walls do not reach.
    const int line = 2 << (i % 11);
    auto* plane = Shape(s, "Score Plane", root, engine::MakeCubeMesh(1), Color(1), Vec3(0, kGround + 0.02f, z - 2.5f), Vec3(world::kLaneSpace, 0.03f, 3));
    auto* score = plane->AddComponent<ScorePlane>();
    score->LineNumber = line;
    score->Multiplier = i + 2;
    // The height is in the plane's scaled space: 1 becomes 0.03, which is 0.015 above the plane's
    // upper face.
    auto* planeLabel = Label3D(s, &plane->GetTransform(), Vec3(0, 1, 0), 0.6f);
    planeLabel->GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
    // Undoes the plane's stretch so the text is not distorted. The label lies flat after its
    // quarter turn about x, so its own y runs along the plane's z (scale 3) and its own z along
    // the plane's y (scale 0.03); that is why the last two factors look swapped.
    planeLabel->GetTransform().SetLocalScale(Vec3(1.0f / world::kLaneSpace, 1.0f / 3, 1 / 0.03f));
  }
}

}  // namespace

// Eleven colours, as many as the line numbers have steps before they repeat. BuildFinishArea wraps
// by the palette's size, so it must never be empty.
std::vector<Color> ScorePalette() {
  return {{0.35f, 0.6f, 0.95f, 1}, {0.3f, 0.8f, 0.85f, 1}, {0.35f, 0.85f, 0.5f, 1}, {0.6f, 0.9f, 0.3f, 1},
          {0.95f, 0.9f, 0.3f, 1},  {0.98f, 0.7f, 0.25f, 1}, {0.98f, 0.5f, 0.25f, 1}, {0.95f, 0.3f, 0.3f, 1},
          {0.9f, 0.3f, 0.6f, 1},   {0.7f, 0.35f, 0.9f, 1},  {0.5f, 0.35f, 0.95f, 1}};
}

engine::SceneObject* BuildFinishLineTemplate(engine::Scene& s) {
  engine::SceneObject* root = s.CreateTemplate("FinishLine");
  engine::Transform* t = &root->GetTransform();
  // The banner goes first because the blocks and the finish area also hang under the root, and the
  // banner has to remain its first child.
  BuildBanner(s, t);
  auto blocks = BuildBlocks(s, t);
  BuildFinishArea(s, t);

  auto* mover = root->AddComponent<QuarnelEngine::Scripts::Helpers::AutoMover>();
  mover->Speed = finish::kApproachSpeed;
  mover->Direction = Vec3(0, 0, -1);
  // Reached when the character's collider enters it, across the whole road.
  auto* line = root->AddComponent<engine::BoxCollider>();
  line->SetIsTrigger(true);
  // Centred at y = 0.5 and 3 high, the trigger spans from the road at -1 up to 2.
  line->SetCenter(Vec3(0, kGround + 1.5f, 0));
  line->SetSize(Vec3(world::kRoadWidth, 3, 0.4f));
  root->AddComponent<FinishLine>()->_cubes = std::move(blocks);
  return root;
}

}  // namespace scene
