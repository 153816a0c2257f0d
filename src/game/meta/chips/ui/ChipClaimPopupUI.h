#pragma once
// The chips just received (the result of a chip synthesis), with a title, a description and a
// staged entrance; a tap on the background closes it. Opened with [chips, title key,
// description, close callback]; only the first entry is required. The chips are already owned:
// a tapped cell opens the chip detail on the owned entry the chip stands for (the stack it
// joined), never on the copy handed over.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChipInventoryItem;

class ChipClaimPopupUI : public UIBase {
 public:
  using ChipList = std::vector<std::shared_ptr<Chip>>;
  static constexpr float BACKGROUND_FADE_ALPHA = 0.8f;
  static constexpr float ITEM_ANIMATION_DURATION = 0.3f;
  static constexpr const char* DEFAULT_TITLE_KEY = "ui_merge";
  static constexpr const char* DEFAULT_DESCRIPTION = "다음 보상을 획득했습니다!";

  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _titleText, _descriptionText;
  engine::Ref<engine::RectTransform> _scrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _chipItemPrefab;
  float _animationDuration = 0.3f;
  float _itemAnimationDelay = 0.1f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ShowCompositionChipss(ChipList chips, const std::string& titleKey, const std::string& description,
                             std::function<void()> onClose);
  void ShowAlreadyClaimedRewards(ChipList chips, const std::string& titleKey, const std::string& description,
                                 std::function<void()> onClose) {
    ShowCompositionChipss(std::move(chips), titleKey, description, std::move(onClose));
  }
  void OnBackgroundClicked();
  void OnChipClicked(ChipInventoryItem* cell);
  const std::vector<engine::Ref<ChipInventoryItem>>& Cells() const { return _cells; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RebuildCells();
  void DestroyCells();
  void PlayShowAnimation();

  ChipList _chips;
  std::vector<engine::Ref<ChipInventoryItem>> _cells;
  engine::SequencePtr _showSequence;
  std::function<void()> _onClose;
};

}  // namespace game
