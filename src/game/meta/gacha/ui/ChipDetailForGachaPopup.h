#pragma once
// A small chip card opened with [Chip]: the chip's icon on its rarity colour, its name (rarity,
// slot) and its effect text. It grows in when opened and shrinks away before it hides on a tap of
// its background.

#include <memory>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChipDetailForGachaPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::RectTransform> _popupPanel;
  engine::Ref<engine::Image> _chipIcon;
  engine::Ref<engine::Image> _chipIconBackground;
  engine::Ref<engine::Text> _chipNameText;
  engine::Ref<engine::Text> _chipEffectText;
  float _openAnimationDuration = 0.3f;
  float _closeAnimationDuration = 0.2f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnBackgroundClicked();

  static engine::Color GetCardColor(EChipRarityType rarity);
  // Rarity name + "-" + slot name + "칩".
  static std::string GetChipName(const Chip& chip);
  const std::shared_ptr<Chip>& DisplayedChip() const { return _displayedChip; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ShowChip(const std::shared_ptr<Chip>& chip);
  engine::Task<> CloseAsync();
  void KillPanelTweens();

  std::shared_ptr<Chip> _displayedChip;
};

}  // namespace game
