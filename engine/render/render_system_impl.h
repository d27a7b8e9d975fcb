#pragma once
// The renderer's state between frames and the passes of a frame (renderer internals; the
// definitions are split by job: render_system.cpp the frame and output, render_lighting.cpp
// shaders, lights and shadows, render_passes.cpp what a camera draws).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_batches.h"
#include "engine/render/dynamic_geometry.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"

namespace rt {

namespace gl {
/// Discard threshold that never cuts (materials without "_FillAmount").
inline constexpr float kNoFill = 1e9f;
}  // namespace gl

struct RenderSystem::Impl {
  // The lit shader in the variants drawn so far, by feature bits (built on first use).
  struct LitVariant {
    gl::Program program;
    uint64_t pass = 0;  // the camera pass whose uniforms it holds
    bool failed = false;
  };
  std::map<int, std::unique_ptr<LitVariant>> litVariants;
  gl::Program depth, sky, flat, edge;
  gl::Program* current = nullptr;
  // What every lit variant needs for the current camera pass.
  struct PassUniforms {
    uint64_t id = 0;
    Matrix4 viewProj;
    Vector3 eye;
    int width = 1, height = 1;
    Light* sun = nullptr;
    bool shadows = false;
    int points = 0;
    float pointPos[32] = {};
    float pointColor[24] = {};
  } pass;
  gl::Resources* res = nullptr;
  unsigned instanceVbo = 0;
  unsigned flatVao = 0, flatVbo = 0;
  // Off-screen output.
  unsigned outFbo = 0, outColor = 0, outDepth = 0;
  int outWidth = 0, outHeight = 0, outSamples = 1;
  // A multisampled output is resolved into this one before it is read.
  unsigned resolveFbo = 0, resolveColor = 0;
  // The edge filter, or a resolution scale below 1, draws the scene here first (at sceneWidth
  // x sceneHeight), then filters or scales it into the output.
  unsigned edgeFbo = 0, edgeColor = 0, edgeDepth = 0, edgeVao = 0;
  int edgeWidth = 0, edgeHeight = 0;
  bool edgeOn = false;
  bool filterOn = false;
  int sceneWidth = 1280, sceneHeight = 720;
  int width = 1280, height = 720;
  bool offscreen = false;
  // Shadow map.
  unsigned shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  bool shadowsOn = false;
  // A shadow caster as the map saw it: mesh, its version and its world matrix.
  struct CasterKey {
    uintptr_t mesh = 0;
    uint32_t version = 0;
    std::array<float, 16> world{};
    uint64_t since = 0;  // the shadow frame it was first seen like this (not part of the key)
    bool operator==(const CasterKey& o) const {
      return mesh == o.mesh && version == o.version && world == o.world;
    }
    bool operator<(const CasterKey& o) const {
      if (mesh != o.mesh) return mesh < o.mesh;
      if (version != o.version) return version < o.version;
      return world < o.world;
    }
  };
  // Last frame's casters, and the static ones the static depth picture holds (both sorted).
  std::vector<CasterKey> lastCasters, staticCasters;
  unsigned staticShadowFbo = 0, staticShadowDepth = 0;
  bool staticValid = false;
  uint64_t shadowFrame = 0;
  Matrix4 shadowLastMatrix;
  bool shadowValid = false;
  Matrix4 shadowMatrix;
  float shadowStrength = 0;
  // Where the shadow map is centred, kept while the view stays near it.
  bool shadowHeld = false;
  Vector3 shadowHeldCentre, shadowHeldDir;
  float shadowHeldRadius = 0;
  int shadowHeldSize = 0;

  const UiDrawList* ui = nullptr;
  RenderStats stats;
  bool drewFrame = false;

  std::vector<float> instanceData;
  std::vector<gl::MeshDraw> opaque, transparent;
  std::vector<gl::FlatBatch> flats;
  std::vector<gl::FlatVertex> skyVertices;

  ~Impl();

  unsigned OutputFbo() const { return offscreen ? outFbo : 0; }
  // Where the cameras draw: the scene picture while it is in use, else the output.
  unsigned SceneFbo() const { return edgeOn ? edgeFbo : OutputFbo(); }
  // Sets up (or drops) the scene picture for this frame, at the resolution scale's size.
  void EnsureEdgeTarget();
  // Filters or scales the scene picture into the output.
  void DrawEdgeFilter();

  void EnsureOutput();
  // Resolves a multisampled off-screen picture so it can be read.
  void ResolveOutput();

  void EnsureShadowMap(int size);

  // Uploads the world matrices of `draws` and returns their byte offset in the buffer.
  void UploadInstances(const std::vector<gl::MeshDraw>& draws);

  // Draws `count` instances starting at instance `first` of the uploaded list.
  bool DrawInstances(const gl::MeshDraw& d, size_t first, size_t count);

  enum Feature {
    kFill = 1,
    kTexture = 2,
    kUnlit = 4,
    kShadows = 8,
    kPoints = 16,
    kOutline = 32,
    kFog = 64
  };

  int FeaturesOf(const Material* m) const;

  void BuildVariant(int features, LitVariant& v);

  // The lit program for `features`, in use and holding this pass's uniforms.
  gl::Program& UseLit(int features);

  void SetMaterial(const Material* m);

  static void SetBlend(BlendMode mode);

  Light* Sun() const;

  void RenderShadows(Light* sun, const Camera* view);

  // Starts a camera pass: the values every lit variant takes when first used in it.
  void BeginPass(const Matrix4& viewProj, Vector3 eye, Light* sun, int targetW, int targetH,
                 bool allowShadows);

  void ApplyPass(gl::Program& lit);

  void DrawOutlines(const Frustum& frustum, int cullingMask);

  // The gradient is worked out per vertex of a screen grid and interpolated: the software
  // rasteriser then only writes a colour per pixel, about the cost of a clear.
  void DrawSky(const Camera& cam);

  void DrawFlats(const Matrix4& viewProj);

  void BuildFlats(const gl::ViewInfo& view, const Frustum& frustum, int cullingMask);

  void DrawCamera(Camera& cam, Light* sun);
};

}  // namespace rt
