// RedDotManager: the badges of the lobby shops, the character screen's equipment, the stage
// treasure boxes, the enemy book and the profile's first unlocks.

#include <string>
#include <utility>

#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/shops/GoldShopManager.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/meta/shops/TimeLimitedShopManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/battle/stage/TreasureBoxManager.h"

namespace game {

namespace {

constexpr const char* kDailyShopNode = "Lobby.Shop.Daily";
constexpr const char* kGoldShopNode = "Lobby.Shop.Gold";
constexpr const char* kTimeLimitedNode = "Lobby.Shop.TimeLimited";
constexpr const char* kSpecialPriceNode = "Lobby.SpecialPriceShop";

const ProfileCatalogue* ProfileCatalogueFor(bool icons) {
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return nullptr;
  return icons ? static_cast<const ProfileCatalogue*>(unlocks->GetProfileIconData()) : unlocks->GetProfileFrameData();
}

// 1 while the entry was unlocked and its cell not seen yet (0 never unlocked, 2 seen).
bool IsProfileFirstUnlockPending(bool icons, int32_t index) {
  const char* key = icons ? ContentUnlockManager::ICON_FIRST_UNLOCK_KEY : ContentUnlockManager::FRAME_FIRST_UNLOCK_KEY;
  return engine::Prefs::Default().GetInt(engine::Format(key, index), 0) == 1;
}

}  // namespace

void RedDotManager::SubscribeToEvents() {
  if (_messageBroker == nullptr) return;
  _messageBroker->Subscribe<GoldShopPurchaseEventData>(
      this, [this](const GoldShopPurchaseEventData&) { CheckShopFreeItemAvailability(); });
  _messageBroker->Subscribe<SpecialPriceShopPurchaseEventData>(
      this, [this](const SpecialPriceShopPurchaseEventData&) { CheckSpecialPriceShopAvailability(); });
  _messageBroker->Subscribe<EnemyBookEventData>(this,
                                                [this](const EnemyBookEventData&) { CheckEnemyBookRewardAvailability(); });
}

void RedDotManager::UnsubscribeFromEvents() {
  if (_messageBroker == nullptr) return;
  if (pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<GoldShopPurchaseEventData>(this);
    _messageBroker->Unsubscribe<SpecialPriceShopPurchaseEventData>(this);
    _messageBroker->Unsubscribe<EnemyBookEventData>(this);
  }
  _messageBroker = nullptr;
}

void RedDotManager::CheckDailyShopFreeItemAvailability() {
  DailyShopManager* shop = FindManagerQuietly<DailyShopManager>();
  if (shop == nullptr) return;
  bool any = false;
  for (const DailyShopManager::Row& row : shop->ActiveShopItems()) {
    const std::string node = std::string(kDailyShopNode) + ".Item_" + std::to_string(row->itemID);
    CreateNodeHierarchy(node);
    const bool on = row->costType == DailyShopManager::COST_FREE && shop->CanPurchaseItem(row->itemID);
    SetRedDotActive(node, on);
    any = any || on;
  }
  CreateNodeHierarchy(kDailyShopNode);
  SetRedDotActive(kDailyShopNode, any);
}

void RedDotManager::CheckShopFreeItemAvailability() {
  if (GoldShopManager* gold = FindManagerQuietly<GoldShopManager>()) {
    bool free = false;
    for (const GoldShopManager::Row& row : gold->GetAllItems())
      if (row->isFree && gold->CanPurchaseItem(row->itemID, EPurchaseType::Free)) free = true;
    CreateNodeHierarchy(kGoldShopNode);
    SetRedDotActive(kGoldShopNode, free);
  }
  if (TimeLimitedShopManager* limited = FindManagerQuietly<TimeLimitedShopManager>()) {
    bool any = false;
    for (EShopCycleType cycle : {EShopCycleType::Daily, EShopCycleType::Weekly, EShopCycleType::Monthly}) {
      const std::string node = std::string(kTimeLimitedNode) + "." + engine::EnumToString(cycle);
      bool on = false;
      for (const TimeLimitedShopManager::Row& row : limited->GetActiveShopItems(cycle))
        if (row->isFree && limited->CanPurchaseItem(row->itemID)) on = true;
      CreateNodeHierarchy(node);
      SetRedDotActive(node, on);
      any = any || on;
    }
    SetRedDotActive(kTimeLimitedNode, any);
  }
}

void RedDotManager::CheckSpecialPriceShopAvailability() {
  SpecialPriceShopManager* special = FindManagerQuietly<SpecialPriceShopManager>();
  if (special == nullptr) return;
  bool free = false;
  for (const SpecialPriceShopManager::Offer& offer : special->GetActiveItems())
    if (offer.isFree && special->CanPurchaseItem(offer.itemID)) free = true;
  CreateNodeHierarchy(kSpecialPriceNode);
  SetRedDotActive(kSpecialPriceNode, free);
}

void RedDotManager::CheckEquipmentUpgradeAvailability() {
  EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  if (equipment == nullptr) return;
  bool any = false;
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
    const std::string node = std::string("Lobby.Character.Equipment.") + engine::EnumToString(type);
    CreateNodeHierarchy(node);
    const bool on = equipment->HasBetterEquipmentInInventory(type);
    SetRedDotActive(node, on);
    any = any || on;
  }
  SetRedDotActive("Lobby.Character.Equipment", any);
}

void RedDotManager::CheckTreasureBoxAvailability() {
  TreasureBoxManager* boxes = FindManagerQuietly<TreasureBoxManager>();
  if (boxes == nullptr) return;
  for (const auto& [node, type] : {std::pair{"Lobby.TreasureBox.Normal", EStageType::Normal},
                                   std::pair{"Lobby.TreasureBox.Elite", EStageType::Elite}}) {
    CreateNodeHierarchy(node);
    SetRedDotActive(node, boxes->GetStageWithAvailableRewards(type, false) != -1);
  }
}

void RedDotManager::CheckEnemyBookRewardAvailability() {
  EnemyBookManager* book = FindManagerQuietly<EnemyBookManager>();
  if (book == nullptr) return;
  for (const EEnemyRaceType race : book->GetAvailableRaces()) {
    for (const EEnemyType type : book->GetAvailableTypes(race)) {
      for (const EnemyBookCard& card : book->GetCards(race, type)) {
        CreateNodeHierarchy(card.RedDotNodeID);
        SetRedDotActive(card.RedDotNodeID, card.CanClaim);
      }
    }
  }
}

void RedDotManager::CheckProfileFirstUnlock(bool icons, std::optional<int32_t> index) {
  try {
    auto check = [&](int32_t entryIndex) {
      const std::string node = engine::Format(icons ? "Lobby.Profile.Icon_{0}" : "Lobby.Profile.Frame_{0}", entryIndex);
      CreateNodeHierarchy(node);
      SetRedDotActive(node, IsProfileFirstUnlockPending(icons, entryIndex));
    };
    if (index) {
      check(*index);
    } else {
      const ProfileCatalogue* catalogue = ProfileCatalogueFor(icons);
      if (catalogue == nullptr) return;
      for (const ProfileCatalogueEntry& entry : catalogue->Entries()) check(entry.index);
    }
    CheckProfileTabFirstUnlock(icons);
  } catch (...) {
  }
}

void RedDotManager::CheckProfileTabFirstUnlock(bool icons) {
  try {
    const char* node = icons ? "Lobby.Profile.IconTab" : "Lobby.Profile.FrameTab";
    CreateNodeHierarchy(node);
    const ProfileCatalogue* catalogue = ProfileCatalogueFor(icons);
    bool any = false;
    if (catalogue != nullptr) {
      for (const ProfileCatalogueEntry& entry : catalogue->Entries()) any = any || IsProfileFirstUnlockPending(icons, entry.index);
    }
    SetRedDotActive(node, any);
  } catch (...) {
  }
}

void RedDotManager::CheckProfileIconFirstUnlock(std::optional<int32_t> iconIndex) { CheckProfileFirstUnlock(true, iconIndex); }
void RedDotManager::CheckProfileFrameFirstUnlock(std::optional<int32_t> frameIndex) { CheckProfileFirstUnlock(false, frameIndex); }
void RedDotManager::CheckProfileIconTabFirstUnlock() { CheckProfileTabFirstUnlock(true); }
void RedDotManager::CheckProfileFrameTabFirstUnlock() { CheckProfileTabFirstUnlock(false); }

}  // namespace game
