// ChipManager: the "chips" save record (build, load with the effect id migration, the queued save
// loop and the immediate save), the "chip" preset and the acceptance of a refinement.

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Approximately.h"
#include "engine/util/Format.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"

namespace game {

namespace {

// Turns the socketed chips, inventory and slot unlocks into one save record and back, sends that
// record to the save store, and reuses the same entry format for chip presets. Loading resolves
// each stored chip against the effect tables and sets aside the entries it cannot resolve, which
// the next record writes out again. Queued saves share one running loop guarded by _isSaving and
// two request counters, and each attempt builds its record anew. Applying and rolling back a
// preset both go through ApplyPresetEntries and then await that save. The effect tables must be
// filled before a record is loaded.
constexpr int32_t kSaveRetryFirstWaitMs = 3000;
// Wait between later attempts of the same save loop; the longer first wait applies only when there
// is no ServerManager to wait on.
constexpr int32_t kSaveRetryWaitMs = 1000;

}  // namespace

// ---------------------------------------------------------------- the record

ChipItemSaveData ChipManager::ConvertChipToSaveData(const Chip& chip) {
  // effectValue is written as 0 because loading takes the value from the effect table.
  // CaptureSocketed overwrites it, since presets use the value to find the exact chip again.
  ChipItemSaveData record;
  record.chipId = chip.chipId;
  record.chipEffectDataId = chip.chipEffectDataId;
  record.rarity = static_cast<int32_t>(chip.rarity);
  record.effectValue = 0.0f;
  record.quantity = chip.quantity;
  record.isLocked = chip.IsLocked();
  return record;
}

// Works only on copies, so it can run at any moment between a socketing and the frame that settles
// it. _pendingRemovals and _pendingReturns are folded in so that each such chip is counted once.
std::shared_ptr<ChipSaveDataType> ChipManager::GetChipSaveData() const {
  auto record = std::make_shared<ChipSaveDataType>();
  for (const auto& [type, slots] : _equippedChips) {
    for (const auto& [index, chip] : slots) {
      if (!chip) continue;
      EquippedChipSaveData entry;
      entry.equipmentType = static_cast<int32_t>(type);
      entry.slotIndex = index;
      entry.chip = std::make_shared<ChipItemSaveData>(ConvertChipToSaveData(*chip));
      record->equippedChips.push_back(std::move(entry));
    }
  }
  // A kept socketed chip stays in its slot while the slot stays empty; once the player has socketed
  // another chip there, the kept one is written as owned, so neither chip is lost to the other.
  std::vector<ChipItemSaveData> displaced;
  for (const EquippedChipSaveData& kept : _unresolvedEquipped) {
    const auto type = static_cast<EquipmentType>(kept.equipmentType);
    const auto slots = _equippedChips.find(type);
    // A slot can exist in the map and still hold a null chip, and that counts as empty.
    const bool taken = slots != _equippedChips.end() && slots->second.contains(kept.slotIndex) &&
                       slots->second.at(kept.slotIndex) != nullptr;
    if (taken && kept.chip) {
      ChipItemSaveData owned = *kept.chip;
      owned.quantity = 1;
      displaced.push_back(std::move(owned));
    } else {
      record->equippedChips.push_back(kept);
    }
  }
  // A socketed chip whose inventory copy leaves next frame is written once, in its slot.
  std::map<ChipKind, int32_t> leaving = _pendingRemovals;
  // Pending removals are used up across stacks of the same kind. With 2 leaving and stacks of 1
  // and 3, the first stack drops to 0 and is not written, and the second is written as 2.
  for (const auto& chip : _chipInventory) {
    ChipItemSaveData item = ConvertChipToSaveData(*chip);
    if (auto pending = leaving.find({chip->chipEffectDataId, chip->rarity}); pending != leaving.end() && pending->second > 0) {
      const int32_t taken = std::min(pending->second, item.quantity);
      item.quantity -= taken;
      pending->second -= taken;
    }
    if (item.quantity > 0) record->inventoryChips.push_back(std::move(item));
  }
  // A chip between its unsocketing and its return is in neither place yet: it is written as owned.
  for (const auto& chip : _pendingReturns) record->inventoryChips.push_back(ConvertChipToSaveData(*chip));
  // Entries without an effect row go back into the record; without this the first save after a
  // load would erase them.
  record->inventoryChips.insert(record->inventoryChips.end(), _unresolvedInventory.begin(), _unresolvedInventory.end());
  record->inventoryChips.insert(record->inventoryChips.end(), displaced.begin(), displaced.end());
  for (const auto& [type, flags] : _unlockedSlots)
    for (const auto& [index, open] : flags)
      record->unlockedSlots.push_back({static_cast<int32_t>(type), index, open});
  return record;
}

// Ids 55537 to 55542 move down by 1000, so 55537 becomes 54537, while 55543 stays as it is. The
// results lie outside the range, so migrating an already migrated id changes nothing.
int32_t ChipManager::MigrateChipEffectDataId(int32_t chipEffectDataId) {
  return chipEffectDataId >= 55537 && chipEffectDataId <= 55542 ? chipEffectDataId - 1000 : chipEffectDataId;
}

// Writes the migrated id back into the record, so callers pass a copy they own and can keep that
// copy if no row is found. The row is looked up in the table of the stored rarity, not through the
// id index. Returns null when that table has no such id.
ChipManager::ChipPtr ChipManager::ConvertSaveDataToChip(ChipItemSaveData* record) const {
  if (record == nullptr) return nullptr;
  record->chipEffectDataId = MigrateChipEffectDataId(record->chipEffectDataId);
  const ChipEffectData* row = FindEffectRow(static_cast<EChipRarityType>(record->rarity), record->chipEffectDataId);
  if (row == nullptr) return nullptr;
  ChipPtr chip = MakeChip(*row, static_cast<EChipRarityType>(record->rarity), record->quantity);
  // A stored id replaces the one the new chip starts with, so the chip keeps its identity across
  // loads; an empty one leaves the new chip's id in place.
  if (!record->chipId.empty()) chip->chipId = record->chipId;
  chip->SetLocked(record->isLocked);
  return chip;
}

// Needs the effect tables: with empty tables no chip resolves, and they would all end up in the
// two unresolved lists instead of the slots and inventory.
void ChipManager::LoadFromSaveData(const ChipSaveDataType& record) {
  CreateSlots();
  _chipInventory.clear();
  _unresolvedEquipped.clear();
  _unresolvedInventory.clear();
  for (const auto& entry : record.equippedChips) {
    if (!entry.chip) continue;
    ChipItemSaveData stored = *entry.chip;
    ChipPtr chip = ConvertSaveDataToChip(&stored);
    const auto type = static_cast<EquipmentType>(entry.equipmentType);
    // An unknown equipment type or a slot index outside 0 to MAX_SLOT_COUNT - 1 is kept in the
    // same way as a missing effect row, so the chip is not lost.
    if (!chip || !engine::EnumIsDefined(type) || entry.slotIndex < 0 || entry.slotIndex >= MAX_SLOT_COUNT) {
      RLog::LogError(engine::Format("[ChipManager] 효과 데이터가 없는 장착 칩을 저장된 그대로 보관합니다: {0}", stored.chipEffectDataId));
      EquippedChipSaveData kept = entry;
      // The kept entry gets its own record holding the migrated id, instead of sharing the one in
      // the loaded data.
      kept.chip = std::make_shared<ChipItemSaveData>(stored);
      _unresolvedEquipped.push_back(std::move(kept));
      continue;
    }
    // A slot holds a single chip, whatever quantity was stored.
    chip->quantity = 1;
    _equippedChips[type][entry.slotIndex] = chip;
  }
  for (const auto& item : record.inventoryChips) {
    ChipItemSaveData stored = item;
    if (ChipPtr chip = ConvertSaveDataToChip(&stored)) {
      _chipInventory.push_back(chip);
    } else {
      RLog::LogError(engine::Format("[ChipManager] 효과 데이터가 없는 칩을 저장된 그대로 보관합니다: {0}", stored.chipEffectDataId));
      _unresolvedInventory.push_back(stored);
    }
  }
  for (const auto& flag : record.unlockedSlots) {
    const auto type = static_cast<EquipmentType>(flag.equipmentType);
    // Unlock flags that name no valid slot are dropped, unlike chips, which are kept.
    if (!engine::EnumIsDefined(type) || flag.slotIndex < 0 || flag.slotIndex >= MAX_SLOT_COUNT) continue;
    _unlockedSlots[type][flag.slotIndex] = flag.isUnlocked;
  }
}

// A missing store or record leaves the current state untouched. Failures are logged here and do
// not reach the caller.
engine::Task<> ChipManager::LoadSavedChipsAsync() {
  if (_saveDataManager == nullptr) co_return;
  std::exception_ptr failure;
  try {
    std::shared_ptr<ChipSaveDataType> record = co_await _saveDataManager->LoadDataAsync<ChipSaveDataType>(ESaveDataType::Chips);
    if (record) LoadFromSaveData(*record);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[ChipManager] 저장된 칩 상태 로드 실패: " + RLog::MessageOf(failure));
}

// ---------------------------------------------------------------- saves

engine::Task<bool> ChipManager::SaveAttemptAsync(SaveDataManager* store) {
  co_return co_await store->SaveDataAsync(ESaveDataType::Chips, GetChipSaveData());
}

// Looks the store up on first need and remembers it. Null means "do not save" for two reasons: no
// store, which is logged, or saving being blocked, which is silent.
SaveDataManager* ChipManager::SaveStoreIfSaving() {
  if (_saveDataManager == nullptr) _saveDataManager = GetManager<SaveDataManager>();
  if (_saveDataManager == nullptr) {
    RLog::LogError("[ChipManager] SaveDataManager가 null입니다");
    return nullptr;
  }
  return _saveDataManager->IsSavingBlocked() ? nullptr : _saveDataManager;
}

// Completes once the state at the time of the call has been sent, or once the loop has stopped
// because saving is blocked. Completion alone therefore does not prove that the data was stored.
engine::Task<> ChipManager::SaveChipDataAsync() {
  SaveDataManager* store = SaveStoreIfSaving();
  if (store == nullptr) co_return;
  // The number is a ticket. If request 2 arrives while the loop is sending with covered = 1, that
  // attempt sets _savedRequests to 1, the loop sees 2 requests and goes round again, and request 2
  // resumes when _savedRequests reaches 2.
  const int64_t request = ++_saveRequests;
  if (_isSaving) {
    // The running loop sends the latest state once more after its attempt; wait for that one.
    co_await engine::WaitUntil([this, request] { return _savedRequests >= request || !_isSaving; });
    co_return;
  }
  // No await lies between the test above and this line, so two calls on the same thread cannot
  // both start a loop.
  _isSaving = true;
  bool retrying = false;
  try {
    while (true) {
      // Read before the record is built: a request made during the attempt may carry changes the
      // record lacks, so it must not count as covered.
      const int64_t covered = _saveRequests;
      std::exception_ptr failure;
      bool accepted = false;
      try {
        accepted = co_await SaveAttemptAsync(store);
        // A refusal while saving is blocked is not raised as a failure, so the loop ends instead
        // of retrying.
        if (!accepted && !store->IsSavingBlocked())
          throw std::runtime_error("SaveDataManager returned false - save operation failed");
      } catch (...) {
        // The exception is carried out of the handler because C++ does not allow co_await inside a
        // catch block, and the retry has to wait.
        failure = std::current_exception();
      }
      if (!failure) {
        _savedRequests = covered;
        if (store->IsSavingBlocked() || _saveRequests == covered) break;
        continue;  // a request came in meanwhile: send the state as it is now
      }
      RLog::LogError("[ChipManager] 칩 데이터 저장 실패: " + RLog::MessageOf(failure));
      // Only the first failure of this loop waits for the server's connection flow, or 3 seconds
      // without a ServerManager. Later failures wait 1 second each, with no limit on their number.
      if (!retrying) {
        retrying = true;
        if (auto* server = GetManager<ServerManager>()) {
          co_await server->InfinityWaitNetworkConnectFlow();
        } else {
          RLog::LogError("[ChipManager] ServerManager를 찾을 수 없음 - 3초 후 재시도");
          co_await engine::Delay(kSaveRetryFirstWaitMs, engine::DelayType::Unscaled);
        }
      } else {
        co_await engine::Delay(kSaveRetryWaitMs, engine::DelayType::Unscaled);
      }
      // Saving may have been blocked during the wait, so it is checked again before another
      // attempt.
      if (store->IsSavingBlocked()) break;
    }
  } catch (...) {
    // The flag must also drop when a wait throws, otherwise the queued callers would never resume
    // and no later call could start a loop.
    _isSaving = false;
    throw;
  }
  _isSaving = false;
}

// Makes a single attempt outside the queue: it neither waits for a running loop nor touches the
// request counters, and a failure is logged without a retry.
engine::Task<> ChipManager::SaveChipDataImmediateAsync() {
  SaveDataManager* store = SaveStoreIfSaving();
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    co_await store->SaveDataImmediateAsync(ESaveDataType::Chips, GetChipSaveData());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[ChipManager] 칩 데이터 즉시 저장 실패: " + RLog::MessageOf(failure));
}

// ---------------------------------------------------------------- preset

std::shared_ptr<ChipPresetData> ChipManager::CaptureSocketed() const {
  auto data = std::make_shared<ChipPresetData>();
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
    for (const auto& chip : GetEquippedChipsInSlotType(type)) {
      // The list of socketed chips carries no slot index, so the index is recovered by comparing
      // chipId slot by slot. A chip not found within the preset's slot range is left out.
      int32_t index = -1;
      for (int32_t i = 0; i < ChipMaxSlotCountForPreset; ++i) {
        ChipPtr socketed = GetEquippedChip(type, i);
        if (socketed && socketed->chipId == chip->chipId) {
          index = i;
          break;
        }
      }
      if (index < 0) continue;
      EquippedChipSaveData entry;
      entry.equipmentType = static_cast<int32_t>(type);
      entry.slotIndex = index;
      entry.chip = std::make_shared<ChipItemSaveData>(ConvertChipToSaveData(*chip));
      entry.chip->effectValue = chip->effectValue;
      entry.chip->quantity = 1;
      data->equippedChips.push_back(std::move(entry));
    }
  }
  return data;
}

std::shared_ptr<PresetData> ChipManager::CapturePresetData() { return CaptureSocketed(); }

// Null data and data of another preset type both count as empty, because the cast gives null for
// either.
bool ChipManager::IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const {
  auto* data = dynamic_cast<const ChipPresetData*>(presetData.get());
  return data == nullptr || data->equippedChips.empty();
}

// Null or foreign data yields an empty chip preset, so the result is never null on that path.
std::shared_ptr<PresetData> ChipManager::DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const {
  if (auto* data = dynamic_cast<const ChipPresetData*>(presetData.get())) return data->DeepCopy();
  return std::make_shared<ChipPresetData>();
}

// Both refusals come before any change, so a failed call leaves slots and inventory as they were.
ChipEquipResult ChipManager::SocketForPreset(const ChipPtr& chip, int32_t slotIndex) {
  if (!chip || slotIndex < 0 || slotIndex >= MAX_SLOT_COUNT) return ChipEquipResult::Failed;
  if (!IsSlotUnlocked(chip->slotType, slotIndex)) return ChipEquipResult::SlotLocked;
  // ApplyPresetEntries empties the slots first, so an occupant appears here when two entries of
  // one preset name the same slot; the earlier chip then returns to the inventory.
  if (ChipPtr occupant = GetEquippedChip(chip->slotType, slotIndex)) {
    _equippedChips[chip->slotType].erase(slotIndex);
    StackOrAppend(occupant);
  }
  // The passed chip may be a whole stack, so the slot receives a clone with quantity 1 and one
  // copy is taken from the stack.
  ChipPtr socketed = chip->Clone();
  socketed->quantity = 1;
  _equippedChips[chip->slotType][slotIndex] = socketed;
  RemoveFromInventory(chip.get(), 1, false, false);
  return ChipEquipResult::Success;
}

// Entries are applied in order, and one that cannot be matched or socketed is counted and named in
// the result without stopping the rest.
void ChipManager::ApplyPresetEntries(const ChipPresetData& data, PresetPartialResult& result) {
  // The available chips are taken before unsocketing: every socketed chip as itself, so it keeps
  // its own lock once it joins a stack of its kind, then the inventory's entries.
  std::vector<ChipPtr> available;
  for (const auto& [type, slots] : _equippedChips)
    for (const auto& [index, chip] : slots)
      if (chip) available.push_back(chip);
  size_t socketedCount = available.size();
  // Chips still on their way back join the inventory before it is listed, so the preset can use
  // them as well.
  for (ChipPtr& chip : _pendingReturns) StackOrAppend(chip);
  _pendingReturns.clear();
  available.insert(available.end(), _chipInventory.begin(), _chipInventory.end());
  for (auto& [type, slots] : _equippedChips) {
    for (auto& [index, chip] : slots)
      if (chip) StackOrAppend(chip);
    slots.clear();
  }
  for (const auto& entry : data.equippedChips) {
    if (!entry.chip) continue;
    const ChipItemSaveData& record = *entry.chip;
    const auto rarity = static_cast<EChipRarityType>(record.rarity);
    auto sameKind = [&](const ChipPtr& chip) {
      return chip->chipEffectDataId == record.chipEffectDataId && chip->rarity == rarity && chip->quantity > 0;
    };
    auto match = available.end();
    // An exact effect value is preferred, and any chip of the same id and rarity serves otherwise.
    // Socketed chips stand first in the list, so they win over inventory stacks among equal
    // matches.
    if (record.effectValue > 0.0f)
      match = std::find_if(available.begin(), available.end(), [&](const ChipPtr& chip) {
        return sameKind(chip) && engine::Approximately(chip->effectValue, record.effectValue);
      });
    if (match == available.end()) match = std::find_if(available.begin(), available.end(), sameKind);
    if (match == available.end()) {
      ++result.skippedCount;
      result.skippedItemNames.push_back(engine::Format("칩 ID: {0}", record.chipEffectDataId));
      continue;
    }
    ChipPtr chip = *match;
    // Positions below socketedCount are the formerly socketed chips. With two of them and one
    // stack, indexes 0 and 1 are socketed and 2 is the stack; erasing index 0 must also lower the
    // count to 1, or the stack at its new index 1 would pass for a socketed chip.
    const bool wasSocketed = static_cast<size_t>(match - available.begin()) < socketedCount;
    const ChipEquipResult socketed = SocketForPreset(chip, entry.slotIndex);
    if (socketed == ChipEquipResult::Success) {
      // A chip that was socketed goes back once; an inventory stack stays available while it holds chips.
      if (wasSocketed || std::find(_chipInventory.begin(), _chipInventory.end(), chip) == _chipInventory.end()) {
        available.erase(match);
        if (wasSocketed) --socketedCount;
      }
      ++result.appliedCount;
    } else {
      ++result.skippedCount;
      result.skippedItemNames.push_back(
          engine::Format("{0} 칩 (장착 실패: {1})", chip->chipEffectDataId, engine::EnumToString(socketed)));
    }
  }
}

// Skipped entries do not clear success; only an exception or a wrong data type does. The result
// still carries the backup after an exception, so the caller can hand it to RollbackAsync.
engine::Task<PresetPartialResult> ChipManager::ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) {
  auto data = std::dynamic_pointer_cast<ChipPresetData>(presetData);
  if (!data) co_return PresetPartialResult::Failure("Invalid chip preset data type", nullptr);
  PresetPartialResult result;
  result.success = true;
  // Captured before the first change, since ApplyPresetEntries empties the slots.
  result.backupData = CaptureSocketed();
  std::exception_ptr failure;
  try {
    ApplyPresetEntries(*data, result);
    SortChipInventory();
    // Listeners are told after this wait, which lasts through the save's retries.
    co_await SaveChipDataAsync();
    OnChipInventoryChanged.Invoke();
    _onEquipmentStateChanged.Invoke();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    const std::string message = RLog::MessageOf(failure);
    RLog::LogError("[ChipManager.Preset] 프리셋 적용 실패: " + message);
    result.success = false;
    result.errorMessage = message;
  }
  co_return result;
}

// Replays the backup as if it were a preset. Entries that cannot be placed again are skipped, and
// their count is discarded.
engine::Task<> ChipManager::RollbackAsync(std::shared_ptr<PresetData> backupData) {
  auto data = std::dynamic_pointer_cast<ChipPresetData>(backupData);
  if (!data) {
    RLog::LogError("[ChipManager.Preset] 롤백 실패: 잘못된 백업 데이터 타입");
    co_return;
  }
  std::exception_ptr failure;
  try {
    PresetPartialResult discarded;
    ApplyPresetEntries(*data, discarded);
    SortChipInventory();
    co_await SaveChipDataAsync();
    OnChipInventoryChanged.Invoke();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[ChipManager.Preset] 롤백 실패: " + RLog::MessageOf(failure));
}

// ---------------------------------------------------------------- refinement

void ChipManager::ApplyChipEffectData(Chip& chip, const ChipEffectData& row) {
  // Rarity, slot type, chipId, quantity and lock state are left alone: refinement swaps the
  // effect, not the chip.
  chip.chipEffectDataId = row.chipID;
  chip.description = row.description;
  chip.targetUnits = row.targetUnits;
  chip.effectType = row.effectType;
  chip.effectValue = row.effectValue;
  chip.subEffectValue = row.subEffectValue;
}

// Refines one chip only. From a stack of 5, the passed object becomes the refined single chip and
// a clone of 4 keeps the old effect; the clone must be taken before the new effect is written.
void ChipManager::AcceptChipRefine(const ChipPtr& chip, const ChipEffectData* row) {
  if (!chip || row == nullptr) return;
  if (chip->quantity > 1) {
    ChipPtr rest = chip->Clone();
    rest->quantity = chip->quantity - 1;
    chip->quantity = 1;
    ApplyChipEffectData(*chip, *row);
    AddToInventory(rest, false, false, EChipAcquireSource::None);
  } else {
    ApplyChipEffectData(*chip, *row);
    OnChipInventoryChanged.Invoke();
  }
  PublishIfBrokerBound(ChipRefinedMessage::Instance());
  // Started without waiting. It also covers the split-off stack, which was added with auto-save
  // off.
  SaveChipDataAsync().Forget();
}

}  // namespace game
