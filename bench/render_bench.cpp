// A rendered frame off screen at 1280x720: 500 boxes with materials on a ground, through our
// renderer (culling, batching, sky, shadows) against the floor of one raw instanced draw of
// the same boxes and ground. Counters: draw calls per frame, whether the shadow map was kept.
// Goal: city_like <= 2x floor.
//
//   build/bench/render_bench --benchmark_format=json

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sample_scene.h"
#include "engine/render/screen.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

rt::OffscreenContext* Context() {
  static std::string error;
  static std::unique_ptr<rt::OffscreenContext> context = rt::OffscreenContext::Create(error);
  return context.get();
}

rt::SampleSceneOptions CityLike() {
  rt::SampleSceneOptions o;
  o.boxes = 500;
  o.materials = 12;
  o.extras = false;
  return o;
}

// `moving` nudges one box every frame, as the rider moves through the city: the shadow map is
// then redrawn each frame instead of kept.
void RenderCity(benchmark::State& state, bool moving) {
  if (!Context()) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  rt::Engine engine;
  std::string error;
  auto renderer = rt::RenderSystem::Create(error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer->SetOutput(kWidth, kHeight, true);
  rt::Screen::SetSize(kWidth, kHeight);
  rt::BuildRenderSampleScene(CityLike());
  renderer->Render();
  glFinish();
  rt::Transform& mover = rt::FindObject("Box 0")->transform();
  float t = 0;
  for (auto _ : state) {
    if (moving) {
      t += 0.01f;
      mover.SetPosition(rt::Vector3{std::fmod(t, 10.f) - 5.f, 0.5f, 0.f});
    }
    renderer->Render();
    glFinish();  // the software rasteriser works until the frame is finished
  }
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["meshes_drawn"] = renderer->stats().meshesDrawn;
  state.counters["shadows"] = renderer->stats().shadows ? 1 : 0;
  state.counters["shadow_map_reused"] = renderer->stats().shadowsReused ? 1 : 0;
  engine.Clear();
}

void BM_RenderFrame_city_like(benchmark::State& state) {
  RenderCity(state, false);
}

void BM_RenderFrame_city_like_moving(benchmark::State& state) {
  RenderCity(state, true);
}

// The floor: one instanced draw of the boxes and one of the ground, a plain lit shader.
const char* kFloorVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * aModel * vec4(aPos, 1.0);
  vNormal = mat3(aModel) * aNormal;
  vColor = aColor;
}
)";
const char* kFloorFs = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
  float ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
  fragColor = vec4(vColor.rgb * (0.4 + 0.6 * ndl), 1.0);
}
)";

GLuint Compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

struct FloorMesh {
  GLuint vao = 0, vbo = 0, ibo = 0, inst = 0;
  GLsizei indices = 0, instances = 0;
};

FloorMesh UploadFloorMesh(const rt::Mesh& mesh, const std::vector<float>& instanceData) {
  FloorMesh f;
  std::vector<float> v;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    v.insert(v.end(), {mesh.vertices[i].x, mesh.vertices[i].y, mesh.vertices[i].z,
                       mesh.normals[i].x, mesh.normals[i].y, mesh.normals[i].z});
  }
  glGenVertexArrays(1, &f.vao);
  glBindVertexArray(f.vao);
  glGenBuffers(1, &f.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, f.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * 4), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
  glGenBuffers(1, &f.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, f.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * 4),
               mesh.triangles.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &f.inst);
  glBindBuffer(GL_ARRAY_BUFFER, f.inst);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * 4),
               instanceData.data(), GL_STATIC_DRAW);
  for (GLuint c = 0; c < 5; ++c) {
    GLuint loc = c < 4 ? 4 + c : 8;
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 80, reinterpret_cast<const void*>(c * 16));
    glVertexAttribDivisor(loc, 1);
  }
  f.indices = static_cast<GLsizei>(mesh.triangles.size());
  f.instances = static_cast<GLsizei>(instanceData.size() / 20);
  return f;
}

void BM_RenderFrame_floor(benchmark::State& state) {
  if (!Context()) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  rt::Engine engine;
  rt::Screen::SetSize(kWidth, kHeight);
  rt::SceneObject& root = rt::BuildRenderSampleScene(CityLike());
  // The same boxes and ground, as world matrices and colours.
  std::vector<float> boxes, ground;
  for (rt::MeshRenderer* r : root.FindAllInChildren<rt::MeshRenderer>()) {
    r->worldBounds();  // fills the cached world matrix
    std::vector<float>& out = r->object().name() == "Ground" ? ground : boxes;
    out.insert(out.end(), r->cache.world.m.begin(), r->cache.world.m.end());
    rt::Color c = r->sharedMaterial()->color;
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
  }
  rt::Camera* cam = rt::Camera::main();
  const rt::Matrix4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
  FloorMesh boxMesh = UploadFloorMesh(*rt::Meshes::Box(), boxes);
  FloorMesh groundMesh = UploadFloorMesh(*rt::Meshes::Plane(60, 60), ground);

  GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, kFloorVs));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFloorFs));
  glLinkProgram(program);
  GLuint fbo, color, depth;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  glViewport(0, 0, kWidth, kHeight);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, viewProj.m.data());
  glUniform3f(glGetUniformLocation(program, "uLightDir"), 0.5f, -0.7f, 0.5f);
  int calls = 0;
  for (auto _ : state) {
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    calls = 0;
    for (const FloorMesh* m : {&groundMesh, &boxMesh}) {
      glBindVertexArray(m->vao);
      glDrawElementsInstanced(GL_TRIANGLES, m->indices, GL_UNSIGNED_INT, nullptr, m->instances);
      ++calls;
    }
    glFinish();
  }
  state.counters["draw_calls"] = calls;
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  glDeleteProgram(program);
  for (FloorMesh* m : {&groundMesh, &boxMesh}) {
    glDeleteVertexArrays(1, &m->vao);
    GLuint bufs[3] = {m->vbo, m->ibo, m->inst};
    glDeleteBuffers(3, bufs);
  }
  glBindVertexArray(0);
  engine.Clear();
}

}  // namespace

BENCHMARK(BM_RenderFrame_floor)
    ->Name("BM_RenderFrame/floor")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderFrame_city_like)
    ->Name("BM_RenderFrame/city_like")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderFrame_city_like_moving)
    ->Name("BM_RenderFrame/city_like_moving")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
