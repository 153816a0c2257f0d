#pragma once
// A skill slot that tells what its skill does: its icon, a rarity border and the empty mark. A
// short tap on a filled slot shows the skill's name and description as a toast; a press held for
// the long-press threshold (unscaled time) shows nothing on release.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class SkillNotiSlot : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
 public:
  static constexpr float TOAST_DURATION = 2.0f;

  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Image> _rarityBorder;
  engine::Ref<engine::GameObject> _emptyIndicator;
  float _longPressThreshold = 0.5f;

  void SetSkillData(int32_t skillId, std::shared_ptr<const engine::Sprite> icon, const std::string& name,
                    const std::string& description);
  void SetEmpty(std::shared_ptr<const engine::Sprite> emptySprite);
  void SetRarityColor(engine::Color color);
  void HideRarityBorder();
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  // The toast text: nothing without name and description, the description alone without a name,
  // else the name in bold over the description.
  static std::string ComposeText(const std::string& name, const std::string& description);
  // What a click shows now: nothing on an empty slot, during a long press or for the click that
  // ends one.
  std::string ClickText() const;

  int32_t SkillId() const { return _skillId; }
  bool IsEmpty() const { return _isEmpty; }
  const std::string& SkillName() const { return _skillName; }
  const std::string& SkillDescription() const { return _skillDescription; }

 private:
  bool IsHeldPastThreshold() const;

  int32_t _skillId = 0;
  std::string _skillName;
  std::string _skillDescription;
  bool _isEmpty = true;
  bool _isPointerDown = false;
  float _pointerDownTime = 0.0f;
};

}  // namespace game
