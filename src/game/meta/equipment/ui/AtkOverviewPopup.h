#pragma once
// The attack overview of the character screen: read-only lines for the base attack (equipment
// included), each unit type's and each race's equipment bonus that is above 0, and the elite and
// boss damage bonus. The lines are built once when the popup object is created; the popup is
// destroyed when hidden, so each opening shows fresh values.

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class DamageCalculationManager;
class EquipmentManager;
class HeroUpgradeManager;
class SimpleStatItem;

class AtkOverviewPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Transform> _statContentParent;
  std::shared_ptr<const engine::GameObjectTemplate> _statItemPrefab;

  void SetupButtons();
  void InitializeATKStat();
  void ClosePanel();
  void ClearStatItems();
  void Closed(const UIParams& param) override;
  size_t StatItemCount() const { return _statItems.size(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static constexpr float LINES_MIN_HEIGHT = 80.0f;
  // The panel ends a margin under its last line, however few bonuses there are.
  void FitPanelToLines();
  SimpleStatItem* AddLine(const std::string& name, const std::string& value);

  std::vector<engine::Ref<SimpleStatItem>> _statItems;
  // Taken from the locator when the popup is created.
  HeroUpgradeManager* _heroUpgradeManager = nullptr;
  DamageCalculationManager* _damageCalculationManager = nullptr;
  EquipmentManager* _equipmentManager = nullptr;
};

}  // namespace game
