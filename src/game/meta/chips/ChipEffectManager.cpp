#include "game/meta/chips/ChipEffectManager.h"

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/modes/ark/ArkManager.h"

namespace game {

REGISTER_MANAGER(ChipEffectManager);

namespace {

const ChipEffectManager::EffectList& NoChipEffects() {
  static const ChipEffectManager::EffectList none;
  return none;
}

void AddMatching(const ChipEffectManager::EffectList& list, EChipEffectType type, float& total, float& subTotal) {
  for (const auto& effect : list) {
    if (effect.effectType != type) continue;
    total += effect.effectValue;
    subTotal += effect.subEffectValue;
  }
}

}  // namespace

engine::Task<> ChipEffectManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  _chipManager = GetManager<ChipManager>();
  _arkManager = GetManager<ArkManager>();
  LoadSumRules();
  SubscribeToChips();
  RefreshAllEffects();
  co_await BaseService::InitializeAsync();
}

void ChipEffectManager::SubscribeToChips() {
  if (_chipManager == nullptr) return;
  _chipManager->OnChipEquipped.RemoveAll(this);
  _chipManager->OnChipInventoryChanged.RemoveAll(this);
  _chipManager->OnChipEquipped.Add(this, [this](EquipmentType, int32_t, std::shared_ptr<Chip>, bool) { RefreshAllEffects(); });
  _chipManager->OnChipInventoryChanged.Add(this, [this] { RefreshAllEffects(); });
}

void ChipEffectManager::Cleanup() {
  if (_chipManager != nullptr) {
    _chipManager->OnChipEquipped.RemoveAll(this);
    _chipManager->OnChipInventoryChanged.RemoveAll(this);
  }
  _mergedEffectsCache.clear();
  _unitChipEffects.clear();
  _globalChipEffects.clear();
  _arkManager = nullptr;
  _chipManager = nullptr;
  BaseService::Cleanup();
}

bool ChipEffectManager::IsArkModeActive() const {
  if (_forcedArkMode) return *_forcedArkMode;
  return _arkManager != nullptr && _arkManager->IsArkMode();
}

void ChipEffectManager::RaiseChangedForEveryUnit() {
  for (EUnitType unit : engine::EnumValues<EUnitType>()) OnChipEffectsChanged.Invoke(unit);
}

void ChipEffectManager::RefreshAllEffects() {
  _unitChipEffects.clear();
  _globalChipEffects.clear();
  _mergedEffectsCache.clear();
  if (IsArkModeActive()) {
    RaiseChangedForEveryUnit();
    return;
  }
  if (_chipManager == nullptr) return;
  const ChipManager::EquippedMap socketed = _chipManager->EquippedChips();
  for (const auto& [type, slots] : socketed) {
    for (const auto& [index, chip] : slots) {
      if (!chip || chip->effectType == EChipEffectType::None) continue;
      AppliedChipEffect effect{chip->effectType, chip->effectValue, chip->subEffectValue, chip->chipId, type, index,
                               chip->description};
      if (chip->targetUnits.empty()) {
        _globalChipEffects.push_back(effect);
      } else {
        for (EUnitType unit : chip->targetUnits) _unitChipEffects[unit].push_back(effect);
      }
    }
  }
  RaiseChangedForEveryUnit();
}

void ChipEffectManager::SetGlobalChipEffects(EffectList effects) {
  _globalChipEffects = std::move(effects);
  _mergedEffectsCache.clear();
}

void ChipEffectManager::SetUnitChipEffects(EUnitType unitType, EffectList effects) {
  _unitChipEffects[unitType] = std::move(effects);
  _mergedEffectsCache.clear();
}

const ChipEffectManager::EffectList& ChipEffectManager::GetAppliedEffects(EUnitType unitType) {
  if (IsArkModeActive()) return NoChipEffects();
  if (auto cached = _mergedEffectsCache.find(unitType); cached != _mergedEffectsCache.end()) return cached->second;
  EffectList merged;
  if (auto own = _unitChipEffects.find(unitType); own != _unitChipEffects.end()) merged = own->second;
  merged.insert(merged.end(), _globalChipEffects.begin(), _globalChipEffects.end());
  return _mergedEffectsCache.emplace(unitType, std::move(merged)).first->second;
}

const ChipEffectManager::EffectList& ChipEffectManager::GlobalChipEffects() const {
  return IsArkModeActive() ? NoChipEffects() : _globalChipEffects;
}

void ChipEffectManager::GetTotalEffectValuesDirect(EUnitType unitType, EChipEffectType effectType, float& total,
                                                   float& subTotal) const {
  total = 0.0f;
  subTotal = 0.0f;
  if (IsArkModeActive()) return;
  if (auto own = _unitChipEffects.find(unitType); own != _unitChipEffects.end())
    AddMatching(own->second, effectType, total, subTotal);
  AddMatching(_globalChipEffects, effectType, total, subTotal);
}

float ChipEffectManager::GetTotalEffectValue(EUnitType unitType, EChipEffectType effectType) const {
  float total = 0.0f;
  float subTotal = 0.0f;
  GetTotalEffectValuesDirect(unitType, effectType, total, subTotal);
  return total;
}

float ChipEffectManager::GetTotalSubEffectValue(EUnitType unitType, EChipEffectType effectType) const {
  float total = 0.0f;
  float subTotal = 0.0f;
  GetTotalEffectValuesDirect(unitType, effectType, total, subTotal);
  return subTotal;
}

bool ChipEffectManager::HasEffect(EUnitType unitType, EChipEffectType effectType) const {
  if (IsArkModeActive()) return false;
  auto holds = [effectType](const EffectList& list) {
    for (const auto& effect : list)
      if (effect.effectType == effectType) return true;
    return false;
  };
  auto own = _unitChipEffects.find(unitType);
  return (own != _unitChipEffects.end() && holds(own->second)) || holds(_globalChipEffects);
}

std::map<EChipEffectType, ChipEffectManager::EffectList> ChipEffectManager::GetGroupedEffects(EUnitType unitType) {
  std::map<EChipEffectType, EffectList> grouped;
  for (const auto& effect : GetAppliedEffects(unitType)) grouped[effect.effectType].push_back(effect);
  return grouped;
}

bool ChipEffectManager::ShouldSumValue(EChipEffectType effectType) const {
  auto rule = _sumRules.find(effectType);
  return rule == _sumRules.end() || rule->second.isValueSum;
}

bool ChipEffectManager::ShouldSumSubValue(EChipEffectType effectType) const {
  auto rule = _sumRules.find(effectType);
  return rule == _sumRules.end() || rule->second.isSubValueSum;
}

std::optional<ChipEffectSumDataData> ChipEffectManager::GetSumRule(EChipEffectType effectType) const {
  auto rule = _sumRules.find(effectType);
  if (rule == _sumRules.end()) return std::nullopt;
  return rule->second;
}

void ChipEffectManager::GetEffectValuesWithSumRule(EUnitType unitType, EChipEffectType effectType, float& summedValue,
                                                   float& summedSubValue, EffectList& individualEffects) {
  summedValue = 0.0f;
  summedSubValue = 0.0f;
  individualEffects = EffectList();
  const bool sumValue = ShouldSumValue(effectType);
  const bool sumSub = ShouldSumSubValue(effectType);
  for (const auto& effect : GetAppliedEffects(unitType)) {
    if (effect.effectType != effectType) continue;
    if (sumValue) summedValue += effect.effectValue;
    if (sumSub) summedSubValue += effect.subEffectValue;
    if (!sumValue || !sumSub) individualEffects.push_back(effect);
  }
}

void ChipEffectManager::LoadSumRules() {
  _sumRules.clear();
  auto* resources = GetManager<ResourceManager>();
  if (resources == nullptr) return;
  auto text = resources->LoadResource<engine::TextAsset>("JsonFiles/ChipEffectSumData");
  if (!text) return;
  LoadSumRulesText(text->textWithoutBom());
}

void ChipEffectManager::LoadSumRulesText(std::string_view text) {
  _sumRules.clear();
  engine::json::JsonError error;
  std::optional<engine::json::Json> parsed = engine::json::Parse(text, &error);
  if (!parsed || !parsed->is_object()) {
    RLog::LogError("[ChipEffectManager] ChipEffectSumData.json 파싱 오류: " +
                   (parsed ? std::string("not an object") : error.message));
    return;
  }
  if (!parsed->contains("datas")) return;
  auto wrapper = engine::json::FromJson<ChipEffectSumDataWrapper>(*parsed, &error);
  if (!wrapper) {
    RLog::LogError("[ChipEffectManager] ChipEffectSumData.json 파싱 오류: " + error.message);
    return;
  }
  for (const auto& row : wrapper->datas) _sumRules[row.effectType] = row;
}

}  // namespace game
