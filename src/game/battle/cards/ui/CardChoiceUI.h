#pragma once
// One card of an in-battle card pick. The pick screen holds twelve and shows a subset per kind of
// pick; the selection services fill, turn, reveal and read them. A view draws one card face up
// (name, description, hero icon, rank, a visual and a colour per card type, the two heroes of a
// combination), or lies face down over a card not yet chosen and shakes (rotation 5, -5, 0 over
// 0.6 s, then 1.5 s still; 2.1 s a cycle, forever) until it is turned over.
//
// Flip: the card visual turns to 90 degrees about its vertical axis in 0.2 s; at that midpoint a
// face-down card shows its card (a face-up card only drops its card back); the flip's awaiter
// resumes there, and the card then snaps back to its rest pose, turns to 0 and punches its scale on
// its own. The engine is 2D, so the angles about the horizontal and vertical axes are kept here and
// drawn as a squash of the card visual's scale by their cosines; the angle about the view's normal
// is its rotation.
//
// A tap on the card is accepted only while the enclosing pick screen (ICardChoiceHost) does not
// block touches and, for a face-up card, no normal card was taken yet; never while the ad button
// shows or after the card was picked. It raises OnCardSelected(false) (or toggles the selection in
// the horde pick and raises OnCardSelectionChanged). The ad button buys one more elite pick through
// a rewarded ad ("bossreward") and raises OnCardSelected(true). The info buttons ask the bound
// ICardDetailPanelOpener for the card's panel.
//
// Every tween and wait runs on unscaled time (the pick stops the battle's clock). A rest scale of
// zero counts as one. Missing layout elements are skipped one by one. Main thread only.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"
#include "engine/util/Event.h"
#include "game/battle/heroes/kit/EUnitRankType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/data/units/CardDataSO.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CardManager;
class IRewardedAdManager;

class CardChoiceUI : public engine::Component {
 public:
  using CardPtr = std::shared_ptr<CardDataSO>;

  static constexpr const char* REWARDED_AD_PLACEMENT = "bossreward";
  static constexpr const char* UNIT_ICON_FOLDER = "Sprites/Units/";
  static constexpr const char* COMBO_ICON_FOLDER = "Sprites/UI/Icons/ComboCardFrame/";

  // ---- layout ----
  engine::Ref<engine::Button> _cardButton;
  engine::Ref<engine::Text> _cardNameText;
  engine::Ref<engine::Text> _cardDescriptionText;
  engine::Ref<engine::Text> _cardRankText;
  engine::Ref<engine::Image> _cardIcon;
  engine::Ref<engine::Image> _spawnCardIcon;
  engine::Ref<engine::GameObject> _combineInfoPanel;
  engine::Ref<engine::Image> _combineMainUnitIcon;
  engine::Ref<engine::Text> _combineMainRankText;
  engine::Ref<engine::Image> _combineConditionUnitIcon;
  engine::Ref<engine::Text> _combineConditionRankText;
  engine::Ref<engine::GameObject> _normalCardVisual;
  engine::Ref<engine::GameObject> _chainCardVisual;
  engine::Ref<engine::GameObject> _combineCardVisual;
  engine::Ref<engine::GameObject> _upgradeCardVisual;
  engine::Ref<engine::GameObject> _chainCardLabel;
  engine::Ref<engine::GameObject> _combineCardLabel;
  engine::Ref<engine::GameObject> _upgradeCardLabel;
  engine::Ref<engine::Button> _chainCardButton;
  engine::Ref<engine::Button> _combineCardButton;
  engine::Ref<engine::Button> _upgradeCardButton;
  engine::Ref<engine::Image> _flippedOverlay;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::GameObject> _adButtonPanel;
  engine::Ref<engine::GameObject> _selectionIndicator;
  engine::Ref<engine::Image> _selectionBorder;
  engine::Ref<engine::GameObject> _promotionCardEffect;
  engine::Ref<engine::GameObject> _recommendedIndicator;
  // The card visual that flips, shakes and shrinks; the view's own rect transform when unset.
  engine::Ref<engine::Transform> _cardTransform;
  float _hideDuration = 0.2f;
  engine::Color _promotionCardColor{0.882f, 0.718f, 1.0f, 1.0f};
  engine::Color _normalComboCardColor{0.624f, 0.98f, 1.0f, 1.0f};
  engine::Color _chainCardColor{0.686f, 0.882f, 1.0f, 1.0f};

  // Raised with true when the pick was paid with a rewarded ad.
  engine::Event<bool> OnCardSelected;
  engine::Event<CardChoiceUI*> OnCardSelectionChanged;

  // ---- what the pick screens and the selection services call ----
  void SetCardData(CardPtr card);
  void SetupFlipAnimation(int32_t cardIndex);
  // Waits 100 ms + 50 ms x the card index, then flips; done at once without a pending flip.
  engine::Task<> ExecuteAutoFlipAnimation();
  void SetFlippedState(CardPtr hiddenCard, int32_t cardIndex);
  // The card now shown face up, or none (not face down, no index, or no card could be chosen).
  engine::Task<CardPtr> RevealCardAsync();
  void ShowAdButton();
  void HideAdButton();
  void SetInactiveVisualState();
  void SetBossSelectionMode(bool isBoss);
  void SetHordeMode(bool isHorde);
  void SetSelected(bool selected);
  void ShowRecommendedIndicator();
  void HideRecommendedIndicator();
  void UpdateOriginalPosition();
  void RestoreTransformForAnimation();
  void ForceCompleteAnimations();
  void ResetToInitialState();
  void StartShakeAnimation();
  void StopShakeAnimation();

  const CardPtr& GetCardData() const { return _cardData; }
  bool IsFlipped() const { return _isFlipped; }
  bool IsRevealed() const { return _isRevealed; }
  bool IsAdButtonActive() const { return _isAdButtonActive; }
  bool IsSelected() const { return _isSelected; }
  bool CanBeSelected() const { return _isHordeMode && !_isFlipped && _cardData != nullptr; }

  // ---- further operations ----
  void SetupAsFlippedCard(int32_t cardIndex, CardPtr card, bool autoFlip);
  void ForceShowImmediate();
  void PlayUnselectedCardAnimation();

  // The hero and rank a combination needs: (Marine, 1) for None and for a name that does not
  // parse (logged).
  static std::pair<EUnitType, int32_t> ParseCombineCondition(EUnitRankType condition);

  // The tap handlers of the layout's buttons (public so layouts and tests can drive them).
  void OnCardButtonClicked();
  void OnAdButtonClicked();
  void OnChainCardButtonClicked();
  void OnCombineCardButtonClicked();
  void OnUpgradeCardButtonClicked();

  // ---- state, for the selection services and tests ----
  const CardPtr& HiddenCardData() const { return _hiddenCardData; }
  int32_t CardIndex() const { return _cardIndex; }
  bool IsAutoFlipPending() const { return _autoFlip; }
  bool IsShaking() const { return _isShakeAnimationActive; }
  bool IsBossSelection() const { return _isBossSelection; }
  bool IsHordeMode() const { return _isHordeMode; }
  bool IsProcessingAd() const { return _isProcessingAd; }
  engine::Vector2 OriginalPosition() const { return _originalPosition; }
  engine::Vector2 OriginalScale() const { return _originalScale; }
  engine::RectTransform* Root() const;
  engine::Transform* CardVisual() const { return _cardTransform.Get(); }
  // The card visual's angles about the horizontal, vertical and normal axes, in degrees.
  engine::Vector3 CardRotation() const { return _cardRotation; }
  // The card visual's scale before the squash of its angles.
  engine::Vector2 CardScale() const { return _cardScale; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // The lucky card view (CardChoiceLuckyUI) runs its own versions over these.
  // The creation steps; the lucky view's creation takes no canvas group, leaves the card visual's
  // pose, the recommendation mark and the promotion effect as its layout holds them.
  void AwakeView(bool luckyCreation);
  void UpdateCardDisplay();
  void DrawUnitIcon();
  void DrawTypeVisuals();
  void DrawCombineBlock();
  void DrawCombinePart(engine::Image* icon, engine::Text* rankText, EUnitType unit, int32_t rank, const char* part);
  void HideAllTypeVisuals();
  void ShowCardBack(bool shown);
  void ShowSelectionMark(bool shown);
  void ShowPromotionEffectIfPromotion();
  void RevealCardContent();
  engine::Task<> PlayFlipAnimationAsync();
  void PlaySelectAnimation();
  bool CanCardBeClicked() const;
  void ProcessAdComplete();
  // The rewarded ad of an elite pick: ignored while one shows or without a stage; hidden when no
  // ad pick is allowed; `granted` runs when the ad completes (at once without an ad manager).
  void StartRewardedAdPick(std::function<void()> granted);
  engine::Task<> StoreOriginalPositionLater();

  // Rest-scale and rest-position rules.
  void ApplyRestScaleRule();
  void ApplyRestPosition();
  // The root back to rest (position rule, scale, no world rotation).
  void RestoreRoot();
  void ResetCardVisualTransform(bool resetScale, bool resetRotation);
  void SetCardScale(engine::Vector2 scale);
  void SetCardRotation(engine::Vector3 rotation);
  void ApplyCardPose();
  void SetRootScale(engine::Vector2 scale);
  // Targets the tween at the card visual and ends it with the view or the visual.
  engine::TweenPtr OnCardVisual(engine::TweenPtr tween);
  std::function<engine::Vector2()> CardScaleGetter();
  std::function<void(const engine::Vector2&)> CardScaleSetter();
  std::function<engine::Vector2()> RootScaleGetter();
  std::function<void(const engine::Vector2&)> RootScaleSetter();
  engine::TweenPtr RotateCard(engine::Vector3 end, float duration);
  engine::TweenPtr ScaleCard(engine::Vector2 end, float duration);
  engine::TweenPtr PunchCardScale(engine::Vector2 punch, float duration, int32_t vibrato, float elasticity);
  void KillSequences();
  void CompleteAndKillRootTweens(bool stopShake);
  // The view face down over the card (kept hidden), the back shown and the ad button hidden.
  void LieFaceDown(int32_t cardIndex, CardPtr card, bool autoFlip);
  // A face-down card shows no hero: the icon loses its sprite and turns transparent, so no blank
  // box is drawn where the picture was.
  void ClearCardIcon();
  // LieFaceDown with the shown card forgotten; false (logged) without a card.
  bool TakeFaceDownCard(int32_t cardIndex, CardPtr card, bool autoFlip);
  // The card behind a face-down view, decided now by `select` on the card manager found by
  // `lookup` when none is kept yet; false (logged) when neither gives one.
  bool DecideHiddenCard(const std::function<CardManager*()>& lookup, CardPtr (CardManager::*select)(int32_t));
  // The first half of a flip (the card turned edge-on over `halfSeconds`, in-quad) and, at its
  // end, the face or the back; null without a card visual. The caller adds the rest and runs it.
  engine::SequencePtr StartFlipSequence(float halfSeconds);
  // Waits for a flip; a failure of the wait comes back instead of being thrown.
  static engine::Task<std::exception_ptr> WaitForFlip(engine::SequencePtr sequence);
  // The pick's state forgotten (face up, no ad, no shake, not selected, no index, no hidden
  // card) and the back, the ad button, the selection mark and the type visuals hidden.
  void ClearPickState();
  // The root at rest, the shake over and the card visual straight.
  void SettleAtRest();
  static void RestoreCanvasGroup(engine::CanvasGroup* group);
  // The service of the battle's accessor (null when it has none).
  template <class T>
  static T* LookupService() {
    T* found = nullptr;
    ServiceAccessor::TryGet<T>(found);
    return found;
  }
  static void SetObjectActive(engine::GameObject* go, bool active);
  void BindInfoButtons(bool bind);

  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Vector2 _originalScale = engine::Vector2::one();
  engine::Vector2 _originalPosition{};
  engine::Vector2 _cardOriginalScale = engine::Vector2::one();
  engine::Vector3 _cardOriginalRotation{};
  engine::Vector2 _cardScale = engine::Vector2::one();
  engine::Vector3 _cardRotation{};
  engine::SequencePtr _animationSequence;
  engine::SequencePtr _shakeSequence;

  CardPtr _cardData;
  CardPtr _hiddenCardData;
  int32_t _cardIndex = -1;
  bool _isFlipped = false;
  bool _isRevealed = false;
  bool _autoFlip = false;
  bool _isShakeAnimationActive = false;
  bool _isBossSelection = false;
  bool _isAdButtonActive = false;
  bool _isProcessingAd = false;
  // The rewarded-ad manager found when the view started (an application-long manager), or null.
  IRewardedAdManager* _rewardedAdManager = nullptr;
  bool _isSelected = false;
  bool _isHordeMode = false;
};

}  // namespace game
