/*
 * Keeps the wallet's cash in memory, in the store and on the label. Additions and spends first
 * check that the result stays finite, then change m_cash and store it. With a pop-up the label is
 * refreshed later, from the pop-up's callback, so it can lag behind m_cash. Ad rewards also arrive
 * through callbacks, which test a Ref to the wallet before using it. The double-cash routine
 * changes just multi, which additions read when they are made.
 */
#include "game/economy/money.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/inspect/inspector.h"
#include "engine/store/prefs.h"
#include "game/daycycle/city_controller.h"
#include "game/orders/order_calls.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(Money) {
  RT_FIELDS(i, m_money, m_cash, popupHetTien, anim, multi, moneyText);
  RT_OPS(i, AddMoney, SpendMoney, ButtonAdd, BtnDoub, StartDoubCash, UpdateMoneyText);
}

namespace {

// The wallet only ever holds amounts it can store, add to and show.
bool Refused(const char* what, float cash, float held) {
  rt::Log::Error(std::string("wallet: ") + what + " " + rt::FloatText(cash) + " with " +
                 rt::FloatText(held) + " held would not leave a finite amount; refused");
  return true;
}

// The line comes before the write, so after a crash the store holds the amount of the last line
// or, if the crash fell between the two, of the line before it: the kill test checks exactly that.
void StoreCash(float cash) {
  rt::Log::Info("wallet: storing cash " + rt::FloatText(cash));
  rt::Prefs::SetFloat(Money::kCashKey, cash);
}

}  // namespace

void Money::OnStart() {
  m_cash = rt::Prefs::GetFloat(kCashKey, 0.f);
  if (!std::isfinite(m_cash)) {
    rt::Log::Error("wallet: the stored \"Cash\" " + rt::FloatText(m_cash) +
                   " is not a finite amount; the wallet starts from 0");
    m_cash = 0;
    StoreCash(m_cash);
  }
  UpdateMoneyText();
  multi = 1;
}

void Money::UpdateMoneyText() {
  moneyText = rt::FormatNumber(m_cash, 1) + "$";
  UiFields::SetText(m_money.get(), moneyText);
}

void Money::AddMoney(float cash, bool isRW) {
  const float amount = cash * (isRW ? 1.f : static_cast<float>(multi));
  // Tested after multi is applied, because doubling can overflow a finite amount: 2e38 times 2 is
  // past the largest float, about 3.4e38.
  if (!std::isfinite(amount) || !std::isfinite(m_cash + amount)) {
    Refused("adding", amount, m_cash);
    return;
  }
  m_cash += amount;
  StoreCash(m_cash);
  if (anim) {
    // The pop-up may end after the wallet is gone, hence the Ref. The label then shows m_cash as
    // it is at that moment, later changes included.
    rt::Ref<Money> self(this);
    anim->PlayAnim(amount, [self] {
      if (self) self->UpdateMoneyText();
    });
  } else {
    UpdateMoneyText();
  }
}

bool Money::SpendMoney(float cash) {
  if (!std::isfinite(cash) || !std::isfinite(m_cash - cash)) {
    Refused("spending", cash, m_cash);
    return false;
  }
  if (m_cash - cash < 0) {
    // Sleeping outside takes whatever is held: with 40 held and a price of 50, the wallet drops to
    // 0 and the caller still gets false. So false does not mean that the cash is unchanged.
    if (cityController::instance && cityController::instance->numOfSleepingOutsite == 1) {
      OrderCalls::PlaySound("PlayBuy");
      m_cash = 0;
      UpdateMoneyText();
      StoreCash(m_cash);
      return false;
    }
    if (popupHetTien) popupHetTien->SetActive(true);
    return false;
  }
  OrderCalls::PlaySound("PlayBuy");
  m_cash -= cash;
  UpdateMoneyText();
  StoreCash(m_cash);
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
  // The old routine has to stop first: after a restart at 500 s it would otherwise set multi back
  // to 1 only 100 s into the new deal.
  if (doubCor) StopRoutine(doubCor);
  doubCor = StartRoutine(DoubCash());
}

rt::Routine Money::DoubCash() {
  multi = 2;
  co_await rt::WaitSeconds(600.f);
  multi = 1;
}

int Money::WholeCash(float cash) {
  if (std::isnan(cash)) return 0;
  constexpr float kLow = static_cast<float>(std::numeric_limits<int>::min());
  // The largest float below 2^31: int's maximum itself rounds up to 2^31 as a float.
  constexpr float kHigh = 2147483520.f;
  if (cash <= kLow) return std::numeric_limits<int>::min();
  if (cash > kHigh) return std::numeric_limits<int>::max();
  // Converting a float outside int's range is undefined, so the limits are handled before this
  // cast. 12.9 gives 12 and -12.9 gives -12.
  return static_cast<int>(cash);
}

}  // namespace game
