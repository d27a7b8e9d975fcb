#include "game/ui/tut_control.h"

#include "engine/store/prefs.h"
#include "game/ui/ui_manager.h"

namespace game {

TutControl* TutControl::Instance = nullptr;

RT_INSPECT(TutControl) {
  RT_STATICS(i, Instance);
  RT_OPS(i, Tut1, TutShop, ClickShop, TutMidNight, ClickMidNight);
}

void TutControl::OnCreate() {
  Instance = this;
}

void TutControl::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void TutControl::Tut1() {
  if (!rt::Prefs::HasKey("Tut1")) rt::Prefs::SetInt("Tut1", 1);
}

void TutControl::TutShop() {
  if (rt::Prefs::HasKey("TutShop")) return;
  if (UIManager::Instance && UIManager::Instance->buttonShop) {
    UIManager::Instance->buttonShop->SetActive(true);
  }
}

void TutControl::ClickShop() {
  rt::Prefs::SetInt("TutShop", 1);
}

void TutControl::TutMidNight() {}

void TutControl::ClickMidNight() {
  rt::Prefs::SetInt("TutMidNight", 1);
}

}  // namespace game
