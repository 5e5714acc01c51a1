/*
 * Makes a wall's mask texture on demand and paints clip meshes into it: the texture becomes the
 * render target, two brush passes draw the mesh, and the former target is put back. A held key can
 * write the mask to a PNG, and the texture is released with the component.
 */
#include "game/wall/destructible_trunk_face_renderer.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/render/graphics.h"
#include "game/wall/render_texture_extension.h"

std::shared_ptr<engine::RenderTexture> DestructibleTrunkFaceRenderer::GetRenderTexture() {
  if (renderTexture) return renderTexture;
  // The face reads only how much is left, so one byte per texel holds the whole mask.
  renderTexture = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize, 0, engine::TextureFormat::Mask8, engine::Color(1));
  renderTexture->Create();
  return renderTexture;
}

void DestructibleTrunkFaceRenderer::DrawBrushInTrunkSpace(const engine::Mesh& mesh, const engine::Vec2& offset,
                                                          const engine::Vec2& trunkSize, ClipType clipType) {
  if (!engine::Runtime::Current().FramesSeen()) return;
  if (!brushMaterial) brushMaterial = engine::MakeDissolveBrushMaterial();
  // Called for its effect alone: the texture must exist before it is made the target below.
  GetRenderTexture();
  // Remembered so that whatever was being drawn to when the clip arrived is the target again
  // afterwards.
  engine::RenderTexture* previous = engine::RenderTexture::Active();
  engine::RenderTexture::SetActive(renderTexture.get());
  brushMaterial->SetVector("_ScaleOffset", engine::Vec4(offset.x, offset.y, trunkSize.x, trunkSize.y));
  const int firstPass = clipType == ClipType::Sub ? 0 : 2;
  for (int pass = firstPass; pass < firstPass + 2; ++pass) {
    brushMaterial->SetPass(pass);
    // The identity matrix leaves the vertices as they are, since the mesh is already in world x
    // and y.
    engine::Graphics::DrawMeshNow(mesh, engine::Mat4(1.0f));
  }
  engine::RenderTexture::SetActive(previous);
}

void DestructibleTrunkFaceRenderer::OnFrame() {
  if (developerDump && renderTexture && engine::Input::GetKey("space")) DumpTexture();
}

void DestructibleTrunkFaceRenderer::DumpTexture() {
  const auto bytes = RenderTextureExtension::ToTexture2D(*renderTexture)->EncodeToPNG();
  // The name is fixed, so while the key is held each successful dump replaces the one before.
  const auto path = engine::platform::PersistentDataPath() / kDumpFileName;
  if (engine::platform::WriteFileAtomically(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    engine::Log::Info("Dissolve texture written to " + path.string());
}

void DestructibleTrunkFaceRenderer::OnDestroy() {
  // There is no texture to release when neither the face nor a clip ever asked for one.
  if (renderTexture && renderTexture->IsCreated()) renderTexture->Release();
}
