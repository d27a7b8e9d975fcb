/*
 * Builds a skid streak from four-vertex meshes and keeps them in a queue ordered by age.
 * AddSegment takes a new or recycled segment from NextSegment, stamps its birth time and joins it
 * to the edge stored in lastposl_r. Age relies on that order to stop early, both when retiring and
 * when fading. The caller clears isskidding to end a streak and calls ReleaseAll before the
 * generator goes away.
 */
#include "game/vehicle/generate_skid.h"

#include <algorithm>
#include <cmath>

#include "engine/inspect/inspector.h"
#include "engine/render/mesh_renderer.h"

namespace game {

RT_INSPECT(GenerateSkid) {
  RT_FIELDS(i, width, groundoffset, destroyskidmarkstime, fadeTime, Resolution, maxSegments,
            ApplySound_Smoke, skidtrashholder, isskidding, lastwheelpos, lastposition,
            currentpositon, lastposl_r);
  RT_OPS(i, liveSegments);
}

RT_INSPECT(GenerateSkidSounds) {
  RT_FIELDS(i, isplayingskidsound);
}

namespace {

rt::Vector3 Side(rt::Vector3 c, rt::Vector3 last, rt::Vector3 normal) {
  // Zero on the first segment of a streak (no movement yet): that segment is degenerate.
  return rt::Vector3::Cross(c - last, normal).Normalized();
}

void Paint(rt::Mesh& mesh, float alpha) {
  mesh.colors.assign(4, rt::Color{1, 1, 1, alpha});
  mesh.MarkChanged();
}

}  // namespace

GenerateSkid::Segment& GenerateSkid::NextSegment() {
  // Drop segments whose object went away with the scene.
  while (!segments_.empty() && !segments_.front().object) segments_.pop_front();
  if (static_cast<int>(segments_.size()) >= std::max(1, maxSegments)) {
    // Copied before the pop, which destroys the front element. Moving it to the back keeps the
    // queue sorted, since AddSegment then gives it the newest birth time.
    Segment reused = segments_.front();
    segments_.pop_front();
    segments_.push_back(reused);
    return segments_.back();
  }
  rt::SceneObject& o = rt::CreateObject("SkidInstance", skidtrashholder.get());
  o.transform().SetPositionAndRotation(rt::Vector3::Zero(), rt::Quaternion::Identity());
  auto& filter = o.Add<rt::MeshFilter>();
  filter.mesh = std::make_shared<rt::Mesh>();
  filter.mesh->name = "SkidInstance";
  filter.mesh->MarkDynamic();
  o.Add<rt::MeshRenderer>();
  segments_.push_back(Segment{&o, &filter, 0, 1});
  return segments_.back();
}

void GenerateSkid::AddSegment(const rt::RaycastHit& hit) {
  Segment& seg = NextSegment();
  rt::SceneObject* o = seg.object.get();
  rt::MeshFilter* filter = seg.filter.get();
  if (!o || !filter || !filter->mesh) return;
  seg.born = rt::Time::gameAsDouble();
  seg.alpha = 1;

  // A new streak sets lastposition to c, so the Side call further down returns zero and this
  // quad's far edge shrinks to the point c. The next segment widens from that point.
  if (!isskidding) {
    rt::Vector3 c = hit.point + hit.normal * groundoffset;
    rt::Vector3 side = Side(c, lastposition, hit.normal);
    lastposl_r = {c + side * width, c - side * width};
    lastposition = c;
    isskidding = true;
  }
  rt::Vector3 c = hit.point + hit.normal * groundoffset;
  currentpositon = c;
  rt::Vector3 side = Side(c, lastposition, hit.normal);
  lastwheelpos = c;

  rt::Mesh& mesh = *filter->mesh;
  // Old edge first, then the new one. Vertices 2 and 3 become lastposl_r below, so the next quad
  // starts on exactly the same two points.
  mesh.vertices = {lastposl_r[1], lastposl_r[0], c + side * width, c - side * width};
  mesh.triangles = {0, 1, 2, 2, 3, 0};
  mesh.uv = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  // A recycled mesh may still carry faded colours, so full alpha is written again.
  mesh.colors.assign(4, rt::Color::White());
  mesh.RecalculateNormals();
  mesh.RecalculateTangents();
  lastposition = c;
  lastposl_r = {mesh.vertices[2], mesh.vertices[3]};

  if (auto* r = o->Get<rt::MeshRenderer>()) {
    r->SetSharedMaterial(material);
    r->castShadows = false;
  }
  if (!o->IsSelfActive()) o->SetActive(true);
}

void GenerateSkid::Age() {
  double now = rt::Time::gameAsDouble();
  while (!segments_.empty()) {
    Segment& oldest = segments_.front();
    if (oldest.object && now - oldest.born < destroyskidmarkstime) break;
    rt::Destroy(oldest.object.get());
    segments_.pop_front();
  }
  if (fadeTime <= 0.f) return;
  // With fadeTime 1.5 and 0.7 s left, 0.7 / 1.5 * 16 is about 7.5, which rounds up to 8 and gives
  // alpha 0.5.
  for (Segment& seg : segments_) {
    float left = destroyskidmarkstime - static_cast<float>(now - seg.born);
    if (left >= fadeTime) break;  // younger segments follow: none of them fades yet
    // Alpha in steps of 1/16, so a fading ribbon re-uploads a few times, not every frame.
    float alpha = std::ceil(std::clamp(left / fadeTime, 0.f, 1.f) * 16.f) / 16.f;
    rt::MeshFilter* filter = seg.filter.get();
    if (filter && filter->mesh && alpha != seg.alpha) {
      seg.alpha = alpha;
      Paint(*filter->mesh, alpha);
    }
  }
}

void GenerateSkid::ReleaseAll() {
  double now = rt::Time::gameAsDouble();
  for (Segment& seg : segments_) {
    float left = destroyskidmarkstime - static_cast<float>(now - seg.born);
    // A segment already past its lifetime gets a delay of 0 instead of a negative one.
    rt::Destroy(seg.object.get(), std::max(left, 0.f));
  }
  segments_.clear();
}

}  // namespace game
