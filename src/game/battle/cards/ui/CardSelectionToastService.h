#pragma once
// The short congratulation panel of the elite and lucky rewards: title and content texts, a
// background picture pair per kind of toast, a pop-in, a 2 s hold and a pop-out, all on unscaled
// time. One toast at a time: a new one cuts the running one (whose task then completes), waits
// 50 ms and plays in full. Missing panel parts make the toast do nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

enum class ToastMessageType : int32_t { BonusSelection = 0, AllCards = 1, General = 2 };

class CardSelectionToastService : public std::enable_shared_from_this<CardSelectionToastService> {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  CardSelectionToastService(engine::Ref<engine::GameObject> toastMessagePanel, engine::Ref<engine::Text> toastTitleText,
                            engine::Ref<engine::Text> toastContentText, engine::Ref<engine::CanvasGroup> toastCanvasGroup,
                            engine::Ref<engine::Image> toastTitleBackground,
                            engine::Ref<engine::Image> toastContentBackground, SpritePtr bonusSelectionTitleSprite,
                            SpritePtr bonusSelectionContentSprite, SpritePtr allCardsTitleSprite,
                            SpritePtr allCardsContentSprite);

  void SetTitleVisibility(bool isVisible);
  // Completes when the toast ends or is cut.
  engine::Task<> ShowToastMessage(std::string title, std::string content, ToastMessageType messageType);
  void HideToastMessage();
  void SetToastBackgroundImages(ToastMessageType messageType);

  bool IsShowing() const { return _currentToastSequence != nullptr; }

 private:
  engine::Ref<engine::GameObject> _toastMessagePanel;
  engine::Ref<engine::Text> _toastTitleText;
  engine::Ref<engine::Text> _toastContentText;
  engine::Ref<engine::CanvasGroup> _toastCanvasGroup;
  engine::Ref<engine::Image> _toastTitleBackground;
  engine::Ref<engine::Image> _toastContentBackground;
  SpritePtr _bonusSelectionTitleSprite;
  SpritePtr _bonusSelectionContentSprite;
  SpritePtr _allCardsTitleSprite;
  SpritePtr _allCardsContentSprite;
  engine::SequencePtr _currentToastSequence;
  bool _hideTitle = false;
};

}  // namespace game
