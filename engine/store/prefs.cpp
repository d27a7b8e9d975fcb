/*
 * Forwards keyed reads and writes to one attached store, held in a global pointer that every call
 * checks first.
 */
#include "engine/store/prefs.h"

#include "engine/core/log.h"

namespace rt {
namespace {
// Not owned: whoever attached the store must call Use(nullptr) or attach another before destroying
// it.
KeyValueStore* g_store = nullptr;

// Logs once per lost write and returns null, which the setters and DeleteKey test before
// forwarding.
KeyValueStore* Writable(std::string_view key) {
  if (!g_store) Log::Error("no store attached: the write of '" + std::string(key) + "' is lost");
  return g_store;
}
}  // namespace

void Prefs::Use(KeyValueStore* store) {
  g_store = store;
}
KeyValueStore* Prefs::Current() {
  return g_store;
}

bool Prefs::HasKey(std::string_view key) {
  return g_store && g_store->HasKey(key);
}
int Prefs::GetInt(std::string_view key, int def) {
  return g_store ? g_store->GetInt(key, def) : def;
}
float Prefs::GetFloat(std::string_view key, float def) {
  return g_store ? g_store->GetFloat(key, def) : def;
}
// Only the chosen branch is evaluated, so `def` is still intact when no store is attached.
std::string Prefs::GetString(std::string_view key, std::string def) {
  return g_store ? g_store->GetString(key, std::move(def)) : def;
}
void Prefs::SetInt(std::string_view key, int value) {
  if (auto* s = Writable(key)) s->SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
  if (auto* s = Writable(key)) s->SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  if (auto* s = Writable(key)) s->SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
  if (auto* s = Writable(key)) s->DeleteKey(key);
}
void Prefs::DeleteAll() {
  if (g_store) g_store->DeleteAll();
}

}  // namespace rt
