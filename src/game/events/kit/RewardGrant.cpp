/*
 * Turns reward lines into wallet changes and gathers what came out in a GrantedRewards. Grant
 * handles one line; GrantAll runs Grant over a list between BeginWholeChange and EndWholeChange,
 * gathering into a local result that reaches the caller's only on success. PayThenGrant takes a
 * price first, then runs the grant the caller supplies.
 */
#include "game/events/kit/RewardGrant.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"

namespace game {

bool RewardGrant::Grant(CurrencyManager& wallet, ECurrencyType type, int32_t amount, GrantedRewards& into,
                        bool autoSave, std::string_view callerMember) {
  // Nothing to grant counts as success, so GrantAll carries on past a zero line instead of undoing
  // the rest.
  if (amount < 1) return true;
  // The wallet fills these locals, and they are merged only after it accepts, which keeps `into`
  // unchanged on refusal.
  CurrencyManager::CurrencyMap obtained;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  if (!wallet.ModifyCurrency(type, amount, obtained, chips, equipments, false, autoSave, callerMember)) return false;
  for (const auto& [obtainedType, obtainedAmount] : obtained) engine::AddSaturated(into.currencies[obtainedType], obtainedAmount);
  into.chips.insert(into.chips.end(), chips.begin(), chips.end());
  into.equipments.insert(into.equipments.end(), equipments.begin(), equipments.end());
  return true;
}

bool RewardGrant::GrantAll(CurrencyManager& wallet, const std::vector<Line>& lines, GrantedRewards& into,
                           bool autoSave, std::string_view callerMember) {
  // A line the wallet cannot take now is found before anything changes.
  for (const auto& [type, amount] : lines) {
    // Each line is tested alone, before any is applied. Two lines that fit singly may still not
    // fit together, so the loop below must handle a refusal as well.
    if (amount >= 1 && !wallet.CanReceive(type, amount)) return false;
  }
  // Doubles as the undo list: it holds what the accepted lines produced, while a refused line adds
  // nothing to it.
  GrantedRewards granted;
  // A line refused half-way (a box whose draw fails) undoes the lines before it: the wallet puts
  // its amounts back unpublished, and the chips and equipment they generated leave the inventories.
  const auto undo = [&] {
    wallet.EndWholeChange(false, autoSave);
    if (ChipManager* chips = FindManagerQuietly<ChipManager>()) {
      // Counts as at least one, so a chip listed with quantity 0 is still taken out.
      for (const Chip& chip : granted.chips) chips->RemoveFromInventory(&chip, std::max(1, chip.quantity), autoSave, true);
    }
    if (EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>()) {
      for (const Equipment& piece : granted.equipments)
        equipment->RemoveFromInventory(std::make_shared<Equipment>(piece), std::max(1, piece.quantity), true, autoSave);
    }
  };
  wallet.BeginWholeChange();
  for (const auto& [type, amount] : lines) {
    bool accepted = false;
    try {
      accepted = Grant(wallet, type, amount, granted, autoSave, callerMember);
    } catch (...) {
      // The whole change must be closed before the error leaves, or the wallet would stay inside
      // it.
      undo();
      throw;
    }
    if (accepted) continue;
    undo();
    return false;
  }
  wallet.EndWholeChange(true, autoSave);
  // Adds to what `into` already holds, so one result can collect several rewards.
  for (const auto& [type, amount] : granted.currencies) engine::AddSaturated(into.currencies[type], amount);
  into.chips.insert(into.chips.end(), granted.chips.begin(), granted.chips.end());
  into.equipments.insert(into.equipments.end(), granted.equipments.begin(), granted.equipments.end());
  return true;
}

bool RewardGrant::PayThenGrant(CurrencyManager& wallet, ECurrencyType costType, int32_t costAmount, int32_t packageId,
                               std::string_view logOwner, const std::function<bool()>& grant) {
  if (!wallet.CanAfford(costType, costAmount, true)) return false;
  if (!wallet.SpendCurrency(costType, costAmount, true)) return false;
  bool granted = false;
  try {
    // An error ends up like a false answer: it is logged, `granted` stays false and the price is
    // returned. Only the price is restored here, so `grant` must itself leave nothing behind when
    // it fails.
    granted = grant();
  } catch (...) {
    RLog::LogError(std::string(logOwner) + " 패키지 지급 실패: id=" + std::to_string(packageId) + " - " +
                   RLog::MessageOf(std::current_exception()));
  }
  if (granted) return true;
  // The grant failed after the price was taken: the price goes back.
  wallet.ModifyCurrency(costType, costAmount, false, true, "PurchasePackageWithCurrencyAsync");
  return false;
}

}  // namespace game
