#pragma once
// Refining one Legendary, Mythic or Transcend chip, opened with [Chip]: the chip, its effect and
// the price in RefineCurrency (6 / 12 / 20) against the amount owned; each press of the refine
// button replaces the chip's effect with another of its rarity and slot type. The new effect is
// drawn first and the price is paid only when one was drawn; with no effect to draw the price
// stays with the player and a toast says so. A chip the player does not hold is refused before
// any payment. The preview button lists every effect the draw can give.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ChipInventoryItem;

class ChipRefinementPopup : public UIBase {
 public:
  static constexpr int32_t MAX_DRAWS = 100;
  static constexpr const char* OPTION_CHANGE_SOUND = "option_change";
  static constexpr engine::Color DISABLED_LABEL_COLOR{0.5176471f, 0.5176471f, 0.5176471f, 1.0f};

  engine::Ref<ChipInventoryItem> _chipInventoryItem;
  engine::Ref<engine::Text> _chipeffectDescription, _refinementCostText;
  engine::Ref<engine::Button> _refineButton, _previewButton, _closeButton, _closeButton2;
  engine::Ref<engine::GameObject> _refineEffectObject;

  // -1 for a rarity that is never refined.
  static int32_t GetRefinePrice(EChipRarityType rarity);

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void Redraw();
  void OnRefineButtonClicked();
  void OnPreviewButtonClicked();
  const std::shared_ptr<Chip>& CurrentChip() const { return _currentSeletedChip; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  const ChipEffectData* DrawNewEffect() const;
  void Hide();

  std::shared_ptr<Chip> _currentSeletedChip;
  const ChipEffectData* _newChipEffectData = nullptr;
  std::optional<engine::Color> _refineLabelColor;
};

}  // namespace game
