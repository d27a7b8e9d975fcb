// libFuzzer target for the JSON reader: any bytes go through Parse and through Read into a
// nested record that uses every supported member type. Beyond "no crash, no sanitizer report",
// it checks the promises callers rely on: the status agrees with the value and the error text,
// and a text that ReadText rejects leaves the record untouched.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/document.h"

namespace {

enum class Mode : int { Off = 0, On = 1 };

struct Unit {
  std::string id;
  float value = 0;
  friend bool operator==(const Unit&, const Unit&) = default;
};

struct Ladder {
  std::vector<Unit> listManualID;
  std::string idHi;
  std::optional<Unit> benchmark;
  friend bool operator==(const Ladder&, const Ladder&) = default;
};

struct Settings {
  int typeMediation = -1;
  unsigned char level = 0;
  long long big = 0;
  double ratio = 0;
  bool isEnable = false;
  Mode mode = Mode::Off;
  std::vector<std::string> listId;
  std::vector<int> numbers;
  std::vector<bool> flags;
  Ladder floors;
  std::vector<Ladder> ladders;
  std::map<std::string, Unit> byName;
  std::optional<std::map<std::string, Ladder>> optionalMap;
  rt::json::Value raw;
  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace

template <>
struct rt::json::Fields<Unit> {
  static constexpr auto list = fields(RT_JSON_FIELD(Unit, id), RT_JSON_FIELD(Unit, value));
};
template <>
struct rt::json::Fields<Ladder> {
  static constexpr auto list =
      fields(RT_JSON_FIELD(Ladder, listManualID), RT_JSON_FIELD(Ladder, idHi),
             RT_JSON_FIELD(Ladder, benchmark));
};
template <>
struct rt::json::Fields<Settings> {
  static constexpr auto list =
      fields(RT_JSON_FIELD(Settings, typeMediation), RT_JSON_FIELD(Settings, level),
             RT_JSON_FIELD(Settings, big), RT_JSON_FIELD(Settings, ratio),
             RT_JSON_FIELD(Settings, isEnable), RT_JSON_FIELD(Settings, mode),
             RT_JSON_FIELD(Settings, listId), RT_JSON_FIELD(Settings, numbers),
             RT_JSON_FIELD(Settings, flags), RT_JSON_FIELD(Settings, floors),
             RT_JSON_FIELD(Settings, ladders), RT_JSON_FIELD(Settings, byName),
             RT_JSON_FIELD(Settings, optionalMap), RT_JSON_FIELD(Settings, raw));
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const rt::json::Result parsed = rt::json::Parse(text);
  if (parsed.ok() == parsed.value.is_null()) std::abort();
  if ((parsed.status == rt::json::Status::Invalid) == parsed.error.empty()) std::abort();

  if (parsed.ok()) {
    Settings settings;
    std::vector<std::string> errors;
    if (rt::json::Read(parsed.value, settings, errors) != errors.empty()) std::abort();
    std::vector<Ladder> ladders;
    rt::json::Read(parsed.value, ladders, errors);
    std::map<std::string, Unit> units;
    rt::json::Read(parsed.value, units, errors);
  }

  Settings settings;
  const Settings untouched = settings;
  std::string error;
  if (!rt::json::ReadText(text, settings, error) && !(settings == untouched)) std::abort();
  return 0;
}
