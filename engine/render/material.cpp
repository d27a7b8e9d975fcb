/*
 * Stores a surface's look, sending each property name either to a dedicated field or to the
 * `floats` and `colors` maps. SetColor and GetColor share the same routing, so a built-in colour
 * is the same value whether reached by name or by field. Reading an unset name gives a default
 * instead of failing, and Sky() fills its material through the same setters.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"

namespace rt {

RT_INSPECT(Material) {
  RT_FIELDS(i, name, color, emission, mainTextureScale, mainTextureOffset, blend, unlit,
            doubleSided, floats, colors);
  RT_OPS(i, SetFloat, GetFloat, SetColor, GetColor, HasProperty);
}

Material::Material(std::string n, Color c) : name(std::move(n)), color(c) {}

void Material::SetFloat(const std::string& property, float value) {
  floats[property] = value;
}

float Material::GetFloat(const std::string& property) const {
  auto it = floats.find(property);
  return it == floats.end() ? 0.f : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
  // Built-in colours must not land in `colors`: GetColor tests these names first, so an entry
  // there would never be read back.
  if (property == "_Color") {
    color = value;
  } else if (property == "_EmissionColor") {
    emission = value;
  } else {
    colors[property] = value;
  }
}

Color Material::GetColor(const std::string& property) const {
  if (property == "_Color") return color;
  if (property == "_EmissionColor") return emission;
  auto it = colors.find(property);
  return it == colors.end() ? Color::Clear() : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  if (property == "_MainTex") {
    mainTexture = std::move(texture);
    return;
  }
  Log::Error("material '" + name + "': texture property '" + property +
             "' is not drawn; use \"_MainTex\"");
}

bool Material::HasProperty(const std::string& property) const {
  // Built-in names count as present even with no texture set, while "_FillAmount" counts only once
  // stored.
  if (property == "_Color" || property == "_EmissionColor" || property == "_MainTex") return true;
  return floats.count(property) > 0 || colors.count(property) > 0;
}

float Material::fill() const {
  // Unlike GetFloat, a missing value gives 1 here, not 0; a stored 1.4 gives 1 and -0.2 gives 0.
  auto it = floats.find("_FillAmount");
  return it == floats.end() ? 1.f : std::clamp(it->second, 0.f, 1.f);
}

std::shared_ptr<Material> Material::Clone() const {
  // The maps are copied, but the picture is a shared pointer, so both materials use one Texture.
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  return m;
}

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
  return std::make_shared<Material>(std::move(name), color);
}

std::shared_ptr<Material> Material::Sky(Color sky, Color horizon, Color ground, float exponent) {
  auto m = Create("Sky");
  m->unlit = true;
  m->SetColor("_SkyColor", sky);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_GroundColor", ground);
  m->SetFloat("_Exponent", exponent);
  return m;
}

}  // namespace rt
