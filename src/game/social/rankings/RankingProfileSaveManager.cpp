/*
 * Keeps the saved ranking profile in step with the player's state. Broker messages and manager
 * events all end in ScheduleSave, which has BuildSnapshot gather a complete new snapshot and hands
 * it to SaveDataManager without waiting. Nothing is merged or delayed: each trigger that passes
 * the checks starts its own save. The manager pointers are looked up once during initialization,
 * before the subscriptions that depend on them, and are used by every later snapshot.
 */
#include "game/social/rankings/RankingProfileSaveManager.h"

#include <algorithm>
#include <exception>

#include "engine/util/Enum.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"

namespace game {

REGISTER_MANAGER(RankingProfileSaveManager);

namespace {

// Save types whose completion calls for a new snapshot. RankingProfile, the type written here,
// must stay out of the list, or a snapshot's own completion message could set off the next one.
constexpr ESaveDataType TRIGGER_SAVE_TYPES[] = {ESaveDataType::Progress, ESaveDataType::Equipment,
                                                ESaveDataType::Chips,    ESaveDataType::Skins,
                                                ESaveDataType::UnitSkin, ESaveDataType::VordanSkin};

}  // namespace

engine::Task<> RankingProfileSaveManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  // Must come before SubscribeEvents, which skips every manager whose pointer is null.
  CacheManagers();
  SubscribeEvents();
  co_await BaseService::InitializeAsync();
}

void RankingProfileSaveManager::Cleanup() {
  // The event handlers capture this object, so they are released before the base class cleans up.
  UnsubscribeEvents();
  BaseService::Cleanup();
}

// A manager not found here stays null for later snapshots. Without the save, player or skin
// manager nothing is saved; without one of the others, its part of the snapshot stays empty.
void RankingProfileSaveManager::CacheManagers() {
  _saveDataManager = GetManager<SaveDataManager>();
  _playerDataManager = GetManager<PlayerDataManager>();
  _equipmentManager = GetManager<EquipmentManager>();
  _chipManager = GetManager<ChipManager>();
  _skinManager = GetManager<SkinManager>();
  _unitSkinManager = GetManager<UnitSkinManager>();
  _vordanSkinManager = GetManager<VordanSkinManager>();
}

void RankingProfileSaveManager::SubscribeEvents() {
  // Dropping earlier subscriptions first keeps a repeated call from saving twice for one event.
  UnsubscribeEvents();
  pellum::IMessageBrokerService& broker = MessageBroker();
  broker.Subscribe<LobbyInitializationCompletedMessage>(this, &RankingProfileSaveManager::OnLobbyInitializationCompleted);
  broker.Subscribe<ProfileChangedEventData>(this, &RankingProfileSaveManager::OnProfileChanged);
  broker.Subscribe<SaveCompletedMessage>(this, &RankingProfileSaveManager::OnSaveCompleted);
  _brokerSubscribed = true;
  // Each source is optional: a missing manager only means that its events do not trigger saves.
  if (auto* equipment = _equipmentManager) {
    _subscriptions.push_back(equipment->OnEquipmentEquipped.Subscribe(
        [this](EquipmentType, const EquipmentManager::EquipmentPtr&) { ScheduleSave("OnEquipmentEquipped"); }));
  }
  if (auto* chips = _chipManager) {
    _subscriptions.push_back(chips->OnChipEquipped.Subscribe(
        [this](EquipmentType, int32_t, const ChipManager::ChipPtr&, bool) { ScheduleSave("OnChipEquipped"); }));
  }
  if (auto* skins = _skinManager) {
    _subscriptions.push_back(skins->OnSkinUnlocked.Subscribe([this](int32_t, ESkinType) { ScheduleSave("OnSkinUnlocked"); }));
    _subscriptions.push_back(skins->OnSkinEquipped.Subscribe([this](int32_t, ESkinType) { ScheduleSave("OnSkinEquipped"); }));
  }
  if (auto* unitSkins = _unitSkinManager)
    _subscriptions.push_back(unitSkins->OnSkinUnlocked.Subscribe([this](int32_t) { ScheduleSave("OnUnitSkinUnlocked"); }));
  if (auto* vordanSkins = _vordanSkinManager)
    _subscriptions.push_back(vordanSkins->OnSkinUnlocked.Subscribe([this](int32_t) { ScheduleSave("OnVordanSkinUnlocked"); }));
}

void RankingProfileSaveManager::UnsubscribeEvents() {
  // The manager events have no unsubscribe call of their own; clearing the stored subscription
  // objects is their only release. It comes before the flag test, so it happens whatever the
  // broker state.
  _subscriptions.clear();
  if (!_brokerSubscribed) return;
  // Cleared along with the subscriptions, so a second call does not go to the broker again.
  _brokerSubscribed = false;
  pellum::IMessageBrokerService& broker = MessageBroker();
  broker.Unsubscribe<LobbyInitializationCompletedMessage>(this);
  broker.Unsubscribe<ProfileChangedEventData>(this);
  broker.Unsubscribe<SaveCompletedMessage>(this);
}

void RankingProfileSaveManager::OnLobbyInitializationCompleted(const LobbyInitializationCompletedMessage&) {
  ScheduleSave("OnLobbyInitializationCompleted");
}

void RankingProfileSaveManager::OnProfileChanged(const ProfileChangedEventData&) { ScheduleSave("OnProfileChanged"); }

void RankingProfileSaveManager::OnSaveCompleted(const SaveCompletedMessage& message) {
  // Completed saves of other types are ignored, since they do not call for a new profile.
  if (IsSnapshotTrigger(message.Operation)) ScheduleSave(message.Operation);
}

bool RankingProfileSaveManager::IsSnapshotTrigger(const std::string& operation) {
  if (operation.empty()) return false;
  // The whole text must match, prefix included: Save_Equipment passes, while Equipment alone or
  // Save_RankingProfile does not.
  return std::any_of(std::begin(TRIGGER_SAVE_TYPES), std::end(TRIGGER_SAVE_TYPES),
                     [&](ESaveDataType type) { return operation == "Save_" + engine::EnumToString(type); });
}

std::optional<RankingEquipmentPayload> RankingProfileSaveManager::ConvertEquipmentToPayload(
    const std::shared_ptr<Equipment>& equipment) {
  if (!equipment) return std::nullopt;
  RankingEquipmentPayload payload;
  payload.equipmentId = equipment->equipmentId;
  // Enums are stored as their numbers, here and in the chip payload, so renumbering one changes
  // what snapshots already saved mean.
  payload.rarity = static_cast<int32_t>(equipment->rarity);
  payload.equipmentType = static_cast<int32_t>(equipment->equipmentType);
  payload.tier = static_cast<int32_t>(equipment->tier);
  payload.attackPower = equipment->attackPower;
  payload.bonusType = static_cast<int32_t>(equipment->bonusType);
  payload.bonusValue = equipment->bonusValue;
  payload.secondaryBonusType = static_cast<int32_t>(equipment->secondaryBonusType);
  payload.secondaryBonusValue = equipment->secondaryBonusValue;
  return payload;
}

std::optional<RankingChipPayload> RankingProfileSaveManager::ConvertChipToPayload(const std::shared_ptr<Chip>& chip) {
  // As with equipment, null gives an empty optional, not a payload of default values.
  // BuildSnapshot filters out null chips before it calls this.
  if (!chip) return std::nullopt;
  RankingChipPayload payload;
  payload.chipId = chip->chipId;
  payload.chipEffectDataId = chip->chipEffectDataId;
  payload.rarity = static_cast<int32_t>(chip->rarity);
  return payload;
}

void RankingProfileSaveManager::AppendOwnedSkins(const std::vector<OwnedSkin>& skins, std::vector<int32_t>& ids,
                                                 std::vector<RankingOwnedSkinPayload>& detailed) {
  for (const OwnedSkin& skin : skins) {
    // The id list holds each id once, while the detailed list gets a row for every entry. Skin 7
    // at rank 2 followed by skin 7 at rank 3 adds one id but two detailed rows.
    if (std::find(ids.begin(), ids.end(), skin.skinId) == ids.end()) ids.push_back(skin.skinId);
    detailed.push_back(RankingOwnedSkinPayload{skin.skinId, skin.rank});
  }
}

std::shared_ptr<RankingProfileSnapshotData> RankingProfileSaveManager::BuildSnapshot() {
  auto* player = _playerDataManager;
  auto* skins = _skinManager;
  // Player and skin data are the required core; ScheduleSave takes the null result as a reason to
  // save nothing.
  if (player == nullptr || skins == nullptr) return nullptr;
  auto snapshot = std::make_shared<RankingProfileSnapshotData>();
  snapshot->highest_normal_stage_id = player->GetHighestClearedNormalStageID();
  snapshot->highest_elite_stage_id = player->GetHighestClearedEliteStageID();
  snapshot->atk = player->GetCurrentAttackPower();
  snapshot->equipped_weapon_skin_id = skins->EquippedWeaponSkinID();
  snapshot->equipped_hero_skin_id = skins->EquippedHeroSkinID();
  snapshot->level = player->CurrentLevel();
  snapshot->exp = player->CurrentExp();

  if (auto* equipment = _equipmentManager) {
    // An empty slot holds a placeholder item; only occupied slots are shown.
    for (const auto& [type, item] : equipment->EquippedItems()) {
      if (!item || item->IsPlaceholder()) continue;
      snapshot->equipped_equipments.push_back({static_cast<int32_t>(type), ConvertEquipmentToPayload(item)});
    }
    // Covers every equipment type, worn or not, because the enhancement level is read by type and
    // not from an item. This list can therefore be longer than equipped_equipments.
    for (EquipmentType type : engine::EnumValues<EquipmentType>())
      snapshot->equipment_enhancements.push_back({static_cast<int32_t>(type), equipment->GetEnhancementLevel(type)});
  }
  if (auto* chips = _chipManager) {
    for (const auto& [type, slots] : chips->EquippedChips()) {
      for (const auto& [slot, chip] : slots) {
        if (!chip) continue;
        // The slot number is stored with the chip because empty slots are skipped: with only slots
        // 0 and 2 filled, the entries still say 0 and 2.
        snapshot->equipped_chips.push_back({static_cast<int32_t>(type), slot, ConvertChipToPayload(chip)});
      }
    }
  }
  // Turns the unlocked rows of one type into id and rank pairs. The rank is not taken from the row
  // but asked of the skin manager by id; null rows are dropped.
  auto heroOrWeapon = [skins](ESkinType type) {
    std::vector<OwnedSkin> owned;
    for (const SkinRow& row : skins->GetUnlockedSkinsOnly(type))
      if (row) owned.push_back({row->SkinID(), skins->GetSkinRank(row->SkinID())});
    return owned;
  };
  AppendOwnedSkins(heroOrWeapon(ESkinType::Hero), snapshot->owned_hero_skins, snapshot->owned_hero_skins_detailed);
  AppendOwnedSkins(heroOrWeapon(ESkinType::Weapon), snapshot->owned_weapon_skins, snapshot->owned_weapon_skins_detailed);
  if (auto* unitSkins = _unitSkinManager) {
    std::vector<OwnedSkin> owned;
    // Unit skins carry their rank in the unlocked record, so no second lookup is needed; Vordan
    // skins work the same way.
    for (const UnlockedUnitSkinData& skin : unitSkins->GetUnlockedSkins()) owned.push_back({skin.skinId, skin.rank});
    AppendOwnedSkins(owned, snapshot->owned_unit_skins, snapshot->owned_unit_skins_detailed);
  }
  if (auto* vordanSkins = _vordanSkinManager) {
    std::vector<OwnedSkin> owned;
    for (const UnlockedVordanSkinData& skin : vordanSkins->GetUnlockedSkins()) owned.push_back({skin.skinId, skin.rank});
    AppendOwnedSkins(owned, snapshot->owned_vordan_skins, snapshot->owned_vordan_skins_detailed);
  }
  return snapshot;
}

void RankingProfileSaveManager::ScheduleSave(const std::string&) {
  // Runs inside the notifications of other systems, so an exception from building or starting the
  // save must not travel back into them.
  try {
    auto* save = _saveDataManager;
    // Until the save data is loaded, triggers are dropped, not queued; the next one after loading
    // captures the full state anyway.
    if (save == nullptr || !save->IsDataLoaded()) return;
    std::shared_ptr<RankingProfileSnapshotData> snapshot = BuildSnapshot();
    if (!snapshot) return;
    // The save is not awaited, so the code that raised the event does not wait for it or learn its
    // result. Every call hands over a newly built snapshot, so a later trigger does not alter one
    // already being saved.
    save->SaveDataAsync(ESaveDataType::RankingProfile, std::move(snapshot)).Forget();
  } catch (...) {
    // The next trigger tries again.
  }
}

}  // namespace game
