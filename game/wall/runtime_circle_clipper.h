#pragma once
// Turns the player's finger into clip shapes: a circle where a touch begins, and a capsule from
// the last cut to the finger for each drag step longer than touchMoveDistance. Each shape goes to
// the wall registry, and each distinct dig point counts against the wall's dig budget.
#include <memory>
#include <optional>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/mesh/mesh.h"
#include "game/wall/clip_type.h"
#include "game/wall/i_clip.h"
#include "game/wall/touch_line_overlap_check.h"

class RuntimeCircleClipper : public engine::Component, public IClip {
 public:
  using TouchLineOverlapCheck = ::TouchLineOverlapCheck;

  ClipType clipType = ClipType::Sub;
  float diameter = 1.2f;
  // Points of a circle; shapes are built with at least 3.
  int segmentCount = 10;
  float touchMoveDistance = 0.1f;
  engine::Vec2 currentTouchPoint{0.0f};
  engine::Vec2 previousTouchPoint{0.0f};
  // No shape until the first touch.
  engine::TouchPhase touchPhase = engine::TouchPhase::Canceled;
  TouchLineOverlapCheck touchLine;
  std::vector<ClipperLib::IntPoint> vertices;
  engine::Ref<engine::Camera> mainCamera;
  // The main camera's world z when the clipper was created.
  float cameraZPos = 0.0f;
  std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
  // The clipper's own world z, refreshed every frame.
  float _obstacleZPos = 0.0f;
  // How far ahead of the camera in world z a touch meets the wall's face, when the scene hands it
  // over; without it, the clipper's own (_obstacleZPos - cameraZPos).
  std::optional<float> faceDepth;

  float radius() const { return diameter * 0.5f; }

  // Every frame: a circle where touch 0 begins, a capsule per long enough drag step, until the
  // wall's dig budget is spent.
  void UpdateTouch();

  ClipBounds GetBounds() const override;
  const std::vector<ClipperLib::IntPoint>& GetVertices() const override { return vertices; }
  const engine::Mesh& GetMesh() const override { return *mesh; }
  bool CheckBlockOverlapping(const engine::Vec2& p, float size) const override;

  // Records the point unless an earlier one lies within a quarter diameter in both x and y.
  void AddPointToLevelManager(const engine::Vec2& touchPoint) const;
  // Clockwise circle starting straight below the centre.
  void Build(const engine::Vec2& center);
  // Clockwise capsule: an arc around the back of begin, then one around the front of end.
  void Build(const engine::Vec2& begin, const engine::Vec2& end);

 protected:
  void OnCreate() override;
  void OnFrame() override { UpdateTouch(); }

 private:
  // The touch's screen point at the clipper's depth in front of the camera, world x and y.
  engine::Vec2 TouchToWorld(const engine::Vec2& screen) const;
  int Segments() const;
  void FillMesh(std::vector<engine::Vec3> positions, std::vector<engine::Vec3> normals);
};
