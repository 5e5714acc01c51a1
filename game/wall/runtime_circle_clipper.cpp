/*
 * Reads touch 0 each frame, builds a circle or capsule from it and hands itself to the wall
 * registry as the clip shape. The outline and the brush mesh come from the same points, so the cut
 * and the painted face agree. The overlap queries choose their formula by touchPhase and read the
 * touch points or touchLine, so all of these must be set, and Build run, before Clip. A spent dig
 * budget ends the frame's work before the touch is read.
 */
#include "game/wall/runtime_circle_clipper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/dig_budget.h"
#include "game/wall/touch_utility.h"
#include "game/wall/triangulate.h"
#include "game/wall/vector_ex.h"

namespace {

// 0 degrees lies right of the centre and angles grow counter-clockwise, so -90 is straight below.
engine::Vec2 OnCircle(const engine::Vec2& centre, float r, float degrees) {
  const float rad = glm::radians(degrees);
  return centre + r * engine::Vec2(std::cos(rad), std::sin(rad));
}

}  // namespace

void RuntimeCircleClipper::OnCreate() {
  mainCamera = engine::Camera::Main();
  if (mainCamera)
    cameraZPos = mainCamera->GetTransform().GetPosition().z;
  else
    engine::Log::Error("The touch clipper found no main camera; touches will not dig");
  // A fresh brush: a clone must not share its source's.
  mesh = std::make_shared<engine::Mesh>();
  mesh->dynamic = true;
}

// The depth is added to the camera's present z, so the plane follows a camera that moves in z:
// with a depth of 10, a camera at -10 gives a face at 0, and one at -12 a face at -2.
engine::Vec2 RuntimeCircleClipper::TouchToWorld(const engine::Vec2& screen) const {
  // The face plane, not the plane at that distance along the view axis: with the camera pitched
  // the two part away from the screen's centre, and the hole would open off the finger.
  const float faceZ = mainCamera->GetTransform().GetPosition().z + faceDepth.value_or(_obstacleZPos - cameraZPos);
  return engine::Vec2(mainCamera->ScreenToWorldPointAtZ(screen, faceZ));
}

void RuntimeCircleClipper::UpdateTouch() {
  _obstacleZPos = GetTransform().GetPosition().z;
  if (TouchUtility::TouchCount() == 0 || !mainCamera) return;
  DigBudget* budget = DigBudget::Instance();
  if (!budget->HasBudgetLeft()) return;

  const engine::Touch touch = TouchUtility::GetTouch(0);
  touchPhase = touch.phase;
  auto& registry = DestructibleTerrainManager::Instance();
  if (touchPhase == engine::TouchPhase::Began) {
    currentTouchPoint = TouchToWorld(touch.position);
    // A beginning touch does not refresh the bar; the FillBar of the next long enough drag step
    // counts its point too.
    AddPointToLevelManager(currentTouchPoint);
    Build(currentTouchPoint);
    registry.Clip(*this, clipType);
    previousTouchPoint = currentTouchPoint;
  } else if (touchPhase == engine::TouchPhase::Moved) {
    currentTouchPoint = TouchToWorld(touch.position);
    const engine::Vec2 step = currentTouchPoint - previousTouchPoint;
    // Short moves add up until one step from the last cut exceeds the minimum.
    if (glm::dot(step, step) > touchMoveDistance * touchMoveDistance) {
      AddPointToLevelManager(currentTouchPoint);
      budget->FillBar();
      // The strict comparison above rules out a step of length 0, by which touchLine would
      // otherwise divide.
      Build(previousTouchPoint, currentTouchPoint);
      registry.Clip(*this, clipType);
      // Moved on only after the clip, because GetBounds spans both points.
      previousTouchPoint = currentTouchPoint;
    }
  }
}

int RuntimeCircleClipper::Segments() const { return std::max(3, segmentCount); }

ClipBounds RuntimeCircleClipper::GetBounds() const {
  const float r = radius();
  switch (touchPhase) {
    case engine::TouchPhase::Began:
      return {currentTouchPoint - engine::Vec2(r), currentTouchPoint + engine::Vec2(r)};
    case engine::TouchPhase::Moved:
      return {glm::min(currentTouchPoint, previousTouchPoint) - engine::Vec2(r),
              glm::max(currentTouchPoint, previousTouchPoint) + engine::Vec2(r)};
    default:
      return {};
  }
}

bool RuntimeCircleClipper::CheckBlockOverlapping(const engine::Vec2& p, float size) const {
  const float r = radius();
  switch (touchPhase) {
    case engine::TouchPhase::Began:
      return std::fabs(currentTouchPoint.x - p.x) - r - size / 2 < 0 &&
             std::fabs(currentTouchPoint.y - p.y) - r - size / 2 < 0;
    case engine::TouchPhase::Moved:
      return touchLine.Distance(p) - r - size / touchLine.dividend < 0;
    default:
      return false;
  }
}

// With a diameter of 1.2, h is 0.3: a point 0.25 away in both x and y from a recorded one costs
// nothing, while one 0.31 away in x is added. Every point on the wall is compared, so going back
// over an old cut is free too.
void RuntimeCircleClipper::AddPointToLevelManager(const engine::Vec2& touchPoint) const {
  const float h = diameter * 0.5f * 0.5f;
  auto& points = DigBudget::Instance()->BlockTouchPoints;
  const bool near = std::any_of(points.begin(), points.end(), [&](const engine::Vec2& p) {
    return p.x - h <= touchPoint.x && touchPoint.x <= p.x + h && p.y - h <= touchPoint.y && touchPoint.y <= p.y + h;
  });
  if (!near) points.push_back(touchPoint);
}

void RuntimeCircleClipper::Build(const engine::Vec2& center) {
  const int n = Segments();
  const float r = radius();
  std::vector<engine::Vec3> positions(static_cast<std::size_t>(n)), normals(positions.size());
  vertices.assign(positions.size(), {});
  for (int i = 0; i < n; ++i) {
    // The negative step makes the outline clockwise, as Triangulate needs; 10 segments turn by 36
    // degrees each.
    const engine::Vec2 P = OnCircle(center, r, (-360.0f / static_cast<float>(n)) * static_cast<float>(i) - 90.0f);
    const auto k = static_cast<std::size_t>(i);
    vertices[k] = VectorEx::ToVector2i(P);
    positions[k] = {P.x, P.y, 0.0f};
    normals[k] = {(P.x - center.x) / r, (P.y - center.y) / r, 0.0f};
  }
  FillMesh(std::move(positions), std::move(normals));
}

void RuntimeCircleClipper::Build(const engine::Vec2& begin, const engine::Vec2& end) {
  const int n = Segments();
  // With 10 segments, steps 0 to 5 go around begin into slots 0 to 5, and steps 5 to 10 around end
  // into slots 6 to 11. Step 5 is used on both circles, which gives the straight side between them
  // and explains the two extra points.
  const int half = n / 2;
  const float r = radius();
  const float step = -360.0f / static_cast<float>(n);
  touchLine = TouchLineOverlapCheck(begin, end);
  std::vector<engine::Vec3> positions(static_cast<std::size_t>(n) + 2), normals(positions.size());
  vertices.assign(positions.size(), {});
  const auto put = [&](std::size_t k, const engine::Vec2& centre, int i) {
    const engine::Vec2 P = OnCircle(centre, r, touchLine.angle + 270.0f + step * static_cast<float>(i));
    vertices[k] = VectorEx::ToVector2i(P);
    positions[k] = {P.x, P.y, 0.0f};
    normals[k] = {(P.x - centre.x) / r, (P.y - centre.y) / r, 0.0f};
  };
  for (int i = 0; i <= half; ++i) put(static_cast<std::size_t>(i), begin, i);
  for (int j = half; j <= n; ++j) put(static_cast<std::size_t>(j) + 1, end, j);
  FillMesh(std::move(positions), std::move(normals));
}

void RuntimeCircleClipper::FillMesh(std::vector<engine::Vec3> positions, std::vector<engine::Vec3> normals) {
  mesh->Clear();
  // Triangulated before the positions are moved into the mesh, which leaves them empty.
  mesh->triangles = Triangulate::Execute(positions);
  mesh->vertices = std::move(positions);
  mesh->normals = std::move(normals);
  mesh->RecalculateBounds();
}
