#include "physics_fixture.h"

#include <random>

#include "engine/physics/mesh_collider.h"

namespace physics_test {
namespace {

using engine::Mesh;
using engine::Vec3;
using Events = std::vector<std::string>;

// Appends the quad a, b, c, d as two triangles, as a part of its own when `ownPart`.
void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, bool ownPart = false) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
  if (ownPart) mesh.parts.push_back({static_cast<std::uint32_t>(mesh.triangles.size()), 6, 1});
  mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The six faces of a box of half size h around the origin, one part each.
std::shared_ptr<Mesh> ClosedBox(float h) {
  auto mesh = std::make_shared<Mesh>();
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-h, h}) {
      auto corner = [&](float u, float v) {
        Vec3 p(0);
        p[axis] = side;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        return p;
      };
      AddQuad(*mesh, corner(-h, -h), corner(h, -h), corner(h, h), corner(-h, h), true);
    }
  }
  return mesh;
}

// A flat wall of n × n cells in the z = 0 plane from (0, 0) to (n·cell, n·cell), one part per cell.
std::shared_ptr<Mesh> Wall(int n, float cell) {
  auto mesh = std::make_shared<Mesh>();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float x0 = static_cast<float>(x) * cell, y0 = static_cast<float>(y) * cell;
      AddQuad(*mesh, Vec3(x0, y0, 0), Vec3(x0 + cell, y0, 0), Vec3(x0 + cell, y0 + cell, 0), Vec3(x0, y0 + cell, 0), true);
    }
  return mesh;
}

// Distance from p to the triangle abc (closest point by regions).
float PointTriangleDistance(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return glm::distance(p, a);
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return glm::distance(p, b);
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return glm::distance(p, a + ab * (d1 / (d1 - d3)));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return glm::distance(p, c);
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return glm::distance(p, a + ac * (d2 / (d2 - d6)));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return glm::distance(p, b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))));
  const float denom = 1.0f / (va + vb + vc);
  return glm::distance(p, a + ab * (vb * denom) + ac * (vc * denom));
}

float MeshDistance(const Mesh& mesh, const Vec3& p) {
  float best = 1e30f;
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
    best = std::min(best, PointTriangleDistance(p, mesh.vertices[mesh.triangles[t]], mesh.vertices[mesh.triangles[t + 1]],
                                                mesh.vertices[mesh.triangles[t + 2]]));
  return best;
}

class MeshColliders : public PhysicsTest {
 protected:
  // A kinematic object carrying a mesh collider, like the wall's edge.
  engine::MeshCollider* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh) {
    engine::SceneObject* o = Object(name);
    auto* collider = o->AddComponent<engine::MeshCollider>();
    collider->SetMesh(std::move(mesh));
    Body(o, true);
    return collider;
  }
  EventLog* Sensor(const std::string& name, const Vec3& at, float radius) {
    engine::SceneObject* o = Object(name, at);
    o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    o->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
    return o->AddComponent<EventLog>();
  }
};

TEST_F(MeshColliders, ASphereInsideAClosedBoxTouchesNothingUntilItReachesAWall) {
  MeshObject("Box", ClosedBox(1.0f));
  EventLog* inside = Sensor("Inside", Vec3(0), 0.5f);
  Step(2);
  EXPECT_TRUE(inside->Take().empty());
  inside->GetTransform().SetPosition(Vec3(0.6f, 0, 0));
  Step();
  EXPECT_EQ(inside->Take(), Events{"enter:Box"});
}

TEST_F(MeshColliders, RefillingWhileOverlappingKeepsTheStayUntilTheNewMeshLetsGo) {
  auto mesh = Wall(4, 1.0f);
  engine::MeshCollider* collider = MeshObject("Edge", mesh);
  EventLog* sensor = Sensor("Sensor", Vec3(0.5f, 0.5f, 0.1f), 0.2f);
  Step();
  EXPECT_EQ(sensor->Take(), Events{"enter:Edge"});

  // A dig that leaves the cell under the sensor: the stay goes on.
  mesh->vertices[4 * 5] += Vec3(0, 0, 0.01f);  // a vertex of cell (1, 1)
  mesh->parts[5].revision++;
  collider->SetMesh(mesh);
  Step();
  EXPECT_EQ(collider->LastRebuiltPartCount(), 1u);
  EXPECT_EQ(sensor->Take(), Events{"stay:Edge"});

  // A dig that removes that cell: the new mesh no longer touches the sensor.
  mesh->parts[0].indexCount = 0;
  mesh->parts[0].revision++;
  collider->SetMesh(mesh);
  Step();
  EXPECT_EQ(sensor->Take(), Events{"leave:Edge"});
  Step();
  EXPECT_TRUE(sensor->Take().empty());
}

TEST_F(MeshColliders, APartRefilledSeveralTimesUnwalkedIsWalkedAsItsLatestTriangles) {
  auto mesh = Wall(4, 1.0f);
  engine::MeshCollider* collider = MeshObject("Edge", mesh);
  EventLog* latest = Sensor("Latest", Vec3(20, 0, 0), 0.2f);
  EventLog* between = Sensor("Between", Vec3(20, 5, 0), 0.2f);
  Step();
  // Cell (1, 1) moves back twice while nothing is near it.
  for (int refill = 0; refill < 2; ++refill) {
    for (int k = 0; k < 4; ++k) mesh->vertices[4 * 5 + k] += Vec3(0, 0, 0.5f);
    mesh->parts[5].revision++;
    collider->SetMesh(mesh);
    Step();
  }
  latest->GetTransform().SetPosition(Vec3(1.5f, 1.5f, 1.0f));
  between->GetTransform().SetPosition(Vec3(1.5f, 1.5f, 0.5f));
  Step();
  EXPECT_EQ(latest->Take(), Events{"enter:Edge"});
  EXPECT_TRUE(between->Take().empty());
}

TEST_F(MeshColliders, OnlyChangedPartsAreRebuilt) {
  auto mesh = Wall(5, 1.0f);
  engine::MeshCollider* collider = MeshObject("Edge", mesh);
  Step();
  EXPECT_EQ(collider->LastRebuiltPartCount(), 25u);
  collider->SetMesh(mesh);
  Step();
  EXPECT_EQ(collider->LastRebuiltPartCount(), 0u);
  mesh->parts[3].revision++;
  mesh->parts[7].revision++;
  collider->SetMesh(mesh);
  Step();
  EXPECT_EQ(collider->LastRebuiltPartCount(), 2u);
  // The first part emptied: every later range moves up, but only that part is rebuilt.
  mesh->triangles.erase(mesh->triangles.begin(), mesh->triangles.begin() + 6);
  mesh->parts[0] = {0, 0, mesh->parts[0].revision + 1};
  for (std::size_t i = 1; i < mesh->parts.size(); ++i) mesh->parts[i].firstIndex -= 6;
  collider->SetMesh(mesh);
  Step();
  EXPECT_EQ(collider->LastRebuiltPartCount(), 1u);
  // A mesh without parts is one part, followed by the mesh's revision.
  auto whole = Wall(2, 1.0f);
  whole->parts.clear();
  collider->SetMesh(whole);
  Step();
  EXPECT_EQ(collider->LastRebuiltPartCount(), 1u);
  collider->SetMesh(whole);
  Step();
  EXPECT_EQ(collider->LastRebuiltPartCount(), 0u);
  whole->MarkChanged();
  collider->SetMesh(whole);
  Step();
  EXPECT_EQ(collider->LastRebuiltPartCount(), 1u);
}

TEST_F(MeshColliders, BadIndicesAreSkippedAndBoundsFollowTheMesh) {
  auto mesh = Wall(2, 1.0f);
  mesh->triangles[0] = 999;  // the first triangle points past the vertices
  engine::MeshCollider* collider = MeshObject("Edge", mesh);
  collider->GetTransform().SetPosition(Vec3(10, 0, 0));
  Step();
  const engine::Bounds b = collider->GetBounds();
  EXPECT_NEAR(b.Min().x, 10.0f, 1e-5f);
  EXPECT_NEAR(b.Max().y, 2.0f, 1e-5f);
  collider->SetMesh(nullptr);
  Step();
  EXPECT_EQ(collider->GetBounds().Size(), Vec3(0));
}

TEST_F(MeshColliders, TriggerOverlapsMatchABruteForceCheckThroughRefills) {
  // A 20 × 20 wall of 0.5 cells, sensors scattered around it, cells removed and restored between rounds.
  auto mesh = Wall(20, 0.5f);
  engine::MeshCollider* collider = MeshObject("Edge", mesh);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> along(-0.5f, 10.5f), depth(-0.4f, 0.4f);
  std::vector<EventLog*> sensors;
  std::vector<bool> inside;
  constexpr float kRadius = 0.2f;
  for (int i = 0; i < 200; ++i) sensors.push_back(Sensor("S" + std::to_string(i), Vec3(along(random), along(random), depth(random)), kRadius));
  inside.assign(sensors.size(), false);

  std::uniform_int_distribution<std::size_t> anyCell(0, mesh->parts.size() - 1);
  int compared = 0, touching = 0;
  for (int round = 0; round < 6; ++round) {
    if (round > 0) {
      // Some cells go, and some that went come back: trees leave and rejoin the compound.
      for (int k = 0; k < 40; ++k) {
        auto& part = mesh->parts[anyCell(random)];
        part.indexCount = k % 4 == 0 ? 6 : 0;
        ++part.revision;
      }
      collider->SetMesh(mesh);
    }
    Step();
    // The brute force looks at the triangles that remain.
    Mesh remaining;
    remaining.vertices = mesh->vertices;
    for (const auto& part : mesh->parts)
      remaining.triangles.insert(remaining.triangles.end(), mesh->triangles.begin() + part.firstIndex,
                                 mesh->triangles.begin() + part.firstIndex + part.indexCount);
    for (std::size_t i = 0; i < sensors.size(); ++i) {
      for (const std::string& e : sensors[i]->Take()) {
        if (e.rfind("enter", 0) == 0) inside[i] = true;
        if (e.rfind("leave", 0) == 0) inside[i] = false;
      }
      const float gap = MeshDistance(remaining, sensors[i]->GetTransform().GetPosition()) - kRadius;
      if (std::abs(gap) < 1e-3f) continue;  // too close to call
      ++compared;
      touching += gap < 0;
      EXPECT_EQ(inside[i], gap < 0) << "sensor " << i << " round " << round << " gap " << gap;
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(touching, 100);
}

}  // namespace
}  // namespace physics_test
