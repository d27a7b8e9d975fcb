#pragma once
// Rebinding the keys and gamepad buttons of the named actions: a key or button already bound
// to another action is refused (and named) until that one is changed, and everything can go
// back to the shipped bindings. The player's choices live in the store, one text per action.

#include <optional>
#include <string>

#include "engine/input/input_bindings.h"

namespace game {

class KeyRebinding {
 public:
  /// The action other than `action` that already uses key or button `control`, if any.
  /// Controls compare by their canonical names, so "return" and "Return" are the same key.
  static std::optional<std::string> Conflict(const rt::InputBindings& bindings,
                                             const std::string& action, const std::string& control,
                                             bool gamepad);
  /// Makes `control` the first key (or gamepad button) of `action`, replacing the one there.
  /// Refused, with `conflict` set to the other action's name, when another action uses it;
  /// false with an empty `conflict` for an unknown action or key.
  static bool Bind(rt::InputBindings& bindings, const std::string& action,
                   const std::string& control, bool gamepad, std::string& conflict);

  /// Store key of an action's keys and buttons ("Keys.Grab").
  static std::string StoreKey(const std::string& action);
  /// Writes every action's keys and buttons to the store.
  static void Save(const rt::InputBindings& bindings);
  /// `shipped` with the player's stored choices on top. A stored choice that names an unknown
  /// key or clashes with another action is dropped with a log line.
  static rt::InputBindings Load(const rt::InputBindings& shipped);
  /// Removes the stored choices.
  static void Forget(const rt::InputBindings& shipped);
};

}  // namespace game
