/*
 * Stores templates by name in one map and, in a second map, the names that belong to each folder.
 * A folder keeps no template of its own: LoadAll looks every name up through Find, so it returns
 * copies of whatever is registered under that name at the time of the call.
 */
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

// Folder -> the names of its templates.
std::map<std::string, std::map<std::string, bool>, std::less<>>& Folders() {
  // The inner map serves as a sorted set: its keys give LoadAll its name order, and the bool is
  // not read.
  static std::map<std::string, std::map<std::string, bool>, std::less<>> folders;
  return folders;
}

}  // namespace

void TemplateLibrary::Register(rt::Template templ) {
  if (templ.name.empty() || !templ.build) {
    rt::Log::Error("TemplateLibrary: a template needs a name and a build function; not added");
    return;
  }
  // Copied out first, because templ itself is moved into the map in the same call that needs the
  // key.
  std::string name = templ.name;
  Templates().insert_or_assign(std::move(name), std::move(templ));
}

const rt::Template* TemplateLibrary::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto it = Templates().find(name);
  return it == Templates().end() ? nullptr : &it->second;
}

void TemplateLibrary::RegisterInFolder(std::string folder, rt::Template templ) {
  const std::string name = templ.name;
  Register(std::move(templ));
  // A refused template with a new name is not found here, so the folder gets no entry for it.
  if (Find(name)) Folders()[std::move(folder)][name] = true;
}

std::vector<rt::Template> TemplateLibrary::LoadAll(std::string_view folder) {
  std::vector<rt::Template> out;
  auto it = Folders().find(folder);
  if (it == Folders().end()) return out;
  for (const auto& [name, present] : it->second) {
    if (const rt::Template* t = Find(name)) out.push_back(*t);
  }
  return out;
}

void TemplateLibrary::Clear() {
  Templates().clear();
  Folders().clear();
}

}  // namespace game
