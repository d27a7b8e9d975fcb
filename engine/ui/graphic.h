#pragma once
// Base of everything an interface element draws: colour, pointer hits, and the quads it adds
// to the frame's draw list.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_geometry.h"

namespace rt {

class Canvas;
class UiRect;

/// One textured, tinted quadrilateral in an element's local units.
struct UiMeshQuad {
  /// bottom-left, bottom-right, top-right, top-left (a triangle repeats its last corner).
  Vector2 corners[4];
  /// Texture coordinates (0..1, v = 0 at the texture's top row).
  Vector2 uvs[4];
  Color color = Color::White();
  /// Null draws plain colour.
  std::shared_ptr<Texture> texture;
};

/// What a graphic draws this frame.
struct UiMesh {
  std::vector<UiMeshQuad> quads;
  /// Screen pixels per local unit where the graphic sits (text picks its glyph size by it).
  float pixelScale = 1.f;

  /// A rectangle whose texture coordinates run from `uvMin` at its bottom-left corner to
  /// `uvMax` at its top-right corner.
  void AddRect(const UiBox& r, Vector2 uvMin, Vector2 uvMax, Color color,
               std::shared_ptr<Texture> texture);
  /// A triangle (drawn as a quad whose last two corners coincide).
  void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC,
                   Color color, std::shared_ptr<Texture> texture);
};

/// An element that draws. Hidden objects, disabled graphics and a final alpha of 0 (colour
/// times the canvas groups above) draw nothing; a graphic with alpha 0 still catches the
/// pointer when `raycastTarget` is set (an invisible blocker).
class Graphic : public Component {
  RT_INSPECTABLE(Graphic)
 public:
  /// Multiplies the picture; alpha 0..1.
  Color color = Color::White();
  /// Pointer events can land on this graphic.
  bool raycastTarget = true;

  /// The element's UiRect, or nullptr (it then fills its parent's rectangle).
  UiRect* rectTransform() const;
  /// The canvas it draws on, or nullptr.
  Canvas* canvas() const;

  /// Adds the graphic's quads for its rectangle `rect` (local units, origin at the pivot).
  /// Colours are the graphic's own; the interface multiplies in tints and group alpha.
  virtual void PopulateMesh(UiMesh& mesh, const UiBox& rect) = 0;

  /// A multiplier set by the button, slider or toggle that uses this graphic to show its
  /// state (white when none does).
  Color stateTint = Color::White();
  /// An extra alpha factor set by a toggle for its check mark (1 when none does).
  float stateAlpha = 1.f;

 protected:
  Graphic() = default;
};

/// Component-wise product of two colours.
Color Multiply(Color a, Color b);

}  // namespace rt
