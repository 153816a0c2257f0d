/*
 * Runs a seasonal board game in which uncovering a cell draws a normal reward by weight, while
 * drawing the golden row gives a rare prize instead and covers the whole board again. The reward
 * tables must be loaded first, because the saved record holds one entry per table row and the
 * draws work on both together. A pick closes _isSelectable, draws and grants, starts a save and
 * then tells its listeners; further picks are refused until SetSelectable(true). Granted amounts
 * gather in _rewardedDict for the reward popup. A skin box won among the two rarest prizes is also
 * reported to the server, whose reply becomes the new winners list.
 */
#include "game/events/zergling/EventZerglingManager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <stdexcept>

#include "engine/tasks/Awaitables.h"
#include "engine/util/DateTime.h"
#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/LinqExtension.h"
#include "game/core/util/RLog.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/zergling/ui/EventZerglingUI.h"
#include "game/events/kit/SeasonClock.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(EventZerglingManager);

namespace {

constexpr const char* OWNER = "[EventZerglingManager] ";
constexpr int64_t SECONDS_PER_DAY = 86400;

// The UTC calendar day of a Unix time.
int64_t UtcDayOf(int64_t unixSeconds) {
  // Rounds down for negative times too, where plain division would round towards zero: -1 gives
  // (-1 - 86400 + 1) / 86400 = -1, the day before the epoch, not day 0.
  return unixSeconds >= 0 ? unixSeconds / SECONDS_PER_DAY : (unixSeconds - SECONDS_PER_DAY + 1) / SECONDS_PER_DAY;
}

}  // namespace

// Covers the case where Cleanup has not run, as Cleanup clears both flags. The broker is resolved
// anew and tested here, since it may no longer be there at destruction.
EventZerglingManager::~EventZerglingManager() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  }
  if (_bound) EventKindTable::Unbind(EEventType::FindGoldenZergling);
}

// The tables are read before the record, because a stored board is checked against their sizes. A
// failed load is only logged, so the manager still starts, with a record it already holds or else
// a fresh one.
engine::Task<> EventZerglingManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  InitializeDependencies();
  CheckEventDataCache();
  // The flag keeps a second initialization from subscribing the handler twice.
  if (!_subscribed) {
    MessageBroker().Subscribe<EventScheduleEndedEventData>(this, &EventZerglingManager::HandleEventScheduleEnded);
    _subscribed = true;
  }
  EventKindBinding binding;
  // The three callbacks capture a bare this, so the binding must be removed before the manager
  // goes; _bound tells Cleanup and the destructor whether that is still to be done.
  binding.prepareForSeason = [this](const EventScheduleSO& season, bool) { return PrepareForSeason(season); };
  binding.currentSeasonNumber = [this] { return GetPlayerCurrentSeasonNumber(); };
  binding.requestSave = [this] { StartSave(); };
  EventKindTable::Bind(EEventType::FindGoldenZergling, std::move(binding));
  _bound = true;

  // The stored record, else a fresh one.
  std::shared_ptr<EventZerglingSaveData> loaded;
  if (auto* saves = FindManagerQuietly<SaveDataManager>()) {
    try {
      loaded = co_await saves->LoadDataAsync<EventZerglingSaveData>(ESaveDataType::EventZergling);
    } catch (...) {
      RLog::LogError(std::string(OWNER) + "저장 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  if (loaded != nullptr) co_await LoadFromZerglingSaveDataAsync(loaded);
  if (_zerglingSaveData == nullptr) ResetZerglingData();
}

// A missing manager is logged but does not stop the start. The pointers can therefore stay null,
// and code using them has to test them or rely on a check made earlier in the same call.
void EventZerglingManager::InitializeDependencies() {
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  _serverManager = FindManagerQuietly<ServerManager>();
  _redDotManager = FindManagerQuietly<RedDotManager>();
  if (_currencyManager == nullptr) RLog::LogError(std::string(OWNER) + "CurrencyManager를 찾을 수 없습니다.");
  if (_uiManager == nullptr) RLog::LogError(std::string(OWNER) + "UIManager를 찾을 수 없습니다.");
  if (_serverManager == nullptr) RLog::LogError(std::string(OWNER) + "ServerManager를 찾을 수 없습니다.");
  if (_redDotManager == nullptr) RLog::LogError(std::string(OWNER) + "RedDotManager를 찾을 수 없습니다.");
}

// Clearing each flag after its release makes a second call harmless here and leaves the destructor
// nothing to undo.
void EventZerglingManager::Cleanup() {
  if (_subscribed) {
    MessageBroker().Unsubscribe<EventScheduleEndedEventData>(this);
    _subscribed = false;
  }
  if (_bound) {
    EventKindTable::Unbind(EEventType::FindGoldenZergling);
    _bound = false;
  }
  BaseService::Cleanup();
}

// ---- tables

void EventZerglingManager::CheckEventDataCache() {
  // Empty lists and zero prices mean "not loaded yet", so a load that failed is tried again at the
  // next call, while filled tables cost only these tests.
  if (_normalRewardList.empty() || _rareRewardList.empty()) LoadEventRewardData();
  if (_selectOnePrice == 0 || _selectTenPrice == 0) LoadEventSelectCostData();
}

void EventZerglingManager::LoadEventRewardData() {
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return;
  try {
    EventAssetTables::RegisterAssetLoaders();
    const auto rows = resources->LoadAllResourcesInFolder<GoldenZerglingSO>(REWARD_DATA_PATH);
    // The old lists are cleared only once new rows have arrived, so an empty result leaves the
    // tables as they were.
    if (rows.empty()) return;
    _normalRewardList.clear();
    _rareRewardList.clear();
    for (const auto& row : rows) {
      if (row == nullptr) continue;
      // The saved flags and board cells refer to a row by its position in these lists, not by its
      // index field. Changing the order of the rows therefore changes what a stored board means.
      if (row->rewardType == EEventRewardType::Normal) _normalRewardList.push_back(row);
      else if (row->rewardType == EEventRewardType::Rare) _rareRewardList.push_back(row);
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("Failed to load golden Zergling data: ") + e.what());
  }
}

void EventZerglingManager::LoadEventSelectCostData() {
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return;
  try {
    EventAssetTables::RegisterAssetLoaders();
    const auto rows = resources->LoadAllResourcesInFolder<EventOptionDataSO>(OPTION_DATA_PATH);
    if (rows.empty()) return;
    std::vector<int32_t> costs;
    for (const auto& row : rows)
      if (row != nullptr && row->eventType == EEventType::FindGoldenZergling) costs.push_back(row->cost);
    // Thrown to reach the handler below, which logs it; the prices keep their former values.
    if (costs.empty()) throw std::runtime_error("no price row for FindGoldenZergling");
    // The event's cheapest row is the price of one pick and its dearest the price of ten: costs of
    // 900 and 100 give 100 and 900, whatever their order. A single row would set both prices
    // alike.
    _selectOnePrice = *std::min_element(costs.begin(), costs.end());
    _selectTenPrice = *std::max_element(costs.begin(), costs.end());
  } catch (const std::exception& e) {
    RLog::LogError(std::string("Failed to load golden Zergling Select Price data: ") + e.what());
  }
}

// Non-empty lists and non-zero prices given here also keep CheckEventDataCache from loading over
// them.
void EventZerglingManager::SetTablesForTests(std::vector<Row> normal, std::vector<Row> rare, int32_t onePrice,
                                             int32_t tenPrice) {
  _normalRewardList = std::move(normal);
  _rareRewardList = std::move(rare);
  _selectOnePrice = onePrice;
  _selectTenPrice = tenPrice;
}

// A price of 0 counts as unknown, so paid picks are refused until the price table has been read.
bool EventZerglingManager::HasPrices() const { return _selectOnePrice > 0 && _selectTenPrice > 0; }

// Not const, because asking for the count may load the tables first.
int32_t EventZerglingManager::GetNormalRewardCount() {
  CheckEventDataCache();
  return static_cast<int32_t>(_normalRewardList.size());
}

int32_t EventZerglingManager::GetRareRewardCount() {
  CheckEventDataCache();
  return static_cast<int32_t>(_rareRewardList.size());
}

// ---- season and save

int32_t EventZerglingManager::GetPlayerCurrentSeasonNumber() const {
  return _zerglingSaveData != nullptr ? _zerglingSaveData->currentSeasonNumber : 0;
}

// Creates the record if there is none, so the season number has somewhere to go.
void EventZerglingManager::SetZerglingEventSeasonNumber(int32_t season) {
  if (_zerglingSaveData == nullptr) ResetZerglingData();
  _zerglingSaveData->currentSeasonNumber = season;
}

// The board has as many cells as there are normal rows, so each row fits on it once; -1 marks a
// covered cell. The season number falls back to the record's default, so a caller that knows the
// season must set it afterwards.
void EventZerglingManager::ResetZerglingData() {
  auto record = std::make_shared<EventZerglingSaveData>();
  record->rareRewardedList.assign(static_cast<size_t>(GetRareRewardCount()), false);
  record->normalRewardedList.assign(static_cast<size_t>(GetNormalRewardCount()), false);
  record->boardRewardIndexList.assign(static_cast<size_t>(GetNormalRewardCount()), -1);
  // A day before now, so the free pick is there at once (before the clock's first sync any
  // past day does the same).
  const auto now = SeasonClock::TryNow();
  record->lastFreeButtonClickTime = now.has_value() ? now->ToUnixTimeSeconds() - SECONDS_PER_DAY : 0;
  _zerglingSaveData = std::move(record);
}

engine::Task<> EventZerglingManager::LoadFromZerglingSaveDataAsync(std::shared_ptr<const EventZerglingSaveData> loaded) {
  if (loaded == nullptr) co_return;
  // The start-up load hands the record over before this manager's own start has read its tables.
  CheckEventDataCache();
  // A record whose lists do not fit the table would let the draws read outside it: the player
  // starts a fresh board then, keeping the season, the free pick and the count.
  const size_t normals = _normalRewardList.size();
  const size_t rares = _rareRewardList.size();
  // Works on a copy, so repairing the lists leaves the caller's record unchanged.
  auto record = std::make_shared<EventZerglingSaveData>(*loaded);
  // A cell holds -1 or a position in the normal table: with 25 normal rows, -1 to 24 are accepted.
  // One wrong length or one value outside that range replaces all three lists, since the cells and
  // the flags must agree with each other.
  const bool fits = record->normalRewardedList.size() == normals && record->boardRewardIndexList.size() == normals &&
                    record->rareRewardedList.size() == rares &&
                    std::all_of(record->boardRewardIndexList.begin(), record->boardRewardIndexList.end(),
                                [normals](int32_t n) { return n >= -1 && n < static_cast<int32_t>(normals); });
  if (!fits) {
    RLog::LogError(std::string(OWNER) + "저장된 보드가 테이블과 맞지 않아 새 보드로 시작합니다.");
    record->rareRewardedList.assign(rares, false);
    record->normalRewardedList.assign(normals, false);
    record->boardRewardIndexList.assign(normals, -1);
  }
  _zerglingSaveData = std::move(record);
  co_return;
}

// Returns a copy, so a save in progress keeps its snapshot while further picks change the live
// record. Without a record the caller gets a default one, not null.
std::shared_ptr<EventZerglingSaveData> EventZerglingManager::GetSaveData() const {
  if (_zerglingSaveData == nullptr) return std::make_shared<EventZerglingSaveData>();
  return std::make_shared<EventZerglingSaveData>(*_zerglingSaveData);
}

// Exceptions from saving are caught and logged here, which lets StartSave drop the task without
// waiting for its outcome.
engine::Task<> EventZerglingManager::SaveZerglingData() {
  auto pin = PinForCoroutine();
  auto* saves = FindManagerQuietly<SaveDataManager>();
  if (saves == nullptr || _zerglingSaveData == nullptr) co_return;
  try {
    co_await saves->SaveDataAsync(ESaveDataType::EventZergling, GetSaveData());
  } catch (...) {
    RLog::LogError("[EventScheduleManager] Zergling 이벤트 데이터 저장 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void EventZerglingManager::StartSave() { SaveZerglingData().Forget(); }

// Returns true when a new season began or no record existed, that is, when the board was replaced.
// The end time is set in both cases, so a changed end reaches a season already under way.
bool EventZerglingManager::PrepareForSeason(const EventScheduleSO& season) {
  bool closeHub = false;
  if (GetPlayerCurrentSeasonNumber() != season.seasonNumber || _zerglingSaveData == nullptr) {
    if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
    if (_uiManager != nullptr) _uiManager->Hide(typeid(EventMainUI));
    closeHub = true;
    ResetZerglingData();
    // Must follow the reset, which replaces the whole record and would lose the number.
    SetZerglingEventSeasonNumber(season.seasonNumber);
    StartSave();
  }
  SetZerglingEventEndTime(season.endTimestamp);
  return closeHub;
}

void EventZerglingManager::HandleEventScheduleEnded(const EventScheduleEndedEventData& data) {
  // The message arrives for other events too; those are ignored.
  if (data.Schedule == nullptr || data.Schedule->eventType != EEventType::FindGoldenZergling) return;
  // Refuses further picks, paid or free, until the screen enables them again.
  _isSelectable = false;
  _isResetButtonClicked = false;
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
  if (_uiManager != nullptr) _uiManager->Hide<EventZerglingUI>();
}

// ---- draws

int32_t EventZerglingManager::GetRandomRewardByWeight(const std::vector<bool>& flags, const std::vector<Row>& rows) {
  // Returns a position among the rows not yet taken, or -1 when all are taken. With weights 5, 3,
  // 2 and the second taken, the candidates weigh 5 and 2, total 7; r = 5 passes the first (5 > 5
  // is false) and picks position 2 (7 > 5).
  std::vector<std::pair<int32_t, int64_t>> candidates;
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i]) continue;
    // A missing row or a negative weight counts as 0: the row stays a candidate but cannot win
    // while another candidate has weight.
    const int64_t weight = i < rows.size() && rows[i] != nullptr ? std::max<int64_t>(rows[i]->weight, 0) : 0;
    candidates.emplace_back(static_cast<int32_t>(i), weight);
  }
  if (candidates.empty()) return -1;
  int64_t total = 0;
  for (const auto& c : candidates) total += c.second;
  // The total is summed in 64 bits and limited to the 32-bit range that the random source takes.
  const int64_t r = total > 0 ? RandomSource().Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX))) : 0;
  int64_t running = 0;
  for (const auto& [position, weight] : candidates) {
    running += weight;
    if (running > r) return position;
  }
  // Reached when all remaining weights are 0, so the last free position is taken and the board can
  // still be finished.
  return candidates.back().first;
}

// The caller must have checked that a record exists and that the cell is covered. The drawn
// position goes into the cell and its flag is set, so a row appears once per board. Returns true
// if the golden row was drawn, false also when nothing could be drawn.
bool EventZerglingManager::UncoverCell(int32_t cellIndex) {
  auto& record = *_zerglingSaveData;
  const int32_t n = GetRandomRewardByWeight(record.normalRewardedList, _normalRewardList);
  if (n < 0 || n >= static_cast<int32_t>(_normalRewardList.size())) return false;
  record.boardRewardIndexList[static_cast<size_t>(cellIndex)] = n;
  record.normalRewardedList[static_cast<size_t>(n)] = true;
  // Copied before ProcessRareReward covers the board again; afterwards this copy is the one place
  // that still shows the board with its last cell uncovered.
  _preBoardRewardList = record.boardRewardIndexList;
  const Row& row = _normalRewardList[static_cast<size_t>(n)];
  const bool found = row->currencyType == ECurrencyType::GoldenZerglingCurrency;
  // The golden row itself is not granted; the rare prize takes its place and is null if there is
  // none to give.
  const Row grant = found ? ProcessRareReward() : row;
  if (grant != nullptr) GrantReward(grant);
  // A prize that was not reported (not a box) must not leave the report pending for a later one.
  if (found) _isTopTwoReward = false;
  return found;
}

EventZerglingManager::Row EventZerglingManager::ProcessRareReward() {
  auto& record = *_zerglingSaveData;
  const int32_t k = GetRandomRewardByWeight(record.rareRewardedList, _rareRewardList);
  Row prize;
  if (k >= 0 && k < static_cast<int32_t>(_rareRewardList.size())) {
    prize = _rareRewardList[static_cast<size_t>(k)];
    record.rareRewardedList[static_cast<size_t>(k)] = true;
    _currentRareRewardIndex = k;
  }
  // Kept before the reset below may set the count to 0, because the report to the server needs the
  // number of picks that led to this prize.
  _preSelectCount = record.selectCount;
  // Winning the last open rare prize starts the rare list over: flags true, true, false with k = 2
  // become all true and are then cleared, along with the pick count. The prize is already held in
  // a local, so the reset does not lose it.
  if (std::none_of(record.rareRewardedList.begin(), record.rareRewardedList.end(), [](bool won) { return !won; }))
    ResetRareRewards();
  ResetBoard();
  // Set before the grant, because GrantReward reads it to decide whether to report a box's
  // contents.
  _isTopTwoReward = prize != nullptr && IsTopTwoRareRewards(prize->index);
  return prize;
}

void EventZerglingManager::GrantReward(const Row& row) {
  if (_currencyManager == nullptr) return;
  // A skin box is opened on the spot, and the popup's totals receive what was inside it, not the
  // box.
  if (CurrencyManager::IsSkinBoxType(row->currencyType)) {
    CurrencyManager::CurrencyMap contents;
    std::vector<Chip> chips;
    std::vector<Equipment> equipments;
    _currencyManager->ModifyCurrency(row->currencyType, row->amount, contents, chips, equipments, false, false,
                                     "GrantReward");
    for (const auto& [type, amount] : contents) {
      engine::AddSaturated(_rewardedDict[type], amount);
      // The flag is cleared before sending, so a box with several entries is reported once, with
      // its first entry.
      if (_isTopTwoReward) {
        _isTopTwoReward = false;
        SendRewardInfo(type, amount);
      }
    }
    return;
  }
  // The amount enters the popup's totals only if the currency change succeeded.
  if (_currencyManager->ModifyCurrency(row->currencyType, row->amount, false, true, "GrantReward"))
    engine::AddSaturated(_rewardedDict[row->currencyType], row->amount);
}

// Covers the cells and frees the normal rows but leaves the rare flags, so rare prizes already won
// stay won from one board to the next.
void EventZerglingManager::ResetBoard() {
  auto& record = *_zerglingSaveData;
  std::fill(record.normalRewardedList.begin(), record.normalRewardedList.end(), false);
  std::fill(record.boardRewardIndexList.begin(), record.boardRewardIndexList.end(), -1);
}

// _isResetRareBoard stays set until ShowRewardPopup clears it.
void EventZerglingManager::ResetRareRewards() {
  auto& record = *_zerglingSaveData;
  _isResetRareBoard = true;
  std::fill(record.rareRewardedList.begin(), record.rareRewardedList.end(), false);
  record.selectCount = 0;
}

// Needs a record. Since the covered cells are shuffled, taking the first few gives different cells
// at random.
std::vector<int32_t> EventZerglingManager::ShuffledCoveredCells() {
  std::vector<int32_t> covered;
  const auto& board = _zerglingSaveData->boardRewardIndexList;
  for (size_t i = 0; i < board.size(); ++i)
    if (board[i] == -1) covered.push_back(static_cast<int32_t>(i));
  LinqExtension::ShuffleEx(covered, RandomSource());
  return covered;
}

// ---- picks

void EventZerglingManager::SelectZergling(int32_t cellIndex) {
  // CanAffordSelectOne also proves that _currencyManager is not null, which the spending below
  // relies on.
  if (!_isSelectable || _zerglingSaveData == nullptr || !CanAffordSelectOne()) return;
  const auto& board = _zerglingSaveData->boardRewardIndexList;
  if (cellIndex < 0 || cellIndex >= static_cast<int32_t>(board.size()) || board[static_cast<size_t>(cellIndex)] != -1)
    return;
  _isSelectable = false;
  // Without this, ShowRewardPopup would treat an earlier reset as current and skip the popup for
  // this pick.
  _isResetButtonClicked = false;
  // Counted before the draw, so the number reported with a rare prize includes the winning pick
  // and a reset of the rare list still ends at 0.
  _zerglingSaveData->selectCount += 1;
  const bool found = UncoverCell(cellIndex);
  _currencyManager->SpendCurrency(ECurrencyType::Gem, _selectOnePrice, true);
  StartSave();
  OnZerglingSelect.Invoke(cellIndex, found);
}

void EventZerglingManager::RandomSelectZergling(int32_t maxCount) {
  if (!_isSelectable || _zerglingSaveData == nullptr || maxCount < 1 || !HasPrices()) return;
  // The full price must be there in advance, even if fewer cells end up uncovered. The product is
  // taken in 64 bits so that a large maxCount cannot overflow.
  if (_currencyManager == nullptr ||
      static_cast<int64_t>(_currencyManager->GetCurrency(ECurrencyType::Gem)) <
          static_cast<int64_t>(maxCount) * _selectOnePrice)
    return;
  _isSelectable = false;
  _isResetButtonClicked = false;
  std::vector<int32_t> cells = ShuffledCoveredCells();
  // With fewer covered cells than asked for, all of them are taken.
  if (cells.size() > static_cast<size_t>(maxCount)) cells.resize(static_cast<size_t>(maxCount));
  _rewardedDict.clear();
  std::vector<int32_t> uncovered;
  bool found = false;
  for (int32_t cell : cells) {
    uncovered.push_back(cell);
    _zerglingSaveData->selectCount += 1;
    found = UncoverCell(cell);
    // The golden find has just covered the board again, so the remaining cells in the list belong
    // to the finished board and must not be uncovered on the new one.
    if (found) break;
  }
  // Charges for the cells actually uncovered: ten asked at 100 each with the golden row on the
  // fourth cost 400, not 1000.
  _currencyManager->SpendCurrency(ECurrencyType::Gem, static_cast<int32_t>(uncovered.size()) * _selectOnePrice, true);
  StartSave();
  OnZerglingRandomSelect.Invoke(uncovered, found);
}

void EventZerglingManager::FreeSelectZergling() {
  if (!_isSelectable || _zerglingSaveData == nullptr || !CheckFreeZerglingSelectable()) return;
  std::vector<int32_t> cells = ShuffledCoveredCells();
  // Returns before the time is stamped, so a board without covered cells does not use up the day's
  // free pick.
  if (cells.empty()) return;
  _zerglingSaveData->lastFreeButtonClickTime = SeasonClock::NowUnixSeconds();
  _isSelectable = false;
  _isResetButtonClicked = false;
  _rewardedDict.clear();
  _zerglingSaveData->selectCount += 1;
  const bool found = UncoverCell(cells.front());
  StartSave();
  OnZerglingRandomSelect.Invoke(std::vector<int32_t>{cells.front()}, found);
  // Comes after the new click time is stored, so that the red dot is checked against the used free
  // pick.
  if (_redDotManager != nullptr) _redDotManager->CheckEventZerglingFreeDrawAvailability();
}

// Compares UTC calendar days, not elapsed hours: a pick at second 86399 (day 0) allows the next at
// 86400 (day 1). Until the clock is available no free pick is offered.
bool EventZerglingManager::CheckFreeZerglingSelectable() const {
  if (_zerglingSaveData == nullptr) return false;
  const auto now = SeasonClock::TryNow();
  if (!now.has_value()) return false;
  return UtcDayOf(_zerglingSaveData->lastFreeButtonClickTime) < UtcDayOf(now->ToUnixTimeSeconds());
}

// Also forgets an earlier reset, so ResetAllRewards may be used again.
void EventZerglingManager::SetSelectable(bool selectable) {
  _isSelectable = selectable;
  _isResetButtonClicked = false;
}

// False as well when the price is unknown or there is no currency manager.
bool EventZerglingManager::CanAffordSelectOne() const {
  return HasPrices() && _currencyManager != nullptr &&
         _currencyManager->GetCurrency(ECurrencyType::Gem) >= _selectOnePrice;
}

bool EventZerglingManager::CanAffordSelectTen() const {
  return HasPrices() && _currencyManager != nullptr &&
         _currencyManager->GetCurrency(ECurrencyType::Gem) >= _selectTenPrice;
}

// Starts both lists and the pick count over, while the season and the free pick's time stay. The
// flag blocks repeated resets until the next pick or SetSelectable.
void EventZerglingManager::ResetAllRewards() {
  if (_isResetButtonClicked || _zerglingSaveData == nullptr) return;
  _isResetButtonClicked = true;
  ResetBoard();
  ResetRareRewards();
  StartSave();
}

void EventZerglingManager::ShowRewardPopup(std::function<void()> onClose) {
  // After a reset there is nothing to present, so onClose runs at once, within this call.
  if (_isResetButtonClicked) {
    _isResetRareBoard = false;
    if (onClose) onClose();
    return;
  }
  if (_uiManager != nullptr) {
    if (auto* popup = _uiManager->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(_rewardedDict, LocalizationManager::GetLocalizedText("congratulations"));
  }
  _rewardedDict.clear();
  _isResetRareBoard = false;
  if (onClose) WaitRewardPopupCloseAsync(std::move(onClose)).Forget();
}

engine::Task<> EventZerglingManager::WaitRewardPopupCloseAsync(std::function<void()> onClose) {
  auto pin = PinForCoroutine();
  if (_uiManager == nullptr) co_return;
  UIManager* ui = _uiManager;
  // Checks once per frame whether the popup is still open; if it is not open at the start, onClose
  // runs without waiting.
  auto open = [ui] { return ui->IsOpened<RewardClaimPopupUI>() != nullptr; };
  while (open()) co_await engine::NextFrame();
  onClose();
}

// ---- queries

const std::vector<int32_t>& EventZerglingManager::GetBoardRewardIndexList() const {
  // The static empty list gives the reference something lasting to point to when there is no
  // record. Callers should not keep the result, since a reset or a load replaces the record that
  // owns it.
  static const std::vector<int32_t> none;
  return _zerglingSaveData != nullptr ? _zerglingSaveData->boardRewardIndexList : none;
}

namespace {
// Gives null for an index outside the list, so a covered cell's -1 leads to an empty icon path or
// an amount of 0 in the queries below. It suits lists of pointer-like values only.
template <class List>
typename List::value_type At(const List& list, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

std::shared_ptr<const CurrencyDataSO> EventZerglingManager::CurrencyDataOf(const Row& row) const {
  if (row == nullptr || _currencyManager == nullptr) return nullptr;
  return _currencyManager->GetCurrencyData(row->currencyType);
}

std::string EventZerglingManager::GetZerglingEventNormalRweardIcon(int32_t normalIndex) const {
  const auto data = CurrencyDataOf(At(_normalRewardList, normalIndex));
  return data != nullptr ? data->iconPath : std::string();
}

int32_t EventZerglingManager::GetZerglingEventNormalRweardCount(int32_t normalIndex) const {
  const Row row = At(_normalRewardList, normalIndex);
  return row != nullptr ? row->amount : 0;
}

int32_t EventZerglingManager::GetZerglingEventRareRweardCount(int32_t rareIndex) const {
  const Row row = At(_rareRewardList, rareIndex);
  return row != nullptr ? row->amount : 0;
}

ECurrencyType EventZerglingManager::GetRareRewardCurrencyType(int32_t rareIndex) const {
  const Row row = At(_rareRewardList, rareIndex);
  return row != nullptr ? row->currencyType : ECurrencyType::None;
}

std::string EventZerglingManager::GetZerglingEventRareRweardIcon(int32_t rareIndex) const {
  const auto data = CurrencyDataOf(At(_rareRewardList, rareIndex));
  return data != nullptr ? data->iconPath : std::string();
}

std::string EventZerglingManager::GetZerglingEventRareRweardFrame(int32_t rareIndex) const {
  const auto data = CurrencyDataOf(At(_rareRewardList, rareIndex));
  return data != nullptr ? ResourceUtility::GetChipRarityFramePath(data->rarity) : std::string();
}

// True while the prize can still be won; false once it is won and for an index outside the list.
bool EventZerglingManager::CheckRareReward(int32_t rareIndex) const {
  if (_zerglingSaveData == nullptr) return false;
  const auto& flags = _zerglingSaveData->rareRewardedList;
  return rareIndex >= 0 && rareIndex < static_cast<int32_t>(flags.size()) && !flags[static_cast<size_t>(rareIndex)];
}

// The two rows with the lowest weights are the hardest to draw. The stable sort keeps table order
// among equals: weights 50, 5, 20, 5 give positions 1 and 3. Null rows are left out first, because
// the comparison reads each row.
std::vector<size_t> EventZerglingManager::TopTwoRarePositions() const {
  std::vector<size_t> order;
  for (size_t i = 0; i < _rareRewardList.size(); ++i)
    if (_rareRewardList[i] != nullptr) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [this](size_t a, size_t b) { return _rareRewardList[a]->weight < _rareRewardList[b]->weight; });
  if (order.size() > 2) order.resize(2);
  return order;
}

// True once both of the rarest prizes are won, until the rare list is reset; with fewer than two
// rare rows it is false.
bool EventZerglingManager::HasTopTwoRareRewards() const {
  const auto top = TopTwoRarePositions();
  if (top.size() < 2 || _zerglingSaveData == nullptr) return false;
  const auto& flags = _zerglingSaveData->rareRewardedList;
  return std::all_of(top.begin(), top.end(), [&flags](size_t p) { return p < flags.size() && flags[p]; });
}

// Takes a row's own index field, not its position in the list; IsTopTwoRareRewardIndex takes the
// position and translates it.
bool EventZerglingManager::IsTopTwoRareRewards(int32_t rowIndex) const {
  for (size_t p : TopTwoRarePositions())
    if (_rareRewardList[p]->index == rowIndex) return true;
  return false;
}

bool EventZerglingManager::IsTopTwoRareRewardIndex(int32_t rareIndex) const {
  const Row row = At(_rareRewardList, rareIndex);
  return row != nullptr && IsTopTwoRareRewards(row->index);
}

// rfind with start 0 tests for the prefix alone. The result depends on the enum's entry names, so
// renaming an entry can change it.
bool EventZerglingManager::IsMarineSkinBoxType(ECurrencyType type) {
  const auto name = engine::EnumName(type);
  return name.has_value() && name->rfind("skinbox_marine_", 0) == 0;
}

std::vector<ECurrencyType> EventZerglingManager::GetMarineSkinRewardList() const {
  std::vector<ECurrencyType> skins;
  if (_currencyManager == nullptr) return skins;
  // If several rare rows are marine boxes, the last one in table order supplies the list.
  for (const Row& row : _rareRewardList)
    if (row != nullptr && IsMarineSkinBoxType(row->currencyType)) skins = _currencyManager->GetMarineSkinDropTypes(row->currencyType);
  return skins;
}

// ---- winners

engine::Task<> EventZerglingManager::GetRewardInfoListAsync() {
  auto pin = PinForCoroutine();
  if (_serverManager == nullptr) co_return;
  const auto reply =
      co_await _serverManager->GetEventZerglingRewardListAsync(GetPlayerCurrentSeasonNumber(), REWARD_INFO_LIST_COUNT);
  // Without a usable reply the earlier winners stay and no update is announced.
  if (!reply.has_value() || !reply->data.has_value()) co_return;
  _rareRewardInfoList = *reply->data;
  OnRewardInfoListUpdated.Invoke();
}

// Details whose manager is missing keep the record's defaults, and the report is sent regardless.
// The item id is the currency's enum number written as text, so renumbering the enum would change
// what is sent.
void EventZerglingManager::SendRewardInfo(ECurrencyType type, int32_t amount) {
  EventZerglingRewardData record;
  if (const auto* player = FindManagerQuietly<PlayerDataManager>()) {
    record.level = player->CurrentLevel();
    record.profile_border = player->EquippedFrameIndex();
    record.profile_icon = player->EquippedIconIndex();
  }
  if (const auto* membership = FindManagerQuietly<MembershipManager>()) record.applied_pass_type = membership->GetAppliedPassType();
  record.select_count = _preSelectCount;
  RewardItem item;
  item.item_id = std::to_string(static_cast<int32_t>(type));
  item.item_count = amount;
  record.rewardItem = item;
  record.season_number = GetPlayerCurrentSeasonNumber();
  SendRewardInfoAsync(std::move(record)).Forget();
}

// Takes the record by value, because the caller does not wait and its own copy is gone by the time
// the reply arrives. The reply carries the new winners list, so no separate fetch is needed after
// a win.
engine::Task<> EventZerglingManager::SendRewardInfoAsync(EventZerglingRewardData record) {
  auto pin = PinForCoroutine();
  if (_serverManager == nullptr) co_return;
  const auto reply = co_await _serverManager->SendEventZerglingRewardDataAsync(record);
  if (!reply.has_value() || !reply->data.has_value()) co_return;
  _rareRewardInfoList = *reply->data;
  OnRewardInfoListUpdated.Invoke();
}

}  // namespace game
