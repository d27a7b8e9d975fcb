#pragma once
// The report of a headless run (--run-report FILE): what each day brought (orders offered,
// accepted, delivered and failed, cash in and out, fuel, crashes, distance, where the night was
// spent) and how the run went as a program (frame times, real-time multiple, peak memory).
// It watches the game from outside, the way a spectator keeps a tally, and changes nothing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/inspect/json_fwd.h"
#include "engine/math/vector.h"

namespace rt {
class SceneObject;
}

namespace app {

/// Frame times in fixed memory however long the run: counts in bins 1 % wide from 1 µs up, so
/// a quantile is known to within 1 % (the largest time is kept exactly).
class FrameTimes {
 public:
  static constexpr double kFirstMs = 0.001;
  static constexpr double kRatio = 1.01;
  static constexpr size_t kBins = 2400;  // up to about 23 s

  void Add(double ms);
  /// The q-th quantile (0..1) by the nearest rank, as its bin's upper edge (0 when empty).
  double Quantile(double q) const;
  double max() const { return max_; }
  uint64_t count() const { return count_; }

 private:
  std::vector<uint64_t> bins_ = std::vector<uint64_t>(kBins, 0);
  uint64_t count_ = 0;
  double max_ = 0;
};

/// The tally of one game day.
struct DayTally {
  int day = 1;
  int offered = 0;
  int accepted = 0;
  int delivered = 0;
  int failed = 0;
  /// Failed orders by why: "pickup" (the restaurant was not reached in time), "delivery"
  /// (the customer was not reached in time), "midnight" (midnight found the rider outdoors).
  std::map<std::string, int> failedWhy;
  float cashEarned = 0;
  float cashSpent = 0;
  /// Fuel put into the tank, in tanks (a refill from empty is 1).
  float fuelBought = 0;
  int crashes = 0;
  double km = 0;
  /// "home" or "outside".
  std::string night = "home";
  /// Resident memory when the day ended (or now, for the day under way), in megabytes.
  double rssMb = 0;
  /// The game's live heap when the day ended, in megabytes; kept in sanitizer builds only.
  double heapMb = 0;
};

/// Bodies found where nothing can be: a position that is not finite, or under the street.
struct PlaceFaults {
  int nonFinite = 0;
  int belowStreet = 0;
  /// The first object found at fault, for the log ("" when none).
  std::string first;
};

class RunReport {
 public:
  /// Looks at the game after one frame that took `frameSeconds` of wall-clock time.
  void Sample(double frameSeconds);
  /// Metres under the street level (y = 0) from which a body counts as fallen through.
  static constexpr float kBelowStreet = -2.f;
  /// Frames between two looks at every body (the city has hundreds).
  static constexpr int kPlaceCheckFrames = 90;

  /// Starts a new day's tally (the first call opens day `day`).
  void StartDay(int day);
  /// The day now being tallied (null before the first StartDay).
  DayTally* Today() { return days_.empty() ? nullptr : &days_.back(); }
  const std::vector<DayTally>& days() const { return days_; }
  const PlaceFaults& faults() const { return faults_; }
  /// Looks at every rigid body and character controller in the scene (done every
  /// kPlaceCheckFrames frames by Sample).
  void CheckPlaces();
  /// Place checks between two walks over every object for bodies (in between, only objects
  /// created since are looked at).
  static constexpr int kChecksPerWholeLook = 60;
  /// The resident memory now, in megabytes (0 when unknown).
  static double ResidentMegabytes();
  /// The bytes the game holds allocated now, in megabytes, as the address sanitizer counts
  /// them; a negative value in builds without it.
  static double LiveHeapMegabytes();

  /// The whole report; `gameSeconds` and `realSeconds` span the run.
  rt::inspect::Json ToJson(double gameSeconds, double realSeconds) const;
  /// Writes the report; false (with a log line) when the file cannot be written.
  bool Write(const std::string& path, double gameSeconds, double realSeconds) const;

  /// The resident memory high-water mark of this process, in megabytes.
  static double PeakResidentMegabytes();

 private:
  std::vector<DayTally> days_;
  FrameTimes frames_;
  PlaceFaults faults_;
  int framesToPlaceCheck_ = 0;
  // The objects with a body, as last found, and what the search has seen.
  void FindBodies(bool all);
  std::vector<rt::Ref<rt::SceneObject>> bodies_;
  uint32_t lastBodyScanId_ = 0;
  uint64_t bodiesVersion_ = ~uint64_t{0};
  int checksToWholeLook_ = 0;
  // What the previous frame showed, so edges are counted once.
  bool wasOffering_ = false;
  bool inOrder_ = false;
  bool wasPickupLeg_ = false;
  int lastDone_ = -1;
  int lastNightsOut_ = -1;
  int lastCrashes_ = -1;
  float lastCash_ = -1;
  float lastGas_ = -1;
  bool haveBike_ = false;
  rt::Vector3 lastBike_;
};

}  // namespace app
