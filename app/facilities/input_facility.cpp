// Keys, pointers, touches, axes and the gamepad for the frame, from the window's events; the
// bindings come from content/data/input_bindings.json. Scenarios hold axes, keys and the
// emulated accelerometer through the hooks installed here.

#include "app/facility.h"
#include "app/game_app.h"
#include "content/data_files.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_system.h"

DELIVERY_FACILITY({"input", 20, [](app::GameApp& app) -> std::unique_ptr<rt::Subsystem> {
                     auto input = std::make_unique<rt::InputSystem>(
                         rt::LoadInputBindings(content::DataDir() / "input_bindings.json"));
                     rt::InputSystem* system = input.get();
                     app.hooks().setInput = [system](const std::map<std::string, float>& axes) {
                       return system->SetOverrides(axes);
                     };
                     app.hooks().setTilt = [system](rt::Vector3 tilt, bool active) {
                       system->SetTiltOverride(tilt, active);
                       return std::string();
                     };
                     return input;
                   }});
