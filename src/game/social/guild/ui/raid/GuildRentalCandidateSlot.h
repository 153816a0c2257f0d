#pragma once
// One guildmate offered for the minion rental: profile picture and frame, nickname, combat power
// ("N0"), the minions that would come along, a highlight while chosen and a lock over a lender
// already rented. A tap reports the candidate (an already rented one only shows a toast); the
// detail button opens the player's detail popup.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

class MinionDisplayIcon;

class GuildRentalCandidateSlot : public engine::Component {
 public:
  static constexpr const char* AlreadyRentedToastKey = "clan_rental_already_rented";

  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileBorderImage;
  engine::Ref<engine::Text> _nickText;
  engine::Ref<engine::Text> _combatPowerText;
  engine::Ref<engine::GameObject> _selectedHighlight;
  engine::Ref<engine::GameObject> _alreadyRentedLockOverlay;
  std::vector<engine::Ref<MinionDisplayIcon>> _minionIcons;
  engine::Ref<engine::Button> _slotButton;
  engine::Ref<engine::Button> _detailButton;

  void Bind(const std::optional<GuildRentalCandidateDoc>& candidate,
            std::function<void(const GuildRentalCandidateDoc&)> onClick);
  void SetSelected(bool selected);
  std::optional<std::string> GamerId() const {
    return _candidate ? std::optional<std::string>(_candidate->gamerId) : std::nullopt;
  }
  void OnSlotClicked();
  void OnDetailClicked();

 protected:
  void OnDisable() override;

 private:
  void BindMinions(const GuildRentalCandidateDoc& candidate);

  std::optional<GuildRentalCandidateDoc> _candidate;
  std::function<void(const GuildRentalCandidateDoc&)> _onClick;
  int32_t _bindCount = 0;
};

}  // namespace game
