/*
 * Translates free-reward ids to text and back through two static tables, each built on first use
 * and shared by later calls. The tables are not mirror images: several texts parse to one id, but
 * each id is written as a single text. "shop_time_daily_free_gem", for instance, parses to
 * `ShopDailyDailyFreeGem`, which is written back as "shop_daily_free_gem".
 */
#include "game/core/messages/EFreeRewardIdExtensions.h"

#include "engine/util/String.h"

namespace game {

const std::map<EFreeRewardId, std::string>& EFreeRewardIdExtensions::EnumToString() {
  static const std::map<EFreeRewardId, std::string> table{
      {EFreeRewardId::None, ""},
      {EFreeRewardId::FirstPurchaseBenefit, "first_purchase_benefit"},
      {EFreeRewardId::ShopDailyDailyFreeGem, "shop_daily_free_gem"},
  };
  return table;
}

const std::vector<std::pair<std::string, EFreeRewardId>>& EFreeRewardIdExtensions::StringToEnum() {
  static const std::vector<std::pair<std::string, EFreeRewardId>> table{
      {"first_purchase_benefit", EFreeRewardId::FirstPurchaseBenefit},
      {"shop_daily_free_gem", EFreeRewardId::ShopDailyDailyFreeGem},
      {"shop_daily_daily_free_gem", EFreeRewardId::ShopDailyDailyFreeGem},
      {"shop_time_daily_free_gem", EFreeRewardId::ShopDailyDailyFreeGem},
  };
  return table;
}

std::string EFreeRewardIdExtensions::ToStringId(EFreeRewardId id) {
  const auto& table = EnumToString();
  const auto found = table.find(id);
  return found == table.end() ? std::string() : found->second;
}

EFreeRewardId EFreeRewardIdExtensions::Parse(std::string_view stringId) {
  if (stringId.empty()) return EFreeRewardId::None;
  // Scans in table order and the first match wins; a keyed lookup would need a case-insensitive
  // ordering to accept "SHOP_DAILY_FREE_GEM".
  for (const auto& [text, id] : StringToEnum()) {
    if (engine::str::EqualsIgnoreCase(text, stringId)) return id;
  }
  return EFreeRewardId::None;
}

}  // namespace game
