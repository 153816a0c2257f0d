#pragma once
// The Marine's stat panel, opened from the hero upgrade screen: one row per stat record of
// "ScriptableObjects/StatInfoData" (ascending index; index 0 is never shown) with the value the
// upgrade and damage managers give (base damage, then the six upgrade bonuses), and one row per
// in-battle card the current hero rank has unlocked (limits above 1 up to the rank, ascending).
// Each opening rebuilds both lists; closing destroys them. Without the managers every stat reads
// "0" and the card list stays empty.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class CardManager;
class CardUnlockStatItem;
class DamageCalculationManager;
class HeroUpgradeManager;
class StatInfoItem;

class HeroStatInfoPanel : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Transform> _statItemParent;
  std::shared_ptr<const engine::GameObjectTemplate> _statItemPrefab;
  engine::Ref<engine::Transform> _cardItemParent;
  std::shared_ptr<const engine::GameObjectTemplate> _cardItemPrefab;

  engine::Task<> OpenedAsync(UIParams param) override;
  void Closed(const UIParams& param) override;
  void ClosePanel();
  void RefreshStatInfo();
  void RefreshCardInfo();
  std::string GetStatValue(int32_t index);

  const std::vector<engine::Ref<StatInfoItem>>& StatItems() const { return _statItems; }
  const std::vector<engine::Ref<CardUnlockStatItem>>& CardItems() const { return _cardItems; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ClearStatItems();
  void ClearCardItems();

  std::vector<engine::Ref<StatInfoItem>> _statItems;
  std::vector<engine::Ref<CardUnlockStatItem>> _cardItems;
  HeroUpgradeManager* _heroUpgradeManager = nullptr;
  DamageCalculationManager* _damageCalculationManager = nullptr;
  CardManager* _cardManager = nullptr;
};

}  // namespace game
