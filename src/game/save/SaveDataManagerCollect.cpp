// SaveDataManager: the collection of the game state into records and the save of everything.
// Each row asks the manager that owns the record; a row whose owner is absent adds nothing.
// The rows run in a fixed order; the progress, rewards and lucky-dungeon rows wait. The rows of
// the player's own record types are here, those of the features after them in
// SaveDataManagerCollectFeatures.cpp (each record type's writer is compiled where its row is).

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/shops/GoldShopManager.h"
#include "game/meta/shops/MaterialShopManager.h"
#include "game/meta/shops/ShopCommon.h"
#include "game/meta/shops/TimeLimitedShopManager.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/StageUnlockCalls.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

// Builds one map from record type to finished record by asking the live managers, then hands it to
// one of two senders: SaveAllDataAsync and SaveAllDataParallelAsync share this collection and
// differ only in the call that sends. A manager may be gone after a co_await, so a row either
// takes everything it needs before it waits or looks its manager up again afterwards. Two rows
// also read the stored record back, because some of its fields are not taken from a manager here
// and a plain rebuild would lose them. The feature rows are added to the same map by reference.
engine::Task<SaveDataManager::RecordMap> SaveDataManager::CollectAllGameDataAsync() {
  auto pin = PinForCoroutine();
  RecordMap map;
  // Taken once and passed on to the feature rows, so the player's lastSaveTime and the reset date
  // given to an unloaded daily-quest record name the same instant, however long the waits between
  // the two rows take.
  const engine::DateTime collectionTime = Now();
  // Managers are looked up at their row, so a row never holds a manager across a wait.
  PlayerDataManager* player = Lookup<PlayerDataManager>();
  CurrencyManager* currency = Lookup<CurrencyManager>();

  // One owner feeds two records here, the profile and the stage play times, so both are missing
  // from the map when the player manager is absent. Times go into the record through ToBinary, as
  // one integer that is read back with the same packing.
  if (player != nullptr) {
    auto record = std::make_shared<PlayerSaveDataType>();
    record->level = player->CurrentLevel();
    record->exp = player->CurrentExp();
    record->cumulativeLoginDays = player->CumulativeLoginDays();
    record->lastLoginDate = player->LastLoginDate().ToBinary();
    record->lastSaveTime = collectionTime.ToBinary();
    record->totalGamePlayCount = player->TotalGamePlayCount();
    map[ESaveDataType::Player] = SaveRecord::Of(record);

    auto playTimes = std::make_shared<StagePlayTimeRecordListSaveData>();
    playTimes->records = player->GetStagePlayTimeRecord();
    map[ESaveDataType::StagePlayTimeRecord] = SaveRecord::Of(playTimes);
  }

  if (currency != nullptr) {
    auto record = std::make_shared<CurrencySaveDataType>();
    record->gold = currency->GetCurrency(ECurrencyType::Gold);
    record->gem = currency->GetCurrency(ECurrencyType::Gem);
    record->stamina = currency->GetCurrency(ECurrencyType::Stamina);
    // The base maximum is what gets stored under the plain name maxStamina, so code that reads the
    // record must take it as the base value.
    record->maxStamina = currency->BaseMaxStamina();
    record->lastStaminaUpdate = currency->LastStaminaUpdate().ToBinary();
    record->archonKit = currency->GetCurrency(ECurrencyType::ArchonKit);
    record->carrierKit = currency->GetCurrency(ECurrencyType::CarrierKit);
    record->dragoonKit = currency->GetCurrency(ECurrencyType::DragoonKit);
    record->drFrostKit = currency->GetCurrency(ECurrencyType::DrFrostKit);
    record->marauderKit = currency->GetCurrency(ECurrencyType::MarauderKit);
    record->templerKit = currency->GetCurrency(ECurrencyType::TemplerKit);
    record->turretKit = currency->GetCurrency(ECurrencyType::TurretKit);
    record->vesselKit = currency->GetCurrency(ECurrencyType::VesselKit);
    record->marineKit = currency->GetCurrency(ECurrencyType::MarineKit);
    record->dailyDoubleRewardCount = currency->GetDailyDoubleRewardCountForSave();
    record->lastDoubleRewardResetDate = currency->GetLastDoubleRewardResetDateForSave().ToBinary();
    // This list goes through the helper at the end of the file, which accepts null; the null test
    // around this row already holds for the direct reads above.
    record->additionalCurrencies = BuildAdditionalCurrenciesForSave(currency);
    map[ESaveDataType::Currency] = SaveRecord::Of(record);
  }

  if (MembershipManager* membership = Lookup<MembershipManager>())
    map[ESaveDataType::Membership] = SaveRecord::Of(membership->GetMembershipDataForSave());

  StageUnlockManager* stageUnlock = Lookup<StageUnlockManager>();
  ContentUnlockManager* contentUnlock = Lookup<ContentUnlockManager>();
  // The progress record mixes the data of three owners. If one of them is absent the whole row is
  // left out, since a record with, say, empty unlock lists would be sent as if it were the
  // player's real progress.
  if (player != nullptr && stageUnlock != nullptr && contentUnlock != nullptr) {
    // The helper returns both stage lists as a pair of locals, which are then moved into the
    // record; normal and elite must not be read after the two moves below.
    auto [normal, elite] = StageUnlockSaveForm(*stageUnlock);
    auto record = std::make_shared<ProgressSaveDataType>();
    record->unlockedFeatures = contentUnlock->GetUnlockDataForSave();
    record->unlockedNormalStages = std::move(normal);
    record->unlockedEliteStages = std::move(elite);
    record->clearedStages = player->ClearedStages();
    record->stageClearRecords = player->StageClearRecords();
    record->lastSelectedNormalStageID = player->LastSelectedNormalStageID();
    record->lastSelectedEliteStageID = player->LastSelectedEliteStageID();
    record->equippedIconIndex = player->EquippedIconIndex();
    record->equippedFrameIndex = player->EquippedFrameIndex();
    record->stageAttemptCounts = player->GetStageAttemptCountsForSave();
    record->stageFailureCounts = player->GetStageFailureCountsForSave();
    // Everything owned by the managers is already in the record at this point. After the wait only
    // record and stored are touched, so it does not matter whether the three managers are still
    // there.
    engine::Task<std::shared_ptr<ProgressSaveDataType>> readStored =
        LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    std::shared_ptr<ProgressSaveDataType> stored = co_await readStored;
    // These four fields are carried over from the stored record. Without the copy, a save would
    // replace them with the constructor's values; a player with two permanent profile frames, for
    // example, would be sent with none of them. With no stored record they keep the constructor's
    // values.
    if (stored) {
      record->timedProfileFrames = stored->timedProfileFrames;
      record->permanentProfileFrames = stored->permanentProfileFrames;
      record->eliteCardFirstTryBonusAppliedStages = stored->eliteCardFirstTryBonusAppliedStages;
      record->firstEventRecordedStages = stored->firstEventRecordedStages;
    }
    map[ESaveDataType::Progress] = SaveRecord::Of(record);
  }

  // From here to the gacha row nothing waits, so the pointer found in each condition stays good
  // for the single statement that uses it. The owner builds its own record and this code only
  // files it under its type.
  if (UnitUpgradeManager* units = Lookup<UnitUpgradeManager>()) map[ESaveDataType::Units] = SaveRecord::Of(units->BuildSaveData());
  if (HeroUpgradeManager* hero = Lookup<HeroUpgradeManager>()) map[ESaveDataType::Hero] = SaveRecord::Of(hero->BuildSaveData());
  if (EquipmentManager* equipment = Lookup<EquipmentManager>())
    map[ESaveDataType::Equipment] = SaveRecord::Of(equipment->CreateEquipmentSaveData());
  if (ChipManager* chips = Lookup<ChipManager>()) map[ESaveDataType::Chips] = SaveRecord::Of(chips->GetChipSaveData());
  if (GachaManager* gacha = Lookup<GachaManager>()) map[ESaveDataType::Gacha] = SaveRecord::Of(gacha->GetGachaSaveData());

  // Looked up afresh because the pointer from the top of the function is older than the wait in
  // the progress row. The test also spares the stored read when there is no player manager to fill
  // a record from.
  if (Lookup<PlayerDataManager>() != nullptr) {
    engine::Task<std::shared_ptr<RewardsSaveDataType>> readStored = LoadDataAsync<RewardsSaveDataType>(ESaveDataType::Rewards);
    std::shared_ptr<RewardsSaveDataType> stored = co_await readStored;
    // The read above may have let other code run, so the manager is fetched once more before use.
    // If it has gone in the meantime, the row adds nothing, even though the stored record was
    // read.
    player = Lookup<PlayerDataManager>();
    if (player != nullptr) {
      auto record = std::make_shared<RewardsSaveDataType>();
      record->claimedTreasureBoxes = player->GetClaimedTreasureBoxesForSave();
      // Both pending lists are copied entry by entry into the record's own element types; the
      // manager's lists are only read, so collecting a save does not consume a reward that is
      // still to be shown or claimed.
      for (const LevelUpRecord& pending : player->GetPendingLevelUpRewards())
        record->pendingLevelUpRewards.emplace_back(pending);
      // Units are stored by their enum number, so renumbering EUnitType would change the meaning
      // of records already saved.
      for (EUnitType unit : player->GetPendingUnlockedUnits())
        record->pendingUnlockedUnits.push_back(static_cast<int32_t>(unit));
      // Free reward states and the first-purchase item ids come from the stored record and not
      // from the player manager, so they have to be carried over or the save would clear them.
      if (stored) {
        record->freeRewardStates = stored->freeRewardStates;
        record->claimedGemFirstPurchaseItemIds = stored->claimedGemFirstPurchaseItemIds;
      }
      map[ESaveDataType::Rewards] = SaveRecord::Of(record);
    }
  }

  // The callee writes into this frame's map through a reference, so it must be awaited to its end
  // before the map is returned.
  co_await CollectFeatureRecordsAsync(map, collectionTime);

  // The caller gets the map one frame later at the earliest, which puts a frame between the
  // collection and the sending that follows it.
  co_await engine::NextFrame();
  co_return map;
}

engine::Task<bool> SaveDataManager::SaveAllDataAsync() {
  auto pin = PinForCoroutine();
  // Checked before any manager is asked: without initialised data, or while saving is blocked, the
  // result is false and nothing is collected or sent.
  if (!_dataInitialized || _isSavingBlocked) co_return false;
  engine::Task<RecordMap> collect = CollectAllGameDataAsync();
  RecordMap map = co_await collect;
  // The map is moved into the sender, so it is not usable here afterwards. The sender's result is
  // the result of the whole save.
  engine::Task<bool> save = SaveMultipleDataAsync(std::move(map));
  co_return co_await save;
}

engine::Task<bool> SaveDataManager::SaveAllDataParallelAsync() {
  auto pin = PinForCoroutine();
  // The same gate as in SaveAllDataAsync; a change to the conditions for saving has to be made in
  // both methods.
  if (!_dataInitialized || _isSavingBlocked) co_return false;
  engine::Task<RecordMap> collect = CollectAllGameDataAsync();
  RecordMap map = co_await collect;
  engine::Task<bool> save = SaveMultipleDataParallelAsync(std::move(map));
  co_return co_await save;
}

std::vector<CurrencyEntrySaveData> SaveDataManager::BuildAdditionalCurrenciesForSave(CurrencyManager* currencyManager) {
  // A null manager gives an empty list, so a caller may pass on a lookup result untested.
  if (currencyManager == nullptr) return {};
  return currencyManager->BuildAdditionalCurrenciesForSave();
}

// Flattens the map into a list, one entry for each key and without dropping zero counts. The map
// is ordered by its pair key, so the list is sorted by rank and then by option: {(2,0):4, (1,3):1,
// (1,0):2} gives (1,0,2), (1,3,1), (2,0,4). A null map gives an empty list.
std::vector<HeroUpgradeOptionSaveData> SaveDataManager::ConvertHeroUpgradeOptionsToSaveData(
    const std::map<std::pair<int32_t, int32_t>, int32_t>* options) {
  std::vector<HeroUpgradeOptionSaveData> out;
  if (options == nullptr) return out;
  for (const auto& [key, count] : *options) {
    HeroUpgradeOptionSaveData entry;
    entry.rankID = key.first;
    entry.optionIndex = key.second;
    entry.upgradeCount = count;
    out.push_back(entry);
  }
  return out;
}

}  // namespace game
