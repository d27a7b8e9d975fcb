#include "app/facility.h"
#include "engine/physics/physics_world.h"

// The run's one simulation world; physics components join it when they are enabled.
DELIVERY_FACILITY({"physics", 40, [](app::GameApp&) -> std::unique_ptr<rt::Subsystem> {
                     return std::make_unique<rt::PhysicsWorld>();
                   }});
