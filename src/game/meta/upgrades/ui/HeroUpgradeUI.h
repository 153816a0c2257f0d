#pragma once
// The Marine's upgrade screen: a popup destroyed when hidden. The
// upgrade tab shows the Marine's figure in its worn hero and weapon skins (following every skin
// worn or taken off while the screen is open), the current and next rank, the promotion progress (a bar tweened to the
// rank's share of purchases) and the three options of the current rank with their prices ("x999",
// "x1.5K", "x1.0M") in white or, when not covered, red. A tap buys one purchase: toast 15 for a
// maxed option, the shortage popup of the first currency that is short (gold, then MarineKit),
// else the purchase with its sound, toast 7 and effects. A completed rank plays the promotion
// animation (the bar fills, the rank block slides out and back in element by element) with the
// option and close buttons off. Tabs 1 and 2 host the hero and weapon skin panels. A pending
// promotion (an old save) is made at the opening. Its parent screen is the equipment popup: the
// acquisition routes open that first; the hero upgrade tab opens the screen itself. While open it
// keeps the tutorial state that a TutorialUIActivationEvent naming "HeroUpgradeUI" reports.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/skins/ESkinType.h"
#include "game/progress/tutorial/ETutorialStep.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Animator;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class HeroSkinUI;
class HeroUpgradeManager;
class RedDotComponent;
class SkinDataSO;
class SkinManager;
class UIHeroSkinDisplay;
class WeaponSkinUI;
class TopCurrencyBoxComponent;
struct CurrencyChangedEventData;
struct HeroRankPromotionEventData;
struct TutorialUIActivationEvent;

class HeroUpgradeUI : public UIBase {
 public:
  static constexpr int32_t OPTION_COUNT = 3;
  static constexpr int32_t TUTORIAL_BLOCK = 2;
  static constexpr int32_t MAXED_TOAST_ID = 15;
  static constexpr int32_t PURCHASED_TOAST_ID = 7;
  static constexpr float SLIDE_DISTANCE = 1500.0f;
  static constexpr engine::Color PRICE_SHORT_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr const char* TAB_RED_DOT_NODES[3] = {"", "Lobby.Character.HeroUpgrade.HeroSkin",
                                                       "Lobby.Character.HeroUpgrade.WeaponSkin"};
  // The name fragment of the skin effect objects under the figure.
  static constexpr const char* HERO_SKIN_VFX_TOKEN = "VFX_UI_Marine_Skin";
  static constexpr const char* HERO_IDLE_STATE = "UI_Marine_Idle";

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _cardInfoButton;
  engine::Ref<engine::Button> _statInfoButton;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  std::vector<engine::Ref<engine::Button>> _tabButtons = std::vector<engine::Ref<engine::Button>>(3);
  std::vector<engine::Ref<engine::Image>> _tabButtonImages = std::vector<engine::Ref<engine::Image>>(3);
  std::vector<engine::Ref<engine::Text>> _tabButtonTexts = std::vector<engine::Ref<engine::Text>>(3);
  // The badges of the two skin tabs (entries 1 and 2), bound at set-up.
  std::vector<engine::Ref<RedDotComponent>> _tabRedDots = std::vector<engine::Ref<RedDotComponent>>(3);
  engine::Color _activeTabButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTabButtonColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color _activeTabInnerImageColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTabInnerImageColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Color _tabActiveTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _tabInactiveTextColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Ref<engine::GameObject> _mainPanel;
  engine::Ref<engine::GameObject> _heroUpgradePanel;
  engine::Ref<engine::GameObject> _heroSkinPanel;
  engine::Ref<engine::GameObject> _weaponSkinPanel;
  // The screens of the two skin panels.
  engine::Ref<HeroSkinUI> _heroSkinUI;
  engine::Ref<WeaponSkinUI> _weaponSkinUI;
  engine::Ref<engine::Image> _currentRankIcon;
  engine::Ref<engine::Image> _currentRankFrame;
  engine::Ref<engine::Text> _currentRankNameText;
  engine::Ref<engine::Image> _nextRankIcon;
  engine::Ref<engine::Text> _nextRankNameText;
  engine::Ref<engine::Slider> _promotionProgressSlider;
  engine::Ref<engine::Text> _currentUpgradeCountText;
  engine::Ref<engine::Text> _nextRequiredUpgradeCountText;
  // The figure: the animated Marine and its weapon picture.
  engine::Ref<engine::Animator> _heroSkinAnim;
  engine::Ref<engine::Image> _heroSkinWeapon;
  std::array<engine::Ref<engine::Button>, OPTION_COUNT> _upgradeOptionButtons;
  std::array<engine::Ref<engine::Image>, OPTION_COUNT> _upgradeOptionBackgrounds;
  std::array<engine::Ref<engine::Image>, OPTION_COUNT> _upgradeOptionIcons;
  std::array<engine::Ref<engine::Text>, OPTION_COUNT> _upgradeOptionNames;
  std::array<engine::Ref<engine::Text>, OPTION_COUNT> _upgradeOptionValues;
  std::array<engine::Ref<engine::Text>, OPTION_COUNT> _upgradeOptionGoldCosts;
  std::array<engine::Ref<engine::Text>, OPTION_COUNT> _upgradeOptionKitCosts;
  std::array<engine::Ref<engine::Text>, OPTION_COUNT> _upgradeOptionCounts;
  std::array<engine::Ref<engine::GameObject>, OPTION_COUNT> _upgradeBottomBox;
  std::array<engine::Ref<engine::GameObject>, OPTION_COUNT> _enhanceEffectGO;
  std::array<engine::Ref<engine::GameObject>, OPTION_COUNT> _upgradeOptionEffects;
  engine::Ref<engine::GameObject> _heroUpgradeEffect;
  // The option backgrounds of a maxed and of an open option.
  std::shared_ptr<const engine::Sprite> _maxUpgradeSprite;
  std::shared_ptr<const engine::Sprite> _normalSprite;

  // Opened over the character screen by the routes that lead here.
  std::optional<UIType> ParentUIType() const override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void SwitchToTab(int32_t tabIndex);
  int32_t CurrentTabIndex() const { return _currentTabIndex; }
  void RefreshAll();
  // A skin worn (its id) or taken off (id 0): the figure's picture or animation follows.
  void UpdateHeroSKin(int32_t skinId, ESkinType skinType);
  // One purchase of option i (the handler of its button).
  void OnUpgradeOptionClicked(int32_t optionIndex);
  // A short vibration while "VibrationEnabled" is 1 (1 when absent) and the device has a vibrator.
  static void TriggerHapticFeedback();
  static std::string FormatPrice(int32_t amount);
  static std::string GetKitName(ECurrencyType kitType);
  engine::RectTransform* GetFirstUpgradeOptionButtonTransform() const;
  engine::RectTransform* GetCloseButtonTransform() const;
  bool IsPromotionPlaying() const { return _isPromotionPlaying; }
  int32_t PromotionsPlayed() const { return _promotionsPlayed; }
  // The tutorial state of the last TutorialUIActivationEvent that named this screen.
  bool IsTutorialActive() const { return _isTutorialActive; }
  ETutorialStep CurrentTutorialStep() const { return _currentTutorialStep; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  HeroUpgradeManager* Manager();
  engine::Task<> WaitForDataAsync(int32_t checks, int32_t intervalMs, bool redrawAnyway);
  // The figure in the worn skins (nothing before the skin manager is looked up).
  void DrawHeroFigure();
  void PlayHeroSkin(SkinDataSO& skin);
  void ResetFigureSkinVfx();
  // The display the figure lies under, when the figure is there.
  UIHeroSkinDisplay* FigureDisplay() const;
  void ApplyTabVisuals(int32_t tabIndex);
  void DrawRankBlock();
  void DrawProgress(bool animate);
  void DrawOptions();
  void DrawOption(int32_t index);
  // The current skin tab's data, when its screen is active.
  void RefreshSkinTab();
  void SetButtonsInteractable(bool interactable);
  engine::Task<> PlayPromotionAsync();
  engine::Task<> PlaySuccessEffectsAsync(int32_t optionIndex);
  void PlayPressEffect(engine::Button* button);
  void OnCloseClicked();
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  void HandleTutorialUIActivation(const TutorialUIActivationEvent& event);

  HeroUpgradeManager* _heroUpgradeManager = nullptr;
  SkinManager* _skinManager = nullptr;
  std::shared_ptr<const engine::Sprite> _originalWeaponSkinSprite;
  std::vector<engine::EventSubscription> _skinSubscriptions;
  int32_t _currentTabIndex = 0;
  bool _isInitialized = false;
  bool _subscribed = false;
  bool _isPromotionPlaying = false;
  int32_t _promotionsPlayed = 0;
  bool _isTutorialActive = false;
  ETutorialStep _currentTutorialStep{};
};

}  // namespace game
