#pragma once
// The daily shop popup (popup layer, opened by UIManager.Show<DailyShopUI>): the title, the
// countdown to the next reset ("{0:D2}:{1:D2}:{2:D2}" in whole hours, refreshed once a second;
// "refresh_available" while a reset is due, "shop_maintenance" while the shop is closed) and one
// DailyShopItemComponent per active row, named "DailyShopItem_{itemID}", popping in one after
// another. While open it counts as the Shop tab's panel on the bottom tab bar.

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {

class DailyShopItemComponent;
class DailyShopManager;

class DailyShopUI : public UIBase {
 public:
  static constexpr const char* ROW_NAME_PREFIX = "DailyShopItem_";

  engine::Ref<engine::Text> _shopTitleText;
  engine::Ref<engine::Text> _refreshTimerText;
  engine::Ref<engine::Transform> _shopContentTransform;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Button> _closeButton;
  float _itemAnimationDelay = 0.15f;

  void RefreshShopData();
  void ForceRefresh();
  void UpdateAllItemStates();
  void StartTimerUpdate() { _lastTimerUpdate = -1.0f; }
  void StopTimerUpdate() {}
  const std::vector<engine::Ref<DailyShopItemComponent>>& Items() const { return _shopItemComponents; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CleanupShopItems();
  void CreateShopItems();
  void PlayItemsAnimation();
  void UpdateRefreshTimer();

  DailyShopManager* _dailyShopManager = nullptr;  // a process-long service
  std::vector<engine::Ref<DailyShopItemComponent>> _shopItemComponents;
  engine::SequencePtr _refreshSequence;
  float _lastTimerUpdate = -1.0f;
};

}  // namespace game
