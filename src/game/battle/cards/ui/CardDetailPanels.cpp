/*
 * Fills the card popups from their open parameters and runs their open and close animations. For a
 * CardDetailScreen, OnCreate wires the background button and prepares the layout, then OpenedAsync
 * stores the card and writes it into the widgets; a background click asks the UI manager to hide
 * the panel, and OnDestroy stops what is still running on it. CardDetailPanelBase does not go
 * through the UI manager: it tracks its own showing flag and one animation sequence. The
 * coroutines that use the panel after a wait first check a reference to it, since it may be
 * destroyed meanwhile.
 */
#include "game/battle/cards/ui/CardDetailPanels.h"

#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/Managers.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/WidgetSprites.h"
#include "game/ui/widgets/units/CardVisualConfig.h"

namespace game {

namespace {

// Seconds per tween, not per animation: the popup show plays two of them in a row and takes 0.6 s,
// its hide 0.4 s.
constexpr float DETAIL_SHOW_SECONDS = 0.3f;
constexpr float DETAIL_HIDE_SECONDS = 0.2f;

// Reads one slot of the open parameters, or null when the slot is absent or holds another type.
// The pointer form of any_cast reports a mismatch as null instead of throwing, and it matches the
// exact type: a card boxed as a plain pointer is not found as a shared_ptr. The result points into
// param and is valid no longer than param is.
template <class T>
const T* DetailParam(const UIParams& param, size_t index) {
  if (param.size() <= index) return nullptr;
  return std::any_cast<T>(&param[index]);
}

std::shared_ptr<CardDataSO> DetailCardParam(const UIParams& param) {
  if (const auto* card = DetailParam<std::shared_ptr<CardDataSO>>(param, 0)) return *card;
  return nullptr;
}

// The tween is taken by reference into a coroutine, so the caller's pointer has to live until the
// wait ends. The callers here keep it in a local and await at once. A null tween counts as
// finished.
engine::Task<> AwaitTween(const engine::TweenPtr& tween) {
  if (tween == nullptr) co_return;
  co_await engine::Tweens::WaitForCompletion(tween);
}

}  // namespace

// ------------------------------------------------------------------ shared

void CardDetailScreen::OnCreate() {
  // Written before UIBase::OnCreate, so the base already finds this popup's layer and options when
  // it runs.
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
  UIBase::OnCreate();
  SetupButtons();
  // Virtual, so a derived panel adds its own preparation here, before any card has been handed
  // over.
  InitializePanel();
}

// Tweens still running on the content or the canvas group are stopped, and the click listener
// bound to this object is taken off the button, so nothing calls into the panel after it is gone.
void CardDetailScreen::OnDestroy() {
  if (engine::Transform* content = _contentTransform.Get()) engine::Tweens::Kill(content);
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
}

void CardDetailScreen::InitializePanel() {
  SetActive(_panelRoot.Get(), true);
  // A layout without a content element scales the whole panel instead.
  if (!_contentTransform) _contentTransform = transform();
}

void CardDetailScreen::SetupButtons() {
  engine::Button* button = _backgroundButton.Get();
  if (button == nullptr) return;
  // Cleared first so a repeated setup leaves one listener and one click means one close. Listeners
  // added by others before this point are dropped too.
  button->onClick.Clear();
  button->onClick.Add(this, &CardDetailScreen::OnBackgroundClicked);
}

void CardDetailScreen::OnBackgroundClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  // typeid on the dereferenced this gives the derived type, for instance NormalCardDetailPanel,
  // which is the type the popup was shown under. Naming CardDetailScreen here would not match it.
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide(typeid(*this), UIParams{});
}

engine::Color CardDetailScreen::DarkenTowardBlack(engine::Color c) {
  // Colour channels shrink to 70 %, while alpha covers 30 % of what it lacks to 1. For example
  // (1.0, 0.5, 0.2, 0.5) becomes (0.7, 0.35, 0.14, 0.65); an opaque colour stays opaque.
  return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a + (1.0f - c.a) * 0.3f};
}

// Returns a localization key, not display text; the caller has to look it up. A value outside the
// enum gets the key of a common card.
const char* CardDetailScreen::GetPanelTitleByCardType(ECardType cardType) {
  switch (cardType) {
    case ECardType::Spawn: return "label_spawn";
    case ECardType::Common: return "label_normal";
    case ECardType::Chain: return "label_chain";
    case ECardType::Promotion: return "label_promotion";
    case ECardType::Combo: return "label_combo";
  }
  return "label_normal";
}

void CardDetailScreen::SetUnitIcon(engine::Image* image, EUnitType unitType) {
  if (image == nullptr) return;
  if (auto sprite = LoadSpriteDirect(CardVisualConfig::GetUnitIconPath(unitType))) image->SetSprite(std::move(sprite));
}

void CardDetailScreen::SetText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void CardDetailScreen::SetActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

void CardDetailScreen::SetColor(engine::Image* image, engine::Color color) {
  if (image != nullptr) image->SetColor(color);
}

void CardDetailScreen::SetPanelTitle(const std::string& title, ECardType cardType) {
  SetText(_panelTitleText.Get(), title);
  SetColor(_titleBackground.Get(), CardVisualConfig::GetCardColor(cardType, false));
}

// Puts the panel in the state from which PlayAnimatedShow starts. After this call it stays
// invisible until that animation, or something else, restores alpha and scale.
void CardDetailScreen::PrepareAnimatedStart() {
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::Transform* content = _contentTransform.Get()) content->SetLocalScale({0.0f, 0.0f});
}

// Fades first and scales afterwards. If the content was not prepared at scale 0, it is visible
// during the fade and then jumps to 0 before growing, so PrepareAnimatedStart belongs before this
// call. A missing canvas group or content drops its own step and shortens the animation.
engine::Task<> CardDetailScreen::PlayAnimatedShow() {
  engine::Ref<CardDetailScreen> self(this);
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) {
    group->SetAlpha(0.0f);
    engine::TweenPtr fade = engine::Tweens::Fade(group, 1.0f, DETAIL_SHOW_SECONDS);
    fade->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
    co_await AwaitTween(fade);
  }
  // The popup may have been destroyed while the fade ran; no member may be touched before this
  // check.
  if (!self) co_return;
  if (engine::Transform* content = _contentTransform.Get()) {
    content->SetLocalScale({0.0f, 0.0f});
    engine::TweenPtr scale = engine::Tweens::Scale(content, 1.0f, DETAIL_SHOW_SECONDS);
    scale->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
    co_await AwaitTween(scale);
  }
}

// Mirrors the show in reverse order: the content shrinks away first, then the rest fades out. No
// start values are set, so it continues from the current scale and alpha.
engine::Task<> CardDetailScreen::PlayAnimatedHide() {
  engine::Ref<CardDetailScreen> self(this);
  if (engine::Transform* content = _contentTransform.Get()) {
    engine::TweenPtr scale = engine::Tweens::Scale(content, 0.0f, DETAIL_HIDE_SECONDS);
    scale->SetEase(engine::Ease::InBack).SetUpdate(engine::TweenTime::Unscaled);
    co_await AwaitTween(scale);
  }
  if (!self) co_return;
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) {
    engine::TweenPtr fade = engine::Tweens::Fade(group, 0.0f, DETAIL_HIDE_SECONDS);
    fade->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
    co_await AwaitTween(fade);
  }
}

// ------------------------------------------------------------------ normal

void NormalCardDetailPanel::InitializePanel() {
  CardDetailScreen::InitializePanel();
  // No frame decoration is visible until a card arrives and picks one.
  DeactivateAllFrames();
}

engine::Task<> NormalCardDetailPanel::OpenedAsync(UIParams param) {
  if (std::shared_ptr<CardDataSO> card = DetailCardParam(param)) {
    _currentCardData = card;
    const auto* type = DetailParam<ECardType>(param, 1);
    // The type sent by the opener wins over the card's own. A Promotion card opened as Common gets
    // the common title, colour and frame; without slot 1 the card's own type is used.
    _currentCardType = type != nullptr ? *type : card->cardType;
    UpdateCardDisplay();
  }
  // Nothing is awaited, but this statement is what makes the function a coroutine and so lets it
  // return a Task.
  co_return;
}

void NormalCardDetailPanel::DeactivateAllFrames() {
  SetActive(_normalSpawnFrame.Get(), false);
  SetActive(_chainFrame.Get(), false);
  SetActive(_combineFrame.Get(), false);
  SetActive(_promotionFrame.Get(), false);
}

// Title, tint and frame all follow _currentCardType, not card->cardType, so the three agree even
// when the opener presents the card as another type.
void NormalCardDetailPanel::UpdateCardDisplay() {
  const CardDataSO* card = _currentCardData.get();
  if (card == nullptr) return;
  SetPanelTitle(LocalizationManager::GetLocalizedText(GetPanelTitleByCardType(_currentCardType)), _currentCardType);
  SetText(_cardNameText.Get(), LocalizationManager::GetLocalizedText(card->cardName));
  SetText(_cardDescriptionText.Get(), LocalizationManager::GetLocalizedText(card->cardDescription));
  SetText(_cardRankText.Get(), std::to_string(card->cardRank));
  SetUnitIcon(_cardIcon.Get(), card->targetUnit);
  const engine::Color color = CardVisualConfig::GetCardColor(_currentCardType, false);
  SetColor(_cardBackground.Get(), color);
  SetColor(_cardFrame.Get(), DarkenTowardBlack(color));
  // All off before one goes on, so a second update with another type does not leave two frames
  // visible.
  DeactivateAllFrames();
  switch (_currentCardType) {
    case ECardType::Chain: SetActive(_chainFrame.Get(), true); break;
    case ECardType::Promotion: SetActive(_promotionFrame.Get(), true); break;
    case ECardType::Combo: SetActive(_combineFrame.Get(), true); break;
    default: SetActive(_normalSpawnFrame.Get(), true); break;
  }
}

// ------------------------------------------------------------------ combination card

engine::Task<> CombineCardDetailPanel::OpenedAsync(UIParams param) {
  if (std::shared_ptr<CardDataSO> card = DetailCardParam(param)) {
    _mainCardData = card;
    UpdateCombineDisplay();
  }
  co_return;
}

// The card's own hero and rank appear twice, once as the first ingredient and once on the result.
// Both ingredient heroes get the common colour and the result the combo colour, which sets the two
// steps apart.
void CombineCardDetailPanel::UpdateCombineDisplay() {
  const CardDataSO* card = _mainCardData.get();
  if (card == nullptr) return;
  SetPanelTitle(TITLE, ECardType::Combo);
  const engine::Color common = CardVisualConfig::GetCardColor(ECardType::Common, false);
  SetActive(_selfUnitContainer.Get(), true);
  SetUnitIcon(_selfUnitIcon.Get(), card->targetUnit);
  CardVisualConfig::SetRankIcon(_selfUnitRankIcon.Get(), card->cardRank);
  SetColor(_selfUnitBackground.Get(), common);

  // The rank has a use here just when a hero was parsed. Without one the condition box is hidden,
  // so its icons need no values.
  const auto [unit, rank] = CardManager::ParseCombineCondition(card->combineCondition);
  if (unit.has_value()) {
    SetActive(_conditionUnitContainer.Get(), true);
    SetUnitIcon(_conditionUnitIcon.Get(), *unit);
    CardVisualConfig::SetRankIcon(_conditionUnitRankIcon.Get(), rank);
    SetColor(_conditionUnitBackground.Get(), common);
  } else {
    SetActive(_conditionUnitContainer.Get(), false);
  }

  SetActive(_resultCardContainer.Get(), true);
  SetText(_resultCardName.Get(), LocalizationManager::GetLocalizedText(card->cardName));
  SetText(_resultCardDescription.Get(), LocalizationManager::GetLocalizedText(card->cardDescription));
  SetText(_resultCardRankText.Get(), std::to_string(card->cardRank));
  SetUnitIcon(_resultCardIcon.Get(), card->targetUnit);
  SetColor(_resultCardBackground.Get(), CardVisualConfig::GetCardColor(ECardType::Combo, false));
}

// ------------------------------------------------------------------ in-screen base

void CardDetailPanelBase::Awake() {
  SetupButtons();
  InitializePanel();
}

void CardDetailPanelBase::OnDestroy() {
  // The sequence goes first, then whatever else still runs on its two targets.
  if (_animationSequence) _animationSequence->Kill();
  if (engine::Transform* content = _contentTransform.Get()) engine::Tweens::Kill(content);
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
}

void CardDetailPanelBase::SetupButtons() {
  engine::Button* button = _backgroundButton.Get();
  if (button == nullptr) return;
  button->onClick.Clear();
  // The listener is a lambda that holds a reference instead of a bare this, so a click after the
  // panel is gone does nothing. Hide is started without waiting because a click handler cannot
  // await.
  engine::Ref<CardDetailPanelBase> self(this);
  button->onClick.Add([self] {
    if (CardDetailPanelBase* panel = self.Get()) panel->Hide().Forget();
  });
}

void CardDetailPanelBase::InitializePanel() {
  // The root starts off, which matches the initial _isShowing of false; Show and Hide rely on the
  // two agreeing.
  CardDetailScreen::SetActive(_panelRoot.Get(), false);
  if (!_contentTransform) _contentTransform = transform();
}

engine::Task<> CardDetailPanelBase::Show() {
  if (_isShowing) co_return;
  // Set before the animation, so a second Show during it returns at once instead of restarting it.
  _isShowing = true;
  CardDetailScreen::SetActive(_panelRoot.Get(), true);
  co_await PlayShowAnimation();
}

engine::Task<> CardDetailPanelBase::Hide() {
  if (!_isShowing) co_return;
  _isShowing = false;
  engine::Ref<CardDetailPanelBase> self(this);
  co_await PlayHideAnimation();
  // The root goes off after the animation, because switching it off earlier would cut the
  // animation from view.
  if (self) CardDetailScreen::SetActive(_panelRoot.Get(), false);
}

void CardDetailPanelBase::SetPanelTitle(const std::string& title, ECardType cardType) {
  CardDetailScreen::SetText(_panelTitleText.Get(), title);
  CardDetailScreen::SetColor(_titleBackground.Get(), CardVisualConfig::GetCardColor(cardType, false));
}

engine::Task<> CardDetailPanelBase::PlayShowAnimation() {
  // A hide that is still running would pull the same alpha and scale the other way, so it is
  // stopped before the new values are set.
  if (_animationSequence) _animationSequence->Kill();
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  // Kept in the member so the next animation or OnDestroy can stop it; the local pointer holds
  // this sequence through the wait even if the member is replaced.
  _animationSequence = sequence;
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) {
    group->SetAlpha(0.0f);
    // Joined tweens run side by side, so this show lasts 0.3 s, where the popup's fade and then
    // scale takes 0.6 s.
    sequence->Join(engine::Tweens::Fade(group, 1.0f, DETAIL_SHOW_SECONDS)->SetEase(engine::Ease::OutQuad));
  }
  if (engine::Transform* content = _contentTransform.Get()) {
    content->SetLocalScale({0.0f, 0.0f});
    sequence->Join(engine::Tweens::Scale(content, 1.0f, DETAIL_SHOW_SECONDS)->SetEase(engine::Ease::OutBack));
  }
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, this);
  co_await engine::Tweens::WaitForCompletion(sequence);
}

// Starts from the scale and alpha the stopped animation left, so closing in the middle of a show
// shrinks from there without a jump.
engine::Task<> CardDetailPanelBase::PlayHideAnimation() {
  if (_animationSequence) _animationSequence->Kill();
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  _animationSequence = sequence;
  if (engine::Transform* content = _contentTransform.Get()) {
    sequence->Join(engine::Tweens::Scale(content, 0.0f, DETAIL_HIDE_SECONDS)->SetEase(engine::Ease::InBack));
  }
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) {
    sequence->Join(engine::Tweens::Fade(group, 0.0f, DETAIL_HIDE_SECONDS)->SetEase(engine::Ease::OutQuad));
  }
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, this);
  co_await engine::Tweens::WaitForCompletion(sequence);
}

}  // namespace game
