#include "game/rider/template_library.h"

#include <map>
#include <string>

#include "engine/core/log.h"

namespace game {
namespace {

std::map<std::string, rt::Template, std::less<>>& Templates() {
  static std::map<std::string, rt::Template, std::less<>> templates;
  return templates;
}

}  // namespace

void TemplateLibrary::Register(rt::Template templ) {
  if (templ.name.empty() || !templ.build) {
    rt::Log::Error("TemplateLibrary: a template needs a name and a build function; not added");
    return;
  }
  std::string name = templ.name;
  Templates().insert_or_assign(std::move(name), std::move(templ));
}

const rt::Template* TemplateLibrary::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto it = Templates().find(name);
  return it == Templates().end() ? nullptr : &it->second;
}

void TemplateLibrary::Clear() {
  Templates().clear();
}

}  // namespace game
