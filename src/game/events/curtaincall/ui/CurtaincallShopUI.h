#pragma once
// The curtain-call shop popup with three tabs: the pass, the packages and the exchange shop
// (shown first). Each showing of a tab rebuilds it; the other two are hidden. The pass and
// package tabs carry the badges "Lobby.Event.CurtainCall.Shop.Pass" and "….Shop.Package".

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/hub/IEventPanel.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CurtaincallExchangeShopPanel;
class CurtaincallPackagePanel;
class CurtaincallPassPanel;
class RedDotComponent;

enum class CurtaincallShopTab : int32_t { Pass = 0, Package = 1, Exchange = 2 };

class CurtaincallShopUI : public UIBase, public IEventRelatedUI {
 public:
  static constexpr const char* PASS_NODE_ID = "Lobby.Event.CurtainCall.Shop.Pass";
  static constexpr const char* PACKAGE_NODE_ID = "Lobby.Event.CurtainCall.Shop.Package";

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Button> _passTabButton;
  engine::Ref<engine::Button> _packageTabButton;
  engine::Ref<engine::Button> _exchangeTabButton;
  engine::Ref<RedDotComponent> _passTabRedDot;
  engine::Ref<RedDotComponent> _packageTabRedDot;
  engine::Ref<CurtaincallPassPanel> _passPanel;
  engine::Ref<CurtaincallPackagePanel> _packagePanel;
  engine::Ref<CurtaincallExchangeShopPanel> _exchangePanel;
  CurtaincallShopTab _defaultTab = CurtaincallShopTab::Exchange;
  engine::Color _activeTabColor = engine::Color::White();
  engine::Color _inactiveTabColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ShowTab(CurtaincallShopTab tab);
  CurtaincallShopTab CurrentTab() const { return _currentTab; }
  void OnClickClose();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void UpdateTabVisuals(CurtaincallShopTab tab);
  void SetTabColor(const engine::Ref<engine::Button>& button, bool isActive);
  void SetupTabRedDots();

  CurtaincallShopTab _currentTab = CurtaincallShopTab::Exchange;
};

}  // namespace game
