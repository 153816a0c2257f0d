#pragma once
// One guild mission: its text, progress against the target (shown up to the target), the two
// rewards, and the action: go to the activity while in progress, claim when complete, nothing
// once claimed (overlay shown). A tap reports the row and whether it is a claim.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/ui/widgets/CurvedCornerImages.h"

namespace game {

class ItemDisplayComponent;
class RedDotComponent;

class GuildQuestSlot : public engine::Component {
 public:
  // The shipped row's plates: a mission under way or done, and one whose reward waits.
  static constexpr const char* NORMAL_BACKGROUND_SPRITE = "Sprites/UI/Guild/Quest/row_normal";
  static constexpr const char* CLAIMABLE_BACKGROUND_SPRITE = "Sprites/UI/Guild/Quest/row_claimable";
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<ItemDisplayComponent> _reward1Display;
  engine::Ref<ItemDisplayComponent> _reward2Display;
  engine::Ref<engine::Button> _actionButton;
  engine::Ref<engine::Text> _actionLabel;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<RedDotComponent> _actionRedDot;
  engine::Ref<engine::Image> _backgroundImage;
  std::shared_ptr<const engine::Sprite> _normalBackgroundSprite;
  std::shared_ptr<const engine::Sprite> _claimableBackgroundSprite;

  void Bind(std::shared_ptr<const ClanQuestDataData> row, int32_t progress, bool claimed,
            std::function<void(const ClanQuestDataData&, bool)> onAction);
  void SetProgress(const ClanQuestDataData& row, int32_t progress, bool claimed);
  int32_t QuestId() const { return _so ? _so->questID : 0; }

  const CurvedCornerImages& CurvedImages() const { return _curvedImages; }

 protected:
  void Awake() override;
  // The curved-corner images are refreshed one frame after the slot is shown and after each
  // SetProgress.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnActionClicked();

  std::shared_ptr<const ClanQuestDataData> _so;
  std::function<void(const ClanQuestDataData&, bool)> _onAction;
  CurvedCornerImages _curvedImages;
};

}  // namespace game
