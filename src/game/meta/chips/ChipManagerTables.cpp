// ChipManager: the effect tables of the seven rarities, chip creation, the weighted effect pick,
// the synthesis candidates and their run, and the chips the inactive presets hold back.

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/progress/quests/DailyQuestManager.h"

namespace game {

namespace {

// Loads one effect table per rarity, builds chips from the rows, and runs synthesis while holding
// back the copies that inactive presets need. SetEffectTable fills the per-rarity tables and
// derives the id index from them, and lookups and random picks return pointers into that storage,
// which refilling a table invalidates. Synthesis takes two steps: SetCompositionAvailableChipsDTO
// builds candidates from clones of the free stacks, and ExecuteSynthesis checks those candidates
// against the live inventory before it takes anything. Reservations are worked out afresh from the
// preset data on each query.
template <class Row>
std::vector<ChipEffectsData> LoadChipRows(ResourceManager& resources) {
  Row::RegisterAssetLoader();
  std::vector<ChipEffectsData> rows;
  for (const auto& asset : resources.LoadAllResourcesInFolder<Row>(Row::FOLDER))
    if (asset) rows.push_back(*asset);
  return rows;
}

// Each rarity has its own row type, and Transcend reads the table named Special. A value outside
// the enum gives an empty list.
std::vector<ChipEffectsData> LoadRarityRows(ResourceManager& resources, EChipRarityType rarity) {
  switch (rarity) {
    case EChipRarityType::Common: return LoadChipRows<ChipEffectsCommonDataSO>(resources);
    case EChipRarityType::Uncommon: return LoadChipRows<ChipEffectsUnCommonDataSO>(resources);
    case EChipRarityType::Rare: return LoadChipRows<ChipEffectsRareDataSO>(resources);
    case EChipRarityType::Epic: return LoadChipRows<ChipEffectsEpicDataSO>(resources);
    case EChipRarityType::Legendary: return LoadChipRows<ChipEffectsLegendaryDataSO>(resources);
    case EChipRarityType::Mythic: return LoadChipRows<ChipEffectsMythicDataSO>(resources);
    case EChipRarityType::Transcend: return LoadChipRows<ChipEffectsSpecialDataSO>(resources);
  }
  return {};
}

// The rarity is not copied because a row does not carry it here: the table that holds the row
// tells it.
ChipEffectData EffectFromRow(const ChipEffectsData& row) {
  ChipEffectData data;
  data.chipID = row.chipID;
  data.slotType = row.slotType;
  data.targetUnits = row.targetUnits;
  data.effectType = row.effectType;
  data.effectValue = row.effectValue;
  data.subEffectValue = row.subEffectValue;
  data.weight = row.weight;
  data.description = row.description;
  return data;
}

}  // namespace

// Stops at the first rarity that fails to load. The tables before it stay usable, and the later
// ones remain absent until the next call.
engine::Task<> ChipManager::LoadEffectTablesAsync() {
  _effectDataCache.clear();
  _chipIDCache.clear();
  for (EChipRarityType rarity : engine::EnumValues<EChipRarityType>()) {
    // Creates the entry even when there is no resource manager to load from, so the rarity then
    // has an empty table.
    _effectDataCache[rarity];
    std::exception_ptr failure;
    try {
      if (_resourceManager != nullptr) SetEffectTable(rarity, LoadRarityRows(*_resourceManager, rarity));
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      RLog::LogError("[ChipManager] 효과 데이터 로드 실패: " + RLog::MessageOf(failure));
      co_return;
    }
    // Spreads the load over one rarity per frame, so code running in between sees only the tables
    // filled so far.
    co_await engine::NextFrame();
  }
}

// Replaces the whole table of one rarity; row pointers handed out earlier must not be used
// afterwards.
void ChipManager::SetEffectTable(EChipRarityType rarity, const std::vector<ChipEffectsData>& rows) {
  auto& table = _effectDataCache[rarity];
  table.clear();
  for (const auto& row : rows) {
    ChipEffectData data = EffectFromRow(row);
    // When an id repeats within a table, the later row overwrites the earlier one but keeps its
    // position.
    auto same = std::find_if(table.begin(), table.end(), [&](const ChipEffectData& d) { return d.chipID == data.chipID; });
    if (same != table.end()) *same = data;
    else table.push_back(data);
  }
  // The id index: the lowest rarity holding an id wins.
  _chipIDCache.clear();
  for (const auto& [tableRarity, tableRows] : _effectDataCache)
    for (const auto& data : tableRows) _chipIDCache.try_emplace(data.chipID, data);
}

// Searches across rarities through the index. The pointer is valid until the next SetEffectTable
// or table load.
const ChipEffectData* ChipManager::GetChipEffectData(int32_t chipID) const {
  auto found = _chipIDCache.find(chipID);
  return found == _chipIDCache.end() ? nullptr : &found->second;
}

// Looks in one rarity only, so it can find a row that the id index hides behind a lower rarity
// with the same id.
const ChipEffectData* ChipManager::FindEffectRow(EChipRarityType rarity, int32_t chipID) const {
  auto table = _effectDataCache.find(rarity);
  if (table == _effectDataCache.end()) return nullptr;
  for (const auto& data : table->second)
    if (data.chipID == chipID) return &data;
  return nullptr;
}

ChipManager::ChipPtr ChipManager::MakeChip(const ChipEffectData& row, EChipRarityType rarity, int32_t quantity) {
  auto chip = std::make_shared<Chip>(row.chipID, rarity, row.slotType, row.targetUnits, row.effectType, row.effectValue,
                                     row.subEffectValue, row.description);
  chip->quantity = quantity;
  return chip;
}

// The index gives the row but not its rarity, so the tables are walked in the same order that
// built the index; the first one holding the id is the one the row came from.
ChipManager::ChipPtr ChipManager::CreateChipByID(int32_t chipID, int32_t quantity) const {
  const ChipEffectData* row = GetChipEffectData(chipID);
  if (row == nullptr) return nullptr;
  for (const auto& [rarity, table] : _effectDataCache)
    if (FindEffectRow(rarity, chipID) != nullptr) return MakeChip(*row, rarity, quantity);
  return nullptr;
}

// An unknown id returns false and leaves the inventory unchanged.
bool ChipManager::GrantChipByID(int32_t chipID, int32_t quantity, bool autoSave) {
  ChipPtr chip = CreateChipByID(chipID, quantity);
  if (!chip) return false;
  AddToInventory(chip, autoSave, true, EChipAcquireSource::None);
  return true;
}

// Ids without a row are left out, so the returned list may be shorter than the request. The chips
// are added in one batch.
std::vector<ChipManager::ChipPtr> ChipManager::GrantChipsByID(const std::map<int32_t, int32_t>& chipQuantities, bool autoSave) {
  std::vector<ChipPtr> made;
  for (const auto& [chipID, quantity] : chipQuantities)
    if (ChipPtr chip = CreateChipByID(chipID, quantity)) made.push_back(chip);
  if (!made.empty()) AddToInventoryRange(made, autoSave, true, true, EChipAcquireSource::None);
  return made;
}

// Weights 10, 0 and 30 give a total of 40 and a roll from 0 to 39. Rolls 0 to 9 pick the first row
// and 10 to 39 the third; the row with weight 0 is never reached. Negative weights count as 0.
const ChipEffectData* ChipManager::PickWeighted(const std::vector<const ChipEffectData*>& rows) {
  if (rows.empty()) return nullptr;
  int64_t total = 0;
  for (const auto* row : rows) total += std::max(row->weight, 0);
  // With no positive weight at all, the rows are equally likely.
  if (total <= 0) return rows[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(rows.size())))];
  const int64_t roll = Rng().Range(0, static_cast<int32_t>(total));
  int64_t running = 0;
  for (const auto* row : rows) {
    running += std::max(row->weight, 0);
    if (running > roll) return row;
  }
  return rows.front();
}

// Gives null when the rarity has no rows.
const ChipEffectData* ChipManager::SelectRandomEffect(EChipRarityType rarity) {
  std::vector<const ChipEffectData*> rows;
  if (auto table = _effectDataCache.find(rarity); table != _effectDataCache.end())
    for (const auto& data : table->second) rows.push_back(&data);
  return PickWeighted(rows);
}

const ChipEffectData* ChipManager::SelectRandomEffect(EChipRarityType rarity, EquipmentType slotType) {
  std::vector<const ChipEffectData*> rows;
  if (auto table = _effectDataCache.find(rarity); table != _effectDataCache.end())
    for (const auto& data : table->second)
      if (data.slotType == slotType) rows.push_back(&data);
  return PickWeighted(rows);
}

// Null means the next rarity has no row for this slot type; ExecuteSynthesis logs that case.
ChipManager::ChipPtr ChipManager::CreateNextRarityChip(EChipRarityType nextRarity, EquipmentType slotType) {
  const ChipEffectData* row = SelectRandomEffect(nextRarity, slotType);
  return row != nullptr ? MakeChip(*row, nextRarity, 1) : nullptr;
}

// ---------------------------------------------------------------- synthesis

int32_t ChipManager::SetCompositionAvailableChipsDTO() {
  synthesizeDtos.clear();
  ReservationMap reserved = GetChipCountsInInactivePresets();
  // Copies of chips socketed this frame leave the inventory next frame: they are no material.
  for (const auto& [kind, count] : _pendingRemovals) engine::AddSaturated(reserved[kind], count);
  std::vector<std::pair<std::pair<EChipRarityType, EquipmentType>, std::vector<ChipPtr>>> groups;
  for (const auto& chip : _chipInventory) {
    // Locked stacks are passed over before any reservation is used up, so the held copies are
    // deducted from unlocked stacks alone.
    if (!chip || chip->IsLocked() || chip->rarity == GetMaxChipRarity()) continue;
    int32_t usable = chip->quantity;
    // A hold is spread over the stacks of its kind. With 3 held and stacks of 2 and 4, the first
    // stack gives 2 and drops out, and the second gives 1 and offers 3 as material.
    if (auto hold = reserved.find({chip->chipEffectDataId, chip->rarity}); hold != reserved.end() && hold->second > 0) {
      const int32_t taken = std::min(hold->second, chip->quantity);
      hold->second -= taken;
      usable -= taken;
    }
    if (usable <= 0) continue;
    ChipPtr kept = chip->Clone();
    kept->quantity = usable;
    // Only chips of the same rarity and slot type can be combined; their effects may differ.
    const auto key = std::make_pair(chip->rarity, chip->slotType);
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
    if (group == groups.end()) groups.push_back({key, {kept}});
    else group->second.push_back(kept);
  }
  for (const auto& [key, clones] : groups) {
    std::vector<Chip> group;
    for (const auto& clone : clones) group.push_back(*clone);
    // A group can yield no candidate, in which case it is left out.
    if (auto candidate = SynthesizeDtos::ForGroup(key.first, key.second, group)) synthesizeDtos.push_back(std::move(*candidate));
  }
  return static_cast<int32_t>(synthesizeDtos.size());
}

// Refreshes the candidates as a side effect, so ExecuteSynthesis can follow directly.
bool ChipManager::CheckCompositionAvailableChips() {
  const bool any = SetCompositionAvailableChipsDTO() > 0;
  if (any) PublishIfBrokerBound(ChipSynthesizeAvailableMessage::Instance());
  return any;
}

// Works through the candidates left by the last SetCompositionAvailableChipsDTO call. Results are
// gathered first and added together at the end, so a chip made here cannot become a source for a
// later step of the same run.
std::vector<ChipManager::ChipPtr> ChipManager::ExecuteSynthesis() {
  std::vector<ChipPtr> made;
  bool shortOfSources = false;
  for (auto& candidate : synthesizeDtos) {
    if (shortOfSources) break;
    for (int32_t step = 0; step < candidate.SynthCount; ++step) {
      // Plan the five sources against the inventory as it is now; take them only when all are there.
      struct SynthesisTake {
        ChipPtr entry;
        Chip* source;
        int32_t count;
      };
      std::vector<SynthesisTake> plan;
      std::map<Chip*, int32_t> planned;
      int32_t need = SynthesizeDtos::CHIPS_PER_RESULT;
      for (auto& source : candidate.SourceChips) {
        if (need < 1) break;
        // Takes as much as each source offers until the need is met: with 5 needed and sources of
        // 3 and 4, it takes 3 and then 2.
        const int32_t take = std::min(source.quantity, need);
        auto entry = std::find_if(_chipInventory.begin(), _chipInventory.end(),
                                  [&](const ChipPtr& owned) { return owned->CanStackWith(&source); });
        if (entry == _chipInventory.end()) break;
        const int32_t leaving = PendingRemovals({(*entry)->chipEffectDataId, (*entry)->rarity});
        // Several sources can map to the same inventory entry, so copies already planned are
        // subtracted along with those due to leave. An entry of 6 with 1 leaving and 3 planned has
        // 2 free, which is too few for a take of 3.
        if ((*entry)->quantity - leaving - planned[entry->get()] < take) break;
        engine::AddSaturated(planned[entry->get()], take);
        plan.push_back({*entry, &source, take});
        need -= take;
      }
      // Reached when the sources run out or a check above breaks off. The plan has changed nothing
      // yet, so dropping it needs no undo.
      if (need > 0) {
        RLog::LogError(engine::Format("합성 중 칩 부족! Rarity={0}, SlotType={1}, 남은필요수량={2}",
                                      engine::EnumToString(candidate.Rarity), engine::EnumToString(candidate.SlotType), need));
        // The inventory changed since the candidates were built: stop here. Nothing is taken for
        // this step; the chips made by the earlier steps are granted below.
        shortOfSources = true;
        break;
      }
      for (auto& take : plan) {
        take.entry->quantity -= take.count;
        // The plan holds its own shared pointer, so the chip outlives its removal from the
        // inventory.
        if (take.entry->quantity <= 0) std::erase(_chipInventory, take.entry);
        take.source->quantity -= take.count;
      }
      // Must come after the loop above: the plan points into SourceChips, and erasing earlier
      // would leave those pointers dangling.
      std::erase_if(candidate.SourceChips, [](const Chip& source) { return source.quantity <= 0; });
      const EChipRarityType next = GetNextRarity(candidate.Rarity);
      if (ChipPtr chip = CreateNextRarityChip(next, candidate.SlotType)) {
        made.push_back(chip);
      } else {
        RLog::LogError(engine::Format("[ChipManager] 합성 실패: {0} 희귀도, {1} 슬롯의 칩을 생성할 수 없습니다.",
                                      engine::EnumToString(next), engine::EnumToString(candidate.SlotType)));
      }
    }
  }
  // Runs before the results are added, so the search sees only what was owned already. A result
  // whose effect id is owned marks that entry as new; otherwise the result carries the mark
  // itself.
  for (const auto& chip : made) {
    auto entry = std::find_if(_chipInventory.begin(), _chipInventory.end(),
                              [&](const ChipPtr& owned) { return owned->chipEffectDataId == chip->chipEffectDataId; });
    if (entry != _chipInventory.end()) (*entry)->IsNew = true;
    else chip->IsNew = true;
  }
  // Auto-save is off here because one save for the whole run follows below.
  AddToInventoryRange(made, false, true, true, EChipAcquireSource::Synthesis);
  if (!made.empty()) {
    if (auto* quests = GetManager<DailyQuestManager>())
      quests->UpdateQuestProgress(EDailyQuestCondition::ChipSynthesis, static_cast<int32_t>(made.size()));
    SaveChipDataAsync().Forget();
  }
  // Sent even when nothing was made, so listeners must accept an empty list.
  PublishIfBrokerBound(ChipSynthesizedEventData(made));
  return made;
}

// ---------------------------------------------------------------- preset reservations

ChipManager::ReservationMap ChipManager::GetEquippedChipCounts() const {
  ReservationMap counts;
  for (const auto& [type, slots] : _equippedChips)
    for (const auto& [index, chip] : slots)
      if (chip) engine::AddSaturated(counts[{chip->chipEffectDataId, chip->rarity}], chip->quantity);
  return counts;
}

// Parses the stored chip data again on each call. Presets without chip data are skipped, and
// nothing is visited while no preset source is set.
void ChipManager::ForEachInactiveChipPreset(
    const std::function<void(const PresetSlot&, const ChipPresetData&)>& visit) const {
  if (!_presetSlots) return;
  const PresetSlotsView view = _presetSlots();
  for (const auto& slot : view.slots) {
    // The active preset is passed over, as only the inactive ones reserve chips.
    if (slot.slotIndex == view.activePresetIndex) continue;
    const std::string* text = slot.presetDataMap.Find("chip");
    if (text == nullptr || text->empty()) continue;
    auto payload = engine::json::FromJsonText<ChipPresetData>(*text);
    if (payload) visit(slot, *payload);
  }
}

// Gives the copies the inventory must keep so that any one inactive preset could still be applied.
ChipManager::ReservationMap ChipManager::GetChipCountsInInactivePresets() const {
  ReservationMap reserved;
  ForEachInactiveChipPreset([&](const PresetSlot&, const ChipPresetData& payload) {
    ReservationMap own;
    for (const auto& entry : payload.equippedChips)
      if (entry.chip) engine::AddSaturated(own[{entry.chip->chipEffectDataId, static_cast<EChipRarityType>(entry.chip->rarity)}], entry.chip->quantity);
    // The largest need counts, not the sum, because presets are worn one at a time: needs of 2 and
    // 3 reserve 3. Within a single preset the entries do add up.
    for (const auto& [kind, count] : own) reserved[kind] = std::max(reserved[kind], count);
  });
  const ReservationMap socketed = GetEquippedChipCounts();
  // Socketed copies already cover part of the need, so 3 reserved with 1 socketed leaves 2.
  // Covered kinds stay in the map with a count of 0, which is why readers test for more than 0.
  for (auto& [kind, count] : reserved)
    if (auto now = socketed.find(kind); now != socketed.end() && now->second > 0) count = std::max(0, count - now->second);
  return reserved;
}

// Compares the hold with this one stack: a hold of 3 covers a stack of 3 but not one of 4.
bool ChipManager::IsChipFullyReservedByPreset(const Chip* chip) const {
  if (chip == nullptr) return false;
  const ReservationMap reserved = GetChipCountsInInactivePresets();
  auto found = reserved.find({chip->chipEffectDataId, chip->rarity});
  return found != reserved.end() && found->second > 0 && found->second >= chip->quantity;
}

// Maps each kind still held back to the lowest inactive preset using it, numbered from 1: presets
// at slotIndex 2 and 4 give badge 3.
std::map<ChipManager::ChipKind, int32_t> ChipManager::BuildInventoryPresetBadgeMap() const {
  std::map<ChipKind, int32_t> badges;
  const ReservationMap reserved = GetChipCountsInInactivePresets();
  if (reserved.empty()) return badges;
  ForEachInactiveChipPreset([&](const PresetSlot& slot, const ChipPresetData& payload) {
    for (const auto& entry : payload.equippedChips) {
      if (!entry.chip) continue;
      const ChipKind kind{entry.chip->chipEffectDataId, static_cast<EChipRarityType>(entry.chip->rarity)};
      auto hold = reserved.find(kind);
      // A kind whose need is already met by socketed copies gets no badge.
      if (hold == reserved.end() || hold->second <= 0) continue;
      auto badge = badges.find(kind);
      if (badge == badges.end() || badge->second > slot.slotIndex + 1) badges[kind] = slot.slotIndex + 1;
    }
  });
  return badges;
}

// ---------------------------------------------------------------- developer aids

#ifndef NDEBUG
ChipManager::ChipPtr ChipManager::CreateTestChip(EquipmentType slotType) {
  const auto rarity = static_cast<EChipRarityType>(Rng().Range(0, 4));
  const ChipEffectData* row = SelectRandomEffect(rarity);
  if (row == nullptr) return nullptr;
  ChipPtr chip = MakeChip(*row, rarity, 1);
  chip->slotType = slotType;
  return chip;
}

void ChipManager::CreateTestChips() {
  for (int32_t i = 0; i < 10; ++i)
    if (ChipPtr chip = CreateTestChip(EquipmentType::Armor)) AddToInventory(chip, false, false, EChipAcquireSource::None);
  // One save after the loop covers the whole batch, since each add leaves auto-save off.
  SaveChipDataAsync().Forget();
}

void ChipManager::RemoveTestChips() {
  // Walks a copy because removing chips can change _chipInventory during the loop. The copied
  // pointers also keep each entry alive for its call.
  const std::vector<ChipPtr> snapshot = _chipInventory;
  for (const auto& entry : snapshot) RemoveFromInventory(entry.get(), 1, true, true);
}
#endif

}  // namespace game
