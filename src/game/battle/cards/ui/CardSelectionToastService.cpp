/*
 * Fills, animates and hides one message panel whose parts are handed in at construction. Showing
 * first cuts a running sequence, then writes texts and pictures and starts a new sequence that
 * hides the panel when it ends. The stored sequence pointer is the shared state: while it is set,
 * a toast counts as showing. Hiding may be called at any time, also when nothing is shown.
 */
#include "game/battle/cards/ui/CardSelectionToastService.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// A missing sprite hides the image object instead of drawing an empty picture; the sprite set
// earlier stays on the image.
void ShowPicture(engine::Image* image, const CardSelectionToastService::SpritePtr& sprite, bool allowed) {
  if (image == nullptr) return;
  const bool show = allowed && sprite != nullptr;
  if (show) image->SetSprite(sprite);
  image->gameObject()->SetActive(show);
}
}  // namespace

CardSelectionToastService::CardSelectionToastService(
    engine::Ref<engine::GameObject> toastMessagePanel, engine::Ref<engine::Text> toastTitleText,
    engine::Ref<engine::Text> toastContentText, engine::Ref<engine::CanvasGroup> toastCanvasGroup,
    engine::Ref<engine::Image> toastTitleBackground, engine::Ref<engine::Image> toastContentBackground,
    SpritePtr bonusSelectionTitleSprite, SpritePtr bonusSelectionContentSprite, SpritePtr allCardsTitleSprite,
    SpritePtr allCardsContentSprite)
    : _toastMessagePanel(toastMessagePanel),
      _toastTitleText(toastTitleText),
      _toastContentText(toastContentText),
      _toastCanvasGroup(toastCanvasGroup),
      _toastTitleBackground(toastTitleBackground),
      _toastContentBackground(toastContentBackground),
      _bonusSelectionTitleSprite(std::move(bonusSelectionTitleSprite)),
      _bonusSelectionContentSprite(std::move(bonusSelectionContentSprite)),
      _allCardsTitleSprite(std::move(allCardsTitleSprite)),
      _allCardsContentSprite(std::move(allCardsContentSprite)) {}

// The choice is kept in _hideTitle because a later toast sets the title background again through
// SetToastBackgroundImages, which would otherwise bring it back. Turning the title on shows the
// background only if it holds a sprite.
void CardSelectionToastService::SetTitleVisibility(bool isVisible) {
  _hideTitle = !isVisible;
  if (engine::Text* title = _toastTitleText.Get()) title->gameObject()->SetActive(isVisible);
  if (engine::Image* background = _toastTitleBackground.Get()) {
    background->gameObject()->SetActive(isVisible && background->sprite() != nullptr);
  }
}

void CardSelectionToastService::SetToastBackgroundImages(ToastMessageType messageType) {
  SpritePtr title;
  SpritePtr content;
  // A General toast matches neither case, so both sprites stay null and both backgrounds are
  // hidden.
  if (messageType == ToastMessageType::AllCards) {
    title = _allCardsTitleSprite;
    content = _allCardsContentSprite;
  } else if (messageType == ToastMessageType::BonusSelection) {
    title = _bonusSelectionTitleSprite;
    content = _bonusSelectionContentSprite;
  }
  ShowPicture(_toastTitleBackground.Get(), title, !_hideTitle);
  ShowPicture(_toastContentBackground.Get(), content, true);
}

engine::Task<> CardSelectionToastService::ShowToastMessage(std::string title, std::string content,
                                                           ToastMessageType messageType) {
  // Holds the service alive across the waits below, even if its owner lets go of it meanwhile.
  auto self = shared_from_this();
  if (!_toastMessagePanel || !_toastTitleText || !_toastContentText || !_toastCanvasGroup) co_return;
  if (_currentToastSequence != nullptr) {
    engine::SequencePtr running = std::move(_currentToastSequence);
    _currentToastSequence = nullptr;
    running->Kill();
    if (engine::GameObject* panel = _toastMessagePanel.Get()) panel->SetActive(false);
    co_await engine::Delay(50, engine::DelayType::Unscaled);
    // The panel parts may have been destroyed during the 50 ms, so the first check is repeated
    // before they are used.
    if (!_toastMessagePanel || !_toastTitleText || !_toastContentText || !_toastCanvasGroup) co_return;
  }
  _toastTitleText->SetText(std::move(title));
  _toastContentText->SetText(std::move(content));
  SetToastBackgroundImages(messageType);

  engine::CanvasGroup* group = _toastCanvasGroup.Get();
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  engine::GameObject* panel = _toastMessagePanel.Get();
  panel->SetActive(true);
  auto* rect = panel->GetComponent<engine::RectTransform>();
  if (rect != nullptr) rect->SetLocalScale({0.0f, 0.0f});

  auto sequence = engine::Tweens::Sequence();
  // Join runs the scale alongside the fade appended before it: pop-in from 0 to 0.3 s, hold until
  // 2.3 s, pop-out until 2.6 s, then the callback.
  sequence->Append(engine::Tweens::Fade(group, 1.0f, 0.3f)->SetEase(engine::Ease::OutQuad));
  if (rect != nullptr) sequence->Join(engine::Tweens::Scale(rect, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack));
  sequence->AppendInterval(2.0f);
  sequence->Append(engine::Tweens::Fade(group, 0.0f, 0.3f)->SetEase(engine::Ease::InQuad));
  if (rect != nullptr) sequence->Join(engine::Tweens::Scale(rect, 0.0f, 0.3f)->SetEase(engine::Ease::InBack));
  // The service holds the sequence and the sequence holds this callback, so a strong pointer here
  // would make a cycle.
  std::weak_ptr<CardSelectionToastService> weak = self;
  sequence->AppendCallback([weak] {
    auto service = weak.lock();
    if (service == nullptr) return;
    if (engine::GameObject* shown = service->_toastMessagePanel.Get()) shown->SetActive(false);
    service->_currentToastSequence = nullptr;
  });
  // The card pick screen sets the time scale to 0, at which a toast on scaled time would stand
  // still.
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  _currentToastSequence = sequence;
  co_await engine::Tweens::WaitForCompletion(sequence);
}

void CardSelectionToastService::HideToastMessage() {
  if (_currentToastSequence != nullptr) {
    // The field is emptied before Kill, so that anything Kill sets off already finds no toast
    // showing.
    engine::SequencePtr running = std::move(_currentToastSequence);
    _currentToastSequence = nullptr;
    running->Kill();
  }
  if (engine::GameObject* panel = _toastMessagePanel.Get()) panel->SetActive(false);
}

}  // namespace game
