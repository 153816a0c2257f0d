/*
 * Registers the JSON loaders of the hero and base tables and reads hero upgrade options and base
 * upgrade parameters. The getters for a single option first go through IsUpgradeOptionValid, which
 * rests on a count that GetValidOptionCount works out once and caches. The base upgrade getters
 * parse parametersJson again on each lookup that needs it and search the resulting
 * ParameterContainer. A bad index or an unknown name gives a neutral value instead of an error.
 */
#include "game/data/units/HeroTablesSO.h"

#include <algorithm>

#include "engine/util/Saturate.h"
#include "game/data/DataAssetLoaders.h"

namespace game {

void BaseDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<BaseDataSO, BaseData>(); }
void HeroUpgradeDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<HeroUpgradeDataSO, HeroUpgradeData>(); }
void BaseUpgradeDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<BaseUpgradeDataSO, BaseUpgradeData>(); }
void VordanLevelUPDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<VordanLevelUPDataSO, VordanLevelUPData>(); }
void VordanSkillSystemDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<VordanSkillSystemDataSO, VordanSkillSystemData>();
}
void VordanSkillUpgradeSystemDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<VordanSkillUpgradeSystemDataSO, VordanSkillUpgradeSystemData>();
}

namespace {

// The smaller of `count` and the length of `list`; an absent list does not limit.
template <class T>
size_t LimitedBy(size_t count, const std::optional<std::vector<T>>& list) {
  return list ? std::min(count, list->size()) : count;
}

// Entry `index` of `list`, or `fallback` when the list is absent or too short.
template <class T>
T EntryOr(const std::optional<std::vector<T>>& list, int32_t index, T fallback) {
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return fallback;
  return (*list)[static_cast<size_t>(index)];
}

}  // namespace

// An option is valid only if each list that is present has an entry for it, so the shortest
// present list decides, capped at MAX_OPTIONS. Lists of 3, 2 and 3 entries with the fourth absent
// give 2 if the cap allows it; a present but empty list gives 0.
int32_t HeroUpgradeDataSO::GetValidOptionCount() {
  // A negative cache means not counted yet; 0 is a finished result. The lists should have their
  // final length before the first call, since later changes are not counted. Filling the cache is
  // also why the getters that use it are not const.
  if (_validOptionCountCache >= 0) return _validOptionCountCache;
  size_t count = MAX_OPTIONS;
  count = LimitedBy(count, parameterTypes);
  count = LimitedBy(count, parameterIncreaseRates);
  count = LimitedBy(count, maxUpgradeCounts);
  count = LimitedBy(count, upgradeDisplayTexts);
  _validOptionCountCache = static_cast<int32_t>(count);
  return _validOptionCountCache;
}

bool HeroUpgradeDataSO::IsUpgradeOptionValid(int32_t optionIndex) {
  return optionIndex >= 0 && optionIndex < GetValidOptionCount();
}

EHeroUpgradeParameter HeroUpgradeDataSO::GetParameterType(int32_t optionIndex) {
  if (!IsUpgradeOptionValid(optionIndex)) return EHeroUpgradeParameter::None;
  // EntryOr is still needed after the validity check: an absent list does not limit the count, so
  // a valid index can meet a list that is not there.
  return EntryOr(parameterTypes, optionIndex, EHeroUpgradeParameter::None);
}

float HeroUpgradeDataSO::GetIncreaseRate(int32_t optionIndex) {
  return IsUpgradeOptionValid(optionIndex) ? EntryOr(parameterIncreaseRates, optionIndex, 0.0f) : 0.0f;
}

int32_t HeroUpgradeDataSO::GetMaxUpgradeCount(int32_t optionIndex) {
  return IsUpgradeOptionValid(optionIndex) ? EntryOr(maxUpgradeCounts, optionIndex, 0) : 0;
}

std::string HeroUpgradeDataSO::GetDisplayText(int32_t optionIndex) {
  return IsUpgradeOptionValid(optionIndex) ? EntryOr(upgradeDisplayTexts, optionIndex, std::string()) : std::string();
}

int32_t HeroUpgradeDataSO::TotalUpgradesForPromotion() const {
  int32_t total = 0;
  if (maxUpgradeCounts) {
    // Adds up the whole list, without the limit from GetValidOptionCount. The saturating add keeps
    // a large sum at the integer limit, where a plain one would overflow.
    for (int32_t count : *maxUpgradeCounts) engine::AddSaturated(total, count);
  }
  return total;
}

// The pointer refers into this container and is valid only while the container lives and its list
// is unchanged. The first pair with the name decides: if it has no value the result is null, even
// when a later pair of that name has one.
const std::string* ParameterContainer::GetValue(const std::string& key) const {
  for (const ParameterPair& pair : parameters) {
    if (pair.name == key) return pair.value ? &*pair.value : nullptr;
  }
  return nullptr;
}

std::map<std::string, std::string> ParameterContainer::ToDictionary() const {
  std::map<std::string, std::string> all;
  // Here a later pair of the same name replaces an earlier one, the reverse of GetValue, and a
  // missing value becomes an empty string.
  for (const ParameterPair& pair : parameters) all[pair.name] = pair.value.value_or(std::string());
  return all;
}

namespace {

// The parameter list of an upgrade level; nothing for an empty or unreadable text.
std::optional<ParameterContainer> ReadParameters(const std::string& parametersJson) {
  if (parametersJson.empty()) return std::nullopt;
  return engine::json::FromJsonText<ParameterContainer>(parametersJson);
}

}  // namespace

// The table's own columns are tested first, so a JSON parameter called "level" is hidden by the
// column. "0" stands for a name found nowhere; a parameter whose value is an empty string is
// returned empty.
std::string BaseUpgradeDataSO::GetParameterValue(const std::string& name) const {
  if (name == "kitCost") return std::to_string(kitCost);
  if (name == "goldCost") return std::to_string(goldCost);
  if (name == "level") return std::to_string(level);
  if (name == "spritePath") return spritePath;
  if (name == "unitDescription") return unitDescription;
  if (name == "typeName") return typeName;
  if (name == "unitName") return unitName;
  return FindParameterValue(name).value_or("0");
}

std::optional<std::string> BaseUpgradeDataSO::FindParameterValue(const std::string& name) const {
  auto container = ReadParameters(parametersJson);
  if (!container) return std::nullopt;
  const std::string* value = container->GetValue(name);
  if (value == nullptr) return std::nullopt;
  // Copies the string out, because the container it points into is destroyed on return.
  return *value;
}

// Holds only the JSON parameters, not the columns GetParameterValue also answers for. It parses
// the text once, which suits reading several names better than repeated single lookups.
std::map<std::string, std::string> BaseUpgradeDataSO::GetAllParameters() const {
  auto container = ReadParameters(parametersJson);
  return container ? container->ToDictionary() : std::map<std::string, std::string>{};
}

}  // namespace game
