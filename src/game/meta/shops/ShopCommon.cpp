/*
 * Gives the shops one clock, a set of purchase counters tied to a day, and the pay-then-grant
 * transaction. The clock asks a test source first, then the server-time manager, then the device.
 * The counters never look at the date themselves, so ResetIfNewDay has to run with the current day
 * before Count or Add can be relied on. A purchase goes through Run, which takes the payment,
 * calls Grant and refunds on refusal; Grant picks its wallet call by reward type and fills what
 * the popup shows.
 */
#include "game/meta/shops/ShopCommon.h"

#include <utility>
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

namespace {

struct ShopClockOverride {
  ShopClock::Source source;
  // Read only while `source` is set; otherwise the server-time manager answers.
  bool synced = true;
};

ShopClockOverride& ShopClockState() {
  static ShopClockOverride state;
  return state;
}

}  // namespace

// ---- clock ----

engine::DateTime ShopClock::Now() {
  if (const ShopClockOverride& state = ShopClockState(); state.source) return state.source();
  if (ServerTimeManager* server = FindManagerQuietly<ServerTimeManager>()) return server->NowUnscaled();
  return engine::DateTime::UtcNow();
}

bool ShopClock::IsServerTimeSynced() {
  if (const ShopClockOverride& state = ShopClockState(); state.source) return state.synced;
  ServerTimeManager* server = FindManagerQuietly<ServerTimeManager>();
  return server != nullptr && server->IsServerTimeSynced();
}

void ShopClock::SetSourceForTests(Source source, bool synced) {
  ShopClockState().source = std::move(source);
  ShopClockState().synced = synced;
}

// ---- daily counts ----

bool ShopDailyCounts::ResetIfNewDay(engine::DateTime today) {
  // Expects a date without time of day: with 10:00 stored, a call at 10:01 would count as later
  // and clear again. An equal or earlier day keeps the counts.
  if (today.Ticks() <= lastResetTime.Ticks()) return false;
  counts.clear();
  lastResetTime = today;
  return true;
}

int32_t ShopDailyCounts::Count(int32_t itemID) const {
  const auto it = counts.find(itemID);
  return it == counts.end() ? 0 : it->second;
}

// An unknown id starts at 0 in the map, so its first Add stores the amount itself.
void ShopDailyCounts::Add(int32_t itemID, int32_t amount) { engine::AddSaturated(counts[itemID], amount); }

int64_t ShopDailyCounts::Pack(engine::DateTime time) { return time.ToBinary(); }

engine::DateTime ShopDailyCounts::Unpack(int64_t packed) {
  // The minimum date lies before any real day, so the next ResetIfNewDay clears whatever counts
  // were loaded with it.
  if (packed == 0) return engine::DateTime::MinValue();
  return engine::DateTime::TryFromBinary(packed).value_or(engine::DateTime::MinValue());
}

// ---- the purchase transaction ----

bool ShopPurchaseStep::MakesItems(ECurrencyType rewardType) {
  return CurrencyManager::IsRandomChipType(rewardType) || CurrencyManager::IsSpecificRarityChipType(rewardType) ||
         CurrencyManager::IsRandomEquipmentType(rewardType);
}

bool ShopPurchaseStep::Grant(CurrencyManager& wallet, ECurrencyType rewardType, int32_t amount,
                             std::string_view callerMember, RewardMap& shown, MadeItems made, ShopOpenedBoxes opened) {
  shown.clear();
  // Each flag matters only for its own kind of box; with the flag off, the box goes on to the
  // branches below.
  if ((rewardType == ECurrencyType::RandomKit && opened.randomKit) ||
      (rewardType == ECurrencyType::RandomEquipmentKit && opened.randomEquipmentKit) ||
      (CurrencyManager::IsSkinBoxType(rewardType) && opened.skinBoxes)) {
    CurrencyManager::CurrencyMap obtained;
    if (!wallet.ModifyCurrency(rewardType, amount, obtained, false, true, callerMember)) return false;
    shown = RewardMap(obtained);
    return true;
  }
  if (MakesItems(rewardType)) {
    CurrencyManager::CurrencyMap obtained;
    std::vector<Chip> chips;
    std::vector<Equipment> equipments;
    if (!wallet.ModifyCurrency(rewardType, amount, obtained, chips, equipments, false, true, callerMember)) return false;
    // Both lists must be given, or the ticket itself is shown. Their old contents are replaced,
    // not added to.
    if (made.chips != nullptr && made.equipments != nullptr) {
      *made.chips = std::move(chips);
      *made.equipments = std::move(equipments);
    } else {
      shown.Set(rewardType, amount);
    }
    return true;
  }
  if (!wallet.ModifyCurrency(rewardType, amount, false, true, callerMember)) return false;
  shown.Set(rewardType, amount);
  return true;
}

bool ShopPurchaseStep::Run(CurrencyManager& wallet, const Payment& payment, ECurrencyType rewardType, int32_t amount,
                           std::string_view callerMember, RewardMap& shown, MadeItems made, ShopOpenedBoxes opened) {
  shown.clear();
  const bool pays = payment.currency.has_value() && payment.amount > 0;
  // A negative price is refused before the wallet is touched, while a price of 0 counts as free
  // and skips the spending.
  if (payment.currency.has_value() && payment.amount < 0) return false;
  if (pays && !wallet.SpendCurrency(*payment.currency, payment.amount, true)) return false;
  if (Grant(wallet, rewardType, amount, callerMember, shown, made, opened)) return true;
  // Gives back exactly what was spent above; a free grant that fails has nothing to return and is
  // only logged.
  if (pays) wallet.ModifyCurrency(*payment.currency, payment.amount, false, true, callerMember);
  RLog::LogError("[ShopPurchase] 보상 지급 실패 - 결제 환불: " + std::string(engine::EnumToString(rewardType)) + " x" +
                 std::to_string(amount));
  return false;
}

}  // namespace game
