#pragma once
// The TimeLimited page of the shop screen: the daily, weekly and monthly tabs over the rows of
// TimeLimitedShopManager's active items of that cycle (named "TimeLimitedShopItem_{itemID}"), with
// the countdown to the end of the tab's period from the time manager ("CountdownText", empty under
// one second). The page rebuilds on every opening, tab click and period change of the shown tab,
// and refreshes its rows after a reward popup and on currency changes. Free and paid requests go
// to PurchaseItem; an ad row plays the rewarded ad "shop_purchase_time_limited" first and is
// granted through OnAdWatchedForItem (toast 11 when it cannot be bought).
//
// The newbie package panel under the rows is shown again at every opening; it sets itself up each
// time the page is shown and hides itself once every package is completed.
//
// Elements: "DailyTabButton", "WeeklyTabButton", "MonthlyTabButton", "CountdownText",
// "TimeLimitedShopContent", "NewbiePackagePanel".

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/meta/shops/EShopCycleType.h"
#include "game/meta/shops/ui/TimeLimitedShopItemUI.h"

namespace engine {
class Transform;
}

namespace pellum {
class IMessageBrokerService;
}

namespace game {

struct CurrencyChangedEventData;
class TimeManager;

class TimeLimitedShopUI : public engine::Component {
 public:
  static constexpr const char* ROW_NAME_PREFIX = "TimeLimitedShopItem_";
  static constexpr const char* AD_PLACEMENT = "shop_purchase_time_limited";
  static constexpr engine::Color DIMMED_COLOR{0.7f, 0.7f, 0.7f, 1.0f};

  engine::Ref<engine::Button> _dailyTabButton;
  engine::Ref<engine::Button> _weeklyTabButton;
  engine::Ref<engine::Button> _monthlyTabButton;
  engine::Ref<engine::Text> _dailyTabButtonText;
  engine::Ref<engine::Text> _weeklyTabButtonText;
  engine::Ref<engine::Text> _monthlyTabButtonText;
  engine::Ref<engine::Transform> _contentParent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::GameObject> _newbiePackagePanel;

  void Initialize();
  void Cleanup();
  void ChangeTab(EShopCycleType tab);
  void RefreshShopItems();
  void UpdateAllItems();
  void OnItemPurchaseRequested(int32_t itemID);
  void OnAdItemRequested(int32_t itemID);
  EShopCycleType CurrentTab() const { return _currentTab; }
  const std::vector<engine::Ref<TimeLimitedShopItemUI>>& Rows() const { return _shopItemUIs; }
  // The two tab maps from the three tabs and their captions: built when the page is created (the
  // layout calls it once it has set them, as a page of a screen may first wake only when shown)
  // and again when it wakes.
  void BuildTabMaps();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateTabVisuals();
  void CreateShopItems();
  void DestroyRows();
  void UpdateCountdown();
  void LoadCurrencyIcons();
  void Unsubscribe();
  void OnCurrencyChanged(const CurrencyChangedEventData& message);
  void OnTimeRemainChanged(int32_t seconds);
  void OnDayChanged(engine::DateTime start);
  void OnWeekChanged(engine::DateTime start);
  void OnMonthChanged(engine::DateTime start);

  std::map<EShopCycleType, engine::Ref<engine::Button>> _tabButtons;
  std::map<EShopCycleType, engine::Ref<engine::Text>> _tabButtonTexts;
  EShopCycleType _currentTab = EShopCycleType::Daily;
  std::vector<engine::Ref<TimeLimitedShopItemUI>> _shopItemUIs;
  TimeLimitedShopItemUI::IconMap _currencyIcons;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  engine::Ref<TimeManager> _timeManager;
};

}  // namespace game
