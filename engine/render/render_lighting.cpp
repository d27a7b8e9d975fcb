// Shaders by feature, the lights of a camera pass, and the directional light's shadow map.

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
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

using gl::kNoFill;

void RenderSystem::Impl::EnsureShadowMap(int size) {
  if (shadowFbo && shadowSize == size) return;
  shadowValid = false;
  staticValid = false;
  if (!shadowFbo) {
    glGenFramebuffers(1, &shadowFbo);
    glGenTextures(1, &shadowTex);
    glGenFramebuffers(1, &staticShadowFbo);
    glGenRenderbuffers(1, &staticShadowDepth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, staticShadowDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
  glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            staticShadowDepth);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  shadowSize = size;
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Linear filtering makes each comparison a 2x2 percentage-closer filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

int RenderSystem::Impl::FeaturesOf(const Material* m) const {
  int f = 0;
  if (m && m->HasProperty("_FillAmount")) f |= kFill;
  if (m && m->mainTexture) f |= kTexture;
  if (RenderSettings::fog && !(f & kOutline)) f |= kFog;
  if (m && m->unlit) return f | kUnlit;
  if (pass.shadows) f |= kShadows;
  if (pass.points > 0) f |= kPoints;
  return f;
}

void RenderSystem::Impl::BuildVariant(int features, LitVariant& v) {
  std::string header = "#version 330 core\n";
  const std::pair<int, const char*> defines[] = {
      {kFill, "USE_FILL"},       {kTexture, "USE_TEXTURE"},     {kUnlit, "UNLIT"},
      {kShadows, "USE_SHADOWS"}, {kPoints, "USE_POINT_LIGHTS"}, {kOutline, "OUTLINE"},
      {kFog, "USE_FOG"}};
  for (const auto& [bit, name] : defines) {
    if (features & bit) header += std::string("#define ") + name + " 1\n";
  }
  std::string error;
  if (!v.program.Build("lit", header.c_str(), gl::kLitVertex, gl::kLitFragment, error)) {
    Log::Error("shader variant " + std::to_string(features) + " failed; drawing plain: " + error);
    v.failed = true;
  }
}

// The lit program for `features`, in use and holding this pass's uniforms.
gl::Program& RenderSystem::Impl::UseLit(int features) {
  std::unique_ptr<LitVariant>& slot = litVariants[features];
  if (!slot) {
    slot = std::make_unique<LitVariant>();
    BuildVariant(features, *slot);
  }
  LitVariant* v = slot.get();
  if (v->failed) v = litVariants[0].get();  // built at start, so always there
  if (current != &v->program) {
    v->program.Use();
    current = &v->program;
  }
  if (v->pass != pass.id) {
    ApplyPass(v->program);
    v->pass = pass.id;
  }
  return v->program;
}

void RenderSystem::Impl::SetMaterial(const Material* m) {
  gl::Program& lit = UseLit(FeaturesOf(m));
  lit.SetColor4("uColor", m ? m->color : Color::White());
  lit.SetColor3("uEmission", m ? m->emission : Color::Black());
  bool flip = false;
  std::shared_ptr<Texture> tex = m ? m->mainTexture : nullptr;
  unsigned id = res->TextureFor(tex, flip);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, id);
  glUniform1f(lit.Loc("uFill"), m && m->HasProperty("_FillAmount") ? m->fill() : kNoFill);
  Vector2 s = m ? m->mainTextureScale : Vector2{1, 1}, o = m ? m->mainTextureOffset : Vector2{};
  glUniform4f(lit.Loc("uUvTransform"), s.x, s.y, o.x, o.y);
  if (m && m->doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

void RenderSystem::Impl::SetBlend(BlendMode mode) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (mode == BlendMode::Additive) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

Light* RenderSystem::Impl::Sun() const {
  Light* best = nullptr;
  for (Light* l : ComponentList<Light>::All()) {
    if (l->type != LightType::Directional || !l->IsLive()) continue;
    if (!best || l->id() < best->id()) best = l;
  }
  return best;
}

void RenderSystem::Impl::RenderShadows(Light* sun, const Camera* view) {
  shadowsOn = false;
  if (!sun || sun->shadows == LightShadows::None || !view || RenderSettings::shadowDistance <= 0 ||
      sun->intensity <= 0) {
    return;
  }
  const int size = std::clamp(RenderSettings::shadowResolution, 256, 4096);
  EnsureShadowMap(size);
  const float radius = RenderSettings::shadowDistance / 2;
  const Quaternion rot = sun->transform().rotation();
  const Vector3 dir = rot * Vector3::Forward();
  const Vector3 right = rot * Vector3::Right(), up = rot * Vector3::Up();
  // The map is fitted round the ground just ahead of the view, where the rider is, and stays
  // put until the view has moved a few metres: a camera that only sways keeps the same map,
  // and with the casters still the map is reused whole.
  Vector3 wanted = view->transform().position() + view->transform().forward() * (radius * 0.55f);
  const bool sameLight = shadowHeld && Vector3::Distance(shadowHeldDir, dir) < 1e-4f &&
                         shadowHeldRadius == radius && shadowHeldSize == size;
  if (!sameLight || Vector3::Distance(wanted, shadowHeldCentre) > radius * 0.12f) {
    shadowHeldCentre = wanted;
    shadowHeldDir = dir;
    shadowHeldRadius = radius;
    shadowHeldSize = size;
    shadowHeld = true;
  }
  Vector3 centre = shadowHeldCentre;
  // Snap the centre to whole shadow texels so the edges do not crawl as the map moves.
  const float texel = 2 * radius / static_cast<float>(size);
  float cx = Vector3::Dot(centre, right), cy = Vector3::Dot(centre, up);
  centre +=
      right * (std::floor(cx / texel) * texel - cx) + up * (std::floor(cy / texel) * texel - cy);
  const float back = radius + 150.f;  // catches tall casters between the sun and the area
  Matrix4 lightView = Matrix4::View(centre - dir * back, rot);
  Matrix4 lightProj = Matrix4::Orthographic(radius, 1.f, 0.1f, back + radius * 2);
  shadowMatrix = lightProj * lightView;
  Frustum fr = Frustum::FromMatrix(shadowMatrix);
  opaque.clear();
  transparent.clear();
  gl::CollectOptions opts;
  opts.shadowCastersOnly = true;
  gl::CollectMeshes(fr, centre, opts, opaque, transparent);
  shadowsOn = true;
  shadowStrength = std::clamp(sun->shadowStrength, 0.f, 1.f);
  stats.shadows = true;
  // The map only changes when the light's view or a caster does: a still scene (menus, a
  // parked rider) keeps last frame's map and saves the whole pass. Casters that were already
  // there last frame, unmoved, are the static part: drawn once into a depth picture of their
  // own and copied in, so a walking rider or a passing car redraws only itself.
  std::vector<CasterKey> now(opaque.size());
  for (size_t i = 0; i < opaque.size(); ++i) {
    const gl::MeshDraw& d = opaque[i];
    now[i].mesh = reinterpret_cast<uintptr_t>(d.mesh.get());
    now[i].version = d.mesh->version();
    std::copy(d.world.m.begin(), d.world.m.end(), now[i].world.begin());
  }
  std::vector<gl::MeshDraw> statics, moved;
  std::vector<CasterKey> staticNow;
  // Static means unmoved for a while: things that move only on physics steps stand still on
  // some frames, and must not flip the static part back and forth.
  constexpr uint64_t kStillFrames = 30;
  ++shadowFrame;
  for (size_t i = 0; i < opaque.size(); ++i) {
    auto it = std::lower_bound(lastCasters.begin(), lastCasters.end(), now[i]);
    const bool seen = it != lastCasters.end() && *it == now[i];
    now[i].since = seen ? it->since : shadowFrame;
    if (shadowFrame - now[i].since >= kStillFrames) {
      statics.push_back(opaque[i]);
      staticNow.push_back(now[i]);
    } else {
      moved.push_back(opaque[i]);
    }
  }
  std::sort(now.begin(), now.end());
  lastCasters = std::move(now);
  std::sort(staticNow.begin(), staticNow.end());
  const bool sameView = shadowValid && std::equal(shadowMatrix.m.begin(), shadowMatrix.m.end(),
                                                  shadowLastMatrix.m.begin());
  const bool staticKept = sameView && staticValid && staticNow == staticCasters;
  shadowLastMatrix = shadowMatrix;
  shadowValid = true;
  if (staticKept && moved.empty()) {
    stats.shadowsReused = true;
    return;
  }
  // Depth writes need the depth test on; a fresh context starts with it off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  depth.Use();
  current = nullptr;
  depth.SetMatrix("uViewProj", shadowMatrix);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  auto drawCasters = [&](std::vector<gl::MeshDraw>& casters) {
    if (casters.empty()) return;
    std::vector<gl::Batch> batches = gl::MakeBatches(casters);
    UploadInstances(casters);
    for (const gl::Batch& b : batches) {
      // Closed models cast from their lit side alone, half the rasterising; double-sided
      // surfaces (leaves, skid marks) cast from both.
      const Material* m = casters[b.first].material.get();
      if (m && m->doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
      DrawInstances(casters[b.first], b.first, b.count);
    }
  };
  if (!staticKept) {
    glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFbo);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(statics);
    staticCasters = std::move(staticNow);
    staticValid = true;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo);
  glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, size, size);
  drawCasters(moved);
  glEnable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Starts a camera pass: the values every lit variant takes when first used in it.
void RenderSystem::Impl::BeginPass(const Matrix4& viewProj, Vector3 eye, Light* sun, int targetW,
                                   int targetH, bool allowShadows) {
  ++pass.id;
  pass.viewProj = viewProj;
  pass.eye = eye;
  pass.width = targetW;
  pass.height = targetH;
  pass.sun = sun;
  pass.shadows = shadowsOn && allowShadows;
  // The nearest point lights to this camera.
  std::vector<std::pair<float, Light*>> points;
  for (Light* l : ComponentList<Light>::All()) {
    if (l->type == LightType::Directional || !l->IsLive() || l->intensity <= 0) continue;
    points.push_back({Vector3::Distance(l->transform().position(), eye), l});
  }
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->id() < b.second->id();
  });
  pass.points = std::min<int>(static_cast<int>(points.size()),
                              std::clamp(RenderSettings::maxPointLights, 0, 8));
  for (int i = 0; i < pass.points; ++i) {
    Light* l = points[static_cast<size_t>(i)].second;
    Vector3 p = l->transform().position();
    float* pos = &pass.pointPos[i * 4];
    float* col = &pass.pointColor[i * 3];
    pos[0] = p.x;
    pos[1] = p.y;
    pos[2] = p.z;
    pos[3] = std::max(0.01f, l->range);
    col[0] = l->color.r * l->intensity;
    col[1] = l->color.g * l->intensity;
    col[2] = l->color.b * l->intensity;
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glActiveTexture(GL_TEXTURE0);
}

void RenderSystem::Impl::ApplyPass(gl::Program& lit) {
  lit.SetMatrix("uViewProj", pass.viewProj);
  glUniform2f(lit.Loc("uViewport"), static_cast<float>(pass.width),
              static_cast<float>(pass.height));
  glUniform1f(lit.Loc("uOutline"), 0.f);
  const float amb = RenderSettings::ambientIntensity;
  lit.SetColor3("uAmbSky", RenderSettings::ambientSkyColor, amb);
  lit.SetColor3("uAmbEquator", RenderSettings::ambientEquatorColor, amb);
  lit.SetColor3("uAmbGround", RenderSettings::ambientGroundColor, amb);
  if (pass.sun) {
    Vector3 d = pass.sun->transform().forward();
    glUniform3f(lit.Loc("uLightDir"), d.x, d.y, d.z);
    lit.SetColor3("uLightColor", pass.sun->color, std::max(0.f, pass.sun->intensity));
  } else {
    glUniform3f(lit.Loc("uLightDir"), 0, -1, 0);
    glUniform3f(lit.Loc("uLightColor"), 0, 0, 0);
  }
  glUniform1i(lit.Loc("uPointCount"), pass.points);
  if (pass.points > 0) {
    glUniform4fv(lit.Loc("uPointPos"), pass.points, pass.pointPos);
    glUniform3fv(lit.Loc("uPointColor"), pass.points, pass.pointColor);
  }
  glUniform1f(lit.Loc("uShadowStrength"), shadowStrength);
  const float texel = 1.f / static_cast<float>(std::max(1, shadowSize));
  glUniform2f(lit.Loc("uShadowTexel"), texel, texel);
  glUniform3f(lit.Loc("uEye"), pass.eye.x, pass.eye.y, pass.eye.z);
  lit.SetColor3("uFogColor", RenderSettings::fogColor, 1.f);
  const float start = std::max(0.f, RenderSettings::fogStartDistance);
  const float end = std::max(start + 0.01f, RenderSettings::fogEndDistance);
  glUniform3f(lit.Loc("uFog"), start, 1.f / (end - start),
              std::clamp(RenderSettings::fogDensity, 0.f, 1.f));
  lit.SetMatrix("uShadowMatrix", shadowMatrix);
  glUniform1i(lit.Loc("uTex"), 0);
  glUniform1i(lit.Loc("uShadowMap"), 1);
}

}  // namespace rt
