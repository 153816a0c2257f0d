// EquipmentManager: equipping, the inventory and its stacks, dismantling and the "equipment"
// save record.

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

// Moves items between the inventory and the equipped slots, turns them into currency, and converts
// the whole state to and from its save record. Entries are found here by instance, not by id,
// because an item taken off a stack to be equipped keeps the stack's id. Most changes alter the
// containers first, then raise their events, then start a queued save; splitting and merging leave
// the save to the caller. Loading goes the other way: records become items, replace the state and,
// once the tables are loaded, are aligned with them and completed with placeholders.
std::vector<EquipmentManager::EquipmentPtr>::iterator EquipmentManager::FindEntry(const Equipment* equipment) {
  return std::find_if(_inventory.begin(), _inventory.end(), [&](const EquipmentPtr& entry) { return entry.get() == equipment; });
}

// The task is let go, so the caller carries on at once; a failure is caught and logged inside
// SaveEquipmentRecordAsync.
void EquipmentManager::StartQueuedSave() { SaveEquipmentDataAsync().Forget(); }

// When a stack takes the item, only its count grows and the passed instance does not become an
// entry. Raises no event and starts no save, so both are up to the caller.
void EquipmentManager::ReturnOneToInventory(const EquipmentPtr& item) {
  for (const auto& entry : _inventory) {
    if (entry->CanStackWith(item.get())) {
      ++entry->quantity;
      return;
    }
  }
  item->quantity = 1;
  _inventory.push_back(item);
}

// Equipping from a stack of 3 leaves 2 in the inventory and puts a separate instance of quantity 1
// in the slot; a single item moves over as the same instance. An item that is not in the inventory
// is placed as it is. Whatever the slot held is overwritten, so the caller must have put it away
// first.
EquipmentManager::EquipmentPtr EquipmentManager::PlaceFromInventory(const EquipmentPtr& chosen) {
  // This reference of its own keeps the item alive when its inventory entry is erased below.
  EquipmentPtr placed = chosen;
  auto entry = FindEntry(chosen.get());
  if (entry != _inventory.end()) {
    if ((*entry)->quantity > 1) {
      // One item of the stack leaves as an instance of its own, under the stack's id.
      --(*entry)->quantity;
      placed = std::make_shared<Equipment>(**entry);
      // The copy was taken from the stack and carries its remaining count, so it has to be set
      // back to one.
      placed->quantity = 1;
    } else {
      _inventory.erase(entry);
    }
  }
  _equippedItems[placed->equipmentType] = placed;
  return placed;
}

bool EquipmentManager::EquipItem(const EquipmentPtr& equipment) {
  if (!equipment) return false;
  const EquipmentType slot = equipment->equipmentType;
  // A placeholder is simply replaced and never enters the inventory. Equipping the instance that
  // is already in the slot must not return it either, or it would be both worn and stored.
  if (auto current = _equippedItems.find(slot); current != _equippedItems.end() && current->second &&
                                                 !current->second->IsPlaceholder() && current->second != equipment) {
    // Copied out first, because the erase ends the iterator and drops the map's reference to the
    // item.
    EquipmentPtr previous = current->second;
    // The item leaves the slot before AddToInventory raises OnInventoryChanged, so listeners do
    // not see it in both places. During that event the slot has no entry at all.
    _equippedItems.erase(current);
    // No save here; the one queued at the end of the method covers the whole swap.
    AddToInventory(previous, false);
  }
  AudioUtils::RequestPlaySFX("ChipEquipment", 1.0f);
  EquipmentPtr placed = PlaceFromInventory(equipment);
  // Listeners get the placed instance, which differs from the one passed in when it came off a
  // stack.
  OnEquipmentEquipped.Invoke(slot, placed);
  _onEquipmentStateChanged.Invoke();
  StartQueuedSave();
  return true;
}

void EquipmentManager::AddToInventory(const EquipmentPtr& equipment, bool autoSave) {
  if (!equipment) return;
  bool stacked = false;
  for (const auto& entry : _inventory) {
    // Skipping the instance itself stops an item that is already stored from stacking with itself
    // and raising its own count.
    if (entry != equipment && entry->CanStackWith(equipment.get())) {
      ++entry->quantity;
      stacked = true;
      break;
    }
  }
  // The second search keeps one instance from being listed twice. The event below is raised even
  // when nothing was inserted.
  if (!stacked && FindEntry(equipment.get()) == _inventory.end()) _inventory.push_back(equipment);
  OnInventoryChanged.Invoke();
  if (autoSave) StartQueuedSave();
}

// Removes part of a stack or the whole entry. From a stack of 5, a quantity of 2 leaves 3, while 5
// or more erases the entry and still returns true, so the result does not tell whether the full
// amount was there.
bool EquipmentManager::RemoveFromInventory(const EquipmentPtr& equipment, int32_t quantity, bool isInvoke, bool isAutoSave) {
  if (quantity < 1 || !equipment) return false;
  auto entry = FindEntry(equipment.get());
  if (entry == _inventory.end()) {
    // The id is only a fallback for an instance that is not itself an entry, such as a copy.
    // Looking for the instance first matters because ids can be shared.
    entry = std::find_if(_inventory.begin(), _inventory.end(),
                         [&](const EquipmentPtr& e) { return e->equipmentId == equipment->equipmentId; });
  }
  if (entry == _inventory.end()) return false;
  if (quantity < (*entry)->quantity) (*entry)->quantity -= quantity;
  else _inventory.erase(entry);
  if (isInvoke) OnInventoryChanged.Invoke();
  if (isAutoSave) StartQueuedSave();
  return true;
}

// Drops whole entries whatever their quantity, which fits GetDismantleResult, where the full count
// is paid. Null and unknown items are skipped, and the batch raises one event and starts one save
// rather than one per item.
bool EquipmentManager::RemoveFromInventory(const std::vector<EquipmentPtr>& equipments) {
  bool removedAny = false;
  for (const auto& item : equipments) {
    if (!item) continue;
    auto entry = FindEntry(item.get());
    if (entry == _inventory.end()) {
      entry = std::find_if(_inventory.begin(), _inventory.end(),
                           [&](const EquipmentPtr& e) { return e->equipmentId == item->equipmentId; });
    }
    if (entry == _inventory.end()) continue;
    _inventory.erase(entry);
    removedAny = true;
  }
  if (!removedAny) return false;
  OnInventoryChanged.Invoke();
  StartQueuedSave();
  return true;
}

// Makes one item of a stack separately editable: a stack of 4 becomes 3 plus a new entry of 1, and
// the new entry is returned. A single item comes back unchanged, so callers must go on with the
// returned pointer. Nothing is saved here.
EquipmentManager::EquipmentPtr EquipmentManager::SplitFromStack(const EquipmentPtr& sourceEquipment) {
  if (!sourceEquipment) return nullptr;
  if (sourceEquipment->quantity < 2) return sourceEquipment;
  // Only an inventory stack splits: an equipped item (whatever its count) stays one entry.
  if (FindEntry(sourceEquipment.get()) == _inventory.end()) return sourceEquipment;
  --sourceEquipment->quantity;
  EquipmentPtr single = sourceEquipment->Clone();
  single->quantity = 1;
  // Pushed directly, since AddToInventory would look for a matching stack and could put the item
  // straight back.
  _inventory.push_back(single);
  OnInventoryChanged.Invoke();
  return single;
}

// The reverse of SplitFromStack: the whole count moves over, so 2 merged into 3 gives 5. After a
// merge the passed instance is no longer an entry, and callers must continue with the returned
// one. Without a partner the item comes back unchanged and no event is raised.
EquipmentManager::EquipmentPtr EquipmentManager::TryMergeIntoStack(const EquipmentPtr& equipment) {
  if (!equipment) return equipment;
  auto own = FindEntry(equipment.get());
  if (own == _inventory.end()) return equipment;  // an equipped item never merges
  auto partner = std::find_if(_inventory.begin(), _inventory.end(), [&](const EquipmentPtr& entry) {
    return entry != equipment && entry->CanStackWith(equipment.get());
  });
  if (partner == _inventory.end()) return equipment;
  // Held by its own pointer, because erasing from the vector can invalidate the partner iterator.
  EquipmentPtr target = *partner;
  target->quantity += equipment->quantity;
  _inventory.erase(FindEntry(equipment.get()));
  OnInventoryChanged.Invoke();
  return target;
}

// Compares attack alone, so bonuses play no part, and equal attack does not count as better. A
// placeholder in the slot is compared like an ordinary item; an empty slot gives false.
bool EquipmentManager::HasBetterEquipmentInInventory(EquipmentType equipmentType) const {
  auto equipped = _equippedItems.find(equipmentType);
  if (equipped == _equippedItems.end() || !equipped->second) return false;
  return std::any_of(_inventory.begin(), _inventory.end(), [&](const EquipmentPtr& entry) {
    return entry->equipmentType == equipmentType && entry->attackPower > equipped->second->attackPower;
  });
}

bool EquipmentManager::IsBetterThanEquipped(const EquipmentPtr& equipment) const {
  if (!equipment) return false;
  auto equipped = _equippedItems.find(equipment->equipmentType);
  return equipped != _equippedItems.end() && equipped->second && equipment->attackPower > equipped->second->attackPower;
}

// A pair missing from the table is logged and worth 0, so the sum in GetDismantleResult carries on
// without it.
int32_t EquipmentManager::GetDismantleValue(EquipmentRarity rarity, EquipmentTier tier) const {
  auto found = _equipmentDisaasembleDataCache.find({tier, rarity});
  if (found != _equipmentDisaasembleDataCache.end()) return found->second;
  RLog::LogError(engine::Format("[EquipmentManager] 해당 장비 등급{0}와 등급{1}는 분해시 재화량이 없습니다.",
                                engine::EnumToString(tier), engine::EnumToString(rarity)));
  return 0;
}

// Each item pays its table value times its count, plus 70 % of the refine cost rounded down. With
// a value of 10, a count of 3 and a cost of 5, refine is 15, the refund is 10 (from 10.5) and the
// item yields 40.
int32_t EquipmentManager::GetDismantleResult(const std::vector<EquipmentPtr>& equipments) const {
  int32_t total = 0;
  for (const auto& item : equipments) {
    if (!item) continue;
    const int32_t base = GetDismantleValue(item->rarity, item->tier);
    // A count below one is paid as one item, and a negative refine cost counts as none on the next
    // line.
    const int32_t count = std::max(item->quantity, 1);
    const int32_t refine = std::max(item->accumulatedRefineCost, 0) * count;
    int32_t refund = static_cast<int32_t>(std::floor(static_cast<float>(refine) * 0.7f));
    // Rounding down would turn a refine cost of 1 into 0.7 and then 0; a cost that was paid at all
    // gives back at least 1.
    if (refund <= 0 && refine >= 1) refund = 1;
    total += base * count + refund;
  }
  return total;
}

bool EquipmentManager::DismantleEquipments(const std::vector<EquipmentPtr>& selectedEquipments) {
  if (selectedEquipments.empty()) return false;
  // One locked item refuses the whole batch, before anything is removed or paid.
  if (std::any_of(selectedEquipments.begin(), selectedEquipments.end(),
                  [](const EquipmentPtr& item) { return item && item->IsLocked(); }))
    return false;
  const int32_t yield = GetDismantleResult(selectedEquipments);
  // When none of the items is found in the inventory, the method stops here and no currency is
  // credited.
  if (!RemoveFromInventory(selectedEquipments)) {
    RLog::LogError("장비 분해 실패!!");
    return false;
  }
  if (auto* currency = GetManager<CurrencyManager>())
    currency->ModifyCurrency(ECurrencyType::ReforgeCurrency, yield, false, true, "DismantleEquipments");
  OnInventoryChanged.Invoke();
  StartQueuedSave();
  return true;
}

// ---------------------------------------------------------------- the save record

std::shared_ptr<EquipmentItemSaveData> EquipmentManager::ConvertEquipmentToSaveData(const Equipment* equipment) {
  // Enums are stored as plain integers, so renumbering an enum changes the meaning of existing
  // saves. A new field of the item has to be added here and in ConvertSaveDataToEquipment alike.
  if (equipment == nullptr) return nullptr;
  auto record = std::make_shared<EquipmentItemSaveData>();
  record->equipmentId = equipment->equipmentId;
  record->rarity = static_cast<int32_t>(equipment->rarity);
  record->equipmentType = static_cast<int32_t>(equipment->equipmentType);
  record->tier = static_cast<int32_t>(equipment->tier);
  record->attackPower = equipment->attackPower;
  record->bonusType = static_cast<int32_t>(equipment->bonusType);
  record->bonusValue = equipment->bonusValue;
  record->secondaryBonusType = static_cast<int32_t>(equipment->secondaryBonusType);
  record->secondaryBonusValue = equipment->secondaryBonusValue;
  record->iconPath = equipment->iconPath;
  record->quantity = equipment->quantity;
  record->isLocked = equipment->IsLocked();
  record->accumulatedRefineCost = equipment->accumulatedRefineCost;
  return record;
}

EquipmentManager::EquipmentPtr EquipmentManager::ConvertSaveDataToEquipment(const EquipmentItemSaveData& record) {
  auto item = std::make_shared<Equipment>();
  // A record without an id keeps the one the new object was constructed with.
  item->equipmentId = record.equipmentId.empty() ? item->equipmentId : record.equipmentId;
  item->rarity = static_cast<EquipmentRarity>(record.rarity);
  item->equipmentType = static_cast<EquipmentType>(record.equipmentType);
  item->tier = static_cast<EquipmentTier>(record.tier);
  // Taken over as saved; SyncEquipmentStatsFromSO corrects attack and bonus values later if the
  // tables have changed since.
  item->attackPower = record.attackPower;
  item->bonusType = static_cast<EquipmentBonusType>(record.bonusType);
  item->bonusValue = record.bonusValue;
  item->secondaryBonusType = static_cast<EquipmentBonusType>(record.secondaryBonusType);
  item->secondaryBonusValue = record.secondaryBonusValue;
  item->iconPath = record.iconPath;
  item->quantity = record.quantity;
  item->SetLocked(record.isLocked);
  item->accumulatedRefineCost = record.accumulatedRefineCost;
  return item;
}

std::shared_ptr<EquipmentSaveDataType> EquipmentManager::CreateEquipmentSaveData() const {
  auto record = std::make_shared<EquipmentSaveDataType>();
  for (const auto& [type, item] : _equippedItems) {
    EquippedEquipmentSaveData entry;
    entry.equipmentType = static_cast<int32_t>(type);
    // An empty slot pointer gives a null record here, which LoadFromSaveRecord skips when reading
    // back.
    entry.equipment = ConvertEquipmentToSaveData(item.get());
    record->equippedEquipments.push_back(std::move(entry));
  }
  // The result is dereferenced without a check, so the inventory must not contain null;
  // AddToInventory and LoadFromSaveData both keep null items out.
  for (const auto& item : _inventory) record->inventoryEquipments.push_back(*ConvertEquipmentToSaveData(item.get()));
  auto& levels = const_cast<EquipmentEnhancementData&>(_enhancementData);
  for (EquipmentType type : CachedEquipmentTypes())
    record->enhancementData.push_back({static_cast<int32_t>(type), levels.GetEnhancementLevel(type)});
  return record;
}

engine::Task<> EquipmentManager::SaveEquipmentRecordAsync(bool immediate) {
  auto pin = PinForCoroutine();
  auto* store = GetManager<SaveDataManager>();
  // With no store, or with saving blocked, the request ends silently and is not repeated later.
  if (store == nullptr || store->IsSavingBlocked()) co_return;
  std::exception_ptr failure;
  try {
    // A snapshot of this moment; the queue keeps the latest record per type.
    std::shared_ptr<EquipmentSaveDataType> record = CreateEquipmentSaveData();
    if (immediate) co_await store->SaveDataImmediateAsync(ESaveDataType::Equipment, std::move(record));
    else co_await store->SaveDataAsync(ESaveDataType::Equipment, std::move(record));
  } catch (...) {
    failure = std::current_exception();
  }
  // The error is logged and not thrown on, so a caller that awaits the save cannot tell from it
  // whether the data was written.
  if (failure)
    RLog::LogError(std::string(immediate ? "[EquipmentManager] 장비 데이터 즉시 저장 실패: " : "[EquipmentManager] 장비 데이터 저장 실패: ") +
                   RLog::MessageOf(failure));
}

engine::Task<> EquipmentManager::SaveEquipmentDataAsync() { return SaveEquipmentRecordAsync(false); }
engine::Task<> EquipmentManager::SaveEquipmentDataImmediateAsync() { return SaveEquipmentRecordAsync(true); }

void EquipmentManager::LoadFromSaveRecord(const EquipmentSaveDataType& record) {
  EquippedMap equipped;
  // Entries without an item are passed over, and of two entries for the same slot the later one
  // wins.
  for (const auto& entry : record.equippedEquipments) {
    if (!entry.equipment) continue;
    equipped[static_cast<EquipmentType>(entry.equipmentType)] = ConvertSaveDataToEquipment(*entry.equipment);
  }
  std::vector<EquipmentPtr> inventory;
  for (const auto& item : record.inventoryEquipments) inventory.push_back(ConvertSaveDataToEquipment(item));
  EquipmentEnhancementData levels;
  for (const auto& entry : record.enhancementData)
    levels.SetEnhancementLevel(static_cast<EquipmentType>(entry.equipmentType), entry.enhancementLevel);
  LoadFromSaveData(&equipped, &inventory, std::move(levels));
}

// A null map or list means none, and missing enhancement data starts a fresh record. The pointers
// must not lead to this manager's own containers, which are cleared before the arguments are read.
// The items are shared with the caller, not copied.
void EquipmentManager::LoadFromSaveData(const EquippedMap* equippedItems, const std::vector<EquipmentPtr>* inventory,
                                        std::optional<EquipmentEnhancementData> enhancementData) {
  _equippedItems.clear();
  _inventory.clear();
  if (equippedItems != nullptr) {
    for (const auto& [type, item] : *equippedItems) {
      if (!item) continue;
      item->RefreshPaths();
      _equippedItems[type] = item;
    }
  }
  if (inventory != nullptr) {
    for (const auto& item : *inventory)
      if (item) _inventory.push_back(item);
  }
  for (const auto& item : _inventory) item->RefreshPaths();
  _enhancementData = enhancementData ? std::move(*enhancementData) : EquipmentEnhancementData();
  // The binding made at start-up belonged to the record just replaced, so the new one has to be
  // bound again.
  _enhancementData.BindManager(this);
  // Before the tables are in, there is nothing to align with; InitializeAsync then does these same
  // two steps after its loads.
  if (_isCacheLoaded) {
    SyncAllItemStatsAndSaveIfChanged();
    InitializeDefaultEquipment();
  }
  // The red dot manager may be absent or not yet ready when a profile is loaded, so both are
  // checked before asking it to look again.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>(); dots != nullptr && dots->IsInitialized())
    dots->CheckEquipmentUpgradeAvailability();
}

// However many items change, at most one save is started, and none when the values already match
// the tables.
void EquipmentManager::SyncAllItemStatsAndSaveIfChanged() {
  if (_equippedItems.empty() && _inventory.empty()) return;
  bool changed = false;
  for (const auto& [type, item] : _equippedItems)
    if (item && SyncEquipmentStatsFromSO(*item)) changed = true;
  for (const auto& item : _inventory)
    if (SyncEquipmentStatsFromSO(*item)) changed = true;
  if (changed) StartQueuedSave();
}

// Fills only the slots that have no entry, so loaded items stay. Call it once the tier table is
// loaded, or the placeholders miss their attack from it.
void EquipmentManager::InitializeDefaultEquipment() {
  if (!_useDefaultEquipment) return;
  for (EquipmentType type : CachedEquipmentTypes())
    if (!_equippedItems.contains(type)) _equippedItems[type] = MakePlaceholder(type);
}

#ifndef NDEBUG
void EquipmentManager::CreateTestEquipments() {
  const std::tuple<EquipmentRarity, EquipmentType, EquipmentTier> made[] = {
      {EquipmentRarity::Common, EquipmentType::Helmet, EquipmentTier::Tier1},
      {EquipmentRarity::Uncommon, EquipmentType::Weapon, EquipmentTier::Tier2},
      {EquipmentRarity::Rare, EquipmentType::Armor, EquipmentTier::Tier3},
      {EquipmentRarity::Epic, EquipmentType::Shield, EquipmentTier::Tier4},
      {EquipmentRarity::Epic, EquipmentType::Boots, EquipmentTier::Tier3},
      {EquipmentRarity::Legendary, EquipmentType::EnergyCore, EquipmentTier::Tier5},
      {EquipmentRarity::Legendary, EquipmentType::Weapon, EquipmentTier::Tier4}};
  // Goes through the normal path, so an item matching an existing stack raises its count, and each
  // one raises the event and queues a save.
  for (const auto& [rarity, type, tier] : made) AddToInventory(CreateEquipment(rarity, type, tier), true);
}

void EquipmentManager::RemoveTestEquipments() {
  // The loop works on a copy, because the removals change _inventory. It takes one item from each
  // entry held at the start, so a stack of 3 stays with 2.
  const std::vector<EquipmentPtr> snapshot = _inventory;
  for (const auto& entry : snapshot) RemoveFromInventory(entry, 1, true, true);
}
#endif

}  // namespace game
