#pragma once
// The guild list of a player without a guild: the server's list (fetched once per opening), a
// search by name or number, join or ask to join per row (a FREE guild takes the player at once;
// an APPROVAL guild gets a request, "guild_join_request_sent"), withdraw a pending request,
// quick join, another guild's hall, and founding a guild. Joining, quick joining and founding pass
// the nickname gate first. Whichever way the player joins, GuildJoinedMessage closes the popup and
// opens the guild lobby. A withdrawal answered without error returns its row to "not requested"
// (whatever its `canceled` says); an error or no answer keeps the row. The bottom bar is left to
// the way in (the Guild tab lights itself before it enters); only the close button hands the
// bar back to the Lobby tab.
// Rows are named "GuildJoinSlot_" + the guild number.

#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/Guild.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildJoinSlot;
class GuildSearchComponent;
struct GuildJoinedMessage;

class GuildJoinPopup : public UIBase {
 public:
  static constexpr const char* SLOT_NAME_PREFIX = "GuildJoinSlot_";
  // The list's least height: one guild's row.
  static constexpr float MIN_LIST_HEIGHT = 170.0f;

  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<GuildSearchComponent> _searchComponent;
  engine::Ref<engine::Button> _quickJoinButton;
  engine::Ref<engine::Button> _createButton;
  engine::Ref<engine::Button> _closeButton;

  engine::Task<> RefreshAsync();
  void ApplyList(const std::optional<ServerResponse<GuildListServerResponse>>& reply);
  void OnSearchResult(const std::optional<GuildDoc>& guildDoc);
  void OnQuickJoinClicked();
  void OnCreateClicked();
  void OnCloseClicked();
  void OnSlotJoinClicked(GuildJoinSlot* slot, const GuildListEntry& entry);
  void OnSlotCancelClicked(GuildJoinSlot* slot, const GuildListEntry& entry);
  void OnSlotShowDetailClicked(const GuildListEntry& entry);
  engine::Task<> DoQuickJoinAsync();
  engine::Task<> DoJoinAsync(engine::Ref<GuildJoinSlot> slot, GuildListEntry entry);
  engine::Task<> DoCancelAsync(engine::Ref<GuildJoinSlot> slot, GuildListEntry entry);
  engine::Task<> OpenOtherGuildAsync(int32_t guildIdx);
  // Whether a withdrawal reply frees the row: every answer without error does, whatever its
  // `canceled` says (an error or no answer at all is toasted and keeps the row as it is).
  static bool IsWithdrawConfirmed(const std::optional<ServerResponse<GuildCancelJoinRequestResponse>>& reply) {
    return reply && !reply->hasError;
  }
  const std::vector<engine::Ref<GuildJoinSlot>>& Slots() const { return _spawnedSlots; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void ClearSlots();
  void SpawnSlot(const GuildListEntry& entry);
  // Fits the panel to the rows shown, between one row's room and the list's height as built.
  void FitPanelToSlots();
  void OnGuildJoined(const GuildJoinedMessage& message);
  void BindButtons();
  void UnbindButtons();
  void SubscribeMessages();
  void UnsubscribeMessages();

  std::vector<engine::Ref<GuildJoinSlot>> _spawnedSlots;
  bool _subscribed = false;
  float _fullListHeight = 0.0f;  // the slot content's height as built
};

}  // namespace game
