#pragma once
// The leader's review of the players who asked to join: one row per pending request (profile,
// accept, reject), accept-all and reject-all. A decision removes its rows at once and sends the
// call in the background; a refused or failed decision says so (the reply's resolved key) and
// puts the request back where it stood. Opens from the guild manager's cached list when it is
// fresh, else fetches it behind the loading popup ("guild_loading"); re-fetches when the guild
// switches to free joining; closes when the player leaves the guild.

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/social/guild/ui/management/GuildJoinRequestReviewSlot.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildJoinRequestManagementPopup : public UIBase {
 public:
  static constexpr const char* LoadingLocalizeKey = "guild_loading";

  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<engine::GameObject> _emptyLabel;
  engine::Ref<engine::Button> _acceptAllButton;
  engine::Ref<engine::Button> _rejectAllButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Button> _closeButton;

  const std::vector<GuildJoinRequest>& Requests() const { return _cachedRequests; }
  const std::vector<engine::Ref<GuildJoinRequestReviewSlot>>& Slots() const { return _spawnedSlots; }
  void LoadFromCache(const std::optional<GuildJoinRequestListResponse>& list);
  engine::Task<> FetchAsync();
  void Render();
  void OnAcceptClicked(const GuildJoinRequest& request);
  void OnRejectClicked(const GuildJoinRequest& request);
  void DoBulk(bool accept);
  // The decision's call; a refusal is shown and the request goes back into the list.
  engine::Task<> SendDecisionAsync(GuildJoinRequest request, size_t position, bool accept);

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void Decide(const GuildJoinRequest& request, bool accept);
  void ClearSlots();
  void Subscribe();
  void Unsubscribe();

  std::vector<GuildJoinRequest> _cachedRequests;
  std::vector<engine::Ref<GuildJoinRequestReviewSlot>> _spawnedSlots;
  bool _subscribed = false;
};

}  // namespace game
