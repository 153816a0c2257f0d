/*
 * Keeps the player's loadout slots: it captures what the registered managers have equipped, stores
 * each payload as JSON text under the manager's key, and applies a slot back to them. Start-up
 * registers the managers, loads the save record, subscribes to their change events and fills the
 * first slots if there are none. From then on a change made by hand is written to the active slot
 * after a short delay, while an apply in progress holds that off through a shared flag. An apply
 * captures each manager before changing it, so a reported failure can be rolled back in reverse
 * order. Slots are edited in memory first, then saved, and listeners are told last.
 */
#include "game/meta/presets/PresetManager.h"

#include <exception>

#include <algorithm>
#include <stdexcept>

#include "engine/tasks/Awaitables.h"
#include "engine/util/DateTime.h"
#include "engine/util/String.h"
#include "game/battle/minions/MinionManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

REGISTER_MANAGER(PresetManager);

// The same three indices that InitializeFirstPresetAsync fills when the save holds no slots.
const std::vector<int32_t> PresetManager::DefaultUnlockedSlots{0, 1, 2};
const std::vector<PresetSlot> PresetManager::EmptyPresetSlots{};

namespace {

// Saved slots use these strings as map keys, so changing one would leave payloads stored under the
// old key unread.
const char* const kEquipmentKey = "equipment";
const char* const kChipKey = "chip";

// WithIndex("slot: {0}", 4) gives "slot: 4"; a text without the placeholder comes back unchanged.
std::string WithIndex(const std::string& text, int32_t index) { return engine::str::ReplaceAll(text, "{0}", std::to_string(index)); }

// Throws on text that does not parse, which ApplyPresetAsync turns into a rollback.
// BuildChipPresetMap parses for itself, because there a bad payload is skipped.
template <class Payload>
std::shared_ptr<PresetData> ReadPayload(const std::string& text) {
  engine::json::JsonError error;
  auto payload = engine::json::FromJsonText<Payload>(text, &error);
  if (!payload) throw std::runtime_error(error.message.empty() ? "preset payload not read" : error.message);
  return std::make_shared<Payload>(std::move(*payload));
}

}  // namespace

PresetManager::~PresetManager() = default;

// ---------------------------------------------------------------- registration

std::vector<IPresetCapable*> PresetManager::RegisteredManagers() const {
  // A fresh list in registration order, without entries that no longer report alive, so a loop
  // that awaits is not disturbed when registrations change meanwhile.
  std::vector<IPresetCapable*> live;
  for (const Registration& entry : _presetCapableManagers)
    if (entry.Alive()) live.push_back(entry.manager);
  return live;
}

// Null when no live manager has the key; the apply methods then leave that part of the preset out.
IPresetCapable* PresetManager::ManagerByKey(const std::string& key) const {
  for (const Registration& entry : _presetCapableManagers)
    if (entry.Alive() && entry.manager->PresetTypeKey() == key) return entry.manager;
  return nullptr;
}

// A manager that is not found arrives as null and is skipped. This order is also the one in which
// captures and the applies other than equipment and chip go through the managers.
void PresetManager::RegisterPresetCapableManagers() {
  RegisterPresetCapable(FindManagerQuietly<EquipmentManager>());
  RegisterPresetCapable(FindManagerQuietly<ChipManager>());
  RegisterPresetCapable(FindManagerQuietly<SkinManager>());
  RegisterPresetCapable(FindManagerQuietly<UnitSkinManager>());
  RegisterPresetCapable(FindManagerQuietly<VordanSkinManager>());
  RegisterPresetCapable(FindManagerQuietly<MinionManager>());
}

// The first live manager with a key keeps it and a second one is ignored. An entry that is no
// longer alive does not block its replacement.
void PresetManager::RegisterPresetCapable(IPresetCapable* manager) {
  if (manager == nullptr) return;
  const std::string key = manager->PresetTypeKey();
  for (const Registration& entry : _presetCapableManagers)
    if (entry.Alive() && entry.manager->PresetTypeKey() == key) return;
  Registration entry;
  entry.manager = manager;
  // The interface does not derive from engine::Object, so a cross-cast finds the managers that do
  // and keeps a Ref beside the raw pointer.
  if (auto* object = dynamic_cast<engine::Object*>(manager)) {
    entry.isObject = true;
    entry.object = engine::Ref<engine::Object>(object);
  }
  _presetCapableManagers.push_back(entry);
  // Before initialization the subscription is left to InitializeAsync, which subscribes the whole
  // list; doing it here as well would call the handler twice for each change.
  if (IsInitialized()) Subscribe(manager);
}

void PresetManager::UnregisterPresetCapable(IPresetCapable* manager) {
  std::erase_if(_presetCapableManagers, [manager](const Registration& entry) { return entry.manager == manager; });
  // Subscriptions of a removed manager are dropped with the next resubscription.
  _subscriptions.clear();
  // The clear above also dropped the subscriptions of the managers that stay, so those are made
  // again.
  if (IsInitialized())
    for (IPresetCapable* live : RegisteredManagers()) Subscribe(live);
}

void PresetManager::Subscribe(IPresetCapable* manager) {
  // A strong pointer in the handler would let the subscription keep its own service alive. The
  // weak one serves as the test that `this` may still be used.
  std::weak_ptr<BaseService> self = weak_from_this();
  _subscriptions.push_back(manager->OnEquipmentStateChanged().Subscribe([this, self]() {
    if (self.expired()) return;
    OnManagerStateChanged();
  }));
}

void PresetManager::ConnectChipReservations() {
  ChipManager* chips = FindManagerQuietly<ChipManager>();
  if (chips == nullptr) return;
  // Kept so that Cleanup can take the callback back from the same chip manager.
  _chipReservations = engine::Ref<ChipManager>(chips);
  std::weak_ptr<BaseService> self = weak_from_this();
  // The view is built anew on each call, so the chip manager reads the slots as they are at that
  // moment. Once this service is gone it gets an empty slot list.
  chips->UsePresetSlots([this, self]() {
    PresetSlotsView view;
    if (self.expired()) return view;
    view.slots = GetAllPresetSlots();
    view.activePresetIndex = ActivePresetIndex();
    return view;
  });
}

// ---------------------------------------------------------------- life cycle

engine::Task<> PresetManager::InitializeAsync() {
  // A repeated call must stop here, or the managers would be subscribed a second time.
  if (IsInitialized()) co_return;
  auto pin = PinForCoroutine();
  // Registration has to come before the first capture below, which would otherwise find no
  // managers and store an empty slot.
  RegisterPresetCapableManagers();
  co_await LoadPresetDataAsync();
  for (IPresetCapable* manager : RegisteredManagers()) Subscribe(manager);
  // Needs both the loaded record and the registered managers. A save that already has slots is
  // left as it is.
  if (_saveData->presetSlots.empty()) co_await InitializeFirstPresetAsync();
  ConnectChipReservations();
  co_await BaseService::InitializeAsync();
}

void PresetManager::Cleanup() {
  _subscriptions.clear();
  // The callback captures `this`, so it is taken back while the Ref can still reach the chip
  // manager.
  if (ChipManager* chips = _chipReservations.Get()) chips->UsePresetSlots(nullptr);
  _chipReservations = {};
  _copiedPreset.reset();
  _updatePending = false;
  _isApplyingPreset = false;
  _isUpdatingActivePreset = false;
  _updateRequestedWhileRunning = false;
  _copiedSlotIndex = -1;
  _presetCapableManagers.clear();
  OnPresetSaved.Clear();
  OnPresetLoaded.Clear();
  OnPresetDeleted.Clear();
  OnPresetRenamed.Clear();
  OnSlotUnlocked.Clear();
  OnActivePresetChanged.Clear();
  OnPresetCopied.Clear();
  BaseService::Cleanup();
}

// When this completes without an exception `_saveData` is set: a new record stands in for a
// missing store or a load that gave nothing. InitializeAsync relies on that and reads the slot
// list without a null check.
engine::Task<> PresetManager::LoadPresetDataAsync() {
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) {
    RLog::LogError("[PresetManager] SaveDataManager가 초기화되지 않았습니다.");
    _saveData = std::make_shared<PresetSaveDataType>();
    co_return;
  }
  _saveData = co_await store->LoadDataAsync<PresetSaveDataType>(ESaveDataType::Preset);
  if (!_saveData) _saveData = std::make_shared<PresetSaveDataType>();
}

// Slot 0 takes what is worn now, so the active slot matches the player's gear from the start;
// slots 1 and 2 begin with empty payloads.
engine::Task<> PresetManager::InitializeFirstPresetAsync() {
  _saveData->presetSlots.push_back(CaptureCurrentPreset(0, GeneratePresetName(0)));
  _saveData->presetSlots.push_back(CreateDefaultPreset(1));
  _saveData->presetSlots.push_back(CreateDefaultPreset(2));
  _saveData->lastUsedSlotIndex = 0;
  _saveData->activePresetIndex = 0;
  co_await SavePresetDataAsync();
}

// False can come only from the store itself. The test hook, a missing store and blocked saving all
// report true, so UnlockSlotAsync does not undo an unlock in those cases.
engine::Task<bool> PresetManager::SavePresetDataAsync() {
  if (_saveForTests) {
    co_await _saveForTests(_saveData);
    co_return true;
  }
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) {
    RLog::LogError("[PresetManager] SaveDataManager가 초기화되지 않았습니다.");
    co_return true;
  }
  if (store->IsSavingBlocked()) co_return true;
  co_return co_await store->SaveDataAsync(ESaveDataType::Preset, _saveData);
}

// ---------------------------------------------------------------- slots and names

const PresetSlot* PresetManager::GetPresetSlot(int32_t slotIndex) const {
  // Slots are found by their `slotIndex`, not by position, since deleting and unlocking leave gaps
  // and any order. The pointer leads into the vector and is valid only until a slot is added or
  // removed.
  if (!_saveData) return nullptr;
  for (const PresetSlot& slot : _saveData->presetSlots)
    if (slot.slotIndex == slotIndex) return &slot;
  return nullptr;
}

PresetSlot* PresetManager::FindSlot(int32_t slotIndex) { return const_cast<PresetSlot*>(GetPresetSlot(slotIndex)); }

// Replaces in place or appends, which keeps one slot per index. An append may move the vector, so
// pointers from GetPresetSlot must be fetched again afterwards.
void PresetManager::PutSlot(PresetSlot slot) {
  if (PresetSlot* existing = FindSlot(slot.slotIndex)) *existing = std::move(slot);
  else _saveData->presetSlots.push_back(std::move(slot));
}

bool PresetManager::IsSlotEmpty(int32_t slotIndex) const {
  const PresetSlot* slot = GetPresetSlot(slotIndex);
  return slot == nullptr || slot->IsEmpty();
}

bool PresetManager::IsSlotUnlocked(int32_t slotIndex) const {
  const auto& unlocked = UnlockedSlotIndices();
  return std::find(unlocked.begin(), unlocked.end(), slotIndex) != unlocked.end();
}

// Finds the lowest gap: with 0, 1 and 3 unlocked the answer is 2. -1 means that all offered slots
// are unlocked.
int32_t PresetManager::GetNextUnlockableSlotIndex() const {
  for (int32_t index = 0; index <= MAX_OFFERED_SLOT_INDEX; ++index)
    if (!IsSlotUnlocked(index)) return index;
  return -1;
}

// UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "A가" is the four bytes 41
// EA B0 80, of which B0 and 80 are skipped, giving 2.
int32_t PresetManager::CountCodePoints(const std::string& text) {
  int32_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// Server time is used once it is synced, otherwise the device's UTC clock; both are stored in the
// same binary form.
int64_t PresetManager::GetCurrentTimeBinary() const {
  if (auto* clock = FindManagerQuietly<ServerTimeManager>(); clock != nullptr && clock->IsServerTimeSynced())
    return clock->NowUnscaled().ToBinary();
  return engine::DateTime::UtcNow().ToBinary();
}

std::string PresetManager::GeneratePresetName(int32_t slotIndex) {
  std::string word = LocalizationManager::GetLocalizedText("ui_preset");
  // A text that still begins with "ui_" is taken for an untranslated key. Slot 0 then becomes
  // "Preset 1", as names count from 1.
  if (word.empty() || word.starts_with("ui_")) word = "Preset";
  return word + " " + std::to_string(slotIndex + 1);
}

// Null for an unknown key, which callers take as nothing to apply or store. A new payload kind
// needs its branch here and in both DeserializePresetData and SerializePresetData.
std::shared_ptr<PresetData> PresetManager::CreateEmptyPresetData(const std::string& key) {
  if (key == kEquipmentKey) return std::make_shared<EquipmentPresetData>();
  if (key == kChipKey) return std::make_shared<ChipPresetData>();
  if (key == "heroSkill") return std::make_shared<HeroSkillPresetData>();
  if (key == "unitSkill") return std::make_shared<UnitSkillPresetData>();
  if (key == "vordanSkill") return std::make_shared<VordanSkillPresetData>();
  if (key == "minion") return std::make_shared<MinionPresetData>();
  return nullptr;
}

// Two different failures: an unknown key gives null, while text that cannot be read throws.
std::shared_ptr<PresetData> PresetManager::DeserializePresetData(const std::string& key, const std::string& text) {
  if (key == kEquipmentKey) return ReadPayload<EquipmentPresetData>(text);
  if (key == kChipKey) return ReadPayload<ChipPresetData>(text);
  if (key == "heroSkill") return ReadPayload<HeroSkillPresetData>(text);
  if (key == "unitSkill") return ReadPayload<UnitSkillPresetData>(text);
  if (key == "vordanSkill") return ReadPayload<VordanSkillPresetData>(text);
  if (key == "minion") return ReadPayload<MinionPresetData>(text);
  return nullptr;
}

// An unknown key or a payload of another kind gives an empty string, which GetPresetDataFromSlot
// later treats as nothing stored.
std::string PresetManager::SerializePresetData(const std::string& key, const std::shared_ptr<PresetData>& payload) {
  using engine::json::ToJsonText;
  if (key == kEquipmentKey) {
    if (auto p = std::dynamic_pointer_cast<EquipmentPresetData>(payload)) return ToJsonText(*p);
  } else if (key == kChipKey) {
    if (auto p = std::dynamic_pointer_cast<ChipPresetData>(payload)) return ToJsonText(*p);
  } else if (key == "heroSkill") {
    if (auto p = std::dynamic_pointer_cast<HeroSkillPresetData>(payload)) return ToJsonText(*p);
  } else if (key == "unitSkill") {
    if (auto p = std::dynamic_pointer_cast<UnitSkillPresetData>(payload)) return ToJsonText(*p);
  } else if (key == "vordanSkill") {
    if (auto p = std::dynamic_pointer_cast<VordanSkillPresetData>(payload)) return ToJsonText(*p);
  } else if (key == "minion") {
    if (auto p = std::dynamic_pointer_cast<MinionPresetData>(payload)) return ToJsonText(*p);
  }
  return {};
}

// Null covers an absent entry, an empty text and an unknown key. The apply path replaces it with
// an empty payload.
std::shared_ptr<PresetData> PresetManager::GetPresetDataFromSlot(const PresetSlot& slot, const std::string& key) {
  const std::string* text = slot.presetDataMap.Find(key);
  if (text == nullptr || text->empty()) return nullptr;
  return DeserializePresetData(key, *text);
}

// Builds a new slot without storing it; PutSlot or a push does that. An empty `name` keeps the
// slot's present name, or generates one if it has none.
PresetSlot PresetManager::CaptureCurrentPreset(int32_t slotIndex, const std::string& name) const {
  const int64_t now = GetCurrentTimeBinary();
  const PresetSlot* existing = GetPresetSlot(slotIndex);
  PresetSlot slot;
  slot.slotIndex = slotIndex;
  if (!name.empty()) {
    slot.presetName = name;
    // Saving over a slot keeps its first creation time; only a slot that did not exist gets the
    // current one.
    slot.createdTime = existing ? existing->createdTime : now;
  } else if (existing != nullptr && !existing->presetName.empty()) {
    slot.presetName = existing->presetName;
    slot.createdTime = existing->createdTime;
  } else {
    slot.presetName = GeneratePresetName(slotIndex);
    slot.createdTime = existing ? existing->createdTime : now;
  }
  slot.modifiedTime = now;
  for (IPresetCapable* manager : RegisteredManagers()) {
    std::shared_ptr<PresetData> payload = manager->CapturePresetData();
    // A manager with nothing equipped leaves no entry, so a capture with nothing worn has an empty
    // payload map.
    if (!payload || manager->IsPresetDataEmpty(payload)) continue;
    const std::string key = manager->PresetTypeKey();
    slot.presetDataMap.Set(key, SerializePresetData(key, payload));
  }
  return slot;
}

// Unlike a capture, this writes an explicit empty payload for each known key. Loading such a slot
// therefore applies empty payloads, whichever branch LoadPresetAsync takes.
PresetSlot PresetManager::CreateDefaultPreset(int32_t slotIndex) const {
  PresetSlot slot;
  slot.slotIndex = slotIndex;
  slot.presetName = GeneratePresetName(slotIndex);
  slot.createdTime = slot.modifiedTime = GetCurrentTimeBinary();
  for (IPresetCapable* manager : RegisteredManagers()) {
    const std::string key = manager->PresetTypeKey();
    if (auto empty = CreateEmptyPresetData(key)) slot.presetDataMap.Set(key, SerializePresetData(key, empty));
  }
  return slot;
}

// Maps a chip kind, its effect id and rarity, to the lowest preset number that uses it, counted
// from 1. A kind found in slots 2 and 4 maps to 3.
std::map<std::pair<int32_t, int32_t>, int32_t> PresetManager::BuildChipPresetMap() const {
  std::map<std::pair<int32_t, int32_t>, int32_t> map;
  for (const PresetSlot& slot : GetAllPresetSlots()) {
    const std::string* text = slot.presetDataMap.Find(kChipKey);
    if (text == nullptr || text->empty()) continue;
    auto payload = engine::json::FromJsonText<ChipPresetData>(*text);
    // One unreadable payload costs that slot's chips and not the whole map.
    if (!payload) continue;
    for (const auto& entry : payload->equippedChips) {
      if (!entry.chip) continue;
      const std::pair<int32_t, int32_t> kind{entry.chip->chipEffectDataId, entry.chip->rarity};
      auto [it, fresh] = map.try_emplace(kind, slot.slotIndex + 1);
      // Slots need not be stored in index order: if slot 4 comes before slot 1, the entry starts
      // as 5 and is lowered to 2 here.
      if (!fresh && slot.slotIndex + 1 < it->second) it->second = slot.slotIndex + 1;
    }
  }
  return map;
}

// ---------------------------------------------------------------- applying

engine::Task<> PresetManager::ApplyManagerPresetAsync(IPresetCapable* manager, std::shared_ptr<PresetData> payload,
                                                      std::shared_ptr<std::string> failure) {
  auto pin = PinForCoroutine();
  const std::string key = manager->PresetTypeKey();
  // An exception is kept inside this task and turned into text, so the caller can go on to await
  // the other managers. The first failure text stays; later ones do not replace it.
  try {
    PresetPartialResult partial = co_await manager->ApplyPresetDataAsync(std::move(payload));
    if (!partial.success && failure->empty())
      *failure = partial.errorMessage.empty() ? key + " 프리셋 적용 실패" : partial.errorMessage;
  } catch (const std::exception& e) {
    if (failure->empty()) *failure = e.what();
  }
}

// The slot is taken by value because LoadPresetAsync passes one out of the save record, which may
// change or move while the managers are awaited.
engine::Task<PresetApplyResult> PresetManager::ApplyPresetAsync(PresetSlot slot) {
  auto pin = PinForCoroutine();
  PresetApplyResult result;
  result.success = true;
  std::vector<Backup> backups;
  std::string failure;
  // A manager that reports a failure fails the whole preset, as one that raises does.
  auto checked = [](const PresetPartialResult& partial, const std::string& key) {
    if (!partial.success)
      throw std::runtime_error(partial.errorMessage.empty() ? key + " 프리셋 적용 실패" : partial.errorMessage);
  };
  try {
    IPresetCapable* chip = ManagerByKey(kChipKey);
    // Captured before the equipment is touched, so the backup holds the chips as they were at the
    // start. Being first in the list, it is also rolled back last, after the equipment.
    if (chip != nullptr) backups.push_back({chip, chip->CapturePresetData()});
    if (IPresetCapable* equipment = ManagerByKey(kEquipmentKey)) {
      backups.push_back({equipment, equipment->CapturePresetData()});
      auto payload = GetPresetDataFromSlot(slot, kEquipmentKey);
      // A slot without an equipment entry means nothing worn, so an empty payload is applied;
      // skipping the call would leave the previous loadout's gear on.
      if (!payload) payload = CreateEmptyPresetData(kEquipmentKey);
      PresetPartialResult partial = co_await equipment->ApplyPresetDataAsync(payload);
      // Counts and names are copied before the check, so a failed result still tells how far the
      // apply came.
      result.appliedEquipmentCount = partial.appliedCount;
      result.skippedEquipmentCount = partial.skippedCount;
      result.skippedItemNames.insert(result.skippedItemNames.end(), partial.skippedItemNames.begin(), partial.skippedItemNames.end());
      checked(partial, kEquipmentKey);
    }
    if (chip != nullptr) {
      auto payload = GetPresetDataFromSlot(slot, kChipKey);
      if (!payload) payload = CreateEmptyPresetData(kChipKey);
      PresetPartialResult partial = co_await chip->ApplyPresetDataAsync(payload);
      result.appliedChipCount = partial.appliedCount;
      result.skippedChipCount = partial.skippedCount;
      result.skippedItemNames.insert(result.skippedItemNames.end(), partial.skippedItemNames.begin(), partial.skippedItemNames.end());
      checked(partial, kChipKey);
    }
    // Shared with each task, so the text stays valid for as long as one of them may write to it.
    auto othersFailure = std::make_shared<std::string>();
    std::vector<engine::Task<>> running;
    for (IPresetCapable* manager : RegisteredManagers()) {
      const std::string key = manager->PresetTypeKey();
      if (key == kEquipmentKey || key == kChipKey) continue;
      backups.push_back({manager, manager->CapturePresetData()});
      auto payload = GetPresetDataFromSlot(slot, key);
      if (!payload) payload = CreateEmptyPresetData(key);
      // No payload kind is known for this key, so the manager stays as it is.
      if (!payload) continue;
      running.push_back(ApplyManagerPresetAsync(manager, payload, othersFailure));
    }
    // The tasks are awaited one after another before the shared failure is looked at, so a failure
    // reported by one does not cut short the wait for the rest.
    for (auto& task : running) co_await task;
    if (!othersFailure->empty()) throw std::runtime_error(*othersFailure);
  } catch (const std::exception& e) {
    failure = e.what();
    if (failure.empty()) failure = "preset apply failed";
  }
  // The rollback stands outside the handler because C++ does not allow co_await inside a catch
  // block.
  if (!failure.empty()) {
    RLog::LogError("[PresetManager] 프리셋 적용 실패, 롤백 시도: " + failure);
    co_await RollbackAllAsync(std::move(backups));
    result.success = false;
    result.errorMessage = failure;
  }
  co_return result;
}

// The path for an empty or missing slot. The counts in its result stay 0; only success and the
// error message are filled.
engine::Task<PresetApplyResult> PresetManager::ApplyEmptyPresetToAllManagersAsync() {
  auto pin = PinForCoroutine();
  PresetApplyResult result;
  result.success = true;
  std::vector<Backup> backups;
  std::string failure;
  try {
    std::vector<IPresetCapable*> order;
    // Chips are cleared before equipment, the reverse of ApplyPresetAsync, and the remaining
    // managers follow in registration order.
    if (IPresetCapable* chip = ManagerByKey(kChipKey)) order.push_back(chip);
    if (IPresetCapable* equipment = ManagerByKey(kEquipmentKey)) order.push_back(equipment);
    for (IPresetCapable* manager : RegisteredManagers()) {
      const std::string key = manager->PresetTypeKey();
      if (key != kEquipmentKey && key != kChipKey) order.push_back(manager);
    }
    for (IPresetCapable* manager : order) {
      // Each capture is taken just before that manager's own apply, so the list holds exactly the
      // managers reached before a failure.
      backups.push_back({manager, manager->CapturePresetData()});
      auto empty = CreateEmptyPresetData(manager->PresetTypeKey());
      if (!empty) continue;
      PresetPartialResult partial = co_await manager->ApplyPresetDataAsync(empty);
      if (!partial.success)
        throw std::runtime_error(partial.errorMessage.empty() ? manager->PresetTypeKey() + " 프리셋 적용 실패" : partial.errorMessage);
    }
  } catch (const std::exception& e) {
    failure = e.what();
    if (failure.empty()) failure = "preset apply failed";
  }
  if (!failure.empty()) {
    RLog::LogError("[PresetManager] 빈 프리셋 적용 실패, 롤백 시도: " + failure);
    co_await RollbackAllAsync(std::move(backups));
    result.success = false;
    result.errorMessage = failure;
  }
  co_return result;
}

engine::Task<> PresetManager::RollbackAllAsync(std::vector<Backup> backups) {
  auto pin = PinForCoroutine();
  // Undone in reverse: captures taken as chip, equipment, minion are restored as minion,
  // equipment, chip. A failed restore is logged and the others still run.
  for (auto it = backups.rbegin(); it != backups.rend(); ++it) {
    std::string failure;
    try {
      co_await it->manager->RollbackAsync(it->capture);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (!failure.empty()) RLog::LogError("[PresetManager] 롤백 실패 (" + it->manager->PresetTypeKey() + "): " + failure);
  }
}

// ---------------------------------------------------------------- operations

bool PresetManager::CheckSlot(int32_t slotIndex, bool mustBeUnlocked) const {
  // The range is tested first. Copy, rename, delete and unlock pass false for `mustBeUnlocked`;
  // for unlocking, a locked slot is the normal case.
  if (!IsValidSlotIndex(slotIndex)) {
    RLog::LogError(WithIndex("[PresetManager] 잘못된 슬롯 인덱스: {0}", slotIndex));
    return false;
  }
  if (mustBeUnlocked && !IsSlotUnlocked(slotIndex)) {
    RLog::LogError(WithIndex("[PresetManager] 해금되지 않은 슬롯: {0}", slotIndex));
    return false;
  }
  return true;
}

// Runs after a successful apply. The indices are set and saved before the events, so listeners
// read the new active slot; both events are raised even when the same slot was loaded again.
engine::Task<> PresetManager::CompleteApplyAsync(int32_t slotIndex) {
  _saveData->lastUsedSlotIndex = slotIndex;
  _saveData->activePresetIndex = slotIndex;
  co_await SavePresetDataAsync();
  OnPresetLoaded.Invoke(slotIndex);
  OnActivePresetChanged.Invoke(slotIndex);
}

void PresetManager::SaveCurrentActivePresetBeforeSwitch(int32_t slotIndex) {
  const int32_t active = ActivePresetIndex();
  // Loading the active slot again must bring back its stored contents, so it is not first
  // overwritten with what is worn now.
  if (active == slotIndex || !IsValidSlotIndex(active) || !IsSlotUnlocked(active)) return;
  // Changes memory only; the save in CompleteApplyAsync writes this slot along with the new
  // indices.
  PutSlot(CaptureCurrentPreset(active, {}));
}

engine::Task<PresetApplyResult> PresetManager::LoadPresetAsync(int32_t slotIndex) {
  auto pin = PinForCoroutine();
  if (!IsValidSlotIndex(slotIndex)) co_return PresetApplyResult::Failure(WithIndex("잘못된 슬롯 인덱스: {0}", slotIndex));
  if (!IsSlotUnlocked(slotIndex)) co_return PresetApplyResult::Failure(WithIndex("해금되지 않은 슬롯입니다: {0}", slotIndex));
  // Managers raise change events while their gear is being swapped. Without this flag a
  // half-applied loadout could be captured into the slot that is still active.
  _isApplyingPreset = true;
  PresetApplyResult result;
  std::exception_ptr raised;
  try {
    SaveCurrentActivePresetBeforeSwitch(slotIndex);
    // Looked up after the capture above, which may append a slot and move the vector.
    const PresetSlot* slot = GetPresetSlot(slotIndex);
    if (slot == nullptr || slot->IsEmpty()) result = co_await ApplyEmptyPresetToAllManagersAsync();
    else result = co_await ApplyPresetAsync(*slot);
    if (result.success) co_await CompleteApplyAsync(slotIndex);
  } catch (...) {
    raised = std::current_exception();
  }
  // Exceptions are held back to this point, because a flag left set would stop later hand changes
  // from reaching the active slot.
  _isApplyingPreset = false;
  if (raised) std::rethrow_exception(raised);
  co_return result;
}

// Stores the worn loadout in the slot and marks it last used, but leaves the active index alone.
// An empty name keeps the slot's own.
engine::Task<bool> PresetManager::SavePresetAsync(int32_t slotIndex, std::string name) {
  auto pin = PinForCoroutine();
  if (!CheckSlot(slotIndex, true)) co_return false;
  PutSlot(CaptureCurrentPreset(slotIndex, name));
  _saveData->lastUsedSlotIndex = slotIndex;
  co_await SavePresetDataAsync();
  OnPresetSaved.Invoke(slotIndex);
  co_return true;
}

bool PresetManager::CopyPreset(int32_t slotIndex) {
  if (!CheckSlot(slotIndex, false)) return false;
  const PresetSlot* slot = GetPresetSlot(slotIndex);
  if (slot == nullptr || slot->IsEmpty()) return false;
  // A deep copy, so later changes to the slot do not reach what will be pasted.
  _copiedPreset = slot->DeepCopy();
  _copiedSlotIndex = slotIndex;
  OnPresetCopied.Invoke(slotIndex);
  return true;
}

engine::Task<PresetApplyResult> PresetManager::PastePresetAsync(int32_t targetSlotIndex) {
  auto pin = PinForCoroutine();
  if (!HasCopiedPreset()) co_return PresetApplyResult::Failure("복사된 프리셋이 없습니다.");
  if (!IsValidSlotIndex(targetSlotIndex))
    co_return PresetApplyResult::Failure(WithIndex("잘못된 슬롯 인덱스: {0}", targetSlotIndex));
  if (!IsSlotUnlocked(targetSlotIndex))
    co_return PresetApplyResult::Failure(WithIndex("해금되지 않은 슬롯입니다: {0}", targetSlotIndex));
  _isApplyingPreset = true;
  PresetApplyResult result;
  std::exception_ptr raised;
  try {
    // Copied again, so the same copied preset can be pasted into several slots.
    PresetSlot slot = _copiedPreset->DeepCopy();
    slot.slotIndex = targetSlotIndex;
    slot.modifiedTime = GetCurrentTimeBinary();
    const PresetSlot* target = GetPresetSlot(targetSlotIndex);
    // The target keeps its own name; the contents and the creation time come from the copied
    // preset.
    slot.presetName = target != nullptr && !target->presetName.empty() ? target->presetName : GeneratePresetName(targetSlotIndex);
    result = co_await ApplyPresetAsync(slot);
    if (result.success) {
      // The slot is stored only after the apply succeeded, so a failed paste leaves the target's
      // contents as they were.
      PutSlot(std::move(slot));
      co_await CompleteApplyAsync(targetSlotIndex);
    }
  } catch (...) {
    raised = std::current_exception();
  }
  _isApplyingPreset = false;
  if (raised) std::rethrow_exception(raised);
  co_return result;
}

engine::Task<bool> PresetManager::RenamePresetAsync(int32_t slotIndex, std::string newName) {
  auto pin = PinForCoroutine();
  if (!CheckSlot(slotIndex, false)) co_return false;
  // The pointer is used only before the await below, since the slots may move while the save runs.
  PresetSlot* slot = FindSlot(slotIndex);
  if (slot == nullptr) {
    RLog::LogError(WithIndex("[PresetManager] 프리셋을 찾을 수 없습니다 - 슬롯: {0}", slotIndex));
    co_return false;
  }
  // The name is taken as given; the loadout screen keeps names to 2-20 characters.
  slot->presetName = newName.empty() ? GeneratePresetName(slotIndex) : newName;
  slot->modifiedTime = GetCurrentTimeBinary();
  co_await SavePresetDataAsync();
  OnPresetRenamed.Invoke(slotIndex);
  co_return true;
}

engine::Task<bool> PresetManager::DeletePresetAsync(int32_t slotIndex) {
  auto pin = PinForCoroutine();
  if (!CheckSlot(slotIndex, false)) co_return false;
  if (GetPresetSlot(slotIndex) == nullptr) co_return false;
  // Only the contents go: the index stays unlocked, and a later save to it creates the slot again.
  std::erase_if(_saveData->presetSlots, [slotIndex](const PresetSlot& slot) { return slot.slotIndex == slotIndex; });
  // -1 stands for no slot, here and for the active index.
  if (_saveData->lastUsedSlotIndex == slotIndex) _saveData->lastUsedSlotIndex = -1;
  // The deleted slot's loadout is still worn: no slot is active until one is loaded, so the
  // next hand change is not written into a slot it does not belong to.
  const bool activeDeleted = _saveData->activePresetIndex == slotIndex;
  if (activeDeleted) _saveData->activePresetIndex = -1;
  co_await SavePresetDataAsync();
  OnPresetDeleted.Invoke(slotIndex);
  if (activeDeleted) OnActivePresetChanged.Invoke(-1);
  co_return true;
}

engine::Task<bool> PresetManager::SetActivePresetIndexAsync(int32_t slotIndex) {
  auto pin = PinForCoroutine();
  if (!CheckSlot(slotIndex, true)) co_return false;
  const int32_t old = _saveData->activePresetIndex;
  // Moves the index without applying the slot's gear, so the next hand change writes the worn
  // loadout into this slot.
  _saveData->activePresetIndex = slotIndex;
  co_await SavePresetDataAsync();
  // Raised only for a real change, although the save runs either way.
  if (old != slotIndex) OnActivePresetChanged.Invoke(slotIndex);
  co_return true;
}

engine::Task<bool> PresetManager::UnlockSlotAsync(int32_t slotIndex) {
  auto pin = PinForCoroutine();
  if (!CheckSlot(slotIndex, false)) co_return false;
  if (IsSlotUnlocked(slotIndex)) co_return false;
  _saveData->unlockedSlotIndices.push_back(slotIndex);
  std::sort(_saveData->unlockedSlotIndices.begin(), _saveData->unlockedSlotIndices.end());
  // Remembered for the undo below: a slot that was there before the unlock must survive a failed
  // save.
  const bool slotCreated = GetPresetSlot(slotIndex) == nullptr;
  if (slotCreated) _saveData->presetSlots.push_back(CreateDefaultPreset(slotIndex));
  if (!co_await SavePresetDataAsync()) {
    // The store never took the unlock: it would be gone at the next start, so it is undone now
    // (a paid unlock is refunded by its caller).
    std::erase(_saveData->unlockedSlotIndices, slotIndex);
    if (slotCreated)
      std::erase_if(_saveData->presetSlots, [slotIndex](const PresetSlot& slot) { return slot.slotIndex == slotIndex; });
    RLog::LogError(WithIndex("[PresetManager] 슬롯 해금이 저장되지 않아 되돌렸습니다: {0}", slotIndex));
    co_return false;
  }
  OnSlotUnlocked.Invoke(slotIndex);
  co_return true;
}

engine::Task<bool> PresetManager::UnequipAllAsync(int32_t slotIndex) {
  auto pin = PinForCoroutine();
  if (!CheckSlot(slotIndex, true)) co_return false;
  // Keeps the managers' change events from scheduling an update of the active slot, which may be a
  // different one from `slotIndex`.
  _isApplyingPreset = true;
  std::string failure;
  try {
    for (IPresetCapable* manager : RegisteredManagers()) {
      if (auto empty = CreateEmptyPresetData(manager->PresetTypeKey())) co_await manager->ApplyPresetDataAsync(empty);
    }
    // Captures the bare state into the given slot; the empty name keeps the slot's name.
    co_await SavePresetAsync(slotIndex, {});
  } catch (const std::exception& e) {
    failure = e.what();
    if (failure.empty()) failure = "unequip all failed";
  }
  _isApplyingPreset = false;
  if (!failure.empty()) {
    RLog::LogError("[PresetManager] 전부 해제 실패: " + failure);
    co_return false;
  }
  co_return true;
}

// ---------------------------------------------------------------- keeping the active slot

void PresetManager::OnManagerStateChanged() {
  // Events raised during an apply come from the apply itself, not from the player's own changes.
  if (_isApplyingPreset) return;
  RequestActivePresetUpdate();
}

// Joins a burst of changes into one update: three changes within one delay lead to one capture and
// one save.
void PresetManager::RequestActivePresetUpdate() {
  if (_updatePending) return;
  _updatePending = true;
  DebouncedUpdateAsync().Forget();
}

engine::Task<> PresetManager::DebouncedUpdateAsync() {
  auto pin = PinForCoroutine();
  std::string failure;
  try {
    // Unscaled, so the wait does not depend on the game's time scale, for example while it is
    // paused.
    co_await engine::Delay(UpdateDebounceDelayMs, engine::DelayType::Unscaled);
    // Cleared before the update starts, so a change that arrives while it is saving can schedule
    // another one.
    _updatePending = false;
    co_await UpdateActivePresetInternalAsync();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    // If the delay itself throws, the flag is still set, and no later change could schedule an
    // update. The error is logged here because nobody awaits this task.
    _updatePending = false;
    RLog::LogError("[PresetManager] 활성 프리셋 업데이트 실패: " + failure);
  }
}

engine::Task<> PresetManager::UpdateActivePresetInternalAsync() {
  // Checked again because an apply may have started during the delay.
  if (!_saveData || _isApplyingPreset) co_return;
  if (_isUpdatingActivePreset) {
    // A change that arrived while the running update was saving: capture once more after it.
    _updateRequestedWhileRunning = true;
    co_return;
  }
  _isUpdatingActivePreset = true;
  std::exception_ptr raised;
  try {
    const int32_t active = ActivePresetIndex();
    // With no active slot, as after its deletion, the index is -1 and nothing is captured or
    // saved.
    if (IsValidSlotIndex(active) && IsSlotUnlocked(active)) {
      PutSlot(CaptureCurrentPreset(active, {}));
      ++_activeSlotUpdateCount;
      co_await SavePresetDataAsync();
    }
  } catch (...) {
    raised = std::current_exception();
  }
  _isUpdatingActivePreset = false;
  if (_updateRequestedWhileRunning) {
    _updateRequestedWhileRunning = false;
    // Goes through the delay again, after the running flag was cleared, so the follow-up is not
    // turned away by it.
    RequestActivePresetUpdate();
  }
  // Thrown last, so a failed save leaves the flags reset and a waiting request scheduled;
  // DebouncedUpdateAsync logs it.
  if (raised) std::rethrow_exception(raised);
}

}  // namespace game
