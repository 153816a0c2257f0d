#pragma once
// Every effect of the chips socketed in any equipment type, one row each; effects of one kind
// are added up where the chip effect rules allow it. Summed rows come first, then single chips,
// each group ordered by the effect priority (the attack, critical and damage effects first).
// The rows are built when the popup object is made, so each opening uses a fresh object.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/chips/EChipEffectType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class ChipManager;
class ChipEffectManager;

struct ChipEffectAggregate {
  EChipEffectType effectType = EChipEffectType::None;
  std::string descriptionKey;
  float totalEffectValue = 0.0f;
  float totalSubEffectValue = 0.0f;
};

class ChipAllStatPopupUI : public UIBase {
 public:
  static const std::vector<EChipEffectType>& HighPriorityEffectOrder();
  static int32_t EffectPriority(EChipEffectType type);
  // The row texts in display order.
  static std::vector<std::string> BuildRowTexts(const ChipManager& chips, const ChipEffectManager* effects);

  engine::Ref<engine::Button> _backgroundButton, _closeButton;
  engine::Ref<engine::Transform> _statContentParent;
  std::shared_ptr<const engine::GameObjectTemplate> _statItemPrefab;

  const std::vector<std::string>& RowTexts() const { return _rowTexts; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Close();

  std::vector<std::string> _rowTexts;
};

}  // namespace game
