/*
 * Keeps one GPU copy per mesh and texture, found by the CPU object's address and checked on each
 * request. Mesh and Texture first compare the owner behind the stored weak pointer, then the
 * revision, and upload only when one of them differs; revision zero stands for a copy with nothing
 * usable in it. The weak pointers do not keep a source alive, and Collect frees the copies whose
 * source has expired. The constructor, the destructor and the uploads need the GL context to be
 * current.
 */
#include "engine/render/gl/gl_resources.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/mesh/mesh.h"
#include "engine/render/mesh_facets.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine::gl {
namespace {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Color color;
};

// Records the buffer bound to GL_ARRAY_BUFFER at this moment in the bound vertex array, so both
// must be bound before the call. The offset counts bytes from the start of that buffer; it is
// passed as a pointer only because GL's signature asks for one.
void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  std::vector<MeshVertex> vertices(mesh.vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.vertices[i];
    // Attribute lists shorter than the vertex list are filled up: with 4 vertices and 2 normals,
    // vertices 2 and 3 get (0, 0, -1). Missing texture coordinates become 0 and missing colours
    // white.
    vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 0, -1);
    vertices[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0);
    vertices[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color(1);
  }
  // Indices past the vertex list would read outside the buffer: drop their triangles.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.triangles.size());
  // Indices left over at the end that make no whole triangle are skipped: of 7 indices two
  // triangles remain, since 6 + 2 < 7 fails.
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const auto a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    if (a < vertices.size() && b < vertices.size() && c < vertices.size()) indices.insert(indices.end(), {a, b, c});
  }
  // The names are made once per copy; later uploads refill the same buffers.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  const GLenum usage = mesh.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), usage);
  // This binding belongs to the vertex array's state, so it is made while the array is bound and
  // must not be undone before the array is unbound, or indexed draws would find no indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), usage);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  Attribute(0, 3, stride, offsetof(MeshVertex, position));
  Attribute(1, 3, stride, offsetof(MeshVertex, normal));
  Attribute(2, 2, stride, offsetof(MeshVertex, uv));
  Attribute(3, 4, stride, offsetof(MeshVertex, color));
  glBindVertexArray(0);
  // Counts the indices that survived the range check, which can be fewer than the mesh lists;
  // drawing by the mesh's own count could read past the buffer.
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  gpu.flatFacets = HasFlatFacets(mesh);
  gpu.revision = mesh.Revision();
}

// Leaves the new texture bound, which the uploads that follow rely on, and gives it no storage
// yet. The minifying filter must be set because GL's default expects mipmaps, which are not made
// here.
GLuint NewTexture(bool smooth) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// The texel index is y * width + x, so in a texture 10 wide the texel (3, 2) is number 23; the
// format decides which of the two arrays it counts in.
const void* TexelsFrom(const engine::Texture& texture, int x, int y) {
  const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.Width()) + static_cast<std::size_t>(x);
  if (texture.Format() == TextureFormat::RGBA32) return texture.Texels() + first;
  return texture.Bytes() + first;
}

// The one-byte texels of `area` as four bytes each, read the way the swizzle below reads them.
std::vector<std::uint8_t> Widened(const engine::Texture& texture, const TexelRect& area) {
  const bool mask = texture.Format() == TextureFormat::Mask8;
  std::vector<std::uint8_t> texels;
  texels.reserve(static_cast<std::size_t>(area.x1 - area.x0) * static_cast<std::size_t>(area.y1 - area.y0) * 4);
  for (int y = area.y0; y < area.y1; ++y) {
    const std::uint8_t* row = static_cast<const std::uint8_t*>(TexelsFrom(texture, 0, y));
    for (int x = area.x0; x < area.x1; ++x) {
      // The row starts at column 0, so x is a column of the whole image. A byte of 200 becomes
      // (200, 200, 200, 200) in a mask and (0, 0, 0, 200) otherwise.
      const std::uint8_t v = row[x];
      texels.insert(texels.end(), {mask ? v : std::uint8_t{0}, mask ? v : std::uint8_t{0}, mask ? v : std::uint8_t{0}, v});
    }
  }
  return texels;
}

// Gives the bound GL texture storage as wide as the texture's own format, filled with the whole
// image or (with `fill` false) left for a copy.
void UploadWhole(const engine::Texture& texture, bool fill = true) {
  const bool oneByte = texture.Format() != TextureFormat::RGBA32;
  if (oneByte && !kHasTextureSwizzle) {
    const std::vector<std::uint8_t> texels = fill ? Widened(texture, {0, 0, texture.Width(), texture.Height()}) : std::vector<std::uint8_t>();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, fill ? texels.data() : nullptr);
    return;
  }
  // GL takes rows to start at multiples of 4 bytes by default, so a one-byte image 5 wide would be
  // read with 8 bytes a row. The default is put back after the upload.
  glPixelStorei(GL_UNPACK_ALIGNMENT, oneByte ? 1 : 4);
  glTexImage2D(GL_TEXTURE_2D, 0, oneByte ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0, oneByte ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, fill ? TexelsFrom(texture, 0, 0) : nullptr);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // One-byte textures read as their format promises: a mask in every channel, an alpha image as
  // black with that alpha.
  const GLint mask[4] = {GL_RED, GL_RED, GL_RED, GL_RED}, alpha[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED},
              rgba[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  const TextureFormat format = texture.Format();
  const GLint* channels = format == TextureFormat::Mask8 ? mask : format == TextureFormat::Alpha8 ? alpha : rgba;
  const GLenum swizzle[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A};
  // The swizzle is stored in the texture object, so each newly made texture needs it set again,
  // even when its texels come from a copy.
  for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, swizzle[i], channels[i]);
}

// Refreshes `area` of the bound GL texture, which already holds the rest of the image.
void UploadArea(const engine::Texture& texture, const TexelRect& area) {
  const bool oneByte = texture.Format() != TextureFormat::RGBA32;
  if (oneByte && !kHasTextureSwizzle) {
    const std::vector<std::uint8_t> texels = Widened(texture, area);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, oneByte ? 1 : 4);
  // The area's rows lie a full image width apart in memory: for an area 10 wide in an image 100
  // wide, GL must step 100 texels per row. The widened copy above is packed tightly and needs no
  // such step.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0, oneByte ? GL_RED : GL_RGBA,
                  GL_UNSIGNED_BYTE, TexelsFrom(texture, area.x0, area.y0));
  // Left set, this length would skew later uploads of images with another width.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace

Resources::Resources() : copyImages_(HasCopyImage()) {
  // The texture stays bound after this call, so the single white texel below lands in it.
  // Multiplying by white changes nothing, which lets a draw without a texture use the same program
  // as one with.
  white_ = NewTexture(false);
  const std::uint32_t white = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  // The locations 0, 2 and 3 match those declared in the quad vertex shader; 1 is the normal of
  // the world shader and stays off here.
  Attribute(0, 3, stride, offsetof(QuadVertex, position));
  Attribute(2, 2, stride, offsetof(QuadVertex, uv));
  Attribute(3, 4, stride, offsetof(QuadVertex, color));
  glBindVertexArray(0);
}

Resources::~Resources() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
}

// The mesh must not be null. The returned reference survives later insertions into the map, but
// not a Collect that erases its entry.
const GpuMesh& Resources::Mesh(const std::shared_ptr<const engine::Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  // Same address, other mesh: the old one died and this one must be uploaded afresh.
  if (gpu.source.owner_before(mesh) || mesh.owner_before(gpu.source)) gpu.revision = 0;
  // Storing the weak pointer keeps the old control block's address from being reused, which makes
  // the owner comparison reliable even after the mesh has died.
  gpu.source = mesh;
  if (gpu.revision != mesh->Revision()) Upload(*mesh, gpu);
  return gpu;
}

GLuint Resources::Texture(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return white_;
  GpuTexture& gpu = textures_[texture.get()];
  if (gpu.source.owner_before(texture) || texture.owner_before(gpu.source)) gpu.revision = 0;
  gpu.source = texture;
  auto* target = dynamic_cast<RenderTexture*>(texture.get());
  // A released render texture gets a new GPU copy if it is still drawn.
  if (target && !target->IsCreated() && gpu.id) {
    glDeleteTextures(1, &gpu.id);
    gpu.id = 0;
  }
  if (!gpu.id) {
    gpu.id = NewTexture(texture->filterMode == FilterMode::Bilinear);
    gpu.revision = 0;
  }
  if (gpu.revision != texture->Revision()) {
    const TexelRect changed = texture->TakeChangedArea();
    if (gpu.revision == 0) {
      // An entry taken over from a dead texture at the same address already has a name that
      // NewTexture did not just bind, so it is bound here.
      glBindTexture(GL_TEXTURE_2D, gpu.id);
      UploadWhole(*texture);
    } else {
      // A live copy is refreshed into new storage: writing into a texture that frames still queued
      // in the driver read makes it wait for them (milliseconds of the main thread under the software
      // rasteriser). The new copy takes the old one's texels on the GPU's side where it can, and only
      // the changed area from here.
      const GLuint old = gpu.id;
      gpu.id = NewTexture(texture->filterMode == FilterMode::Bilinear);
      if (copyImages_) {
        // Only the storage is made here, in the same format and size as the image, ready to
        // receive the copy. The old name is deleted after the copy has been issued.
        UploadWhole(*texture, false);
        CopyTexture2D(old, gpu.id, texture->Width(), texture->Height());
        if (!changed.Empty()) UploadArea(*texture, changed);
      } else {
        UploadWhole(*texture);
      }
      glDeleteTextures(1, &old);
    }
    gpu.revision = texture->Revision();
  }
  if (target) target->Create();
  return gpu.id;
}

void Resources::DrawQuadVertices(const std::vector<QuadVertex>& vertices) {
  if (vertices.empty()) return;
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // Giving the buffer new storage on each call lets the driver keep the old contents for draws
  // still in flight instead of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

// The GL names are deleted inside the predicate, just before the entry that holds them is erased;
// erasing alone would leak them.
void Resources::Collect() {
  std::erase_if(meshes_, [](const auto& entry) {
    const GpuMesh& m = entry.second;
    if (!m.source.expired()) return false;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    return true;
  });
  std::erase_if(textures_, [](const auto& entry) {
    if (!entry.second.source.expired()) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

}  // namespace engine::gl
