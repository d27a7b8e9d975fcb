/*
 * Reaches component fields and operations by name through the inspection registry. FieldSlot finds
 * the first component of the named type and returns a slot, a pointer with its read and write
 * functions, which Set and Get then use; Call makes its own search for an operation. Text, SetText
 * and SetColor build on Get and Set. Nothing is kept between calls, and a failed lookup comes back
 * as false, nullopt or an empty string.
 */
#include "game/ui/ui_fields.h"

#include "engine/inspect/json_value.h"
#include "engine/inspect/value_ops.h"

namespace game {
namespace {

rt::inspect::Slot FieldSlot(rt::SceneObject* object, std::string_view type,
                            std::string_view field) {
  if (!object) return {};
  const rt::inspect::TypeInfo* info = rt::inspect::Registry::Find(type);
  if (!info || !info->fromComponent) return {};
  for (const auto& c : object->components()) {
    void* self = info->fromComponent(c.get());
    if (!self) continue;
    if (const rt::inspect::FieldInfo* f = info->FindField(field, self)) return f->getter(self);
    // The search ends at the first component of the type: a second one is not tried, even if the
    // first lacks the field.
    return {};
  }
  return {};
}

}  // namespace

bool UiFields::Set(rt::SceneObject* object, std::string_view type, std::string_view field,
                   const Json& value) {
  rt::inspect::Slot s = FieldSlot(object, type, field);
  // The slot is tested first, since an empty one has no ops to follow.
  if (!s || !s.ops->write) return false;
  std::string error;
  return s.ops->write(s.ptr, value, error);
}

std::optional<UiFields::Json> UiFields::Get(rt::SceneObject* object, std::string_view type,
                                            std::string_view field) {
  rt::inspect::Slot s = FieldSlot(object, type, field);
  if (!s || !s.ops->read) return std::nullopt;
  Json value;
  s.ops->read(s.ptr, value);
  return value;
}

bool UiFields::Call(rt::SceneObject* object, std::string_view type, std::string_view op,
                    const Json& args) {
  if (!object) return false;
  const rt::inspect::TypeInfo* info = rt::inspect::Registry::Find(type);
  if (!info || !info->fromComponent) return false;
  for (const auto& c : object->components()) {
    void* self = info->fromComponent(c.get());
    if (!self) continue;
    const rt::inspect::OpInfo* o = info->FindOp(op, self);
    if (!o) return false;
    // Result and error text are dropped; the caller learns only whether the call succeeded.
    Json result;
    std::string error;
    return o->call(self, args, result, error);
  }
  return false;
}

std::string UiFields::Text(rt::SceneObject* object) {
  std::optional<Json> v = Get(object, "Text", "text");
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

bool UiFields::SetText(rt::SceneObject* object, std::string_view text) {
  return Set(object, "Text", "text", Json(std::string(text)));
}

bool UiFields::SetColor(rt::SceneObject* object, std::string_view type, rt::Color color) {
  return Set(object, type, "color", Json::array({color.r, color.g, color.b, color.a}));
}

}  // namespace game
