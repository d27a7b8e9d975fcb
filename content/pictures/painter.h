#pragma once
// Draws smooth shapes and text into a region of an RGBA picture, for the icons, faces and
// signs the game makes at start instead of shipping image files. Shapes are signed distance
// functions with one pixel of soft edge, so they stay clean at any size the UI scales them to.

#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace content::pictures {

class Painter {
 public:
  /// Paints into the `w` x `h` pixel region at (x, y) of `target` (which must hold it).
  /// Shape coordinates run 0..1 across the region's width, y downwards; heights use the same
  /// unit, so a region twice as wide as tall spans 0..0.5 in y.
  Painter(rt::Texture& target, int x, int y, int w, int h);
  /// A square part of `outer`'s region: `size` units wide with its top left at (x, y).
  Painter(const Painter& outer, float x, float y, float size);

  /// Covers the whole region with `c` (alpha included: transparent clears it).
  void Fill(rt::Color c);
  void Disc(float cx, float cy, float r, rt::Color c);
  void Ellipse(float cx, float cy, float rx, float ry, rt::Color c);
  void Ring(float cx, float cy, float r, float thickness, rt::Color c);
  void RoundRect(float x0, float y0, float x1, float y1, float radius, rt::Color c);
  /// A stroke with round ends.
  void Line(float x0, float y0, float x1, float y1, float thickness, rt::Color c);
  /// A quadratic curve from (x0, y0) through control (cx, cy) to (x1, y1), as a round stroke.
  void Curve(float x0, float y0, float cx, float cy, float x1, float y1, float thickness,
             rt::Color c);
  /// A filled triangle.
  void Triangle(float ax, float ay, float bx, float by, float qx, float qy, rt::Color c);
  /// Any shape: `distance` gives the signed distance (negative inside) in region units.
  void Shape(const std::function<float(float, float)>& distance, rt::Color c);

  /// Text in the default bold font with its baseline's left end at (x, y), `height` units
  /// from baseline to cap top; returns the advance width in units. Draws nothing (0) when the
  /// system font is missing.
  float Text(const std::string& text, float x, float y, float height, rt::Color c);
  /// The width `Text` would take.
  float TextWidth(const std::string& text, float height) const;
  /// Text centred on x.
  void CentredText(const std::string& text, float cx, float y, float height, rt::Color c);

  float aspect() const { return static_cast<float>(h_) / static_cast<float>(w_); }

 private:
  void Blend(int px, int py, rt::Color c, float cover);
  rt::Texture& t_;
  int x_, y_, w_, h_;
};

/// A fresh transparent w x h picture.
std::shared_ptr<rt::Texture> NewPicture(const std::string& name, int w, int h);

}  // namespace content::pictures
