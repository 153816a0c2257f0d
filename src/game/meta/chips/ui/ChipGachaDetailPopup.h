#pragma once
// Every chip effect of one rarity with its share of that rarity's total weight, grouped by
// equipment slot type into collapsible sections (in the order the types first occur in the
// table). Opened with [EChipRarityType, title text]. Opening a section scrolls the list to it once
// the layout has settled. Each opening starts with an empty list (the sections of an earlier
// opening are removed at closing).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class ChipGachaDescriptionUI;

class ChipGachaDetailPopup : public UIBase {
 public:
  static constexpr float SCROLL_SECONDS = 0.5f;

  engine::Ref<engine::Text> _titleText;
  std::shared_ptr<const engine::GameObjectTemplate> _sectionPrefab;
  engine::Ref<engine::RectTransform> _contentBox;
  engine::Ref<engine::ScrollRect> _scrollView;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnCloseButtonClicked();
  void ScrollToSection(int32_t id);

  EChipRarityType Rarity() const { return _rarity; }
  int32_t TotalWeight() const { return _totalWeight; }
  const std::vector<engine::Ref<ChipGachaDescriptionUI>>& Sections() const { return _sections; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Task<> ScrollAfterExpansionAsync(int32_t id, engine::CancellationToken token);
  void ClearSections();

  EChipRarityType _rarity = EChipRarityType::Common;
  int32_t _totalWeight = 0;
  std::vector<engine::Ref<ChipGachaDescriptionUI>> _sections;
};

}  // namespace game
