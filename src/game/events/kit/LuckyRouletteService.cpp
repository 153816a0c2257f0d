/*
 * Runs the roulette of a lucky event: it loads a weighted slot table and a table of milestone
 * rewards, draws slots for tickets, and pays both kinds of reward into the wallet. Initialize has
 * to come first, since the loaders, the spin and the claims work through the manager's policy and
 * record. A spin goes from the draw to the grant, the ticket spend, the manager's counters, the
 * jackpot record, and last the listeners and the red dot. Tables read from assets arrive later
 * than Initialize returns, so spins fail until the slots are in. The coroutines share the _alive
 * flag, which tells them after a wait whether the service still stands.
 */
#include "game/events/kit/LuckyRouletteService.h"

#include <exception>
#include <string>
#include <tuple>
#include <utility>

#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/JsonHelper.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// Table numbers are cast to the enum unchecked, so a number with no enumerator is turned into None
// here before other code can switch on it or grant it.
ECurrencyType DefinedOrNone(ECurrencyType type) {
  return engine::EnumIsDefined(type) ? type : ECurrencyType::None;
}

// Turns each record into one slot and drops none: a record with an unknown reward type stays in
// the list as None with its weight, so the odds of the other rows do not shift.
std::vector<LuckySlot> SlotsOfRecords(const std::vector<LuckyMinionTableDataJsonData>& records) {
  std::vector<LuckySlot> rows;
  for (const LuckyMinionTableDataJsonData& row : records) {
    LuckySlot slot;
    slot.index = row.index;
    slot.slotIndex = row.slotIndex;
    slot.rewardType = DefinedOrNone(static_cast<ECurrencyType>(row.rewardType));
    // A -1 in the table passes without a log line; another number that ends up as None is reported
    // with the record's index.
    if (slot.rewardType == ECurrencyType::None && row.rewardType != -1)
      RLog::LogError("[LuckyMinionTableDataSOParser] 유효하지 않은 rewardType: " + std::to_string(row.rewardType) +
                     " (index=" + std::to_string(row.index) + ")");
    slot.rewardAmount = row.rewardAmount;
    slot.weight = row.weight;
    rows.push_back(slot);
  }
  return rows;
}

// Reads each asset through its LuckyRollTableData part, so one template serves the roll, second
// roll and capsule assets. Null entries are skipped.
template <class SO>
std::vector<LuckySlot> SlotsOf(const std::vector<std::shared_ptr<const SO>>& assets) {
  std::vector<LuckySlot> rows;
  for (const auto& asset : assets)
    if (asset) rows.push_back(static_cast<const LuckyRollTableData&>(*asset));
  return rows;
}

// SO may deduce to a const type, which lets the same template take the lists of the asset loader
// and of the text-then-assets loader.
template <class SO>
std::vector<LuckyMilestone> MilestonesOf(const std::vector<std::shared_ptr<SO>>& rows) {
  std::vector<LuckyMilestone> out;
  for (const auto& row : rows)
    if (row) out.push_back({row->index, row->requiredTickets, row->rewardType, row->rewardAmount, row->loop});
  return out;
}

}  // namespace

// Waiting coroutines hold their own reference to the flag, so it can still be read after the
// service is gone.
LuckyRouletteService::~LuckyRouletteService() { *_alive = false; }

// The manager must not be null, because both table loads read its policy at once. A null wallet is
// accepted here and makes spins and claims fail later.
void LuckyRouletteService::Initialize(LuckyEventManager* manager, CurrencyManager* wallet) {
  _manager = manager;
  _wallet = wallet;
  _redDotManager = FindManagerQuietly<RedDotManager>();
  EventAssetTables::RegisterAssetLoaders();
  LoadSlotTable();
  LoadProgressTable();
}

void LuckyRouletteService::Dispose() {
  *_alive = false;
  // The old flag stays false for coroutines already waiting, while a fresh one lets the service be
  // initialized again. Setting the old flag back to true instead would let a load from the earlier
  // run write into the new tables.
  _alive = std::make_shared<bool>(true);
  _manager = nullptr;
  _wallet = nullptr;
  _redDotManager = nullptr;
  _rouletteData.Clear();
  _progressRewardData.Clear();
  OnSpinCompleted.Clear();
  OnProgressRewardClaimed.Clear();
}

ECurrencyType LuckyRouletteService::SpinCostCurrency() const {
  return _manager != nullptr ? _manager->Policy().ticket : ECurrencyType::None;
}

// Clears first, so a failed load leaves no rows of an earlier event behind and SpinAsync answers
// with the policy's not-loaded text. The text source is read within this call; the asset source
// only starts here.
void LuckyRouletteService::LoadSlotTable() {
  _rouletteData.Clear();
  const LuckyEventPolicy& policy = _manager->Policy();
  if (policy.slotSource == LuckyTableSource::TextOnly) {
    auto text = TableSource::LoadText(FindManagerQuietly<BalanceDataManager>(), policy.slotTable);
    const std::string owner = std::string("[") + policy.rouletteName + "] ";
    if (!text) {
      RLog::LogError(owner + "Resources에서도 " + policy.slotTable + " JSON을 찾을 수 없습니다.");
      return;
    }
    // Text that is no JSON at all is a failed load, told apart from a table without records.
    std::string error;
    const auto read = JsonHelper::TryFromJson<LuckyMinionTableDataJsonData>(text->text, &error);
    if (!read) {
      RLog::LogError(owner + "룰렛 데이터 로드 실패: " + error);
      return;
    }
    std::vector<LuckySlot> rows = SlotsOfRecords(*read);
    if (rows.empty()) {
      RLog::LogError(owner + policy.slotTable + " JSON 파싱 실패 또는 데이터가 비어있습니다.");
      return;
    }
    _rouletteData.SetRows(std::move(rows));
    return;
  }
  LoadSlotAssetsAsync(this, _alive).Forget();
}

std::string LuckyRouletteService::SlotResourcePath() const { return EventAssetTables::Folder(_manager->Policy().slotTable); }
std::string LuckyRouletteService::ProgressResourcePath() const {
  return EventAssetTables::Folder(_manager->Policy().progressTable);
}

// Takes the flag by value so that the coroutine owns a reference to it. After the wait, self may
// point to a destroyed service, so nothing of it may be touched before the flag is checked.
engine::Task<> LuckyRouletteService::LoadSlotAssetsAsync(LuckyRouletteService* self, std::shared_ptr<bool> alive) {
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr || self->_manager == nullptr) co_return;
  const std::string folder = self->SlotResourcePath();
  const EEventType kind = self->_manager->Policy().kind;
  std::vector<LuckySlot> rows;
  // The exception is kept rather than logged in the catch, because the log line reads
  // self->_manager and so has to wait for the flag check.
  std::exception_ptr failure;
  try {
    if (kind == EEventType::LuckyRoll2)
      rows = SlotsOf(co_await resources->LoadAllAsync<LuckyRoll2TableSO>(folder));
    else if (kind == EEventType::LuckyCapsule)
      rows = SlotsOf(co_await resources->LoadAllAsync<LuckyCapsuleTableSO>(folder));
    else
      rows = SlotsOf(co_await resources->LoadAllAsync<LuckyRollTableSO>(folder));
  } catch (...) {
    failure = std::current_exception();
  }
  // Dispose also sets the flag to false, and it nulls _manager, which the failure log below would
  // otherwise dereference.
  if (!*alive) co_return;
  if (failure) {
    RLog::LogError(std::string("[") + self->_manager->Policy().rouletteName +
                   (kind == EEventType::LuckyCapsule ? "] 데이터 로드 실패: " : "] 룰렛 데이터 로드 실패: ") +
                   RLog::MessageOf(failure));
    co_return;
  }
  if (!rows.empty()) self->_rouletteData.SetRows(std::move(rows));
}

// The two rolls' text-then-assets tables are loaded within this call, with the path chosen by the
// event kind; the other source finishes later, like the slot assets.
void LuckyRouletteService::LoadProgressTable() {
  _progressRewardData.Clear();
  const LuckyEventPolicy& policy = _manager->Policy();
  if (policy.progressSource == LuckyTableSource::TextThenAssets) {
    const bool second = policy.kind == EEventType::LuckyRoll2;
    _progressRewardData.SetRows(MilestonesOf(EventAssetTables::LoadLuckyRollProgressRewards(
        FindManagerQuietly<BalanceDataManager>(), engine::AssetDatabase::Default(), second,
        second ? ProgressRewardDataResourcePath2 : ProgressRewardDataResourcePath)));
    return;
  }
  LoadProgressAssetsAsync(this, _alive).Forget();
}

// Follows the same order as LoadSlotAssetsAsync: read the policy before the wait, check the flag
// after it, then use self. Each kind other than the lucky minion reads the capsule's asset type.
engine::Task<> LuckyRouletteService::LoadProgressAssetsAsync(LuckyRouletteService* self, std::shared_ptr<bool> alive) {
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr || self->_manager == nullptr) co_return;
  const std::string folder = self->ProgressResourcePath();
  const bool minion = self->_manager->Policy().kind == EEventType::LuckyMinion;
  std::vector<LuckyMilestone> rows;
  std::exception_ptr failure;
  try {
    if (minion)
      rows = MilestonesOf(co_await resources->LoadAllAsync<LuckyMinionProgressDataSO>(folder));
    else
      rows = MilestonesOf(co_await resources->LoadAllAsync<LuckyCapsuleProgressRewardDataSO>(folder));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  if (failure) {
    RLog::LogError(std::string("[") + self->_manager->Policy().rouletteName +
                   (minion ? "] 진행도 보상 데이터 로드 실패: " : "] 확정 보상 데이터 로드 실패: ") + RLog::MessageOf(failure));
    co_return;
  }
  if (!rows.empty()) self->_progressRewardData.SetRows(std::move(rows));
}

// The policy picks the rule: two go by the slot table's weights, the third needs both the slot's
// box flag and the manager's recognition of the box id. Without a manager no slot is a jackpot.
bool LuckyRouletteService::IsJackpotSlot(const LuckySlot& slot) const {
  if (_manager == nullptr) return false;
  switch (_manager->Policy().jackpot) {
    case LuckyJackpotRule::AnyLowestWeight: return IsLowestWeightSlot(&slot);
    case LuckyJackpotRule::FirstLowestRow: return _rouletteData.IsFirstLowest(slot);
    case LuckyJackpotRule::HeroSkinBox: return slot.isSkinBox && _manager->IsHeroSkinBox(slot.rewardBoxId);
  }
  return false;
}

std::pair<ECurrencyType, int32_t> LuckyRouletteService::GetLowestWeightReward() const {
  const LuckySlot* slot = _rouletteData.FirstLowest();
  if (slot == nullptr) return {ECurrencyType::None, 0};
  return {slot->rewardType, slot->rewardAmount};
}

// Reads one stored choice per skin-box slot, in the form SpinAsync takes. With prefix P, slot 3 is
// read from the key P_slot_3. Text that does not parse as a currency type leaves the slot out, so
// its spin grants the box itself.
LuckyRouletteService::SkinChoices LuckyRouletteService::StoredSkinChoices() const {
  SkinChoices choices;
  if (_manager == nullptr || *_manager->Policy().slotChoicePrefix == '\0') return choices;
  for (const LuckySlot& slot : _rouletteData.Rows()) {
    if (!slot.isSkinBox) continue;
    const std::string key = std::string(_manager->Policy().slotChoicePrefix) + "_slot_" + std::to_string(slot.slotIndex);
    const std::string stored = engine::Prefs::Default().GetString(key, "");
    if (auto type = engine::EnumTryParse<ECurrencyType>(stored)) choices[slot.slotIndex] = static_cast<int32_t>(*type);
  }
  return choices;
}

// Makes one draw whatever the ticket count: with 10 tickets it draws once, spends 10 and counts 10
// as used. The body awaits nothing, so no other coroutine step comes between the balance check and
// the spend.
engine::Task<LuckySpinResult> LuckyRouletteService::SpinAsync(int32_t ticketCount, const SkinChoices* skinBoxSelections) {
  if (_manager == nullptr || _wallet == nullptr) co_return LuckySpinResult::Failed("Manager not initialized");
  LuckyEventManager& manager = *_manager;
  const LuckyEventPolicy& policy = manager.Policy();
  const ECurrencyType ticket = policy.ticket;
  // The capsule's failures are a draw's, the others' a spin's.
  const char* failureWord = policy.kind == EEventType::LuckyCapsule ? "] 뽑기 실패: " : "] 스핀 실패: ";
  // The lower bound matters as much as the balance: a count of -5 would pass the balance test, and
  // the negated spend further down would add 5 tickets.
  if (ticketCount < 1 || _wallet->GetCurrencyAmount(ticket) < ticketCount)
    co_return LuckySpinResult::Failed("Not enough tickets");
  if (!_rouletteData.IsLoaded() || _rouletteData.Rows().empty() || _rouletteData.TotalWeight() <= 0)
    co_return LuckySpinResult::Failed(policy.notLoadedText);
  // The tickets are taken once the reward is granted: a spin that fails before never spends
  // them, so nothing that counts ticket spending (the event quests) sees a spend it did not make.
  LuckySpinResult result;
  std::string failure;
  try {
    const LuckySlot* slot = _rouletteData.SelectRewardByWeight(manager.RandomSource());
    if (slot == nullptr) co_return LuckySpinResult::Failed("Failed to select reward");
    result.SlotIndex = slot->slotIndex;
    result.RewardType = slot->rewardType;
    result.RewardAmount = slot->rewardAmount;
    result.IsSkinBox = slot->isSkinBox;
    result.RewardBoxId = slot->rewardBoxId;
    result.SkinBoxName = slot->skinBoxName;
    if (slot->isSkinBox && skinBoxSelections != nullptr) {
      auto it = skinBoxSelections->find(slot->slotIndex);
      // A choice is used only when the slot's own box offers it; anything else grants the box.
      if (it != skinBoxSelections->end() && it->second != -1 && manager.IsSkinOfferedByBox(slot->rewardBoxId, it->second)) {
        // The chosen skin replaces the box as the reward, with amount 1 whatever the slot's row
        // says. The slot itself is unchanged, so the jackpot test below still sees the box.
        result.RewardType = static_cast<ECurrencyType>(it->second);
        result.RewardAmount = 1;
      }
    }
    GrantedRewards granted;
    if (!RewardGrant::Grant(*_wallet, result.RewardType, result.RewardAmount, granted))
      co_return LuckySpinResult::Failed("Reward grant failed");
    // Held before the grant, and no grant takes tickets away: the spend is always accepted.
    _wallet->ModifyCurrency(ticket, -ticketCount, false, true, "SpinAsync");
    // What was paid can differ from what was asked for, so the first granted currency becomes the
    // headline reward and ObtainedRewards keeps them all. A grant without currencies leaves the
    // requested type and amount in place.
    if (!granted.currencies.empty()) {
      result.RewardType = granted.currencies.begin()->first;
      result.RewardAmount = granted.currencies.begin()->second;
    }
    result.ObtainedRewards = granted.currencies;
    result.GeneratedChips = granted.chips;
    result.GeneratedEquipments = granted.equipments;
    // Has to be read before AddTicketUsage, because this spin's own tickets can make the
    // guaranteed reward claimable; the resets below need the state from before the spin.
    const bool claimableBefore = manager.CanClaimGuaranteedReward();
    manager.AddTicketUsage(ticketCount);
    result.IsJackpot = IsJackpotSlot(*slot);
    if (result.IsJackpot) {
      result.SpinsSinceLastJackpot = manager.GetSpinsSinceLastJackpot();
      // The kind of reset follows the event kind, not the jackpot rule that matched.
      if (policy.kind == EEventType::LuckyRoll || policy.kind == EEventType::LuckyRoll2)
        manager.ResetGuaranteedProgressOnHeroSkin(claimableBefore);
      else
        manager.ResetGuaranteedProgressOnJackpot(claimableBefore);
    }
    result.TotalTicketUsed = manager.GetSeasonTotalSpins();
    result.Success = true;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown error";
  }
  if (!failure.empty()) {
    RLog::LogError(std::string("[") + policy.rouletteName + failureWord + failure);
    co_return LuckySpinResult::Failed(failure);
  }
  // Not awaited, so a slow server does not hold back the spin's result; the coroutine gets its own
  // copy of it.
  if (result.IsJackpot) RecordJackpotAsync(_manager, _alive, result).Forget();
  // Listeners run after the wallet and the manager's counters have changed, so they read the state
  // after the spin. Failed spins return earlier and do not reach them.
  OnSpinCompleted.Invoke(result);
  RefreshRedDot();
  co_return result;
}

void LuckyRouletteService::RefreshRedDot() {
  if (_manager != nullptr && _redDotManager != nullptr) _manager->RefreshRedDotOn(*_redDotManager);
}

// Works from its parameters alone. If a record sent with 40 spins is not accepted and the next
// jackpot falls 25 counted spins later, that one reports 65. Exceptions are dropped, since the
// player already has the reward.
engine::Task<> LuckyRouletteService::RecordJackpotAsync(LuckyEventManager* manager, std::shared_ptr<bool> alive,
                                                        LuckySpinResult result) {
  if (manager == nullptr || manager->Server() == nullptr) co_return;
  auto pin = manager->PinForCoroutine();
  try {
    EventRecordFields fields = manager->RecordFieldsOf(result.RewardType, result.RewardAmount, result.SpinsSinceLastJackpot);
    auto reply = co_await manager->SendRecordAsync(fields, result.SpinsSinceLastJackpot);
    if (!*alive) co_return;
    // The counter restarts only once the server accepted this jackpot, so a lost record's spins
    // are reported with the next one.
    if (manager->Feed().ApplyReply(manager->Policy(), reply)) manager->ResetSpinsSinceLastJackpot();
  } catch (...) {
  }
}

// Draws one ticket at a time and stops at the first failure, which stays in the list as its last
// entry. Asking for 10 with 3 tickets gives 4 results, the last a failure, if no prize adds
// tickets. A count of 0 or less gives an empty list.
engine::Task<std::vector<LuckySpinResult>> LuckyRouletteService::MultiSpinAsync(int32_t spinCount,
                                                                                const SkinChoices* skinBoxSelections) {
  std::vector<LuckySpinResult> results;
  while (static_cast<int32_t>(results.size()) < spinCount) {
    if (_manager == nullptr) break;
    // A listener may dispose the service during the spin and null _manager, so the check after the
    // wait uses this copy.
    LuckyEventManager* manager = _manager;
    results.push_back(co_await SpinAsync(1, skinBoxSelections));
    if (!results.back().Success) break;
    // Tested after the draw, so a call made while the reward is already claimable still draws
    // once.
    if (manager->Policy().multiStopsWhenClaimable && manager->CanClaimGuaranteedReward()) break;
  }
  co_return results;
}

std::vector<LuckyProgressRewardInfo> LuckyRouletteService::GetProgressRewardList() {
  std::vector<LuckyProgressRewardInfo> list;
  for (const LuckyMilestone& row : _progressRewardData.Rows()) {
    list.push_back({row.index, row.requiredTickets, _manager != nullptr && _manager->IsProgressRewardClaimed(row.index),
                    row.rewardType, row.rewardAmount, row.loop});
  }
  return list;
}

std::optional<LuckyProgressRewardInfo> LuckyRouletteService::GetProgressRewardInfo(int32_t index) {
  for (const LuckyProgressRewardInfo& info : GetProgressRewardList())
    if (info.Index == index) return info;
  return std::nullopt;
}

// The threshold is inclusive: a milestone of 50 tickets can be claimed at exactly 50.
bool LuckyRouletteService::CanClaimProgressReward(int32_t index) {
  if (_manager == nullptr || _manager->IsProgressRewardClaimed(index)) return false;
  return _manager->GetSeasonTotalSpins() >= _progressRewardData.RequiredTickets(index);
}

std::vector<int32_t> LuckyRouletteService::GetClaimableProgressIndices() {
  std::vector<int32_t> indices;
  for (const LuckyMilestone& row : _progressRewardData.Rows())
    if (CanClaimProgressReward(row.index)) indices.push_back(row.index);
  return indices;
}

// Returns false with no map on refusal or exception. On success the map holds the granted
// currencies only and may be empty when the reward was of another kind.
engine::Task<std::pair<bool, std::optional<LuckyRouletteService::RewardMap>>> LuckyRouletteService::ClaimProgressRewardAsync(
    int32_t index) {
  using Result = std::pair<bool, std::optional<RewardMap>>;
  // CanClaimProgressReward also turns down a missing manager, which the lines below rely on when
  // they use _manager.
  if (!CanClaimProgressReward(index) || _wallet == nullptr) co_return Result{false, std::nullopt};
  const LuckyMilestone* row = _progressRewardData.Find(index);
  if (row == nullptr) co_return Result{false, std::nullopt};
  const std::string owner = std::string("[") + _manager->Policy().rouletteName + "] ";
  std::string failure;
  GrantedRewards granted;
  try {
    // A grant the wallet refuses records nothing, so the reward stays claimable.
    if (!RewardGrant::Grant(*_wallet, row->rewardType, row->rewardAmount, granted)) co_return Result{false, std::nullopt};
    // Recorded before the event and the red dot, so that both see the milestone as claimed.
    _manager->ClaimProgressReward(index);
    OnProgressRewardClaimed.Invoke(index);
    RefreshRedDot();
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown error";
  }
  if (!failure.empty()) {
    RLog::LogError(owner + "확정 보상 수령 예외: " + failure);
    co_return Result{false, std::nullopt};
  }
  co_return Result{true, granted.currencies};
}

// Takes the list of claimable indices once, before the first claim, and each claim checks its
// index again. A refused one is skipped and the rest still go on. Rewards of 120 and 80 in one
// currency come back as a single total of 200, and a sum too large for its type stops at the limit
// instead of wrapping.
engine::Task<std::pair<std::vector<int32_t>, LuckyRouletteService::RewardMap>>
LuckyRouletteService::ClaimAllProgressRewardsAsync() {
  std::vector<int32_t> claimed;
  RewardMap totals;
  for (int32_t index : GetClaimableProgressIndices()) {
    auto [ok, rewards] = co_await ClaimProgressRewardAsync(index);
    if (!ok) continue;
    claimed.push_back(index);
    if (rewards)
      for (const auto& [type, amount] : *rewards) engine::AddSaturated(totals[type], amount);
  }
  co_return std::make_pair(claimed, totals);
}

}  // namespace game
