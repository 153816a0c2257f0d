#pragma once
// The card unlock popup that a Marine promotion or a unit level opens one frame later, with the
// cards that the new rank or level unlocks. The popup screen (CardUnlockPopupUI::Install) binds
// itself in the installer as ICardUnlockPopup; while nothing is bound nothing opens.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace game {

struct CardDataSO;

class ICardUnlockPopup {
 public:
  virtual ~ICardUnlockPopup() = default;
  virtual void ShowCardsUnlock(const std::vector<std::shared_ptr<CardDataSO>>& cards, const std::string& unitName,
                               std::function<void()> onClose) = 0;
};

// Waits one frame, then shows the bound popup with the cards, the name and no close action. A
// failure stays inside the task.
engine::Task<> ShowCardUnlockPopupNextFrameAsync(std::vector<std::shared_ptr<CardDataSO>> cards, std::string unitName);

}  // namespace game
