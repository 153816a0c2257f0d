/*
 * Builds the rarity and tier toggles of the filter popup and keeps them in step with _options, the
 * working filter. Toggle handlers change _options and then adjust the other buttons, while
 * UpdateToggleVisual goes the other way and sets the buttons from _options. The spawned objects
 * are collected in _spawnedObjects, and the maps and references beside it only point to them, so
 * DestroyButtons clears them together.
 */
#include "game/meta/equipment/ui/EquipmentFilterPopupUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/equipment/ui/FilterPopupParts.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// Maps the five rarities to grade_1 up to grade_5, so Rare reads the text of grade_3. A value
// outside the enumerators falls through the switch and gets the literal text Default, which isn't
// localized.
std::string GradeLabel(EquipmentRarity rarity) {
  switch (rarity) {
    case EquipmentRarity::Common: return LocalizationManager::GetLocalizedText("LocalizationTables", "grade_1");
    case EquipmentRarity::Uncommon: return LocalizationManager::GetLocalizedText("LocalizationTables", "grade_2");
    case EquipmentRarity::Rare: return LocalizationManager::GetLocalizedText("LocalizationTables", "grade_3");
    case EquipmentRarity::Epic: return LocalizationManager::GetLocalizedText("LocalizationTables", "grade_4");
    case EquipmentRarity::Legendary: return LocalizationManager::GetLocalizedText("LocalizationTables", "grade_5");
  }
  return "Default";
}

}  // namespace

// Copies the two sets by value, so toggling buttons can't alter the caller's filter. Fields of the
// original other than these two are not carried over and keep their defaults in the copy.
EquipmentFilterOptions EquipmentFilterPopupUI::WorkingCopy(const EquipmentFilterOptions& original) const {
  EquipmentFilterOptions copy;
  copy.EquipmentRarities = original.EquipmentRarities;
  copy.EquipmentTiers = original.EquipmentTiers;
  return copy;
}

void EquipmentFilterPopupUI::BuildButtons() {
  // Clearing first lets this run again without leaving a second set of buttons in the containers.
  DestroyButtons();
  // The sprite function returns null for each rarity, so these buttons are told apart by their
  // GradeLabel text.
  BuildFilterGroup<EquipmentRarityFilterButton, EquipmentRarityAllFilterButton, EquipmentRarity>(
      {_equipmentFilterContainer.Get(), _equipmentAllFilterContainer.Get(), &_eRarityButtonPrefab, &_eRarityAllButtonPrefab},
      engine::EnumValues<EquipmentRarity>(), [](EquipmentRarity) { return std::shared_ptr<const engine::Sprite>(); }, GradeLabel,
      _options.EquipmentRarities, _spawnedObjects, _rarityButtons, _rarityAll);
  engine::Transform* tierParent = _eTierContainer.Get();
  engine::Transform* tierAllParent = _eTierAllContainer.Get();
  // The tier group is built only if both containers and both prefabs are set; with one missing,
  // neither the tier buttons nor their All button appears.
  if (tierParent != nullptr && tierAllParent != nullptr && _eTierPrefab && _eTierAllButtonPrefab) {
    auto* all = SpawnFilterButton<EquipmentTierFilterAllButton>(_eTierAllButtonPrefab, tierAllParent, _spawnedObjects);
    _tierAll.Reset(all);
    if (all != nullptr)
      if (engine::Toggle* toggle = all->_toggle.Get())
        toggle->onValueChanged.Add(this, [this](bool on) {
          // Only switching All on has an effect: it empties the tier set and turns the tier
          // buttons off. Switching it off leaves the chosen tiers alone.
          if (!on) return;
          _options.EquipmentTiers.clear();
          for (const auto& [tier, ref] : _etButtonMap)
            if (EquipmentTierFilterButton* button = ref.Get()) button->SetToggleState(false, false);
        });
    const auto tiers = engine::EnumValues<EquipmentTier>();
    // Walks the enum values backwards, so the buttons are spawned from the last tier to the first.
    for (auto it = tiers.rbegin(); it != tiers.rend(); ++it) {
      const EquipmentTier tier = *it;
      auto* button = SpawnFilterButton<EquipmentTierFilterButton>(_eTierPrefab, tierParent, _spawnedObjects);
      // A tier whose button can't be spawned gets no map entry, and OnTierChanged then never adds
      // or removes it.
      if (button == nullptr) continue;
      button->Initialize(tier, nullptr,
                         LocalizationManager::GetLocalizedTextFormat("equipment_tier_suffix", static_cast<int32_t>(tier)),
                         [this](EquipmentTier t, bool on) { OnTierChanged(t, on); }, nullptr);
      _etButtonMap[tier].Reset(button);
    }
    if (all != nullptr) all->Initialize(LocalizationManager::GetLocalizedText("ui_all"));
  }
}

// Treats the tapped tier as an upper limit and recomputes the whole group from it. With buttons
// for values 0 to 3, a tap on 2 inserts 0, 1 and 2 and erases 3. The range doesn't depend on isOn,
// so tapping 2 while it is already on gives the same result and switches it back on.
void EquipmentFilterPopupUI::OnTierChanged(EquipmentTier tier, bool isOn) {
  for (const auto& [each, ref] : _etButtonMap) {
    EquipmentTierFilterButton* button = ref.Get();
    const bool within = static_cast<int32_t>(each) <= static_cast<int32_t>(tier);
    if (within) _options.EquipmentTiers.insert(each);
    else _options.EquipmentTiers.erase(each);
    if (button != nullptr) button->SetToggleState(within, false);
  }
  // All goes off without notifying, so its own listener isn't run by this change.
  if (isOn)
    if (EquipmentTierFilterAllButton* all = _tierAll.Get())
      if (engine::Toggle* toggle = all->_toggle.Get()) toggle->SetIsOnWithoutNotify(false);
}

void EquipmentFilterPopupUI::UpdateToggleVisual() {
  for (const auto& ref : _rarityButtons)
    if (EquipmentRarityFilterButton* button = ref.Get())
      button->SetToggleState(_options.EquipmentRarities.contains(button->Data()), false);
  for (const auto& [tier, ref] : _etButtonMap)
    if (EquipmentTierFilterButton* button = ref.Get()) button->SetToggleState(_options.EquipmentTiers.contains(tier), false);
  const bool empty = _options.IsEmpty();
  if (EquipmentRarityAllFilterButton* all = _rarityAll.Get())
    if (engine::Toggle* toggle = all->_toggle.Get()) toggle->SetIsOnWithoutNotify(empty);
  if (EquipmentTierFilterAllButton* all = _tierAll.Get())
    if (engine::Toggle* toggle = all->_toggle.Get()) toggle->SetIsOnWithoutNotify(empty);
}

// The references are dropped along with the objects they point to, so TierButton and the All
// getters return null until the next build.
void EquipmentFilterPopupUI::DestroyButtons() {
  DestroySpawnedFilterButtons(_spawnedObjects);
  _rarityButtons.clear();
  _etButtonMap.clear();
  _rarityAll.Reset();
  _tierAll.Reset();
}

// Null means that no button was built for this tier or that its object is gone.
EquipmentTierFilterButton* EquipmentFilterPopupUI::TierButton(EquipmentTier tier) const {
  auto found = _etButtonMap.find(tier);
  return found != _etButtonMap.end() ? found->second.Get() : nullptr;
}

EquipmentRarityAllFilterButton* EquipmentFilterPopupUI::RarityAllButton() const { return _rarityAll.Get(); }
EquipmentTierFilterAllButton* EquipmentFilterPopupUI::TierAllButton() const { return _tierAll.Get(); }

}  // namespace game
