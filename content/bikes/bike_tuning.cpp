/*
 * Reads the bike and surface tunings from their JSON files and hands them out as lists that are
 * never empty. The Fields specialisations tell the JSON reader which members each struct has. The
 * two Parse functions turn text into lists and fall back to built-in defaults, and Repair corrects
 * bike values the builders cannot work with. BikeTunings and SurfaceTunings load their file on
 * first call and keep the result, so later edits to the files show only after a restart.
 */
#include "content/bikes/bike_tuning.h"

#include "content/data_files.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

// These specialisations must come before the ReadText calls below, which need them to read the
// structs. A new tuning member has to be added to its list here too, or it keeps its default
// whatever the file says.
template <>
struct rt::json::Fields<content::DustLook> {
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(content::DustLook, color),
                                                RT_JSON_FIELD(content::DustLook, size));
};
template <>
struct rt::json::Fields<content::SurfaceTuning> {
  using T = content::SurfaceTuning;
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(T, SurfaceName), RT_JSON_FIELD(T, SurfaceTagName),
                       RT_JSON_FIELD(T, Dynamicfriction), RT_JSON_FIELD(T, SideGrip),
                       RT_JSON_FIELD(T, MaxSideSlipForce), RT_JSON_FIELD(T, MaxFowardSlipForce),
                       RT_JSON_FIELD(T, MaxSideRotationalForce), RT_JSON_FIELD(T, dust),
                       RT_JSON_FIELD(T, isEmit), RT_JSON_FIELD(T, tracks));
};
template <>
struct rt::json::Fields<content::WheelTuning> {
  using T = content::WheelTuning;
  static constexpr auto list = rt::json::fields(
      RT_JSON_FIELD(T, WheelRaduis), RT_JSON_FIELD(T, RestLenght), RT_JSON_FIELD(T, SpringConstant),
      RT_JSON_FIELD(T, DamperConstant), RT_JSON_FIELD(T, RiderWeight), RT_JSON_FIELD(T, wheelbase));
};
template <>
struct rt::json::Fields<content::EngineTuning> {
  using T = content::EngineTuning;
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(T, tone), RT_JSON_FIELD(T, BasePitch),
                       RT_JSON_FIELD(T, MaxPitch), RT_JSON_FIELD(T, OverloadPitchBoost));
};
template <>
struct rt::json::Fields<content::BikeLook> {
  using T = content::BikeLook;
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(T, body), RT_JSON_FIELD(T, frame),
                                                RT_JSON_FIELD(T, seat), RT_JSON_FIELD(T, style));
};
template <>
struct rt::json::Fields<content::BikeTuning> {
  using T = content::BikeTuning;
  static constexpr auto list = rt::json::fields(
      RT_JSON_FIELD(T, model), RT_JSON_FIELD(T, mass), RT_JSON_FIELD(T, drag),
      RT_JSON_FIELD(T, inertia), RT_JSON_FIELD(T, centerOfMass), RT_JSON_FIELD(T, OverRallTorque),
      RT_JSON_FIELD(T, Braketorque), RT_JSON_FIELD(T, ReverseTorque), RT_JSON_FIELD(T, RollTorque),
      RT_JSON_FIELD(T, SideLerpTorque), RT_JSON_FIELD(T, Balancingforce),
      RT_JSON_FIELD(T, NeckAngle), RT_JSON_FIELD(T, MaxSpeed), RT_JSON_FIELD(T, MaxGear),
      RT_JSON_FIELD(T, gearRatios), RT_JSON_FIELD(T, WheelieForce),
      RT_JSON_FIELD(T, ClutchForceFeedBack), RT_JSON_FIELD(T, GearTransmissionEffect),
      RT_JSON_FIELD(T, grip), RT_JSON_FIELD(T, wheels), RT_JSON_FIELD(T, engine),
      RT_JSON_FIELD(T, look));
};

namespace content {

namespace {

// The top level of the bike file: an object holding the list, not a bare list.
struct BikeTuningFile {
  std::vector<BikeTuning> bikes;
};
struct SurfaceFile {
  std::vector<SurfaceTuning> presets;
};

}  // namespace
}  // namespace content

// A specialisation of an rt::json template cannot be declared inside namespace content, so the
// namespace is closed above and opened again below.
template <>
struct rt::json::Fields<content::BikeTuningFile> {
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(content::BikeTuningFile, bikes));
};
template <>
struct rt::json::Fields<content::SurfaceFile> {
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(content::SurfaceFile, presets));
};

namespace content {

namespace {

// A vector member that is too short would index past its end in the template.
void Repair(BikeTuning& t, size_t index) {
  // A default-constructed tuning is the source of the replacement values, so they follow the
  // struct's own defaults.
  BikeTuning defaults;
  // BuildMachine reads elements 0 to 2 without checking; the same holds for centerOfMass.
  if (t.inertia.size() != 3) {
    rt::Log::Error("bike_tuning.json: bike " + std::to_string(index) +
                   " needs three inertia values; using the built-in ones");
    t.inertia = defaults.inertia;
  }
  if (t.centerOfMass.size() != 3) {
    rt::Log::Error("bike_tuning.json: bike " + std::to_string(index) +
                   " needs a centerOfMass of three values; using the built-in one");
    t.centerOfMass = defaults.centerOfMass;
  }
  if (t.mass <= 0.f) {
    rt::Log::Error("bike_tuning.json: bike " + std::to_string(index) +
                   " has no positive mass; using the built-in one");
    t.mass = defaults.mass;
  }
  // Written as a negation so that a NaN, which fails every comparison, is replaced as well.
  if (!(t.drag >= 0.f)) {
    rt::Log::Error("bike_tuning.json: bike " + std::to_string(index) +
                   " has a negative drag; using the built-in one");
    t.drag = defaults.drag;
  }
  // SurfaceRules divides by the grip, so zero must not get through. This and the wheel radius are
  // corrected without a log line.
  if (t.grip <= 0.f) t.grip = 1.f;
  if (t.wheels.WheelRaduis <= 0.f) t.wheels.WheelRaduis = defaults.wheels.WheelRaduis;
}

}  // namespace

// Always returns at least one bike. Unreadable text or an empty list gives a single default bike;
// otherwise each bike read is passed through Repair with its index, which appears in the error
// lines.
std::vector<BikeTuning> ParseBikeTunings(const std::string& text) {
  BikeTuningFile file;
  std::string error;
  if (!rt::json::ReadText(text, file, error) || file.bikes.empty()) {
    rt::Log::Error("bike_tuning.json: " + (error.empty() ? std::string("no bikes") : error) +
                   "; using the built-in street bike");
    return std::vector<BikeTuning>(1);
  }
  // Reading can succeed and still report an error. The bikes are then kept, with the problem
  // logged.
  if (!error.empty()) rt::Log::Error("bike_tuning.json: " + error + "; keeping built-in values");
  for (size_t i = 0; i < file.bikes.size(); ++i) Repair(file.bikes[i], i);
  return file.bikes;
}

// Follows the same fallback steps as ParseBikeTunings, but the presets are returned as read, with
// no repair of single values.
std::vector<SurfaceTuning> ParseSurfaceTunings(const std::string& text) {
  SurfaceFile file;
  std::string error;
  if (!rt::json::ReadText(text, file, error) || file.presets.empty()) {
    rt::Log::Error("surfaces.json: " + (error.empty() ? std::string("no presets") : error) +
                   "; using one built-in asphalt preset");
    return std::vector<SurfaceTuning>(1);
  }
  if (!error.empty()) rt::Log::Error("surfaces.json: " + error + "; keeping built-in values");
  return file.presets;
}

// The list is filled once and never changed, so references and indices into it stay good for the
// whole run.
const std::vector<BikeTuning>& BikeTunings() {
  static const std::vector<BikeTuning> tunings = [] {
    auto text = ReadDataFile("bike_tuning.json");
    std::vector<BikeTuning> out;
    if (text) out = ParseBikeTunings(*text);
    // Covers a file that could not be read, where the parser never ran. Callers count on one
    // entry: BikeTemplate returns the first, and RiderBikeTemplate takes a remainder by the count.
    if (out.empty()) out.resize(1);
    return out;
  }();
  return tunings;
}

// The order matters to the bike templates, where AssetsFor and SurfaceRules match materials to
// presets by position.
const std::vector<SurfaceTuning>& SurfaceTunings() {
  static const std::vector<SurfaceTuning> presets = [] {
    auto text = ReadDataFile("surfaces.json");
    std::vector<SurfaceTuning> out;
    if (text) out = ParseSurfaceTunings(*text);
    if (out.empty()) out.resize(1);
    return out;
  }();
  return presets;
}

}  // namespace content
