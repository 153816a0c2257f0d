#pragma once
// One hero-skin skill slot (0 to 2): the unit its skills serve, an empty mark, and two indicators
// for the slot's two places. It redraws itself from SkinManager; a tap hands the slot index to the
// click callback (none: a tap does nothing).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/skins/SkinManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class SkillSlotUI : public engine::Component {
 public:
  engine::Ref<engine::Image> skillIcon;
  engine::Ref<engine::GameObject> _emptyIndicator;
  engine::Ref<engine::Button> slotButton;
  engine::Ref<engine::Image> _indicator1;
  engine::Ref<engine::Image> _indicator2;
  std::shared_ptr<const engine::Sprite> _filledIndicatorSprite;
  std::shared_ptr<const engine::Sprite> _emptyIndicatorSprite;

  void Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick);
  void UpdateDisplay();
  void OnClick();
  void SetSkill(const std::shared_ptr<SkinSkillDataSO>& skill, int32_t level,
                std::shared_ptr<const engine::Sprite> unitIcon, std::function<void()> onClick);
  void SetEmpty(std::shared_ptr<const engine::Sprite> emptySprite);
  int32_t GetEquippedCount() const { return static_cast<int32_t>(_equippedSkills.size()); }
  std::optional<EUnitType> GetSlotTargetUnit() const;
  int32_t SlotIndex() const { return _slotIndex; }

 protected:
  void OnDestroy() override;

 private:
  void UpdateIndicators(int32_t count);

  int32_t _slotIndex = 0;
  std::vector<EquippedSkillData> _equippedSkills;
  std::function<void(int32_t)> _onClickCallback;
  SkinManager* _skinManager = nullptr;
};

}  // namespace game
