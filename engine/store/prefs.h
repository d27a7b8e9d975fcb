#pragma once
// The game's view of the persistent store: one store per run, reached from anywhere by key,
// the way components read and write the player's progress and settings.

#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace rt {

class Prefs {
 public:
  /// Makes `store` the one the game uses (the app does this at start); null detaches it, after
  /// which reads give their defaults and writes are dropped with an error line.
  static void Use(KeyValueStore* store);
  static KeyValueStore* Current();

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.f);
  static std::string GetString(std::string_view key, std::string def = "");
  /// Each write is committed before it returns.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace rt
