#pragma once
// Owns a wall's dissolve texture: 1024 x 1024, white when new, covering the whole face. Every clip
// shape is painted into it with the brush (Sub digs, Add fills), and the face material hides the
// face where a Sub clip painted, so the face itself is never re-meshed. Only the picture reads it:
// while no one sees the frames nothing is painted.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/mesh/mesh.h"
#include "engine/render/render_texture.h"
#include "game/wall/clip_type.h"

class DestructibleTrunkFaceRenderer : public engine::Component {
 public:
  static constexpr int kTextureSize = 1024;
  // The file (in the data folder) that the developer dump writes.
  static constexpr const char* kDumpFileName = "SavedScreen.png";

  std::shared_ptr<engine::RenderTexture> renderTexture;
  // Four passes: 0 and 1 for Sub, 2 and 3 for Add; vertices map through "_ScaleOffset".
  std::shared_ptr<engine::Material> brushMaterial;
  // Developer mode only: while Space is held, the texture's alpha is written as a PNG.
  bool developerDump = false;

  // Created, white, on first use; later calls return the same texture untouched.
  std::shared_ptr<engine::RenderTexture> GetRenderTexture();
  // `mesh` in world x, y; `offset` and `trunkSize` are the wall's lower-left corner and size.
  void DrawBrushInTrunkSpace(const engine::Mesh& mesh, const engine::Vec2& offset, const engine::Vec2& trunkSize,
                             ClipType clipType);

 protected:
  // A clone gets a dissolve texture of its own.
  void OnCloned() override { renderTexture.reset(); }
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void DumpTexture();
};
