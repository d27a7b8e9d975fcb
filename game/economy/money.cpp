#include "game/economy/money.h"

#include "engine/format/format.h"
#include "engine/inspect/inspector.h"
#include "engine/store/prefs.h"
#include "game/orders/late_binding.h"
#include "game/orders/order_calls.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(Money) {
  RT_FIELDS(i, m_money, m_cash, popupHetTien, anim, multi, moneyText);
  RT_OPS(i, AddMoney, SpendMoney, ButtonAdd, BtnDoub, StartDoubCash, UpdateMoneyText);
}

void Money::OnStart() {
  m_cash = rt::Prefs::GetFloat(kCashKey, 0.f);
  UpdateMoneyText();
  multi = 1;
}

void Money::UpdateMoneyText() {
  moneyText = rt::FormatNumber(m_cash, 1) + "$";
  UiFields::SetText(m_money.get(), moneyText);
}

void Money::AddMoney(float cash, bool isRW) {
  const float amount = cash * (isRW ? 1.f : static_cast<float>(multi));
  m_cash += amount;
  rt::Prefs::SetFloat(kCashKey, m_cash);
  if (anim) {
    rt::Ref<Money> self(this);
    anim->PlayAnim(amount, [self] {
      if (self) self->UpdateMoneyText();
    });
  } else {
    UpdateMoneyText();
  }
}

bool Money::SpendMoney(float cash) {
  if (m_cash - cash < 0) {
    if (LateBinding::Number("cityController.instance.numOfSleepingOutsite").value_or(0) == 1) {
      OrderCalls::PlaySound("PlayBuy");
      m_cash = 0;
      UpdateMoneyText();
      rt::Prefs::SetFloat(kCashKey, m_cash);
      return false;
    }
    if (popupHetTien) popupHetTien->SetActive(true);
    return false;
  }
  OrderCalls::PlaySound("PlayBuy");
  m_cash -= cash;
  UpdateMoneyText();
  rt::Prefs::SetFloat(kCashKey, m_cash);
  return true;
}

void Money::ButtonAdd() {
  OrderCalls::PlaySound("PlayButton");
  rt::Ref<Money> self(this);
  OrderCalls::ShowRewaredAds(
      [self] {
        if (!self) return;
        if (self->popupHetTien) self->popupHetTien->SetActive(false);
        self->AddMoney(100, true);
      },
      kRwMoney);
}

void Money::BtnDoub() {
  rt::Ref<Money> self(this);
  OrderCalls::ShowRewaredAds(
      [self] {
        if (self) self->StartDoubCash();
      },
      kRwCash);
}

void Money::StartDoubCash() {
  if (doubCor) StopRoutine(doubCor);
  doubCor = StartRoutine(DoubCash());
}

rt::Routine Money::DoubCash() {
  multi = 2;
  co_await rt::WaitSeconds(600.f);
  multi = 1;
}

}  // namespace game
