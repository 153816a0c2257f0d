/*
 * Splits the maximum health and damage reduction into their sources and writes each part and the
 * totals as whole numbers. Opened calls GatherStats once, which reads the base table, the upgrade
 * and skill managers and the applied chip effects; a manager that is not found leaves its part
 * out. Nothing listens for changes, so the numbers stay as they were at opening.
 */
#include "game/meta/vordan/ui/VordanStatsPopupUI.h"

#include <cmath>

#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// Takes the first row with id 1 and skips null rows; without the resource manager or such a row
// the default stands in.
float BaseHealthOfRowOne() {
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return VordanStatsPopupUI::DEFAULT_BASE_HEALTH;
  // The loader has to be registered before the folder is read.
  BaseDataSO::RegisterAssetLoader();
  for (const auto& row : resources->LoadAllResourcesInFolder<BaseDataSO>(BaseDataSO::FOLDER))
    if (row && row->id == 1) return row->maxHealth;
  return VordanStatsPopupUI::DEFAULT_BASE_HEALTH;
}

void ShowRounded(const engine::Ref<engine::Text>& text, float value) {
  // Each value is rounded by itself, so a total may differ from the sum of the parts shown: 10.4
  // and 5.4 show as 10 and 5, their total 15.8 as 16.
  if (engine::Text* shown = text.Get())
    shown->SetText(engine::Format("{0}", static_cast<int32_t>(std::nearbyint(static_cast<double>(value)))));
}

}  // namespace

void VordanStatsPopupUI::OnCreate() {
  UIBase::OnCreate();
  // On the Vordan screen's layer (the sub-screen layer of the headquarter hub), above it.
  uiPosition = eUIPosition::SubUI;
  // The popup is destroyed when hidden and built anew for the next opening.
  uiOptions.isDestroyOnHide = true;
  auto hide = [this] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
  };
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, hide);
  if (engine::Button* background = _backgroundButton.Get()) background->onClick.Add(this, hide);
}

void VordanStatsPopupUI::OnDestroy() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
  if (engine::Button* background = _backgroundButton.Get()) background->onClick.RemoveAll(this);
}

VordanStatsData VordanStatsPopupUI::GatherStats() {
  auto* upgrades = FindManagerQuietly<VordanUpgradeManager>();
  auto* skills = FindManagerQuietly<VordanSkillManager>();
  auto* chips = FindManagerQuietly<ChipEffectManager>();
  VordanStatsData stats;
  stats.baseHealth = BaseHealthOfRowOne();
  if (upgrades != nullptr && upgrades->IsVordanUpgradeUnlocked()) {
    const auto total = static_cast<float>(upgrades->TotalHealthIncrease());
    const float bonus = skills != nullptr ? skills->TotalHealthIncreaseBonus() : 0.0f;
    // The manager's total already contains the skill bonus, so the upgrades' own share is divided
    // back out. With a total of 1200 and a bonus of 20 percent, 1200 / 1.2 gives 1000 for the
    // upgrades and 200 for the skills. Without a bonus the upgrades get the whole total.
    stats.upgradeHealth = bonus > 0.0f ? total / (bonus / 100.0f + 1.0f) : total;
    stats.skillHealth = total - stats.upgradeHealth;
    stats.upgradeDamageReduction = static_cast<float>(upgrades->TotalDamageReduction());
    // Unlike the health, the skill's reduction comes on top of the upgrades' value: an effect of
    // 10 on a reduction of 50 adds 5.
    if (skills != nullptr && skills->IsSkillUnlocked(EVordanSkillType::VordanDamageReduction))
      stats.skillDamageReduction =
          skills->GetSkillEffectValue(EVordanSkillType::VordanDamageReduction) / 100.0f * stats.upgradeDamageReduction;
  }
  if (chips != nullptr)
    for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Vordan))
      if (effect.effectType == EChipEffectType::VordanDefense) {
        // A chip effect carries health in its main value and damage reduction in its sub value;
        // several effects add up.
        stats.chipHealth += effect.effectValue;
        stats.chipDamageReduction += effect.subEffectValue;
      }
  // The skins' maximum-health bonus is no part of this breakdown.
  stats.skinHealth = 0.0f;
  stats.totalHealth = stats.baseHealth + stats.upgradeHealth + stats.skillHealth + stats.chipHealth + stats.skinHealth;
  stats.totalDamageReduction = stats.upgradeDamageReduction + stats.skillDamageReduction + stats.chipDamageReduction;
  return stats;
}

void VordanStatsPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  const VordanStatsData stats = GatherStats();
  ShowRounded(_baseHealthText, stats.baseHealth);
  ShowRounded(_baseDamageReductionText, stats.baseDamageReduction);
  ShowRounded(_upgradeHealthText, stats.upgradeHealth);
  ShowRounded(_upgradeDamageReductionText, stats.upgradeDamageReduction);
  ShowRounded(_skillHealthText, stats.skillHealth);
  ShowRounded(_skillDamageReductionText, stats.skillDamageReduction);
  ShowRounded(_chipHealthText, stats.chipHealth);
  ShowRounded(_chipDamageReductionText, stats.chipDamageReduction);
  ShowRounded(_totalHealthText, stats.totalHealth);
  ShowRounded(_totalDamageReductionText, stats.totalDamageReduction);
}

}  // namespace game
