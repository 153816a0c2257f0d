#pragma once
// The relic widgets every relic screen shares. They read the relics through RelicManager and never
// change them; taps go back to the owning screen through callbacks.
//  - RelicIcon: the animated icon; each time it is enabled it plays its state from a random start
//    (the shared seedable source).
//  - RelicDisplayComponent: a warehouse cell (name, icon, grade frame, overlays, stars, level, the
//    pieces gauge of a relic not owned, and a badge driven directly). Disabling it forgets its relic.
//  - RelicEquippedSlotComponent: one equip slot (the relic's icon, or the empty-slot image).
//  - RelicEquippedDescComponent: the effect card of an equipped relic.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Random.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"

namespace engine {
class Animator;
class AnimatorController;
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class RedDotComponent;
class RelicManager;
class StarRatingComponent;

class RelicIcon : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Image> _iconImage;
  std::string clipName = "RelicIdle";

  std::shared_ptr<const engine::Sprite> sprite() const;
  void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
  engine::Image* IconImage() const { return _iconImage.Get(); }
  // The start of the last play (tests); -1 before any.
  float LastStartTime() const { return _lastStart; }
  // The source of the random starts (tests seed one; none: a shared source).
  static void UseRandom(engine::Random* random);
  // The icon's animator set: one looping idle state, "RelicIdle", that keeps the relic's own
  // picture and breathes the icon's scale (IDLE_DEPTH below 1 at the loop's middle).
  static std::shared_ptr<const engine::AnimatorController> IdleController();
  static constexpr float IDLE_LENGTH = 2.4f;
  static constexpr float IDLE_DEPTH = 0.04f;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float _lastStart = -1.0f;
};

class RelicDisplayComponent : public engine::Component {
 public:
  using ClickCallback = std::function<void(const RelicData*, std::shared_ptr<RelicSaveData>)>;

  engine::Ref<engine::Button> _iconButton;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Image> _gradeBackground;
  engine::Ref<engine::GameObject> _equippedOverlay;
  engine::Ref<engine::GameObject> _levelOverlay;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Ref<StarRatingComponent> _starRating;
  engine::Ref<engine::Slider> _fragmentSlider;
  engine::Ref<engine::Image> _fragmentCurrencyImage;
  engine::Ref<engine::Text> _fragmentCountText;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<RedDotComponent> _redDot;

  // Binds the cell (the record may be null: never owned) and refreshes it.
  void Initialize(const RelicData* relic, std::shared_ptr<RelicSaveData> record, ClickCallback onClick);
  void Refresh();
  void RefreshRedDot();
  const RelicData* Relic() const { return _relic ? &*_relic : nullptr; }
  const std::shared_ptr<RelicSaveData>& Record() const { return _record; }
  void OnIconClicked();

 protected:
  void OnDisable() override;

 private:
  RelicManager* Manager();
  std::optional<RelicData> _relic;
  std::shared_ptr<RelicSaveData> _record;
  ClickCallback _onClick;
  RelicManager* _manager = nullptr;
};

class RelicEquippedSlotComponent : public engine::Component {
 public:
  engine::Ref<engine::Button> _relicIconButton;
  engine::Ref<RelicIcon> _relicIcon;
  engine::Ref<engine::Button> _emptySlotButton;
  engine::Ref<engine::Image> _emptySlotImage;

  void Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick);
  void Refresh(const RelicData* relic, const RelicSaveData* record);
  int32_t SlotIndex() const { return _slotIndex; }

 protected:
  void OnDestroy() override;

 private:
  void RemoveListeners();
  int32_t _slotIndex = 0;
  std::function<void(int32_t)> _onClick;
};

class RelicEquippedDescComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Image> _iconFrameImage;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<StarRatingComponent> _starRating;

  // Shown exactly when both are given.
  void Refresh(const RelicData* relic, const RelicSaveData* record);

 private:
  RelicManager* _manager = nullptr;
};

}  // namespace game
