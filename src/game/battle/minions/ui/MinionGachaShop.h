#pragma once
// The gacha tab of the minion screen: draws of 1 and 10 with minion tickets (all tickets or
// none; too few opens the ticket purchase), tickets bought with gems under a daily limit (balance
// ids 14 and 13; 30 gems and 10 a day without the balance manager), the skip switch (kept while
// the screen lives), the probability popup, the minion pass and, when on sale and switched on
// remotely ("is_minion_shop_enabled"), the special-price shop. A draw is decided on the device
// by MinionGachaService; its rewards go to the draw presentation (the main screen ignores its close
// button meanwhile), or straight to the reward popup without one.
// Elements: "OneGachaButton", "TenGachaButton", "SkipToggle", "ProbabilityButton",
// "BuyTicketButton", "PassButton", "ShopButton".

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/battle/minions/ui/MinionGachaEffectPanel.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class CurrencyManager;
class MinionMainUI;
class MinionManager;
class RedDotComponent;
class RedDotManager;
class ShopButtonComponent;
struct MinionDropDataSO;

class MinionGachaShop : public engine::Component {
 public:
  static constexpr int32_t BALANCE_TICKET_PRICE_ID = 14;
  // The same row as the punch-king level-up card limit: one row serves both.
  static constexpr int32_t BALANCE_MAX_PURCHASE_ID = 13;
  static constexpr int32_t DEFAULT_TICKET_PRICE = 30;
  static constexpr int32_t DEFAULT_DAILY_LIMIT = 10;

  engine::Ref<engine::Button> _probabilityButton, _shopButton, _passButton;
  engine::Ref<ShopButtonComponent> _recruitButton, _multiRecruitButton;
  engine::Ref<engine::Toggle> _skipToggle;
  engine::Ref<MinionGachaEffectPanel> _effectPanel;  // may be absent: the rewards then go straight to the popup
  engine::Ref<AnimationInvoke> _animationInvoke;
  engine::Ref<RedDotComponent> _oneGachaRedDot, _tenGachaRedDot, _shopRedDot, _passRedDot;
  bool isSkip = false;
  int32_t oneTimeRecruit = 1;
  int32_t multiTimeRecruit = 10;
  std::string oneRecruit = "LuckyRoll_OneCoin";
  std::string multiRecruit = "LuckyRoll_TenCoin";

  void Initialize(MinionManager* minionManager, CurrencyManager* currencyManager, MinionMainUI* minionMainUI);
  void Refresh();
  void OnModeAnimationComplete() { _isAnimationPlaying = false; }
  bool IsAnimationPlaying() const { return _isAnimationPlaying; }

  void OnClickRecruit();
  void OnClickMultiRecruit();
  void OnSkipToggleChanged(bool skip) { isSkip = skip; }
  void OnClickProbability();
  void OnClickShopButton();
  void OnClickPassButton();
  engine::Task<> RequestRecruit(int32_t count);
  void ShowTicketPurchasePopup();
  void OnTicketPurchase(int32_t quantity);
  int32_t GetTicketPrice() const;
  int32_t GetDailyPurchaseLimit() const;
  int32_t GetRemain() const;
  // The rewards of the last finished draw.
  const std::map<ECurrencyType, int32_t>& LastRewards() const { return _lastRewards; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InitButtons();
  engine::Task<> PlayGachaEffect(const std::map<ECurrencyType, int32_t>& obtainedRewards);
  void OnGachaComplete();
  static void ShowRewards(const std::map<ECurrencyType, int32_t>& rewards);

  engine::Ref<MinionMainUI> _minionMainUI;
  MinionManager* manager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  RedDotManager* _redDotManager = nullptr;
  bool _isAnimationPlaying = false;
  std::map<ECurrencyType, int32_t> _lastRewards;
};

class MinionGachaProbabilityItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _currencyText, _rateText;
  void Initialize(ECurrencyType item, float amount, float weight, float totalWeight);
  std::string FormatCurrency(ECurrencyType currency, float amount);
  static std::string FormatProbability(float weight, float totalWeight);

 private:
  CurrencyManager* _currencyManager = nullptr;
};

class MinionGachaProbabilityPopup : public UIBase {
 public:
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::shared_ptr<const engine::GameObjectTemplate> _slotPrefab;
  engine::Ref<engine::Button> _closeButton, _backgroundCloseButton;

  void Opened(const UIParams& param) override;
  void Refresh();
  void OnClickClose();
  std::vector<MinionGachaProbabilityItem*> Slots() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ClearContents();
  void BuildSlots();
  std::vector<engine::Ref<MinionGachaProbabilityItem>> slots;
  std::vector<std::shared_ptr<const MinionDropDataSO>> dropTables;
  MinionManager* _minionManager = nullptr;
};

class MinionGachaToggleButtons : public engine::Component {
 public:
  engine::Ref<engine::Button> _normalButton, _pickupButton;
  engine::Ref<engine::Image> _normalButtonImage, _pickupButtonImage;
  engine::Event<bool> OnToggleChanged;

  void SetMode(bool isPickup);
  bool IsPickupMode() const { return _isPickupMode; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnNormalButtonClicked();
  void OnPickupButtonClicked();
  void UpdateButtonVisuals();
  bool _isPickupMode = false;
};

}  // namespace game
