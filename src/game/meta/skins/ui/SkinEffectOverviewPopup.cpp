/*
 * Builds a list of stat lines from the bonus sums that the skin managers hand over. Opened reads
 * the filter and calls Refresh, which clears the old lines, picks the sections and lets them add
 * their bonuses through AddLine. Each added line is held twice, as a widget in _statItems and as
 * texts in _lines, and ClearLines empties both together.
 */
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/SimpleStatItem.h"

namespace game {

void SkinEffectOverviewPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Background and close button do the same: both hide the popup through the UI manager.
  for (engine::Button* button : {_backgroundButton.Get(), _closeButton.Get()})
    if (button != nullptr) button->onClick.Add(this, [] {
        if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<SkinEffectOverviewPopup>();
      });
}

void SkinEffectOverviewPopup::OnDestroy() {
  for (engine::Button* button : {_backgroundButton.Get(), _closeButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  ClearLines();
}

void SkinEffectOverviewPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Reset first, so that opening without a source does not reuse the filter of the previous
  // opening.
  _filterSource.reset();
  if (!param.empty())
    if (const auto* source = std::any_cast<ESkinEffectSource>(&param[0])) _filterSource = *source;
  Refresh();
}

void SkinEffectOverviewPopup::Closed(const UIParams& param) {
  ClearLines();
  UIBase::Closed(param);
}

void SkinEffectOverviewPopup::ClearLines() {
  // A widget that is already gone gives null here and is skipped.
  for (const auto& ref : _statItems)
    if (SimpleStatItem* item = ref.Get()) engine::Object::Destroy(item->gameObject());
  _statItems.clear();
  _lines.clear();
}

std::vector<std::pair<std::string, std::string>> SkinEffectOverviewPopup::Lines() const { return _lines; }

void SkinEffectOverviewPopup::Refresh() {
  // AddLine dereferences the prefab and uses the parent without checks of its own, so both are
  // tested here.
  if (_statContentParent.Get() == nullptr || !_statItemPrefab) return;
  ClearLines();
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_unitSkinManager == nullptr) _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  try {
    if (!_filterSource) {
      AddHeroSection();
      AddWeaponSection();
    } else if (*_filterSource == ESkinEffectSource::Hero) {
      AddHeroSection();
    } else if (*_filterSource == ESkinEffectSource::Weapon) {
      AddWeaponSection();
    } else if (*_filterSource == ESkinEffectSource::Unit) {
      AddUnitSection();
    }
  } catch (const std::exception& e) {
    // Lines added before the exception stay on screen. If formatting fails, the bare exception
    // text is logged.
    RLog::LogError(engine::TryFormat("[SkinEffectOverviewPopup] Failed to refresh stats: {0}", std::string(e.what())).value_or(e.what()));
  }
}

// Zero and negative values add no line, so the sections can pass their sums unfiltered.
void SkinEffectOverviewPopup::AddLine(const std::string& key, float value, const std::vector<std::string>& args) {
  if (value <= 0.0f) return;
  TextUtility::FormatArgs formatArgs;
  for (const std::string& arg : args) formatArgs.emplace_back(arg);
  auto [name, text] = TextUtility::BuildNameValueTextsFromKey(key, value, formatArgs);
  engine::GameObject* go = engine::Object::Instantiate(*_statItemPrefab, _statContentParent.Get());
  auto* item = go != nullptr ? go->GetComponent<SimpleStatItem>() : nullptr;
  if (item == nullptr) return;
  item->Initialize(name, text);
  _statItems.emplace_back(item);
  _lines.emplace_back(name, text);
}

void SkinEffectOverviewPopup::AddHeroSection() {
  if (_skinManager == nullptr) return;
  const auto sums = _skinManager->GetHeroSkinBonusSumsFromTopUnlockedGroups();
  // Critical damage is added up over all units into one line, while final damage keeps a line per
  // unit. Two units with critical sums of 5 and 3 give a single line of 8.
  float critical = 0.0f;
  for (const auto& [unit, sum] : sums) critical += sum.criticalDamageBonusSum;
  AddLine("critical_damage_format", critical);
  for (const auto& [unit, sum] : sums) AddLine("unit_final_damage_format", sum.unitFinalDamageBonusSum, {TextUtility::GetUnitName(unit)});
}

void SkinEffectOverviewPopup::AddWeaponSection() {
  if (_skinManager == nullptr) return;
  AddLine("hero_final_damage_format", _skinManager->GetTotalWeaponFinalDamageBonusFromTopUnlockedGroups());
}

void SkinEffectOverviewPopup::AddUnitSection() {
  if (_unitSkinManager == nullptr) return;
  // Here the critical sum arrives already totalled, so only the races need a loop.
  const auto [critical, races] = _unitSkinManager->GetUnitSkinBonusSumsFromTopUnlockedGroups();
  AddLine("critical_damage_format", critical);
  for (const auto& [race, value] : races) AddLine("unitskin_effect", value, {TextUtility::GetRaceTypeName(race)});
}

}  // namespace game
