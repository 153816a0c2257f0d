#pragma once
// One damage tier of a guild raid reward track: its description ("clan_raid_{person|member}_Quest{n}"
// by the tier's place in the table), the track's damage against the tier's minimum, the reward,
// and the claim button with its badge. In progress (damage below the minimum), claimable, or
// claimed; a claim tap on a claimable row reports the tier's id.

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/social/guild/core/tables/GuildCatalogModuleBase.h"
#include "game/ui/widgets/CurvedCornerImages.h"

namespace game {

class ItemDisplayComponent;
class RedDotComponent;

class GuildRaidQuestSlot : public engine::Component {
 public:
  static constexpr const char* DescriptionKeyFormat = "clan_raid_{0}_Quest{1}";

  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<ItemDisplayComponent> _rewardDisplay;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<RedDotComponent> _claimRedDot;
  engine::Ref<engine::GameObject> _claimButtonDim;

  void Bind(const GuildRaidRewardTier& tier, int64_t damage, bool claimed, std::function<void(int32_t)> onClaim,
            int32_t questNumber, bool personal);
  void RefreshState();
  void SetClaimed(bool claimed);
  void OnClaimButtonClicked();

  int32_t QuestId() const { return _tier.Id; }
  const GuildRaidRewardTier& Tier() const { return _tier; }
  bool Claimed() const { return _claimed; }
  bool IsClaimable() const { return !_claimed && _damage >= _tier.MinDamage; }
  static std::string DescriptionKey(bool personal, int32_t questNumber);
  const CurvedCornerImages& CurvedImages() const { return _curvedImages; }

 protected:
  void Awake() override;
  // The curved-corner images are refreshed one frame after the row is shown and after each
  // RefreshState.
  void OnEnable() override;

 private:
  GuildRaidRewardTier _tier;
  int64_t _damage = 0;
  bool _claimed = false;
  std::function<void(int32_t)> _onClaim;
  CurvedCornerImages _curvedImages;
};

}  // namespace game
