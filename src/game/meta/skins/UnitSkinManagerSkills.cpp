// UnitSkinManager: the unit-skin skill slots, the battle's bonuses, the skill text and the
// "unitSkill" preset part.

#include <algorithm>

#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/battle/cards/CardManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/presets/SkillPresetFlow.h"
#include "game/meta/skins/UnitSkinManager.h"

namespace game {

// Accepts 0, 1 and 2. Anything else is logged here, so callers can return false without logging it
// again.
bool UnitSkinManager::IsValidSlot(int32_t slotIndex) const {
  if (slotIndex >= 0 && slotIndex < SKILL_SLOT_COUNT) return true;
  RLog::LogError("[UnitSkinManager] 잘못된 슬롯 인덱스: " + std::to_string(slotIndex));
  return false;
}

// Returns copies ordered by place. The sort is needed because the stored list is in equip order:
// with A at place 0 and B at 1, removing A and equipping C stores B before C, yet C, now at place
// 0, comes back first.
std::vector<EquippedUnitSkinSkill> UnitSkinManager::GetEquippedSkillsInSlot(int32_t slotIndex) const {
  std::vector<EquippedUnitSkinSkill> out;
  for (const auto& skill : _equippedSkills)
    if (skill.slotIndex == slotIndex) out.push_back(skill);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.subIndex < b.subIndex; });
  return out;
}

// Looks at place 0 only, so a slot whose remaining skill sits at place 1 yields nothing here
// although its count is 1.
std::optional<EquippedUnitSkinSkill> UnitSkinManager::GetEquippedSkill(int32_t slotIndex) const {
  for (const auto& skill : _equippedSkills)
    if (skill.slotIndex == slotIndex && skill.subIndex == 0) return skill;
  return std::nullopt;
}

int32_t UnitSkinManager::GetEquippedCountInSlot(int32_t slotIndex) const {
  return static_cast<int32_t>(GetEquippedSkillsInSlot(slotIndex).size());
}

// A slot has two places, 0 and 1, and -1 means both are taken. The list is sorted, so its front
// tells which one is free: a lone skill at 0 gives 1, a lone skill at 1 gives 0 and so fills the
// gap an unequip left.
int32_t UnitSkinManager::GetNextAvailableSubIndex(int32_t slotIndex) const {
  const auto skills = GetEquippedSkillsInSlot(slotIndex);
  if (skills.size() >= 2) return -1;
  if (skills.empty()) return 0;
  if (skills.front().subIndex == 0) return 1;
  return 0;
}

// The slot has no unit of its own; it takes that of its lowest-placed skill. An empty slot and a
// skill whose row is not found both give nullopt, which EquipSkillAsync treats as no restriction.
std::optional<EUnitType> UnitSkinManager::GetSlotTargetUnit(int32_t slotIndex) const {
  const auto skills = GetEquippedSkillsInSlot(slotIndex);
  if (skills.empty()) return std::nullopt;
  UnitSkinRow row = FindRow(skills.front().skinId);
  if (!row) return std::nullopt;
  return row->targetUnit;
}

engine::Task<bool> UnitSkinManager::EquipSkillAsync(std::string id, int32_t slotIndex) {
  UnitSkinRow row = GetSkinData(id);
  if (!row) {
    RLog::LogError("[UnitSkinManager] 스킨 데이터를 찾을 수 없음: " + id);
    co_return false;
  }
  co_return co_await EquipSkillAsync(row->id, slotIndex);
}

// All checks come before the first change, so a refusal leaves the list, the events and the save
// untouched. A locked skin, a repeated row, a foreign unit or a full slot is refused without a log
// line.
engine::Task<bool> UnitSkinManager::EquipSkillAsync(int32_t skinId, int32_t slotIndex) {
  if (!IsValidSlot(slotIndex)) co_return false;
  UnitSkinRow row = FindRow(skinId);
  if (!row) {
    RLog::LogError("[UnitSkinManager] 스킨 데이터를 찾을 수 없음 (id=" + std::to_string(skinId) + ")");
    co_return false;
  }
  if (!IsSkinUnlocked(row->unitSkinId)) co_return false;
  // The search covers all slots, so a row already sitting in slot 0 is refused for slot 2 as well.
  if (std::any_of(_equippedSkills.begin(), _equippedSkills.end(), [&](const auto& s) { return s.skinId == skinId; }))
    co_return false;
  // Keeps both places of a slot on the same hero: the first skill fixes the unit and the second
  // must match it.
  if (auto unit = GetSlotTargetUnit(slotIndex); unit && *unit != row->targetUnit) co_return false;
  const int32_t subIndex = GetNextAvailableSubIndex(slotIndex);
  if (subIndex == -1) co_return false;
  _equippedSkills.push_back({skinId, slotIndex, subIndex});
  // Listeners run after the list has changed but before the save is started, so they can read the
  // new state from the manager but must not count on it being stored yet.
  OnSkillEquipped.Invoke(skinId, slotIndex);
  NotifyUnitSkillStateChanged();
  co_await SaveUnitSkinDataAsync();
  co_return true;
}

// Pairs skills by hero before using up empty slots. If slot 0 is empty and slot 1 holds one skill
// of the same unit, the new skill goes to slot 1; for another unit it goes to slot 0. With neither
// kind of slot nothing happens. The result of the equip is dropped, so a refusal, such as for a
// locked skin, ends the search without trying a further slot.
engine::Task<> UnitSkinManager::AutoEquipSkillForSkinAsync(int32_t skinId) {
  UnitSkinRow row = FindRow(skinId);
  if (!row) co_return;
  if (std::any_of(_equippedSkills.begin(), _equippedSkills.end(), [&](const auto& s) { return s.skinId == skinId; }))
    co_return;
  for (int32_t slot = 0; slot < SKILL_SLOT_COUNT; ++slot) {
    const auto unit = GetSlotTargetUnit(slot);
    if (unit && *unit == row->targetUnit && GetEquippedCountInSlot(slot) < 2) {
      co_await EquipSkillAsync(skinId, slot);
      co_return;
    }
  }
  for (int32_t slot = 0; slot < SKILL_SLOT_COUNT; ++slot) {
    if (GetEquippedCountInSlot(slot) == 0) {
      co_await EquipSkillAsync(skinId, slot);
      co_return;
    }
  }
}

// The other skill of the slot keeps its place number instead of moving down;
// GetNextAvailableSubIndex offers the gap to the next equip. The event carries the slot but not
// the place.
engine::Task<bool> UnitSkinManager::UnequipSkillAsync(int32_t slotIndex, int32_t subIndex) {
  if (!IsValidSlot(slotIndex)) co_return false;
  const auto removed = std::erase_if(_equippedSkills, [&](const auto& s) { return s.slotIndex == slotIndex && s.subIndex == subIndex; });
  if (removed == 0) co_return false;
  OnSkillUnequipped.Invoke(slotIndex);
  NotifyUnitSkillStateChanged();
  co_await SaveUnitSkinDataAsync();
  co_return true;
}

// Empties both places with one change, so listeners get one event and the record is saved once
// even when two skills leave.
engine::Task<bool> UnitSkinManager::UnequipSkillAsync(int32_t slotIndex) {
  if (!IsValidSlot(slotIndex)) co_return false;
  const auto removed = std::erase_if(_equippedSkills, [&](const auto& s) { return s.slotIndex == slotIndex; });
  if (removed == 0) co_return false;
  OnSkillUnequipped.Invoke(slotIndex);
  NotifyUnitSkillStateChanged();
  co_await SaveUnitSkinDataAsync();
  co_return true;
}

// ---------------------------------------------------------------- battle reads

UnitSkinRow UnitSkinManager::OwnedRow(const UnlockedUnitSkinData& unlocked) const {
  if (UnitSkinRow row = FindRow(unlocked.skinId)) return row;
  // The stored text id may be empty, in which case the group key stands in for it.
  const auto* group = Group(unlocked.unitSkinId.empty() ? unlocked.groupKey : unlocked.unitSkinId);
  if (group == nullptr) return nullptr;
  if (UnitSkinRow row = FindByRank(*group, unlocked.rank)) return row;
  // Needs a group with at least one row, as front() on an empty vector is undefined.
  return group->front();
}

float UnitSkinManager::GetGlobalCriticalDamageBonus() const {
  if (IsArkMode()) return 0.0f;
  float sum = 0.0f;
  for (const auto& [id, unlocked] : _unlockedSkins)
    if (UnitSkinRow row = OwnedRow(unlocked)) sum += row->effectValue1;
  return sum;
}

// The second effect counts only when its type matches the race, while the critical sum above takes
// effectValue1 without a type check.
float UnitSkinManager::GetRaceDamageBonus(ERaceDamageType race) const {
  if (IsArkMode()) return 0.0f;
  float sum = 0.0f;
  for (const auto& [id, unlocked] : _unlockedSkins)
    if (UnitSkinRow row = OwnedRow(unlocked); row && row->effectType2 == race) sum += row->effectValue2;
  return sum;
}

// Counts equipped skills, not owned skins. Two equipped skills of one unit with values 10 and 15
// give 25; the slot they sit in does not matter.
float UnitSkinManager::GetSkillUnitDamageBonus(EUnitType unitType) const {
  if (IsArkMode()) return 0.0f;
  float sum = 0.0f;
  for (const auto& skill : _equippedSkills)
    if (UnitSkinRow row = GetSkinData(skill.skinId); row && row->targetUnit == unitType) sum += row->skillValue;
  return sum;
}

// Stricter than the two sums above: it takes the row of exactly the owned rank, with no fallback,
// and adds positive values only. A race without a bonus is therefore absent from the map rather
// than present with 0, so callers should look it up with find.
std::pair<float, std::map<ERaceDamageType, float>> UnitSkinManager::GetUnitSkinBonusSumsFromTopUnlockedGroups() const {
  std::pair<float, std::map<ERaceDamageType, float>> sums{0.0f, {}};
  if (IsArkMode() || _unitSkinGroups.empty()) return sums;
  for (const auto& [id, unlocked] : _unlockedSkins) {
    const auto* group = Group(id);
    UnitSkinRow row = group ? FindByRank(*group, unlocked.rank) : nullptr;
    if (!row) continue;
    if (row->effectValue1 > 0.0f) sums.first += row->effectValue1;
    if (row->effectValue2 > 0.0f) sums.second[row->effectType2] += row->effectValue2;
  }
  return sums;
}

std::vector<UnitSkinRow> UnitSkinManager::GetEquippedSkillRows(EUnitSkinSkillType kind) const {
  std::vector<UnitSkinRow> rows;
  if (IsArkMode()) return rows;
  for (const auto& skill : _equippedSkills)
    if (UnitSkinRow row = GetSkinData(skill.skinId); row && row->skinSkillType == kind) rows.push_back(row);
  return rows;
}

std::string UnitSkinManager::GetUnitName(EUnitType unitType) { return TextUtility::GetUnitName(unitType); }

std::string UnitSkinManager::GetEffectDescription(const UnitSkinDataSO& row) const {
  std::string text = LocalizationManager::GetLocalizedTextFormat(row.skillDescription, std::vector<engine::FormatArg>{});
  text = engine::str::ReplaceAll(text, "{0}", GetUnitName(row.targetUnit));
  text = engine::str::ReplaceAll(text, "{value}", engine::FormatValue(row.skillValue, "0.##"));
  // The card lookup is made only for text that needs it. When the skill is not a Card skill, or
  // the manager or card is not found, the text is returned with {cardname} still in it.
  if (!engine::str::Contains(text, "{cardname}") || row.skinSkillType != EUnitSkinSkillType::Card || row.cardID <= 0) return text;
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (cards == nullptr) return text;
  auto card = cards->GetCardData(row.cardID);
  if (!card) return text;
  return engine::str::ReplaceAll(text, "{cardname}", LocalizationManager::GetLocalizedText(card->cardName));
}

// ---------------------------------------------------------------- presets

std::shared_ptr<PresetData> UnitSkinManager::CapturePresetData() {
  auto payload = std::make_shared<UnitSkillPresetData>();
  // Entries are copied by value, in equip order, so later equips do not alter a captured preset.
  for (const auto& s : _equippedSkills) payload->equippedSkills.push_back({s.skinId, s.slotIndex, s.subIndex});
  return payload;
}

bool UnitSkinManager::IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const {
  auto payload = std::dynamic_pointer_cast<UnitSkillPresetData>(presetData);
  return !payload || payload->equippedSkills.empty();
}

std::shared_ptr<PresetData> UnitSkinManager::DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const {
  if (auto payload = std::dynamic_pointer_cast<UnitSkillPresetData>(presetData)) return payload->DeepCopy();
  // A null or foreign payload becomes a new empty one, so callers need not handle that case
  // themselves.
  return std::make_shared<UnitSkillPresetData>();
}

// Moves a captured row to the rank owned now. If a preset holds row 11 of a skin that has since
// been ranked up to row 13, the result is 13. An unknown row or a skin not owned gives 0, which
// the caller reads as "skip".
int32_t UnitSkinManager::NormalizeSkinIdForPreset(int32_t skinId) const {
  UnitSkinRow row = FindRow(skinId);
  if (!row) return 0;
  auto it = _unlockedSkins.find(row->unitSkinId);
  return it == _unlockedSkins.end() ? 0 : it->second.skinId;
}

// Appends to the equipped list, so the list must be cleared first or old skills would remain
// beside the preset's. A bad entry is counted and named in the result, and the rest are still
// applied.
void UnitSkinManager::ApplyUnitSkillPresetInternal(const UnitSkillPresetData* preset, PresetPartialResult& result) {
  if (preset == nullptr) return;
  for (const auto& entry : preset->equippedSkills) {
    const int32_t id = NormalizeSkinIdForPreset(entry.skinId);
    std::string skipped;
    UnitSkinRow row = id == 0 ? nullptr : GetSkinData(id);
    // The order matters: the slot message reads the row, so the two cases without a usable row
    // must be ruled out before it.
    if (id == 0) skipped = "유닛 스킨 ID " + std::to_string(entry.skinId) + " (미해금)";
    else if (!row) skipped = "유닛 스킨 ID " + std::to_string(entry.skinId) + " (데이터 없음)";
    else if (entry.slotIndex < 0 || entry.slotIndex >= SKILL_SLOT_COUNT) skipped = row->unitSkinId + " (잘못된 슬롯)";
    if (!skipped.empty()) {
      ++result.skippedCount;
      result.skippedItemNames.push_back(std::move(skipped));
      continue;
    }
    _equippedSkills.push_back({id, entry.slotIndex, entry.subIndex});
    ++result.appliedCount;
  }
}

// One event stands for the whole preset. Its arguments describe just the first skill, or slot 0
// when nothing is equipped, so listeners should reread the full list.
void UnitSkinManager::NotifySkillEquippedForPreset() {
  if (_equippedSkills.empty()) OnSkillUnequipped.Invoke(0);
  else OnSkillEquipped.Invoke(_equippedSkills.front().skinId, _equippedSkills.front().slotIndex);
}

// The steps run later, across awaits: the lambdas share ownership of the payload to keep it alive,
// but hold a plain pointer to the manager, which must outlive them.
SkillPresetSteps UnitSkinManager::PresetSteps(std::shared_ptr<const UnitSkillPresetData> payload) {
  return SkillPresetSteps{[this] { UnequipAllSkillsForPreset(); },
                          [this, payload](PresetPartialResult& result) { ApplyUnitSkillPresetInternal(payload.get(), result); },
                          [this] { return SaveUnitSkinDataAsync(); }, [this] { NotifySkillEquippedForPreset(); }};
}

engine::Task<PresetPartialResult> UnitSkinManager::ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) {
  auto payload = std::dynamic_pointer_cast<UnitSkillPresetData>(presetData);
  if (!payload) co_return PresetPartialResult::Failure("Invalid unit skill preset data type", nullptr);
  SkillPresetSteps steps = PresetSteps(payload);
  // The backup is captured here, before the flow can run the clearing step; building the steps has
  // changed nothing yet.
  co_return co_await ApplySkillPresetAsync(std::move(steps), CapturePresetData(), "[UnitSkinManager.Preset] 프리셋 적용 실패: ");
}

// Uses the same steps as applying, so restored skills are also moved to their current rank. A
// payload of the wrong type is logged and leaves the equipped skills as they are.
engine::Task<> UnitSkinManager::RollbackAsync(std::shared_ptr<PresetData> backupData) {
  auto payload = std::dynamic_pointer_cast<UnitSkillPresetData>(backupData);
  if (!payload) {
    RLog::LogError("[UnitSkinManager.Preset] 롤백 실패: 잘못된 백업 데이터 타입");
    co_return;
  }
  SkillPresetSteps steps = PresetSteps(payload);
  co_await RollbackSkillPresetAsync(std::move(steps), "[UnitSkinManager.Preset] 롤백 실패: ");
}

}  // namespace game
