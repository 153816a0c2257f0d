#pragma once
// The guild tab of the guild raid rankings: the first three guilds of the server on a podium (a
// tap opens that guild's hall, read-only), every guild in the server's order, and the player's
// guild row: its listed entry, else the server's place and damage for it; shown only when its
// damage today is above 0, else a status text. One hall opens at a time per panel.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

class GuildIcon;
class GuildRaidGuildRankingSlot;

class GuildRaidGuildRankingPanel : public engine::Component {
 public:
  engine::Ref<GuildIcon> _firstFlagIcon, _secondFlagIcon, _thirdFlagIcon;
  engine::Ref<engine::Text> _firstNameText, _secondNameText, _thirdNameText;
  engine::Ref<engine::Text> _firstDamageText, _secondDamageText, _thirdDamageText;
  engine::Ref<engine::Button> _firstButton, _secondButton, _thirdButton;
  engine::Ref<engine::GameObject> _listContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<engine::Text> _listStatusText;
  engine::Ref<GuildRaidGuildRankingSlot> _myGuildSlot;
  engine::Ref<engine::Text> _myGuildStatusText;

  void Bind(const std::optional<GuildRaidServerRankingDoc>& server);
  void OpenGuildHall(int32_t guildIdx);
  // That guild's hall, read-only, once the guild is fetched; a failed fetch shows nothing.
  engine::Task<> OpenGuildHallAsync(int32_t guildIdx);
  // The guild number behind podium place 0..2 (0 for an empty place).
  int32_t PodiumGuildIdx(size_t place) const;
  const std::vector<engine::Ref<GuildRaidGuildRankingSlot>>& SpawnedSlots() const { return _spawnedSlots; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void BindPodium(size_t place, const GuildRaidGuildRankDoc* entry);
  void ClearSlots();

  std::vector<engine::Ref<GuildRaidGuildRankingSlot>> _spawnedSlots;
  int32_t _firstGuildIdx = 0;
  int32_t _secondGuildIdx = 0;
  int32_t _thirdGuildIdx = 0;
};

}  // namespace game
