// SaveDataManager: the feature rows of the collection (CollectAllGameDataAsync in
// SaveDataManagerCollect.cpp runs them after the player's own rows): quests, shops, modes, events,
// packages, minions and relics, in this order. Each row asks the manager that owns the record; a
// row whose owner is absent adds nothing; the lucky-dungeon row waits for its stored record.

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "game/battle/minions/MinionManager.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/events/zergling/EventZerglingManager.h"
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
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/SaveDataManager.h"

namespace game {

// Adds the feature rows to a map that belongs to the awaiting caller, which must keep it alive
// until this task ends. Most rows follow one pattern: look up the manager, let it build its
// record, and file that record under its type. A few rows shape the data here instead, turning
// purchase counts into lists, filtering skills by level or dropping passes without progress. Three
// rows leave their type out when the owner hands back a null record, as does the one row that
// waits. Since a row finds its manager itself, no pointer is carried from one row to another.
engine::Task<void> SaveDataManager::CollectFeatureRecordsAsync(RecordMap& map, engine::DateTime collectionTime) {
  if (TutorialManager* tutorial = Lookup<TutorialManager>())
    map[ESaveDataType::Tutorial] = SaveRecord::Of(tutorial->BuildGatheredSaveData());
  // The owner's record is adjusted before it is wrapped, because a manager that has not loaded its
  // data has no state worth saving.
  if (DailyQuestManager* quests = Lookup<DailyQuestManager>()) {
    std::shared_ptr<DailyQuestSaveDataType> record = quests->CreateSaveRecord();
    if (!quests->HasSaveData()) {
      // Nothing loaded yet: a day without progress that starts at the collection, no login.
      record->dailyQuestProgress.clear();
      // Uses the instant handed in and not a new reading of the clock, so it agrees with the
      // lastSaveTime that the player row of the same collection wrote.
      record->dailyQuestLastResetDate = collectionTime.ToBinary();
      record->dailyQuestHasDailyLogin = false;
    }
    map[ESaveDataType::DailyQuest] = SaveRecord::Of(record);
  }
  if (GuideQuestManager* guide = Lookup<GuideQuestManager>())
    map[ESaveDataType::GuideQuest] = SaveRecord::Of(guide->GetSaveData());
  if (ContentsContinueManager* roadmap = Lookup<ContentsContinueManager>())
    map[ESaveDataType::ContentsContinue] = SaveRecord::Of(roadmap->GetSaveData());

  // The manager keeps purchase counts by item, while the record holds a list, so every pair
  // becomes one entry: {7:2, 9:1} gives the entries (7,2) and (9,1). With no purchases the record
  // is still filed with an empty list and the reset time, so that a cleared day reaches the save
  // as well.
  if (DailyShopManager* daily = Lookup<DailyShopManager>()) {
    auto record = std::make_shared<DailyShopSaveDataType>();
    const auto [counts, lastReset] = daily->GetSaveData();
    for (const auto& [itemID, count] : counts) {
      DailyShopPurchaseSaveData entry;
      entry.itemID = itemID;
      entry.purchaseCount = count;
      record->dailyShopPurchases.push_back(entry);
    }
    // The three daily-count shops pack their reset time with this one helper, which keeps the
    // stored form the same in all of them.
    record->lastDailyShopResetTime = ShopDailyCounts::Pack(lastReset);
    map[ESaveDataType::DailyShop] = SaveRecord::Of(record);
  }
  if (TimeLimitedShopManager* limited = Lookup<TimeLimitedShopManager>())
    map[ESaveDataType::TimeLimitedShop] = SaveRecord::Of(limited->BuildSaveRecord());
  // ShopDailyCounts takes the reset time first and the counts second. Entries then turns the
  // counts into rows of the type named in the angle brackets, which has to be the row type of this
  // record.
  if (MaterialShopManager* material = Lookup<MaterialShopManager>()) {
    ShopDailyCounts counts{material->GetLastResetTimeForSave(), material->GetDailyPurchaseDataForSave()};
    auto record = std::make_shared<MaterialShopSaveDataType>();
    record->dailyPurchaseCounts = counts.Entries<MaterialShopPurchaseCountSaveData>();
    record->lastResetTime = ShopDailyCounts::Pack(counts.lastResetTime);
    map[ESaveDataType::MaterialShop] = SaveRecord::Of(record);
  }
  // Built like the material shop's row, but with its own row type and its own key, so the counts
  // of the two shops never mix.
  if (GoldShopManager* gold = Lookup<GoldShopManager>()) {
    ShopDailyCounts counts{gold->GetLastResetTimeForSave(), gold->GetDailyPurchaseDataForSave()};
    auto record = std::make_shared<GoldShopSaveDataType>();
    record->dailyPurchaseCounts = counts.Entries<GoldShopPurchaseCountSaveData>();
    record->lastResetTime = ShopDailyCounts::Pack(counts.lastResetTime);
    map[ESaveDataType::GoldShop] = SaveRecord::Of(record);
  }

  if (PatrolManager* patrol = Lookup<PatrolManager>()) map[ESaveDataType::Patrol] = SaveRecord::Of(patrol->GetPatrolDataForSave());
  // One manager owns two separate records here. The amount of stamina itself is not among them; it
  // travels in the currency record.
  if (StaminaManager* stamina = Lookup<StaminaManager>()) {
    map[ESaveDataType::StaminaPurchase] = SaveRecord::Of(stamina->BuildPurchaseSaveRecord());
    map[ESaveDataType::SupplyStamina] = SaveRecord::Of(stamina->GetSupplyStaminaSaveData());
  }
  if (HordeDungeonManager* horde = Lookup<HordeDungeonManager>())
    map[ESaveDataType::HordeDungeon] = SaveRecord::Of(horde->GetSaveData());

  // This row asks no manager, so each collection that runs to this point carries a system record,
  // with the notification flag set to true.
  auto system = std::make_shared<SystemSaveDataType>();
  system->isPushNotificationEnabled = true;
  map[ESaveDataType::System] = SaveRecord::Of(system);

  if (VordanSkillManager* skills = Lookup<VordanSkillManager>()) {
    auto record = std::make_shared<VordanSkillSaveDataType>();
    // A skill below level 1 is left out, so its absence from the record stands for not owned. With
    // levels 3, 0 and 1 in unlock order, the record gets two entries, for the first and the third
    // skill.
    for (EVordanSkillType type : skills->GetSkillsOrderedByUnlockLevel()) {
      if (skills->GetSkillLevel(type) >= 1) record->skillLevels.push_back({static_cast<int32_t>(type), skills->GetSkillLevel(type)});
    }
    map[ESaveDataType::VordanSkill] = SaveRecord::Of(record);
  }

  // The passes not expired; the battle-pass manager's own save keeps the expired ones too.
  if (BattlePassManager* passes = Lookup<BattlePassManager>()) {
    auto record = std::make_shared<BattlePassSaveDataType>();
    for (const std::string& passTypeId : passes->GetActiveBattlePassTypes()) {
      // The id list and the progress come from two calls, and an id whose progress is null is
      // skipped, as the pointer is copied from directly. With no pass left, the record is still
      // filed, with an empty list.
      if (const BattlePassProgressSaveData* progress = passes->GetBattlePassProgress(passTypeId))
        record->activeBattlePasses.push_back(*progress);
    }
    map[ESaveDataType::BattlePass] = SaveRecord::Of(record);
  }

  // This is the only wait in the function. The manager is not used after it; the shared pointer
  // alone carries the result on, and a null result leaves the type out of the map.
  if (LuckyDungeonManager* lucky = Lookup<LuckyDungeonManager>()) {
    engine::Task<std::shared_ptr<LuckyDungeonSaveDataType>> read = lucky->GetSaveDataAsync();
    std::shared_ptr<LuckyDungeonSaveDataType> record = co_await read;
    if (record) map[ESaveDataType::LuckyDungeon] = SaveRecord::Of(record);
  }
  // The record may be null, so it is tested before it is wrapped, and a null one leaves no entry
  // under this type.
  if (ArkManager* ark = Lookup<ArkManager>()) {
    if (std::shared_ptr<ArkSaveDataType> record = ark->SharedSaveData()) map[ESaveDataType::Ark] = SaveRecord::Of(record);
  }
  if (EnemyBookManager* book = Lookup<EnemyBookManager>()) map[ESaveDataType::EnemyBook] = SaveRecord::Of(book->GetSaveData());
  if (EventZerglingManager* zergling = Lookup<EventZerglingManager>())
    map[ESaveDataType::EventZergling] = SaveRecord::Of(zergling->GetSaveData());
  if (WastelandRevivalManager* wasteland = Lookup<WastelandRevivalManager>())
    map[ESaveDataType::WastelandRevival] = SaveRecord::Of(wasteland->GetSaveData());
  if (CurtainCallManager* curtain = Lookup<CurtainCallManager>())
    map[ESaveDataType::CurtainCall] = SaveRecord::Of(curtain->GetSaveData());
  // Both package rows test the owner's record as the ark row does: a manager that is there but has
  // no record yet adds no entry, and the save then does not carry that type.
  if (NewbiePackageManager* newbie = Lookup<NewbiePackageManager>()) {
    if (std::shared_ptr<NewbiePackageSaveData> record = newbie->GetSaveData())
      map[ESaveDataType::NewbiePackage] = SaveRecord::Of(record);
  }
  if (LimitedPackageManager* limitedPackages = Lookup<LimitedPackageManager>()) {
    if (std::shared_ptr<LimitedPackageSaveData> record = limitedPackages->GetSaveData())
      map[ESaveDataType::LimitedPackage] = SaveRecord::Of(record);
  }
  // The last two rows file the owner's record without a test, like the enemy book and event rows
  // above, so they count on these getters to hand back a record.
  if (MinionManager* minions = Lookup<MinionManager>()) map[ESaveDataType::Minion] = SaveRecord::Of(minions->GetSaveData());
  if (RelicManager* relics = Lookup<RelicManager>())
    map[ESaveDataType::Relics] = SaveRecord::Of(relics->GetRelicSystemSaveData());
}

}  // namespace game
