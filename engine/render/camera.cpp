/*
 * Keeps cameras in a shared list and converts between world points, viewport coordinates and
 * pixels. The constructor and destructor maintain the list that main() and allCameras() scan
 * afresh on every call. Each conversion rebuilds its matrices from the current transform and
 * fields, so edits take effect at once and nothing needs invalidating. Picture size feeds the
 * aspect ratio and the pixel scaling alike, so both follow the target texture when one is set.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/render/component_list.h"
#include "engine/render/screen.h"

namespace rt {

RT_INSPECT(Camera) {
  RT_FIELDS(i, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, clearFlags,
            backgroundColor, cullingMask, depth);
  RT_OPS(i, pixelWidth, pixelHeight, WorldToScreenPoint, WorldToViewportPoint);
}

Camera::Camera() {
  ComponentList<Camera>::Add(this);
}

// The list holds raw pointers, so leaving it here keeps later scans from reaching a destroyed
// camera.
Camera::~Camera() {
  ComponentList<Camera>::Remove(this);
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : ComponentList<Camera>::All()) {
    if (!c->IsLive() || !c->HasTag("MainCamera")) continue;
    // Removal moves the last entry into the gap, so list order is not creation order; the lowest
    // id gives a stable choice.
    if (!best || c->id() < best->id()) best = c;
  }
  return best;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : ComponentList<Camera>::All()) {
    if (c->IsLive()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->id() < b->id();
  });
  return out;
}

int Camera::pixelWidth() const {
  return targetTexture ? targetTexture->width : Screen::width();
}

int Camera::pixelHeight() const {
  return targetTexture ? targetTexture->height : Screen::height();
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4 Camera::worldToCameraMatrix() const {
  return Matrix4::View(transform().position(), transform().rotation());
}

Matrix4 Camera::projectionMatrix() const {
  // Near is fixed first because far depends on it: near 0.3 with far 0.1 gives 0.3 and 0.31, never
  // an empty or inverted range.
  float n = std::max(0.01f, nearClipPlane);
  float f = std::max(n + 0.01f, farClipPlane);
  if (orthographic)
    return Matrix4::Orthographic(std::max(0.001f, orthographicSize), aspect(), n, f);
  return Matrix4::Perspective(std::clamp(fieldOfView, 1.f, 179.f), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Matrix4 view = worldToCameraMatrix();
  Vector4 eye = view.Multiply({world.x, world.y, world.z, 1});
  Vector4 clip = projectionMatrix().Multiply(eye);
  float w = clip.w;
  // A point in the camera's own plane has w near 0; keeping the sign while enforcing a minimum
  // size avoids dividing by zero.
  if (std::abs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
  // Eye space looks down -z, so the distance in front is -eye.z.
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 origin, dir;
  ScreenPointToRay({screen.x, screen.y}, origin, dir);
  // Distance is measured along the camera's forward axis, as WorldToScreenPoint reports it.
  Vector3 fwd = transform().forward();
  float along = Vector3::Dot(dir, fwd);
  Vector3 camPos = transform().position();
  // The orthographic ray starts on the near plane, so that distance is already covered: z 10 with
  // near 0.3 moves 9.7 forward.
  if (orthographic) return origin + fwd * (screen.z - std::max(0.01f, nearClipPlane));
  if (along < 1e-6f) return camPos;
  // The ray is longer than its forward part: with `along` 0.5, a depth of 10 needs 20 units along
  // the ray.
  return camPos + dir * (screen.z / along);
}

void Camera::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
  Matrix4 inv = (projectionMatrix() * worldToCameraMatrix()).Inverse();
  // Pixels map to -1..1: x 200 in a width of 800 becomes -0.5. Unprojecting at depths -1 and 1
  // then gives the ray's near and far points.
  float nx = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
  float ny = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
  Vector3 a = inv.MultiplyPoint({nx, ny, -1});
  Vector3 b = inv.MultiplyPoint({nx, ny, 1});
  origin = a;
  direction = (b - a).Normalized();
}

}  // namespace rt
