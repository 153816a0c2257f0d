// ChipManager: start-up, the inventory, socketing and unsocketing with the one-frame moves, the
// slot purchase and the acquisition analytics.

#include "game/meta/chips/ChipManager.h"

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/ToastManager.h"

namespace game {

REGISTER_MANAGER(ChipManager);

namespace {

// Row ids reported to analytics whatever their rarity; IsTracked otherwise asks for Legendary or
// higher.
constexpr int32_t kTrackedChipIds[] = {53029, 53333, 53134, 53030};

bool ValidSlotIndex(int32_t slotIndex) { return slotIndex >= 0 && slotIndex < ChipManager::MAX_SLOT_COUNT; }

std::string AcquiredAtText() {
  auto* clock = FindManagerQuietly<ServerTimeManager>();
  return clock ? clock->NowUnscaled().ToString("yyyy-MM-ddTHH:mm:ss").value_or("") : std::string();
}

std::string CurrentGamerIdText() {
  auto* server = FindManagerQuietly<ServerManager>();
  return server ? server->CurrentGamerId() : std::string();
}

}  // namespace

// The order matters: slots exist before saved chips arrive, and the effect tables come before the
// chips that are resolved against them. The manager can be destroyed during either wait, hence the
// check after each one.
engine::Task<> ChipManager::InitializeAsync() {
  _resourceManager = GetManager<ResourceManager>();
  _saveDataManager = GetManager<SaveDataManager>();
  CreateSlots();
  co_await LoadEffectTablesAsync();
  if (IsDestroyed()) co_return;
  co_await LoadSavedChipsAsync();
  if (IsDestroyed()) co_return;
  co_await BaseManager::InitializeAsync();
}

void ChipManager::Cleanup() {
  OnChipEquipped.Clear();
  OnChipInventoryChanged.Clear();
  OnSlotUnlocked.Clear();
  _resourceManager = nullptr;
  _saveDataManager = nullptr;
  BaseManager::Cleanup();
}

void ChipManager::CreateSlots() {
  _equippedChips.clear();
  _unlockedSlots.clear();
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
    // The bare lookup inserts an empty slot map, so every equipment type has a key even with
    // nothing socketed.
    _equippedChips[type];
    auto& flags = _unlockedSlots[type];
    // With 5 default slots out of 6, indices 0 to 4 start open and index 5 starts locked.
    for (int32_t i = 0; i < MAX_SLOT_COUNT; ++i) flags[i] = i < DEFAULT_SLOT_COUNT;
  }
}

// ---------------------------------------------------------------- queries

ChipManager::ChipPtr ChipManager::GetEquippedChip(EquipmentType type, int32_t slotIndex) const {
  auto slots = _equippedChips.find(type);
  if (slots == _equippedChips.end()) return nullptr;
  auto chip = slots->second.find(slotIndex);
  return chip == slots->second.end() ? nullptr : chip->second;
}

std::vector<ChipManager::ChipPtr> ChipManager::GetEquippedChipsInSlotType(EquipmentType type) const {
  std::vector<ChipPtr> chips;
  if (auto slots = _equippedChips.find(type); slots != _equippedChips.end())
    for (const auto& [index, chip] : slots->second)
      if (chip) chips.push_back(chip);
  return chips;
}

bool ChipManager::IsSlotUnlocked(EquipmentType type, int32_t slotIndex) const {
  // The default slots are open whatever the flags say. There is no range check here; EquipChip
  // validates the index before asking.
  if (slotIndex < DEFAULT_SLOT_COUNT) return true;
  auto flags = _unlockedSlots.find(type);
  if (flags == _unlockedSlots.end()) return false;
  auto flag = flags->second.find(slotIndex);
  return flag != flags->second.end() && flag->second;
}

// Matches by chipId, so a snapshot copy finds its socket. The inventory entry a socketed chip was
// cloned from has a different id and gives -1.
int32_t ChipManager::GetChipSlotIndex(const Chip* chip) const {
  if (chip == nullptr) return -1;
  if (auto slots = _equippedChips.find(chip->slotType); slots != _equippedChips.end())
    for (const auto& [index, socketed] : slots->second)
      if (socketed && socketed->chipId == chip->chipId) return index;
  return -1;
}

int32_t ChipManager::GetSameEffectChipSlotIndex(const Chip* chip) const {
  if (chip == nullptr) return -1;
  if (auto slots = _equippedChips.find(chip->slotType); slots != _equippedChips.end())
    for (const auto& [index, socketed] : slots->second)
      if (socketed && socketed->HasSameEffect(chip)) return index;
  return -1;
}

ChipManager::ChipPtr ChipManager::GetBetterChipInSameSlotType(const Chip* chip) const {
  if (chip == nullptr) return nullptr;
  for (const auto& socketed : GetEquippedChipsInSlotType(chip->slotType)) {
    if (!socketed->HasSameEffect(chip)) continue;
    // An equal chip counts as better too, which keeps EquipChip from socketing a duplicate. A chip
    // of the same rarity that is not equal is neither better nor worse, so it may sit beside this
    // one.
    if (static_cast<int32_t>(socketed->rarity) > static_cast<int32_t>(chip->rarity) || socketed->IsEqualTo(chip))
      return socketed;
  }
  return nullptr;
}

ChipManager::ChipPtr ChipManager::GetWorseChipInSameSlotType(const Chip* chip) const {
  if (chip == nullptr) return nullptr;
  for (const auto& socketed : GetEquippedChipsInSlotType(chip->slotType))
    if (socketed->HasSameEffect(chip) && static_cast<int32_t>(socketed->rarity) < static_cast<int32_t>(chip->rarity))
      return socketed;
  return nullptr;
}

// ---------------------------------------------------------------- inventory

bool ChipManager::IsTracked(const Chip& chip) {
  if (static_cast<int32_t>(chip.rarity) >= static_cast<int32_t>(EChipRarityType::Legendary)) return true;
  return std::find(std::begin(kTrackedChipIds), std::end(kTrackedChipIds), chip.chipEffectDataId) !=
         std::end(kTrackedChipIds);
}

void ChipManager::TrackAcquisition(const Chip& chip, EChipAcquireSource source) const {
  AnalyticsEventParams event("chip_acquire");
  event.ServerOnly()
      .WithParameter("gamer_id", CurrentGamerIdText())
      .WithParameter("acquired_at", AcquiredAtText())
      .WithParameter("chip_effect_data_id", chip.chipEffectDataId)
      .WithParameter("rarity", engine::EnumToString(chip.rarity))
      .WithParameter("slot_type", engine::EnumToString(chip.slotType))
      .WithParameter("effect_type", engine::EnumToString(chip.effectType))
      .WithParameter("quantity", chip.quantity)
      .WithParameter("source", engine::EnumToString(source));
  AnalyticsEventLogger::LogEvent(event);
}

// Compares object addresses, not ids or kinds: a snapshot or clone of an owned chip is not itself
// owned.
bool ChipManager::IsOwnedChip(const Chip* chip) const {
  if (chip == nullptr) return false;
  for (const auto& entry : _chipInventory)
    if (entry.get() == chip) return true;
  for (const auto& [type, slots] : _equippedChips)
    for (const auto& [index, socketed] : slots)
      if (socketed.get() == chip) return true;
  return false;
}

ChipManager::ChipPtr ChipManager::FindOwnedChip(const Chip* chip) const {
  if (chip == nullptr) return nullptr;
  for (const auto& entry : _chipInventory)
    if (entry.get() == chip) return entry;
  for (const auto& [type, slots] : _equippedChips)
    for (const auto& [index, socketed] : slots)
      if (socketed.get() == chip) return socketed;
  // Reached when the object itself is not held, for example after StackOrAppend merged it into
  // another entry and kept just its quantity. CanStackWith also compares the values, so this is
  // stricter than matching the kind.
  for (const auto& entry : _chipInventory)
    if (entry && entry->CanStackWith(chip)) return entry;
  return nullptr;
}

void ChipManager::StackOrAppend(const ChipPtr& chip) {
  for (const auto& entry : _chipInventory) {
    // Skipping the chip itself keeps an object already in the list from doubling its own quantity.
    // A stack of 3 that absorbs a chip of 2 becomes 5, and the passed object does not join the
    // inventory.
    if (entry != chip && entry->CanStackWith(chip.get())) {
      entry->quantity += chip->quantity;
      return;
    }
  }
  // The search keeps one object from being listed twice when it is added again.
  if (std::find(_chipInventory.begin(), _chipInventory.end(), chip) == _chipInventory.end()) _chipInventory.push_back(chip);
}

void ChipManager::AddToInventory(const ChipPtr& chip, bool autoSave, bool trackAcquisition, EChipAcquireSource source) {
  if (!chip) return;
  // Source None turns analytics off, as for a chip coming back from a socket. The trackAcquisition
  // flag does not affect this; it controls the Epic-or-higher message below.
  if (source != EChipAcquireSource::None && IsTracked(*chip)) TrackAcquisition(*chip, source);
  StackOrAppend(chip);
  if (trackAcquisition && static_cast<int32_t>(chip->rarity) >= static_cast<int32_t>(EChipRarityType::Epic))
    PublishIfBrokerBound(ChipObtainedEpicOrHigherMessage::Instance());
  // Sorting comes before the notification so that listeners read the inventory in its final order.
  SortChipInventory();
  OnChipInventoryChanged.Invoke();
  if (autoSave) SaveChipDataAsync().Forget();
}

void ChipManager::AddToInventoryRange(const std::vector<ChipPtr>& chips, bool autoSave, bool invokeEvents,
                                      bool trackAcquisition, EChipAcquireSource source) {
  // Tracked chips of the whole range are collected into one analytics event instead of one each;
  // source None collects nothing and so sends nothing.
  const bool batching = source != EChipAcquireSource::None;
  engine::json::Json batch = engine::json::Json::array();
  for (const auto& chip : chips) {
    if (!chip) continue;
    if (batching && IsTracked(*chip)) {
      batch.push_back({{"chip_effect_data_id", chip->chipEffectDataId},
                       {"rarity", engine::EnumToString(chip->rarity)},
                       {"slot_type", engine::EnumToString(chip->slotType)},
                       {"effect_type", engine::EnumToString(chip->effectType)},
                       {"quantity", chip->quantity}});
    }
    StackOrAppend(chip);
    if (trackAcquisition && static_cast<int32_t>(chip->rarity) >= static_cast<int32_t>(EChipRarityType::Epic))
      PublishIfBrokerBound(ChipObtainedEpicOrHigherMessage::Instance());
  }
  if (!batch.empty()) {
    AnalyticsEventParams event("chip_acquire_batch");
    event.ServerOnly()
        .WithParameter("gamer_id", CurrentGamerIdText())
        .WithParameter("acquired_at", AcquiredAtText())
        .WithParameter("source", engine::EnumToString(source))
        .WithParameter("chips", AnalyticsJson(batch.dump()));
    AnalyticsEventLogger::LogEvent(event);
  }
  // Without events the list is also left unsorted, so a caller that passes false has to sort and
  // notify once it is done.
  if (invokeEvents) {
    SortChipInventory();
    OnChipInventoryChanged.Invoke();
  }
  if (autoSave) SaveChipDataAsync().Forget();
}

bool ChipManager::RemoveFromInventory(const Chip* chip, int32_t quantity, bool autoSave, bool invokeEvents) {
  if (chip == nullptr || quantity < 1) return false;
  // A kind is the pair (row id, rarity): rows share ids across rarities.
  auto entry = std::find_if(_chipInventory.begin(), _chipInventory.end(),
                            [&](const ChipPtr& owned) { return owned->IsSameKind(chip); });
  if (entry == _chipInventory.end()) return false;
  // Asking for the whole stack or more erases the entry: 2 from a stack of 3 leaves 1, while 5
  // from 3 removes the 3 and still returns true. The result tells that the kind was found, not
  // that the full quantity was there.
  if (quantity < (*entry)->quantity) (*entry)->quantity -= quantity;
  else _chipInventory.erase(entry);
  if (invokeEvents) {
    SortChipInventory();
    OnChipInventoryChanged.Invoke();
  }
  if (autoSave) SaveChipDataAsync().Forget();
  return true;
}

// A strict ordering, as std::sort requires: equal chips compare false both ways. Chips that tie on
// rarity and slot type have no guaranteed order among themselves.
bool ChipManager::ChipSortComparison(const ChipPtr& a, const ChipPtr& b) {
  if (a->rarity != b->rarity) return static_cast<int32_t>(a->rarity) > static_cast<int32_t>(b->rarity);
  return static_cast<int32_t>(a->slotType) < static_cast<int32_t>(b->slotType);
}

void ChipManager::SortChipInventory() { std::sort(_chipInventory.begin(), _chipInventory.end(), ChipSortComparison); }

// ---------------------------------------------------------------- sockets

int32_t ChipManager::PendingRemovals(const ChipKind& kind) const {
  auto found = _pendingRemovals.find(kind);
  return found == _pendingRemovals.end() ? 0 : found->second;
}

// Second half of EquipChip, one frame later. The shared pointer is taken by value so the chip
// stays alive across the wait even if its slot is emptied meanwhile.
engine::Task<> ChipManager::RemoveOneLater(ChipPtr chip) {
  co_await engine::NextFrame();
  const ChipKind kind{chip->chipEffectDataId, chip->rarity};
  // The reservation is released in the same uninterrupted step that takes the chip off the stack,
  // so EquipChip does not see the chip counted twice or missed. A count that reaches 0 drops its
  // key.
  if (auto pending = _pendingRemovals.find(kind); pending != _pendingRemovals.end() && --pending->second <= 0)
    _pendingRemovals.erase(pending);
  if (IsDestroyed()) co_return;
  // The socketed clone has its own id, but removal goes by kind and so finds the stack it came
  // from. The autosave here also stores the socketing itself.
  RemoveFromInventory(chip.get(), 1, true, true);
}

engine::Task<> ChipManager::ReturnLater(ChipPtr chip, bool autoSave) {
  co_await engine::NextFrame();
  // A preset applied meanwhile may already have put the chip back; it returns only once.
  const bool stillOnItsWay = std::erase(_pendingReturns, chip) > 0;
  if (IsDestroyed() || !stillOnItsWay) co_return;
  // Returning is not an acquisition, so neither analytics nor the Epic message fires. The
  // inventory notification is raised even when autoSave is false.
  AddToInventory(chip, autoSave, false, EChipAcquireSource::None);
}

ChipEquipResult ChipManager::EquipChip(const ChipPtr& chip, int32_t slotIndex, bool skipValidation) {
  if (!chip || !ValidSlotIndex(slotIndex)) return ChipEquipResult::Failed;
  const EquipmentType type = chip->slotType;
  if (!IsSlotUnlocked(type, slotIndex)) return ChipEquipResult::SlotLocked;
  // One owner per chip: the inventory must still hold a copy once the pending removals ran.
  const ChipKind kind{chip->chipEffectDataId, chip->rarity};
  // Counts the first entry of the kind, the same one RemoveFromInventory will take from.
  int32_t owned = 0;
  for (const auto& entry : _chipInventory)
    if (entry->IsSameKind(chip.get())) {
      owned = entry->quantity;
      break;
    }
  // With a stack of 2, one socketing in this frame leaves 2 - 1 = 1 and another may follow; after
  // that 2 - 2 = 0 and a third is refused, although the stack still shows 2.
  if (owned - PendingRemovals(kind) < 1) return ChipEquipResult::Failed;
  if (!skipValidation) {
    // Refusal comes before anything is changed, so a caller that gets BetterChipExists finds the
    // sockets as they were.
    if (GetBetterChipInSameSlotType(chip.get())) return ChipEquipResult::BetterChipExists;
    if (ChipPtr worse = GetWorseChipInSameSlotType(chip.get())) {
      const int32_t worseIndex = GetChipSlotIndex(worse.get());
      // The weaker chip may sit in another slot than the requested one. It leaves without socket
      // events or a save of its own, because the success path below raises the events and
      // RemoveOneLater saves.
      if (worseIndex >= 0) UnequipChip(type, worseIndex, false);
    }
  }
  // If the weaker chip was in this very slot, it is already empty here and nothing is returned
  // twice.
  if (GetEquippedChip(type, slotIndex)) UnequipChip(type, slotIndex, false);
  // The slot gets its own object, so setting its quantity to 1 leaves the inventory stack
  // untouched.
  ChipPtr socketed = chip->Clone();
  socketed->quantity = 1;
  _equippedChips[type][slotIndex] = socketed;
  // The slot and the reservation are both updated before the events, so a handler that reads the
  // sockets or calls EquipChip again sees the new state.
  ++_pendingRemovals[kind];
  OnChipEquipped.Invoke(type, slotIndex, socketed, true);
  PublishIfBrokerBound(ChipEquippedMessage::Instance());
  _onEquipmentStateChanged.Invoke();
  RemoveOneLater(socketed).Forget();
  return ChipEquipResult::Success;
}

bool ChipManager::UnequipChip(EquipmentType type, int32_t slotIndex, bool isInvoke) {
  ChipPtr chip = GetEquippedChip(type, slotIndex);
  if (!chip) return false;
  // The local pointer keeps the chip alive once the slot lets go of it.
  _equippedChips[type].erase(slotIndex);
  // Must be registered before the return is started: ReturnLater gives up when the chip is no
  // longer in this list.
  _pendingReturns.push_back(chip);
  // A silent unsocketing also skips the save on return, leaving that to the caller; EquipChip
  // relies on the save that follows its own removal.
  ReturnLater(chip, isInvoke).Forget();
  if (isInvoke) {
    OnChipEquipped.Invoke(type, slotIndex, chip, false);
    _onEquipmentStateChanged.Invoke();
  }
  return true;
}

engine::Task<bool> ChipManager::UnlockSlotAsync(EquipmentType type, int32_t slotIndex) {
  // Index 5 is the one slot for sale; lower ones are open from the start and higher ones do not
  // exist.
  if (slotIndex != DEFAULT_SLOT_COUNT) co_return false;
  // An open slot is refused before any gems are spent. No wait lies between this check and setting
  // the flag, so two purchases cannot overlap while suspended.
  if (IsSlotUnlocked(type, slotIndex)) co_return false;
  auto* currency = GetManager<CurrencyManager>();
  if (currency == nullptr || !currency->CanAfford(ECurrencyType::Gem, SLOT_UNLOCK_COST, true)) co_return false;
  currency->SpendCurrency(ECurrencyType::Gem, SLOT_UNLOCK_COST, true);
  _unlockedSlots[type][slotIndex] = true;
  OnSlotUnlocked.Invoke(type, slotIndex);
  // The save is not awaited: a true result means the slot is open in memory, not that the store
  // has accepted the record.
  SaveChipDataAsync().Forget();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ui_unlocked") + "!", 0.1f);
  co_return true;
}

}  // namespace game
