/*
 * Sums the movement of touches that began off the interface until a reader takes it. Each frame
 * OnFrame lists new touches, adds the drag of listed ones and then drops those that ended. The
 * getters zero what they return, so the drag is meant for one consumer: a second read straight
 * after gives 0.
 */
#include "game/input/input_screen.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/inspect/inspector.h"

namespace game {

InputScreen* InputScreen::Instance = nullptr;

RT_INSPECT(InputScreen) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, m_TouchLimit, m_AvailableTouchesId, m_EventStytem, MouseX, MouseY);
  RT_OPS(i, GetMouseX, GetMouseY, IsTouchingScreen);
}

void InputScreen::OnCreate() {
  Instance = this;
}

void InputScreen::OnStart() {
  m_EventStytem = rt::EventSystem::current;
  if (!m_EventStytem) rt::Log::Error("Scene has no Event System!");
}

void InputScreen::OnFrame() {
  rt::EventSystem* events = m_EventStytem.get();
  for (const rt::Touch& touch : rt::Input::touches()) {
    const std::string id = std::to_string(touch.fingerId);
    const bool ended =
        touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Canceled;
    // "At most" lets the list reach one more than the limit; kept as the game has it.
    if (touch.phase == rt::TouchPhase::Began && events &&
        !events->IsPointerOverGameObject(touch.fingerId) &&
        static_cast<int>(m_AvailableTouchesId.size()) <= m_TouchLimit) {
      // Listed before the search below, so movement reported with the first event already counts.
      m_AvailableTouchesId.push_back(id);
    }
    if (m_AvailableTouchesId.empty()) continue;
    auto it = std::find(m_AvailableTouchesId.begin(), m_AvailableTouchesId.end(), id);
    if (it != m_AvailableTouchesId.end()) {
      MouseX += touch.deltaPosition.x;
      MouseY += touch.deltaPosition.y;
    }
    // Erased only after its movement was added, so the last stretch of a drag is kept.
    if (ended && it != m_AvailableTouchesId.end()) m_AvailableTouchesId.erase(it);
  }
}

void InputScreen::OnDestroyed() {
  // Leaves the pointer alone if another instance has since replaced this one.
  if (Instance == this) Instance = nullptr;
}

float InputScreen::GetMouseX() {
  const float x = MouseX;
  MouseX = 0;
  return x;
}

float InputScreen::GetMouseY() {
  const float y = MouseY;
  MouseY = 0;
  return y;
}

bool InputScreen::IsTouchingScreen() const {
  return !m_AvailableTouchesId.empty();
}

}  // namespace game
