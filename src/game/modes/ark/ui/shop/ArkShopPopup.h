#pragma once
// The Ark shop (popup layer). `ArkShopPopup` holds the tabs (shop, Ark pass, exchange shop) and
// the free draw after an Ark stage (`OpenWithAutoGacha`); `ArkShopPanel` is the shop tab: the
// four gacha buttons (the gold and gem gacha locked below stage id UNLOCK_STAGE), their costs,
// the two rate buttons, one `ArkShopItem` row per shop row, and the stage-skip package section,
// whose two reward icons show the package row's own gem and epic-key amounts. Paid rows and the
// skip package only ask the store; their grants come from its verified completion. The panel hosts
// the module package offer while it is visible (or bought this season), has a general tooltip and
// rebuilds its layouts on the frame after a section is shown or hidden. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

struct ArkShopDataSO;
struct ArkModulePackagePurchasedMessage;
struct ArkModulePackageVisibilityChangedMessage;
struct ArkModuleStatusChangedMessage;
struct CurrencyChangedEventData;
class ArkBattlePassPanel;
class ArkShopPanel;
class InputDismissTooltip;
class ItemDisplayComponent;
class TopCurrencyBoxComponent;
class RedDotComponent;
class ToggleMenuButton;

class ArkShopItem : public engine::Component {
 public:
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Button> _ItemIconButton;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::GameObject> _adButtonContent;
  engine::Ref<engine::Text> _adTimerText;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::GameObject> _soldOutOverlay;
  engine::Ref<engine::Text> _limitText;
  engine::Ref<engine::Button> _nextChargeTooltipButton;
  engine::Ref<InputDismissTooltip> _chargeTooltip;

  void Setup(std::shared_ptr<ArkShopDataSO> data, ArkShopPanel* panel);
  void UpdateUI();
  void HandleShopChanged() { UpdateUI(); }
  void OnClickAdButton();
  void OnClickBuyButton();
  // The charge tooltip of an ad row: shown at the info button, or hidden when it is shown.
  void OnClickInfo();
  // The item detail popup of the row's currency with the amount the player holds.
  void OnClickItemIcon();
  // Full once the stock reached a positive limit; else the time to the next charge and the interval.
  std::string BuildChargeTooltipMessage() const;
  bool IsChargeTooltipOpen() const { return _isChargeTooltipOpen; }
  const std::shared_ptr<ArkShopDataSO>& Data() const { return _data; }
  // "{0:D2}:{1:D2}:{2:D2}" of the hours component, minutes and seconds of 100-ns ticks.
  static std::string FormatRemaining(int64_t ticks);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateTimer();
  engine::Transform* InfoTarget() const;

  std::shared_ptr<ArkShopDataSO> _data;
  engine::Ref<ArkShopPanel> _panel;
  bool _isTimerRunning = false;
  bool _isChargeTooltipOpen = false;
  float _timerElapsed = 0.0f;
  bool _subscribed = false;
};

class ArkShopPanel : public engine::Component {
 public:
  static constexpr int32_t UNLOCK_STAGE = 6021;

  engine::Ref<engine::Button> _normalGoldBtn;
  engine::Ref<engine::Text> _normalGoldText;
  engine::Ref<engine::Button> _normalKeyBtn;
  engine::Ref<engine::Text> _normalKeyText;
  engine::Ref<engine::Button> _specialGemBtn;
  engine::Ref<engine::Text> _specialGemText;
  engine::Ref<engine::Button> _specialKeyBtn;
  engine::Ref<engine::Text> _specialKeyText;
  engine::Ref<RedDotComponent> _normalGoldBadge;
  engine::Ref<RedDotComponent> _normalKeyBadge;
  engine::Ref<RedDotComponent> _specialGemBadge;
  engine::Ref<RedDotComponent> _specialKeyBadge;
  engine::Ref<engine::GameObject> _goldGemLockOverlay;
  engine::Ref<engine::Button> _normalGachaRateBtn;
  engine::Ref<engine::Button> _specialGachaRateBtn;
  engine::Ref<engine::Transform> _shopContent;
  std::shared_ptr<const engine::GameObjectTemplate> _shopItemPrefab;
  engine::Ref<engine::GameObject> _skipPackageSectionRoot;
  engine::Ref<engine::GameObject> _skipPackageContent;
  engine::Ref<engine::Button> _skipPackageDummyButton;
  engine::Ref<engine::GameObject> _skipPackageDescriptionOverlay;
  engine::Ref<engine::Text> _skipPackageDescriptionText;
  engine::Ref<engine::Text> _skipPackagePriceText;
  engine::Ref<ItemDisplayComponent> _arkGemDisplay;
  engine::Ref<ItemDisplayComponent> _arkEpicKeyDisplay;
  engine::Ref<engine::Button> _skipPackageToolTipBtn;
  engine::Ref<InputDismissTooltip> _skipPackageToolTip;
  engine::Ref<engine::GameObject> _tooltipObject;
  engine::Ref<engine::Text> _tooltipText;
  engine::Ref<engine::Button> _tooltipCloseBtn;
  // The host of the module package offer; shown while the offer is visible or bought this season.
  engine::Ref<engine::GameObject> _modulePackage;
  // Layout roots rebuilt on the frame after a section is shown or hidden.
  std::vector<engine::Ref<engine::RectTransform>> _layoutRebuildTargets;

  void Init();
  void UpdateUI();
  void RefreshAfterSkipPackage() { UpdateSkipPackageUI(); }
  void TryGacha(int32_t gachaIndex, ECurrencyType currency);
  void OnSkipPackageButtonClicked();
  void BuildShopItems();
  // Redraws the costs and the fixed icons for a change of an Ark currency (1000 to 1003) only.
  void OnCurrencyChanged(const CurrencyChangedEventData& data);

  void ShowTooltip(const std::string& text);
  void CloseTooltip();
  void OnModulePackageVisibilityChanged(const ArkModulePackageVisibilityChangedMessage&);
  void OnModulePackagePurchased(const ArkModulePackagePurchasedMessage&);
  void OnArkModuleStatusChanged(const ArkModuleStatusChangedMessage&);
  // Visible when bought this season, else while the package service offers it; hidden without it.
  static bool IsModulePackageShown();

  bool IsGoldGemLocked() const;
  // How many layout rebuilds ran (each one frame after a section changed its shown state).
  int32_t LayoutRebuildCount() const { return _layoutRebuildCount; }
  const std::vector<engine::Ref<ArkShopItem>>& Items() const { return _items; }
  // The stage-skip section's values from the previous season's highest stage.
  static int32_t SkipCount(int32_t previousHighestStage);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateCostTexts();
  void UpdateSkipPackageUI();
  void UpdateSkipPackageIcons();
  void OpenRatePopup(int32_t gachaType);
  void ShowSkipPackageTooltip();
  void EvaluateModulePackageVisibility();
  void RefreshModulePackageView();
  void RequestLayoutRebuild();
  engine::Task<> RebuildLayoutsNextFrame(int32_t request);
  void Unsubscribe();

  std::vector<engine::Ref<ArkShopItem>> _items;
  int32_t _layoutRequest = 0;
  bool _layoutRebuildPending = false;
  int32_t _layoutRebuildCount = 0;
  bool _subscribed = false;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
};

class ArkShopPopup : public UIBase {
 public:
  enum class ArkShopMenu : int32_t { ArkShop = 0, ArkPass = 1, ExchangeShop = 2 };

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<ArkShopPanel> _arkShopPanel;
  engine::Ref<ArkBattlePassPanel> _arkBattlePassPanel;
  engine::Ref<engine::GameObject> _arkExchangeShopPanel;
  engine::Ref<ToggleMenuButton> _arkShopButton;
  engine::Ref<ToggleMenuButton> _arkPassButton;
  engine::Ref<ToggleMenuButton> _exchangeShopButton;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;

  void Opened(const UIParams& param) override;
  void SwitchPanel(ArkShopMenu menu);
  void OpenArkShopPannel();
  void OpenArkPassPannel();
  void OpenExchangeShopPannel();
  void OnClickClose();
  void RefreshShopPanel();
  void RefreshArkPassPanel();
  // The free normal draw after an Ark stage: its result popup returns to the lobby after the
  // pick; a draw that yields nothing goes back to the lobby at once.
  void OpenWithAutoGacha();

  ArkShopMenu CurrentMenu() const { return _currentMenu; }

 protected:
  void OnCreate() override;

 private:
  void Init();

  bool isInit = false;
  std::map<ArkShopMenu, engine::Ref<engine::GameObject>> _panelDict;
  std::map<ArkShopMenu, engine::Ref<ToggleMenuButton>> _menuButtonDict;
  engine::Ref<engine::GameObject> _currentPanel;
  engine::Ref<ToggleMenuButton> _currentMenuButton;
  ArkShopMenu _currentMenu = ArkShopMenu::ArkShop;
};

}  // namespace game
