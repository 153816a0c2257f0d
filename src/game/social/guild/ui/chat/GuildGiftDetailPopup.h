#pragma once
// One gift box in detail (opened with the GuildGiftBox as its only parameter; without one it
// closes itself): the grade's box, the sender with their profile picture, the player's own share,
// how many claimed of how many and how much of the total, and one row per claimer. Each binding
// raises a token so that a profile picture still loading for an earlier box never lands.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

struct GuildGiftBox;
struct GuildGiftClaim;
struct GuildMember;

class GuildGiftClaimerSlot : public engine::Component {
 public:
  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileBorderImage;
  engine::Ref<engine::Text> _nickNameText;
  engine::Ref<engine::Text> _amountText;

  void Bind(const GuildGiftClaim* claim);
};

class GuildGiftDetailPopup : public UIBase {
 public:
  engine::Ref<engine::Image> _gradeBoxImage;
  std::shared_ptr<const engine::Sprite> _epicBoxSprite;
  std::shared_ptr<const engine::Sprite> _legendaryBoxSprite;
  std::shared_ptr<const engine::Sprite> _mythicBoxSprite;
  engine::Ref<engine::Image> _senderIconImage;
  engine::Ref<engine::Image> _senderFrameImage;
  engine::Ref<engine::Text> _senderNickText;
  engine::Ref<engine::Text> _myClaimedAmountText;
  engine::Ref<engine::Text> _claimersProgressText;
  engine::Ref<engine::Text> _amountProgressText;
  engine::Ref<engine::GameObject> _claimerRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _claimerSlotTemplate;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  void Bind(const GuildGiftBox& box);
  static std::shared_ptr<GuildGiftBox> ParseBox(const UIParams& param);
  // The sender's icon and frame: the player's equipped ones for their own gift, the rest (each
  // still below 1) from the sender's member record in the cached guild.
  static std::pair<int32_t, int32_t> ResolveSenderProfileIndices(const std::string& senderGamerId);
  const std::vector<engine::Ref<GuildGiftClaimerSlot>>& ClaimerSlots() const { return _claimerSlots; }
  int32_t ProfileToken() const { return _profileToken; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void BindOrClose(const UIParams& param);
  void BindGradeBox(const GuildGiftBox& box);
  void BindSenderProfile(const GuildGiftBox& box);
  void BindClaimers(const GuildGiftBox& box);
  void ClearClaimers();
  void OnCloseClicked();

  std::vector<engine::Ref<GuildGiftClaimerSlot>> _claimerSlots;
  int32_t _profileToken = 0;
};

}  // namespace game
