/*
 * Manages the material slots and the private copy that the property setters and getters work on,
 * and numbers rendered frames so that a renderer can tell whether the last finished one drew it.
 */
#include "engine/render/renderer.h"

#include "engine/inspect/inspector.h"
#include "engine/render/render_frame.h"

namespace rt {

RT_INSPECT(Renderer) {
  RT_FIELDS(i, castShadows, receiveShadows, sortingOrder);
  RT_OPS(i, isVisible, SetMaterialColor, GetMaterialColor, SetMaterialFloat, GetMaterialFloat);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(std::move(m));
  } else {
    sharedMaterials[0] = std::move(m);
  }
}

std::shared_ptr<Material> Renderer::material() {
  std::shared_ptr<Material> current = sharedMaterial();
  // If slot 0 was replaced since the copy was made, the pointers differ and the new material is
  // cloned, so changes made to the old copy do not carry over.
  if (instance_ && current == instance_) return instance_;
  instance_ = current ? current->Clone() : Material::Create("Default");
  SetSharedMaterial(instance_);
  return instance_;
}

bool Renderer::isVisible() const {
  // Both numbers start at 0, so without the first test a renderer never drawn would count as
  // visible before any frame ended.
  return lastDrawnRender != 0 && lastDrawnRender == RenderFrame::Completed();
}

void Renderer::SetMaterialColor(std::string property, Color value) {
  material()->SetColor(property, value);
}

Color Renderer::GetMaterialColor(std::string property) {
  // Reading goes through material() too, so it can put a private copy in slot 0.
  return material()->GetColor(property);
}

void Renderer::SetMaterialFloat(std::string property, float value) {
  material()->SetFloat(property, value);
}

float Renderer::GetMaterialFloat(std::string property) {
  return material()->GetFloat(property);
}

}  // namespace rt

namespace rt {
namespace {
uint64_t gCurrentRender = 0;
uint64_t gCompletedRender = 0;
}  // namespace

uint64_t RenderFrame::Current() {
  return gCurrentRender;
}
uint64_t RenderFrame::Completed() {
  return gCompletedRender;
}
void RenderFrame::Begin() {
  ++gCurrentRender;
}
void RenderFrame::End() {
  gCompletedRender = gCurrentRender;
}

}  // namespace rt
