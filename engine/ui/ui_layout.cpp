/*
 * Works out where interface elements land on screen, and from that the pointer hit list and the
 * quads to draw. Build starts at each canvas and Visit recurses down, passing along the map to the
 * canvas plane, the rectangle and a context of alpha, blocking and clip. SpaceOf finds the
 * placement of a single element by walking up to its canvas and back down; both routes share
 * PlaceChild, which keeps them in agreement. Raycast reads the hit list left by the last Build, so
 * Build has to run first.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_group.h"

namespace rt::ui_detail {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

// Canvas units have their origin at the screen centre. Scaling comes first: at 1920x1080 and
// factor 2, (10, 0) becomes (20, 0), then (980, 540).
Affine2 OverlayToScreen(const Canvas& canvas) {
  const float s = canvas.ScaleFactorNow();
  const Vector2 half{Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f};
  return Affine2::Translate(half) * Affine2::Scale({s, s});
}

// True when p lies inside the convex quadrilateral (either winding; edges count as inside).
bool InsideQuad(const Vector2 q[4], Vector2 p) {
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = q[i], b = q[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive |= cross > 0;
    anyNegative |= cross < 0;
  }
  // A point outside sees both signs. If all corners coincide, each cross is zero and the test
  // passes, so Raycast rules out flat quads first.
  return !(anyPositive && anyNegative);
}

UiBox Bounds(const Vector2 q[4]) {
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].x);
    x1 = std::max(x1, q[i].x);
    y0 = std::min(y0, q[i].y);
    y1 = std::max(y1, q[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Degenerate(const Vector2 q[4]) {
  const UiBox b = Bounds(q);
  return !(b.width > 0 && b.height > 0);
}

}  // namespace

// The walk does not stop at the first canvas found: later finds overwrite root, so the topmost one
// wins.
const Canvas* RootCanvasOf(const SceneObject& object) {
  const Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (Canvas* c : t->object().GetAll<Canvas>()) {
      if (c->enabled()) {
        root = c;
        break;
      }
    }
  }
  return root;
}

UiBox CanvasRootRect(const Canvas& canvas) {
  if (canvas.renderMode == RenderMode::WorldSpace) {
    const UiRect* rt = canvas.object().Get<UiRect>();
    const Vector2 size = rt ? rt->sizeDelta : Vector2{100, 100};
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  const float s = canvas.ScaleFactorNow();
  // Dividing by the scale matches OverlayToScreen: 1920 pixels at factor 2 span -480..480, which
  // map back to 0..1920.
  const float w = Input::screenWidth() / s, h = Input::screenHeight() / s;
  return {-w * 0.5f, -h * 0.5f, w, h};
}

bool CanvasToScreen(const Canvas& canvas, Vector2 p, Vector2& screen) {
  if (canvas.renderMode != RenderMode::WorldSpace) {
    screen = OverlayToScreen(canvas).Apply(p);
    return true;
  }
  const Canvas::WorldProjector& project = Canvas::worldProjector();
  // With no projector, or a point it cannot project, `screen` keeps its old value.
  if (!project) return false;
  std::optional<Vector2> s = project(canvas.transform().TransformPoint({p.x, p.y, 0}));
  if (!s) return false;
  screen = *s;
  return true;
}

void PlaceChild(const UiBox& parentRect, const UiRect* rt, const Transform& transform,
                Affine2& localToParent, UiBox& rect) {
  if (!rt) {
    localToParent = Affine2{};
    rect = parentRect;
    return;
  }
  const Vector2 parentSize = parentRect.size();
  // Anchors are fractions of the parent. For a 100-unit parent centred on its origin, anchors 0
  // and 1 with sizeDelta -20, pivot 0.5 and no offset give size 80, pivotAt 0 and a rectangle
  // spanning -40..40 around the child's own pivot.
  const Vector2 lo = parentRect.min() + Mul(rt->anchorMin, parentSize);
  const Vector2 hi = parentRect.min() + Mul(rt->anchorMax, parentSize);
  const Vector2 size = (hi - lo) + rt->sizeDelta;
  const Vector2 pivotAt = lo + Mul(hi - lo, rt->pivot) + rt->anchoredPosition;
  rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  const Quaternion q = transform.localRotation();
  const Vector3 scale = transform.localScale();
  // Only x and y of the rotated axes are kept, so turning about x or y foreshortens the element on
  // the canvas plane.
  const Vector3 x = q * Vector3{scale.x, 0, 0};
  const Vector3 y = q * Vector3{0, scale.y, 0};
  localToParent = Affine2::FromAxes({x.x, x.y}, {y.x, y.y}, pivotAt);
}

bool SpaceOf(const SceneObject& object, UiSpace& out) {
  const Canvas* canvas = RootCanvasOf(object);
  if (!canvas) return false;
  std::vector<const SceneObject*> chain;  // object up to, not including, the canvas object
  for (const Transform* t = &object.transform(); t && &t->object() != &canvas->object();
       t = t->parent()) {
    chain.push_back(&t->object());
  }
  out.canvas = canvas;
  out.toCanvas = Affine2{};
  out.rect = CanvasRootRect(*canvas);
  // Placement needs the parent's rectangle first, so the chain is replayed from the canvas down.
  // For the canvas object itself it is empty and the root rectangle stands.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Affine2 local;
    UiBox rect;
    PlaceChild(out.rect, (*it)->Get<UiRect>(), (*it)->transform(), local, rect);
    out.toCanvas = out.toCanvas * local;
    out.rect = rect;
  }
  return true;
}

bool ScreenCorners(const UiSpace& space, const UiBox& r, Vector2 corners[4]) {
  const Vector2 local[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  if (space.canvas->renderMode != RenderMode::WorldSpace) {
    const Affine2 toScreen = OverlayToScreen(*space.canvas) * space.toCanvas;
    for (int i = 0; i < 4; ++i) corners[i] = toScreen.Apply(local[i]);
    return true;
  }
  for (int i = 0; i < 4; ++i) {
    // One failed corner fails the whole rectangle; the corners written so far are not a usable
    // result.
    if (!CanvasToScreen(*space.canvas, space.toCanvas.Apply(local[i]), corners[i])) return false;
  }
  return true;
}

bool UiLayoutPass::ToScreen(const Context& ctx, const Affine2& toCanvas, Vector2 p,
                            Vector2& out) const {
  if (!ctx.world) {
    out = (ctx.canvasToScreen * toCanvas).Apply(p);
    return true;
  }
  return CanvasToScreen(*ctx.canvas, toCanvas.Apply(p), out);
}

void UiLayoutPass::Build(UiDrawList* drawList) {
  // A glyph atlas that grows or starts over mid-walk moves the glyphs already placed: walk
  // again (the second walk finds every glyph in place).
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint64_t atlasGeneration = Font::AtlasGeneration();
    targets_.clear();
    if (drawList) {
      drawList->Clear();
      drawList->screenWidth = Input::screenWidth();
      drawList->screenHeight = Input::screenHeight();
    }
    for (Canvas* canvas : Canvas::DrawOrder()) {
      const bool world = canvas->renderMode == RenderMode::WorldSpace;
      Context ctx{canvas, world, world ? Affine2{} : OverlayToScreen(*canvas), 1.f, true,
                  false,  {}};
      Visit(canvas->object(), Affine2{}, CanvasRootRect(*canvas), ctx, drawList);
    }
    // Without a draw list no meshes are populated, so one walk is enough.
    if (!drawList || Font::AtlasGeneration() == atlasGeneration) return;
  }
}

void UiLayoutPass::Visit(SceneObject& object, const Affine2& toCanvas, const UiBox& rect,
                         Context ctx, UiDrawList* drawList) {
  if (!object.IsActive()) return;
  bool masked = false, draws = false;
  // Groups and clips are read before graphics are handled, so they affect graphics on this object
  // whatever the component order. ctx is a copy, so siblings do not see the changes.
  for (const auto& c : object.components()) {
    if (auto* g = dynamic_cast<UiGroup*>(c.get())) {
      if (!g->enabled()) continue;
      if (g->ignoreParentGroups) {
        // Reset before multiplying: below a parent at 0.5, an ignoring group at 0.8 draws at 0.8,
        // not 0.4. The clip stays in force.
        ctx.alpha = 1.f;
        ctx.blocks = true;
      }
      ctx.alpha *= std::clamp(g->alpha, 0.f, 1.f);
      ctx.blocks = ctx.blocks && g->blocksRaycasts;
    } else if (auto* m = dynamic_cast<UiClip*>(c.get())) {
      masked = masked || m->enabled();
    } else if (dynamic_cast<Graphic*>(c.get())) {
      draws = true;
    }
  }
  Vector2 corners[4];
  bool onScreen = false;
  if (masked || draws) {
    const Vector2 local[4] = {
        rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}};
    onScreen = true;
    for (int i = 0; i < 4 && onScreen; ++i) {
      onScreen = ToScreen(ctx, toCanvas, local[i], corners[i]);
    }
  }
  if (masked) {
    // A clip element that cannot be projected gives a zero-size box, which stops drawing below it.
    const UiBox box = onScreen ? Bounds(corners) : UiBox{};
    ctx.clip = ctx.clipped ? UiBox::Intersect(ctx.clip, box) : box;
    ctx.clipped = true;
  }
  for (const auto& c : object.components()) {
    auto* g = draws ? dynamic_cast<Graphic*>(c.get()) : nullptr;
    if (!g || !g->enabled() || !onScreen) continue;
    UiHitTarget hit;
    hit.graphic = g;
    std::copy(corners, corners + 4, hit.corners);
    hit.clipped = ctx.clipped;
    hit.clip = ctx.clip;
    hit.blocks = ctx.blocks;
    // Recorded before the alpha tests, so a fully transparent graphic can still catch the pointer.
    targets_.push_back(hit);
    if (!drawList) continue;
    const float alpha = ctx.alpha * g->stateAlpha;
    if (alpha <= 0.f || g->color.a * g->stateTint.a <= 0.f) continue;
    if (ctx.clipped && !(ctx.clip.width > 0 && ctx.clip.height > 0)) continue;
    mesh_.quads.clear();
    // Screen pixels per local unit along the bottom edge (100 units covering 200 pixels give 2),
    // or along the left edge when there is no width to divide by.
    mesh_.pixelScale =
        rect.width > 0 ? Vector2::Distance(corners[0], corners[1]) / rect.width
                       : Vector2::Distance(corners[0], corners[3]) / std::max(1e-6f, rect.height);
    g->PopulateMesh(mesh_, rect);
    const Affine2 toScreen = ctx.canvasToScreen * toCanvas;
    for (UiMeshQuad& q : mesh_.quads) {
      UiQuad out;
      bool ok = true;
      for (int i = 0; i < 4 && ok; ++i) {
        if (ctx.world) {
          ok = CanvasToScreen(*ctx.canvas, toCanvas.Apply(q.corners[i]), out.corners[i]);
        } else {
          out.corners[i] = toScreen.Apply(q.corners[i]);
        }
        out.uvs[i] = q.uvs[i];
      }
      // A quad with a corner that cannot be projected is dropped whole.
      if (!ok) continue;
      out.color = Multiply(q.color, g->stateTint);
      out.color.a *= alpha;
      if (out.color.a <= 0.f) continue;
      // The texture can be moved out because mesh_ is cleared before its next use.
      out.texture = std::move(q.texture);
      if (ctx.clipped) {
        out.clip[0] = ctx.clip.x;
        out.clip[1] = ctx.clip.y;
        out.clip[2] = ctx.clip.width;
        out.clip[3] = ctx.clip.height;
      }
      drawList->quads.push_back(std::move(out));
    }
  }
  // Children come after this object's own graphics, so within a canvas both lists run back to
  // front.
  for (Transform* child : object.transform().children()) {
    SceneObject& c = child->object();
    if (!c.IsActive()) continue;
    Affine2 local;
    UiBox childRect;
    PlaceChild(rect, c.Get<UiRect>(), c.transform(), local, childRect);
    Visit(c, toCanvas * local, childRect, ctx, drawList);
  }
}

SceneObject* UiLayoutPass::Raycast(Vector2 screen) const {
  // The last drawn is topmost, so the search runs backwards. Targets that do not block are
  // skipped, letting the point fall through to what lies beneath.
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    const UiHitTarget& t = *it;
    if (!t.blocks || !t.graphic->raycastTarget) continue;
    if (t.clipped && !t.clip.Contains(screen)) continue;
    if (Degenerate(t.corners) || !InsideQuad(t.corners, screen)) continue;
    return &t.graphic->object();
  }
  return nullptr;
}

}  // namespace rt::ui_detail
