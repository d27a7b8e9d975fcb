// What one camera draws: opaque batches, outlines, the sky, then transparent things.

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

// Each Outline gathers the meshes found under its object and draws them as one group with its own
// width and colour. This must run after the opaque batches: they fill the depth the hull is tested
// against, and the upload here replaces their matrices in the shared instance buffer.
void RenderSystem::Impl::DrawOutlines(const Frustum& frustum, int cullingMask) {
  std::vector<gl::MeshDraw> hull;
  for (Outline* o : ComponentList<Outline>::All()) {
    if (!o->IsLive() || o->width <= 0) continue;
    hull.clear();
    for (MeshRenderer* r : o->object().FindAllInChildren<MeshRenderer>()) {
      // A mesh shows when the bit of its layer is set in the mask: layer 3 needs the bit worth 8.
      if (!r->enabled() || (cullingMask & (1 << r->object().layer())) == 0) continue;
      MeshFilter* f = r->filter();
      if (!f || !f->mesh || !frustum.Intersects(r->worldBounds())) continue;
      gl::MeshDraw d;
      d.mesh = f->mesh;
      d.world = r->cache.world;
      hull.push_back(std::move(d));
    }
    if (hull.empty()) continue;
    gl::Program& lit = UseLit(kOutline);
    glUniform1f(lit.Loc("uOutline"), std::clamp(o->width, 0.f, 32.f));
    lit.SetColor4("uColor", o->color);
    // The hull's back faces, pushed out, show only around the silhouette.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    UploadInstances(hull);
    for (size_t i = 0; i < hull.size(); ++i) DrawInstances(hull[i], i, 1);
    // Render sets the cull face only once per frame, so the next camera's meshes rely on this
    // being put back.
    glCullFace(GL_BACK);
  }
}

// The gradient is worked out per vertex of a screen grid and interpolated: the software
// rasteriser then only writes a colour per pixel, about the cost of a clear.
void RenderSystem::Impl::DrawSky(const Camera& cam) {
  const std::shared_ptr<Material>& m = RenderSettings::skybox();
  if (!m) return;
  const Color top = m->GetColor("_SkyColor"), horizon = m->GetColor("_HorizonColor"),
              bottom = m->GetColor("_GroundColor");
  // A missing exponent counts as 1, a straight blend. The lower bound matters: at 0, pow gives 1
  // for every height and the horizon colour would never appear.
  const float e =
      std::clamp(m->HasProperty("_Exponent") ? m->GetFloat("_Exponent") : 1.f, 0.01f, 64.f);
  const Transform& t = cam.transform();
  Vector3 f = t.forward(), r = t.right(), u = t.up();
  if (cam.orthographic) {
    r = u = Vector3::Zero();  // every pixel looks the same way
  } else {
    // Half the view's height at distance 1: 60 degrees gives 0.577, and an aspect of 2 makes half
    // the width 1.155. The clamp keeps the tangent positive and finite, as it blows up at 180
    // degrees.
    float h = std::tan(std::clamp(cam.fieldOfView, 1.f, 179.f) * 0.5f * 3.14159265f / 180.f);
    r *= h * cam.aspect();
    u *= h;
  }
  constexpr int kCols = 8, kRows = 64;
  auto vertex = [&](int c, int row) {
    float x = -1 + 2 * static_cast<float>(c) / kCols, y = -1 + 2 * static_cast<float>(row) / kRows;
    // The sine of the view ray's angle above the horizon. Its sign picks the upper or lower blend,
    // so pow never gets a negative base; a height of 0.25 with exponent 0.5 lands halfway from
    // horizon to top.
    float h = std::clamp((f + r * x + u * y).Normalized().y, -1.f, 1.f);
    Color col = h >= 0 ? Color::Lerp(horizon, top, std::pow(h, e))
                       : Color::Lerp(horizon, bottom, std::pow(-h, e));
    return gl::FlatVertex{x, y, 1, 0, 0, col.r, col.g, col.b, 1, 0, 1};
  };
  skyVertices.clear();
  for (int row = 0; row < kRows; ++row) {
    for (int c = 0; c < kCols; ++c) {
      gl::FlatVertex a = vertex(c, row), b = vertex(c, row + 1), cc = vertex(c + 1, row + 1),
                     d = vertex(c + 1, row);
      skyVertices.insert(skyVertices.end(), {a, b, cc, a, cc, d});
    }
  }
  // The sun: a disc with a fading halo where the directional light comes from, drawn with
  // the sky so only the sky's pixels pay for it.
  const size_t skyCount = skyVertices.size();
  if (pass.sun && pass.sun->intensity > 0 && !cam.orthographic) {
    const Vector3 toSun = pass.sun->transform().forward() * -1.f;
    const float ahead = Vector3::Dot(toSun, f);
    const float h = std::tan(std::clamp(cam.fieldOfView, 1.f, 179.f) * 0.5f * 3.14159265f / 180.f);
    // Dividing by `ahead` would show a sun behind the camera mirrored on the screen, and would
    // blow up near 90 degrees off axis; 0.05 cuts at about 87 degrees. The second test keeps the
    // sun until it is about 6 degrees below the horizon.
    if (ahead > 0.05f && toSun.y > -0.1f) {
      const float sx = Vector3::Dot(toSun, t.right()) / (ahead * h * cam.aspect());
      const float sy = Vector3::Dot(toSun, t.up()) / (ahead * h);
      const Color c = pass.sun->color;
      // Reaches 1 at a height of 0.25 and is 0 at the horizon or below, so the core runs from (1,
      // 0.75, 0.5) to (1, 0.98, 0.95).
      const float low = std::clamp(toSun.y * 4.f, 0.f, 1.f);  // redder near the horizon
      const Color core{1, 0.75f + 0.23f * low, 0.5f + 0.45f * low, 1};
      // Dividing by h ties the size to the field of view: at 60 degrees the disc spans 0.061 of
      // half the screen's height, and more when the view narrows. `at` divides x by the aspect to
      // keep the disc round.
      const float radius = 0.035f / h;
      constexpr int kSegments = 24;
      auto at = [&](float a, float r, Color col) {
        return gl::FlatVertex{sx + std::cos(a) * r / cam.aspect(),
                              sy + std::sin(a) * r,
                              1,
                              0,
                              0,
                              col.r,
                              col.g,
                              col.b,
                              col.a,
                              0,
                              1};
      };
      const Color glow{c.r, c.g * 0.9f, c.b * 0.75f, 0.45f}, clear{c.r, c.g, c.b, 0};
      for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
        const gl::FlatVertex centre = at(0, 0, core);
        // Core disc, then the halo ring from its rim out to four radii.
        skyVertices.insert(skyVertices.end(), {centre, at(a0, radius, core), at(a1, radius, core)});
        const gl::FlatVertex i0 = at(a0, radius, glow), i1 = at(a1, radius, glow),
                             o0 = at(a0, radius * 4, clear), o1 = at(a1, radius * 4, clear);
        skyVertices.insert(skyVertices.end(), {i0, o0, o1, i0, o1, i1});
      }
    }
  }
  sky.Use();
  // `current` remembers the lit program in use; clearing it makes the next lit draw bind its
  // program again.
  current = nullptr;
  // The sky's vertices have z 1, the cleared depth, and GL_LESS would reject such a tie. Depth
  // writes stay off so the scene's depth is left as the meshes wrote it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(flatVao);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(skyVertices.size() * sizeof(gl::FlatVertex)),
               skyVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skyCount));
  ++stats.drawCalls;
  // The sun's vertices follow the sky's in the same buffer, so a second call can blend them over
  // the finished gradient.
  if (skyVertices.size() > skyCount) {
    SetBlend(BlendMode::Transparent);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(skyCount),
                 static_cast<GLsizei>(skyVertices.size() - skyCount));
    ++stats.drawCalls;
    SetBlend(BlendMode::Opaque);
  }
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void RenderSystem::Impl::DrawFlats(const Matrix4& viewProj) {
  if (flats.empty()) return;
  // Lower sorting orders draw first and, within one order, the farthest first: (order 0, distance
  // 5), (0, 9), (1, 20) becomes (0, 9), (0, 5), (1, 20). The sort is stable, so ties keep the
  // order in which BuildFlats added them.
  std::stable_sort(flats.begin(), flats.end(), [](const gl::FlatBatch& a, const gl::FlatBatch& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.distance > b.distance;
  });
  flat.Use();
  current = nullptr;
  flat.SetMatrix("uViewProj", viewProj);
  glUniform1i(flat.Loc("uTex"), 0);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(flatVao);
  // Neighbours with the same picture and blend share one call.
  std::vector<gl::FlatVertex> run;
  for (size_t i = 0; i < flats.size();) {
    size_t j = i;
    run.clear();
    // Joining across another batch would break the sorted order, so textures A, A, B, A with one
    // blend give three calls. The first test compares a batch with itself, so a run holds at least
    // one batch and the outer loop moves on.
    while (j < flats.size() && flats[j].texture == flats[i].texture &&
           flats[j].blend == flats[i].blend) {
      run.insert(run.end(), flats[j].vertices.begin(), flats[j].vertices.end());
      ++j;
    }
    SetBlend(flats[i].blend);
    bool flip = false;
    unsigned id = res->TextureFor(flats[i].texture, flip);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glUniform1f(flat.Loc("uFlipV"), flip ? 1.f : 0.f);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.size() * sizeof(gl::FlatVertex)),
                 run.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(run.size()));
    ++stats.drawCalls;
    i = j;
  }
  SetBlend(BlendMode::Opaque);
}

void RenderSystem::Impl::BuildFlats(const gl::ViewInfo& view, const Frustum& frustum,
                                    int cullingMask) {
  flats.clear();
  const uint64_t frame = RenderFrame::Current();
  auto visible = [&](Renderer& r) {
    return r.IsLive() && (cullingMask & (1 << r.object().layer())) != 0;
  };
  auto keep = [&](Renderer& r, gl::FlatBatch& b, bool built) {
    if (!built || b.vertices.empty()) return;
    // Only renderers that produced vertices get this frame's stamp. The batch is then moved out,
    // so the caller must not use it afterwards.
    r.lastDrawnRender = frame;
    flats.push_back(std::move(b));
  };
  for (LineRenderer* l : ComponentList<LineRenderer>::All()) {
    if (!visible(*l)) continue;
    gl::FlatBatch b;
    bool built = gl::BuildLine(*l, view, b);
    keep(*l, b, built);
  }
  for (SpriteRenderer* s : ComponentList<SpriteRenderer>::All()) {
    if (!visible(*s)) continue;
    // Cull by a sphere around the sprite as big as its largest side.
    Vector3 sc = s->transform().lossyScale();
    // A 200 by 100 sprite at 100 pixels per unit and scale 3 gets radius 6. The floor of 1 on the
    // scale tests shrunken sprites at full size, and a missing sprite counts as one unit.
    float r = std::max({std::fabs(sc.x), std::fabs(sc.y), 1.f}) *
              (s->sprite && s->sprite->pixelsPerUnit > 0
                   ? std::max(s->sprite->width, s->sprite->height) / s->sprite->pixelsPerUnit
                   : 1.f);
    if (!frustum.Intersects({s->transform().position(), {r, r, r}})) continue;
    gl::FlatBatch b;
    bool built = gl::BuildSprite(*s, view, b);
    keep(*s, b, built);
  }
  for (ParticleSystem* p : ComponentList<ParticleSystem>::All()) {
    if (!visible(*p)) continue;
    gl::FlatBatch b;
    bool built = gl::BuildParticles(*p, view, b);
    keep(*p, b, built);
  }
}

void RenderSystem::Impl::DrawCamera(Camera& cam, Light* sun) {
  unsigned fbo = SceneFbo();
  int w = sceneWidth, h = sceneHeight;
  if (cam.targetTexture) {
    gl::GpuTarget* t = res->TargetFor(*cam.targetTexture);
    // Nothing has been bound or cleared yet, so a camera whose texture gets no target is skipped
    // whole.
    if (!t) return;
    fbo = t->fbo;
    w = t->width;
    h = t->height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, w, h);
  // glClear leaves the depth buffer alone while depth writes are off, so the mask must be on
  // before the clears below.
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
      // The sky fills every pixel the scene leaves, so only depth needs clearing.
      if (RenderSettings::skybox()) {
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      }
      [[fallthrough]];
    case CameraClearFlags::SolidColor: {
      Color c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  const Matrix4 viewM = cam.worldToCameraMatrix();
  const Matrix4 viewProj = cam.projectionMatrix() * viewM;
  const Frustum frustum = Frustum::FromMatrix(viewProj);
  const Vector3 eye = cam.transform().position();

  opaque.clear();
  transparent.clear();
  gl::CollectOptions opts;
  opts.cullingMask = cam.cullingMask;
  stats.meshesCulled += gl::CollectMeshes(frustum, eye, opts, opaque, transparent);
  stats.meshesDrawn += static_cast<int>(opaque.size() + transparent.size());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  SetBlend(BlendMode::Opaque);
  BeginPass(viewProj, eye, sun, w, h, cam.targetTexture == nullptr);
  std::vector<gl::Batch> batches = gl::MakeBatches(opaque);
  // `b.first` indexes both `opaque` and the uploaded matrices, so the list must keep its order
  // from here until the batches are drawn.
  UploadInstances(opaque);
  // An address used for comparison only and never read. Null would not do as the start value: a
  // first batch without a material would match it and skip SetMaterial.
  const Material* bound = reinterpret_cast<const Material*>(1);
  for (const gl::Batch& b : batches) {
    const gl::MeshDraw& d = opaque[b.first];
    if (d.material.get() != bound) {
      SetMaterial(d.material.get());
      bound = d.material.get();
    }
    DrawInstances(d, b.first, b.count);
  }
  DrawOutlines(frustum, cam.cullingMask);
  // Drawn after the opaque meshes and outlines, so the depth test drops the sky pixels they cover.
  if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam);

  if (!transparent.empty()) {
    // Sort before the upload, since the loop uses one index for the list and the instance buffer.
    // One call per mesh keeps the back-to-front order that blending depends on.
    gl::SortBackToFront(transparent);
    UploadInstances(transparent);
    for (size_t i = 0; i < transparent.size(); ++i) {
      SetMaterial(transparent[i].material.get());
      SetBlend(transparent[i].material->blend);
      DrawInstances(transparent[i], i, 1);
    }
    SetBlend(BlendMode::Opaque);
  }
  const Transform& ct = cam.transform();
  gl::ViewInfo view{eye, ct.right(), ct.up(), ct.forward()};
  // Flats come after the transparent meshes and are sorted only among themselves.
  BuildFlats(view, frustum, cam.cullingMask);
  DrawFlats(viewProj);
  ++stats.cameras;
}

}  // namespace rt
