/*
 * Pays free rewards into the wallet, remembers which ones are claimed and reopens the daily ones.
 * Start-up loads the catalogue, then the saved states, then applies the daily reset, which needs
 * the rules of the first and the claim times of the second. Queries combine a catalogue definition
 * with the state held under the same id in _states. A claim runs these checks, grants, marks the
 * state, saves and publishes, in that order. The state map is the working copy, and each save
 * rewrites the record's list from it.
 */
#include "game/meta/packages/FreeRewardManager.h"

#include <exception>

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EFreeRewardIdExtensions.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/events/kit/RewardGrant.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/server/time/TimeManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(FreeRewardManager);

namespace {
constexpr const char* kFreeRewardLog = "[FreeRewardManager] ";
constexpr const char* kDailyResetLog = "[DailyReset] ";
}  // namespace

engine::Task<> FreeRewardManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  // An initialized manager stops here, so it neither reloads its states nor registers the day
  // handler again.
  if (IsInitialized()) co_return;
  // A load that throws fails the start-up task, so the manager table retries it.
  FreeRewardSO::RegisterAssetLoader();
  // Without a resource manager no catalogue is set; lookups then find no definition, and claims
  // answer NotFound.
  if (ResourceManager* resources = FindManagerQuietly<ResourceManager>())
    SetCatalogue(resources->LoadResource<FreeRewardSO>(CATALOGUE_PATH));
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
    std::shared_ptr<RewardsSaveDataType> record = co_await store->LoadDataAsync<RewardsSaveDataType>(ESaveDataType::Rewards);
    // When the load yields no record, an empty one is stored before start-up goes on.
    if (!record) {
      record = std::make_shared<RewardsSaveDataType>();
      co_await store->SaveDataAsync(ESaveDataType::Rewards, record);
    }
    ApplyStates(*record);
  }
  ApplyDailyResetIfNeeded();
  if (TimeManager* time = FindManagerQuietly<TimeManager>()) {
    time->RegisterHandlerOnDayChanged(this, &FreeRewardManager::HandleDayChanged);
    // Remembered so that Cleanup unregisters only after a registration; when no TimeManager was
    // found the flag stays false.
    _dayChangeSubscribed = true;
  }
  co_await BaseService::InitializeAsync();
}

void FreeRewardManager::Cleanup() {
  if (_dayChangeSubscribed) {
    if (TimeManager* time = FindManagerQuietly<TimeManager>()) time->UnregisterHandlerOnDayChanged(this, &FreeRewardManager::HandleDayChanged);
    _dayChangeSubscribed = false;
  }
  BaseService::Cleanup();
}

// Takes a copy of the asset's data, so the correction in ValidateCatalogue changes this manager's
// copy and not the loaded asset. Each call replaces the copy, and pointers obtained from
// GetDefinition belong to the copy they came from. A null catalogue leaves the manager without
// definitions but keeps the claimed states.
void FreeRewardManager::SetCatalogue(std::shared_ptr<const FreeRewardSO> catalogue) {
  if (!catalogue) {
    _catalogue.reset();
    return;
  }
  _catalogue = std::make_shared<FreeRewardSO>();
  static_cast<FreeRewardData&>(*_catalogue) = *catalogue;
  ValidateCatalogue();
}

// Forces the first-purchase benefit back to PermanentOneTime, because under DailyReset IsVisible
// would go on showing it after its claim. The search ends at the first entry with that id, whether
// or not it needed correcting.
void FreeRewardManager::ValidateCatalogue() {
  for (FreeRewardDefinition& reward : _catalogue->rewards) {
    if (reward.rewardId != EFreeRewardId::FirstPurchaseBenefit) continue;
    if (reward.rule != EFreeRewardRule::PermanentOneTime) {
      RLog::LogError(engine::Format("[FreeRewardManager] CRITICAL: FirstPurchaseBenefit의 rule이 {0}로 잘못 설정되어 있습니다! ",
                                    engine::EnumToString(reward.rule)) +
                     "SO asset을 열어서 PermanentOneTime으로 변경해주세요. 경로: ScriptableObjects/FreeRewardData/FreeRewardSO");
      RLog::LogError("[FreeRewardManager] 임시로 런타임에서 PermanentOneTime으로 강제 변경합니다.");
      reward.rule = EFreeRewardRule::PermanentOneTime;
    }
    return;
  }
}

// Replaces all held states with those of the record. An entry without an enum id is resolved from
// its text id; one that still has none is dropped, and so disappears from the record at the next
// save. When two entries share an id, the later one wins.
void FreeRewardManager::ApplyStates(const RewardsSaveDataType& record) {
  _states.clear();
  // Taken by value, so filling in the id leaves the record itself unchanged.
  for (FreeRewardItemState state : record.freeRewardStates) {
    if (state.rewardId == EFreeRewardId::None && !state.id.empty()) state.rewardId = EFreeRewardIdExtensions::Parse(state.id);
    if (state.rewardId == EFreeRewardId::None) continue;
    _states[state.rewardId] = state;
  }
}

// ---- queries ----

EFreeRewardId FreeRewardManager::IdOf(std::string_view textId) const {
  // Resolved through the catalogue, so a text without a definition gives None.
  const FreeRewardDefinition* definition = GetDefinition(textId);
  return definition != nullptr ? definition->rewardId : EFreeRewardId::None;
}

const FreeRewardDefinition* FreeRewardManager::GetDefinition(EFreeRewardId id) const {
  return _catalogue ? _catalogue->GetById(id) : nullptr;
}

const FreeRewardDefinition* FreeRewardManager::GetDefinition(std::string_view textId) const {
  return _catalogue ? _catalogue->GetById(textId) : nullptr;
}

const std::vector<FreeRewardDefinition>* FreeRewardManager::GetAllDefinitions() const {
  return _catalogue ? &_catalogue->rewards : nullptr;
}

// Adds an entry on first use, which is why queries such as CanClaim are not const: asking about a
// defined reward can add a state that the next save stores. The reference points into _states,
// which ApplyStates clears.
FreeRewardItemState& FreeRewardManager::GetOrCreateState(EFreeRewardId id) {
  auto it = _states.find(id);
  if (it != _states.end()) return it->second;
  FreeRewardItemState state;
  state.rewardId = id;
  state.id = EFreeRewardIdExtensions::ToStringId(id);
  return _states.emplace(id, std::move(state)).first->second;
}

// Looks at the definition, the rule and the claimed flag, but not at the purchase count;
// ClaimAsyncDetailed and IsRewardAvailable test that themselves. No dates are compared here
// either: a daily reward becomes claimable again when a reset clears its flag.
bool FreeRewardManager::CanClaim(EFreeRewardId id) {
  const FreeRewardDefinition* definition = GetDefinition(id);
  if (definition == nullptr || !IsKnownRule(definition->rule)) return false;
  return !GetOrCreateState(id).claimed;
}

bool FreeRewardManager::IsVisible(EFreeRewardId id) {
  const FreeRewardDefinition* definition = GetDefinition(id);
  if (definition == nullptr) return false;
  // A daily reward stays visible while claimed, since a later reset reopens it; a reward with
  // another rule is hidden by its claim.
  if (definition->rule == EFreeRewardRule::DailyReset) return true;
  return !GetOrCreateState(id).claimed;
}

bool FreeRewardManager::IsRewardAvailable(EFreeRewardId id) {
  if (!CanClaim(id)) return false;
  // An unclaimed first-purchase benefit with 0 purchases passes CanClaim but is not available;
  // with 1 purchase it is both.
  return id != EFreeRewardId::FirstPurchaseBenefit || PurchaseCount() > 0;
}

bool FreeRewardManager::IsRewardClaimed(EFreeRewardId id) {
  if (GetDefinition(id) == nullptr) return false;
  return GetOrCreateState(id).claimed;
}

bool FreeRewardManager::IsVisible(std::string_view textId) { return IsVisible(IdOf(textId)); }

std::optional<engine::DateTime> FreeRewardManager::GetLastClaimedTime(std::string_view textId) const {
  return GetLastClaimedTime(IdOf(textId));
}

std::optional<engine::DateTime> FreeRewardManager::GetLastClaimedTime(EFreeRewardId id) const {
  const auto it = _states.find(id);
  // Ticks below 1 stand for no recorded claim. A daily reset clears the flag and leaves the ticks,
  // so a reward that is claimable today can still report an earlier claim.
  if (it == _states.end() || it->second.lastClaimedAtTicks < 1) return std::nullopt;
  return engine::DateTime::TryFromTicks(it->second.lastClaimedAtTicks, engine::DateTimeKind::Utc);
}

std::optional<engine::DateTime> FreeRewardManager::ServerNow() const {
  if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return clock->NowUnscaled();
  return std::nullopt;
}

// Stamps claims, so it falls back to the device clock; the start-up reset asks ServerNow instead,
// which gives nothing without the server clock.
engine::DateTime FreeRewardManager::Now() const {
  const std::optional<engine::DateTime> server = ServerNow();
  return server ? *server : engine::DateTime::UtcNow();
}

int32_t FreeRewardManager::PurchaseCount() const {
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  // Without player data the count is 0, which keeps the first-purchase benefit locked.
  return player != nullptr ? player->PurchaseIAPCount() : 0;
}

void FreeRewardManager::Publish(EFreeRewardId id) {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(FreeRewardEventData(id));
}

// Sends one event for each reward that can be claimed now, then a closing None if there was at
// least one: two available rewards make three events, no available reward makes none. The tests
// match IsRewardAvailable. A standard exception ends the round and is logged, not passed on to the
// caller.
void FreeRewardManager::CheckAvailableFreeRewards() {
  if (!_catalogue || _catalogue->rewards.empty()) return;
  try {
    bool published = false;
    for (const FreeRewardDefinition& definition : _catalogue->rewards) {
      if (definition.rewardId == EFreeRewardId::None) continue;
      const FreeRewardItemState& state = GetOrCreateState(definition.rewardId);
      if (!IsKnownRule(definition.rule) || state.claimed) continue;
      if (definition.rewardId == EFreeRewardId::FirstPurchaseBenefit && PurchaseCount() < 1) continue;
      Publish(definition.rewardId);
      published = true;
    }
    if (published) Publish(EFreeRewardId::None);
  } catch (const std::exception& e) {
    RLog::LogError(engine::Format("[FreeRewardManager] CheckAvailableFreeRewards error: {0}", std::string(e.what())));
  }
}

// ---- resets ----

// Clears the claimed state of every daily reward; with `today`, only of those claimed before it
// (a claim time that cannot be read counts as before). True when one was cleared.
bool FreeRewardManager::ResetDailyRewards(std::optional<engine::DateTime> today) {
  // The catalogue must be set: it is used here without a test, and both callers check it first.
  bool reset = false;
  for (const FreeRewardDefinition& definition : _catalogue->rewards) {
    if (definition.rule != EFreeRewardRule::DailyReset || definition.rewardId == EFreeRewardId::None) continue;
    // Backs up ValidateCatalogue, which corrects one entry only: the benefit's claim is not
    // cleared even if an entry still says DailyReset.
    if (definition.rewardId == EFreeRewardId::FirstPurchaseBenefit) {
      RLog::LogError(std::string(kDailyResetLog) +
                     "CRITICAL: FirstPurchaseBenefit이 DailyReset으로 설정되어 있습니다! 리셋을 건너뜁니다. SO를 수정해주세요!");
      continue;
    }
    auto it = _states.find(definition.rewardId);
    // Uses find, not GetOrCreateState, because a reward without a state has nothing to clear.
    if (it == _states.end() || !it->second.claimed) continue;
    if (today) {
      const int64_t ticks = it->second.lastClaimedAtTicks;
      const std::optional<engine::DateTime> claimedAt =
          ticks < 1 ? std::nullopt : engine::DateTime::TryFromTicks(ticks, engine::DateTimeKind::Utc);
      if (ticks >= 1 && !claimedAt) {
        RLog::LogError(engine::Format("[DailyReset] Exception while processing reward {0}: {1}",
                                      engine::EnumToString(definition.rewardId), std::string("claim time out of range")));
      }
      // Compares whole days. A claim five minutes before today's midnight has yesterday's date and
      // is cleared; one five minutes after it is kept, so a restart on the same day does not
      // reopen the reward.
      if (claimedAt && claimedAt->Date() >= *today) continue;
    }
    it->second.claimed = false;
    reset = true;
  }
  return reset;
}

void FreeRewardManager::ApplyDailyResetIfNeeded() {
  // Today is the server's day; without the server clock the start-up reset waits for another start.
  const std::optional<engine::DateTime> now = ServerNow();
  if (!_catalogue || !now) return;
  // Saves only when a flag was cleared, and start-up does not wait for the result.
  if (ResetDailyRewards(now->Date())) SaveStatesAsync().Forget();
}

void FreeRewardManager::HandleDayChanged(engine::DateTime) {
  // Passes no day, so each claimed daily reward is cleared whatever its claim time. If nothing was
  // cleared, there is neither a save nor an event.
  if (!_catalogue || !ResetDailyRewards(std::nullopt)) return;
  SaveStatesAsync().Forget();
  Publish(EFreeRewardId::None);
}

// ---- claim ----

engine::Task<FreeRewardClaimResult> FreeRewardManager::ClaimAsyncDetailed(EFreeRewardId id) {
  auto pin = PinForCoroutine();
  const FreeRewardDefinition* definition = GetDefinition(id);
  if (definition == nullptr) co_return FreeRewardClaimResult::NotFound(id);
  // Comes before CanClaim, which ignores purchases and would let this case through. A player
  // without purchases therefore gets the specific answer, even if the benefit is already marked
  // claimed.
  if (id == EFreeRewardId::FirstPurchaseBenefit && PurchaseCount() < 1)
    co_return FreeRewardClaimResult::PrerequisiteNotMet(id, definition->rule);
  if (!CanClaim(id)) co_return FreeRewardClaimResult::NotClaimable(id, definition->rule);
  // A failed grant answers like a refused claim, with a code and message of its own.
  FreeRewardClaimResult result = FreeRewardClaimResult::NotClaimable(id, definition->rule);
  // Every grant reaches the wallet, or the reward stays unclaimed.
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    result.errorCode = "GrantFailed";
    result.message = "CurrencyManager를 찾을 수 없습니다.";
    RLog::LogError(std::string(kFreeRewardLog) + "CurrencyManager가 없어 보상을 지급할 수 없습니다.");
    co_return result;
  }
  // All grants or none: a refused grant takes back the ones before it, so the unclaimed reward
  // never pays them twice.
  std::vector<RewardGrant::Line> lines;
  // Grants of 100, 0 and 5 become two lines, 100 and 5. The popup loop below skips amounts by the
  // same test, so it shows what was paid.
  for (const FreeRewardGrant& grant : definition->grants) {
    if (grant.amount < 1) continue;
    lines.emplace_back(grant.currencyType, grant.amount);
  }
  GrantedRewards credited;
  // Leaving here touches neither the state nor the record, so the player can try the claim again.
  if (!RewardGrant::GrantAll(*wallet, lines, credited, true, "ClaimAsyncDetailed")) {
    result.errorCode = "GrantFailed";
    result.message = "보상 지급에 실패했습니다.";
    RLog::LogError(std::string(kFreeRewardLog) + "보상 지급 실패: " + engine::EnumToString(id));
    co_return result;
  }
  // The wallet is already credited at this point, so the popups only display; without a UIManager
  // the claim carries on unchanged.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    // One popup per grant, each holding that grant alone (two grants of one currency show twice).
    for (const FreeRewardGrant& grant : definition->grants) {
      if (grant.amount < 1) continue;
      RewardMap one;
      one.Set(grant.currencyType, grant.amount);
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(one, LocalizationManager::GetLocalizedText("congratulations"));
    }
  }
  FreeRewardItemState& state = GetOrCreateState(id);
  // No co_await lies between the CanClaim test and this mark, so a second claim made while the
  // save is pending is refused instead of paid again.
  state.claimed = true;
  state.lastClaimedAtTicks = Now().Ticks();
  co_await SaveStatesAsync();
  // Sent after the save has been awaited, when queries made by a listener already see the reward
  // as claimed.
  Publish(id);
  co_return FreeRewardClaimResult::Granted(id, definition->rule);
}

engine::Task<bool> FreeRewardManager::ClaimAsync(EFreeRewardId id) {
  auto pin = PinForCoroutine();
  FreeRewardClaimResult result = co_await ClaimAsyncDetailed(id);
  // The code and message are dropped here; a caller that must tell a refusal from a failed grant
  // needs ClaimAsyncDetailed.
  co_return result.success;
}

engine::Task<bool> FreeRewardManager::SaveStatesAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return false;
  std::shared_ptr<RewardsSaveDataType> record = co_await store->LoadDataAsync<RewardsSaveDataType>(ESaveDataType::Rewards);
  if (!record) record = std::make_shared<RewardsSaveDataType>();
  // Only this list is replaced in the loaded record; whatever else it holds is written back as
  // loaded. The states are copied after the load, so a change made while it was pending is saved
  // too.
  record->freeRewardStates.clear();
  for (const auto& [id, state] : _states) record->freeRewardStates.push_back(state);
  co_return co_await store->SaveDataAsync(ESaveDataType::Rewards, record);
}

}  // namespace game
