#pragma once
// The clock in the status bar of the phones (on screen and on the handlebar): the city clock
// as "HH:MM", written only when the minute changes.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/text.h"

namespace game {

class PhoneClock : public rt::Component {
  RT_INSPECTABLE(PhoneClock)
 public:
  /// The labels it writes (a dead label is skipped).
  std::vector<rt::Ref<rt::Text>> labels;
  /// What the labels show now.
  std::string shown;

  void OnFrame() override;

  /// "07:05" for hour 7.09; hours wrap into 0..24 and minutes round down.
  static std::string ClockText(float hour);
};

}  // namespace game
