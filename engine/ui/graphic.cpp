/*
 * Turns rectangles and triangles into the textured quads that interface elements draw, and lets a
 * graphic find its rectangle and canvas through its object.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace rt {

RT_INSPECT(Graphic) {
  RT_FIELDS(i, color, raycastTarget);
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void UiMesh::AddRect(const UiBox& r, Vector2 uvMin, Vector2 uvMax, Color color,
                     std::shared_ptr<Texture> texture) {
  UiMeshQuad q;
  q.corners[0] = {r.x, r.y};
  q.corners[1] = {r.x + r.width, r.y};
  q.corners[2] = {r.x + r.width, r.y + r.height};
  q.corners[3] = {r.x, r.y + r.height};
  // Since v is 0 at the texture's top row, an upright full picture passes uvMin (0, 1) and uvMax
  // (1, 0).
  q.uvs[0] = {uvMin.x, uvMin.y};
  q.uvs[1] = {uvMax.x, uvMin.y};
  q.uvs[2] = {uvMax.x, uvMax.y};
  q.uvs[3] = {uvMin.x, uvMax.y};
  q.color = color;
  q.texture = std::move(texture);
  quads.push_back(std::move(q));
}

void UiMesh::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC,
                         Color color, std::shared_ptr<Texture> texture) {
  UiMeshQuad q;
  q.corners[0] = a;
  q.corners[1] = b;
  q.corners[2] = c;
  // Repeating c gives the quad's second half no area, so triangles share the quad format.
  q.corners[3] = c;
  q.uvs[0] = uvA;
  q.uvs[1] = uvB;
  q.uvs[2] = uvC;
  q.uvs[3] = uvC;
  q.color = color;
  q.texture = std::move(texture);
  quads.push_back(std::move(q));
}

UiRect* Graphic::rectTransform() const {
  // Looked up on each call, so it follows components added or removed later.
  return object().Get<UiRect>();
}

Canvas* Graphic::canvas() const {
  return const_cast<Canvas*>(ui_detail::RootCanvasOf(object()));
}

}  // namespace rt
