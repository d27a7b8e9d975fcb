#pragma once
// The wallet: cash held, shown on the HUD and stored under "Cash" after every change.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/economy/anim_money.h"

namespace game {

/// On the same object as OrderManager; reached as OrderManager.Instance.money. Cash is a 32-bit
/// float in currency units, added and subtracted exactly as floats.
class Money : public rt::Component {
  RT_INSPECTABLE(Money)
 public:
  /// Store key of the cash.
  static constexpr const char* kCashKey = "Cash";
  /// Rewarded-ad positions of the two deals (the ad placement table's numbering).
  static constexpr int kRwMoney = 14;
  static constexpr int kRwCash = 16;

  /// The HUD cash label (an object carrying a Text widget); skipped when null.
  rt::Ref<rt::SceneObject> m_money;
  /// Current cash; read from "Cash" on start (0 when missing).
  float m_cash = 0;
  /// The out-of-money popup; its button calls ButtonAdd.
  rt::Ref<rt::SceneObject> popupHetTien;
  /// The plus-amount pop-up.
  rt::Ref<AnimMoney> anim;
  /// Applied to additions that are not rewards: 1, or 2 while the double-cash deal runs.
  int multi = 1;
  /// The running double-cash routine (stays set after it ends).
  rt::RoutineHandle doubCor;
  /// The text last put on the cash label ("1,234.5$").
  std::string moneyText;

  /// Reads "Cash"; a stored amount that is not finite is replaced by 0 (and rewritten).
  void OnStart() override;

  /// Adds `cash` × (1 when `isRW`, else `multi`), stores it, plays the pop-up; the label shows
  /// the new value when the pop-up ends (at once when there is no pop-up). An addition that
  /// would leave a non-finite amount is refused with an error line.
  void AddMoney(float cash, bool isRW);
  /// Takes `cash` when there is enough (true). Otherwise shows the out-of-money popup and
  /// returns false, except while sleeping outside, when the wallet is emptied (still false).
  /// A spend that would leave a non-finite amount is refused with an error line (false).
  bool SpendMoney(float cash);
  /// Out-of-money popup button: a rewarded ad, then +100 (never doubled).
  void ButtonAdd();
  /// Double-cash popup button: a rewarded ad, then x2 for 600 s of game time.
  void BtnDoub();
  /// The double-cash deal: x2, 600 s of game time, x1. A restart restarts the 600 s.
  rt::Routine DoubCash();
  /// Starts (or restarts) the double-cash deal at once; what the reward of BtnDoub runs.
  void StartDoubCash();
  /// Puts m_cash on the label: "N1" followed by "$".
  void UpdateMoneyText();

  /// Cash as a whole number for display, defined for every value: truncated toward zero,
  /// clamped to the int range, and 0 for NaN.
  static int WholeCash(float cash);
};

}  // namespace game
