/*
 * Checks drawing into render textures on the CPU-readable side: brush strokes, clip-space fills,
 * pixel copies and material properties. Drawing takes its target from RenderTexture::Active and
 * its pass from the latest SetPass, so tests set both before DrawMeshNow and put the target back
 * afterwards. The brush tests paint small quads through a world-to-texture mapping and then count
 * or compare texels. Expected numbers follow from 64 texels spread over 4 world units, which is 16
 * texels per unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/mesh/mesh.h"
#include "engine/render/render_texture.h"

namespace {

using engine::Color;
using engine::Graphics;
using engine::Mat4;
using engine::Mesh;
using engine::RenderTexture;
using engine::Vec3;

// Quads given as (x0, y0, x1, y1) in world units, two triangles each, wound either way.
Mesh Quads(std::initializer_list<glm::vec4> quads, bool clockwise = false) {
  Mesh m;
  for (const glm::vec4& q : quads) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Corners run counter-clockwise from (x0, y0), and base shifts the indices so that several
    // quads can share one mesh.
    m.vertices.insert(m.vertices.end(), {Vec3(q.x, q.y, 0), Vec3(q.z, q.y, 0), Vec3(q.z, q.w, 0), Vec3(q.x, q.w, 0)});
    if (clockwise) m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

// The tolerance absorbs rounding in the stored alpha; it is well below 1/255, so neighbouring
// 8-bit levels are not confused.
int CountAlpha(const RenderTexture& t, float alpha) {
  int n = 0;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) n += std::abs(t.GetPixel(x, y).w - alpha) < 1e-3f;
  return n;
}

// Wall of 4 x 4 units at (-2, 1): a brush stroke in world units lands on the matching texels, the
// same in a full-colour target as in a one-byte mask.
class BrushTest : public ::testing::TestWithParam<engine::TextureFormat> {
 protected:
  RenderTexture texture{64, 64, 0, GetParam()};
  std::shared_ptr<engine::Material> brush = engine::MakeDissolveBrushMaterial();

  void SetUp() override {
    texture.Clear(Color(1));
    // The first two numbers are the wall's corner and the last two its size: x = -1 gives (-1 + 2)
    // / 4 = 0.25, which is texel 16 of 64.
    brush->SetVector("_ScaleOffset", glm::vec4(-2, 1, 4, 4));
  }
  // A stroke takes two consecutive passes: starting at 0 it digs alpha down to 0, starting at 2 it
  // refills it to 1. The target that was active before is restored, so a stroke does not redirect
  // later drawing.
  void Paint(const Mesh& mesh, int firstPass) {
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(&texture);
    for (int pass = firstPass; pass < firstPass + 2; ++pass) {
      ASSERT_TRUE(brush->SetPass(pass));
      ASSERT_TRUE(Graphics::DrawMeshNow(mesh, Mat4(1.0f)));
    }
    RenderTexture::SetActive(previous);
  }
};

TEST_P(BrushTest, SubDigsExactlyTheShapeAndAddRefillsIt) {
  // World (-1, 2)..(0, 3) is texture 0.25..0.5 on both axes: texels 16..31.
  const Mesh square = Quads({{-1, 2, 0, 3}});
  const std::uint64_t before = texture.Revision();
  Paint(square, 0);
  EXPECT_GT(texture.Revision(), before);
  EXPECT_EQ(CountAlpha(texture, 0), 16 * 16);
  EXPECT_EQ(texture.GetPixel(16, 16), Color(0, 0, 0, 0));
  EXPECT_EQ(texture.GetPixel(31, 31), Color(0, 0, 0, 0));
  EXPECT_EQ(texture.GetPixel(15, 16), Color(1));
  EXPECT_EQ(texture.GetPixel(32, 31), Color(1));
  // Refilling x from -1 to -0.5 restores texels 16 to 23, so columns 24 to 31 stay dug over 16
  // rows.
  Paint(Quads({{-1, 2, -0.5f, 3}}), 2);
  EXPECT_EQ(CountAlpha(texture, 0), 8 * 16);
  EXPECT_EQ(texture.GetPixel(16, 16), Color(1));
  EXPECT_EQ(texture.GetPixel(24, 16), Color(0, 0, 0, 0));
}

TEST_P(BrushTest, SharedEdgesAndWindingLeaveNoGapOrOverlap) {
  // Two adjoining squares at an odd texel position, clockwise: one solid 2 x 1 block.
  Paint(Quads({{-1.1f, 2.05f, -0.3f, 2.85f}, {-0.3f, 2.05f, 0.5f, 2.85f}}, true), 0);
  int minX = 64, maxX = -1, minY = 64, maxY = -1, dug = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (texture.GetPixel(x, y).w == 0) {
        ++dug;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  // The dug count equals the area of its bounding box only if there is no hole inside, which is
  // how a gap along the shared edge at x = -0.3 would show.
  EXPECT_EQ(dug, (maxX - minX + 1) * (maxY - minY + 1));
  EXPECT_EQ(maxX - minX + 1, 26);  // 1.6 units of 16 texels each, centres from 14.4 to 40
  // The y range maps to 16.8 to 29.6 texels, so the centres 17.5 to 29.5 are inside: rows 17 to
  // 29.
  EXPECT_EQ(maxY - minY + 1, 13);
}

TEST_P(BrushTest, FansAndOverlapsPaintTheUnionOfTheirTriangles) {
  // A fan over a convex outline (inner edges shared), and two triangles of either winding that
  // overlap it and each other: every texel whose centre lies in any triangle, and no other.
  Mesh m;
  // Nine points 0.7 radians apart span 5.6 radians, less than a full turn, so the outline does not
  // cross itself and the fan has seven triangles.
  for (int i = 0; i < 9; ++i) {
    const float a = 0.3f + 0.7f * static_cast<float>(i);
    m.vertices.push_back(Vec3(-0.9f + 0.83f * std::cos(a), 2.6f + 0.77f * std::sin(a), 0));
  }
  for (std::uint32_t i = 1; i + 1 < 9; ++i) m.triangles.insert(m.triangles.end(), {0, i, i + 1});
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {Vec3(-1.33f, 1.71f, 0), Vec3(1.37f, 2.13f, 0), Vec3(-0.21f, 3.91f, 0), Vec3(0.93f, 4.47f, 0)});
  // The first triangle is counter-clockwise and the second clockwise; they share the edge between
  // base + 1 and base + 2.
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base + 3, base + 1, base + 2});
  Paint(m, 0);
  // The reference answer: a point is inside when it lies on the same side of all three edges,
  // whichever sign that is, so winding does not matter. The strict comparisons leave a centre
  // exactly on an edge uncovered.
  const auto inside = [](glm::dvec2 p, glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
    const auto side = [&](glm::dvec2 u, glm::dvec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const double s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
  };
  int wrong = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // This is the brush mapping reversed, taken at the texel's centre: column 16 gives -2 + 16.5
      // / 16 = -0.96875.
      const glm::dvec2 centre(-2 + (x + 0.5) / 16, 1 + (y + 0.5) / 16);
      bool covered = false;
      for (std::size_t t = 0; t < m.triangles.size(); t += 3)
        covered = covered || inside(centre, glm::dvec2(m.vertices[m.triangles[t]]), glm::dvec2(m.vertices[m.triangles[t + 1]]),
                                    glm::dvec2(m.vertices[m.triangles[t + 2]]));
      // Adds one for a texel dug without cover and one for a covered texel left undug, so errors
      // of opposite kinds cannot cancel out.
      wrong += covered != (texture.GetPixel(x, y).w == 0);
    }
  EXPECT_EQ(wrong, 0);
  // Without this, a reference and a brush that both cover nothing would agree and pass.
  EXPECT_GT(CountAlpha(texture, 0), 0);
}

TEST_P(BrushTest, ShapesOffTheTextureAreClippedAndBadInputIsSkipped) {
  Paint(Quads({{-10, -10, 10, 1.5f}}), 0);  // covers the bottom eighth and far beyond
  EXPECT_EQ(CountAlpha(texture, 0), 64 * 8);
  Mesh broken = Quads({{-1, 2, 0, 3}});
  broken.triangles.push_back(99);  // out of range: ignored
  broken.triangles.push_back(0);
  broken.triangles.push_back(1);
  // Both triangles of the square use vertex 2, and the third starts with index 99, so none of the
  // three can be drawn. Paint still asserts that DrawMeshNow returns true: skipped triangles do
  // not make the draw fail.
  broken.vertices[2].x = NAN;  // the triangles using it are skipped
  Paint(broken, 2);
  EXPECT_EQ(CountAlpha(texture, 0), 64 * 8);
}

TEST_P(BrushTest, OnlyThePaintedAreaIsMarkedChanged) {
  // Discards the area marked by the Clear in SetUp, which would otherwise be merged with the
  // stroke's. Taking the area also resets it.
  texture.TakeChangedArea();
  Paint(Quads({{-1, 2, 0, 3}}), 0);
  const engine::TexelRect changed = texture.TakeChangedArea();
  // The upper bounds are exclusive: texels 16 to 31 are reported as 16 to 32.
  EXPECT_EQ(std::tie(changed.x0, changed.y0, changed.x1, changed.y1), std::make_tuple(16, 16, 32, 32));
  EXPECT_TRUE(texture.TakeChangedArea().Empty());
  // Two strokes before the next refresh: one rectangle around both.
  Paint(Quads({{-1, 2, -0.5f, 2.5f}}), 0);
  Paint(Quads({{1, 4, 1.5f, 4.5f}}), 2);
  const engine::TexelRect both = texture.TakeChangedArea();
  // The strokes cover 16 to 24 and 48 to 56 on both axes. The second refills texels that were
  // already full, yet its area still counts as changed.
  EXPECT_EQ(std::tie(both.x0, both.y0, both.x1, both.y1), std::make_tuple(16, 16, 56, 56));
  texture.Clear(Color(1));
  const engine::TexelRect whole = texture.TakeChangedArea();
  EXPECT_EQ(std::tie(whole.x0, whole.y0, whole.x1, whole.y1), std::make_tuple(0, 0, 64, 64));
}

INSTANTIATE_TEST_SUITE_P(Formats, BrushTest, ::testing::Values(engine::TextureFormat::RGBA32, engine::TextureFormat::Mask8));

TEST(GraphicsTest, DrawingNeedsATargetAPassAndAScale) {
  auto brush = engine::MakeDissolveBrushMaterial();
  const Mesh square = Quads({{0, 0, 1, 1}});
  // The active target is shared by the whole process, so it is cleared here instead of relying on
  // what an earlier test left. Selecting a pass works without a target; only the draw is refused.
  RenderTexture::SetActive(nullptr);
  ASSERT_TRUE(brush->SetPass(0));
  EXPECT_FALSE(Graphics::DrawMeshNow(square, Mat4(1.0f)));
  EXPECT_FALSE(brush->SetPass(4));
  RenderTexture target(8, 8);
  RenderTexture::SetActive(&target);
  brush->SetVector("_ScaleOffset", glm::vec4(0, 0, 0, 1));
  EXPECT_FALSE(Graphics::DrawMeshNow(square, Mat4(1.0f)));
  RenderTexture::SetActive(nullptr);
}

TEST(GraphicsTest, ClipSpacePassCoversTheTarget) {
  engine::Material fill("Unlit");
  // Clip space runs from -1 to 1 across the target, so the quad from x = -1 to 0 fills columns 0
  // to 4 of 10 and column 5 keeps the clear colour.
  fill.passes.push_back({"Fill", engine::PassMapping::ClipSpace, Color(1, 0, 0, 1), glm::bvec4(true)});
  {
    RenderTexture target(10, 6);
    target.Clear(Color(0, 0, 0, 1));
    RenderTexture::SetActive(&target);
    ASSERT_TRUE(fill.SetPass(0));
    EXPECT_TRUE(Graphics::DrawMeshNow(Quads({{-1, -1, 0, 1}}), Mat4(1.0f)));
    EXPECT_EQ(target.GetPixel(4, 5), Color(1, 0, 0, 1));
    EXPECT_EQ(target.GetPixel(5, 0), Color(0, 0, 0, 1));
  }
  // A destroyed target is no longer active.
  EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST(Texture2DTest, ReadPixelsKeepsAlphaAndEncodesPng) {
  RenderTexture source(4, 2);
  source.Clear(Color(1, 0.5f, 0, 1));
  source.SetPixel(3, 1, Color(1, 1, 1, 0));
  engine::Texture2D copy(4, 2, engine::TextureFormat::Alpha8);
  // ReadPixels copies from the active target, so it reports failure until one is set.
  EXPECT_FALSE(copy.ReadPixels(0, 0, 4, 2, 0, 0));
  RenderTexture::SetActive(&source);
  EXPECT_TRUE(copy.ReadPixels(0, 0, 4, 2, 0, 0));
  RenderTexture::SetActive(nullptr);
  // An Alpha8 texture stores no colour: the orange source reads back as black with its alpha kept.
  EXPECT_EQ(copy.GetPixel(0, 0), Color(0, 0, 0, 1));
  EXPECT_EQ(copy.GetPixel(3, 1), Color(0, 0, 0, 0));
  const auto png = copy.EncodeToPNG();
  // A PNG opens with an eight-byte signature whose second to fourth bytes spell PNG, so more than
  // eight bytes means that data follows it.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
}

TEST(Texture2DTest, AMaskReadsItsValueInEveryChannel) {
  RenderTexture mask(2, 1, 0, engine::TextureFormat::Mask8);
  mask.Clear(Color(0.2f, 0.2f, 0.2f, 1));  // a mask keeps the alpha
  mask.SetPixel(1, 0, Color(1, 1, 1, 0));
  EXPECT_EQ(mask.GetPixel(0, 0), Color(1));
  EXPECT_EQ(mask.GetPixel(1, 0), Color(0));
  RenderTexture::SetActive(&mask);
  engine::Texture2D colour(2, 1), alpha(2, 1, engine::TextureFormat::Alpha8);
  EXPECT_TRUE(colour.ReadPixels(0, 0, 2, 1, 0, 0));
  EXPECT_TRUE(alpha.ReadPixels(0, 0, 2, 1, 0, 0));
  RenderTexture::SetActive(nullptr);
  // The full-colour copy receives the mask's value in all four channels, while the Alpha8 copy
  // below keeps it in alpha alone and reads black.
  EXPECT_EQ(colour.GetPixel(0, 0), Color(1));
  EXPECT_EQ(alpha.GetPixel(0, 0), Color(0, 0, 0, 1));
  EXPECT_EQ(alpha.GetPixel(1, 0), Color(0));
}

TEST(MaterialTest, PropertiesDefaultAndGlobalsKeepTheirHandles) {
  engine::Material m;
  EXPECT_EQ(m.GetColor(), Color(1));
  EXPECT_EQ(m.GetFloat("_Missing"), 0);
  EXPECT_FALSE(m.HasProperty("_Glow"));
  m.SetFloat("_Glow", 2);
  EXPECT_TRUE(m.HasProperty("_Glow"));
  const int id = engine::Shader::PropertyToID("_CurveStrength");
  EXPECT_EQ(engine::Shader::PropertyToID("_CurveStrength"), id);
  // Set through the numeric handle and read back by name, so both routes must reach the same
  // stored value. An id with no value reads as 0.
  engine::Shader::SetGlobalFloat(id, 0.01f);
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveStrength"), 0.01f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat(9999), 0);
}

}  // namespace
