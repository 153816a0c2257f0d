#pragma once
// The shop screen that the lobby's Shop tab opens (popup layer, kept for reuse): the General,
// TimeLimited and Event tabs over their panels, the currency bar (gems, rare and epic gacha keys)
// and the event tab's badge ("Lobby.Shop.Event"). Every opening lands on General; a tab click
// asks ShopManager, and the screen changes only on its OnShopTabChanged announcement. The event
// tab answers "shop_exchage_unlock" while no event has a shop tab. While open, the screen counts
// as the Shop tab's panel on the bottom tab bar.
//
// The General and TimeLimited pages are initialised at every opening and cleaned up at closing.
//
// Elements: "GeneralTabButton", "TimeLimitedTabButton", "EventTabButton", "CloseButton",
// "TopCurrencyBox", and the panels "GeneralShopPanel", "TimeLimitedShopPanel", "EventShopPanel".

#include <array>
#include <map>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/shops/EShopTabType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GeneralShopUI;
class TimeLimitedShopUI;
class RedDotComponent;
class ShopManager;
class TopCurrencyBoxComponent;

class ShopMainUI : public UIBase {
 public:
  static constexpr const char* EVENT_TAB_RED_DOT = "Lobby.Shop.Event";
  static constexpr engine::Color TAB_SELECTED_COLOR = engine::Color::White();
  static constexpr engine::Color TAB_NORMAL_COLOR{0.7f, 0.7f, 0.7f, 1.0f};

  engine::Ref<engine::Button> _generalTabButton;
  engine::Ref<engine::Button> _timeLimitedTabButton;
  engine::Ref<engine::Button> _eventTabButton;
  engine::Ref<engine::GameObject> _generalIndicator;
  engine::Ref<engine::GameObject> _timeLimitedIndicator;
  engine::Ref<engine::GameObject> _eventIndicator;
  engine::Ref<GeneralShopUI> _generalShopPanel;
  engine::Ref<TimeLimitedShopUI> _timeLimitedShopPanel;
  engine::Ref<engine::GameObject> _eventShopPanel;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;

  EShopTabType CurrentActiveTab() const { return _currentActiveTab; }
  void OnTabClicked(EShopTabType tab);

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void HandleShopTabChanged(EShopTabType tab);
  void ApplyTabLook(EShopTabType tab);
  void ShowPanel(EShopTabType tab);
  void RemoveButtonHandlers();
  void UnsubscribeShopManager();
  static bool HasEventShopTab();

  ShopManager* _shopManager = nullptr;
  engine::Ref<RedDotComponent> _eventTabRedDot;
  EShopTabType _currentActiveTab = EShopTabType::General;
  std::map<EShopTabType, engine::Ref<engine::Button>> _tabButtons;
  std::map<EShopTabType, engine::Ref<engine::GameObject>> _tabIndicators;
  std::map<EShopTabType, engine::Ref<engine::GameObject>> _tabPanels;
};

}  // namespace game
