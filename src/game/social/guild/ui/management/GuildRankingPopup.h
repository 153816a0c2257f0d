#pragma once
// The guild ranking of the player's server group, as the guild manager cached it: the podium of
// the first three guilds, every ranked guild in the server's order (from rank 1, so the podium
// guilds lead the list too), and the player's guild row when it is listed. A tap opens that
// guild's hall read-only. Opened with a GuildGroupRankingResponse; anything else shows it empty.

#include <array>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildIcon;
class GuildRankingSlot;

class GuildRankingPopup : public UIBase {
 public:
  // The ranking list's least height: one guild's row.
  static constexpr float MIN_LIST_HEIGHT = 140.0f;

  struct Podium {
    engine::Ref<GuildIcon> flag;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> combatPower;
    engine::Ref<engine::Button> button;
  };

  std::array<Podium, 3> _podium;  // first, second, third
  engine::Ref<engine::GameObject> _restListContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<GuildRankingSlot> _myGuildSlot;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;

  void ApplyRanking(const GuildGroupRankingResponse& ranking);
  void ApplyEmpty();
  void OpenOtherGuild(int32_t guildIdx);
  int32_t PodiumGuildIdx(size_t place) const { return _podiumGuildIdx[place]; }
  const std::vector<engine::Ref<GuildRankingSlot>>& Rows() const { return _spawnedRestSlots; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void BindTop(size_t place, const std::optional<GuildListEntry>& entry);
  void BindMyGuild(const GuildGroupRankingResponse* ranking);
  void ClearRestSlots();
  // Fits the panel to the ranking's rows, between one row's room and the list's height as built.
  void FitPanelToRows();
  static engine::Task<> OpenOtherGuildAsync(int32_t guildIdx);

  std::vector<engine::Ref<GuildRankingSlot>> _spawnedRestSlots;
  std::array<int32_t, 3> _podiumGuildIdx{};
  float _fullListHeight = 0.0f;  // the list viewport's height as built
};

}  // namespace game
