// VordanSkinManager: the three skin-skill slots, the battle's skill sums and the "vordanSkill"
// preset part.

#include <algorithm>
#include <set>

#include "game/core/util/RLog.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/meta/presets/SkillPresetFlow.h"
#include "game/modes/ark/ArkModeQuery.h"

namespace game {

// Logs each refusal, so it suits calls where a bad slot is a programming error.
// ApplyVordanSkillPresetInternal makes its own range test and reports a bad slot in the result
// instead.
bool VordanSkinManager::IsValidSlot(int32_t slotIndex) const {
  if (slotIndex >= 0 && slotIndex < SKILL_SLOT_COUNT) return true;
  RLog::LogError("[VordanSkinManager] 잘못된 슬롯 인덱스: " + std::to_string(slotIndex));
  return false;
}

// The Ark mode hides the slots without emptying them: `_equippedSkills` stays as it is. The result
// is a copy in the order the skills were equipped, not by slot.
std::vector<EquippedVordanSkinSkill> VordanSkinManager::GetEquippedSkills() const {
  if (IsArkModeOn()) return {};
  return _equippedSkills;
}

std::optional<EquippedVordanSkinSkill> VordanSkinManager::GetEquippedSkill(int32_t slotIndex) const {
  if (IsArkModeOn()) return std::nullopt;
  for (const auto& skill : _equippedSkills)
    if (skill.slotIndex == slotIndex) return skill;
  return std::nullopt;
}

engine::Task<bool> VordanSkinManager::EquipSkillAsync(std::string id, int32_t slotIndex) {
  VordanSkinRow row = GetSkinData(id);
  if (!row) {
    RLog::LogError("[VordanSkinManager] 스킨 데이터를 찾을 수 없음: " + id);
    co_return false;
  }
  co_return co_await EquipSkillAsync(row->id, slotIndex);
}

engine::Task<bool> VordanSkinManager::EquipSkillAsync(int32_t rowId, int32_t slotIndex) {
  if (!IsValidSlot(slotIndex)) co_return false;
  VordanSkinRow row = FindRow(rowId);
  if (!row) {
    RLog::LogError("[VordanSkinManager] 스킨 데이터를 찾을 수 없음 (id=" + std::to_string(rowId) + ")");
    co_return false;
  }
  if (!IsSkinUnlocked(row->skinId)) co_return false;
  // Tested before anything is removed, so a refusal leaves the slots as they were. With row 7 in
  // slot 0, equipping row 7 into slot 2 returns false; it has to leave slot 0 first.
  if (std::any_of(_equippedSkills.begin(), _equippedSkills.end(), [&](const auto& s) { return s.skinId == rowId; }))
    co_return false;
  // A skill already in the slot gives way without an OnSkillUnequipped, so listeners have to read
  // OnSkillEquipped as replacing whatever the slot held.
  std::erase_if(_equippedSkills, [&](const auto& s) { return s.slotIndex == slotIndex; });
  _equippedSkills.push_back({rowId, slotIndex});
  OnSkillEquipped.Invoke(rowId, slotIndex);
  NotifyVordanSkillStateChanged();
  co_await SaveVordanSkinDataAsync();
  co_return true;
}

engine::Task<bool> VordanSkinManager::UnequipSkillAsync(int32_t slotIndex) {
  if (!IsValidSlot(slotIndex)) co_return false;
  auto it = std::find_if(_equippedSkills.begin(), _equippedSkills.end(), [&](const auto& s) { return s.slotIndex == slotIndex; });
  // An empty slot raises no event and saves nothing.
  if (it == _equippedSkills.end()) co_return false;
  _equippedSkills.erase(it);
  OnSkillUnequipped.Invoke(slotIndex);
  NotifyVordanSkillStateChanged();
  co_await SaveVordanSkinDataAsync();
  co_return true;
}

float VordanSkinManager::GetSkillEffect(EVordanSkinSkillType skillType) const {
  if (IsArkModeOn()) return 0.0f;
  float sum = 0.0f;
  // Adds up instead of taking the best: two equipped skills of one type worth 5 and 7.5 give 12.5.
  // An entry whose row can't be found adds nothing.
  for (const auto& skill : _equippedSkills)
    if (VordanSkinRow row = GetSkinData(skill.skinId); row && row->skillType == skillType) sum += row->skillValue;
  return sum;
}

// ---------------------------------------------------------------- presets

std::shared_ptr<PresetData> VordanSkinManager::CapturePresetData() {
  auto payload = std::make_shared<VordanSkillPresetData>();
  // Reads the field and not GetEquippedSkills, which is empty in Ark mode. ApplyPresetDataAsync
  // uses this capture as its backup, so it must hold the real slots.
  for (const auto& skill : _equippedSkills) payload->equippedSkills.push_back({skill.skinId, skill.slotIndex});
  return payload;
}

// A null payload or one of another type also counts as empty.
bool VordanSkinManager::IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const {
  auto payload = std::dynamic_pointer_cast<VordanSkillPresetData>(presetData);
  return !payload || payload->equippedSkills.empty();
}

std::shared_ptr<PresetData> VordanSkinManager::DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const {
  if (auto payload = std::dynamic_pointer_cast<VordanSkillPresetData>(presetData)) return payload->DeepCopy();
  // The caller gets an empty payload, not null, when the data is null or of another type.
  return std::make_shared<VordanSkillPresetData>();
}

// A preset may name a row of an earlier rank. The row leads to its skin, and the unlocked entry
// gives the row id of the rank held now; 0 stands for an unknown row or a locked skin.
int32_t VordanSkinManager::NormalizeSkinIdForPreset(int32_t rowId) const {
  VordanSkinRow row = FindRow(rowId);
  if (!row) return 0;
  auto it = _unlockedSkins.find(row->skinId);
  return it == _unlockedSkins.end() ? 0 : it->second.skinId;
}

// Only appends to `_equippedSkills` and checks entries against each other, not against what is
// already equipped, so UnequipAllSkillsForPreset has to run first. With skins A and B unlocked,
// the entries (A, 0), (B, 0), (A, 1) place A in slot 0 and skip the others: slot 0 is filled, then
// A is placed. The result counts 1 applied and 2 skipped.
void VordanSkinManager::ApplyVordanSkillPresetInternal(const VordanSkillPresetData* preset, PresetPartialResult& result) {
  if (preset == nullptr) return;
  // The payload may have been edited: the slot rules hold against the entries placed before.
  std::set<int32_t> filledSlots, placedRows;
  for (const auto& entry : preset->equippedSkills) {
    const int32_t id = NormalizeSkinIdForPreset(entry.skinId);
    VordanSkinRow row = id == 0 ? nullptr : GetSkinData(id);
    std::string skipped;
    if (id == 0) skipped = "보르단 스킨 ID " + std::to_string(entry.skinId) + " (미해금)";
    else if (!row) skipped = "보르단 스킨 ID " + std::to_string(entry.skinId) + " (데이터 없음)";
    else if (entry.slotIndex < 0 || entry.slotIndex >= SKILL_SLOT_COUNT) skipped = row->skinId + " (잘못된 슬롯)";
    else if (filledSlots.contains(entry.slotIndex)) skipped = row->skinId + " (이미 채워진 슬롯)";
    else if (placedRows.contains(id)) skipped = row->skinId + " (이미 장착된 스킨)";
    if (!skipped.empty()) {
      ++result.skippedCount;
      result.skippedItemNames.push_back(std::move(skipped));
      continue;
    }
    filledSlots.insert(entry.slotIndex);
    // Holds the normalised id, so two rows of the same skin at different ranks count as one skin.
    placedRows.insert(id);
    _equippedSkills.push_back({id, entry.slotIndex});
    ++result.appliedCount;
  }
}

// Raises a single event for the whole preset, with the first entry, or slot 0 when nothing is
// equipped. Listeners that show all slots should read them again instead of relying on the
// arguments.
void VordanSkinManager::NotifySkillEquippedForPreset() {
  if (_equippedSkills.empty()) OnSkillUnequipped.Invoke(0);
  else OnSkillEquipped.Invoke(_equippedSkills.front().skinId, _equippedSkills.front().slotIndex);
}

SkillPresetSteps VordanSkinManager::PresetSteps(std::shared_ptr<const VordanSkillPresetData> payload) {
  // The lambdas share ownership of the payload, which keeps it alive while the steps run across a
  // suspended save. They also capture `this`, so the manager has to outlive them.
  return SkillPresetSteps{[this] { UnequipAllSkillsForPreset(); },
                          [this, payload](PresetPartialResult& result) { ApplyVordanSkillPresetInternal(payload.get(), result); },
                          [this] { return SaveVordanSkinDataAsync(); }, [this] { NotifySkillEquippedForPreset(); }};
}

engine::Task<PresetPartialResult> VordanSkinManager::ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) {
  auto payload = std::dynamic_pointer_cast<VordanSkillPresetData>(presetData);
  if (!payload) co_return PresetPartialResult::Failure("Invalid vordan skill preset data type", nullptr);
  SkillPresetSteps steps = PresetSteps(payload);
  // CapturePresetData is evaluated before the flow's body can run the clearing step, so the backup
  // holds the slots as they were before the preset.
  co_return co_await ApplySkillPresetAsync(std::move(steps), CapturePresetData(), "[VordanSkinManager.Preset] 프리셋 적용 실패: ");
}

engine::Task<> VordanSkinManager::RollbackAsync(std::shared_ptr<PresetData> backupData) {
  auto payload = std::dynamic_pointer_cast<VordanSkillPresetData>(backupData);
  if (!payload) {
    RLog::LogError("[VordanSkinManager.Preset] 롤백 실패: 잘못된 백업 데이터 타입");
    co_return;
  }
  // A rollback goes through the same steps as an apply, so the backup's entries are normalised and
  // checked again.
  SkillPresetSteps steps = PresetSteps(payload);
  co_await RollbackSkillPresetAsync(std::move(steps), "[VordanSkinManager.Preset] 롤백 실패: ");
}

}  // namespace game
