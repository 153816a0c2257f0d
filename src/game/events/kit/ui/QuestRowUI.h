#pragma once
// What a row of an event's quest popup is (the burger pyramid's and the lucky events'): the
// quest's title, its count against the requirement, the reward and pass-experience displays, the
// claim button with its text and badge, and the claimed mark. A claim asks the event's quest
// service; a granted claim shows the reward popup ("reward_obtained") with what the quest pays.
// A row fills its fields from its own quest record.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

class RedDotComponent;

class QuestRowUI : public engine::Component {
 public:
  static constexpr engine::Color _textActive{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color _textInactive{103.0f / 255.0f, 103.0f / 255.0f, 103.0f / 255.0f, 1.0f};
  // The face of a claim button that cannot be pressed: a pale grey on which the grey label reads.
  static constexpr engine::Color _inactiveFace{0.94f, 0.94f, 0.94f, 1.0f};

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<ItemDisplayComponent> _rewardItemDisplay;
  engine::Ref<ItemDisplayComponent> _rewardXPDisplay;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::GameObject> _claimedBadge;
  engine::Ref<engine::Text> _buttonText;

  int32_t QuestId() const { return _questId; }
  bool IsClaimable() const { return _claimButton && _claimButton->interactable(); }

 protected:
  explicit QuestRowUI(ECurrencyType rewardCurrency) : _rewardCurrency(rewardCurrency) {}

  void OnDestroy() override;

  // The count (uncut past the requirement), the claim button's state and the claimed mark, the reward displays; returns
  // whether the quest can be claimed now.
  bool DrawState(int32_t current, int32_t required, bool claimed);
  // Claims through `claim` (false without a service); on a granted claim the reward popup, then
  // the badge again (while the row lives).
  void Claim(const std::function<bool(int32_t)>& claim);
  void RefreshRedDot();
  // The claim button's badge (added when it has none) on `node`, a node of the red-dot tree under
  // `parent`.
  void BindRedDot(const std::string& node, const char* displayName, const char* parent);
  // The claim button's text (the key's localised text), white while claimable, grey otherwise;
  // the button's face keeps its colour while claimable and turns pale grey otherwise.
  void DrawButtonText(bool claimable, const char* key);

  int32_t _questId = 0;
  int32_t _xpAmount = 0;
  int32_t _rewardAmount = 0;
  ECurrencyType _xpCurrency = ECurrencyType::LuckyRollXP;
  ECurrencyType _rewardCurrency;
  engine::Ref<RedDotComponent> _redDot;

 private:
  void ShowRewardPopup();
};

}  // namespace game
