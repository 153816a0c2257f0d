#pragma once
// What each guild level grants: the guild's level and experience in the header, and one page per
// level of the guild level table with up to four effect lines. Previous and next step through the
// levels ("max_level_toast" past the last); each step slides the lines in from the side it came
// from (0.06 s stagger, 240 in 0.45 s ease-out quint, fade in 0.22 s ease-out quad), a new step
// cutting the running one short. The slide dies with the popup. Opens at the guild's level.

#include <array>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildLevelEffectSlot;
struct Guild;

class GuildLevelDetailPopup : public UIBase {
 public:
  static constexpr int SlotCount = 4;
  static constexpr float SlotSlideDistance = 240.0f;
  static constexpr float SlotAnimDuration = 0.45f;
  static constexpr float SlotFadeDuration = 0.22f;
  static constexpr float SlotAnimStagger = 0.06f;

  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _expText;
  engine::Ref<engine::Slider> _expSlider;
  engine::Ref<engine::Text> _pageLevelText;
  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  int32_t CurrentPageLevel() const { return _currentPageLevel; }
  int32_t MinLevel() const { return _minLevel; }
  int32_t MaxLevel() const { return _maxLevel; }
  void ShowPage(int32_t level, bool animate);
  void OnPrevClicked();
  void OnNextClicked();
  bool IsSliding() const { return static_cast<bool>(_slotSequence); }
  GuildLevelEffectSlot* Line(int index) const;

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void CreateLines();
  void ReadLevelRange();
  void DrawHeader(const Guild* guild);
  void ShowGuildLevelPage();
  void StopSlide();
  void PlaySlide(int direction);
  void Subscribe();
  void Unsubscribe();

  std::array<engine::Ref<GuildLevelEffectSlot>, SlotCount> _spawnedSlots;
  std::array<engine::Ref<engine::CanvasGroup>, SlotCount> _slotCanvasGroups;
  engine::Ref<engine::LayoutGroup> _slotContentLayout;
  engine::SequencePtr _slotSequence;
  int32_t _minLevel = 1;
  int32_t _maxLevel = 1;
  int32_t _currentPageLevel = 0;
  bool _subscribed = false;
};

}  // namespace game
