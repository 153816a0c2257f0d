#pragma once
// Today's donations to the guild: FREE while none was made today, then AD (once a day) and GEM
// (at the gem cost) up to the daily maximum. It previews what the next donation grants (the
// contribution table's row at today's count, clamped to the last), donates behind the loading
// popup one request at a time, shows what was gained, and, while the ad donation is spent,
// counts down to the next daily reset (00:00 UTC). The countdown runs towards a reset fixed when
// it starts, so it reaches zero: the panel then fetches the new day's donation state and renders
// it. Active while its popup is open.

#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/social/guild/core/GuildEnums.h"

namespace game {

struct GuildDailyDonationChangedMessage;
struct GuildDonateResponse;

class GuildContributionPanel : public engine::Component {
 public:
  static constexpr const char* AdLogId = "guild_donate_ad";
  static constexpr const char* CongratulationsKey = "congratulations";
  static constexpr const char* DailyLimitReachedKey = "guild_donate_daily_limit";
  static constexpr const char* GemInsufficientKey = "guild_donate_insufficient_gem";
  static constexpr const char* AdFailedKey = "guild_donate_ad_failed";
  static constexpr const char* OutOfOrderKey = "guild_donate_out_of_order";
  static constexpr const char* LoadingKey = "guild_loading";
  static constexpr const char* AdLabelKey = "ui_free";
  static constexpr const char* AdSpriteRemoved = "<sprite name=icon_ad>";
  static constexpr const char* AdSpriteActive = "<sprite name=icon_ad1>";

  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayTemplate;
  engine::Ref<engine::Button> _freeButton;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::Button> _gemButton;
  engine::Ref<engine::GameObject> _adDimObject;
  engine::Ref<engine::Text> _adCountdownText;
  engine::Ref<engine::Text> _gemCostText;
  engine::Ref<engine::GameObject> _allRewardsClaimedObject;

  void Activate();
  void Deactivate();
  void Render();
  void OnDonateClicked(EGuildDonateType donateType);
  bool IsActive() const { return _isActive; }
  bool IsCountingDown() const { return _countdownCts.has_value(); }
  size_t SpawnedDisplayCount() const { return _spawnedDisplays.size(); }
  // "HH:MM:SS" of a span (whole hours in total), zero for a negative span.
  static std::string FormatCountdown(engine::TimeSpan remaining);
  // 00:00 UTC of the day after `now`'s date.
  static engine::DateTime NextDailyReset(engine::DateTime nowUtc);

 protected:
  void OnDisable() override { Deactivate(); }

 private:
  engine::Task<> DonateFlowAsync(EGuildDonateType donateType);
  void ShowRewardPopup(const GuildDonateResponse& data);
  void SetAdLocked(bool locked);
  void StartCountdown();
  void StopCountdown();
  engine::Task<> CountdownAsync(engine::CancellationToken token);
  void OnDailyResetReached();
  void ClearDisplays();
  void OnDailyDonationChanged(const GuildDailyDonationChangedMessage& message);

  std::vector<engine::Ref<engine::GameObject>> _spawnedDisplays;
  bool _isActive = false;
  std::optional<engine::CancellationTokenSource> _countdownCts;
};

}  // namespace game
