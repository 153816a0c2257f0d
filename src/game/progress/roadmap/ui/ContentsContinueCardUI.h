#pragma once
// One roadmap entry on the timeline: the feature's name and unlock text, the reward tile and an
// explicit claim button. Locked while the player's level is below the entry's level (the claim
// button under its claimed-look overlay, a tap does nothing); claimable from that level (the
// badge "Lobby.ContentsContinue.Item_{index}" on); claimed (the claim button hidden and the
// go-to-content button shown). Every element but the two buttons is optional.

#include <cstdint>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/progress/roadmap/ui/ContentsContinueItemUI.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemDisplayComponent;
class RedDotComponent;

class ContentsContinueCardUI : public engine::Component {
 public:
  using State = ContentsContinueItemUI::State;

  engine::Ref<engine::Text> _contenTitleText;
  engine::Ref<engine::Text> _unlockLevelText;
  engine::Ref<ItemDisplayComponent> _unlockRewardDisplay;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> _claimButtonText;
  engine::Ref<engine::GameObject> _claimButtonClaimed;
  engine::Ref<engine::Button> _moveToContentButton;
  engine::Ref<engine::Text> _moveToContentButtonText;
  engine::Ref<RedDotComponent> _redDotComponent;
  bool _autoCreateRedDot = true;

  engine::Task<> Initialize(const ContentsContinueDataData& entry);
  void RefreshUI();
  bool IsLevelUnlocked() const;
  State CurrentState() const;
  const std::optional<ContentsContinueDataData>& ContentData() const { return _contentData; }
  void OnClaimButtonClicked();
  void OnMoveToContentButtonClicked();

 protected:
  void OnDestroy() override;

 private:
  void SetupRedDotSystem();
  void BindButtonEvents();

  std::optional<ContentsContinueDataData> _contentData;
  bool _isClaimed = false;
};

}  // namespace game
