/*
 * Sets up the renderer's OpenGL programs and buffers, runs each frame and reads the finished
 * picture back. Create needs a current context, and SetOutput gives the size that the next Render
 * uses. Render fits the targets to the settings, draws shadows, lets each camera draw its scene,
 * filters or scales that scene into the output, adds the interface and resolves multisampling.
 * ReadPixels works only after a first Render. The Impl object holds the state shared by these
 * steps, including the instance buffer that each mesh list overwrites.
 */
#include "engine/render/render_system.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/render/component_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system_impl.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui_pass.h"

namespace rt {

RT_INSPECT(RenderStats) {
  RT_FIELDS(i, drawCalls, cameras, meshesDrawn, meshesCulled, uiQuads, shadows, shadowsReused,
            sceneWidth, sceneHeight);
}

// Needs the GL context current. For the output, resolve and edge targets, the framebuffer's name
// stands for its whole group, because the Ensure methods generate those names together.
RenderSystem::Impl::~Impl() {
  delete res;
  glDeleteBuffers(1, &instanceVbo);
  glDeleteBuffers(1, &flatVbo);
  glDeleteVertexArrays(1, &flatVao);
  if (outFbo) {
    glDeleteFramebuffers(1, &outFbo);
    glDeleteRenderbuffers(1, &outColor);
    glDeleteRenderbuffers(1, &outDepth);
  }
  if (resolveFbo) {
    glDeleteFramebuffers(1, &resolveFbo);
    glDeleteRenderbuffers(1, &resolveColor);
  }
  if (edgeFbo) {
    glDeleteFramebuffers(1, &edgeFbo);
    glDeleteTextures(1, &edgeColor);
    glDeleteRenderbuffers(1, &edgeDepth);
  }
  if (edgeVao) glDeleteVertexArrays(1, &edgeVao);
  if (shadowFbo) {
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTex);
    glDeleteFramebuffers(1, &staticShadowFbo);
    glDeleteRenderbuffers(1, &staticShadowDepth);
  }
}

void RenderSystem::Impl::EnsureOutput() {
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The inner max keeps the upper bound at 1 or more, as std::clamp is undefined when its bounds
  // cross. Asking for 8 where the driver allows 4 gives 4.
  const int samples = std::clamp(RenderSettings::antiAliasing, 1, std::max(1, int{maxSamples}));
  // Only off-screen output gets storage here, and only when the size or sample count has changed.
  if (!offscreen || (outFbo && outWidth == width && outHeight == height && outSamples == samples)) {
    return;
  }
  if (!outFbo) {
    glGenFramebuffers(1, &outFbo);
    glGenRenderbuffers(1, &outColor);
    glGenRenderbuffers(1, &outDepth);
  }
  outWidth = width;
  outHeight = height;
  outSamples = samples;
  glBindRenderbuffer(GL_RENDERBUFFER, outColor);
  // Zero asks for plain storage; the driver may round a request for 1 up to real multisampling.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width,
                                   height);
  glBindRenderbuffer(GL_RENDERBUFFER, outDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH24_STENCIL8,
                                   width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, outFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, outColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, outDepth);
  if (samples > 1) {
    // glReadPixels cannot read a multisampled framebuffer, so ResolveOutput copies the picture
    // into this single-sample one.
    if (!resolveFbo) {
      glGenFramebuffers(1, &resolveFbo);
      glGenRenderbuffers(1, &resolveColor);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
  }
}

void RenderSystem::Impl::EnsureEdgeTarget() {
  // std::clamp passes NaN through, and rounding that to an integer gives no usable size, so a
  // value that is not finite counts as 1.
  const float scale = std::isfinite(RenderSettings::resolutionScale)
                          ? std::clamp(RenderSettings::resolutionScale, 0.25f, 1.f)
                          : 1.f;
  sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  // Compared after rounding: 1280 pixels at 0.9999 still round to 1280, so such a scale adds no
  // pass.
  const bool scaled = sceneWidth != width || sceneHeight != height;
  // A multisampled output smooths its own edges; a scaled scene is filtered when asked.
  filterOn = RenderSettings::edgeFilter && (outSamples <= 1 || scaled);
  // A scaled scene needs the pass even with the filter off, to stretch it to the output size.
  edgeOn = filterOn || scaled;
  if (!edgeOn) {
    sceneWidth = width;
    sceneHeight = height;
  }
  if (!edgeOn || (edgeFbo && edgeWidth == sceneWidth && edgeHeight == sceneHeight)) return;
  if (!edgeFbo) {
    glGenFramebuffers(1, &edgeFbo);
    glGenTextures(1, &edgeColor);
    glGenRenderbuffers(1, &edgeDepth);
    glGenVertexArrays(1, &edgeVao);
  }
  edgeWidth = sceneWidth;
  edgeHeight = sceneHeight;
  glBindTexture(GL_TEXTURE_2D, edgeColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, edgeWidth, edgeHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  // The default minifying filter expects mipmaps, and this texture has a single level, so it would
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, edgeDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, edgeWidth, edgeHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, edgeFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, edgeColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            edgeDepth);
}

void RenderSystem::Impl::DrawEdgeFilter() {
  if (!edgeOn) return;
  glBindFramebuffer(GL_FRAMEBUFFER, OutputFbo());
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  edge.Use();
  current = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, edgeColor);
  glUniform1i(edge.Loc("uScene"), 0);
  glUniform1f(edge.Loc("uFilter"), filterOn ? 1.f : 0.f);
  glUniform2f(edge.Loc("uTexel"), 1.f / static_cast<float>(edgeWidth),
              1.f / static_cast<float>(edgeHeight));
  glBindVertexArray(edgeVao);
  // One triangle with no vertex buffer: the vertex shader has to make the positions itself. The
  // core profile still needs a vertex array bound, hence the empty `edgeVao`.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
}

void RenderSystem::Impl::ResolveOutput() {
  if (!offscreen || outSamples <= 1 || !resolveFbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, outFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
  // A multisample resolve needs source and target rectangles of equal size, so no scaling can
  // happen here.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, outFbo);
}

// Uploads the world matrices of `draws` and returns their byte offset in the buffer.
void RenderSystem::Impl::UploadInstances(const std::vector<gl::MeshDraw>& draws) {
  instanceData.resize(draws.size() * 16);
  for (size_t i = 0; i < draws.size(); ++i) {
    std::memcpy(&instanceData[i * 16], draws[i].world.m.data(), 16 * sizeof(float));
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // This replaces the whole buffer, so a list must be drawn before the next one is uploaded.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
               instanceData.data(), GL_STREAM_DRAW);
}

// Draws `count` instances starting at instance `first` of the uploaded list.
bool RenderSystem::Impl::DrawInstances(const gl::MeshDraw& d, size_t first, size_t count) {
  gl::GpuMesh* gpu = res->MeshFor(d.mesh, instanceVbo);
  if (!gpu) return false;
  glBindVertexArray(gpu->vao);
  // OpenGL 3.3 has no base-instance draw, so the attribute pointers move instead: instance 3
  // starts at byte 3 * 64 = 192. The vertex array stores them, so it must be bound first.
  gl::PointInstanceAttributes(instanceVbo, first * 16 * sizeof(float));
  glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  ++stats.drawCalls;
  return true;
}

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {}

RenderSystem::~RenderSystem() = default;

std::unique_ptr<RenderSystem> RenderSystem::Create(std::string& error) {
  // A context older than 3.0 rejects these queries and leaves the zeros, which the check below
  // refuses. Version 3.2 gives 32 and is refused too; 4.1 gives 41 and passes.
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major * 10 + minor < 33) {
    error = "OpenGL 3.3 is needed, the context offers " + std::to_string(major) + "." +
            std::to_string(minor);
    return nullptr;
  }
  std::unique_ptr<RenderSystem> r(new RenderSystem());
  Impl& m = *r->impl_;
  auto& plain = m.litVariants[0];
  plain = std::make_unique<Impl::LitVariant>();
  // The chain stops at the first program that fails, so `error` is about that one; `r` then goes
  // out of scope and destroys the half-built renderer.
  if (!plain->program.Build("lit", "#version 330 core\n", gl::kLitVertex, gl::kLitFragment,
                            error) ||
      !m.depth.Build("depth", gl::kDepthVertex, gl::kDepthFragment, error) ||
      !m.sky.Build("sky", gl::kSkyVertex, gl::kSkyFragment, error) ||
      !m.flat.Build("flat", gl::kFlatVertex, gl::kFlatFragment, error) ||
      !m.edge.Build("edge", gl::kEdgeVertex, gl::kEdgeFragment, error)) {
    return nullptr;
  }
  m.res = new gl::Resources();
  glGenBuffers(1, &m.instanceVbo);
  glGenVertexArrays(1, &m.flatVao);
  glGenBuffers(1, &m.flatVbo);
  glBindVertexArray(m.flatVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.flatVbo);
  const GLsizei stride = sizeof(gl::FlatVertex);
  // Offsets follow gl::FlatVertex: 3 floats from byte 0, 2 from 12, 4 from 20 and 2 from 36. A
  // change to that struct must be made here too, as the sky and the flats both draw through this
  // vertex array.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(20));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(36));
  glBindVertexArray(0);
  m.EnsureShadowMap(1);  // a depth texture is always bound to the shadow sampler
  return r;
}

void RenderSystem::SetOutput(int width, int height, bool offscreen) {
  // At least one pixel, since targets are allocated from these sizes. The storage itself follows
  // at the next Render.
  impl_->width = std::max(1, width);
  impl_->height = std::max(1, height);
  impl_->offscreen = offscreen;
}

int RenderSystem::width() const {
  return impl_->width;
}

int RenderSystem::height() const {
  return impl_->height;
}

void RenderSystem::SetUiDrawList(const UiDrawList* list) {
  // Only the pointer is kept, so the list must outlive the frames that draw it; null means no
  // interface.
  impl_->ui = list;
}

const RenderStats& RenderSystem::stats() const {
  // Refers to the live counters, which Render resets at its start; copy them to keep one frame's
  // numbers.
  return impl_->stats;
}

void RenderSystem::Render() {
  Impl& m = *impl_;
  RenderFrame::Begin();
  m.stats = {};
  // The interface pass of the last frame used its own program behind the lit one's back.
  m.current = nullptr;
  m.res->Sweep();
  // The order matters: EnsureEdgeTarget reads the sample count that EnsureOutput settles.
  m.EnsureOutput();
  m.EnsureEdgeTarget();
  // Every frame starts from the same state, whatever the context did before (other code,
  // a previous renderer on the same context).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the game's front faces wind clockwise on screen
  glCullFace(GL_BACK);
  std::vector<Camera*> cams = Camera::allCameras();
  // The first camera on the screen usually clears it; otherwise start from black.
  const Camera* firstOnScreen = nullptr;
  for (const Camera* c : cams) {
    if (!c->targetTexture) {
      firstOnScreen = c;
      break;
    }
  }
  // Also covers a frame in which no camera draws to the screen, which would otherwise keep old
  // pixels.
  if (!firstOnScreen || firstOnScreen->clearFlags == CameraClearFlags::Depth ||
      firstOnScreen->clearFlags == CameraClearFlags::Nothing) {
    glBindFramebuffer(GL_FRAMEBUFFER, m.SceneFbo());
    glViewport(0, 0, m.sceneWidth, m.sceneHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  Light* sun = m.Sun();
  // One shadow pass serves the whole frame, so it follows the main camera or else the first one on
  // the screen. `shadowView` stays null when there is neither.
  Camera* shadowView = Camera::main();
  if (!shadowView) {
    for (Camera* c : cams) {
      if (!c->targetTexture) {
        shadowView = c;
        break;
      }
    }
  }
  m.RenderShadows(sun, shadowView);
  for (Camera* c : cams) m.DrawCamera(*c, sun);
  m.DrawEdgeFilter();  // the scene only: the interface's text stays crisp, at full size
  m.stats.sceneWidth = m.sceneWidth;
  m.stats.sceneHeight = m.sceneHeight;

  if (m.ui && !m.ui->quads.empty()) {
    // The last camera may have left its texture's framebuffer bound, as DrawEdgeFilter returns
    // early when it has no work.
    glBindFramebuffer(GL_FRAMEBUFFER, m.OutputFbo());
    glViewport(0, 0, m.width, m.height);
    m.stats.drawCalls += gl::DrawUi(*m.ui, *m.res, m.flat, m.flatVao, m.flatVbo, m.width, m.height);
    m.stats.uiQuads = static_cast<int>(m.ui->quads.size());
  }
  glBindVertexArray(0);
  // Done after the interface pass, so the resolved picture includes it.
  m.ResolveOutput();
  m.drewFrame = true;
  RenderFrame::End();
}

bool RenderSystem::ReadPixels(Texture& out) const {
  const Impl& m = *impl_;
  if (!m.drewFrame) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER,
                    m.offscreen && m.outSamples > 1 && m.resolveFbo ? m.resolveFbo : m.OutputFbo());
  // A window's picture must be read before its buffers are swapped, as the back buffer's content
  // is undefined afterwards.
  if (!m.offscreen) glReadBuffer(GL_BACK);
  std::vector<uint8_t> raw(static_cast<size_t>(m.width) * static_cast<size_t>(m.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  out.width = m.width;
  out.height = m.height;
  out.pixels.resize(raw.size());
  const size_t row = static_cast<size_t>(m.width) * 4;
  // GL rows run bottom to top.
  for (int y = 0; y < m.height; ++y) {
    // In a picture 3 rows high, output row 0 takes GL row 2 and output row 2 takes GL row 0.
    std::memcpy(&out.pixels[static_cast<size_t>(y) * row],
                &raw[static_cast<size_t>(m.height - 1 - y) * row], row);
  }
  ++out.version;
  return true;
}

}  // namespace rt
