// SkinManager: the hero-skin skill slots, the battle's bonus sums and the "heroSkill" preset part.

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/util/String.h"
#include "game/meta/skins/SkinManager.h"

namespace game {

namespace {

// Manages the placed hero-skin skills, sums the skin bonuses for battle and handles the skill
// preset. Placed skills live in one flat list, _equippedSkills, where each entry carries its own
// slot and place, so questions about a slot are answered by filtering that list. Equipping,
// unequipping, automatic placement, migration and presets edit the list and then save it. Hero
// rows link a skill id to its skin, and the skin's rank becomes the skill level. Battle reads
// leave the placed skills unchanged and give nothing or zero in the Ark mode.
bool IsValidSkillSlot(int32_t slotIndex) { return slotIndex >= 0 && slotIndex < SkinManager::SKILL_SLOT_COUNT; }

}  // namespace

std::vector<int32_t> SkinManager::PlacedSkillIds() const {
  std::vector<int32_t> ids;
  for (const auto& skill : _equippedSkills) ids.push_back(skill.skillID);
  return ids;
}

std::shared_ptr<SkinSkillDataSO> SkinManager::GetSkillData(int32_t skillID) const {
  auto it = _skillDataDict.find(skillID);
  return it == _skillDataDict.end() ? nullptr : it->second;
}

std::vector<EquippedSkillData> SkinManager::GetEquippedSkillsInSlot(int32_t slotIndex) const {
  std::vector<EquippedSkillData> out;
  for (const auto& skill : _equippedSkills)
    if (skill.slotIndex == slotIndex) out.push_back(skill);
  // List order is the order of placing, not of places: after place 0 is emptied and refilled, its
  // entry comes behind place 1. Sorting makes front() the lowest taken place, which
  // GetNextAvailableSubIndex relies on.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.subIndex < b.subIndex; });
  return out;
}

int32_t SkinManager::GetEquippedCountInSlot(int32_t slotIndex) const {
  return static_cast<int32_t>(GetEquippedSkillsInSlot(slotIndex).size());
}

int32_t SkinManager::GetNextAvailableSubIndex(int32_t slotIndex) const {
  const auto skills = GetEquippedSkillsInSlot(slotIndex);
  // A slot has two places, 0 and 1, and -1 means both are taken.
  if (skills.size() >= 2) return -1;
  if (skills.empty()) return 0;
  // With one skill placed, the other place is free: a skill at 0 gives 1, a skill at 1 gives 0.
  return skills.front().subIndex == 0 ? 1 : 0;
}

std::optional<EUnitType> SkinManager::GetSlotTargetUnit(int32_t slotIndex) const {
  // The slot has no stored unit of its own. It takes the unit of its lowest placed skill, so
  // emptying the slot lifts the restriction. No value comes back for an empty slot or for a skill
  // without data.
  const auto skills = GetEquippedSkillsInSlot(slotIndex);
  if (skills.empty()) return std::nullopt;
  auto skill = GetSkillData(skills.front().skillID);
  if (!skill) return std::nullopt;
  return skill->TargetUnitType();
}

std::vector<std::shared_ptr<SkinSkillDataSO>> SkinManager::GetUnlockedSkills() const {
  std::vector<std::shared_ptr<SkinSkillDataSO>> out;
  std::set<int32_t> seen;
  for (const SkinRow& row : GetPickedSkinsFromGroups(ESkinType::Hero)) {
    if (!row->IsHeroSkin() || !IsSkinUnlocked(row->skinID) || !row->SkinSkill()) continue;
    // Groups may share a skill, so the set of seen ids lets each skill into the list once, at its
    // first position.
    if (seen.insert(row->SkinSkill()->SkillID()).second) out.push_back(row->SkinSkill());
  }
  return out;
}

// Changes the level in memory only: no event is invoked and nothing is saved here, so that is left
// to the caller. An id that is not placed changes nothing.
void SkinManager::UpdateEquippedSkillLevel(int32_t skillID, int32_t newLevel) {
  for (auto& skill : _equippedSkills) {
    if (skill.skillID == skillID) {
      skill.skillLevel = newLevel;
      return;
    }
  }
}

engine::Task<bool> SkinManager::EquipSkillAsync(int32_t skillID, int32_t slotIndex) {
  if (!IsValidSkillSlot(slotIndex)) co_return false;
  auto skill = GetSkillData(skillID);
  if (!skill) co_return false;
  SkinRow row = FirstHeroRowWithSkill(skillID);
  // The row found for the skill must itself be owned. Since a rank-up replaces the unlock record,
  // owning another rank of the same skin is not enough.
  if (!row || !IsSkinUnlocked(row->skinID)) co_return false;
  // A skill id may be placed once across all slots, not once per slot.
  if (std::any_of(_equippedSkills.begin(), _equippedSkills.end(), [&](const auto& s) { return s.skillID == skillID; }))
    co_return false;
  // Both places of a slot must serve the same unit. An empty slot has no target and accepts any
  // unit.
  if (auto target = GetSlotTargetUnit(slotIndex); target && *target != skill->TargetUnitType()) co_return false;
  const int32_t subIndex = GetNextAvailableSubIndex(slotIndex);
  if (subIndex == -1) co_return false;
  _equippedSkills.push_back({skillID, GetSkinRank(row->skinID), slotIndex, subIndex});
  // Listeners run before the save is awaited, so they already see the new list while the record
  // may not be written yet.
  OnSkillsEquipped.Invoke(PlacedSkillIds());
  _onEquipmentStateChanged.Invoke();
  co_await SaveSkinDataAsync();
  co_return true;
}

engine::Task<bool> SkinManager::UnequipSkillAsync(int32_t slotIndex, int32_t subIndex) {
  if (!IsValidSkillSlot(slotIndex)) co_return false;
  const auto removed = std::erase_if(_equippedSkills, [&](const auto& s) { return s.slotIndex == slotIndex && s.subIndex == subIndex; });
  // Emptying a place that holds nothing returns false, with no event and no save.
  if (removed == 0) co_return false;
  OnSkillsEquipped.Invoke(PlacedSkillIds());
  _onEquipmentStateChanged.Invoke();
  co_await SaveSkinDataAsync();
  co_return true;
}

engine::Task<bool> SkinManager::UnequipSkillAsync(int32_t slotIndex) {
  if (!IsValidSkillSlot(slotIndex)) co_return false;
  // Clears both places in one pass, so listeners get one notification and the record is saved
  // once.
  const auto removed = std::erase_if(_equippedSkills, [&](const auto& s) { return s.slotIndex == slotIndex; });
  if (removed == 0) co_return false;
  OnSkillsEquipped.Invoke(PlacedSkillIds());
  _onEquipmentStateChanged.Invoke();
  co_await SaveSkinDataAsync();
  co_return true;
}

engine::Task<> SkinManager::AutoEquipSkillForSkinAsync(int32_t skinID) {
  SkinRow row = GetSkinData(skinID);
  if (!row || !row->IsHeroSkin() || !row->SkinSkill()) co_return;
  const std::string group = row->SkinRawName();
  const int32_t rank = GetSkinRank(skinID);
  const std::shared_ptr<SkinSkillDataSO> skill = row->SkinSkill();
  bool replaced = false;
  // The loop erases from and appends to _equippedSkills, so it walks a copy. Walking the live list
  // would invalidate the iterator and the entry reference.
  const std::vector<EquippedSkillData> placed = _equippedSkills;
  for (const EquippedSkillData& entry : placed) {
    SkinRow owner = FirstHeroRowWithSkill(entry.skillID);
    // Only an entry of the same skin at a strictly lower rank is replaced. An equal or higher rank
    // stays as it is.
    if (!owner || owner->SkinRawName() != group || GetSkinRank(owner->skinID) >= rank) continue;
    const int32_t slot = entry.slotIndex, sub = entry.subIndex;
    std::erase_if(_equippedSkills, [&](const auto& s) { return s.skillID == entry.skillID; });
    // The new skill takes over the exact slot and place of the old one, so the player's layout
    // survives a rank-up.
    _equippedSkills.push_back({skill->SkillID(), rank, slot, sub});
    replaced = true;
  }
  // A replacement ends the work here; going on would try to place the same skill a second time.
  if (replaced) {
    OnSkillsEquipped.Invoke(PlacedSkillIds());
    co_await SaveSkinDataAsync();
    co_return;
  }
  // First choice is a slot already serving this unit with a free place, even when an earlier slot
  // is empty. With slot 0 empty and slot 1 holding one skill for the same unit, the skill goes to
  // slot 1.
  for (int32_t slot = 0; slot < SKILL_SLOT_COUNT; ++slot) {
    const auto target = GetSlotTargetUnit(slot);
    if (target && *target == skill->TargetUnitType() && GetEquippedCountInSlot(slot) <= 1) {
      co_await EquipSkillAsync(skill->SkillID(), slot);
      co_return;
    }
  }
  // Second choice is the first empty slot. If there is none, the skill stays unplaced and nothing
  // is saved.
  for (int32_t slot = 0; slot < SKILL_SLOT_COUNT; ++slot) {
    if (GetEquippedCountInSlot(slot) == 0) {
      co_await EquipSkillAsync(skill->SkillID(), slot);
      co_return;
    }
  }
}

// Works in two passes: first each entry is moved in place to its skin's top owned row, then
// duplicates within a skin are dropped. The order matters, because two entries with different
// ranks of one skin can become the same skill in the first pass. No events are invoked.
engine::Task<> SkinManager::MigrateEquippedSkillsToHighestRankAsync() {
  bool changed = false;
  // The highest-ranked owned row of a group that carries a skill (first in table order on a tie).
  auto topOwnedRow = [this](const std::string& group) -> SkinRow {
    SkinRow best;
    for (int32_t id : _rowOrder) {
      const SkinRow& row = _skinDataDict.at(id);
      if (!row->IsHeroSkin() || !row->SkinSkill() || row->SkinRawName() != group || !IsSkinUnlocked(id)) continue;
      // The strict comparison keeps the earlier row in table order when ranks are equal.
      if (!best || GetSkinRank(id) > GetSkinRank(best->skinID)) best = row;
    }
    return best;
  };
  for (auto& entry : _equippedSkills) {
    SkinRow owner = FirstHeroRowWithSkill(entry.skillID);
    if (!owner) continue;
    SkinRow top = topOwnedRow(owner->SkinRawName());
    // Slot and place are kept; only skill id and level change. An entry whose skin has no owned
    // row with a skill is left alone.
    if (top && top->SkinSkill()->SkillID() != entry.skillID) {
      entry.skillID = top->SkinSkill()->SkillID();
      entry.skillLevel = GetSkinRank(top->skinID);
      changed = true;
    }
  }
  // One placed skill per skin: the one with the highest level (the earlier one on a tie).
  std::map<std::string, std::size_t> kept;
  // Entries are flagged and not erased at once, because kept stores indexes into _equippedSkills
  // that an erase would shift.
  std::vector<bool> remove(_equippedSkills.size(), false);
  for (std::size_t i = 0; i < _equippedSkills.size(); ++i) {
    SkinRow owner = FirstHeroRowWithSkill(_equippedSkills[i].skillID);
    // An entry whose skill belongs to no hero row cannot be tied to a skin, so it is never treated
    // as a duplicate.
    if (!owner) continue;
    auto [it, fresh] = kept.try_emplace(owner->SkinRawName(), i);
    if (fresh) continue;
    // With levels 2, 4 and 4 for one skin, the second entry displaces the first and the third is
    // dropped, since a tie keeps the earlier one.
    if (_equippedSkills[i].skillLevel > _equippedSkills[it->second].skillLevel) {
      remove[it->second] = true;
      it->second = i;
    } else {
      remove[i] = true;
    }
  }
  std::vector<EquippedSkillData> survivors;
  for (std::size_t i = 0; i < _equippedSkills.size(); ++i)
    if (!remove[i]) survivors.push_back(_equippedSkills[i]);
  if (survivors.size() != _equippedSkills.size()) {
    _equippedSkills = std::move(survivors);
    changed = true;
  }
  // An unchanged list costs no save.
  if (changed) co_await SaveSkinDataAsync();
}

// ---------------------------------------------------------------- battle reads

std::vector<EquippedSkillData> SkinManager::GetEquippedSkillsForUnit(EUnitType unitType) const {
  std::vector<EquippedSkillData> out;
  // The category query below builds on this one, so it is empty in the Ark mode too.
  if (IsArkMode()) return out;
  for (const auto& entry : _equippedSkills) {
    auto skill = GetSkillData(entry.skillID);
    if (skill && skill->TargetUnitType() == unitType) out.push_back(entry);
  }
  return out;
}

std::vector<EquippedSkillTriple> SkinManager::GetEquippedSkillsByCategoryForUnit(EUnitType unitType,
                                                                                 ESkinSkillCategoryType category) const {
  std::vector<EquippedSkillTriple> out;
  for (const auto& entry : GetEquippedSkillsForUnit(unitType)) {
    auto skill = GetSkillData(entry.skillID);
    if (skill && skill->GetSkillCategory() == category) out.emplace_back(entry, skill, category);
  }
  return out;
}

// Builds the sums on first use and keeps them until InvalidateBonusCache. Code that changes
// _unlockedSkins must clear the cache, or battle keeps reading old sums. The returned reference is
// valid only until that reset.
const SkinManager::BonusCache& SkinManager::Bonuses() const {
  if (_bonusCache) return *_bonusCache;
  BonusCache sums;
  for (const auto& [id, unlocked] : _unlockedSkins) {
    SkinRow row = GetSkinData(id);
    // An owned id without a table row adds nothing.
    if (!row) continue;
    if (row->IsWeaponSkin()) {
      sums.weapon += row->GetWeaponFinalDamageBonus();
    } else {
      sums.critical += row->GetCriticalDamageBonus();
      // A unit's sum starts at 0 on first access, so two hero skins for one unit with 5 and 10
      // points give 15. The critical bonus above is one total across all units.
      sums.unit[row->TargetUnitType()] += row->GetUnitFinalDamageBonus();
    }
  }
  _bonusCache = std::move(sums);
  return *_bonusCache;
}

// The mode is checked outside the cache, so the cached sums do not depend on it and stay usable
// when the mode changes.
float SkinManager::GetWeaponSkinHeroFinalDamageBonus() const { return IsArkMode() ? 0.0f : Bonuses().weapon; }

float SkinManager::GetHeroSkinCriticalDamageBonus() const { return IsArkMode() ? 0.0f : Bonuses().critical; }

float SkinManager::GetHeroSkinUnitFinalDamageBonus(EUnitType unitType) const {
  if (IsArkMode()) return 0.0f;
  const auto& unit = Bonuses().unit;
  auto it = unit.find(unitType);
  // A unit without an owned hero skin has no entry and reads as 0.
  return it == unit.end() ? 0.0f : it->second;
}

namespace {

// Per group: the owned row of the highest rank, then rarity, then the lowest id.
std::vector<SkinRow> TopUnlockedRows(const SkinGroups& groups, const std::function<int32_t(int32_t)>& rankOf) {
  std::vector<SkinRow> tops;
  for (const auto& [key, rows] : groups) {
    SkinRow best;
    for (const SkinRow& row : rows) {
      const int32_t rank = rankOf(row->skinID);
      // Rank 0 marks a row that is not owned. A group without any owned row adds nothing to the
      // result.
      if (rank == 0) continue;
      if (!best) {
        best = row;
        continue;
      }
      const int32_t bestRank = rankOf(best->skinID);
      // Rank decides first, then rarity, then the lower id. For two rows at rank 3 with equal
      // rarity, id 12 beats id 20.
      if (rank != bestRank ? rank > bestRank
                           : (row->skinRarity != best->skinRarity ? row->skinRarity > best->skinRarity
                                                                   : row->skinID < best->skinID))
        best = row;
    }
    if (best) tops.push_back(best);
  }
  return tops;
}

}  // namespace

float SkinManager::GetTotalWeaponFinalDamageBonusFromTopUnlockedGroups(ESkinGroupKey groupKey) const {
  if (IsArkMode()) return 0.0f;
  float sum = 0.0f;
  // Counts one row per group, unlike the cached sum, which adds every owned row. The group key
  // therefore affects the result: a coarser grouping lets fewer rows count.
  for (const SkinRow& row : TopUnlockedRows(GetSkinGroups(ESkinType::Weapon, groupKey), [this](int32_t id) { return GetSkinRank(id); }))
    sum += row->GetWeaponFinalDamageBonus();
  return sum;
}

std::map<EUnitType, HeroBonusSum> SkinManager::GetHeroSkinBonusSumsFromTopUnlockedGroups(ESkinGroupKey groupKey) const {
  std::map<EUnitType, HeroBonusSum> sums;
  if (IsArkMode()) return sums;
  for (const SkinRow& row : TopUnlockedRows(GetSkinGroups(ESkinType::Hero, groupKey), [this](int32_t id) { return GetSkinRank(id); })) {
    HeroBonusSum& sum = sums[row->TargetUnitType()];
    sum.unitFinalDamageBonusSum += row->GetUnitFinalDamageBonus();
    sum.criticalDamageBonusSum += row->GetCriticalDamageBonus();
  }
  return sums;
}

// ---------------------------------------------------------------- presets

std::shared_ptr<PresetData> SkinManager::CapturePresetData() {
  auto payload = std::make_shared<HeroSkillPresetData>();
  for (const auto& s : _equippedSkills) payload->equippedSkills.push_back({s.skillID, s.skillLevel, s.slotIndex, s.subIndex});
  return payload;
}

bool SkinManager::IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const {
  auto payload = std::dynamic_pointer_cast<HeroSkillPresetData>(presetData);
  // Null or a payload of another type counts as empty.
  return !payload || payload->equippedSkills.empty();
}

std::shared_ptr<PresetData> SkinManager::DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const {
  if (auto payload = std::dynamic_pointer_cast<HeroSkillPresetData>(presetData)) return payload->DeepCopy();
  // Null or a foreign payload type gives a new empty preset instead of null.
  return std::make_shared<HeroSkillPresetData>();
}

// Appends to _equippedSkills without clearing it, so both callers empty the list first. Each entry
// either is placed and counted as applied, or is counted as skipped with a reason; one bad entry
// does not stop the rest.
void SkinManager::ApplyHeroSkillPresetInternal(const HeroSkillPresetData& preset, PresetPartialResult& result) {
  auto skip = [&result](const std::string& format, int32_t id) {
    ++result.skippedCount;
    result.skippedItemNames.push_back(engine::str::ReplaceAll(format, "{0}", std::to_string(id)));
  };
  for (const auto& entry : preset.equippedSkills) {
    if (!GetSkillData(entry.skillID)) {
      skip("스킬 ID {0} (데이터 없음)", entry.skillID);
      continue;
    }
    // The unlocked hero row of that very skill with the highest stored rank (the first on a tie):
    // a skill saved at a rank since ranked past names a row no longer unlocked, and is skipped.
    SkinRow current;
    for (int32_t id : _rowOrder) {
      const SkinRow& row = _skinDataDict.at(id);
      if (!row->IsHeroSkin() || !row->SkinSkill() || row->SkinSkill()->SkillID() != entry.skillID || !IsSkinUnlocked(id)) continue;
      if (!current || GetSkinRank(id) > GetSkinRank(current->skinID)) current = row;
    }
    if (!current) {
      skip("스킬 ID {0} (미해금)", entry.skillID);
      continue;
    }
    if (!IsValidSkillSlot(entry.slotIndex)) {
      skip("스킬 ID {0} (잘못된 슬롯)", entry.skillID);
      continue;
    }
    // The level comes from the skin's present rank, not from the preset: an entry saved at level 1
    // whose row is now at rank 2 is placed at level 2. Slot and place are taken as saved.
    _equippedSkills.push_back({current->SkinSkill()->SkillID(), GetSkinRank(current->skinID), entry.slotIndex, entry.subIndex});
    ++result.appliedCount;
  }
}

engine::Task<PresetPartialResult> SkinManager::ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) {
  auto payload = std::dynamic_pointer_cast<HeroSkillPresetData>(presetData);
  // A wrong payload type is rejected before anything is touched, so there is no backup to return.
  if (!payload) co_return PresetPartialResult::Failure("Invalid hero skill preset data type", nullptr);
  PresetPartialResult result;
  result.success = true;
  // The backup must be taken before the list is cleared, or it would hold nothing to roll back to.
  result.backupData = CapturePresetData();
  std::exception_ptr failure;
  try {
    _equippedSkills.clear();
    ApplyHeroSkillPresetInternal(*payload, result);
    co_await SaveSkinDataAsync();
    // Comes after the save, unlike in EquipSkillAsync, so a save that throws skips the
    // notification.
    NotifySkillsEquippedForPreset();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    const std::string message = RLog::MessageOf(failure);
    RLog::LogError("[SkinManager.Preset] 프리셋 적용 실패: " + message);
    // The result still carries the backup and the counts, so the caller can pass the backup to
    // RollbackAsync.
    result.success = false;
    result.errorMessage = message;
  }
  co_return result;
}

engine::Task<> SkinManager::RollbackAsync(std::shared_ptr<PresetData> backupData) {
  auto payload = std::dynamic_pointer_cast<HeroSkillPresetData>(backupData);
  if (!payload) {
    RLog::LogError("[SkinManager.Preset] 롤백 실패: 잘못된 백업 데이터 타입");
    co_return;
  }
  std::exception_ptr failure;
  try {
    _equippedSkills.clear();
    // The restore runs through the same checks as applying a preset, but its counts are thrown
    // away.
    PresetPartialResult scratch;
    ApplyHeroSkillPresetInternal(*payload, scratch);
    co_await SaveSkinDataAsync();
    NotifySkillsEquippedForPreset();
  } catch (...) {
    failure = std::current_exception();
  }
  // A failed rollback is logged and not rethrown, so the caller does not learn of it from the
  // task.
  if (failure) RLog::LogError("[SkinManager.Preset] 롤백 실패: " + RLog::MessageOf(failure));
}

}  // namespace game
