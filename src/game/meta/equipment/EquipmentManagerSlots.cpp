// EquipmentManager: slot enhancement, refinement rules, the attack totals and the "equipment"
// preset.

#include <algorithm>

#include "engine/util/Format.h"
#include "game/battle/heroes/kit/UnitDataAssets.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/CurrencyUtils.h"
#include "game/meta/equipment/EquipmentManager.h"

namespace game {

namespace {

}  // namespace

// ---------------------------------------------------------------- enhancement

engine::Task<int32_t> EquipmentManager::EnhanceEquipmentToMaxAsync(EquipmentType equipmentType, bool suppressEvent,
                                                                   bool suppressSave) {
  // Adds up the cost of as many levels as the wallet covers before changing anything, then spends
  // the two totals once and raises the slot by the gain, which it returns. A result of 0 means
  // nothing was spent or changed. With suppressSave set no save is queued here, so the caller has
  // to see to it.
  auto pin = PinForCoroutine();
  EquipmentEnhancement& slot = _enhancementData.GetEnhancement(equipmentType);
  const int32_t start = slot.enhancementLevel;
  // A level counts as existing only if it has a row, so a missing row for start + 1 means there is
  // no next level to buy.
  if (GetEquipmentUpgradeData(start + 1) == nullptr) co_return 0;
  auto* currency = GetManager<CurrencyManager>();
  if (currency == nullptr) co_return 0;
  const ECurrencyType kit = CurrencyUtils::MapEquipmentToCurrency(equipmentType);
  const int64_t ownedGold = currency->GetCurrency(ECurrencyType::Gold);
  const int64_t ownedKits = currency->GetCurrency(kit);
  int64_t goldTotal = 0;
  int64_t kitTotal = 0;
  int32_t level = start;
  // The row of the current level prices the step to the next one. From level 5 with 100 gold,
  // enough kits and gold costs of 40, 50 and 60 in rows 5, 6 and 7, the total goes to 40, then 90;
  // 150 would exceed 100, so the loop stops at level 7 with a gain of 2.
  while (GetEquipmentUpgradeData(level + 1) != nullptr) {
    const EquipmentUpgradeData* row = GetEquipmentUpgradeData(level);
    if (row == nullptr) break;
    // Both limits are tested before either total grows, so a step that gold covers but kits do not
    // adds nothing to the bill.
    if (goldTotal + row->goldCost > ownedGold) break;
    if (kitTotal + row->kitCost > ownedKits) break;
    goldTotal += row->goldCost;
    kitTotal += row->kitCost;
    ++level;
  }
  const int32_t gain = level - start;
  if (gain < 1) co_return 0;
  currency->SpendCurrency(ECurrencyType::Gold, static_cast<int32_t>(goldTotal), !suppressSave);
  currency->SpendCurrency(kit, static_cast<int32_t>(kitTotal), !suppressSave);
  // The level bound of each step is the number of rows of the enhancement table.
  const int32_t maxLevel = static_cast<int32_t>(_equipmentUpgradeCache.size());
  for (int32_t i = 0; i < gain; ++i) _enhancementData.EnhanceEquipment(equipmentType, maxLevel);
  if (!suppressEvent) {
    OnEquipmentEnhanced.Invoke(equipmentType, _enhancementData.GetEnhancementLevel(equipmentType));
    // find is used because operator[] would insert an empty entry for a slot that has none. The
    // recheck follows the spending so that it sees the new level and the reduced wallet.
    if (auto item = _equippedItems.find(equipmentType); item != _equippedItems.end())
      CheckAvailableEnhancementsType(item->second);
    // One message carries the whole gain, not one message per level.
    PublishIfBrokerBound(EquipmentEnhancementCompletedData(gain));
  }
  if (!suppressSave) StartQueuedSave();
  co_return gain;
}

// Uses the bulk path with saving on, so a single call may raise the slot by several levels; true
// means at least one.
engine::Task<bool> EquipmentManager::EnhanceEquipmentAsync(EquipmentType equipmentType, bool suppressEvent) {
  auto pin = PinForCoroutine();
  const int32_t gained = co_await EnhanceEquipmentToMaxAsync(equipmentType, suppressEvent, false);
  co_return gained >= 1;
}

// Publishes its answer on each call, also when it is false for a null item or a slot without a
// next level, so listeners learn when an upgrade stops being affordable.
bool EquipmentManager::CheckAvailableEnhancementsType(const EquipmentPtr& equipment) {
  bool canEnhance = false;
  if (equipment) {
    EquipmentEnhancement& slot = _enhancementData.GetEnhancement(equipment->equipmentType);
    // No row for the next level: that level cannot be bought, whatever the wallet holds.
    if (GetEquipmentUpgradeData(slot.enhancementLevel + 1) != nullptr) {
      const int32_t gold = slot.GetGoldCost(this);
      const int32_t kits = slot.GetKitCost(this);
      if (auto* currency = GetManager<CurrencyManager>()) {
        canEnhance = currency->CanAfford(ECurrencyType::Gold, gold, false) &&
                     currency->CanAfford(CurrencyUtils::MapEquipmentToCurrency(equipment->equipmentType), kits, false);
      }
    }
  }
  PublishIfBrokerBound(EquipmentEnhanceEventData(equipment, canEnhance));
  return canEnhance;
}

bool EquipmentManager::CheckAvailableEnhancements() {
  bool any = false;
  // A copy is walked because each check publishes an event, and a handler that changes the
  // equipped items would otherwise alter the map under the loop. There is no early exit: stopping
  // at the first hit would leave the other slots' events unsent.
  const EquippedMap snapshot = _equippedItems;
  for (const auto& [type, item] : snapshot)
    if (CheckAvailableEnhancementsType(item)) any = true;
  return any;
}

// ---------------------------------------------------------------- refinement

int32_t EquipmentManager::CalculateRefinementCost(EquipmentRarity rarity, EquipmentTier tier) const {
  // The key is tier first, then rarity, the reverse of the parameters. A missing pair is logged
  // and costs 0, which RefineEquipmentAsync then does not add to the item's running cost.
  auto found = _equipmentRefineDataCache.find({tier, rarity});
  if (found != _equipmentRefineDataCache.end()) return found->second;
  RLog::LogError(engine::Format("[EquipmentManager] 정련 비용이 해당 티어{0}와 등급{1}에 존재하지 않습니다.",
                                engine::EnumToString(tier), engine::EnumToString(rarity)));
  return 0;
}

// Stores both flags as given, even when both are set, a combination RefineEquipmentAsync turns
// down.
void EquipmentManager::SetStatLockState(EquipmentType equipmentType, bool lockFirstStat, bool lockSecondStat) {
  _refinementData.SetLockState(equipmentType, lockFirstStat, lockSecondStat);
  StartQueuedSave();
}

engine::Task<bool> EquipmentManager::RefineEquipmentAsync(EquipmentType equipmentType, bool lockFirstStat,
                                                          bool lockSecondStat, EquipmentBonusType newFirstBonusType,
                                                          EquipmentBonusType newSecondBonusType,
                                                          bool paidInRefineCurrency) {
  // The caller picks the new bonus types, and both are written whatever the lock flags say, so for
  // a locked stat it must pass the type the item already has. No currency is deducted here. The
  // rejections all come before the first write, so false means the item and its locks are
  // unchanged.
  auto pin = PinForCoroutine();
  auto slot = _equippedItems.find(equipmentType);
  if (slot == _equippedItems.end() || !slot->second) co_return false;
  EquipmentPtr item = slot->second;
  // Compared by number: Rare is 2, so Epic (3) and Legendary (4) pass, the same limit from which
  // SumUnitBonus counts the second bonus.
  if (static_cast<int32_t>(item->rarity) <= static_cast<int32_t>(EquipmentRarity::Rare)) co_return false;
  if (lockFirstStat && lockSecondStat) co_return false;
  const int32_t cost = CalculateRefinementCost(item->rarity, item->tier);
  _refinementData.SetLockState(equipmentType, lockFirstStat, lockSecondStat);
  item->bonusType = newFirstBonusType;
  item->secondaryBonusType = newSecondBonusType;
  // Keeps a running sum on the item of what was paid in refine currency; refinements paid another
  // way leave it as it is.
  if (cost > 0 && paidInRefineCurrency) item->accumulatedRefineCost += cost;
  OnEquipmentRefined.Invoke(equipmentType, newFirstBonusType, newSecondBonusType);
  StartQueuedSave();
  co_return true;
}

// ---------------------------------------------------------------- attack totals

float EquipmentManager::GetTotalEquipmentAttackPower() {
  // The enhancement bonus is looked up by slot type, not by item, so it stays when the item in the
  // slot is swapped. Only null entries are skipped; a placeholder still brings in its slot's
  // bonus.
  float total = 0.0f;
  for (const auto& [type, item] : _equippedItems) {
    if (!item) continue;
    total += item->attackPower + _enhancementData.GetEnhancementAttackBonus(type);
  }
  return total;
}

// One item can count twice, once per bonus. An Epic item with HumanAttack worth 10 and a second
// MarineAttack worth 5 gives 15 for a Marine, 10 for a Marauder (also Human) and 0 for a Thor
// (Ancient).
float EquipmentManager::SumUnitBonus(EUnitType unitType, EUnitRaceType race) const {
  float sum = 0.0f;
  for (const auto& [type, item] : _equippedItems) {
    if (!item) continue;
    if (item->bonusType != EquipmentBonusType::None && IsBonusTypeApplicable(item->bonusType, unitType, race))
      sum += item->GetTotalBonusValue();
    // Below Epic a second bonus is ignored even if its type and value are filled in.
    if (static_cast<int32_t>(item->rarity) >= static_cast<int32_t>(EquipmentRarity::Epic) &&
        item->secondaryBonusType != EquipmentBonusType::None &&
        IsBonusTypeApplicable(item->secondaryBonusType, unitType, race))
      sum += item->secondaryBonusValue;
  }
  return sum;
}

// The race is resolved first, so a unit's sum holds its own, its race's and the all-units bonuses
// together.
float EquipmentManager::GetUnitSpecificAttackBonus(EUnitType unitType) {
  return SumUnitBonus(unitType, GetUnitRaceType(unitType));
}

// None matches no unit case in IsBonusTypeApplicable, which leaves race bonuses and AllUnitsAttack
// in the sum.
float EquipmentManager::GetUnitSpecificAttackBonus(EUnitRaceType unitRace) { return SumUnitBonus(EUnitType::None, unitRace); }

bool EquipmentManager::IsBonusTypeApplicable(EquipmentBonusType bonusType, EUnitType unitType, EUnitRaceType unitRace) {
  switch (bonusType) {
    case EquipmentBonusType::MarineAttack: return unitType == EUnitType::Marine;
    case EquipmentBonusType::MarauderAttack: return unitType == EUnitType::Marauder;
    case EquipmentBonusType::DrFrostAttack: return unitType == EUnitType::DrFrost;
    case EquipmentBonusType::TurretAttack: return unitType == EUnitType::Turret;
    case EquipmentBonusType::VesselAttack: return unitType == EUnitType::Vessel;
    case EquipmentBonusType::DragoonAttack: return unitType == EUnitType::Dragoon;
    case EquipmentBonusType::CarrierAttack: return unitType == EUnitType::Carrier;
    case EquipmentBonusType::ArchonAttack: return unitType == EUnitType::Archon;
    case EquipmentBonusType::TemplerAttack: return unitType == EUnitType::Templer;
    case EquipmentBonusType::NinjaAttack: return unitType == EUnitType::Ninja;
    case EquipmentBonusType::ThorAttack: return unitType == EUnitType::Thor;
    case EquipmentBonusType::AirManAttack: return unitType == EUnitType::AirMan;
    case EquipmentBonusType::HumanAttack: return unitRace == EUnitRaceType::Human;
    case EquipmentBonusType::MachineAttack: return unitRace == EUnitRaceType::Machine;
    case EquipmentBonusType::NatureAttack: return unitRace == EUnitRaceType::Nature;
    case EquipmentBonusType::AlienAttack: return unitRace == EUnitRaceType::Alien;
    case EquipmentBonusType::AncientAttack: return unitRace == EUnitRaceType::Ancient;
    case EquipmentBonusType::AllUnitsAttack: return true;
    case EquipmentBonusType::None: return false;
  }
  // Reached by a number that matches no case; such a bonus applies to nobody.
  return false;
}

// Remembers whatever LoadUnitRaceType returns, its Human fallback included, so the asset is not
// read again while the entry exists.
EUnitRaceType EquipmentManager::GetUnitRaceType(EUnitType unitType) {
  if (auto found = _unitRaceTypeCache.find(unitType); found != _unitRaceTypeCache.end()) return found->second;
  const EUnitRaceType race = LoadUnitRaceType(unitType);
  _unitRaceTypeCache[unitType] = race;
  return race;
}

EUnitRaceType EquipmentManager::LoadUnitRaceType(EUnitType unitType) {
  // The table does two jobs: a unit missing from it is Human without any asset being read, and for
  // a listed unit it supplies the race when the asset yields no facts.
  static const std::map<EUnitType, EUnitRaceType> fixedRaces = {
      {EUnitType::Marine, EUnitRaceType::Human},     {EUnitType::Turret, EUnitRaceType::Machine},
      {EUnitType::Archon, EUnitRaceType::Ancient},   {EUnitType::DrFrost, EUnitRaceType::Nature},
      {EUnitType::Marauder, EUnitRaceType::Human},   {EUnitType::Templer, EUnitRaceType::Ancient},
      {EUnitType::Dragoon, EUnitRaceType::Alien},    {EUnitType::Vessel, EUnitRaceType::Machine},
      {EUnitType::Carrier, EUnitRaceType::Alien},    {EUnitType::Ninja, EUnitRaceType::Human},
      {EUnitType::Thor, EUnitRaceType::Ancient},     {EUnitType::AirMan, EUnitRaceType::Nature}};
  if (_resourceManager == nullptr) return EUnitRaceType::Human;
  auto fixed = fixedRaces.find(unitType);
  if (fixed == fixedRaces.end()) return EUnitRaceType::Human;
  try {
    // A race found in the asset wins over the table. A load that throws ends in Human instead of
    // the table's value.
    std::optional<UnitAssetFacts> facts = UnitDataAssets::Load(*_resourceManager, unitType);
    return facts ? facts->race : fixed->second;
  } catch (...) {
    RLog::LogError(engine::Format("유닛 종족 정보 로드 실패 ({0}): {1}", engine::EnumToString(unitType),
                                  RLog::MessageOf(std::current_exception())));
    return EUnitRaceType::Human;
  }
}

// ---------------------------------------------------------------- preset

std::shared_ptr<EquipmentPresetData> EquipmentManager::CaptureEquipped() const {
  // Slots that are missing, null or hold a placeholder are left out, so an entry always stands for
  // a real item.
  auto data = std::make_shared<EquipmentPresetData>();
  for (EquipmentType type : CachedEquipmentTypes()) {
    auto slot = _equippedItems.find(type);
    if (slot == _equippedItems.end() || !slot->second || slot->second->IsPlaceholder()) continue;
    EquippedEquipmentSaveData entry;
    entry.equipmentType = static_cast<int32_t>(type);
    entry.equipment = ConvertEquipmentToSaveData(slot->second.get());
    // The icon path plays no part in the matching done by ApplyPresetEntries, and an entry means
    // one worn piece, whatever the stack's quantity.
    entry.equipment->iconPath.clear();
    entry.equipment->quantity = 1;
    data->equippedEquipments.push_back(std::move(entry));
  }
  return data;
}

std::shared_ptr<PresetData> EquipmentManager::CapturePresetData() { return CaptureEquipped(); }

// dynamic_cast gives null both for a null pointer and for another kind of preset, so either counts
// as empty.
bool EquipmentManager::IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const {
  auto* data = dynamic_cast<const EquipmentPresetData*>(presetData.get());
  return data == nullptr || data->equippedEquipments.empty();
}

// For null or another kind of preset the result is an empty equipment preset, not a null pointer.
std::shared_ptr<PresetData> EquipmentManager::DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const {
  if (auto* data = dynamic_cast<const EquipmentPresetData*>(presetData.get())) return data->DeepCopy();
  return std::make_shared<EquipmentPresetData>();
}

// Moves the worn items to the inventory, then equips the preset's entries one by one, so a slot
// the preset does not name ends up with a placeholder. Saving and raising change events are left
// to the caller.
void EquipmentManager::ApplyPresetEntries(const EquipmentPresetData& data, PresetPartialResult& result) {
  for (EquipmentType type : CachedEquipmentTypes()) {
    auto slot = _equippedItems.find(type);
    if (slot == _equippedItems.end() || !slot->second || slot->second->IsPlaceholder()) continue;
    EquipmentPtr item = slot->second;
    _inventory.push_back(item);
    _equippedItems[type] = MakePlaceholder(type);
  }
  // A working list of pointers from which used items can be struck off without touching the
  // inventory itself.
  std::vector<EquipmentPtr> candidates;
  for (const auto& [type, item] : _equippedItems)
    if (item && !item->IsPlaceholder()) candidates.push_back(item);
  candidates.insert(candidates.end(), _inventory.begin(), _inventory.end());

  for (const auto& entry : data.equippedEquipments) {
    if (!entry.equipment) continue;
    const EquipmentItemSaveData& record = *entry.equipment;
    auto match = candidates.end();
    // The exact item is tried first. If the id is empty or no longer owned, any candidate with the
    // same rarity, tier, slot type and both bonus types will do, so another Epic Tier3 Helmet with
    // equal bonuses can stand in for one that is gone.
    if (!record.equipmentId.empty())
      match = std::find_if(candidates.begin(), candidates.end(),
                           [&](const EquipmentPtr& c) { return c->equipmentId == record.equipmentId; });
    if (match == candidates.end())
      match = std::find_if(candidates.begin(), candidates.end(), [&](const EquipmentPtr& c) {
        return static_cast<int32_t>(c->rarity) == record.rarity && static_cast<int32_t>(c->tier) == record.tier &&
               static_cast<int32_t>(c->equipmentType) == record.equipmentType &&
               static_cast<int32_t>(c->bonusType) == record.bonusType &&
               static_cast<int32_t>(c->secondaryBonusType) == record.secondaryBonusType;
      });
    if (match == candidates.end()) {
      // An entry without a match is counted and named, and the remaining entries are still
      // applied.
      ++result.skippedCount;
      result.skippedItemNames.push_back(
          engine::Format("{0} 장비", engine::EnumToString(static_cast<EquipmentType>(entry.equipmentType))));
      continue;
    }
    // Copied out first, because erase invalidates match. Striking the item off means two identical
    // entries need two separate candidates.
    EquipmentPtr chosen = *match;
    candidates.erase(match);
    const EquipmentType slotType = chosen->equipmentType;
    // Happens when an earlier entry has already filled this slot. The pointer is copied before the
    // erase, which ends the iterator and drops the map's hold on the item.
    if (auto slot = _equippedItems.find(slotType); slot != _equippedItems.end() && slot->second &&
                                                   !slot->second->IsPlaceholder() && slot->second != chosen) {
      EquipmentPtr previous = slot->second;
      _equippedItems.erase(slot);
      ReturnOneToInventory(previous);
    }
    PlaceFromInventory(chosen);
    ++result.appliedCount;
  }
}

// Skipped entries do not make the call fail: success stays true and the counts tell the rest.
// After an exception, changes already made are not undone here; backupData holds the earlier
// loadout, in the form RollbackAsync takes.
engine::Task<PresetPartialResult> EquipmentManager::ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) {
  auto pin = PinForCoroutine();
  auto data = std::dynamic_pointer_cast<EquipmentPresetData>(presetData);
  if (!data) co_return PresetPartialResult::Failure("Invalid equipment preset data type", nullptr);
  PresetPartialResult result;
  result.success = true;
  // Has to come before ApplyPresetEntries, whose first step empties the slots.
  result.backupData = CaptureEquipped();
  std::exception_ptr failure;
  try {
    ApplyPresetEntries(*data, result);
    // The events wait for the save, so if it throws, listeners are not notified.
    co_await SaveEquipmentDataAsync();
    OnInventoryChanged.Invoke();
    _onEquipmentStateChanged.Invoke();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    const std::string message = RLog::MessageOf(failure);
    RLog::LogError("[EquipmentManager.Preset] 프리셋 적용 실패: " + message);
    result.success = false;
    result.errorMessage = message;
  }
  co_return result;
}

// Puts the backup on through the same matching as a normal apply, but drops the skip counts. An
// exception from applying or saving is logged and not passed on, so the caller cannot tell from
// the task that it failed.
engine::Task<> EquipmentManager::RollbackAsync(std::shared_ptr<PresetData> backupData) {
  auto pin = PinForCoroutine();
  auto data = std::dynamic_pointer_cast<EquipmentPresetData>(backupData);
  if (!data) {
    RLog::LogError("[EquipmentManager.Preset] 롤백 실패: 잘못된 백업 데이터 타입");
    co_return;
  }
  std::exception_ptr failure;
  try {
    PresetPartialResult discarded;
    ApplyPresetEntries(*data, discarded);
    co_await SaveEquipmentDataAsync();
    OnInventoryChanged.Invoke();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[EquipmentManager.Preset] 롤백 실패: " + RLog::MessageOf(failure));
}

}  // namespace game
