// The loadout side of the minion manager: the two equip slots, the "minion" preset, placing the
// minions in a battle and the bonuses the damage service and the screens read.

#include <cmath>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkManager.h"
#include "game/social/guild/core/GuildManager.h"

namespace game {

// Equip state lives in the save entries as the pair isEquipped and equipSlot, and everything here
// reads or writes that pair through the shared _saveData record. Equipping and presets change it.
// Spawning and the guild loadout work from copies of the entries, so a minion placed in battle
// does not follow later changes to the record. Both turn an entry into battle values through the
// grade tables, looked up by the entry's rarity and rank. In the Ark mode the player's own minions
// are not spawned, and the attack coefficient and elite boss bonus read as zero.
bool MinionManager::IsArkMode() const {
  ArkManager* ark = FindBattleService<ArkManager>();
  return ark != nullptr && ark->IsArkMode();
}

// ------------------------------------------------------------------ equipping

std::vector<MinionSaveData> MinionManager::GetEquippedMinions() const {
  return _saveData ? _saveData->GetEquippedMinions() : std::vector<MinionSaveData>{};
}

// An equipped minion is refused even while the other slot is free, so moving it to another slot
// means unequipping it first.
bool MinionManager::CanEquip(int32_t minionId) const {
  const MinionSaveData* entry = GetMinionSaveData(minionId);
  if (entry == nullptr || !entry->isUnlocked || entry->isEquipped) return false;
  return static_cast<int32_t>(GetEquippedMinions().size()) < MaxEquippedMinions;
}

bool MinionManager::EquipMinion(int32_t minionId, int32_t preferredSlot) {
  if (!CanEquip(minionId)) return false;
  // CanEquip passes only when an entry was found, so the record can be dereferenced here without
  // another null check.
  auto held = [this](int32_t slot) { return _saveData->GetMinionAtSlot(slot) != nullptr; };
  int32_t slot = preferredSlot;
  // A free preferred slot of 0 or 1 is kept; anything else falls back to the lowest free slot.
  // With slot 1 taken and slot 0 free, a preference of 1 gives slot 0; with both free, a
  // preference of 5 also gives slot 0.
  if (!((preferredSlot == 0 || preferredSlot == 1) && !held(preferredSlot))) {
    if (!held(0)) slot = 0;
    else if (!held(1)) slot = 1;
  }
  MinionSaveData* entry = GetMinionSaveData(minionId);
  // Both fields are written before the events go out, so a listener that reads the record back
  // sees the minion in its new slot.
  entry->equipSlot = slot;
  entry->isEquipped = true;
  OnMinionEquipChanged.Invoke(minionId, true);
  OnPassiveStatsChanged.Invoke();
  _onEquipmentStateChanged.Invoke();
  SaveAsync();
  StartGuildSync();
  return true;
}

void MinionManager::UnequipMinion(int32_t minionId) {
  MinionSaveData* entry = GetMinionSaveData(minionId);
  // Unequipping a locked, unknown or already unequipped minion ends here, with no event and no
  // save.
  if (entry == nullptr || !entry->isEquipped) return;
  entry->isEquipped = false;
  // -1 stands for no slot. It matches neither 0 nor 1, so an unequipped entry never passes for the
  // holder of a slot.
  entry->equipSlot = -1;
  OnMinionEquipChanged.Invoke(minionId, false);
  OnPassiveStatsChanged.Invoke();
  _onEquipmentStateChanged.Invoke();
  SaveAsync();
  StartGuildSync();
}

void MinionManager::UnequipAllMinions() {
  if (!_saveData) return;
  ClearEquipFlags();
  SaveAsync();
  OnPassiveStatsChanged.Invoke();
  _onEquipmentStateChanged.Invoke();
}

void MinionManager::ClearEquipFlags() {
  if (!_saveData) return;
  for (MinionSaveData& entry : _saveData->minions) {
    if (!entry.isEquipped) continue;
    entry.isEquipped = false;
    entry.equipSlot = -1;
  }
}

// The guild keeps a copy of the loadout for its rental office: every change is sent, unawaited
// (the guild manager sends nothing without a guild).
void MinionManager::StartGuildSync() {
  if (GuildManager* guild = FindManagerQuietly<GuildManager>()) guild->SyncMyMinionInfoToServerAsync().Forget();
}

// ------------------------------------------------------------------ presets

std::shared_ptr<PresetData> MinionManager::CapturePresetData() {
  auto payload = std::make_shared<MinionPresetData>();
  // The list has two places, indexed by slot, and 0 marks an empty one. Minion 12 alone in slot 1
  // is captured as {0, 12}, which keeps its position when the preset is applied again.
  payload->equippedMinionIds = {0, 0};
  for (const MinionSaveData& entry : GetEquippedMinions()) {
    if (entry.equipSlot == 0 || entry.equipSlot == 1)
      payload->equippedMinionIds[static_cast<size_t>(entry.equipSlot)] = entry.minionId;
  }
  return payload;
}

// Empty means a payload of another type or one with no list at all. A captured {0, 0} is not
// empty: it is a valid preset that leaves both slots bare when applied.
bool MinionManager::IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const {
  auto* payload = dynamic_cast<const MinionPresetData*>(presetData.get());
  return payload == nullptr || payload->equippedMinionIds.empty();
}

std::shared_ptr<PresetData> MinionManager::DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const {
  if (auto* payload = dynamic_cast<const MinionPresetData*>(presetData.get())) return payload->DeepCopy();
  return std::make_shared<MinionPresetData>();
}

// Slot 0, then slot 1: a minion listed at both ends in slot 1, and each listing counts as applied.
void MinionManager::ApplyPresetIds(const MinionPresetData& data, PresetPartialResult& result) {
  // Ids beyond the second are ignored, and a list with one id leaves slot 1 unfilled. The flags
  // must have been cleared beforehand, because this loop only sets them.
  for (int32_t slot = 0; slot < MaxEquippedMinions && slot < static_cast<int32_t>(data.equippedMinionIds.size());
       ++slot) {
    const int32_t id = data.equippedMinionIds[static_cast<size_t>(slot)];
    // An empty place counts neither as applied nor as skipped, so {0, 12} with minion 12 unlocked
    // reports one applied and none skipped.
    if (id <= 0) continue;
    DataPtr row = GetMinionData(id);
    if (!row) {
      ++result.skippedCount;
      result.skippedItemNames.push_back(engine::Format("미니언 ID {0} (데이터 없음)", id));
      continue;
    }
    MinionSaveData* entry = GetMinionSaveData(id);
    // A minion can have a table row and still be locked in the record; it is then reported by its
    // name, whereas an id without a row can only be reported by number.
    if (entry != nullptr && entry->isUnlocked) {
      entry->equipSlot = slot;
      entry->isEquipped = true;
      ++result.appliedCount;
    } else {
      ++result.skippedCount;
      result.skippedItemNames.push_back(static_cast<const MinionData&>(*row).name + " (미해금)");
    }
  }
}

engine::Task<PresetPartialResult> MinionManager::ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) {
  auto* payload = dynamic_cast<MinionPresetData*>(presetData.get());
  if (payload == nullptr) co_return PresetPartialResult::Failure("Invalid minion preset data type", nullptr);
  PresetPartialResult result;
  result.success = true;
  // The backup has to be taken before ClearEquipFlags; after it, the capture would hold only zeros
  // and a rollback would restore nothing.
  result.backupData = CapturePresetData();
  try {
    // Clearing first makes the preset replace the loadout. Without it, minions that are not in the
    // preset would keep their flags and more than two could end up equipped.
    ClearEquipFlags();
    ApplyPresetIds(*payload, result);
    SaveAsync();
    OnPassiveStatsChanged.Invoke();
  } catch (...) {
    const std::string message = RLog::MessageOf(std::current_exception());
    RLog::LogError("[MinionManager.Preset] 프리셋 적용 실패: " + message);
    result.success = false;
    result.errorMessage = message;
  }
  co_return result;
}

engine::Task<> MinionManager::RollbackAsync(std::shared_ptr<PresetData> backupData) {
  auto* payload = dynamic_cast<MinionPresetData*>(backupData.get());
  if (payload == nullptr) {
    RLog::LogError("[MinionManager.Preset] 롤백 실패: 잘못된 백업 데이터 타입");
    co_return;
  }
  try {
    ClearEquipFlags();
    // The restore uses the same checks as a normal apply, but its counts and skipped names are of
    // no use to anyone and are dropped.
    PresetPartialResult discarded;
    ApplyPresetIds(*payload, discarded);
    SaveAsync();
    OnPassiveStatsChanged.Invoke();
  } catch (...) {
    RLog::LogError("[MinionManager.Preset] 롤백 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// ------------------------------------------------------------------ spawning

engine::GameObject* MinionManager::CreateMinionObject(const MinionDataSO& row, engine::Vector2 position,
                                                      const std::string& name) {
  if (row.prefabPath.empty()) return nullptr;
  std::shared_ptr<const engine::GameObjectTemplate> prefab = engine::AssetDatabase::Default().LoadTemplate(row.prefabPath);
  if (!prefab) return nullptr;
  engine::GameObject* object = engine::Object::Instantiate(*prefab);
  if (object == nullptr) return nullptr;
  object->transform()->SetPosition(position);
  // The instance starts unrotated, whatever rotation its template carries.
  object->transform()->SetRotation(0.0f);
  object->SetName(name);
  return object;
}

void MinionManager::SpawnEquippedMinions(engine::Transform* hero) {
  if (IsArkMode()) return;
  for (const MinionSaveData& entry : GetEquippedMinions()) SpawnMinion(entry.minionId, hero, entry.equipSlot);
}

engine::GameObject* MinionManager::SpawnMinion(int32_t minionId, engine::Transform* hero, int32_t slot) {
  // SpawnMinion is public and can be called without SpawnEquippedMinions, so it tests the mode
  // itself.
  if (IsArkMode()) return nullptr;
  DataPtr row = GetMinionData(minionId);
  if (!row) return nullptr;
  // The controller gets its own copy of the entry. A minion missing from the record is still
  // spawned, from a fresh entry at level 1.
  auto entry = std::make_shared<MinionSaveData>();
  if (const MinionSaveData* stored = GetMinionSaveData(minionId)) {
    *entry = *stored;
  } else {
    entry->minionId = minionId;
    entry->level = 1;
  }
  // Slot 0 stands one unit to the left of the hero and any other slot one unit to the right. With
  // the hero at (3, 2), slot 0 spawns at (2, 2) and slot 1 at (4, 2); without a hero the origin is
  // the base. The controller receives the same offset.
  const float side = slot == 0 ? -1.0f : 1.0f;
  const engine::Vector2 offset{side, 0.0f};
  const engine::Vector2 base = hero != nullptr ? hero->position() : engine::Vector2{};
  engine::GameObject* object =
      CreateMinionObject(*row, base + offset, engine::Format("Minion_{0}_Slot{1}", minionId, slot));
  if (object == nullptr) return nullptr;
  if (auto* controller = object->GetComponent<BaseMinionController>()) controller->Initialize(row, entry, hero, offset);
  return object;
}

engine::GameObject* MinionManager::SpawnMinionForTest(int32_t minionId, engine::Vector2 position, int32_t slot) {
  if (IsArkMode()) return nullptr;
  DataPtr row = GetMinionData(minionId);
  if (!row) return nullptr;
  auto entry = std::make_shared<MinionSaveData>();
  if (const MinionSaveData* stored = GetMinionSaveData(minionId)) *entry = *stored;
  else entry->minionId = minionId;
  // The centre hero, as the equipped minions have it: none without a Marine in the centre slot.
  engine::Transform* hero = nullptr;
  if (auto* slots = FindBattleService<UnitSpawnManager>())
    if (MarineController* marine = slots->CenterMarine()) hero = marine->transform();
  // The object appears at the caller's position; the slot only decides the side of the hero offset
  // handed to the controller.
  engine::GameObject* object = CreateMinionObject(*row, position, engine::Format("Minion_{0}_Test", minionId));
  if (object == nullptr) return nullptr;
  const float side = slot == 0 ? -1.0f : 1.0f;
  if (auto* controller = object->GetComponent<BaseMinionController>())
    controller->Initialize(row, entry, hero, engine::Vector2{side, 0.0f});
  if (auto* statistics = FindBattleService<GameStatisticsManager>()) statistics->RegisterMinionSpawn(minionId);
  return object;
}

engine::GameObject* MinionManager::SpawnRentalMinion(const GuildRentalMinionLoadoutEntry* loadout,
                                                     engine::Transform* hero, engine::Vector2 position) {
  if (loadout == nullptr) return nullptr;
  DataPtr row = GetMinionData(loadout->minion_id);
  if (!row) return nullptr;
  auto entry = std::make_shared<MinionSaveData>();
  // The entry is built from the loadout row alone, so the player's own progress with the same
  // minion has no influence on the rental.
  entry->minionId = loadout->minion_id;
  entry->isUnlocked = true;
  entry->level = loadout->level;
  entry->currentRank = loadout->rank;
  entry->currentRarity = static_cast<EMinionRarity>(loadout->rarity);
  entry->isEquipped = false;
  entry->equipSlot = -1;
  engine::GameObject* object = CreateMinionObject(*row, position, engine::Format("RentalMinion_{0}", loadout->minion_id));
  if (object == nullptr) return nullptr;
  auto* controller = object->GetComponent<BaseMinionController>();
  if (controller == nullptr) {
    // A rental without a controller could not take its stat override, so the new object is
    // destroyed rather than left in the scene.
    engine::Object::Destroy(object);
    return nullptr;
  }
  // The override is handed over before Initialize, so the lender's rarity and attack are already
  // in place when the controller sets itself up.
  controller->PrepareAsRental(
      MinionStatOverride(static_cast<EMinionRarity>(loadout->rarity), static_cast<float>(loadout->attack)));
  controller->Initialize(row, entry, hero, engine::Vector2{});
  // The spawn is registered under the controller's own stat key, not under the plain minion id
  // that the test spawn uses.
  if (auto* statistics = FindBattleService<GameStatisticsManager>()) statistics->RegisterMinionSpawn(controller->MinionStatKey());
  return object;
}

// ------------------------------------------------------------------ bonuses

float MinionManager::GetMinionAtkCoefficient(int32_t minionId) const {
  if (IsArkMode()) return 0.0f;
  const MinionSaveData* entry = GetMinionSaveData(minionId);
  if (entry == nullptr) return 0.0f;
  // The value is a percentage: GetEquippedMinionLoadout divides the same grade figure by 100, so
  // 150 means 1.5 times the base attack.
  return static_cast<float>(std::get<0>(GetGradeDataByMinionId(minionId, entry->currentRarity, entry->currentRank)));
}

float MinionManager::GetTotalEliteBossDamageBonusPercent() const {
  if (IsArkMode() || !_saveData) return 0.0f;
  float total = 0.0f;
  for (const MinionSaveData& entry : _saveData->minions) {
    // Each unlocked minion adds its bonus, equipped or not; the slots play no part in this sum.
    if (!entry.isUnlocked) continue;
    total += std::get<1>(GetGradeDataByMinionId(entry.minionId, entry.currentRarity, entry.currentRank));
  }
  return total;
}

int32_t MinionManager::GetTotalPassiveAtk() const {
  if (!_saveData) return 0;
  int32_t total = 0;
  for (const MinionSaveData& entry : _saveData->minions) {
    if (!entry.isUnlocked) continue;
    // The sum saturates instead of overflowing int32_t, and a level without an upgrade row adds
    // nothing. Unlocked minions whose rows give 30 and 45 make 75.
    if (auto row = GetUpgradeData(entry.level)) engine::AddSaturated(total, row->atkInc);
  }
  return total;
}

std::vector<GuildRentalMinionLoadoutEntry> MinionManager::GetEquippedMinionLoadout() const {
  std::vector<GuildRentalMinionLoadoutEntry> rows;
  const std::vector<MinionSaveData> equipped = GetEquippedMinions();
  if (equipped.empty()) return rows;
  DamageCalculationManager* damage = FindBattleService<DamageCalculationManager>();
  double base = damage != nullptr ? damage->BaseAttackPower() : 0.0;
  // The negated comparison also catches NaN, for which every ordered comparison is false; isfinite
  // then removes positive infinity. Without a damage service the base is 0, so the rows are still
  // built, with an attack of 0.
  if (!(base >= 0.0) || !std::isfinite(base)) base = 0.0;
  const double guild = DamageCalculationManager::GetGuildFinalAttackBonus();
  for (const MinionSaveData& entry : equipped) {
    DataPtr row = GetMinionData(entry.minionId);
    const double inheritance =
        std::get<0>(GetGradeDataByMinionId(entry.minionId, entry.currentRarity, entry.currentRank));
    const double modifier =
        damage != nullptr && row ? damage->GetMinionChipDamageModifier(row->raceType) : 0.0;
    // Inheritance is a percentage, while guild and modifier are fractions added to 1. Base 1000,
    // inheritance 150, modifier 0.25 and guild 0.5 give 1.5 * (1500 * 1.25) = 2812.5, stored as
    // 2812.
    const double attack = (1.0 + guild) * (base * inheritance / 100.0 * (1.0 + modifier));
    GuildRentalMinionLoadoutEntry out;
    out.minion_id = entry.minionId;
    out.level = entry.level;
    out.rank = entry.currentRank;
    out.rarity = static_cast<int32_t>(entry.currentRarity);
    // Converting NaN or infinity to an integer is undefined in C++, so such a result is stored as
    // 0.
    out.attack = std::isfinite(attack) ? static_cast<int64_t>(std::trunc(attack)) : 0;
    rows.push_back(out);
  }
  return rows;
}

}  // namespace game
