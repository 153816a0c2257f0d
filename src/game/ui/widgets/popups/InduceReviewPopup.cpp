/*
 * Runs the star rating popup, in which one event, OnSelectStar, carries the chosen index to the
 * stars and to the popup itself. A tapped star invokes the event; each initialised star then
 * refills itself, and the popup switches between the inquiry and review buttons. Opening must
 * subscribe the popup and the stars before it sends the first index, or they would miss it.
 */
#include "game/ui/widgets/popups/InduceReviewPopup.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/Managers.h"
#include "game/services/audio/AudioUtils.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
StoreReviewManager* FindReviewManager() {
  Managers* root = Managers::Instance();
  return root != nullptr ? root->GetManager<StoreReviewManager>() : nullptr;
}

void RebindClick(engine::Button* button, InduceReviewPopup* popup, void (InduceReviewPopup::*handler)()) {
  if (button == nullptr) return;
  // Drops the popup's earlier handlers on this button, so reopening does not make one click run
  // twice.
  button->onClick.RemoveAll(popup);
  button->onClick.Add(popup, handler);
}
}  // namespace

// ---- star ----

void ReviewStar::InitStar(int32_t index, InduceReviewPopup* popup) {
  // SetEvent adds to OnSelectStar without removing first, so a second pass would subscribe the
  // star twice.
  if (_isInit) return;
  _index = index;
  _popup.Reset(popup);
  _isInit = true;
  SetFill(-1);
  SetEvent();
}

void ReviewStar::SetFill(int32_t selectedIndex) {
  // Stars fill up to and including the selected one: index 2 fills stars 0, 1 and 2. The -1 sent
  // at initialisation fills none.
  const bool filled = selectedIndex >= _index;
  if (engine::GameObject* on = _filledImage.Get()) on->SetActive(filled);
  if (engine::GameObject* off = _emptyImage.Get()) off->SetActive(!filled);
}

bool ReviewStar::IsFilled() const {
  const engine::GameObject* on = _filledImage.Get();
  return on != nullptr && on->activeSelf();
}

void ReviewStar::SetEvent() {
  if (InduceReviewPopup* popup = _popup.Get()) popup->OnSelectStar.Add(this, &ReviewStar::SetFill);
  if (engine::Button* button = _starButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &ReviewStar::OnClickButton);
  }
}

void ReviewStar::OnClickButton() {
  AudioUtils::PlaySFXUnscaled("BottomTab", 1.0f, 1.0f).Forget();
  if (_storeReviewManager == nullptr) _storeReviewManager = FindReviewManager();
  // The tap itself counts as an answer, even if the player then uses the close button.
  if (_storeReviewManager != nullptr) _storeReviewManager->SetAlreadyReview();
  if (InduceReviewPopup* popup = _popup.Get()) popup->OnSelectStar.Invoke(_index);
}

void ReviewStar::OnDestroy() {
  if (InduceReviewPopup* popup = _popup.Get()) popup->OnSelectStar.RemoveAll(this);
}

// ---- popup ----

void InduceReviewPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void InduceReviewPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  OnSelectStar.Remove(this, &InduceReviewPopup::ChangeStarIndex);
  OnSelectStar.Add(this, &InduceReviewPopup::ChangeStarIndex);
  SetButtons();
  SetStars();
  // Sent through the event and not as a star click, so the opening selection plays no sound and
  // records no answer.
  OnSelectStar.Invoke(OPENING_STAR_INDEX);
}

void InduceReviewPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  // Only the popup's own handler goes; the stars stay subscribed, since InitStar does nothing at
  // the next opening.
  OnSelectStar.Remove(this, &InduceReviewPopup::ChangeStarIndex);
}

void InduceReviewPopup::SetButtons() {
  RebindClick(_closeButton.Get(), this, &InduceReviewPopup::OnClickCloseButton);
  RebindClick(_inquiryButton.Get(), this, &InduceReviewPopup::OnClickInquiryButton);
  RebindClick(_goToReviewButton.Get(), this, &InduceReviewPopup::OnClickGoToReviewButton);
}

void InduceReviewPopup::SetStars() {
  int32_t index = 0;
  for (auto& star : _starButtons) {
    if (ReviewStar* live = star.Get()) live->InitStar(index, this);
    // An unset star still uses up its index, so the stars after it keep their places.
    ++index;
  }
}

void InduceReviewPopup::ChangeStarIndex(int32_t index) {
  _currentStarIndex = index;
  // Indices start at zero: 3 means four stars and shows the inquiry button, 4 means five stars and
  // shows the review button. The two conditions never hold together.
  if (engine::Button* inquiry = _inquiryButton.Get()) inquiry->gameObject()->SetActive(index < 4);
  if (engine::Button* review = _goToReviewButton.Get()) review->gameObject()->SetActive(index > 3);
}

void InduceReviewPopup::OnClickCloseButton() {
  AudioUtils::PlayButtonClick(1.0f);
  CloseUI();
}

void InduceReviewPopup::OnClickInquiryButton() {
  AudioUtils::PlayButtonClick(1.0f);
  if (StoreReviewManager* review = FindReviewManager()) {
    review->SetAlreadyReview();
    review->OpenInquiryEmail();
  }
  CloseUI();
}

void InduceReviewPopup::OnClickGoToReviewButton() {
  AudioUtils::PlayButtonClick(1.0f);
  if (StoreReviewManager* review = FindReviewManager()) {
    review->SetAlreadyReview();
    review->OpenReview();
  }
  CloseUI();
}

void InduceReviewPopup::CloseUI() {
  Managers* root = Managers::Instance();
  if (UIManager* ui = root != nullptr ? root->GetManager<UIManager>() : nullptr) ui->Hide(this);
}

}  // namespace game
