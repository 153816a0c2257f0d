#pragma once
// The choice popup of a skin selection box (popup layer): one button per currency of the box's
// group (ShopManager's entries in display order), named "Choice_{currency name}", and a close
// button. ShowAndGetSelectionAsync completes with the chosen currency, or with none when the
// popup closes without a choice (or the box is unknown); a second call before the first ended
// completes the first with none.
//
// Elements: "ChoiceContainer", "CloseButton", "Background".

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {

class SkinSelectionPopup : public UIBase {
 public:
  engine::Ref<engine::Transform> _choiceContainer;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  engine::Task<std::optional<ECurrencyType>> ShowAndGetSelectionAsync(int32_t selectionBoxId,
                                                                      std::optional<int32_t> itemId = std::nullopt);
  const std::vector<ECurrencyType>& Choices() const { return _choices; }
  void Choose(ECurrencyType currency);
  void Cancel();

 protected:
  void OnCreate() override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void Complete(std::optional<ECurrencyType> choice);
  void ClearChoices();

  std::vector<ECurrencyType> _choices;
  std::vector<engine::Ref<engine::GameObject>> _choiceButtons;
  std::optional<engine::TaskCompletionSource<std::optional<ECurrencyType>>> _pending;
};

}  // namespace game
