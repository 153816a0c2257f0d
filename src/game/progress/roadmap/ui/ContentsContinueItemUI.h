#pragma once
// One roadmap entry in the item list: the feature's icon, name and unlock text and the entry's
// reward. Locked while the player's level is below the entry's level (dimmed, the reward not
// tappable); claimable from that level (a tap on the reward claims it and shows what was
// granted; the entry's badge "Lobby.ContentsContinue.Item_{index}" is on); claimed (the reward
// hidden, the go-to-content button shown, which opens the feature's lobby route when the game
// has one and closes the list).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemDisplayComponent;
class RedDotComponent;

class ContentsContinueItemUI : public engine::Component {
 public:
  static constexpr const char* ITEM_NODE_FORMAT = "Lobby.ContentsContinue.Item_{0}";
  static constexpr const char* ITEM_NODE_NAME_FORMAT = "콘텐츠 예고 아이템 {0}";
  static constexpr const char* ROOT_NODE = "Lobby.ContentsContinue";

  enum class State { Locked, Claimable, Claimed };

  engine::Ref<engine::Image> _contentIcon;
  engine::Ref<engine::Text> _contenTitleText;
  engine::Ref<engine::Text> _unlockLevelText;
  engine::Ref<ItemDisplayComponent> _unlockRewardDisplay;
  engine::Ref<engine::GameObject> _unlockRewardVfx;
  engine::Ref<engine::Button> _moveToContentButton;
  engine::Ref<engine::Text> _moveToContentButtonText;
  engine::Ref<engine::GameObject> _lockedDim;
  engine::Ref<RedDotComponent> _redDotComponent;
  bool _autoCreateRedDot = true;

  engine::Task<> Initialize(const ContentsContinueDataData& entry);
  void RefreshUI();
  bool IsLevelUnlocked() const;
  State CurrentState() const;
  const std::optional<ContentsContinueDataData>& ContentData() const { return _contentData; }
  void OnRewardDisplayClicked(ECurrencyType type, int32_t amount);
  void OnMoveToContentButtonClicked();
  // Shows rewards already granted (nothing for an empty map).
  static void ShowRewardPopup(const std::optional<std::map<ECurrencyType, int32_t>>& rewards);
  // Shared with the timeline's cards: whether the player has reached a level (false without the
  // player data), and the entry's badge node added under the roadmap's node (its id returned).
  static bool PlayerReached(int32_t level);
  static std::string AddItemNode(int32_t index);

 protected:
  void OnDestroy() override;

 private:
  std::optional<ContentsContinueDataData> _contentData;
  bool _isClaimed = false;
  bool _rewardBound = false;
};

}  // namespace game
