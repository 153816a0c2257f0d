/*
 * Runs the guild raid lobby: it draws the cached raid status, keeps the countdowns moving and
 * starts the raid. OpenedAsync wires buttons and messages, then brings the status up to date and
 * draws it. The status lives in the guild manager, not here, so the Bind methods and timers take
 * it from CachedStatus and a status message simply triggers a new drawing. The top three rows come
 * from a separate ranking request. Coroutines hold a weak reference to the screen and test it
 * after waiting, because it can close meanwhile.
 */
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"

#include <exception>
#include <map>

#include "engine/object/Template.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/scenes/SceneManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* LOG = "[GuildRaidLobbyUI] ";

GuildManager* RaidGuild() { return FindManagerQuietly<GuildManager>(); }

// Null when there is no manager or nothing is cached; callers must handle both alike. The pointer
// leads into the manager's cache, so fetch it again after an await instead of keeping it.
const GuildRaidStatus* CachedStatus() {
  GuildManager* guild = RaidGuild();
  return guild != nullptr && guild->CachedRaidStatus() ? &*guild->CachedRaidStatus() : nullptr;
}

}  // namespace

// ---- the top three rows

std::shared_ptr<const engine::Sprite> GuildRaidTop3RankingSlot::GetRankSprite(int32_t rank) const {
  switch (rank) {
    case 1: return _rank1Sprite;
    case 2: return _rank2Sprite;
    case 3: return _rank3Sprite;
    default: return nullptr;
  }
}

engine::Color GuildRaidTop3RankingSlot::GetRankDamageColor(int32_t rank) const {
  switch (rank) {
    case 1: return _rank1DamageColor;
    case 2: return _rank2DamageColor;
    case 3: return _rank3DamageColor;
    default: return _defaultDamageColor;
  }
}

// The medal of places 1 to 3 when its picture is set; any other place shows none.
void GuildRaidTop3RankingSlot::ApplyRankDisplay(int32_t rank) {
  engine::Image* medal = _rankIconImage.Get();
  if (medal == nullptr) return;
  std::shared_ptr<const engine::Sprite> sprite = GetRankSprite(rank);
  medal->gameObject()->SetActive(sprite != nullptr);
  if (sprite) medal->SetSprite(std::move(sprite));
}

void GuildRaidTop3RankingSlot::Bind(const std::optional<GuildRaidMemberRank>& member) {
  // Raised before the empty check, so that hiding the row also outdates picture loads begun for
  // the previous member.
  ++_bindToken;
  if (!member) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  ApplyRankDisplay(member->Rank);
  engine::Ref<GuildRaidTop3RankingSlot> self(this);
  const int32_t token = _bindToken;
  // True only while this row lives and still shows the same binding. If the row is bound as token
  // 4 and then again as 5, a load started under 4 sees a mismatch and can be told apart from the
  // current one.
  auto current = [self, token] { return self && self.Get()->_bindToken == token; };
  GuildUtils::LoadProfilePicture(_profileIconImage.Get(), member->ProfileIcon, true, current);
  GuildUtils::LoadProfilePicture(_profileBorderImage.Get(), member->ProfileBorder, false, current);
  GuildUtils::SetPlainText(_nickText.Get(), member->NickName);
  if (engine::Text* damage = _damageText.Get()) {
    damage->SetText(GuildUtils::FormatCombatPower(member->Damage));
    damage->SetColor(GetRankDamageColor(member->Rank));
  }
}

// ---- derived values

int32_t GuildRaidLobbyUI::RemainingAttempts(const GuildRaidEntranceConfigSO* config, const GuildRaidStatus* status) {
  if (config == nullptr) return 0;
  // Can fall below 0 when more attempts are counted than the config allows, so callers compare
  // with "< 1" or "<= 0", not with equality. A missing status counts as no attempts used.
  return config->TotalAttempts() - (status != nullptr ? status->TodayAttemptCount : 0);
}

bool GuildRaidLobbyUI::IsNextEntryFree(const GuildRaidEntranceConfigSO* config, const GuildRaidStatus* status) {
  if (config == nullptr) return false;
  // Free attempts are used up first. With 3 attempts of which 1 is free, the first entry has 3
  // remaining and 3 > 2 is free; after it 2 > 2 fails and the next one is paid. Without a config
  // nothing is free.
  return RemainingAttempts(config, status) > config->TotalAttempts() - config->FreeAttempts();
}

// The price the guild manager charges after an accepted clear; the table's own fallback is 50.
int32_t GuildRaidLobbyUI::PaidCost() { return ClanConstDataParser::RaidSpendGem(); }

int32_t GuildRaidLobbyUI::ResolveStageId(const GuildRaidStatus* status) {
  // Stage numbers start at 1, so a missing status or a 0 takes the fallback.
  return status != nullptr && status->StageId >= 1 ? status->StageId : FallbackStageId;
}

std::string GuildRaidLobbyUI::FormatHms(engine::TimeSpan span) {
  // Whole seconds only, with negative spans shown as zero. Hours are not wrapped into days: 3725
  // seconds give 01:02:05 and 90000 give 25:00:00.
  int64_t seconds = span.Ticks() / engine::TimeSpan::TicksPerSecond;
  if (seconds < 0) seconds = 0;
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

engine::DateTime GuildRaidLobbyUI::NowUtc() { return GuildUtils::NowUtc(); }

engine::DateTime GuildRaidLobbyUI::ComputeNextDailyResetUtc() {
  // The server clock's start of today plus one day; without that manager, the next UTC midnight by
  // the device clock.
  if (ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return clock->GetTodayStartTime(true).AddDays(1);
  return engine::DateTime::UtcNow().Date().AddDays(1);
}

// ---- lifecycle

void GuildRaidLobbyUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

engine::Task<> GuildRaidLobbyUI::OpenedAsync(UIParams param) {
  engine::Ref<GuildRaidLobbyUI> self(this);
  co_await UIBase::OpenedAsync(param);
  if (!self) co_return;
  // Wiring comes before the load, so a status message raised while the load is awaited already
  // reaches this screen.
  Setup();
  co_await LoadAndBindAsync();
}

void GuildRaidLobbyUI::Setup() {
  auto bind = [this](const engine::Ref<engine::Button>& button, void (GuildRaidLobbyUI::*handler)()) {
    // Each button keeps the member function pointer by value, since the handler parameter itself
    // is gone once bind returns.
    GuildUtils::BindButton(button.Get(), [this, handler] { (this->*handler)(); });
  };
  bind(_closeButton, &GuildRaidLobbyUI::OnCloseClicked);
  bind(_startButton, &GuildRaidLobbyUI::OnStartClicked);
  bind(_strengthenButton, &GuildRaidLobbyUI::OnStrengthenClicked);
  bind(_stageInfoButton, &GuildRaidLobbyUI::OnStageInfoClicked);
  bind(_presetButton, &GuildRaidLobbyUI::OnPresetClicked);
  bind(_rankingButton, &GuildRaidLobbyUI::OnRankingClicked);
  bind(_missionButton, &GuildRaidLobbyUI::OnMissionClicked);
  // Setup runs on each opening, so earlier subscriptions are dropped first; otherwise a message
  // could be handled twice.
  Unsubscribe();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<GuildRaidStatusUpdatedMessage>(this, &GuildRaidLobbyUI::OnRaidStatusUpdated);
    broker->Subscribe<GuildLeftMessage>(this, &GuildRaidLobbyUI::OnGuildLeft);
    broker->Subscribe<DailyResetMessage>(this, &GuildRaidLobbyUI::OnDailyReset);
    // Set only when a broker was found, which makes Unsubscribe do nothing after a Setup without
    // one.
    _subscribed = true;
  }
  _nextDailyResetUtc = ComputeNextDailyResetUtc();
}

void GuildRaidLobbyUI::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildRaidStatusUpdatedMessage>(this);
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<DailyResetMessage>(this);
  }
  _subscribed = false;
}

void GuildRaidLobbyUI::Closed(const UIParams& param) {
  Unsubscribe();
  for (const auto& button : {_rankingButton, _missionButton, _strengthenButton}) GuildUtils::UnbindButton(button.Get());
  // Also resets _spawnedBossId, so the next opening spawns the boss again even if its id is
  // unchanged.
  DespawnBoss();
  UIBase::Closed(param);
}

engine::Task<> GuildRaidLobbyUI::LoadAndBindAsync() {
  engine::Ref<GuildRaidLobbyUI> self(this);
  if (GuildManager* guild = RaidGuild()) {
    // A fresh cache is drawn at once while a refresh runs unawaited; a stale one is waited for
    // behind the loading popup.
    if (guild->IsRaidStatusCacheFresh()) {
      guild->RefreshRaidStatusAsync().Forget();
    } else {
      ServerLoadingPopupUI::Show("");
      try {
        engine::Task<bool> fresh = guild->EnsureRaidStatusFreshAsync();
        co_await fresh;
      } catch (...) {
        // The popup must be hidden on this path too, or it would stay over the game. After a
        // failure the method ends without drawing the status or asking for the ranking.
        ServerLoadingPopupUI::Hide();
        RLog::LogError(std::string(LOG) + "레이드 상태 로드 실패: " + RLog::MessageOf(std::current_exception()));
        co_return;
      }
      ServerLoadingPopupUI::Hide();
    }
  }
  if (!self) co_return;
  BindStatus();
  InitializeCurrencyBox();
  UpdateTimers();
  // Not awaited: the rest of the screen is complete without the ranking, and the rows fill when
  // the reply arrives.
  RefreshTop3FromRankingAsync().Forget();
}

void GuildRaidLobbyUI::InitializeCurrencyBox() {
  TopCurrencyBoxComponent* bar = _topCurrencyBox.Get();
  if (bar == nullptr) return;
  bar->Initialize({DisplayedCurrencies.begin(), DisplayedCurrencies.end()}, FindManagerQuietly<CurrencyManager>(), false);
}

// ---- drawing

void GuildRaidLobbyUI::BindStatus() {
  GuildManager* guild = RaidGuild();
  const GuildRaidStatus* status = CachedStatus();
  // A null status is passed on as it is; each method below draws its own fallback, so the screen
  // works without a cached status.
  BindBoss(status);
  BindStrengthen(status);
  BindDamage(status);
  BindEntrance(status);
  if (RedDotComponent* dot = _missionRedDot.Get()) dot->SetRedDotActive(guild != nullptr && guild->HasClaimableRaidQuest());
}

void GuildRaidLobbyUI::BindBoss(const GuildRaidStatus* status) {
  const int32_t bossId = status != nullptr && status->BossId >= 1 ? status->BossId : FallbackBossId;
  // Status messages can come often, and the comparison keeps an unchanged boss from being
  // destroyed and spawned again each time.
  if (bossId != _spawnedBossId) {
    SpawnBoss(bossId);
    // Must follow SpawnBoss, which clears the id through DespawnBoss. It is set even if nothing
    // could be spawned, so a boss without a prefab is not tried again on every redraw.
    _spawnedBossId = bossId;
  }
  const bool named = status != nullptr && status->BossName && !status->BossName->empty();
  GuildUtils::SetText(_bossNameText.Get(), named ? GuildUtils::Loc(*status->BossName) : std::string());
}

void GuildRaidLobbyUI::SpawnBoss(int32_t bossId) {
  DespawnBoss();
  engine::RectTransform* root = _bossSpawnRoot.Get();
  if (!_bossRegistry || root == nullptr) {
    RLog::LogError(std::string(LOG) + "보스 레지스트리 또는 소환 루트가 인스펙터에 할당되지 않았습니다.");
    return;
  }
  const std::string* path = _bossRegistry->GetPrefab(bossId);
  // A boss id without a prefab path leaves the spawn root empty, and the lobby goes on without a
  // model.
  if (path == nullptr || path->empty()) return;
  std::shared_ptr<const engine::GameObjectTemplate> display = engine::Templates::Find(*path);
  if (!display) return;
  _spawnedBoss = engine::Object::Instantiate(*display, root->transform());
}

void GuildRaidLobbyUI::DespawnBoss() {
  _spawnedBossId = 0;
  if (engine::GameObject* boss = _spawnedBoss.Get()) engine::Object::Destroy(boss);
  _spawnedBoss = nullptr;
}

void GuildRaidLobbyUI::BindStrengthen(const GuildRaidStatus* status) {
  const GuildRaidStrengthen* strengthen = status != nullptr ? status->Strengthen.get() : nullptr;
  // Without a buff both numbers are 0, so the texts show a zero stack and a zero bonus instead of
  // old values.
  const int32_t stack = strengthen != nullptr ? strengthen->Stack : 0;
  const int32_t maxStack = strengthen != nullptr ? strengthen->MaxStack : 0;
  GuildUtils::SetText(_strengthenStackText.Get(), GuildUtils::Loc("guild_raid_strengthen_stack") +
                                                      engine::Format(StrengthenStackValueFormat, stack, maxStack));
  GuildUtils::SetText(_strengthenBonusText.Get(),
                      GuildUtils::Loc("guild_raid_strengthen_stat") +
                          engine::Format(StrengthenBonusValueFormat, stack * StrengthenBonusPercentPerStack));
  RefreshStrengthenButtonInteractable(strengthen);
}

void GuildRaidLobbyUI::RefreshStrengthenButtonInteractable(const GuildRaidStrengthen* strengthen) {
  // A MaxStack below 1 means no upper limit: 4 of 5 and 9 of 0 both leave room, 5 of 5 does not.
  // Without buff data the button stays off.
  const bool notFull = strengthen != nullptr && (strengthen->MaxStack < 1 || strengthen->Stack < strengthen->MaxStack);
  // A cooldown that ends exactly now counts as over.
  const bool ready = strengthen != nullptr && strengthen->MyCooldownExpireUtc.Ticks() <= NowUtc().Ticks();
  GuildUtils::SetInteractable(_strengthenButton.Get(), notFull && ready);
}

void GuildRaidLobbyUI::BindDamage(const GuildRaidStatus* status) {
  GuildUtils::SetText(_guildTotalDamageText.Get(),
                      GuildUtils::Loc("guild_raid_guild_total_damage_label") + " " +
                          GuildUtils::FormatCombatPower(status != nullptr ? status->GuildDailyDamage : 0));
  GuildUtils::SetText(_dailyDamageText.Get(), GuildUtils::FormatCombatPower(status != nullptr ? status->MyDailyDamage : 0));
}

void GuildRaidLobbyUI::BindEntrance(const GuildRaidStatus* status) {
  if (!_entranceConfig) {
    RLog::LogError(std::string(LOG) + "입장 Config(_entranceConfig) 미할당.");
    return;
  }
  const bool free = IsNextEntryFree(_entranceConfig.get(), status);
  GuildUtils::SetShown(_freeEntranceBox.Get(), free);
  GuildUtils::SetShown(_guildCurrencyBox.Get(), !free);
  // Dims the start button once no attempt is left. The paid box is shown then as well, because an
  // entry with nothing remaining is not free.
  GuildUtils::SetShown(_startButtonDim.Get(), RemainingAttempts(_entranceConfig.get(), status) < 1);
  if (free) return;
  if (engine::Text* cost = _paidCostText.Get()) {
    cost->SetText(std::to_string(PaidCost()));
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    // A missing currency manager counts as not affordable, so the price takes the insufficient
    // color.
    const bool affordable = wallet != nullptr && wallet->CanAfford(ECurrencyType::Gem, PaidCost(), false);
    cost->SetColor(affordable ? _entranceConfig->CostNormalColor() : _entranceConfig->CostInsufficientColor());
  }
}

engine::Task<> GuildRaidLobbyUI::RefreshTop3FromRankingAsync() {
  engine::Ref<GuildRaidLobbyUI> self(this);
  GuildManager* guild = RaidGuild();
  if (guild == nullptr) co_return;
  engine::Task<GuildManager::Reply<GuildRaidRankingResponse>> request = guild->GetRaidRankingAsync();
  GuildManager::Reply<GuildRaidRankingResponse> reply = co_await request;
  // Each layer of the reply may be absent. Any gap ends the refresh quietly and leaves the three
  // rows as they were.
  if (!self || !reply || reply->hasError || !reply->data || !reply->data->clan || !reply->data->clan->members) co_return;
  self.Get()->BindTop3(*reply->data->clan->members);
}

// The first three of the guild's raid ranking in the server's order; a row without a member hides.
void GuildRaidLobbyUI::BindTop3(const std::vector<std::optional<GuildRaidMemberRankDoc>>& members) {
  for (size_t i = 0; i < _top3Slots.size(); ++i) {
    GuildRaidTop3RankingSlot* slot = _top3Slots[i].Get();
    // An unassigned slot is skipped without shifting the others: slot index 2 still shows the
    // third member.
    if (slot == nullptr) continue;
    slot->Bind(i < members.size() && members[i] ? std::optional<GuildRaidMemberRank>(members[i]->ToModel()) : std::nullopt);
  }
}

// ---- timers

void GuildRaidLobbyUI::Update() {
  ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  if (clock == nullptr) return;
  const int64_t second = clock->NowUnscaledSecTick();
  // Update runs per frame, but the labels change only by the second, so the rest is done once for
  // each new second tick.
  if (second == _lastTimerSecTick) return;
  _lastTimerSecTick = second;
  UpdateTimers();
}

void GuildRaidLobbyUI::UpdateTimers() {
  const engine::DateTime now = NowUtc();
  UpdateResetTimer(now);
  UpdateStrengthenTimer(now);
}

void GuildRaidLobbyUI::UpdateResetTimer(engine::DateTime now) {
  engine::Text* label = _resetTimerText.Get();
  if (label == nullptr) return;
  // Zero ticks means no reset time has been computed yet.
  if (_nextDailyResetUtc.Ticks() == 0) {
    label->SetText(TimerEmpty);
    return;
  }
  engine::TimeSpan left = _nextDailyResetUtc - now;
  if (left.Ticks() <= 0) {
    // At the reset the target moves on to the following day, so the countdown starts over while
    // the screen stays open. If the clock still reports the old day, the span stays at or below
    // zero, FormatHms shows 00:00:00 and the next tick tries again.
    _nextDailyResetUtc = ComputeNextDailyResetUtc();
    left = _nextDailyResetUtc - now;
  }
  label->SetText(FormatHms(left));
}

void GuildRaidLobbyUI::UpdateStrengthenTimer(engine::DateTime now) {
  const GuildRaidStatus* status = CachedStatus();
  const GuildRaidStrengthen* strengthen = status != nullptr ? status->Strengthen.get() : nullptr;
  // Without a buff the span is zero, which takes the same branch as an expired one and shows the
  // empty timer text.
  const engine::TimeSpan effect = strengthen != nullptr ? strengthen->EffectExpireUtc - now : engine::TimeSpan();
  GuildUtils::SetText(_strengthenEffectTimerText.Get(),
                      GuildUtils::Loc("guild_raid_strengthen_effect_time") +
                          (effect.Ticks() > 0 ? FormatHms(effect) : std::string(TimerEmpty)));
  const engine::TimeSpan cooldown = strengthen != nullptr ? strengthen->MyCooldownExpireUtc - now : engine::TimeSpan();
  // Fullness changes only the picture and the button state; the label depends on the cooldown
  // alone, so a full stack without a cooldown still reads "ui_enhance".
  const bool full = strengthen != nullptr && strengthen->MaxStack >= 1 && strengthen->Stack >= strengthen->MaxStack;
  GuildUtils::SetText(_strengthenCooldownText.Get(),
                      cooldown.Ticks() > 0 ? FormatHms(cooldown) : GuildUtils::Loc("ui_enhance"));
  if (engine::Image* image = _strengthenButtonImage.Get()) {
    // The picture the image starts with is remembered on the first pass, before any swap; taken
    // later, it could be the cooldown picture and the normal one would be lost.
    if (!_strengthenNormalSprite) _strengthenNormalSprite = image->sprite();
    const auto& wanted = full || cooldown.Ticks() > 0 ? _strengthenCooldownSprite : _strengthenNormalSprite;
    // Runs every second, so the sprite is set only when it differs; an unset one leaves the
    // current picture.
    if (wanted && wanted != image->sprite()) image->SetSprite(wanted);
  }
  // Repeated with the timers so that the button opens when the cooldown runs out, without waiting
  // for a new status.
  RefreshStrengthenButtonInteractable(strengthen);
}

// ---- buttons

void GuildRaidLobbyUI::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildRaidLobbyUI>();
}

void GuildRaidLobbyUI::OnPresetClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<LoadoutPopupUI>();
}

void GuildRaidLobbyUI::OnRankingClicked() { ScreenTypeRegistry::Show(ScreenNames::GUILD_RAID_RANKING_POPUP); }

void GuildRaidLobbyUI::OnMissionClicked() { ScreenTypeRegistry::Show(ScreenNames::GUILD_RAID_QUEST_POPUP); }

void GuildRaidLobbyUI::OnStartClicked() {
  // One start at a time: a tap while a raid is loading does nothing.
  if (_isStarting) return;
  OnStartClickedAsync().Forget();
}

engine::Task<> GuildRaidLobbyUI::OnStartClickedAsync() {
  // Tested again because this coroutine sets the flag itself. It holds across both awaits below,
  // and every branch reaches the reset at the end since none returns early.
  if (_isStarting) co_return;
  engine::Ref<GuildRaidLobbyUI> self(this);
  _isStarting = true;
  try {
    if (!_entranceConfig) {
      RLog::LogError(std::string(LOG) + "입장 Config(_entranceConfig) 미할당 — 입장 불가.");
    } else if (RemainingAttempts(_entranceConfig.get(), CachedStatus()) <= 0) {
      ToastManager::ShowToast(GuildUtils::Loc("guild_raid_no_attempts"));
    } else {
      const bool free = IsNextEntryFree(_entranceConfig.get(), CachedStatus());
      CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
      // Only tests the balance; nothing is spent here. A free entry skips the wallet altogether,
      // so it works without a currency manager.
      if (!free && (wallet == nullptr || !wallet->CanAfford(ECurrencyType::Gem, PaidCost(), false))) {
        ToastManager::ShowToast(GuildUtils::Loc("error_insufficient_currency"));
      } else if (FindManagerQuietly<SceneManager>() == nullptr) {
        RLog::LogError(std::string(LOG) + "SceneManager 미준비 — 인게임 진입 불가.");
      } else {
        if (GuildManager* guild = RaidGuild()) {
          // Brings the cached status up to date before the raid scene loads; the managers are
          // looked up again after the wait.
          engine::Task<> refresh = guild->RefreshRaidStatusAsync();
          co_await refresh;
        }
        GuildManager* guild = RaidGuild();
        ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
        if (guild != nullptr && guild->MutableCachedRaidStatus() && clock != nullptr) {
          const std::shared_ptr<GuildRaidStrengthen>& buff = guild->MutableCachedRaidStatus()->Strengthen;
          // Clears an expired buff in the manager's own cache, so code reading that cache
          // afterwards finds no stacks: Stack 3 with an expiry at or before the server time
          // becomes 0, while a later expiry keeps 3.
          if (buff && buff->Stack >= 1 && buff->EffectExpireUtc.Ticks() <= clock->NowUnscaled().Ticks()) buff->Stack = 0;
        }
        // Recorded on the guild manager before the load, because this screen may not outlive the
        // scene change.
        if (guild != nullptr) guild->SetPendingRaidEntryPaid(!free);
        // The raid is always fought on the raid's own stage; the status's stage only names it in
        // the stage information.
        if (SceneManager* scenes = FindManagerQuietly<SceneManager>()) {
          engine::Task<> load = scenes->LoadGuildRaidSceneAsync(FallbackStageId);
          co_await load;
        }
      }
    }
  } catch (...) {
    RLog::LogError(std::string(LOG) + "레이드 시작 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  // Reached after success, refusal and exception alike, so a failed start can be tried again. The
  // screen may be gone by now, hence the test.
  if (self) self.Get()->_isStarting = false;
}

void GuildRaidLobbyUI::OnStrengthenClicked() {
  engine::Ref<GuildRaidLobbyUI> self(this);
  GuildUtils::RunGuardedAsync(this, [self]() -> engine::Task<> {
    // The screen is looked up when the task starts, and a finished task stands in if it no longer
    // exists.
    if (GuildRaidLobbyUI* live = self.Get()) return live->StrengthenAsync();
    return engine::CompletedTask();
  });
}

engine::Task<> GuildRaidLobbyUI::StrengthenAsync() {
  GuildManager* guild = RaidGuild();
  if (guild == nullptr) co_return;
  engine::Task<GuildManager::Reply<GuildRaidStrengthenDoc>> send = guild->StrengthenRaidBuffAsync();
  GuildManager::Reply<GuildRaidStrengthenDoc> reply = co_await send;
  // Only an error with a text is shown. Nothing is redrawn here; new stacks and cooldown appear
  // when GuildRaidStatusUpdatedMessage arrives.
  if (reply && reply->hasError && !reply->message.empty()) ToastManager::ShowToast(reply->message);
}

void GuildRaidLobbyUI::OnStageInfoClicked() {
  std::map<ECurrencyType, int32_t> rewards = ClanConstDataParser::RaidRewardTotals();
  UIParams params;
  // The parameters go by position: the stage number first, then the reward totals.
  params.emplace_back(ResolveStageId(CachedStatus()));
  params.emplace_back(std::move(rewards));
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<StageInfoPopupUI>(params);
}

// ---- messages

void GuildRaidLobbyUI::OnRaidStatusUpdated(const GuildRaidStatusUpdatedMessage&) {
  BindStatus();
  // Update would wait for the next second tick; calling it here makes the timers match the new
  // status at once.
  UpdateTimers();
}

void GuildRaidLobbyUI::OnGuildLeft(const GuildLeftMessage&) { OnCloseClicked(); }

// The lobby closes instead of redrawing, so the next opening goes through the full load again.
void GuildRaidLobbyUI::OnDailyReset(const DailyResetMessage&) { OnCloseClicked(); }

}  // namespace game
