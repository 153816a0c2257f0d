#pragma once
// The review request: one to five stars. It opens with five stars filled and the review button
// shown; a star at index 0 to 3 shows the inquiry button instead. Any reaction (a star, the
// inquiry or the review button) records that the player answered (StoreReviewManager::
// SetAlreadyReview); only the close button leaves that untouched. Opened by StoreReviewManager.
// ReviewStar is one star: initialised once in its life, it follows the popup's OnSelectStar.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/ui/core/UIBase.h"

namespace game {

class InduceReviewPopup;
class StoreReviewManager;

class ReviewStar : public engine::Component {
 public:
  engine::Ref<engine::Button> _starButton;
  engine::Ref<engine::GameObject> _filledImage;
  engine::Ref<engine::GameObject> _emptyImage;

  void InitStar(int32_t index, InduceReviewPopup* popup);
  void SetFill(int32_t selectedIndex);
  int32_t Index() const { return _index; }
  bool IsFilled() const;

 protected:
  void OnDestroy() override;

 private:
  void SetEvent();
  void OnClickButton();

  engine::Ref<InduceReviewPopup> _popup;
  StoreReviewManager* _storeReviewManager = nullptr;
  int32_t _index = 0;
  bool _isInit = false;
};

class InduceReviewPopup : public UIBase {
 public:
  static constexpr int32_t OPENING_STAR_INDEX = 4;

  engine::Event<int32_t> OnSelectStar;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _inquiryButton;
  engine::Ref<engine::Button> _goToReviewButton;
  std::vector<engine::Ref<ReviewStar>> _starButtons;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  int32_t CurrentStarIndex() const { return _currentStarIndex; }

  void OnClickCloseButton();
  void OnClickInquiryButton();
  void OnClickGoToReviewButton();

 protected:
  void OnCreate() override;

 private:
  void SetButtons();
  void SetStars();
  void ChangeStarIndex(int32_t index);
  void CloseUI();

  int32_t _currentStarIndex = -1;
};

}  // namespace game
