/*
 * Turns the stage reward table and the player's clear records into treasure boxes, and pays them
 * out through the wallet. Loading fills a cache of rows by stage id, and a stage without a row has
 * no boxes. Clicks and claims read their box from a snapshot of the current stage, while counting
 * and stage searches derive the states afresh. A claim therefore runs in a fixed order: read the
 * snapshot, grant, mark claimed, announce, refresh the snapshot. Whoever changes clear records or
 * claims here must refresh that snapshot, or later claims act on an outdated state.
 */
#include "game/battle/stage/TreasureBoxManager.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/stage/StageRewardDataSOParser.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveRecords.h"

namespace game {

REGISTER_MANAGER(TreasureBoxManager);

namespace {

constexpr const char* kTreasureBoxLog = "[TreasureBoxManager] ";
// The order in which boxes are listed in a stage's info, counted, and granted when all of them are
// claimed together.
constexpr std::array<ETreasureBoxType, 3> kTreasureBoxOrder{ETreasureBoxType::FirstClear, ETreasureBoxType::HealthOver,
                                                    ETreasureBoxType::Perfect};

struct TreasureRewardPair {
  ECurrencyType type;
  int32_t count;
};

// Gathers the numbered reward columns of one box into pairs, so the caller can loop over them.
// Empty columns are passed on as they are, because AddRewardIfValid drops counts of 0 or less. A
// box type outside the three cases yields value-initialised pairs with count 0, which are dropped
// in the same way.
std::array<TreasureRewardPair, 3> TreasureRewardPairsOf(const StageRewardDataSO& row, ETreasureBoxType boxType) {
  switch (boxType) {
    case ETreasureBoxType::FirstClear:
      return {{{row.firstClearTreasureType1, row.firstClearTreasureCount1},
               {row.firstClearTreasureType2, row.firstClearTreasureCount2},
               {row.firstClearTreasureType3, row.firstClearTreasureCount3}}};
    case ETreasureBoxType::HealthOver:
      return {{{row.healthOverClearTreasureType1, row.healthOverClearTreasureCount1},
               {row.healthOverClearTreasureType2, row.healthOverClearTreasureCount2},
               {row.healthOverClearTreasureType3, row.healthOverClearTreasureCount3}}};
    case ETreasureBoxType::Perfect:
      return {{{row.perfectClearTreasureType1, row.perfectClearTreasureCount1},
               {row.perfectClearTreasureType2, row.perfectClearTreasureCount2},
               {row.perfectClearTreasureType3, row.perfectClearTreasureCount3}}};
  }
  return {};
}

// Copies each item into its own shared object, so the results outlive the source vector. GrantBox
// needs this because its vectors end with each pass of its loop.
template <class T>
std::vector<std::shared_ptr<T>> SharedTreasureCopies(const std::vector<T>& items) {
  std::vector<std::shared_ptr<T>> out;
  out.reserve(items.size());
  for (const T& item : items) out.push_back(std::make_shared<T>(item));
  return out;
}

}  // namespace

// The balance data manager must be looked up before the load, which reads it from the field. The
// wallet is not kept in a field; Wallet() looks it up on each call.
engine::Task<> TreasureBoxManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  _playerDataManager = GetManager<PlayerDataManager>();
  _balanceDataManager = GetManager<BalanceDataManager>();
  co_await LoadStageRewardDataAsync();
}

// With the player data pointer cleared, state queries answer Locked, stage searches answer -1 and
// progress answers 0, so late callers get a plain result instead of a stale pointer.
void TreasureBoxManager::Cleanup() {
  _stageRewardDataCache.clear();
  _currentStageTreasureBoxInfo.reset();
  _playerDataManager = nullptr;
  _balanceDataManager = nullptr;
  BaseManager::Cleanup();
}

PlayerDataManager* TreasureBoxManager::Players() { return _playerDataManager; }
CurrencyManager* TreasureBoxManager::Wallet() { return GetManager<CurrencyManager>(); }

// ---- the reward table ----

engine::Task<> TreasureBoxManager::LoadStageRewardDataAsync() {
  try {
    BalanceDataManager* balance = _balanceDataManager;
    if (balance == nullptr) {
      RLog::LogError(std::string(kTreasureBoxLog) + "BalanceDataManager가 초기화되지 않았습니다.");
      co_return;
    }
    // A missing table and an empty one are treated alike: both become an empty string and lead to
    // the shipped rows.
    const std::string text = balance->LoadBalanceData(TABLE_NAME).value_or(std::string());
    // Any text at all settles the source. A table that has text but yields no rows is logged and
    // ends the load, without trying the shipped rows.
    if (!text.empty()) {
      auto rows = StageRewardDataSOParser::ParseJsonToSOList(text);
      if (rows.empty()) {
        RLog::LogError(std::string(kTreasureBoxLog) + "StageRewardData 파싱 실패 또는 데이터 없음");
      } else {
        CacheStageRewardRows(rows);
      }
      co_return;
    }
    auto shipped = engine::AssetDatabase::Default().LoadAll<StageRewardDataSO>(RESOURCE_FOLDER);
    if (shipped.empty()) {
      RLog::LogError(std::string(kTreasureBoxLog) + "Resources에서도 StageRewardData를 찾을 수 없습니다.");
      co_return;
    }
    _stageRewardDataCache.clear();
    CacheStageRewardRows(shipped);
  } catch (const std::exception& e) {
    // The message, a line break and the stack trace.
    RLog::LogError(std::string(kTreasureBoxLog) + "스테이지 보상 데이터 로드 실패: " + e.what() + "\n" + RLog::StackTraceOf(e));
  }
}

void TreasureBoxManager::CacheStageRewardRows(const std::vector<std::shared_ptr<StageRewardDataSO>>& rows) {
  for (const auto& row : rows) {
    // Null rows must stay out, because GetStageTreasureBoxInfo dereferences the cached pointer
    // without a check.
    if (row && row->stageID != 0) _stageRewardDataCache[row->stageID] = row;
  }
}

// ---- states ----

ETreasureBoxState TreasureBoxManager::GetTreasureBoxState(int32_t stageID, ETreasureBoxType boxType) {
  PlayerDataManager* players = Players();
  if (players == nullptr) return ETreasureBoxState::Locked;
  // The claim is tested first, so a claimed box stays Claimed whatever the clear record says now.
  if (players->IsTreasureBoxClaimed(stageID, boxType)) return ETreasureBoxState::Claimed;
  if (!players->IsStageCleared(stageID)) return ETreasureBoxState::Locked;
  const std::optional<StageClearRecord> record = players->GetStageClearRecord(stageID);
  // A stage can count as cleared without having a record. The health is then unknown, so only the
  // box that needs no health value opens.
  if (!record) return boxType == ETreasureBoxType::FirstClear ? ETreasureBoxState::Available : ETreasureBoxState::Locked;
  switch (boxType) {
    case ETreasureBoxType::FirstClear: return ETreasureBoxState::Available;
    case ETreasureBoxType::HealthOver:
      return record->baseHealthPercentage >= 50.0f ? ETreasureBoxState::Available : ETreasureBoxState::Locked;
    case ETreasureBoxType::Perfect:
      // Both conditions must hold: a record at 100 % that is not flagged as a perfect clear keeps
      // the box Locked.
      return record->isPerfectClear && record->baseHealthPercentage >= 100.0f ? ETreasureBoxState::Available
                                                                               : ETreasureBoxState::Locked;
  }
  return ETreasureBoxState::Locked;
}

bool TreasureBoxManager::IsTreasureBoxClaimed(int32_t stageID, ETreasureBoxType boxType) {
  PlayerDataManager* players = Players();
  return players != nullptr && players->IsTreasureBoxClaimed(stageID, boxType);
}

void TreasureBoxManager::AddRewardIfValid(RewardMap& rewards, ECurrencyType type, int32_t count) {
  if (count <= 0) return;
  // Assigns and does not add, so a type listed twice in one box keeps the later count: 100 and
  // then 50 of the same type leaves 50.
  rewards[type] = count;
}

// Converts the recorded health percentage into a fraction for the stage's progress, so 72 becomes
// 0.72 and anything above 100 is held at 1. It follows health only; claiming boxes does not move
// it.
float TreasureBoxManager::CalculateProgressByHealth(int32_t stageID) {
  PlayerDataManager* players = Players();
  if (players == nullptr) return 0.0f;
  const std::optional<StageClearRecord> record = players->GetStageClearRecord(stageID);
  if (!record) return 0.0f;
  return std::clamp(record->baseHealthPercentage / 100.0f, 0.0f, 1.0f);
}

// Builds a snapshot: the states are those of this moment and do not follow later clears or claims.
// All three boxes are listed, even one whose reward map ends up empty.
StageTreasureBoxInfo TreasureBoxManager::CreateStageTreasureBoxInfo(int32_t stageID, const StageRewardDataSO& row) {
  StageTreasureBoxInfo info;
  info.StageID = stageID;
  for (ETreasureBoxType type : kTreasureBoxOrder) {
    TreasureBoxData box;
    box.BoxType = type;
    box.State = GetTreasureBoxState(stageID, type);
    for (const TreasureRewardPair& pair : TreasureRewardPairsOf(row, type)) AddRewardIfValid(box.Rewards, pair.type, pair.count);
    info.TreasureBoxes.push_back(std::move(box));
  }
  info.Progress = CalculateProgressByHealth(stageID);
  return info;
}

std::optional<StageTreasureBoxInfo> TreasureBoxManager::GetStageTreasureBoxInfo(int32_t stageID) {
  const auto it = _stageRewardDataCache.find(stageID);
  if (it == _stageRewardDataCache.end()) return std::nullopt;
  return CreateStageTreasureBoxInfo(stageID, *it->second);
}

// For a stage without a reward row the previous snapshot stays in place, so it may belong to
// another stage. Readers have to compare StageID before using it.
void TreasureBoxManager::UpdateStageTreasureBoxInfo(int32_t stageID) {
  if (auto info = GetStageTreasureBoxInfo(stageID)) _currentStageTreasureBoxInfo = std::move(*info);
}

// Answers from the snapshot and rebuilds it only when it is missing or belongs to another stage,
// which also makes the asked stage the current one. For the stage already held, the state is as
// fresh as the last update, which is why MarkClaimed and UpdateTreasureBoxStatesByGameResult
// refresh it. The result is a copy, so a later refresh cannot change it under the caller.
std::optional<TreasureBoxData> TreasureBoxManager::GetTreasureBoxData(int32_t stageID, ETreasureBoxType boxType) {
  if (!_currentStageTreasureBoxInfo || _currentStageTreasureBoxInfo->StageID != stageID) {
    UpdateStageTreasureBoxInfo(stageID);
  }
  if (!_stageRewardDataCache.contains(stageID)) return std::nullopt;
  // The update above may have left another stage's snapshot in place, so the id is compared once
  // more.
  if (!_currentStageTreasureBoxInfo || _currentStageTreasureBoxInfo->StageID != stageID) return std::nullopt;
  for (const TreasureBoxData& box : _currentStageTreasureBoxInfo->TreasureBoxes) {
    if (box.BoxType == boxType) return box;
  }
  return std::nullopt;
}

// Derives each state anew, so the result from 0 to 3 is right even before the snapshot has been
// refreshed. A stage without a reward row counts 0, even when it is cleared.
int32_t TreasureBoxManager::CountAvailableRewards(int32_t stageID) {
  if (!_stageRewardDataCache.contains(stageID)) return 0;
  int32_t count = 0;
  for (ETreasureBoxType type : kTreasureBoxOrder) {
    if (GetTreasureBoxState(stageID, type) == ETreasureBoxState::Available) ++count;
  }
  return count;
}

int32_t TreasureBoxManager::GetStageWithAvailableRewards() {
  PlayerDataManager* players = Players();
  if (players == nullptr) return -1;
  // The map iterates in ascending id order, so the first hit is the lowest stage.
  for (const auto& [stageID, row] : _stageRewardDataCache) {
    if (players->IsStageCleared(stageID) && HasAvailableRewards(stageID)) return stageID;
  }
  return -1;
}

int32_t TreasureBoxManager::GetStageWithAvailableRewards(EStageType stageType, bool descending) {
  PlayerDataManager* players = Players();
  if (players == nullptr) return -1;
  const bool elite = stageType == EStageType::Elite;
  // Both bounds are inclusive, so stage 3000 still belongs to the non-elite range and 3001 is the
  // first elite one.
  const int32_t low = elite ? 3001 : 2001;
  const int32_t high = elite ? 3999 : 3000;
  std::vector<int32_t> ids;
  for (const auto& [stageID, row] : _stageRewardDataCache) {
    if (stageID >= low && stageID <= high) ids.push_back(stageID);
  }
  // The ids were collected in ascending order, so reversing is enough to sort them: 2001, 2002,
  // 2005 is searched as 2005, 2002, 2001.
  if (descending) std::reverse(ids.begin(), ids.end());
  for (int32_t stageID : ids) {
    if (players->IsStageCleared(stageID) && HasAvailableRewards(stageID)) return stageID;
  }
  return -1;
}

// ---- clicks and claims ----

TreasureBoxManager::RewardMap TreasureBoxManager::CalculateActualRewards(
    const RewardMap& rewards, std::vector<std::shared_ptr<Chip>>& generatedChips,
    std::vector<std::shared_ptr<Equipment>>& generatedEquipments) {
  generatedChips.clear();
  generatedEquipments.clear();
  RewardMap actual;
  if (Wallet() == nullptr) {
    RLog::LogError(std::string(kTreasureBoxLog) + "CurrencyManager를 찾을 수 없습니다.");
    return actual;
  }
  for (const auto& [type, count] : rewards) {
    if (count >= 1) engine::AddSaturated(actual[type], count);
  }
  return actual;
}

void TreasureBoxManager::OnTreasureBoxClicked(int32_t stageID, ETreasureBoxType boxType,
                                              engine::Ref<engine::Transform> clickedTransform) {
  const std::optional<TreasureBoxData> box = GetTreasureBoxData(stageID, boxType);
  if (!box) return;
  TreasureBoxClickEventData& message = _treasureBoxClickEventData;
  // The message object is reused between clicks. These fields are set only for an available box,
  // so without the reset a click on a locked box would carry the previous click's preview.
  message.ActualRewards.reset();
  message.GeneratedChips.reset();
  message.GeneratedEquipments.reset();
  if (box->State == ETreasureBoxState::Available) {
    std::vector<std::shared_ptr<Chip>> chips;
    std::vector<std::shared_ptr<Equipment>> equipments;
    message.ActualRewards = CalculateActualRewards(box->Rewards, chips, equipments);
    message.GeneratedChips = std::move(chips);
    message.GeneratedEquipments = std::move(equipments);
  }
  message.Rewards = box->Rewards;
  message.StageID = stageID;
  message.BoxType = boxType;
  message.State = box->State;
  message.ClickedTransform = clickedTransform;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

// Adds to the outputs without clearing them, which lets one claim collect several boxes; the
// callers clear them once at the start. It does not mark the box as claimed, so each caller must
// follow a true result with MarkClaimed.
bool TreasureBoxManager::GrantBox(int32_t stageID, const TreasureBoxData& box, bool autoSave, const char* callerName,
                                  RewardMap& actualRewards, std::vector<std::shared_ptr<Chip>>& generatedChips,
                                  std::vector<std::shared_ptr<Equipment>>& generatedEquipments) {
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr) return false;
  // Every reward is checked before the first grant, so a box is granted whole or not at all.
  for (const auto& [type, count] : box.Rewards) {
    if (count >= 1 && !wallet->CanReceive(type, count)) {
      RLog::LogError(std::string(kTreasureBoxLog) + "보상을 지급할 수 없어 보상상자를 열지 않습니다: stage " +
                     std::to_string(stageID) + ", box " + engine::EnumToString(box.BoxType) + ", currency " +
                     engine::EnumToString(type));
      return false;
    }
  }
  for (const auto& [type, count] : box.Rewards) {
    if (count < 1) continue;
    CurrencyManager::CurrencyMap obtained;
    std::vector<Chip> chips;
    std::vector<Equipment> equipments;
    // A reward the wallet refuses is skipped.
    if (!wallet->ModifyCurrency(type, count, obtained, chips, equipments, false, autoSave, callerName)) continue;
    // What the wallet reports as obtained is added under its own type, which need not be the type
    // asked for. Totals build up across rewards and boxes: 100 from one box and 50 from the next
    // give 150.
    for (const auto& [gotType, gotCount] : obtained) engine::AddSaturated(actualRewards[gotType], gotCount);
    for (auto& chip : SharedTreasureCopies(chips)) generatedChips.push_back(std::move(chip));
    for (auto& item : SharedTreasureCopies(equipments)) generatedEquipments.push_back(std::move(item));
  }
  return true;
}

// Expects a box that was Available and has just been granted, and does not check either. Player
// data is updated before the messages go out, so a subscriber that asks for the state does not get
// the one from before the claim.
void TreasureBoxManager::MarkClaimed(int32_t stageID, ETreasureBoxType boxType, const RewardMap& claimedRewards,
                                     bool startSave) {
  if (PlayerDataManager* players = Players()) {
    players->SetTreasureBoxClaimed(stageID, boxType);
    // The claim is on its way to the save before anyone hears of it.
    if (startSave) SaveTreasureBoxDataAsync().Forget();
    TreasureBoxStateChangedEventData& changed = _treasureBoxStateChangedEventData;
    changed.StageID = stageID;
    changed.BoxType = boxType;
    // The old state is written as a constant because both claim methods pass on only boxes they
    // found Available.
    changed.OldState = ETreasureBoxState::Available;
    changed.NewState = ETreasureBoxState::Claimed;
    changed.UpdateTimestamp();
    MessageBroker().PublishSafe(changed);
  }
  TreasureBoxRewardClaimedEventData& claimed = _treasureBoxRewardClaimedEventData;
  claimed.StageID = stageID;
  claimed.BoxType = boxType;
  claimed.ClaimedRewards = claimedRewards;
  claimed.UpdateTimestamp();
  MessageBroker().PublishSafe(claimed);
  // Without this refresh GetTreasureBoxData would go on reporting the box as Available, and a
  // second claim would grant it again.
  if (_currentStageTreasureBoxInfo && _currentStageTreasureBoxInfo->StageID == stageID) UpdateStageTreasureBoxInfo(stageID);
}

bool TreasureBoxManager::ClaimTreasureBoxReward(int32_t stageID, ETreasureBoxType boxType, RewardMap& actualRewards,
                                                std::vector<std::shared_ptr<Chip>>& generatedChips,
                                                std::vector<std::shared_ptr<Equipment>>& generatedEquipments) {
  // The outputs are emptied before any check, so a refused claim leaves them empty and not with
  // the caller's old contents.
  actualRewards.clear();
  generatedChips.clear();
  generatedEquipments.clear();
  const std::optional<TreasureBoxData> box = GetTreasureBoxData(stageID, boxType);
  if (!box || box->State != ETreasureBoxState::Available || Wallet() == nullptr) return false;
  // Here the wallet is told to save with each grant, so the save started by MarkClaimed carries
  // only the rewards record.
  if (!GrantBox(stageID, *box, true, "ClaimTreasureBoxReward", actualRewards, generatedChips, generatedEquipments)) {
    return false;
  }
  MarkClaimed(stageID, boxType, actualRewards, true);
  return true;
}

bool TreasureBoxManager::ClaimTreasureBoxReward(int32_t stageID, ETreasureBoxType boxType, RewardMap& actualRewards) {
  std::vector<std::shared_ptr<Chip>> chips;
  std::vector<std::shared_ptr<Equipment>> equipments;
  return ClaimTreasureBoxReward(stageID, boxType, actualRewards, chips, equipments);
}

bool TreasureBoxManager::ClaimAllAvailableTreasureBoxReward(int32_t stageID, RewardMap& actualRewards,
                                                            std::vector<std::shared_ptr<Chip>>& generatedChips,
                                                            std::vector<std::shared_ptr<Equipment>>& generatedEquipments) {
  actualRewards.clear();
  generatedChips.clear();
  generatedEquipments.clear();
  // The available boxes are copied before the first grant, because MarkClaimed replaces the
  // snapshot while the second loop is running.
  std::vector<TreasureBoxData> available;
  for (ETreasureBoxType type : kTreasureBoxOrder) {
    if (auto box = GetTreasureBoxData(stageID, type); box && box->State == ETreasureBoxState::Available) {
      available.push_back(*box);
    }
  }
  if (Wallet() == nullptr) return false;
  for (const TreasureBoxData& box : available) {
    if (!GrantBox(stageID, box, false, "ClaimAllAvailableTreasureBoxReward", actualRewards, generatedChips,
                  generatedEquipments)) {
      // A refused box stays unclaimed and does not stop the others, nor does it change the result.
      continue;
    }
    MarkClaimed(stageID, box.BoxType, actualRewards);
  }
  // One save for the whole claim, also when there was nothing to claim.
  SaveTreasureBoxDataAsync(true).Forget();
  return true;
}

// ---- the game result ----

void TreasureBoxManager::UpdateTreasureBoxStatesByGameResult(int32_t stageID, float healthPercentage, bool cleared) {
  PlayerDataManager* players = Players();
  if (players == nullptr || !cleared) return;
  // Must be counted before the record is added, otherwise both counts would be equal and the
  // message would never be sent.
  const int32_t before = CountAvailableRewards(stageID);
  players->AddStageClearRecord(stageID, healthPercentage, healthPercentage >= 100.0f);
  // Refreshed before the message, so subscribers that read the current info find the new states.
  if (_currentStageTreasureBoxInfo && _currentStageTreasureBoxInfo->StageID == stageID) UpdateStageTreasureBoxInfo(stageID);
  if (CountAvailableRewards(stageID) > before) MessageBroker().PublishSafe(TreasureBoxAvailableMessage::Instance());
}

// ---- saving ----

engine::Task<bool> TreasureBoxManager::QueueRecordsAsync(SaveDataManager& store, SaveDataManager::RecordMap records) {
  return store.SaveMultipleDataAsync(std::move(records));
}

// Loads the stored record, replaces its claims and pending lists with the player's current ones
// and queues the result. Other fields of the record keep their stored values. Managers may go away
// while the task is suspended, so they are looked up again after an await and never carried across
// it.
engine::Task<> TreasureBoxManager::SaveTreasureBoxDataAsync(bool withWallet) {
  try {
    SaveDataManager* store = GetManager<SaveDataManager>();
    if (store == nullptr || Players() == nullptr || store->IsSavingBlocked()) co_return;
    std::shared_ptr<RewardsSaveDataType> stored = co_await store->LoadDataAsync<RewardsSaveDataType>(ESaveDataType::Rewards);
    // A copy, so the record a pending batch holds is never changed under it.
    auto record = stored ? std::make_shared<RewardsSaveDataType>(*stored) : std::make_shared<RewardsSaveDataType>();
    store = GetManager<SaveDataManager>();
    PlayerDataManager* players = Players();
    if (store == nullptr || players == nullptr || store->IsSavingBlocked()) co_return;
    record->claimedTreasureBoxes = players->GetClaimedTreasureBoxesForSave();
    // The record started as a copy of the stored one, so its lists are emptied first; otherwise
    // each save would append the same entries again.
    record->pendingLevelUpRewards.clear();
    for (const LevelUpRecord& levelUp : players->GetPendingLevelUpRewards()) {
      record->pendingLevelUpRewards.emplace_back(levelUp);
    }
    record->pendingUnlockedUnits.clear();
    for (EUnitType unit : players->GetPendingUnlockedUnits()) record->pendingUnlockedUnits.push_back(static_cast<int32_t>(unit));

    SaveDataManager::RecordMap records;
    records[ESaveDataType::Rewards] = SaveRecord::Of(record);
    if (CurrencyManager* wallet = withWallet ? Wallet() : nullptr) {
      // The wallet is asked, with its current balances, whether this save must be held back. This
      // comes before the currency record is built, so a blocked save queues nothing at all.
      const bool blocked = co_await wallet->ShouldBlockCurrencySaveAsync(
          "ClaimAllAvailableTreasureBoxReward", wallet->GetCurrency(ECurrencyType::Gold),
          wallet->GetCurrency(ECurrencyType::Gem), wallet->GetCurrency(ECurrencyType::Stamina));
      wallet = Wallet();
      // The claims go only together with their rewards: a wallet that must not be saved keeps
      // the claims in memory for the next save of everything.
      if (blocked || wallet == nullptr) co_return;
      // Put into the same map as the rewards record, so both are handed to the store in one call.
      records[ESaveDataType::Currency] = SaveRecord::Of(wallet->BuildCurrencySaveData());
    }
    store = GetManager<SaveDataManager>();
    if (store == nullptr) co_return;
    co_await QueueRecordsAsync(*store, std::move(records));
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kTreasureBoxLog) + "보상상자 데이터 저장 실패: " + e.what());
  }
}

}  // namespace game
