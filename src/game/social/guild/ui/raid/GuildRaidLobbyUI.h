#pragma once
// The screen before a guild raid battle (popup layer): the boss, the guild's and the player's
// damage today, the first three of the guild's raid ranking, the strengthen buff (1 % a stack,
// its effect time and the player's cooldown), the time to the daily reset, and the entry: free
// while fewer than FreeAttempts were used today, else paid with RaidSpendGem gems, and dimmed
// when no attempt is left. Every raid request goes through the guild manager; the screen reads
// its cached status. The start runs one flow at a time (taps meanwhile do nothing), sets the
// manager's paid mark and loads the status's stage (FallbackStageId without one); nothing is
// charged before the battle's clear was accepted. Opened by the guild lobby's raid button, the
// dungeon list's raid tile and the return from a raid battle. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/social/guild/core/GuildRaidModels.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildBossUIPrefabRegistrySO;
class GuildRaidEntranceConfigSO;
class RedDotComponent;
class TopCurrencyBoxComponent;
struct DailyResetMessage;
struct GuildLeftMessage;
struct GuildRaidMemberRankDoc;
struct GuildRaidStatusUpdatedMessage;

// One of the top three rows.
class GuildRaidTop3RankingSlot : public engine::Component {
 public:
  engine::Ref<engine::Image> _rankIconImage;
  std::shared_ptr<const engine::Sprite> _rank1Sprite, _rank2Sprite, _rank3Sprite;
  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileBorderImage;
  engine::Ref<engine::Text> _nickText;
  engine::Ref<engine::Text> _damageText;
  engine::Color _rank1DamageColor{1.0f, 0.84f, 0.0f, 1.0f};
  engine::Color _rank2DamageColor{0.75f, 0.75f, 0.75f, 1.0f};
  engine::Color _rank3DamageColor{0.8f, 0.5f, 0.2f, 1.0f};
  engine::Color _defaultDamageColor{1.0f, 1.0f, 1.0f, 1.0f};

  void Bind(const std::optional<GuildRaidMemberRank>& member);
  int32_t BindToken() const { return _bindToken; }

 private:
  void ApplyRankDisplay(int32_t rank);
  std::shared_ptr<const engine::Sprite> GetRankSprite(int32_t rank) const;
  engine::Color GetRankDamageColor(int32_t rank) const;

  int32_t _bindToken = 0;
};

class GuildRaidLobbyUI : public UIBase {
 public:
  static constexpr const char* TimerEmpty = "00:00:00";
  static constexpr int32_t StrengthenBonusPercentPerStack = 1;
  static constexpr int32_t FallbackBossId = 50101;
  static constexpr int32_t FallbackStageId = 8001;
  static constexpr const char* StrengthenBonusValueFormat = " +{0}%";
  static constexpr const char* StrengthenStackValueFormat = "{0} / {1}";
  static constexpr std::array<ECurrencyType, 3> DisplayedCurrencies = {ECurrencyType::ClanCurrency, ECurrencyType::Gold,
                                                                       ECurrencyType::Gem};

  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Button> _startButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _presetButton;
  engine::Ref<engine::Button> _stageInfoButton;
  std::shared_ptr<const GuildBossUIPrefabRegistrySO> _bossRegistry;
  engine::Ref<engine::RectTransform> _bossSpawnRoot;
  engine::Ref<engine::Text> _bossNameText;
  std::array<engine::Ref<GuildRaidTop3RankingSlot>, 3> _top3Slots;
  engine::Ref<engine::Text> _resetTimerText;
  engine::Ref<engine::Text> _strengthenBonusText;
  engine::Ref<engine::Text> _strengthenStackText;
  engine::Ref<engine::Text> _strengthenEffectTimerText;
  engine::Ref<engine::Button> _strengthenButton;
  engine::Ref<engine::Text> _strengthenCooldownText;
  engine::Ref<engine::Image> _strengthenButtonImage;
  std::shared_ptr<const engine::Sprite> _strengthenNormalSprite;
  // The strengthen button's face while it waits out its cooldown or the stack is full.
  static constexpr const char* STRENGTHEN_COOLDOWN_SPRITE = "Sprites/UI/Guild/Raid/button_cooldown";
  std::shared_ptr<const engine::Sprite> _strengthenCooldownSprite;
  engine::Ref<engine::Text> _guildTotalDamageText;
  engine::Ref<engine::Text> _dailyDamageText;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Button> _missionButton;
  engine::Ref<RedDotComponent> _missionRedDot;
  std::shared_ptr<const GuildRaidEntranceConfigSO> _entranceConfig;
  engine::Ref<engine::GameObject> _freeEntranceBox;
  engine::Ref<engine::GameObject> _guildCurrencyBox;
  engine::Ref<engine::Text> _paidCostText;
  engine::Ref<engine::GameObject> _startButtonDim;

  // Derived entry values of a status (none: nothing used today).
  static int32_t RemainingAttempts(const GuildRaidEntranceConfigSO* config, const GuildRaidStatus* status);
  static bool IsNextEntryFree(const GuildRaidEntranceConfigSO* config, const GuildRaidStatus* status);
  static int32_t PaidCost();
  static std::string FormatHms(engine::TimeSpan span);
  // The stage a start loads: the status's when it has one, else FallbackStageId.
  static int32_t ResolveStageId(const GuildRaidStatus* status);

  int32_t SpawnedBossId() const { return _spawnedBossId; }
  engine::GameObject* SpawnedBoss() const { return _spawnedBoss.Get(); }
  bool IsStarting() const { return _isStarting; }
  engine::DateTime NextDailyResetUtc() const { return _nextDailyResetUtc; }

  void BindStatus();
  void UpdateTimers();
  void OnStartClicked();
  engine::Task<> OnStartClickedAsync();
  void OnStrengthenClicked();
  void OnStageInfoClicked();

 protected:
  void OnCreate() override;
  engine::Task<> OpenedAsync(UIParams param) override;
  void Closed(const UIParams& param) override;
  void Update() override;

 private:
  void Setup();
  engine::Task<> LoadAndBindAsync();
  void BindBoss(const GuildRaidStatus* status);
  void SpawnBoss(int32_t bossId);
  void DespawnBoss();
  void BindStrengthen(const GuildRaidStatus* status);
  void RefreshStrengthenButtonInteractable(const GuildRaidStrengthen* strengthen);
  void BindDamage(const GuildRaidStatus* status);
  void BindEntrance(const GuildRaidStatus* status);
  void InitializeCurrencyBox();
  engine::Task<> RefreshTop3FromRankingAsync();
  void BindTop3(const std::vector<std::optional<GuildRaidMemberRankDoc>>& members);
  void UpdateResetTimer(engine::DateTime now);
  void UpdateStrengthenTimer(engine::DateTime now);
  static engine::DateTime ComputeNextDailyResetUtc();
  static engine::DateTime NowUtc();
  engine::Task<> StrengthenAsync();
  void OnCloseClicked();
  void OnPresetClicked();
  void OnRankingClicked();
  void OnMissionClicked();
  void OnRaidStatusUpdated(const GuildRaidStatusUpdatedMessage& message);
  void OnGuildLeft(const GuildLeftMessage& message);
  void OnDailyReset(const DailyResetMessage& message);
  void Unsubscribe();

  engine::Ref<engine::GameObject> _spawnedBoss;
  int32_t _spawnedBossId = 0;
  engine::DateTime _nextDailyResetUtc;
  int64_t _lastTimerSecTick = -1;
  bool _isStarting = false;
  bool _subscribed = false;
};

}  // namespace game
