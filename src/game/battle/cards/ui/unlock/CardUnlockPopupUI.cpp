/*
 * Announces newly unlocked cards in a popup that survives hiding and is used again. Content comes
 * either through the opening values or through the opener bound by Install, and both ways end in
 * the list form of ShowCardsUnlock, which rebuilds the cells. A tap on the background plays the
 * hide animation, whose end asks the UI manager to hide the popup; Closed then clears the cells,
 * brings back the tutorial blocker and runs the caller's action. Show and hide share
 * _animationSequence, so starting one stops the other.
 */
#include "game/battle/cards/ui/unlock/CardUnlockPopupUI.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/units/CardDataSO.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"
#include "game/ui/widgets/units/UnitCardItem.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// What the upgrade managers reach through ICardUnlockPopup: the popup shown with no values, then
// its content set.
class CardUnlockPopupOpener final : public ICardUnlockPopup {
 public:
  void ShowCardsUnlock(const std::vector<std::shared_ptr<CardDataSO>>& cards, const std::string& unitName,
                       std::function<void()> onClose) override {
    // Without a UI manager or a popup the call shows nothing, and onClose is not run.
    UIManager* ui = FindRootManager<UIManager>();
    if (ui == nullptr) return;
    if (CardUnlockPopupUI* popup = ui->Show<CardUnlockPopupUI>()) popup->ShowCardsUnlock(cards, unitName, std::move(onClose));
  }
};

}  // namespace

// The opener is static because the installer is given its address. An opener bound earlier is
// kept, so calling this again changes nothing.
void CardUnlockPopupUI::Install() {
  static CardUnlockPopupOpener opener;
  ICardUnlockPopup* bound = nullptr;
  if (pellum::MainInstaller::TryResolve<ICardUnlockPopup>(bound) && bound != nullptr) return;
  pellum::MainInstaller::Bind<ICardUnlockPopup>(&opener);
}

// ---- life ----

void CardUnlockPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = false;
  if (engine::Button* button = _backgroundButton.Get()) {
    button->onClick.Clear();
    button->onClick.Add(this, &CardUnlockPopupUI::OnConfirmClicked);
  }
  // Starts invisible, scaled to zero and closed to taps; the show animation leads out of this
  // state.
  if (engine::CanvasGroup* group = _popupCanvasGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(0.0f);
  if (engine::RectTransform* container = _popupContainer.Get()) container->SetLocalScale({0.0f, 0.0f});
}

void CardUnlockPopupUI::OnDestroy() {
  StopAnimation();
  ClearCardItems();
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
}

// The values are, in order, one card or a card list, the unit's name and the close action. With no
// values the content is left alone and only the animation plays, which is the opener's case: it
// sets the content itself.
void CardUnlockPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (UIManager* ui = FindRootManager<UIManager>(); ui != nullptr && ui->IsOpened<TutorialBlockerUI>() != nullptr) {
    ui->Hide<TutorialBlockerUI>();
    // Set only when a blocker was open and has been hidden here, so Closed does not show one that
    // was not there before.
    _shouldRestoreTutorialBlocker = true;
  }
  if (!param.empty() && param[0].has_value()) {
    const std::optional<std::string> name = UIParamTextAt(param, 1);
    // Points into the local optional, which lives until the content calls below have copied the
    // name.
    const std::string* unitName = name ? &*name : nullptr;
    OnCloseCallback onClose;
    if (const auto* action = UIParamAt<OnCloseCallback>(param, 2)) onClose = *action;
    if (const auto* card = UIParamAt<std::shared_ptr<CardDataSO>>(param, 0)) {
      ShowCardUnlock(*card, unitName, std::move(onClose));
    } else if (const auto* cards = UIParamAt<CardList>(param, 0)) {
      ShowCardsUnlock(cards, unitName, std::move(onClose));
    }
  }
  PlayShowAnimation();
}

void CardUnlockPopupUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  ClearCardItems();
  // The blocker is back before the action runs, so the action finds the screens as they were
  // before the popup.
  if (_shouldRestoreTutorialBlocker) {
    if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<TutorialBlockerUI>();
    _shouldRestoreTutorialBlocker = false;
  }
  // The action stays set until the next content; a copy, in case it shows the popup again.
  if (OnCloseCallback onClose = _onCloseCallback) onClose();
}

// ---- content ----

std::string CardUnlockPopupUI::BuildMessage(size_t count, const std::string& unitName) {
  // Example: 3 cards for "Marine" give "Marine has 3 new cards unlocked!". With 0 cards the name
  // is not used.
  if (count == 1) return unitName + " has a new card unlocked!";
  if (count == 0) return "A new card has been unlocked!";
  return engine::Format("{0} has {1} new cards unlocked!", unitName, static_cast<int32_t>(count));
}

// Null cards mean an empty list and a null name means DEFAULT_UNIT_NAME. All three values are
// replaced on each call, so an empty onClose also removes the action of an earlier showing.
void CardUnlockPopupUI::ShowCardsUnlock(const CardList* cards, const std::string* unitName, OnCloseCallback onClose) {
  _unlockedCards = cards != nullptr ? *cards : CardList{};
  _unitName = unitName != nullptr ? *unitName : std::string(DEFAULT_UNIT_NAME);
  _onCloseCallback = std::move(onClose);
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText(TITLE_KEY));
  if (engine::Text* message = _messageText.Get()) message->SetText(BuildMessage(_unlockedCards.size(), _unitName));

  ClearCardItems();
  engine::Transform* container = _cardContainer.Get();
  if (container == nullptr || _cardItemPrefab == nullptr) return;
  for (const std::shared_ptr<CardDataSO>& card : _unlockedCards) {
    if (card == nullptr) continue;
    auto* cell = engine::Object::Instantiate<UnitCardItem>(*_cardItemPrefab, container);
    if (cell == nullptr) continue;
    // The cards are displayed as unlocked, and the cells get no detail display.
    cell->Initialize(UnitCardDisplayData::CreateFromCardData(card, true, card->unitLevelLimit), nullptr);
    _spawnedCardItems.emplace_back(cell);
  }
}

void CardUnlockPopupUI::ShowCardUnlock(std::shared_ptr<CardDataSO> card, const std::string* unitName,
                                       OnCloseCallback onClose) {
  // Wraps the card in a list of one, so that both forms share the same path.
  const CardList cards{std::move(card)};
  ShowCardsUnlock(&cards, unitName, std::move(onClose));
}

void CardUnlockPopupUI::ClearCardItems() {
  for (const engine::Ref<UnitCardItem>& item : _spawnedCardItems) {
    // Destroyed at once, not later, because new cells may be put into the same container right
    // after this.
    if (UnitCardItem* cell = item.Get()) engine::Object::DestroyImmediate(cell->gameObject());
  }
  _spawnedCardItems.clear();
}

// ---- animations ----

void CardUnlockPopupUI::StopAnimation() {
  if (_animationSequence) _animationSequence->Kill();
  _animationSequence.reset();
}

// The three tweens run side by side: with a _showDuration of 0.5 the background is opaque after
// 0.15 s, while scale and popup alpha take the full 0.5 s. The OutBack ease carries the scale a
// little past 1 before it settles.
void CardUnlockPopupUI::PlayShowAnimation() {
  StopAnimation();
  _animationSequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get())
    _animationSequence->Append(engine::Tweens::Fade(background, 1.0f, 0.3f * _showDuration));
  engine::RectTransform* container = _popupContainer.Get();
  engine::CanvasGroup* group = _popupCanvasGroup.Get();
  if (group != nullptr) {
    // Taps wait for the end of this showing, also when the popup is shown again after a hide.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  if (container != nullptr && group != nullptr) {
    // The scale restarts from zero on each showing, since the popup object is kept between
    // showings.
    container->SetLocalScale({0.0f, 0.0f});
    _animationSequence->Join(engine::Tweens::Scale(container, 1.0f, _showDuration)->SetEase(engine::Ease::OutBack));
    _animationSequence->Join(engine::Tweens::Fade(group, 1.0f, _showDuration));
  }
  // The sequence may outlast the group, so the callback holds a Ref and checks it before opening
  // the popup to taps.
  engine::Ref<engine::CanvasGroup> popupGroup(group);
  _animationSequence->OnComplete([popupGroup] {
    if (engine::CanvasGroup* shown = popupGroup.Get()) {
      shown->SetInteractable(true);
      shown->SetBlocksRaycasts(true);
    }
  });
  _animationSequence->SetUpdate(engine::TweenTime::Scaled);
  // Ties the sequence to this component, so that it does not go on after the popup is destroyed.
  engine::Tweens::Link(*_animationSequence, this);
}

void CardUnlockPopupUI::OnConfirmClicked() {
  if (engine::CanvasGroup* group = _popupCanvasGroup.Get()) {
    // The popup's group stops taking input before the hide animation starts, not at its end.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  PlayHideAnimation();
}

void CardUnlockPopupUI::PlayHideAnimation() {
  StopAnimation();
  _animationSequence = engine::Tweens::Sequence();
  engine::RectTransform* container = _popupContainer.Get();
  engine::CanvasGroup* group = _popupCanvasGroup.Get();
  // Scale and alpha shrink together from wherever they stand, so a hide begun during the show
  // animation carries on from there.
  if (container != nullptr && group != nullptr) {
    _animationSequence->Append(engine::Tweens::Scale(container, 0.0f, _hideDuration)->SetEase(engine::Ease::InBack));
    _animationSequence->Join(engine::Tweens::Fade(group, 0.0f, _hideDuration));
  }
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get())
    _animationSequence->Join(engine::Tweens::Fade(background, 0.0f, _hideDuration));
  // The popup is hidden only when the animation is done. The callback captures nothing and looks
  // the UI manager up at that moment, since it may be gone by then.
  _animationSequence->OnComplete([] {
    if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<CardUnlockPopupUI>();
  });
  _animationSequence->SetUpdate(engine::TweenTime::Scaled);
  engine::Tweens::Link(*_animationSequence, this);
}

}  // namespace game
