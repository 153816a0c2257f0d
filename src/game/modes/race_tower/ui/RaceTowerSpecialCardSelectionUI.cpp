/*
 * Draws a batch of cards, reveals it on spinning reels, grants it and closes the screen. Opened
 * freezes game time and calls RefreshSlots, which draws the batch before anything moves;
 * SpinAllSlotsAsync then scrolls each reel until its result face rests in the middle. The end of a
 * spin unlocks the buttons and starts the countdown, and from there either a reroll leads back to
 * RefreshSlots or the confirm button or countdown leads to GrantCardsAndCloseAsync, which restores
 * game time and reports completion. _isAnimating, _isProcessingAd and _isClosing keep these paths
 * from overlapping. Since the time scale is 0 throughout, waits and tweens run on unscaled time,
 * and coroutines check their Ref after an await because the screen may have been destroyed
 * meanwhile.
 */
#include "game/modes/race_tower/ui/RaceTowerSpecialCardSelectionUI.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/units/CardDataSO.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/race_tower/IRouletteCardProvider.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/WidgetSetters.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"

namespace game {

namespace {

constexpr const char* SC_LOG = "[RaceTowerSpecialCardSelectionUI] ";

// Must be called from inside a catch block: it reads std::current_exception, which is null
// anywhere else.
void ScLogFault(const char* what) {
  RLog::LogError(std::string(SC_LOG) + what + RLog::MessageOf(std::current_exception()));
}

}  // namespace

// ================================================================ one card face

std::optional<std::string> RaceTowerRouletteItemUI::GetUnitIconPath(EUnitType unitType) {
  // Indexed by the numeric value of EUnitType, so the entries must stay in the order of that enum.
  // Value 3, for instance, gives "Sprites/Units/DrFrost".
  static constexpr const char* PATHS[] = {
      "Sprites/Units/Marine",  "Sprites/Units/Turret", "Sprites/Units/Archon", "Sprites/Units/DrFrost",
      "Sprites/Units/Marauder", "Sprites/Units/Templer", "Sprites/Units/Dragoon", "Sprites/Units/Vessel",
      "Sprites/Units/Carrier", "Sprites/Units/Vordan", "Sprites/Units/Ninja",  "Sprites/Units/Thor",
      "Sprites/Units/AirMan"};
  const auto index = static_cast<int32_t>(unitType);
  // A unit type beyond the table gives nullopt rather than a wrong path, and SetCardData then
  // leaves the icon as it was.
  if (index < 0 || index >= static_cast<int32_t>(std::size(PATHS))) return std::nullopt;
  return PATHS[index];
}

// The face passes itself along with the click, so the screen can use one handler for the faces of
// all reels.
void RaceTowerRouletteItemUI::Awake() {
  if (engine::Button* button = _clickButton.Get()) button->onClick.Add(this, [this] { OnClicked.Invoke(this); });
}

void RaceTowerRouletteItemUI::OnDestroy() {
  if (engine::Button* button = _clickButton.Get()) button->onClick.RemoveAll(this);
}

// Marks the face as filled before looking at the card. With a null card the pictures stay as they
// were, which is why the screen's click handler checks the card as well as IsEmpty.
void RaceTowerRouletteItemUI::SetCardData(CardPtr card) {
  _cardData = std::move(card);
  _isEmpty = false;
  if (!_cardData) return;
  if (engine::Image* icon = _unitIconImage.Get()) {
    if (const auto path = GetUnitIconPath(_cardData->targetUnit)) {
      // The icon changes only when the sprite really loads; a failed load keeps the former
      // picture.
      if (auto sprite = ResourceUtility::LoadSprite(*path)) {
        icon->SetSprite(std::move(sprite));
        icon->SetColor(engine::Color::White());
      }
    }
  }
  if (engine::Image* frame = _frameImage.Get()) {
    // A Combo card without a combo frame assigned falls back to the default frame.
    frame->SetSprite(_cardData->cardType == ECardType::Combo && _comboFrameSprite ? _comboFrameSprite : _defaultFrameSprite);
  }
  if (engine::Image* background = _backgroundImage.Get()) {
    // Starts from the default and replaces it only when the card type has its own background
    // assigned, so a missing sprite never blanks the face.
    std::shared_ptr<const engine::Sprite> chosen = _defaultBackground;
    if (_cardData->cardType == ECardType::Chain && _chainBackground) chosen = _chainBackground;
    if (_cardData->cardType == ECardType::Promotion && _promotionBackground) chosen = _promotionBackground;
    background->SetSprite(std::move(chosen));
  }
}

// Drops the card and puts frame and background back to their defaults, because faces are reused
// and may still wear the look of a Combo, Chain or Promotion card. A null sprite leaves the icon
// untouched.
void RaceTowerRouletteItemUI::SetEmpty(std::shared_ptr<const engine::Sprite> sprite) {
  _cardData.reset();
  _isEmpty = true;
  if (engine::Image* icon = _unitIconImage.Get(); icon != nullptr && sprite) {
    icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
  }
  if (engine::Image* frame = _frameImage.Get()) frame->SetSprite(_defaultFrameSprite);
  if (engine::Image* background = _backgroundImage.Get()) background->SetSprite(_defaultBackground);
}

void RaceTowerRouletteItemUI::SetInteractable(bool on) {
  if (engine::Button* button = _clickButton.Get()) button->SetInteractable(on);
}

// A face without a button counts as not interactable.
bool RaceTowerRouletteItemUI::IsInteractable() const {
  const engine::Button* button = _clickButton.Get();
  return button != nullptr && button->interactable();
}

void RaceTowerRouletteItemUI::SetSpinning(bool on) { widgets::Show(_spinningEffect, on); }

// ================================================================ detail panel

CardChoiceUI* RaceTowerCardDetailPanelView::GetCardChoiceUI() const { return _cardChoiceUI.Get(); }

void RaceTowerCardDetailPanelView::Awake() {
  if (engine::Button* dim = _dimButton.Get()) dim->onClick.Add(this, [this] { Hide(); });
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) group->SetInteractable(false);
  gameObject()->SetActive(false);
}

// The sequence works on the panel's own image and transform, so it is killed before they go away.
void RaceTowerCardDetailPanelView::OnDestroy() {
  if (_currentSequence) _currentSequence->Kill();
  if (engine::Button* dim = _dimButton.Get()) dim->onClick.RemoveAll(this);
}

void RaceTowerCardDetailPanelView::Show(std::shared_ptr<CardDataSO> card) {
  if (!card) return;
  // A hide may still be running; it drives the same alpha and scale as the show, so it has to stop
  // first.
  if (_currentSequence) _currentSequence->Kill();
  gameObject()->SetActive(true);
  if (CardChoiceUI* view = _cardChoiceUI.Get()) view->SetCardData(std::move(card));
  engine::Image* dim = _dimBackground.Get();
  engine::RectTransform* panel = _panelRoot.Get();
  // Both start values are set by hand, so the opening always plays from fully clear and zero size,
  // even when the panel is shown again halfway through another tween.
  if (dim != nullptr) {
    engine::Color c = dim->color();
    c.a = 0.0f;
    dim->SetColor(c);
  }
  if (panel != nullptr) panel->SetLocalScale({0.0f, 0.0f});
  // Joined tweens run side by side. OutBack carries the scale a little past 1 before it settles.
  _currentSequence = engine::Tweens::Sequence();
  if (dim != nullptr) _currentSequence->Join(engine::Tweens::Fade(dim, DimAlpha, DimFadeDuration));
  if (panel != nullptr) _currentSequence->Join(engine::Tweens::Scale(panel, 1.0f, ShowScaleDuration)->SetEase(engine::Ease::OutBack));
  // The screen holds the time scale at 0, and a tween on scaled time would never advance.
  _currentSequence->SetUpdate(engine::TweenTime::Unscaled);
}

void RaceTowerCardDetailPanelView::Hide() {
  // Hiding a closed panel does nothing, so OnPanelClosed is not raised and no closing sound plays.
  // GrantCardsAndCloseAsync relies on this, as it calls Hide whether or not the panel is open.
  if (!gameObject()->activeSelf()) return;
  if (_currentSequence) _currentSequence->Kill();
  engine::Image* dim = _dimBackground.Get();
  engine::RectTransform* panel = _panelRoot.Get();
  // The tween may outlive the panel, so its end callback holds a Ref and checks it instead of
  // capturing a bare pointer.
  engine::Ref<RaceTowerCardDetailPanelView> self(this);
  const auto finish = [self] {
    if (RaceTowerCardDetailPanelView* view = self.Get()) {
      view->gameObject()->SetActive(false);
      view->OnPanelClosed.Invoke();
    }
  };
  // With nothing to animate the panel closes at once, and listeners still get their event.
  if (dim == nullptr && panel == nullptr) {
    finish();
    return;
  }
  _currentSequence = engine::Tweens::Sequence();
  if (panel != nullptr) _currentSequence->Join(engine::Tweens::Scale(panel, 0.0f, HideScaleDuration)->SetEase(engine::Ease::InBack));
  if (dim != nullptr) _currentSequence->Join(engine::Tweens::Fade(dim, 0.0f, HideFadeDuration));
  _currentSequence->SetUpdate(engine::TweenTime::Unscaled);
  // The object is switched off only after the animation; doing it earlier would cut the closing
  // movement short.
  _currentSequence->OnComplete(finish);
}

// ================================================================ the screen

void RaceTowerSpecialCardSelectionUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _confirmButton.Get()) b->onClick.Add(this, [this] { OnConfirmButtonClicked(); });
  if (engine::Button* b = _watchAdButton.Get()) b->onClick.Add(this, [this] { OnWatchAdButtonClicked(); });
  if (RaceTowerCardDetailPanelView* panel = _cardDetailPanel.Get())
    panel->OnPanelClosed.Add(this, [this] { OnCardDetailPanelClosed(); });
  // The strip's cells are collected in the same order as Faces returns them, so one index means
  // the same face in _itemRects, Faces, _resultItemArrayIndices and _targetCardIndices.
  for (int32_t k = 0; k < REEL_COUNT; ++k) {
    std::vector<engine::Ref<engine::RectTransform>> rects;
    for (RaceTowerRouletteItemUI* face : Faces(k)) {
      rects.emplace_back(face->gameObject()->GetComponent<engine::RectTransform>());
      face->OnClicked.Add(this, [this](RaceTowerRouletteItemUI* item) { OnRouletteItemClicked(item); });
    }
    _itemRects[static_cast<size_t>(k)].SetCells(std::move(rects));
  }
  float height = 0.0f;
  if (const std::vector<RaceTowerRouletteItemUI*> first = Faces(0); !first.empty())
    if (const auto* rect = first.front()->gameObject()->GetComponent<engine::RectTransform>()) height = rect->rect().height;
  // The distance from one face to the next. It is measured on the first face of reel 0 and used
  // for every reel, so the faces must share one height. A height of 100 with a spacing of 10 gives
  // a step of 110; a missing or zero height falls back to DEFAULT_ITEM_HEIGHT.
  _itemStep = (height > 0.0f ? height : DEFAULT_ITEM_HEIGHT) + _itemSpacing;
}

// Null entries are kept in place so that positions still match the strip's cells; callers have to
// check each face. A reel out of range gives an empty list.
std::vector<RaceTowerRouletteItemUI*> RaceTowerSpecialCardSelectionUI::Faces(int32_t reel) const {
  std::vector<RaceTowerRouletteItemUI*> out;
  if (reel < 0 || reel >= REEL_COUNT) return out;
  for (const auto& ref : _slotItems[static_cast<size_t>(reel)].items) out.push_back(ref.Get());
  return out;
}

// The face that came to rest in the middle after the last snap. The reel must be within 0 and
// REEL_COUNT - 1, because the index array is read before any check.
RaceTowerRouletteItemUI* RaceTowerSpecialCardSelectionUI::GetVisibleItemUI(int32_t reel) const {
  const std::vector<RaceTowerRouletteItemUI*> faces = Faces(reel);
  const auto index = static_cast<size_t>(_targetCardIndices[static_cast<size_t>(reel)]);
  return index < faces.size() ? faces[index] : nullptr;
}

// Card k of the batch belongs to reel k. Reels past the end of the batch get null and so stop on
// an empty face: a batch of one card fills reel 0 alone.
RaceTowerSpecialCardSelectionUI::CardPtr RaceTowerSpecialCardSelectionUI::BatchCard(int32_t reel) const {
  return reel < _currentCardCount ? _pendingCardData[static_cast<size_t>(reel)] : nullptr;
}

void RaceTowerSpecialCardSelectionUI::PlaySound(const std::string& clip) {
  if (!clip.empty()) AudioUtils::RequestPlaySFXUnscaled(clip);
}

// Expects the card provider as the first parameter and the completion callback as the second, both
// optional. The pointer form of any_cast gives null when the stored type differs, so the provider
// must be stored exactly as shared_ptr<IRouletteCardProvider>; a shared_ptr to a derived class
// would not be found.
void RaceTowerSpecialCardSelectionUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Freezes the game behind the screen. GrantCardsAndCloseAsync and OnDestroy both restore the
  // scale.
  engine::Time::SetTimeScale(0.0f);
  // Clears what an earlier opening left, so a missing parameter cannot bring back the old provider
  // or callback.
  _cardProvider.reset();
  _onComplete = {};
  if (!param.empty()) {
    if (const auto* provider = std::any_cast<std::shared_ptr<IRouletteCardProvider>>(&param[0])) _cardProvider = *provider;
  }
  if (param.size() > 1) {
    if (const auto* done = std::any_cast<Completion>(&param[1])) _onComplete = *done;
  }
  _isClosing = false;
  // Comes before RefreshSlots, which reads the card count and the reroll counters from the
  // provider.
  if (_cardProvider) _cardProvider->ResetForNewStage();
  // Makes the first spin lay out every reel afresh; rerolls after it carry on from where the
  // strips stand.
  _slotHasSpun.fill(false);
  UpdateUnitSlots();
  RefreshSlots();
}

void RaceTowerSpecialCardSelectionUI::OnDestroy() {
  CancelSpin();
  if (_autoSelectCts) _autoSelectCts->Cancel();
  // Covers a screen destroyed without going through the grant, which would otherwise leave the
  // game frozen.
  GameSpeedConstants::RestoreTimeScale();
  for (int32_t k = 0; k < REEL_COUNT; ++k)
    for (RaceTowerRouletteItemUI* face : Faces(k))
      if (face != nullptr) face->OnClicked.RemoveAll(this);
  if (RaceTowerCardDetailPanelView* panel = _cardDetailPanel.Get()) panel->OnPanelClosed.RemoveAll(this);
  if (engine::Button* b = _confirmButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _watchAdButton.Get()) b->onClick.RemoveAll(this);
}

// Redraws the unit slots from CardManager's current state. Without a manager they keep what they
// show.
void RaceTowerSpecialCardSelectionUI::UpdateUnitSlots() {
  widgets::Show(_unitSlotsContainer, true);
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (cards == nullptr) return;
  const auto units = cards->GetUnitsInfoBySlot();
  const bool ark = cards->IsArkMode();
  for (size_t k = 0; k < _unitSlotComponents.size(); ++k) {
    UnitSlotComponent* slot = _unitSlotComponents[k].Get();
    if (slot == nullptr) continue;
    // Entry k describes slot k and is empty when no unit stands there.
    if (units[k]) {
      const auto& [index, unit, rank, count] = *units[k];
      slot->SetUnitInfo(unit, rank, count, ark);
    } else {
      slot->SetEmptyState();
    }
  }
}

// ---------------------------------------------------------------- draws and spins

void RaceTowerSpecialCardSelectionUI::RefreshSlots() {
  // Draws a new batch and starts the reels. It serves both the opening and each reroll, and needs
  // the provider for its counts.
  if (!_cardProvider) return;
  widgets::Show(_VFX_onAllSlotSpinning, false);
  const int32_t count = _cardProvider->CalculateRouletteCardCount();
  // The text shows the rerolls left out of the maximum: with a maximum of 3 and 1 used it gets 2
  // and 3.
  const int32_t max = _cardProvider->MaxAdRerollCount();
  widgets::SetText(_adRemainingText, LocalizationManager::GetLocalizedTextFormat(
                                         KEY_REMAINING_REFRESH_COUNT, max - _cardProvider->AdRerollCount(), max));
  widgets::SetText(_refreshFixCountText, LocalizationManager::GetLocalizedTextFormat(
                                             KEY_ROULLETE_GIUDE, _cardProvider->GetNextRerollMinCardCount()));
  // The result is fixed here, before the spin; the reels only reveal it. If the manager is missing
  // or returns no batch, the list stays empty and every reel stops on an empty face.
  _pendingCardData.clear();
  if (CardManager* cards = FindManagerQuietly<CardManager>()) {
    if (std::optional<CardManager::CardList> batch = cards->GetBatchGrantCards(count)) _pendingCardData = *batch;
  }
  // Counts the cards really drawn, which may differ from the number asked for.
  _currentCardCount = static_cast<int32_t>(_pendingCardData.size());
  // The previous spin is stopped before the new one gets a token source of its own, as a source
  // once cancelled cannot be used again.
  CancelSpin();
  _spinCts = std::make_shared<engine::CancellationTokenSource>();
  SpinAllSlotsAsync(_spinCts->Token()).Forget();
}

// Runs all reels together and hands control to the player once the last one has stopped. Clicks
// are ignored in the meantime through _isAnimating.
engine::Task<> RaceTowerSpecialCardSelectionUI::SpinAllSlotsAsync(engine::CancellationToken token) {
  engine::Ref<RaceTowerSpecialCardSelectionUI> self(this);
  _isAnimating = true;
  DisableAllItems();
  // A batch that fills every reel gets its own sound and effect; a smaller one gets the ordinary
  // spin sound.
  if (_currentCardCount < REEL_COUNT) {
    PlaySound(_spinSoundClip);
  } else {
    PlaySound(_allSpinSoundClip);
    widgets::Show(_VFX_onAllSlotSpinning, true);
  }
  std::vector<engine::Task<>> spins;
  for (int32_t k = 0; k < REEL_COUNT; ++k) {
    const SlotMachineItemUI& reel = _slotItems[static_cast<size_t>(k)];
    const engine::GameObject* root = reel.root.Get();
    if (root == nullptr || !root->activeInHierarchy() || Faces(k).empty()) continue;
    float extra = 0.0f;
    // The first spin resets the strip, with the result face already at the middle and no extra
    // distance. Later spins pick a new result face from the strip's present position and must
    // scroll further by its height above the middle.
    if (_slotHasSpun[static_cast<size_t>(k)]) {
      extra = PrepareSlotForRefresh(k);
    } else {
      PopulateSlotItems(k);
    }
    spins.push_back(SpinSingleSlotAsync(k, extra, token));
  }
  try {
    co_await engine::WhenAll(spins);
  } catch (...) {
    // Cancelling is an ordinary end and is not logged. After a real error the method goes on, so
    // the player still gets the buttons back.
    if (!token.IsCancellationRequested()) ScLogFault("스핀 중 오류: ");
  }
  if (!self) co_return;
  _slotHasSpun.fill(true);
  _isAnimating = false;
  // A cancelled spin must not unlock buttons or start the countdown; that is left to whatever
  // cancelled it.
  if (token.IsCancellationRequested()) co_return;
  SetAdButtonState();
  EnableResultItemInteraction();
  TryRestartAutoSelectTimer();
}

// Puts a reel in its starting state: face 0 is the result and lies at the middle, and the others
// hang below it one step apart. With a step of 110 the faces stand at 0, -110, -220 and so on.
void RaceTowerSpecialCardSelectionUI::PopulateSlotItems(int32_t reel) {
  const auto k = static_cast<size_t>(reel);
  _resultItemArrayIndices[k] = 0;
  _targetCardIndices[k] = 0;
  const std::vector<RaceTowerRouletteItemUI*> faces = Faces(reel);
  // The faces start empty; cards appear on them during the scroll as SetRecycledItemCard is called
  // for each.
  for (RaceTowerRouletteItemUI* face : faces)
    if (face != nullptr) face->SetEmpty(_emptySlotSprite);
  _slotFillerCards[k].clear();
  // Asks for one filler card per face for the scroll. They are decoration only and are never
  // granted.
  if (CardManager* cards = FindManagerQuietly<CardManager>())
    if (auto fillers = cards->GetCardChoicesArray(static_cast<int32_t>(faces.size()))) _slotFillerCards[k] = *fillers;
  _slotFillerIndices[k] = 0;
  if (engine::RectTransform* content = _slotItems[k].content.Get()) content->SetAnchoredPosition({0.0f, 0.0f});
  ReelStrip& strip = _itemRects[k];
  for (size_t i = 0; i < strip.Count(); ++i) {
    if (engine::RectTransform* rect = strip.Cell(i)) {
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetPivot({0.5f, 0.5f});
      rect->SetAnchoredPosition({0.0f, -_itemStep * static_cast<float>(i)});
    }
  }
}

// Readies a reel that has already spun, without moving its faces, so the reroll begins from the
// picture the player sees. Returns how far the new result face lies above the middle, for the spin
// to add to its distance.
float RaceTowerSpecialCardSelectionUI::PrepareSlotForRefresh(int32_t reel) {
  const auto k = static_cast<size_t>(reel);
  ReelStrip& strip = _itemRects[k];
  const std::vector<RaceTowerRouletteItemUI*> faces = Faces(reel);
  size_t top = 0;
  // The highest face becomes the next result. With a step of 110 and faces at 110, 0 and -110, the
  // one at 110 is chosen and 110 is returned.
  for (size_t i = 0; i < strip.Count(); ++i)
    if (strip.Has(i) && strip.Y(i) > strip.Y(top)) top = i;
  _resultItemArrayIndices[k] = static_cast<int32_t>(top);
  if (top < faces.size() && faces[top] != nullptr) {
    // The card goes on at once, since this face may scroll into view before it is recycled for the
    // first time.
    if (CardPtr card = BatchCard(reel)) {
      faces[top]->SetCardData(std::move(card));
    } else {
      faces[top]->SetEmpty(_emptySlotSprite);
    }
  }
  // _targetCardIndices still names the face of the previous spin here; SnapToTargetItemAsync
  // changes it only at the end of the new one.
  const float shown = strip.Y(static_cast<size_t>(_targetCardIndices[k]));
  for (size_t i = 0; i < faces.size(); ++i) {
    if (i == top || faces[i] == nullptr) continue;
    // Clears the faces at least one and a half steps from the shown one. Its direct neighbours,
    // one step away, keep their cards so that nothing near the middle changes abruptly.
    if (std::fabs(strip.Y(i) - shown) >= 1.5f * _itemStep) faces[i]->SetEmpty(_emptySlotSprite);
  }
  _slotFillerCards[k].clear();
  if (CardManager* cards = FindManagerQuietly<CardManager>())
    if (auto fillers = cards->GetCardChoicesArray(static_cast<int32_t>(faces.size()))) _slotFillerCards[k] = *fillers;
  _slotFillerIndices[k] = 0;
  return strip.Y(top);
}

// One reel's full run: staggered start, scroll, snap and end effect. The extra distance comes from
// PrepareSlotForRefresh, or is 0 on a first spin.
engine::Task<> RaceTowerSpecialCardSelectionUI::SpinSingleSlotAsync(int32_t reel, float extra,
                                                                    engine::CancellationToken token) {
  engine::Ref<RaceTowerSpecialCardSelectionUI> self(this);
  const auto k = static_cast<size_t>(reel);
  // Reel 0 starts at once and each further reel waits its number times the stagger: at 0.2
  // seconds, reel 2 waits 400 ms.
  if (reel >= 1) {
    co_await engine::Delay(static_cast<int32_t>(std::lround(_slotStaggerDelaySeconds * 1000.0f * static_cast<float>(reel))),
                           engine::DelayType::Unscaled, token);
    if (!self) co_return;
  }
  for (RaceTowerRouletteItemUI* face : Faces(reel))
    if (face != nullptr) face->SetSpinning(true);
  // The spinning effect ends a little before the scroll does. The clamp keeps the delay from going
  // negative when the early stop is longer than the spin.
  const float effectAt = std::max(0.0f, _spinDuration - _spinEffectStopEarlySeconds);
  engine::TweenPtr effectEnd = engine::Tweens::DelayedCall(
      effectAt,
      [self, reel] {
        RaceTowerSpecialCardSelectionUI* screen = self.Get();
        if (screen == nullptr) return;
        for (RaceTowerRouletteItemUI* face : screen->Faces(reel))
          if (face != nullptr) face->SetSpinning(false);
        // Only reel 0 handles the sound, so the end clip plays once per round instead of once per
        // reel.
        if (reel == 0) {
          if (AudioManager* audio = FindManagerQuietly<AudioManager>()) audio->StopSFXByName(screen->_spinSoundClip);
          screen->PlaySound(screen->_spinEndClip);
        }
      },
      true);
  // Whole loops of the strip plus the extra, so that the result face ends at the middle. With a
  // step of 110, 4 faces, 3 cycles and an extra of 110 this is 110 + 110 * 4 * 3 = 1430.
  const float distance =
      extra + _itemStep * static_cast<float>(Faces(reel).size()) * static_cast<float>(_spinScrollCycles);
  // Shared by the tween's getter and setter, and owned by them too, so it stays valid if the
  // coroutine ends before the tween.
  auto scrolled = std::make_shared<float>(0.0f);
  engine::TweenPtr scroll = engine::Tweens::To<float>(
      [scrolled] { return *scrolled; },
      [self, reel, scrolled](const float& value) {
        RaceTowerSpecialCardSelectionUI* screen = self.Get();
        // The tween reports the total distance, while the strip moves by differences: a value of
        // 50 after 30 moves it by 20.
        const float step = value - *scrolled;
        *scrolled = value;
        if (screen == nullptr) return;
        screen->_itemRects[static_cast<size_t>(reel)].MoveDown(step);
        // Recycling follows every movement, so a face that has dropped out at the bottom gets its
        // new place and card in the same update.
        screen->RecycleItems(reel);
      },
      distance, _spinDuration);
  scroll->SetEase(engine::Ease::InOutQuart).SetUpdate(engine::TweenTime::Unscaled);
  // Kept so that CancelSpin can kill the scroll from outside.
  _scrollTweens[k] = scroll;
  // An interrupted wait is not treated as an error; the token check below decides whether the reel
  // still snaps.
  try {
    co_await engine::Tweens::WaitForCompletion(scroll);
  } catch (...) {
  }
  if (!self) co_return;
  // Switches the effect off again in case the scroll ended before the delayed call ran.
  for (RaceTowerRouletteItemUI* face : Faces(reel))
    if (face != nullptr) face->SetSpinning(false);
  if (token.IsCancellationRequested()) co_return;
  co_await SnapToTargetItemAsync(reel);
  if (!self || token.IsCancellationRequested()) co_return;
  ShowSpinEndVfxAsync().Forget();
}

void RaceTowerSpecialCardSelectionUI::RecycleItems(int32_t reel) {
  // One and a half steps below the middle is the limit at which a face is recycled; the callback
  // then gives it the card for its next pass.
  _itemRects[static_cast<size_t>(reel)].Wrap(-1.5f * _itemStep, _itemStep,
                                             [this, reel](size_t face) { SetRecycledItemCard(reel, face); });
}

// Chooses what a recycled face shows. The result face gets the reel's batch card each time round,
// so it already carries the right card when it comes to rest; the others take the fillers in turn.
void RaceTowerSpecialCardSelectionUI::SetRecycledItemCard(int32_t reel, size_t face) {
  const auto k = static_cast<size_t>(reel);
  const std::vector<RaceTowerRouletteItemUI*> faces = Faces(reel);
  if (face >= faces.size() || faces[face] == nullptr) return;
  RaceTowerRouletteItemUI* item = faces[face];
  if (static_cast<int32_t>(face) == _resultItemArrayIndices[k]) {
    if (CardPtr card = BatchCard(reel)) {
      item->SetCardData(std::move(card));
    } else {
      item->SetEmpty(_emptySlotSprite);
    }
    return;
  }
  const std::vector<CardPtr>& fillers = _slotFillerCards[k];
  if (fillers.empty()) {
    item->SetEmpty(_emptySlotSprite);
    return;
  }
  const auto count = static_cast<int32_t>(fillers.size());
  // Goes round the fillers in a circle: with 3 of them the order is 0, 1, 2, 0. A null filler
  // shows an empty face but still uses up its turn.
  const int32_t next = _slotFillerIndices[k] % count;
  if (fillers[static_cast<size_t>(next)]) {
    item->SetCardData(fillers[static_cast<size_t>(next)]);
  } else {
    item->SetEmpty(_emptySlotSprite);
  }
  _slotFillerIndices[k] = (next + 1) % count;
}

// Slides the whole strip so that the result face sits exactly at the middle. From here on
// GetVisibleItemUI returns this face.
engine::Task<> RaceTowerSpecialCardSelectionUI::SnapToTargetItemAsync(int32_t reel) {
  engine::Ref<RaceTowerSpecialCardSelectionUI> self(this);
  const auto k = static_cast<size_t>(reel);
  _targetCardIndices[k] = _resultItemArrayIndices[k];
  ReelStrip& strip = _itemRects[k];
  const auto target = static_cast<size_t>(_targetCardIndices[k]);
  // The strip moves by the opposite of the face's offset: a face resting at 7 needs a slide of -7.
  co_await strip.SlideAsync(-strip.Y(target), _snapDuration, engine::Ease::OutBack);
  if (!self) co_return;
  // Removes any remainder over 0.001 with a slide of zero duration, since the next spin's
  // distances are reckoned from these positions.
  const float rest = strip.Y(target);
  if (std::fabs(rest) > 0.001f) strip.SlideAsync(-rest, 0.0f, engine::Ease::Linear).Forget();
}

// Called by every reel as it stops. Each call cancels the wait of the one before, so the effect
// stays on until the delay after the last reel has run out.
engine::Task<> RaceTowerSpecialCardSelectionUI::ShowSpinEndVfxAsync() {
  engine::Ref<RaceTowerSpecialCardSelectionUI> self(this);
  if (_spinEndVfxCts) _spinEndVfxCts->Cancel();
  auto cts = std::make_shared<engine::CancellationTokenSource>();
  _spinEndVfxCts = cts;
  if (!_VFX_onSpinEnd) co_return;
  widgets::Show(_VFX_onSpinEnd, true);
  PlaySound(_snapSoundClip);
  // A cancelled wait must not hide the effect, because a newer call may just have shown it. The
  // local cts stays this call's own even after _spinEndVfxCts has been replaced.
  const bool cancelled =
      co_await engine::SuppressCancellationThrow(engine::Delay(SPIN_END_VFX_MS, engine::DelayType::Unscaled, cts->Token()));
  if (!self || cancelled) co_return;
  widgets::Show(_VFX_onSpinEnd, false);
}

// Stops everything that moves and hides the effects. It may be called when nothing is spinning, as
// it is on the first draw.
void RaceTowerSpecialCardSelectionUI::CancelSpin() {
  // The token is cancelled before the scrolls are killed, so a coroutine woken by the kill sees
  // the cancellation and does not go on to snap.
  if (_spinCts) _spinCts->Cancel();
  _spinCts.reset();
  if (_spinEndVfxCts) _spinEndVfxCts->Cancel();
  _spinEndVfxCts.reset();
  widgets::Show(_VFX_onAllSlotSpinning, false);
  widgets::Show(_VFX_onSpinEnd, false);
  for (int32_t k = 0; k < REEL_COUNT; ++k) {
    for (RaceTowerRouletteItemUI* face : Faces(k))
      if (face != nullptr) face->SetSpinning(false);
    if (engine::TweenPtr& scroll = _scrollTweens[static_cast<size_t>(k)]) {
      scroll->Kill();
      scroll.reset();
    }
    _itemRects[static_cast<size_t>(k)].KillSlides();
  }
}

// ---------------------------------------------------------------- choosing

void RaceTowerSpecialCardSelectionUI::DisableAllItems() {
  for (int32_t k = 0; k < REEL_COUNT; ++k)
    for (RaceTowerRouletteItemUI* face : Faces(k))
      if (face != nullptr) face->SetInteractable(false);
}

// Leaves only the face at the middle of each reel clickable, and only if it holds a card. All
// others are locked first, since a different face may have been open after the last spin.
void RaceTowerSpecialCardSelectionUI::EnableResultItemInteraction() {
  DisableAllItems();
  for (int32_t k = 0; k < REEL_COUNT; ++k)
    if (RaceTowerRouletteItemUI* face = GetVisibleItemUI(k); face != nullptr && !face->IsEmpty()) face->SetInteractable(true);
}

void RaceTowerSpecialCardSelectionUI::SetAdButtonState() {
  if (engine::Button* b = _watchAdButton.Get()) b->SetInteractable(_cardProvider && _cardProvider->CanReroll());
}

bool RaceTowerSpecialCardSelectionUI::HasAdRemoval() const {
  const MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  return membership != nullptr && membership->HasAdRemoval();
}

// Opens the details of a result card. This stops the countdown for good as far as this spin goes:
// closing the panel only plays a sound and does not restart it.
void RaceTowerSpecialCardSelectionUI::OnRouletteItemClicked(RaceTowerRouletteItemUI* item) {
  if (_isAnimating || _isProcessingAd || item == nullptr || item->IsEmpty() || !item->GetCardData()) return;
  RaceTowerCardDetailPanelView* panel = _cardDetailPanel.Get();
  if (panel == nullptr) return;
  CancelAutoSelectTimer();
  PlaySound(_cardInfoOpenClip);
  panel->Show(item->GetCardData());
}

void RaceTowerSpecialCardSelectionUI::OnCardDetailPanelClosed() { PlaySound(_cardInfoCloseClip); }

void RaceTowerSpecialCardSelectionUI::OnWatchAdButtonClicked() {
  if (_isAnimating || _isProcessingAd || !_cardProvider || !_cardProvider->CanReroll()) return;
  IRewardedAdManager* ads = nullptr;
  CancelAutoSelectTimer();
  // Both flags are raised before the ad is requested, so a second tap or a confirm is ignored
  // while it runs.
  _isAnimating = true;
  _isProcessingAd = true;
  AudioUtils::PlayButtonClick();
  // Without an ad service (a build without ads) the reroll is granted at once.
  if (!ServiceAccessor::TryGet<IRewardedAdManager>(ads) || ads == nullptr) {
    _isProcessingAd = false;
    ApplyAdReroll();
    return;
  }
  engine::Ref<RaceTowerSpecialCardSelectionUI> self(this);
  ads->ShowRewardedAd(
      _cardProvider->AdPlacementKey(),
      [self] {
        // The ad may end after the screen is gone, hence the Ref. Here _isAnimating stays set,
        // because the reroll's own spin clears it when it finishes.
        if (RaceTowerSpecialCardSelectionUI* screen = self.Get()) {
          screen->_isProcessingAd = false;
          screen->ApplyAdReroll();
        }
      },
      [self] {
        // No reroll was granted, so both flags are cleared and the player gets the button and a
        // fresh countdown back.
        if (RaceTowerSpecialCardSelectionUI* screen = self.Get()) {
          screen->_isProcessingAd = false;
          screen->_isAnimating = false;
          screen->SetAdButtonState();
          screen->TryRestartAutoSelectTimer();
        }
      });
}

void RaceTowerSpecialCardSelectionUI::ApplyAdReroll() {
  if (!_cardProvider) return;
  // The reroll is booked before the redraw, because RefreshSlots reads the remaining count and the
  // number of cards from the provider.
  _cardProvider->ConsumeReroll();
  RefreshSlots();
  if (engine::Animator* animator = _slotAnimator.Get()) animator->SetTrigger(NEXT_TRIGGER);
}

// ---------------------------------------------------------------- countdown

void RaceTowerSpecialCardSelectionUI::TryRestartAutoSelectTimer() {
  if (!_cardProvider || !_cardProvider->IsAutoSelectEnabled()) return;
  // Ends an older countdown first; two running together could each trigger a reroll or a grant.
  if (_autoSelectCts) _autoSelectCts->Cancel();
  _autoSelectCts = std::make_shared<engine::CancellationTokenSource>();
  RunAutoSelectTimerAsync(_autoSelectCts->Token()).Forget();
}

void RaceTowerSpecialCardSelectionUI::CancelAutoSelectTimer() {
  if (_autoSelectCts) _autoSelectCts->Cancel();
  _autoSelectCts.reset();
  // Puts the idle title back in place of the seconds last shown.
  widgets::SetText(_title, IDLE_TITLE);
}

// Decides for the player when time runs out. A reroll made here leads to a new spin, whose end
// starts this timer again, so the chain goes on until no reroll is left and the cards are granted.
engine::Task<> RaceTowerSpecialCardSelectionUI::RunAutoSelectTimerAsync(engine::CancellationToken token) {
  engine::Ref<RaceTowerSpecialCardSelectionUI> self(this);
  try {
    if (token.IsCancellationRequested() || _isClosing || !_cardProvider) co_return;
    // Rerolls are used up automatically only for players with ad removal; for others the shown
    // cards are granted.
    const auto rerollOrConfirm = [this] {
      if (HasAdRemoval() && _cardProvider->CanReroll()) {
        ApplyAdReroll();
      } else {
        _grant = GrantCardsAndCloseAsync();
      }
    };
    // Fast progress skips the countdown: it rerolls at once if possible, and otherwise grants
    // after a single frame.
    if (_cardProvider->IsFastAutoProgress()) {
      if (HasAdRemoval() && _cardProvider->CanReroll()) {
        ApplyAdReroll();
        co_return;
      }
      co_await engine::NextFrame(token);
      if (!self || token.IsCancellationRequested() || _isClosing) co_return;
      _grant = GrantCardsAndCloseAsync();
      co_return;
    }
    float remaining = _cardProvider->AutoSelectDurationSeconds();
    // A duration of zero or less skips the loop and decides at once.
    while (remaining > 0.0f && !token.IsCancellationRequested()) {
      // Rounded up, so 2.3 seconds left shows 3 and 0.4 shows 1; the title never reads 0 while
      // time is still running.
      widgets::SetText(_title, engine::Format("{0}", static_cast<int32_t>(std::ceil(remaining))));
      co_await engine::NextFrame(token);
      if (!self) co_return;
      // Scaled delta time would be 0 here and the countdown would never end.
      remaining -= engine::Time::unscaledDeltaTime();
    }
    if (token.IsCancellationRequested() || _isClosing) co_return;
    _cardProvider->EnterFastAutoProgress();
    rerollOrConfirm();
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    ScLogFault("자동 선택 중 오류: ");
  }
}

// ---------------------------------------------------------------- granting

int32_t RaceTowerSpecialCardSelectionUI::GetTargetSlotIndex(const CardPtr& card) {
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (!card || cards == nullptr) return -1;
  const auto units = cards->GetUnitsInfoBySlot();
  if (card->cardType == ECardType::Spawn) {
    // A Spawn card takes the first free slot in this order, beginning with the middle one. With
    // slots 2 and 0 occupied it goes to slot 4.
    for (int32_t slot : {2, 0, 4, 1, 3})
      if (!units[static_cast<size_t>(slot)]) return slot;
    return -1;
  }
  // Any other card goes to the first slot that already holds its target unit.
  for (size_t slot = 0; slot < units.size(); ++slot)
    if (units[slot] && std::get<1>(*units[slot]) == card->targetUnit) return static_cast<int32_t>(slot);
  return -1;
}

// True only while a tap on the confirm button would be accepted: visible, enabled, and with no
// spin, ad or closing under way.
bool RaceTowerSpecialCardSelectionUI::IsAwaitingPlayer() const {
  const engine::GameObject* object = gameObject();
  const engine::Button* confirm = _confirmButton.Get();
  return object != nullptr && object->activeInHierarchy() && !_isAnimating && !_isProcessingAd && !_isClosing &&
         confirm != nullptr && confirm->gameObject()->activeInHierarchy() && confirm->interactable();
}

std::vector<engine::GameObject*> RaceTowerSpecialCardSelectionUI::PlayerChoices() const {
  if (!IsAwaitingPlayer()) return {};
  // IsAwaitingPlayer has already made sure that the button exists.
  return {_confirmButton->gameObject()};
}

void RaceTowerSpecialCardSelectionUI::OnConfirmButtonClicked() {
  if (_isAnimating || _isProcessingAd || _isClosing) return;
  AudioUtils::RequestPlaySFXUnscaled("cardeffect");
  _grant = GrantCardsAndCloseAsync();
}

// Grants the batch, plays the flights to the unit slots and closes. Both the confirm button and
// the countdown end here, and _isClosing lets only the first of them through.
engine::Task<> RaceTowerSpecialCardSelectionUI::GrantCardsAndCloseAsync() {
  if (_isClosing) co_return;
  engine::Ref<RaceTowerSpecialCardSelectionUI> self(this);
  _isClosing = true;
  _isAnimating = true;
  CancelAutoSelectTimer();
  CancelSpin();
  if (RaceTowerCardDetailPanelView* panel = _cardDetailPanel.Get()) panel->Hide();
  if (engine::Button* b = _confirmButton.Get()) b->SetInteractable(false);
  if (engine::Button* b = _watchAdButton.Get()) b->SetInteractable(false);
  DisableAllItems();
  // Works on a copy, because the method is suspended several times while it goes through the
  // cards.
  const std::vector<CardPtr> batch = _pendingCardData;
  if (FindManagerQuietly<CardManager>() != nullptr && !batch.empty()) {
    struct Captured {
      std::optional<EUnitType> unit;
      int32_t rank = 0;
      int32_t count = 0;
      bool present = false;
    };
    // Remembers what the slots show before the grant, to find the changed ones afterwards. It has
    // REEL_COUNT entries and is indexed by unit slot, so there must be no more unit slots than
    // reels.
    std::array<Captured, REEL_COUNT> before;
    for (size_t k = 0; k < _unitSlotComponents.size(); ++k)
      if (const UnitSlotComponent* slot = _unitSlotComponents[k].Get())
        before[k] = {slot->UnitType(), slot->CurrentRank(), slot->SelectionCount(), slot->HasUnit()};
    struct Flight {
      CardPtr card;
      engine::Vector2 start;
      int32_t slot = -1;
    };
    std::vector<Flight> flights;
    for (size_t k = 0; k < batch.size(); ++k) {
      const CardPtr& card = batch[k];
      if (!card) continue;
      // Worked out card by card between the grants, so a later card takes into account what the
      // earlier ones have changed.
      const int32_t slot = GetTargetSlotIndex(card);
      // Without a face or a target slot the card is still granted; only its flight is left out.
      if (RaceTowerRouletteItemUI* face = GetVisibleItemUI(static_cast<int32_t>(k)); face != nullptr && slot >= 0)
        flights.push_back({card, face->transform()->position(), slot});
      // A failed grant is logged and the loop goes on, so one card does not cost the player the
      // rest of the batch.
      try {
        CardManager* cards = FindManagerQuietly<CardManager>();
        if (cards == nullptr) break;
        co_await cards->GrantCardAsync(card);
      } catch (...) {
        ScLogFault("카드 지급 중 오류: ");
      }
      if (!self) co_return;
    }
    // Must follow the capture above, as it overwrites the values that were read from the slots.
    UpdateUnitSlots();
    std::vector<engine::Task<>> flying;
    for (const Flight& f : flights) flying.push_back(PlayCardFlyToSlotAsync(f.card, f.start, f.slot));
    try {
      co_await engine::WhenAll(flying);
    } catch (...) {
      ScLogFault("카드 이동 연출 중 오류: ");
    }
    if (!self) co_return;
    for (size_t k = 0; k < _unitSlotComponents.size(); ++k) {
      UnitSlotComponent* slot = _unitSlotComponents[k].Get();
      if (slot == nullptr || !slot->HasUnit()) continue;
      const Captured& was = before[k];
      // Only slots whose unit, rank or count differs from before play the effect, for example a
      // unit that went from rank 1 to rank 2. A newly filled slot counts as changed.
      if (!was.present || was.unit != slot->UnitType() || was.rank != slot->CurrentRank() ||
          was.count != slot->SelectionCount())
        slot->PlayPaticle();
    }
    co_await engine::Delay(AFTER_GRANT_MS, engine::DelayType::Unscaled);
    if (!self) co_return;
  }
  // Game time runs again before the callback is called, so whatever it starts is not frozen.
  GameSpeedConstants::RestoreTimeScale();
  // Copied before Hide, so the call below does not depend on the screen's own member any more.
  Completion done = _onComplete;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
  if (done) done();
}

// Purely visual: the card has already been granted, so each early return costs only the animation.
// The target slot must lie within _unitSlotComponents.
engine::Task<> RaceTowerSpecialCardSelectionUI::PlayCardFlyToSlotAsync(CardPtr card, engine::Vector2 start, int32_t slot) {
  if (!card || slot < 0 || slot >= static_cast<int32_t>(_unitSlotComponents.size())) co_return;
  UnitSlotComponent* target = _unitSlotComponents[static_cast<size_t>(slot)].Get();
  RaceTowerCardDetailPanelView* panel = _cardDetailPanel.Get();
  if (target == nullptr || panel == nullptr || panel->GetCardChoiceUI() == nullptr) co_return;
  engine::GameObject* copy = engine::Object::Instantiate(CardViewTemplates::CARD_CHOICE_PATH, transform());
  if (copy == nullptr) co_return;
  ++_flightsStarted;
  copy->SetActive(true);
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
  }
  // The position is set after anchors and pivot, so that their change cannot shift the card away
  // from its starting face.
  copy->transform()->SetPosition(start);
  if (CardChoiceUI* view = copy->GetComponent<CardChoiceUI>()) view->SetCardData(card);
  engine::CanvasGroup* group = copy->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = copy->AddComponent<engine::CanvasGroup>();
  // The copy flies above the screen and must not catch taps meant for what lies below.
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  AudioUtils::RequestPlaySFXUnscaled("cardeffect");
  const engine::Vector2 normal = copy->transform()->localScale();
  const engine::Vector2 end = target->transform()->position();
  // The timeline lasts 0.9 seconds: the card grows by a tenth until 0.1, flies to the slot while
  // shrinking to a fifth until 0.6, then fades out. The sizes are multiples of the copy's own
  // scale.
  engine::SequencePtr flight = engine::Tweens::Sequence();
  flight->Insert(0.0f, engine::Tweens::Scale(copy->transform(), normal * 1.1f, 0.1f)->SetEase(engine::Ease::OutQuad));
  flight->Insert(0.1f, engine::Tweens::Move(copy->transform(), end, 0.5f)->SetEase(engine::Ease::InQuad));
  flight->Insert(0.1f, engine::Tweens::Scale(copy->transform(), normal * 0.2f, 0.5f)->SetEase(engine::Ease::InQuad));
  flight->Insert(0.6f, engine::Tweens::Fade(group, 0.0f, 0.3f)->SetEase(engine::Ease::InQuad));
  flight->SetUpdate(engine::TweenTime::Unscaled);
  engine::Ref<engine::GameObject> flying(copy);
  // The copy is removed by the tween itself rather than after the wait, so this does not depend on
  // the coroutine being resumed. The Ref covers a copy already destroyed together with the screen.
  flight->OnComplete([flying] {
    if (engine::GameObject* go = flying.Get()) engine::Object::Destroy(go);
  });
  co_await engine::Tweens::WaitForCompletion(flight);
}

}  // namespace game
