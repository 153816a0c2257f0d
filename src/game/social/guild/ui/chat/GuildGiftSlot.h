#pragma once
// One gift box of the gift box popup: a box still to send (pending, bound to its gift row) or a
// gift box sent in the guild (bound to the box and its state for the player). A tap passes the
// row or the box to the popup; a tap on an expired box shows the expiry toast and passes nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/data/guild/GuildTableRecords.h"

namespace game {

struct GuildGiftBox;

enum class GuildGiftSentState : int32_t { UnclaimedActive = 0, Claimed = 1, Expired = 2 };

class GuildGiftSlot : public engine::Component {
 public:
  static constexpr engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color DimColor{70.0f / 255.0f, 70.0f / 255.0f, 70.0f / 255.0f, 1.0f};
  static constexpr const char* StatusKeyView = "GUILD_GIFT_LUCKYBOX_VIEW";
  static constexpr const char* StatusKeyUsed = "guild_luckybox_used";
  static constexpr const char* StatusKeyExpired = "guild_luckybox_expired";
  static constexpr const char* StatusKeyWait = "guild_luckybox_wait";

  engine::Ref<engine::Image> _boxImage;
  engine::Ref<engine::Text> _statusText;
  engine::Ref<engine::Button> _slotButton;

  void BindPending(const ClanGiftDataData* row, std::function<void(const ClanGiftDataData&)> onClicked);
  void BindSent(std::shared_ptr<GuildGiftBox> box, GuildGiftSentState state,
                std::function<void(std::shared_ptr<GuildGiftBox>)> onClicked);
  void ResetState();
  static std::string ResolveStatusKey(GuildGiftSentState state);
  // Claimed when the player claimed it, else expired once `now` reaches its expiry, else active
  // (a box others used up still counts as active for the player).
  static GuildGiftSentState ResolveSentSlotState(const GuildGiftBox& box, engine::DateTime now);

  const std::optional<ClanGiftDataData>& PendingRow() const { return _pendingRow; }
  const std::shared_ptr<GuildGiftBox>& SentBox() const { return _sentBox; }
  GuildGiftSentState SentState() const { return _sentState; }

  void OnPendingClicked();
  void OnSentClicked();

 protected:
  void OnDisable() override;

 private:
  void ApplySprite(const std::string& path);
  void ApplyTint(engine::Color color);
  void SetStatusText(const std::string& key);
  void BindClickListener(std::function<void()> action);

  std::optional<ClanGiftDataData> _pendingRow;
  std::shared_ptr<GuildGiftBox> _sentBox;
  GuildGiftSentState _sentState = GuildGiftSentState::UnclaimedActive;
  std::function<void(const ClanGiftDataData&)> _pendingClicked;
  std::function<void(std::shared_ptr<GuildGiftBox>)> _sentClicked;
};

}  // namespace game
