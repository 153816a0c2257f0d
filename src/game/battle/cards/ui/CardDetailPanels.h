#pragma once
// The card detail popups that explain one in-battle card, in battle over the pick screens and the
// selected-cards panel and in the lobby over the hero upgrade screens:
//  - CardDetailScreen: what every kind shares (popup layer, active on load, destroyed on hide, so
//    each opening builds a fresh panel; the background button closes it with the click sound; the
//    title and its type-tinted background; the unit icon of a hero; the animated kinds' show
//    (fade 0.3 s out-quad, then scale 0.3 s out-back) and hide (scale 0.2 s in-back, then fade
//    0.2 s out-quad) on unscaled time);
//  - NormalCardDetailPanel: [card, optional boxed ECardType to present] — title by type
//    ("label_spawn" … "label_combo"), name, description, rank, hero icon, the type's colour with the
//    frame 30 % toward opaque black, one frame decoration per type;
//  - CombineCardDetailPanel: [combination card] — "조합 카드", the card's own hero and rank, the
//    condition hero and rank read from the card's combineCondition, and the resulting card;
//  - CardDetailPanelBase: the base of a detail panel that lives inside another screen (Show and
//    Hide with the same animations; no panel of the game derives from it yet).
// The panels never touch the time scale. Missing layout elements are skipped. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"
#include "game/battle/cards/ECardType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/units/CardDataSO.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The shared fields and behaviour of the detail popups.
class CardDetailScreen : public UIBase {
 public:
  engine::Ref<engine::GameObject> _panelRoot;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::CanvasGroup> _panelCanvasGroup;
  engine::Ref<engine::Text> _panelTitleText;
  engine::Ref<engine::Image> _titleBackground;
  engine::Ref<engine::Transform> _contentTransform;

  void OnBackgroundClicked();

  // The frame colour: c moved 30 % of the way toward opaque black.
  static engine::Color DarkenTowardBlack(engine::Color c);
  static const char* GetPanelTitleByCardType(ECardType cardType);
  // The unit icon of a hero into the image; a missing sprite leaves the image as it was.
  static void SetUnitIcon(engine::Image* image, EUnitType unitType);
  static void SetText(engine::Text* text, const std::string& value);
  static void SetActive(engine::GameObject* go, bool active);
  static void SetColor(engine::Image* image, engine::Color color);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  virtual void InitializePanel();
  void SetupButtons();
  void SetPanelTitle(const std::string& title, ECardType cardType);
  // The animated kinds: start transparent at scale 0, then the show and hide sequences.
  void PrepareAnimatedStart();
  engine::Task<> PlayAnimatedShow();
  engine::Task<> PlayAnimatedHide();
};

class NormalCardDetailPanel : public CardDetailScreen {
 public:
  engine::Ref<engine::Text> _cardNameText;
  engine::Ref<engine::Text> _cardDescriptionText;
  engine::Ref<engine::Text> _cardRankText;
  engine::Ref<engine::Image> _cardIcon;
  engine::Ref<engine::Image> _cardBackground;
  engine::Ref<engine::Image> _cardFrame;
  engine::Ref<engine::GameObject> _normalSpawnFrame;
  engine::Ref<engine::GameObject> _chainFrame;
  engine::Ref<engine::GameObject> _combineFrame;
  engine::Ref<engine::GameObject> _promotionFrame;

  engine::Task<> OpenedAsync(UIParams param) override;
  const std::shared_ptr<CardDataSO>& CurrentCard() const { return _currentCardData; }
  ECardType CurrentCardType() const { return _currentCardType; }

 protected:
  void InitializePanel() override;

 private:
  void UpdateCardDisplay();
  void DeactivateAllFrames();

  std::shared_ptr<CardDataSO> _currentCardData;
  ECardType _currentCardType = ECardType::Common;
};

class CombineCardDetailPanel : public CardDetailScreen {
 public:
  static constexpr const char* TITLE = "조합 카드";

  engine::Ref<engine::GameObject> _selfUnitContainer;
  engine::Ref<engine::Image> _selfUnitIcon;
  engine::Ref<engine::Image> _selfUnitRankIcon;
  engine::Ref<engine::Image> _selfUnitBackground;
  engine::Ref<engine::GameObject> _conditionUnitContainer;
  engine::Ref<engine::Image> _conditionUnitIcon;
  engine::Ref<engine::Image> _conditionUnitRankIcon;
  engine::Ref<engine::Image> _conditionUnitBackground;
  engine::Ref<engine::GameObject> _resultCardContainer;
  engine::Ref<engine::Image> _resultCardIcon;
  engine::Ref<engine::Text> _resultCardName;
  engine::Ref<engine::Text> _resultCardDescription;
  engine::Ref<engine::Text> _resultCardRankText;
  engine::Ref<engine::Image> _resultCardBackground;

  engine::Task<> OpenedAsync(UIParams param) override;
  const std::shared_ptr<CardDataSO>& MainCard() const { return _mainCardData; }

 private:
  void UpdateCombineDisplay();

  std::shared_ptr<CardDataSO> _mainCardData;
};

// A detail panel inside another screen: hidden (root off) or showing.
class CardDetailPanelBase : public engine::Component {
 public:
  // stays empty: these are the layout of a derived panel's template, and no panel of the game
  // derives from this base (every detail kind is a CardDetailScreen); each step skips what is absent.
  engine::Ref<engine::GameObject> _panelRoot;           // stays empty (see above)
  engine::Ref<engine::Button> _backgroundButton;        // stays empty (see above)
  engine::Ref<engine::CanvasGroup> _panelCanvasGroup;   // stays empty (see above)
  engine::Ref<engine::Text> _panelTitleText;            // stays empty (see above)
  engine::Ref<engine::Image> _titleBackground;          // stays empty (see above)
  engine::Ref<engine::Transform> _contentTransform;

  virtual engine::Task<> Hide();
  virtual engine::Task<> Show();
  virtual void SetPanelTitle(const std::string& title, ECardType cardType);
  bool IsShowing() const { return _isShowing; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void InitializePanel();
  virtual engine::Task<> PlayShowAnimation();
  virtual engine::Task<> PlayHideAnimation();
  void SetupButtons();

  bool _isShowing = false;
  engine::SequencePtr _animationSequence;
};

}  // namespace game
