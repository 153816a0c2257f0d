#pragma once
// The filter controls of the equipment, chip and skin-skill filter popups: the generic filter
// buttons closed over the equipment type, rarity and tier and the unit type. The rarity button
// tints its icon by rarity instead of setting a sprite; the unit button shows no label.

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/equipment/EquipmentRarity.h"
#include "game/meta/equipment/EquipmentTier.h"
#include "game/meta/equipment/EquipmentType.h"
#include "game/ui/widgets/filters/FilterButtons.h"

namespace game {

class EquipmentFilterButton final : public FilterButtonBase<EquipmentType> {};

class EquipmentRarityFilterButton final : public FilterButtonBase<EquipmentRarity> {
 public:
  // The icon's tint of each rarity, Common to Legendary.
  static engine::Color RarityColor(EquipmentRarity rarity);

  void Initialize(EquipmentRarity data, std::shared_ptr<const engine::Sprite> icon, const std::string& label,
                  std::function<void(EquipmentRarity, bool)> onChanged,
                  FilterAllButton<EquipmentRarity>* allButton) override {
    FilterButtonBase::Initialize(data, nullptr, label, std::move(onChanged), allButton);
    (void)icon;
    SetColorByRarity(data);
  }
  // Tints the icon with the rarity's colour.
  void SetColorByRarity(EquipmentRarity rarity) {
    if (engine::Image* image = _iconImage.Get()) image->SetColor(RarityColor(rarity));
  }
};

inline engine::Color EquipmentRarityFilterButton::RarityColor(EquipmentRarity rarity) {
  switch (rarity) {
    case EquipmentRarity::Common: return {0.8f, 0.8f, 0.8f, 1.0f};
    case EquipmentRarity::Uncommon: return {0.2f, 0.8f, 0.2f, 1.0f};
    case EquipmentRarity::Rare: return {0.2f, 0.2f, 0.8f, 1.0f};
    case EquipmentRarity::Epic: return {0.8f, 0.2f, 0.8f, 1.0f};
    case EquipmentRarity::Legendary: return {1.0f, 1.0f, 0.2f, 1.0f};
  }
  return engine::Color::White();
}

class EquipmentTierFilterButton final : public FilterButtonBase<EquipmentTier> {};

class UnitFilterButton final : public FilterButtonBase<EUnitType> {
 public:
  void Initialize(EUnitType data, std::shared_ptr<const engine::Sprite> icon, const std::string&,
                  std::function<void(EUnitType, bool)> onChanged, FilterAllButton<EUnitType>* allButton) override {
    FilterButtonBase::Initialize(data, std::move(icon), std::string(), std::move(onChanged), allButton);
  }
};

class EquipmentFilterAllButton final : public FilterAllButton<EquipmentType> {};
class EquipmentRarityAllFilterButton final : public FilterAllButton<EquipmentRarity> {};
class EquipmentTierFilterAllButton final : public FilterAllButton<EquipmentTier> {};
class UnitFilterAllButton final : public FilterAllButton<EUnitType> {};
class EquipmentFilterLiteAllButton final : public FilterAllClickButton<EquipmentType> {};

}  // namespace game
