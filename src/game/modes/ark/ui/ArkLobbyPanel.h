#pragma once
// The Ark lobby's main panel: the current stage ("STAGE {n}"), its enemy preview, the progress to
// the next stage reward, the four Ark currencies, the attack power, the owned modules, the season
// countdown, the deck of five unit slots with the unit list and its selection box, and the
// buttons to every other Ark screen. It keeps no data beyond the screen state and the day the VVIP
// offer was last shown ("ArkVvipPopupLastDate", the server day "yyyy-MM-dd"); every area is
// rebuilt from the Ark manager when the panel opens.
//
// The start button runs one start at a time: once a start has passed its checks (season not
// over, a stage with data, a complete deck) further taps do nothing until the panel opens again.
// Deck editing (slots, list, selection box, unlocks) lives in ArkLobbyPanelDeck.cpp. Missing
// managers or layout elements leave the area they feed unchanged. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/TimeSpan.h"

namespace engine {
class Random;
}
namespace pellum {
class IMessageBrokerService;
}

namespace game {

class ArkManager;
class ArkUnitSlotUI;
class RedDotComponent;
class TopCurrencyBoxComponent;
struct ArkModuleDataSO;
struct ArkSaveDataType;
struct ArkModuleStatusChangedMessage;
struct ArkStatUpgradedMessage;
struct CurrencyChangedEventData;
struct MembershipStatusChangedMessage;

class ArkLobbyPanel : public engine::Component {
 public:
  // The name label under each enemy picture.
  static constexpr const char* ENEMY_NAME = "NameText";
  // The localised name of an enemy from its row; empty without one.
  static std::string EnemyName(int32_t enemyID);
  static constexpr const char* VVIP_POPUP_DATE_KEY = "ArkVvipPopupLastDate";
  static constexpr int32_t RANKING_REQUIRED_STAGE = 30;
  static constexpr float REWARD_GAUGE_STEP_WIDTH = 54.0f;
  static constexpr int32_t DECK_SLOT_COUNT = 5;
  static constexpr int32_t CENTRE_SLOT = 2;

  // ---- layout: frame and header ----
  engine::Ref<engine::CanvasGroup> _topCanvasGroup;
  engine::Ref<engine::CanvasGroup> _bottomCanvasGroup;
  engine::Ref<engine::RectTransform> _topRectTransform;
  engine::Ref<engine::RectTransform> _bottomRectTransform;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::Button> _arkInfoButton;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Button> _shopButton;
  engine::Ref<RedDotComponent> _shopButtonRedDot;
  // ---- stage area ----
  engine::Ref<engine::RectTransform> _stageNameBox;
  engine::Ref<engine::Text> _stageNameText;
  engine::Ref<engine::RectTransform> _stageInfoBox;
  engine::Ref<engine::CanvasGroup> _stageInfoBoxCanvasGroup;
  engine::Ref<engine::Button> _stageInfoButton;
  engine::Ref<engine::Button> _rewardListButton;
  engine::Ref<engine::RectTransform> _rewardListButtonRectTransform;
  engine::Ref<engine::CanvasGroup> _rewardListButtonCanvasGroup;
  engine::Ref<engine::Slider> _subStageGaugeSlider;
  engine::Ref<engine::RectTransform> _mainStageGaugeImage;
  engine::Ref<engine::Button> _subRewardButton;
  engine::Ref<engine::Image> _subRewardImage;
  engine::Ref<engine::Text> _subRewardCountText;
  // The next reward's name, under its count.
  engine::Ref<engine::Text> _subRewardNameText;
  // ---- enemies ----
  engine::Ref<engine::GameObject> _enemyBox;
  engine::Ref<engine::CanvasGroup> _enemyListCanvasGroup;
  std::vector<engine::Ref<engine::Image>> _enemyImageList;
  // ---- Ark picture ----
  engine::Ref<engine::RectTransform> _arkImage;
  engine::Ref<engine::RectTransform> _arkCloseUpRectTransform;
  engine::Ref<engine::CanvasGroup> _arkCloseUpCanvasGroup;
  // ---- attack power and modules ----
  engine::Ref<engine::GameObject> _attackPowerBox;
  engine::Ref<engine::CanvasGroup> _attackBoxCanvasGroup;
  engine::Ref<engine::Text> _attackPowerText;
  engine::Ref<RedDotComponent> _attackPowerRedDot;
  engine::Ref<engine::Text> _moduleEmptyText;
  engine::Ref<engine::Button> _moduleListButton;
  engine::Ref<engine::Transform> _moduleIconContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _moduleIconPrefab;
  // ---- buttons ----
  engine::Ref<engine::RectTransform> _rightButtonBox;
  engine::Ref<engine::RectTransform> _leftButtonBox;
  engine::Ref<engine::GameObject> _buttonBox;
  engine::Ref<engine::CanvasGroup> _buttonBoxCanvasGroup;
  engine::Ref<engine::Button> _unitButton;
  engine::Ref<RedDotComponent> _unitButtonRedDot;
  engine::Ref<engine::Button> _startButton;
  engine::Ref<engine::Button> _patrolButton;
  engine::Ref<RedDotComponent> _patrolButtonRedDot;
  engine::Ref<engine::Button> _arkVvipPackageButton;
  engine::Ref<engine::GameObject> _arkVvipPackageIcon;
  // ---- deck and unit list ----
  engine::Ref<engine::RectTransform> _slotBox;
  std::vector<engine::Ref<engine::Button>> _slotEditButtons;
  engine::Ref<engine::Transform> _equippedSlotContainer;
  engine::Ref<engine::Transform> _unitListContainer;
  engine::Ref<engine::GameObject> _unitListBox;
  engine::Ref<engine::CanvasGroup> _unitListCanvasGroup;
  engine::Ref<engine::ScrollRect> _unitListScrollRect;
  engine::Ref<engine::Button> _unitListScrollDownButton;
  engine::Ref<engine::Button> _unitListScrollDownButton2;
  engine::Ref<engine::RectTransform> _unitSelectionBox;
  engine::Ref<engine::Button> _unitSelectButton;
  engine::Ref<engine::Button> _unitEditButton;
  engine::Ref<RedDotComponent> _unitEditButtonRedDot;
  engine::Ref<engine::Button> _unitDeselectButton;
  engine::Ref<engine::Button> _slotEditOverlayButton;
  engine::Ref<engine::Button> _slotEditOverlayButton2;
  std::shared_ptr<const engine::GameObjectTemplate> _unitSlotPrefab;

  // ---- animation settings ----
  float _openFadeTime = 0.3f;
  int32_t _openMoveYPosition = 200;
  float _boxfadeTime = 0.2f;
  float _scrollUpTime = 0.3f;
  float _arkfadeTime = 0.25f;
  float _arkScaleUpTime = 0.3f;
  float _unitListScrollDuration = 0.3f;
  float _stageNameMoveYPosition = 202.0f;
  float _slotBoxMoveYPosition = 334.0f;
  float _arkMoveYPosition = 74.0f;
  float _arkCloseUpMoveYPosition = 265.0f;
  float _arkImageCloseUpScale = 1.5f;
  float _arkCloseUpImageWideScale = 0.65f;

  // ---- opening and refreshes ----
  void OpenPanel(bool skipAnimation);
  void Init();
  void Setup(bool skipAnimation);
  void RefreshAfterSkipPackage();
  void UpdateCurrency();
  void UpdateAttackPower();
  void UpdateStageName();
  void UpdateEnemyPreview();
  void UpdateStageRewardUI();
  void UpdateModuleIcons();
  void UpdateStartButtonState();
  void InitializeRedDot();
  void CheckNewCardRedDots();
  void UpdateArkVvipPackageIconVisibility();
  void UpdateCountdown();
  void CheckAndShowPatrolRewards();
  void CheckAndShowArkVvipPackagePopup();
  void PlayPanelClose(std::function<void()> callback);
  void ClosePanel(std::function<void()> callback);
  void CleanUp();

  // ---- pure rules ----
  // The stage number the panel shows for n cleared stages (the next one, or n when the last stage
  // with data is cleared).
  static int32_t DisplayedStageNumber(int32_t cleared, bool hasStageManager, bool currentStageHasData);
  // The preview's enemy ids for `places` pictures (random picks from `random`).
  static std::vector<int32_t> BuildEnemyPreview(const std::vector<int32_t>& enemyIDs,
                                                const std::vector<int32_t>& eliteEnemyIDs, int32_t places,
                                                engine::Random& random);
  static std::string FormatCountdown(engine::TimeSpan remaining, engine::Color& color);

  // ---- buttons ----
  void OnStartButtonClicked();
  void OnPatrolButtonClicked();
  void OpenUpgradePopup(bool isAtk);
  void OpenRulePopup();
  void OpenRankingPopup();
  void OpenRewardListPopup();
  void OpenStageInfoPopup();
  void OpenNextRewardDetailPopup();
  void OnArkVvipPackageButtonClicked();

  // ---- deck editing ----
  void UpdateEquippedSlots();
  void UpdateUnitList();
  void RefreshUnlockableSlotRedDots();
  void RefreshAllSlots();
  void RefreshOpenUnitEditPopup();
  void OnEquippedSlotClicked(ArkUnitSlotUI* slotUI);
  void OnSlotEditButtonClicked(int32_t slotIndex);
  void OnUnitListSlotClicked(ArkUnitSlotUI* slotUI);
  void OnUnitSelectClicked();
  void OnUnitEditClicked();
  void OnUnitDeselectClicked();
  void ClearSelectionState();
  void ShowUnitSelectionBox(engine::RectTransform* anchor, bool showSelect, bool showEdit, bool showDetach);
  void ShowUnitSelectionButtons(bool showSelect, bool showEdit, bool showDetach);
  void OpenUnitEditPopup();
  void PlayUnitListScrollUp();
  void PlayUnitListScrollDown();
  void AdjustUnitListScrollPosition(ArkUnitSlotUI* slotUI);
  void SetSlotEditOverlayActive(bool isActive);

  // ---- inspection ----
  int32_t SelectedSlotIndex() const { return _selectedSlotIndex; }
  int32_t SelectedUnitType() const { return _selectedUnitType; }
  int32_t PendingDetachSlotIndex() const { return _pendingDetachSlotIndex; }
  bool IsSelectUnit() const { return _isSelectUnit; }
  bool IsUnitListOpen() const { return _isUnitListOpen; }
  bool IsScrollAnimating() const { return _isScrollAnimating; }
  bool IsStarting() const { return _isStarting; }
  const std::vector<int32_t>& EnemyPreviewIDs() const { return _enemyPreviewIDs; }
  std::vector<ArkUnitSlotUI*> DeckSlots() const;
  std::vector<ArkUnitSlotUI*> UnitListEntries() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetupButtons();
  void ApplySharedOpeningLayout();
  engine::Image* ArkPicture() const;
  void SetEnemyPicturesAlpha(float alpha);
  void ApplyImmediateLayout();
  void ApplyAnimatedStartLayout();
  void PlayOpenAnimation();
  void CacheDefaultPositions();
  void ApplyEnemyPreview(const std::vector<int32_t>& ids);

  void ClearEnemyPreview();
  void UpdateNextRewardDisplay(int32_t currencyType, int32_t amount);
  void OnModuleIconClicked(const std::shared_ptr<const ArkModuleDataSO>& moduleData);
  void OnModuleStatusChanged(const ArkModuleStatusChangedMessage&);
  void OnArkStatUpgraded(const ArkStatUpgradedMessage&);
  void OnCurrencyChanged(const CurrencyChangedEventData& data);
  void OnMembershipStatusChangedForVvipIcon(const MembershipStatusChangedMessage&);
  void TryUnlockSlot(int32_t slotIndex);
  void ResetUnitSelectionBoxParent();
  // Gives every unlocked slot without an entry an empty one (9999), saving the record per entry.
  void EnsureEquippedSlotEntries(ArkManager& ark, ArkSaveDataType& record);
  engine::Task<> ApplySelectionBoxToSlotAsync(int32_t slotIndex);
  int32_t CurrentStageID() const;
  bool CurrentStageHasData() const;

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  bool _isCachePosition = false;
  float _stageNameDefaultYPosition = 0.0f;
  float _stageInfoBoxDefaultYPosition = 0.0f;
  float _rewardListButtonDefaultYPosition = 0.0f;
  float _rightButtonDefaultXPosition = 0.0f;
  float _leftButtonDefaultXPosition = 0.0f;
  float _slotBoxDefaultYPosition = 0.0f;
  float _arkDefaultYPosition = 0.0f;
  // The ark's own tint as the layout drew it, restored with its place.
  engine::Color _arkDefaultColor = engine::Color::White();
  float _arkCloseUpDefaultYPosition = 0.0f;
  engine::SequencePtr _openSequence;
  engine::SequencePtr _scrollUpSequence;
  engine::TweenPtr _unitListScrollTweener;

  int32_t _selectedSlotIndex = -1;
  int32_t _selectedUnitType = 0;
  bool _isSelectUnit = false;
  int32_t _pendingDetachSlotIndex = -1;
  bool _isScrollAnimating = false;
  bool _isUnitListOpen = false;
  engine::Ref<engine::Transform> _unitSelectionBoxRoot;
  bool _isStarting = false;
  std::vector<int32_t> _enemyPreviewIDs;
};

}  // namespace game
