#pragma once
// Materials: how a surface looks. Shared by pointer: every renderer holding the same material
// sees a change to it (the route line's "_Color"); Renderer::material() makes a private copy.

#include <map>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace rt {

/// How a material mixes with what is behind it. Transparent and additive surfaces draw after
/// the opaque ones, far to near, without writing depth.
enum class BlendMode { Opaque = 0, Transparent = 1, Additive = 2 };

/// Colour, picture and named properties. Properties the renderer reads:
///   "_Color"         the base colour (same as `color`), multiplied with texture and vertex colours
///   "_MainTex"       the picture (same as `mainTexture`)
///   "_EmissionColor" light the surface gives off (same as `emission`)
///   "_FillAmount"    0..1: only the part with u <= fill is drawn (bars); missing means full
///   "_SkyColor", "_HorizonColor", "_GroundColor", "_Exponent"  on sky materials (Sky())
/// Any other name is kept and read back, for the game's own use.
class Material {
  RT_INSPECTABLE(Material)
 public:
  Material() = default;
  explicit Material(std::string name, Color color = Color::White());

  std::string name;
  Color color = Color::White();
  Color emission = Color::Black();
  std::shared_ptr<Texture> mainTexture;
  Vector2 mainTextureScale{1, 1};
  Vector2 mainTextureOffset{0, 0};
  BlendMode blend = BlendMode::Opaque;
  /// Ignores the lights: full colour everywhere (lines, signs, sprites).
  bool unlit = false;
  /// Draws both faces (skid marks, leaves); otherwise back faces are culled.
  bool doubleSided = false;
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;

  /// Writes a float property.
  void SetFloat(const std::string& property, float value);
  /// A float property, or 0 when it was never set.
  float GetFloat(const std::string& property) const;
  /// "_Color" and "_EmissionColor" go to their fields; other names to `colors`.
  void SetColor(const std::string& property, Color value);
  /// A colour property, or clear black (0, 0, 0, 0) when it was never set.
  Color GetColor(const std::string& property) const;
  /// Only "_MainTex" is drawn; other names are ignored with an error line.
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
  bool HasProperty(const std::string& property) const;
  /// The fill the renderer applies: "_FillAmount" clamped to 0..1, 1 when missing.
  float fill() const;

  /// A separate copy (a material instance), named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;
  static std::shared_ptr<Material> Create(std::string name, Color color = Color::White());
  /// A gradient sky: `sky` overhead, `horizon` at eye level, `ground` below; `exponent`
  /// shapes the blend (1 linear, larger keeps the horizon colour higher).
  static std::shared_ptr<Material> Sky(Color sky, Color horizon, Color ground,
                                       float exponent = 1.f);
};

}  // namespace rt
