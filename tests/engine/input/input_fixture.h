/*
 * Gives input tests an engine that they drive by hand: the helpers only put events in a queue, and
 * Frame() is what makes them visible to the Input readers.
 */
#pragma once
// An engine with an input system, and helpers that queue the window's events.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace rt {

class InputFixture : public ::testing::Test {
 protected:
  InputFixture() { engine.AddSubsystem(input); }
  // The event queue is not part of the fixture, so it is emptied here; leftovers would reach the
  // next test's first frame.
  ~InputFixture() override {
    engine.RemoveSubsystem(input);
    TakeQueuedInputEvents();
  }

  // The ramp tests compute their expected values from this 1/90 second.
  void Frame() { engine.Frame(1.0 / 90.0); }
  static void Key(const char* name, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = name;
    QueueInputEvent(e);
  }
  static void Pointer(InputEvent::Kind kind, int finger, Vector2 at, int button = 0) {
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.button = button;
    e.position = at;
    QueueInputEvent(e);
  }
  static void Down(int finger, Vector2 at, int button = 0) {
    Pointer(InputEvent::Kind::PointerDown, finger, at, button);
  }
  static void Move(int finger, Vector2 at) { Pointer(InputEvent::Kind::PointerMove, finger, at); }
  static void Up(int finger, Vector2 at, int button = 0) {
    Pointer(InputEvent::Kind::PointerUp, finger, at, button);
  }

  Engine engine;
  InputSystem input;
};

}  // namespace rt
