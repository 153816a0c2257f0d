#pragma once
// What the card selection mode strategies may use of the card selection screen: its card views,
// its per-screen services and its callbacks. The screen fills it once, when it is created, and
// afterwards only replaces `CurrentChoices` with the cards of each offer on screen.
//
// ICardSelectionModeService: one kind of offer (standard 3 cards on views 0-2, elite face-down
// cards on 3-7, horde pick-two-of-four on 8-11, the numbered opening picks): which views the offer
// occupies, how they are filled, what a tap, a selection toggle and the claim button do.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/cards/ui/CardSelectionOpenings.h"

namespace game {

class CardChoiceUI;
class CardManager;
class CardSelectionAnimationService;
class CardSelectionCardSetupService;
class CardSelectionGuideService;
class CardSelectionRefreshService;
class CardSelectionToastService;
class CardSelectionUnitSlotService;

struct CardSelectionModeContext {
  std::vector<engine::Ref<CardChoiceUI>> CardChoiceUIs;
  std::shared_ptr<CardSelectionUnitSlotService> UnitSlotService;
  std::shared_ptr<CardSelectionToastService> ToastService;
  std::shared_ptr<CardSelectionCardSetupService> CardSetupService;
  std::shared_ptr<CardSelectionAnimationService> AnimationService;
  std::shared_ptr<CardSelectionGuideService> GuideService;
  std::shared_ptr<CardSelectionRefreshService> RefreshService;
  std::function<CardManager*()> GetCardManager;
  std::function<void(bool)> SetTouchBlocked;
  std::function<void()> HideUI;
  std::function<void()> ShowClaimButton;
  std::function<void()> HideClaimButton;
  std::function<void()> UpdateGuideText;
  std::function<void(int32_t)> UpdateHordeGuideText;
  std::optional<CardChoiceList> CurrentChoices;

  // The view at an index of the array, or none.
  CardChoiceUI* View(int32_t index) const;
};

class ICardSelectionModeService {
 public:
  virtual ~ICardSelectionModeService() = default;
  virtual int32_t GetCardUIStartIndex() const = 0;
  virtual int32_t GetCardUIEndIndex() const = 0;
  virtual void SetupCards(const CardChoiceList& choices) = 0;
  virtual engine::Task<> OnCardSelected(int32_t choiceIndex, bool isAd) = 0;
  virtual void OnCardSelectionChanged(CardChoiceUI* cardUI) = 0;
  virtual void OnClaimButtonClicked() = 0;
  virtual bool IsEliteMode() const = 0;
  // Called once by the screen right after it created the strategy.
  virtual void Initialize(std::shared_ptr<CardSelectionModeContext> context) = 0;
};

}  // namespace game
