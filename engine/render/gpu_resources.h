#pragma once
// GPU copies of meshes, textures and render targets, uploaded on first use and again when
// their version changes; dropped once their owner is gone (renderer internals).

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace rt::gl {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  uint32_t version = 0;
  bool valid = false;  ///< false: the mesh was refused (bad indices) and is not drawn
  std::weak_ptr<Mesh> owner;
};

struct GpuTexture {
  unsigned id = 0;
  uint32_t version = 0;
  std::weak_ptr<Texture> owner;
};

struct GpuTarget {
  unsigned fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  std::weak_ptr<Texture> owner;
};

class Resources {
 public:
  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  /// The GPU copy of `mesh`, uploaded as needed; null for an empty or broken mesh.
  /// `instanceBuffer` is bound to the per-instance attributes when the VAO is made.
  GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh, unsigned instanceBuffer);
  /// The GL texture showing `texture`; a white 1x1 for null. `flipV` is set for render
  /// targets (their rows are bottom to top).
  unsigned TextureFor(const std::shared_ptr<Texture>& texture, bool& flipV);
  /// The framebuffer of a render texture, made or resized as needed.
  GpuTarget* TargetFor(const RenderTexture& target);
  unsigned white() const { return white_; }
  /// Frees copies whose owners were destroyed.
  void Sweep();

 private:
  void Upload(GpuMesh& gpu, const Mesh& mesh, unsigned instanceBuffer);
  std::map<const Mesh*, GpuMesh> meshes_;
  std::map<const Texture*, GpuTexture> textures_;
  std::map<const Texture*, GpuTarget> targets_;
  unsigned white_ = 0;
};

/// Binds the per-instance model matrix (attributes 4..7) of the bound VAO at `offset` bytes.
void PointInstanceAttributes(unsigned instanceBuffer, size_t offset);

}  // namespace rt::gl
