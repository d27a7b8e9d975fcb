#pragma once
// Gamepads: SDL game controllers, opened as they are plugged in, with their events turned into
// the engine's input events. The window owns one; it needs no window of its own, so the whole
// path from a pad to the game's axes can be driven by a virtual pad in tests.

#include <memory>

#include "engine/input/input_events.h"

union SDL_Event;

namespace rt {

/// Axes arrive in -1..1 with up and right positive (SDL counts stick y downwards), triggers in
/// 0..1; buttons and axes carry the names of kGamepadButtonNames and kGamepadAxisNames. Every
/// event carries the pad's number in `finger`.
class Gamepads {
 public:
  /// Starts SDL's game controller support; without it (`started()` false) no pad ever shows.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  bool started() const { return started_; }
  /// Turns one SDL event into `out`; false when the event is not a pad's (or says nothing new,
  /// such as SDL announcing again a pad already open).
  bool Translate(const SDL_Event& event, InputEvent& out);
  int openCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool started_ = false;
};

}  // namespace rt
