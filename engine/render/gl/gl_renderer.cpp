/*
 * Draws a scene with OpenGL in fixed passes: opaque and transparent meshes, planar shadows,
 * particles, then world and screen overlays. Shader variants are compiled on first use and kept by
 * feature bits; UseWorld serves meshes and shadows, UseQuad everything made of quads. Quads go
 * through the shared scratch_ buffer, which is filled and drawn before the next fill. The passes
 * pass GL state along: each sets the blending it needs and turns depth writes back on after
 * switching them off.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/planar_shadow.h"

namespace engine::gl {
namespace {

// One mesh to draw, gathered first so that the list can be sorted. It shares ownership of the mesh
// until it is drawn.
struct DrawItem {
  MeshRenderer* renderer;
  std::shared_ptr<Mesh> mesh;
  Mat4 model;
  float depth;  // distance from the camera, for sorting
  unsigned features;
};

// Layers wrap at 32, so layer 33 tests bit 1 instead of shifting past the mask's width.
bool Visible(const Component& c, std::uint32_t mask) {
  return c.IsEnabled() && (mask >> (c.GetSceneObject().GetLayer() & 31) & 1u);
}

// Any shader other than kUnlit counts as lit. Facets are flagged only on lit materials, so an
// unlit one uses the same variant for either kind of mesh.
unsigned FeaturesOf(const Material& m, const GpuMesh& mesh) {
  unsigned features = m.shader == shaders::kUnlit ? 0u : sources::kLit;
  if (m.shader == shaders::kDissolveFace) features |= sources::kDissolveFace;
  if (m.GetTexture("_MainTex")) features |= sources::kMainTexture;
  if ((features & sources::kLit) && mesh.flatFacets) features |= sources::kFacets;
  return features;
}

// Coverage counts only when there is a texture to read it from.
sources::QuadFeature QuadFeatureOf(const std::shared_ptr<Texture>& texture, bool coverage) {
  using sources::QuadFeature;
  return !texture ? QuadFeature::kPlain : coverage ? QuadFeature::kCoverage : QuadFeature::kTexture;
}

// Meshes and shadows both take their direction from here, so they agree even in a scene without a
// light.
Vec3 LightDirection(const Light* light) { return light ? light->Direction() : glm::normalize(Vec3(0.3f, -1, 0.5f)); }

// Corners run around the quad, starting at uvMin with uvMax opposite. They become two triangles,
// 0-1-2 and 0-2-3, so each quad adds six vertices.
void PushQuad(std::vector<QuadVertex>& out, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, const Color& color) {
  const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], uvs[i], color});
}

}  // namespace

Renderer::Renderer() {
  // Compiled now so that IsValid tells; the other variants as each is first drawn, so that a launch
  // compiles only what its first frame shows.
  Quad(sources::QuadFeature::kPlain);
  // The empty view does no harm: Draw advances frame_ first, so the real view is uploaded before
  // anything is drawn.
  UseWorld(sources::kLit, View{});
}

// Vouches only for the two variants compiled in the constructor. One that fails later makes its
// draws be skipped.
bool Renderer::IsValid() const {
  const auto lit = world_.find(sources::kLit);
  if (lit == world_.end() || !lit->second.program->IsValid()) return false;
  const auto& plain = quad_[static_cast<std::size_t>(sources::QuadFeature::kPlain)];
  return plain && plain->IsValid();
}

Program& Renderer::Quad(sources::QuadFeature feature) {
  std::unique_ptr<Program>& program = quad_[static_cast<std::size_t>(feature)];
  if (!program) {
    program = std::make_unique<Program>(sources::QuadDefines(feature), sources::kQuadVertex, sources::kQuadFragment);
    program->Use();
    // A program keeps its uniforms, so the texture unit is set once, here; UseQuad binds to the
    // same unit 0.
    program->Set("uTex", 0);
  }
  return *program;
}

// Returns null for a variant that did not build, and callers must then skip the draw. The failed
// program stays in the map, so it is not compiled again each frame.
Program* Renderer::UseWorld(unsigned features, const View& view) {
  WorldProgram& entry = world_[features];
  if (!entry.program) {
    entry.program = std::make_unique<Program>(sources::WorldDefines(features), sources::kWorldVertex, sources::kWorldFragment);
    entry.program->Use();
    entry.program->Set("uMainTex", 0);
    entry.program->Set("uDissolve", 1);
  }
  Program& program = *entry.program;
  if (!program.IsValid()) return nullptr;
  program.Use();
  // View and light values are uploaded once per frame and variant, since they stay in the program
  // while others are in use. A change to them halfway through a frame would miss variants already
  // used.
  if (entry.viewFrame != frame_) {
    entry.viewFrame = frame_;
    program.Set("uViewProj", view.viewProj);
    program.Set("uCameraPos", view.cameraPos);
    program.Set("uCurve", Shader::GetGlobalFloat("_CurveStrength"));
    if (features & sources::kLit) {
      const Light* light = Light::Main();
      program.Set("uLightDir", LightDirection(light));
      program.Set("uLightColor", light ? Vec3(light->color) * light->intensity : Vec3(1));
      program.Set("uAmbient", light ? Vec3(light->ambient) : Vec3(0.35f));
    }
  }
  return &program;
}

void Renderer::Draw(Scene& scene, int width, int height, const Overlay& overlay) {
  // Must come before any UseWorld call, which compares this number to tell whether a variant still
  // holds last frame's view.
  ++frame_;
  glViewport(0, 0, width, height);
  Camera* camera = Camera::Main();
  const Color sky = camera ? camera->backgroundColor : Color(0, 0, 0, 1);
  glClearColor(sky.x, sky.y, sky.z, 1);
  glClearStencil(0);
  // glClear obeys the depth mask, so depth would keep its old values if writes were off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (camera) {
    View view{camera->ProjectionMatrix() * camera->WorldToCameraMatrix(), camera->GetTransform().GetPosition(),
              camera->GetTransform().GetRotation(), camera->cullingMask};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawMeshes(scene, view);
    DrawShadows(scene, view);
    DrawParticles(scene, view);
    DrawWorldOverlay(overlay.world, view);
  }
  // Needs no camera, so the screen overlay still appears over black when there is none.
  DrawScreenOverlay(overlay.screen, width, height);
  resources_.Collect();
}

// Collects the visible meshes into two lists, sorts each and draws the opaque one first, so that
// transparent surfaces blend over finished colours and are hidden by nearer solid ones.
void Renderer::DrawMeshes(Scene& scene, const View& view) {
  std::vector<DrawItem> opaque, transparent;
  for (MeshRenderer* r : scene.FindAllOfType<MeshRenderer>()) {
    if (!Visible(*r, view.cullingMask) || r->shadowCasting == ShadowCasting::ShadowsOnly || !r->GetSharedMaterial()) continue;
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles.empty()) continue;
    const Mat4 model = r->GetTransform().LocalToWorldMatrix();
    // Measured to the object's origin, not its nearest point, so a large mesh sorts by where its
    // pivot lies.
    const float depth = glm::length(Vec3(model[3]) - view.cameraPos);
    const Material& m = *r->GetSharedMaterial();
    (m.blend == BlendMode::Alpha ? transparent : opaque).push_back({r, filter->mesh, model, depth, FeaturesOf(m, resources_.Mesh(filter->mesh))});
  }
  // Opaque: by queue, then front to back whatever the program, so that hidden fragments fail the
  // depth test early (a software rasteriser pays for every fragment it shades; a program switch is cheap).
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    const int qa = a.renderer->GetSharedMaterial()->renderQueue, qb = b.renderer->GetSharedMaterial()->renderQueue;
    if (qa != qb) return qa < qb;
    // Features only break ties, which groups equal depths by program.
    return a.depth != b.depth ? a.depth < b.depth : a.features < b.features;
  });
  // Blending depends on order, so within a queue the farthest goes first: depths 2, 9, 5 are drawn
  // as 9, 5, 2. The stable sort keeps equal ones in the order found, so they don't swap from frame
  // to frame.
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    const int qa = a.renderer->GetSharedMaterial()->renderQueue, qb = b.renderer->GetSharedMaterial()->renderQueue;
    return qa != qb ? qa < qb : a.depth > b.depth;
  });
  Program* program = nullptr;
  // No real feature set has every bit on, so the first item always selects its program.
  unsigned bound = ~0u;
  auto draw = [&](const DrawItem& item) {
    if (item.features != bound) {
      bound = item.features;
      program = UseWorld(item.features, view);
    }
    // A variant that failed stays null here until the features change, skipping its whole run of
    // items.
    if (!program) return;
    const Material& m = *item.renderer->GetSharedMaterial();
    program->Set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. The
    // temporary matrix lives until the GL call returns.
    if (item.features & sources::kLit)
      glUniformMatrix3fv(program->Location("uNormalMatrix"), 1, GL_FALSE, &glm::transpose(glm::inverse(glm::mat3(item.model)))[0][0]);
    program->Set("uColor", m.GetColor());
    if (item.features & sources::kMainTexture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, resources_.Texture(m.GetTexture("_MainTex")));
    }
    if (item.features & sources::kDissolveFace) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, resources_.Texture(m.GetTexture("_DissolveMap")));
    }
    const GpuMesh& gpu = resources_.Mesh(item.mesh);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const DrawItem& item : opaque) draw(item);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against depth but don't write it, so one cannot hide
  // another drawn after it.
  glDepthMask(GL_FALSE);
  for (const DrawItem& item : transparent) draw(item);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Projects every caster's mesh flat onto each receiver's plane and draws it in the shadow colour,
// limited by the stencil buffer. The work grows with receivers times casters.
void Renderer::DrawShadows(Scene& scene, const View& view) {
  const std::vector<PlanarShadowReceiver*> receivers = scene.FindAllOfType<PlanarShadowReceiver>();
  if (receivers.empty()) return;
  const Vec3 lightDir = LightDirection(Light::Main());
  std::vector<MeshRenderer*> casters;
  // Keeps the ShadowsOnly renderers that DrawMeshes leaves out.
  for (MeshRenderer* r : scene.FindAllOfType<MeshRenderer>())
    if (r->IsEnabled() && r->shadowCasting != ShadowCasting::Off) casters.push_back(r);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  // The mark is written only where both the stencil and the depth test pass, so a hidden fragment
  // does not use up its texel.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  // Each receiver's texels darken once however many caster triangles overlap there: receiver k
  // marks the texels it darkens with k and draws only where the mark is below k. The frame starts
  // with no marks, so no receiver needs a clear of its own (a full-screen pass on a software driver).
  int mark = 0;
  for (std::size_t i = 0; i < receivers.size(); ++i) {
    const PlanarShadowReceiver& receiver = *receivers[i];
    if (!receiver.IsEnabled()) continue;
    const MeshFilter* face = receiver.GetComponent<MeshFilter>();
    if (!face || !face->mesh) continue;
    face->mesh->RecalculateBounds();
    const Bounds local = face->mesh->GetBounds();
    const Transform& t = receiver.GetTransform();
    // The receiving face is taken to look along its local -z.
    const Vec3 normal = glm::normalize(t.TransformDirection(Vec3(0, 0, -1)));
    // Lifted toward the light side so the shadow wins the depth test against its own face.
    const Vec3 planePoint = t.TransformPoint(Vec3(0, 0, local.center.z)) + normal * receiver.offset;
    // A zero vector on the receiver means it follows the main light.
    const Vec3 castDir = glm::dot(receiver.lightDirection, receiver.lightDirection) > 0 ? glm::normalize(receiver.lightDirection) : lightDir;
    // Light that runs almost along the plane has no usable projection onto it.
    if (std::abs(glm::dot(normal, castDir)) < 1e-4f) continue;
    const Mat4 flatten = PlanarShadowMatrix(planePoint, normal, castDir);
    const auto* faceRenderer = receiver.GetComponent<MeshRenderer>();
    const auto dissolve = faceRenderer && faceRenderer->GetSharedMaterial() ? faceRenderer->GetSharedMaterial()->GetTexture("_DissolveMap") : nullptr;
    Program* program = UseWorld(sources::kShadow | (dissolve ? sources::kReceiverDissolves : 0u), view);
    if (!program) continue;
    program->Set("uColor", receiver.shadowColor);
    program->Set("uReceiverWorldToLocal", t.WorldToLocalMatrix());
    const Vec3 lo = local.Min(), size = local.Size();
    // Lower corner and size of the face in its own space. A size of zero is raised to 1e-6 so that
    // it stays positive.
    program->Set("uReceiverRect", Vec4(lo.x, lo.y, std::max(size.x, 1e-6f), std::max(size.y, 1e-6f)));
    if (dissolve) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, resources_.Texture(dissolve));
    }
    // Only receivers that get this far use a mark. The 256th clears the stencil and starts again
    // at 1, which is above the cleared 0.
    if (++mark > 0xFF) {  // the marks are used up
      glClear(GL_STENCIL_BUFFER_BIT);
      mark = 1;
    }
    // GL compares the reference with the stored value: receiver 3 passes over 0, 1 or 2 and writes
    // 3, so its next triangle there fails, as 3 is not greater than 3.
    glStencilFunc(GL_GREATER, mark, 0xFF);
    for (MeshRenderer* caster : casters) {
      // A face does not cast onto itself; other casters are filtered by the receiver's own layer
      // mask, not the camera's.
      if (caster == faceRenderer || !(receiver.casterLayerMask >> (caster->GetSceneObject().GetLayer() & 31) & 1u)) continue;
      const MeshFilter* filter = caster->GetComponent<MeshFilter>();
      if (!filter || !filter->mesh || filter->mesh->triangles.empty()) continue;
      const Mat4 model = caster->GetTransform().LocalToWorldMatrix();
      // Only what stands on the light's side of the plane casts onto it.
      if (glm::dot(Vec3(model[3]) - planePoint, normal) < 0) continue;
      // The model matrix applies first, taking the mesh to world space, where the plane is
      // defined.
      program->Set("uModel", flatten * model);
      const GpuMesh& gpu = resources_.Mesh(filter->mesh);
      glBindVertexArray(gpu.vao);
      glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
  }
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Builds squares that face the camera by spanning them along its right and up axes. All systems go
// out in one untextured draw, in the order found rather than by distance.
void Renderer::DrawParticles(Scene& scene, const View& view) {
  scratch_.clear();
  const Vec3 right = view.cameraRot * Vec3(1, 0, 0), up = view.cameraRot * Vec3(0, 1, 0);
  for (ParticleSystem* system : scene.FindAllOfType<ParticleSystem>()) {
    if (!Visible(*system, view.cullingMask)) continue;
    for (const Particle& p : system->Particles()) {
      // Half the size, because the corners lie on either side of the particle's position.
      const float h = system->SizeOf(p) * 0.5f;
      const Vec3 corners[4] = {p.position - (right + up) * h, p.position + (right - up) * h, p.position + (right + up) * h,
                               p.position + (up - right) * h};
      PushQuad(scratch_, corners, Vec2(0), Vec2(1), system->ColorOf(p));
    }
  }
  DrawScratchQuads(view, nullptr, false);
}

void Renderer::DrawWorldOverlay(const OverlayList& list, const View& view) {
  for (const OverlayBatch& batch : list.Batches()) {
    FillScratch(batch);
    DrawScratchQuads(view, batch.texture, batch.coverage);
  }
}

// Clearing keeps the vector's memory, so later batches seldom allocate. It also discards the
// previous batch, which must have been drawn by then.
void Renderer::FillScratch(const OverlayBatch& batch) {
  scratch_.clear();
  for (const OverlayQuad& q : batch.quads) PushQuad(scratch_, q.corners, q.uvMin, q.uvMax, q.color);
}

Program* Renderer::UseQuad(const std::shared_ptr<Texture>& texture, bool coverage) {
  Program& program = Quad(QuadFeatureOf(texture, coverage));
  if (!program.IsValid()) return nullptr;
  program.Use();
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(texture));
  }
  return &program;
}

void Renderer::DrawScratchQuads(const View& view, const std::shared_ptr<Texture>& texture, bool coverage) {
  if (scratch_.empty()) return;
  Program* program = UseQuad(texture, coverage);
  if (!program) return;
  // Set on every draw, unlike in UseWorld, because DrawScreenOverlay uses the same programs and
  // leaves its pixel projection and zero curve in them.
  program->Set("uViewProj", view.viewProj);
  program->Set("uCameraPos", view.cameraPos);
  program->Set("uCurve", Shader::GetGlobalFloat("_CurveStrength"));
  // Transparent quads blend over the scene without hiding each other.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth testing stays on, so solid objects in front still cover the quads.
  glDepthMask(GL_FALSE);
  resources_.DrawQuadVertices(scratch_);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawScreenOverlay(const OverlayList& list, int width, int height) {
  // The overlay covers the scene whatever its depth; Draw turns the test back on for the next
  // frame's camera passes.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // One unit is one pixel, with the origin at the bottom left: on 800 by 600, the point (400, 300)
  // lands in the centre.
  const Mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  for (const OverlayBatch& batch : list.Batches()) {
    Program* program = UseQuad(batch.texture, batch.coverage);
    if (!program) continue;
    FillScratch(batch);
    program->Set("uViewProj", pixels);
    // Clears the curve a world draw may have left in this program, so that pixel positions are not
    // bent.
    program->Set("uCurve", 0.0f);
    resources_.DrawQuadVertices(scratch_);
  }
}

}  // namespace engine::gl
