/*
 * Opens SDL game controllers as they appear and rewrites their events as engine input events. Open
 * pads are held in a map by SDL instance id, the number that later axis, button and removal events
 * carry, and Translate fills its output only when it returns true.
 */
#include "engine/render/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/log.h"

namespace rt {

struct Gamepads::Impl {
  std::map<SDL_JoystickID, SDL_GameController*> pads;
};

namespace {

// SDL's index is used directly as an index into the name tables, so their lengths must match.
static_assert(SDL_CONTROLLER_BUTTON_MAX == kGamepadButtonNames.size());
static_assert(SDL_CONTROLLER_AXIS_MAX == kGamepadAxisNames.size());

template <size_t N>
std::string NameAt(const std::array<std::string_view, N>& names, Uint8 index) {
  // Out-of-range indices get a fallback name instead of reading past the table.
  return index < N ? std::string(names[index]) : "Other";
}

}  // namespace

Gamepads::Gamepads() : impl_(std::make_unique<Impl>()) {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Log::Info(std::string("no gamepad support: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
  // Pads must be closed while the subsystem is still running.
  for (auto& [id, pad] : impl_->pads) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::openCount() const {
  return static_cast<int>(impl_->pads.size());
}

bool Gamepads::Translate(const SDL_Event& ev, InputEvent& e) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Here `which` is a device index, not an instance id, so the id has to be asked for after
      // opening.
      SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
      if (!pad) {
        Log::Error(std::string("a gamepad was plugged in but did not open: ") + SDL_GetError());
        return false;
      }
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (impl_->pads.count(id)) {  // already open: SDL announces pads again at start-up
        // SDL counts opens, so this gives back only the extra one and the stored handle stays
        // usable.
        SDL_GameControllerClose(pad);
        return false;
      }
      impl_->pads[id] = pad;
      const char* name = SDL_GameControllerName(pad);
      Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
      e.kind = InputEvent::Kind::GamepadConnected;
      e.finger = static_cast<int>(id);
      e.key = name ? name : "";
      e.value = 1;
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // On removal `which` is already the instance id.
      auto it = impl_->pads.find(ev.cdevice.which);
      if (it == impl_->pads.end()) return false;
      SDL_GameControllerClose(it->second);
      impl_->pads.erase(it);
      Log::Info("gamepad disconnected");
      e.kind = InputEvent::Kind::GamepadConnected;
      e.finger = static_cast<int>(ev.cdevice.which);
      e.value = 0;
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      e.kind = InputEvent::Kind::GamepadAxis;
      e.key = NameAt(kGamepadAxisNames, ev.caxis.axis);
      e.finger = static_cast<int>(ev.caxis.which);
      // SDL's range is lopsided: -32768 / 32767 falls just below -1 and is clamped.
      float v = std::clamp(static_cast<float>(ev.caxis.value) / 32767.f, -1.f, 1.f);
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || ev.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
        v = -v;
      e.value = v;
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      e.kind = InputEvent::Kind::GamepadButton;
      e.key = NameAt(kGamepadButtonNames, ev.cbutton.button);
      e.finger = static_cast<int>(ev.cbutton.which);
      e.value = ev.type == SDL_CONTROLLERBUTTONDOWN ? 1.f : 0.f;
      return true;
    default:
      return false;
  }
}

}  // namespace rt
