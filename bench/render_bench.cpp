// A rendered frame off screen at 1280x720.
//   floor, city_like, city_like_moving: the city's own geometry (buildings with their facades,
//     shop fronts, signs, props, the edge) seen from a street at a rider's eye height, through
//     our renderer (culling, batching, sky, fog, soft shadows; `moving` rides the view down the
//     street) against the floor of one raw draw per mesh with a plain lit shader.
//     Goal: city_like_moving <= 2x floor.
//   real_city, real_city_riding: whole frames of the game itself (scene, HUD, minimap) as
//     `delivery` renders them off screen, standing by the house and with the driver bot
//     riding; frames per second = 1000 / ms.
// Counters: draw calls per frame, whether the shadow map was kept. BENCH_NO_SHADOWS=1 and
// BENCH_NO_FOG=1 leave those out of the city views, to see what each costs.
//
//   LP_NUM_THREADS=2 build/bench/render_bench --benchmark_format=json

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot_seat.h"
#include "app/game_app.h"
#include "app/screenshot.h"
#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

rt::OffscreenContext* Context() {
  static std::string error;
  static std::unique_ptr<rt::OffscreenContext> context = rt::OffscreenContext::Create(error);
  return context.get();
}

// The city's geometry, a sun, the sky and fog, and a camera on a street by the house looking
// along it: what a rider sees, without the riders and the HUD.
struct CityView {
  rt::Camera* camera = nullptr;
  rt::Vector3 start, along;
  size_t vertices = 0;  // of every mesh in the city
};

CityView BuildCityView() {
  const content::CityLayout city = content::CityLayout::Generate(content::CitySettings::Load());
  content::CityBuilder::Build(city);
  rt::SceneObject& sun = rt::CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  rt::Light& light = sun.Add<rt::Light>();
  light.type = rt::LightType::Directional;
  light.shadows = rt::LightShadows::Hard;
  rt::RenderSettings::SetSkybox(rt::Material::Sky({0.35f, 0.55f, 0.85f, 1}, {0.8f, 0.85f, 0.9f, 1},
                                                  {0.35f, 0.35f, 0.33f, 1}));
  rt::RenderSettings::fog = true;
  rt::SceneObject& view = rt::CreateObject("BenchCamera");
  view.SetTag("MainCamera");
  CityView v;
  v.camera = &view.Add<rt::Camera>();
  v.camera->farClipPlane = 1500;
  // Down the street in front of the house, from the kerb, at eye height on a bike.
  const rt::Vector3 at = city.bikeStart.position;
  v.start = {at.x, 1.6f, at.z};
  if (std::getenv("BENCH_NO_SHADOWS")) rt::RenderSettings::shadowDistance = 0;
  if (std::getenv("BENCH_NO_FOG")) rt::RenderSettings::fog = false;
  for (rt::MeshRenderer* r : rt::FindAll<rt::MeshRenderer>())
    if (r->filter() && r->filter()->mesh) v.vertices += r->filter()->mesh->vertices.size();
  v.along = {1, 0, 0};
  view.transform().SetPosition(v.start);
  view.transform().LookAt(v.start + v.along * 10.f + rt::Vector3{0, -0.6f, 0});
  return v;
}

// `moving` rides the view down the street at 13 m/s (a frame of 1/90 s): the shadow map then
// follows the view.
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
  const CityView v = BuildCityView();
  renderer->Render();
  glFinish();
  rt::Transform& eye = v.camera->transform();
  float travelled = 0;
  for (auto _ : state) {
    if (moving) {
      travelled = std::fmod(travelled + 13.f / 90.f, 200.f);
      eye.SetPosition(v.start + v.along * travelled);
    }
    renderer->Render();
    glFinish();  // the software rasteriser works until the frame is finished
  }
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["city_vertices"] = static_cast<double>(v.vertices);
  state.counters["meshes_drawn"] = renderer->stats().meshesDrawn;
  state.counters["shadows"] = renderer->stats().shadows ? 1 : 0;
  state.counters["shadow_map_reused"] = renderer->stats().shadowsReused ? 1 : 0;
  engine.Clear();
  rt::RenderSettings::Reset();
}

void BM_RenderFrame_city_like(benchmark::State& state) {
  RenderCity(state, false);
}

void BM_RenderFrame_city_like_moving(benchmark::State& state) {
  RenderCity(state, true);
}

// The whole game off screen, as `delivery --screenshot` draws it.
void RealCity(benchmark::State& state, bool riding) {
  rt::Log::SetEcho(false, false);
  app::RenderState& render = app::CurrentRenderState();
  render.offscreenRequested = true;
  {
    app::AppConfig config;
    config.headless = true;
    config.dataDir = std::filesystem::temp_directory_path() / "delivery-render-bench";
    std::filesystem::remove_all(config.dataDir);
    app::GameApp game(config);
    if (!render.renderer) {
      state.SkipWithError("no off-screen renderer");
      render = app::RenderState{};
      return;
    }
    game.Start("city");
    rt::Ref<game::Autopilot> bot;
    // Riding: let the bot get on the bike and under way first.
    for (int i = 0; i < (riding ? 20 * 90 : 90); ++i) {
      if (riding) bot = app::SeatAutopilotInCity(bot);
      game.Frame();
    }
    if (std::getenv("BENCH_NO_SHADOWS")) rt::RenderSettings::shadowDistance = 0;
    if (std::getenv("BENCH_NO_FOG")) rt::RenderSettings::fog = false;
    for (auto _ : state) {
      if (riding) bot = app::SeatAutopilotInCity(bot);
      game.Frame();
    }
    state.counters["draw_calls"] = render.renderer->stats().drawCalls;
    state.counters["shadow_map_reused"] = render.renderer->stats().shadowsReused ? 1 : 0;
    game.engine().SendApplicationQuit();
  }
  render = app::RenderState{};
  rt::RenderSettings::Reset();
}

void BM_RenderFrame_real_city(benchmark::State& state) {
  RealCity(state, false);
}

void BM_RenderFrame_real_city_riding(benchmark::State& state) {
  RealCity(state, true);
}

// The floor: one raw draw per mesh of the same city, a plain lit shader, no culling.
const char* kFloorVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec3 vNormal;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
  vNormal = mat3(uModel) * aNormal;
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
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indices = 0;
  rt::Matrix4 world;
};

FloorMesh UploadFloorMesh(const rt::Mesh& mesh, const rt::Matrix4& world) {
  FloorMesh f;
  f.world = world;
  std::vector<float> v;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const rt::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : rt::Vector3::Up();
    const rt::Color c = i < mesh.colors.size() ? mesh.colors[i] : rt::Color::White();
    v.insert(v.end(), {mesh.vertices[i].x, mesh.vertices[i].y, mesh.vertices[i].z, n.x, n.y, n.z,
                       c.r, c.g, c.b, c.a});
  }
  glGenVertexArrays(1, &f.vao);
  glBindVertexArray(f.vao);
  glGenBuffers(1, &f.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, f.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * 4), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 40, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<const void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<const void*>(24));
  glGenBuffers(1, &f.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, f.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * 4),
               mesh.triangles.data(), GL_STATIC_DRAW);
  f.indices = static_cast<GLsizei>(mesh.triangles.size());
  return f;
}

void BM_RenderFrame_floor(benchmark::State& state) {
  if (!Context()) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  rt::Engine engine;
  rt::Screen::SetSize(kWidth, kHeight);
  const CityView view = BuildCityView();
  std::vector<FloorMesh> meshes;
  for (rt::MeshRenderer* r : rt::FindAll<rt::MeshRenderer>()) {
    rt::MeshFilter* f = r->filter();
    if (!f || !f->mesh || !r->IsLive()) continue;
    r->worldBounds();  // fills the cached world matrix
    meshes.push_back(UploadFloorMesh(*f->mesh, r->cache.world));
  }
  const rt::Matrix4 viewProj = view.camera->projectionMatrix() * view.camera->worldToCameraMatrix();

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
  const GLint model = glGetUniformLocation(program, "uModel");
  int calls = 0;
  for (auto _ : state) {
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    calls = 0;
    for (const FloorMesh& m : meshes) {
      glUniformMatrix4fv(model, 1, GL_FALSE, m.world.m.data());
      glBindVertexArray(m.vao);
      glDrawElements(GL_TRIANGLES, m.indices, GL_UNSIGNED_INT, nullptr);
      ++calls;
    }
    glFinish();
  }
  state.counters["draw_calls"] = calls;
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  glDeleteProgram(program);
  for (FloorMesh& m : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint bufs[2] = {m.vbo, m.ibo};
    glDeleteBuffers(2, bufs);
  }
  glBindVertexArray(0);
  engine.Clear();
  rt::RenderSettings::Reset();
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
BENCHMARK(BM_RenderFrame_real_city)
    ->Name("BM_RenderFrame/real_city")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderFrame_real_city_riding)
    ->Name("BM_RenderFrame/real_city_riding")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
