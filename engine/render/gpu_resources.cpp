/*
 * Caches GL copies of meshes, textures and render targets, keyed by the address of the CPU object.
 * Each entry also holds a weak pointer to its owner, which keeps the cache from prolonging
 * lifetimes and exposes a reused address. The lookups compare owner and version (or size, for
 * targets), upload on a mismatch and otherwise return the stored copy; Sweep later deletes entries
 * whose owner has died. GL work here needs the context that created the objects.
 */
#include "engine/render/gpu_resources.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "engine/core/log.h"

namespace rt::gl {

namespace {
constexpr int kVertexFloats = 12;  // position 3, normal 3, uv 2, colour 4
}

// A mat4 attribute fills four consecutive vec4 slots, here 4 to 7. Matrices are 64 bytes apart and
// column c starts 16 * c bytes in: with offset 64, column 2 is at byte 96. The pointers are stored
// in the bound VAO, and GL_ARRAY_BUFFER is left on the instance buffer.
void PointInstanceAttributes(unsigned instanceBuffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (int c = 0; c < 4; ++c) {
    GLuint loc = static_cast<GLuint>(4 + c);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                          reinterpret_cast<const void*>(offset + static_cast<size_t>(c) * 16));
    // Advances once per instance instead of once per vertex.
    glVertexAttribDivisor(loc, 1);
  }
}

Resources::Resources() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // GL's default minifying filter expects mipmaps, and this texture has none.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Resources::~Resources() {
  // GL ignores the name 0, so a mesh entry that was refused before getting buffers needs no
  // special case.
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  glDeleteTextures(1, &white_);
}

void Resources::Upload(GpuMesh& gpu, const Mesh& mesh, unsigned instanceBuffer) {
  const size_t n = mesh.vertices.size();
  // The version is recorded before the check, so a refused mesh is logged once and not tried again
  // until its version changes.
  gpu.valid = false;
  gpu.version = mesh.version();
  for (uint32_t i : mesh.triangles) {
    if (i >= n) {
      Log::Error("mesh '" + mesh.name + "': triangle index " + std::to_string(i) + " is past its " +
                 std::to_string(n) + " vertices; not drawn");
      return;
    }
  }
  std::vector<float> data(n * kVertexFloats);
  for (size_t i = 0; i < n; ++i) {
    float* v = &data[i * kVertexFloats];
    const Vector3 p = mesh.vertices[i];
    // Short or missing lists are filled in: normal up, uv zero, colour white.
    const Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
    const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    const float values[kVertexFloats] = {p.x,  p.y,  p.z, nn.x, nn.y, nn.z,
                                         uv.x, uv.y, c.r, c.g,  c.b,  c.a};
    std::copy(values, values + kVertexFloats, v);
  }
  // The layout is recorded in the VAO once; later uploads only replace buffer contents.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const GLsizei stride = kVertexFloats * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset * sizeof(float)));
      // Offsets come to 0, 3, 6 and 8 floats, that is bytes 0, 12, 24 and 32.
      offset += static_cast<size_t>(sizes[a]);
    }
    // The VAO remembers this binding, which is why the index upload below does not bind the buffer
    // again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    PointInstanceAttributes(instanceBuffer, 0);
  } else {
    glBindVertexArray(gpu.vao);
  }
  const GLenum usage = mesh.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // Needed after both branches: PointInstanceAttributes leaves the instance buffer bound, and
  // binding a VAO does not restore GL_ARRAY_BUFFER.
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
               mesh.triangles.data(), usage);
  glBindVertexArray(0);
  // An incomplete last triangle is dropped: 8 indices draw 6.
  gpu.indexCount = static_cast<int>(mesh.triangles.size() - mesh.triangles.size() % 3);
  gpu.valid = gpu.indexCount > 0;
}

// The returned pointer stays valid as other meshes are added, since map nodes do not move, until
// Sweep erases the entry.
GpuMesh* Resources::MeshFor(const std::shared_ptr<Mesh>& mesh, unsigned instanceBuffer) {
  if (!mesh) return nullptr;
  if (mesh->released) {
    // Its lists are gone: only the copy uploaded for it can be drawn.
    auto it = meshes_.find(mesh.get());
    if (it == meshes_.end() || it->second.owner.lock() != mesh || !it->second.valid) return nullptr;
    return &it->second;
  }
  if (mesh->vertices.empty() || mesh->triangles.size() < 3) return nullptr;
  GpuMesh& gpu = meshes_[mesh.get()];
  // A freed mesh's address may be reused by a new one: the weak owner tells them apart.
  bool same = !gpu.owner.expired() && gpu.owner.lock() == mesh;
  if (!same || gpu.version != mesh->version()) {
    // A new mesh at an old address inherits that entry's GL names, and Upload refills them.
    gpu.owner = mesh;
    Upload(gpu, *mesh, instanceBuffer);
    // Only after a successful upload, because a refused mesh has no GPU copy to fall back on.
    // Swapping with an empty vector gives the memory back, which clear() would not.
    if (gpu.valid && mesh->releaseAfterUpload) {
      mesh->releasedVertexCount = static_cast<int>(mesh->vertices.size());
      for (auto* list : {&mesh->vertices, &mesh->normals}) std::vector<Vector3>().swap(*list);
      std::vector<Vector4>().swap(mesh->tangents);
      std::vector<Vector2>().swap(mesh->uv);
      std::vector<Color>().swap(mesh->colors);
      std::vector<uint32_t>().swap(mesh->triangles);
      mesh->released = true;
    }
  }
  return gpu.valid ? &gpu : nullptr;
}

unsigned Resources::TextureFor(const std::shared_ptr<Texture>& texture, bool& flipV) {
  flipV = false;
  if (!texture) return white_;
  if (texture->renderTarget) {
    auto it = targets_.find(texture.get());
    // A target that TargetFor has not set up yet shows white.
    if (it == targets_.end() || it->second.owner.lock() != texture) return white_;
    flipV = true;
    return it->second.color;
  }
  const size_t need =
      static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
  // The pixels were dropped after upload, so the stored copy is all there is. If they have been
  // filled in again, the normal version check below applies.
  if (texture->released && texture->pixels.size() < need) {
    auto it = textures_.find(texture.get());
    const bool kept = it != textures_.end() && it->second.owner.lock() == texture;
    return kept ? it->second.id : white_;
  }
  if (texture->width <= 0 || texture->height <= 0 || texture->pixels.size() < need) {
    return white_;
  }
  GpuTexture& gpu = textures_[texture.get()];
  bool same = !gpu.owner.expired() && gpu.owner.lock() == texture;
  if (same && gpu.version == texture->version) return gpu.id;
  gpu.owner = texture;
  gpu.version = texture->version;
  if (!gpu.id) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture->pixels.data());
  const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture->filter) {
    // Must follow the level 0 upload, from which the smaller levels are computed.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  // Later calls find `released` set and take the early branch above.
  if (texture->releaseAfterUpload) {
    std::vector<uint8_t>().swap(texture->pixels);
    texture->released = true;
  }
  return gpu.id;
}

GpuTarget* Resources::TargetFor(const RenderTexture& target) {
  if (!target.texture) return nullptr;
  GpuTarget& t = targets_[target.texture.get()];
  bool same = !t.owner.expired() && t.owner.lock() == target.texture;
  // No binding happens on this path, while a rebuild leaves the framebuffer bound, so callers
  // cannot rely on either.
  if (same && t.width == target.width && t.height == target.height) return &t;
  t.owner = target.texture;
  t.width = target.width;
  t.height = target.height;
  // Names are made once; a resize gives the same names new storage and loses the old picture.
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // Start black, as a camera that has not drawn yet shows nothing.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return &t;
}

void Resources::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the next entry, so the loop advances without touching the removed one.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.owner.expired()) {
      glDeleteFramebuffers(1, &it->second.fbo);
      glDeleteTextures(1, &it->second.color);
      glDeleteRenderbuffers(1, &it->second.depth);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt::gl
