#pragma once
// The guild's discount of the day: the product's contents and full gem price, the discount badge
// and the discounted price once the guild has a discount, a row per participant in the server's
// order, one action button (participate, then purchase once, then spent) and the time to the next
// reset (00:00 UTC). Everything shown is the discount module's cached state; the popup redraws on
// its change message and never computes a price. One action at a time; the purchase needs the
// gems of the shown price (held at the 32-bit maximum) before it is sent and takes the price the
// server reports. Closes on leaving the guild, at the daily reset (with a toast) and when the
// countdown ends.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildDiscountModule;
struct ClanDiscountDataData;
class GuildDiscountParticipantSlot;
class GuildDiscountRewardSlot;
struct DailyResetMessage;
struct GuildDiscountTodayChangedMessage;
struct GuildLeftMessage;

class GuildDiscountPopup : public UIBase {
 public:
  static constexpr const char* LoadingKey = "guild_loading";
  static constexpr const char* LoadFailedKey = "guild_discount_load_failed";
  static constexpr const char* BtnParticipateKey = "guild_discount_main";
  static constexpr const char* BtnPurchaseKey = "clan_common_purchase";
  static constexpr const char* CongratulationsKey = "congratulations";
  static constexpr const char* InsufficientGemKey = "guild_donate_insufficient_gem";
  static constexpr const char* ParticipantCountKey = "guild_discount_count_user";
  static constexpr const char* DailyResetClosedKey = "guild_daily_reset_closed";
  static constexpr float ToastDuration = 0.1f;

  engine::Ref<engine::Text> _resetTimerText;
  engine::Ref<engine::GameObject> _rewardContent;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardSlotTemplate;
  engine::Ref<engine::Text> _originalPriceText;
  engine::Ref<engine::Text> _discountedPriceText;
  engine::Ref<engine::GameObject> _discountedPriceRoot;
  engine::Ref<engine::GameObject> _badgeObject;
  engine::Ref<engine::Text> _participantCountText;
  engine::Ref<engine::GameObject> _participantRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _participantSlotTemplate;
  engine::Ref<engine::Button> _actionButton;
  engine::Ref<engine::Text> _actionButtonText;
  engine::Ref<engine::GameObject> _actionButtonDim;
  engine::Ref<engine::Button> _closeButton;

  void RenderFromCache();
  void Render(const GuildDiscountModule& module);
  void RefreshActionInteractable();
  void OnActionClicked();
  engine::Task<> DoParticipateAsync();
  engine::Task<> DoPurchaseAsync();
  void UpdateResetTimer(bool immediate);

  // The credits of the two replies (added to the wallet; the map of what was added).
  static std::map<ECurrencyType, int32_t> GrantParticipateRewards(const GuildDiscountParticipateResponse* data);
  static std::map<ECurrencyType, int32_t> GrantPurchaseRewards(const GuildDiscountPurchaseResponse* data);
  static engine::DateTime ComputeNextResetUtc();

  const std::vector<engine::Ref<GuildDiscountRewardSlot>>& SpawnedRewards() const { return _spawnedRewards; }
  const std::vector<engine::Ref<GuildDiscountParticipantSlot>>& SpawnedParticipants() const { return _spawnedParticipants; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ClearSlots();
  void RenderRewards(const ClanDiscountDataData& row);
  void RenderPrice(const ClanDiscountDataData& row, const GuildDiscountTodayResponse& today);
  void RenderParticipants(const GuildDiscountTodayResponse& today);
  void RenderActionButton(const GuildDiscountTodayResponse& today);
  void ApplySummary(bool hadSummary);
  engine::Task<> ReloadAsync();
  void ShowRewardPopup(const std::map<ECurrencyType, int32_t>& rewards);
  void Close();
  void Unsubscribe();
  void OnGuildLeft(const GuildLeftMessage& message);
  void OnDiscountTodayChanged(const GuildDiscountTodayChangedMessage& message);
  void OnDailyReset(const DailyResetMessage& message);
  static GuildDiscountModule* Module();

  std::vector<engine::Ref<GuildDiscountRewardSlot>> _spawnedRewards;
  std::vector<engine::Ref<GuildDiscountParticipantSlot>> _spawnedParticipants;
  engine::DateTime _nextResetUtc;
  float _timerTickAccumulator = 0.0f;
  bool _subscribed = false;
};

}  // namespace game
