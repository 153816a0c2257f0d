// libFuzzer target for the values a server table, a reply or a stored record sets freely, read by
// the game's own code and then used as play and the screens use them. Every input is read as each
// of:
// - a RelicSkillData table, whose rows are given to the AirMan, the Carrier and the Ninja as their
//   relic rows: the counts that drive a shot's loops stay within the loop bound;
// - a battle pass record, put in the pass manager over a four-level table and claimed at once,
//   then paid out as at its season's end: the claim walks only the table's levels;
// - an EventSchedule table, whose kinds' exchange-shop tabs are built with their reset times, and
//   a ClanGiftSeasonData table, whose season end is read as the gift box does;
// - a server text table laid over the texts, then the stamina popup's remaining-count line;
// - another player's ranking item, as the ranking detail writes its attack power and bonuses;
// - the limited and newbie package tables and records (a stored time of any value), queried as the
//   shop and its countdowns do.
// No input may throw out of these, crash, reach undefined behaviour or run past the time-out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/ninja/NinjaController.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/data/BalanceDataManager.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/StandardEventShopContext.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/ui/RankingEquipmentSlot.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/save/SaveRecords.h"
#include "game/server/time/TimeManager.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"
#include "game/social/rankings/RankingEquipmentDetailPopup.h"
#include "game/social/rankings/RankingSnapshotPayloads.h"
#include "pellum/services/Installer.h"

namespace {

// The table store as the managers find it: answers every table with the input being read.
class InputTables final : public game::BalanceDataManager {
 public:
  std::string text;
  std::optional<std::string> LoadBalanceData(std::string_view) override { return text; }
};

// A wallet that saves nowhere and shows no popup.
class QuietWallet final : public game::CurrencyManager {
 public:
  engine::Task<> SaveCurrencyDataAsync() override { co_return; }

 protected:
  void ShowShortagePopup(game::ECurrencyType, int32_t, int32_t) override {}
};

// The pass manager over a four-level level pass and a daily pass of five, on a fixed server clock.
class TablePasses final : public game::BattlePassManager {
 public:
  engine::DateTime now{2026, 3, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc};

 protected:
  std::optional<std::string> ReadShippedText(const std::string& path) override {
    if (path == "JsonFiles/LevelBattlePass")
      return R"({"datas":[{"level":1,"internalLevel":1,"firstRewardType":0,"firstRewardValue":50,"battlePassLevelXP":0},)"
             R"({"level":2,"internalLevel":2,"firstRewardType":0,"firstRewardValue":60,"battlePassLevelXP":3},)"
             R"({"level":3,"internalLevel":3,"firstRewardType":0,"firstRewardValue":70,"battlePassLevelXP":0},)"
             R"({"level":4,"internalLevel":4,"firstRewardType":0,"firstRewardValue":80,"battlePassLevelXP":5}]})";
    if (path == "JsonFiles/DailyBattlePass")
      return R"({"datas":[{"level":1,"firstRewardType":0,"firstRewardValue":100,"battlePassLevelXP":0},)"
             R"({"level":2,"firstRewardType":0,"firstRewardValue":200,"battlePassLevelXP":2},)"
             R"({"level":5,"firstRewardType":0,"firstRewardValue":500,"battlePassLevelXP":6}]})";
    if (path == "JsonFiles/BattlePassSchedule")
      return R"({"datas":[{"index":1,"passID":"DailyBattlePass","cycleDay":1},{"index":2,"passID":"LevelBattlePass","cycleDay":0}]})";
    return std::nullopt;
  }
  std::optional<std::string> ReadBalanceTable(const std::string&) override { return std::nullopt; }
  bool CanReadTables() const override { return true; }
  std::optional<engine::DateTime> ServerClockNow() const override { return now; }
};

// The server clock the event kit reads, at a fixed moment.
class FixedSeasonClock final : public game::SeasonClock::Source {
 public:
  bool HasServerClock() const override { return true; }
  bool IsSynchronized() const override { return true; }
  engine::DateTime NowUnscaled() const override { return {2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc}; }
};

// Every relic skill at rank 10 with the rows being read.
class InputRelics final : public game::IRelicSkillSource {
 public:
  std::vector<game::RelicSkillDataData> rows;
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(game::ERelicSkillType) const override { return 10; }
  std::vector<game::RelicSkillDataData> GetRelicSkillDataList(game::ERelicSkillType, int32_t) const override { return rows; }
};

// The packages on a clock the target sets.
class ClockedLimited final : public game::LimitedPackageManager {
 protected:
  engine::DateTime Now() const override { return {2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc}; }
  bool IsStageCleared(int32_t) const override { return true; }
  bool HasLegendaryOrHigherChip() const override { return false; }
};
class ClockedNewbie final : public game::NewbiePackageManager {
 protected:
  engine::DateTime Now() const override { return {2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc}; }
  bool IsVordanUpgradeUnlocked() const override { return true; }
};

class FuzzLocator final : public game::IServiceLocator {
 public:
  std::map<std::type_index, game::IBaseManager*> managers;

 protected:
  game::IBaseManager* FindManager(std::type_index type) const override {
    const auto found = managers.find(type);
    return found == managers.end() ? nullptr : found->second;
  }
};

struct World {
  std::unique_ptr<engine::Engine> engine;
  InputTables tables;
  QuietWallet wallet;
  std::shared_ptr<TablePasses> passes;
  FuzzLocator locator;
  FixedSeasonClock seasonClock;
  std::unique_ptr<game::SeasonClock::ScopedSource> scopedClock;
  InputRelics relics;
  game::TimeManager* time = nullptr;
  ClockedLimited* limited = nullptr;
  ClockedNewbie* newbie = nullptr;
};

World* world = nullptr;

template <class T>
void Put(game::IBaseManager* manager) {
  world->locator.managers[typeid(T)] = manager;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

void DriveRelicRows(std::string_view text) {
  const auto rows = engine::json::TryReadDatas<game::RelicSkillDataData>(text);
  if (!rows) return;
  world->relics.rows = *rows;
  for (const char* path : {game::BattleTemplates::AIRMAN_PATH, game::BattleTemplates::CARRIER_PATH, game::BattleTemplates::NINJA_PATH}) {
    const auto prefab = engine::Templates::Find(path);
    if (!prefab) continue;
    engine::GameObject* object = engine::Object::Instantiate(*prefab);
    object->GetComponent<game::UnitController>()->InitializeRelicSkills();
    if (const auto* airman = object->GetComponent<game::AirManController>())
      Check(airman->RelicAdditionalProjectiles() <= engine::MAX_LOOP_COUNT);
    if (const auto* carrier = object->GetComponent<game::CarrierController>())
      Check(carrier->RelicInterceptorCount() <= engine::MAX_LOOP_COUNT);
    if (const auto* ninja = object->GetComponent<game::NinjaController>())
      Check(ninja->CardState().cardShadowCloneCount <= engine::MAX_LOOP_COUNT);
    engine::Object::DestroyImmediate(object);
  }
}

void DrivePassRecord(std::string_view text) {
  const auto read = engine::json::FromJsonText<game::BattlePassProgressSaveData>(text);
  if (!read) return;
  TablePasses& passes = *world->passes;
  for (const char* id : {game::passes::LEVEL, game::passes::DAILY}) {
    auto record = std::make_shared<game::BattlePassProgressSaveData>(*read);
    record->battlePassTypeID = id;
    record->endTime = passes.now.AddDays(1).ToBinary();
    passes.PutRecordForTests(record);
    (void)passes.ClaimAllRewardsInBatch(id);
    (void)passes.GetAvailableRewardLevel(id);
    (void)passes.IsBattlePassFullyClaimed(id);
    Check(record->levelRewards.size() <= read->levelRewards.size() + 5);
  }
  (void)passes.HasAnyClaimableReward();
}

void DriveSchedule(std::string_view text) {
  world->tables.text = text;
  // Only a text with rows: without them the manager falls back to the shipped schedule.
  const auto read = engine::json::FromJsonText<game::EventScheduleListWrapper>(text);
  if (read && read->datas && !read->datas->empty()) {
    auto schedule = std::make_shared<game::EventScheduleManager>();
    Put<game::EventScheduleManager>(schedule.get());
    schedule->InitializeAsync().Forget();
    world->engine->RunFrames(1);
    std::set<game::EEventType> kinds;
    for (const auto& row : schedule->AllRows())
      if (row) kinds.insert(row->eventType);
    for (const game::EEventType kind : kinds) {
      game::StandardEventShopContext shop({kind, game::ECurrencyType::Gold, "event_shop_title", "", ""});
      (void)shop.IsAvailable();
      (void)shop.GetPresentation();
    }
    schedule->Cleanup();
    world->locator.managers.erase(typeid(game::EventScheduleManager));
  }

  game::GuildGiftSeasonModule seasons;
  seasons.Initialize();
  for (const engine::DateTime at : {engine::DateTime(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc),
                                    engine::DateTime::FromUnixTimeSeconds(0)})
    (void)seasons.GetActiveSeasonEndUtc(at);
}

void DriveTexts(std::string_view text) {
  game::LocalizationManager::LoadServerLocalizationData(text, std::string("en"));
  for (const int32_t count : {-1, 0, 3}) (void)game::StaminaPurchasePopupUI::RemainingCountText(count);
}

void DriveRankingItem(std::string_view text) {
  const auto payload = engine::json::FromJsonText<game::RankingEquipmentPayload>(text);
  if (!payload) return;
  const std::shared_ptr<game::Equipment> item = game::RankingEquipmentSlot::BuildEquipment(*payload);
  (void)game::RankingEquipmentDetailPopup::AttackPowerText(item->attackPower);
  (void)game::RankingEquipmentDetailPopup::FormatBonusValue(item->bonusType, item->bonusValue);
  (void)game::RankingEquipmentDetailPopup::FormatBonusValue(item->secondaryBonusType, item->secondaryBonusValue);
}

void DrivePackages(std::string_view text) {
  ClockedLimited& limited = *world->limited;
  limited.LoadPackageData(text);
  if (const auto record = engine::json::FromJsonText<game::LimitedPackageSaveData>(text)) {
    limited.LoadFromSaveData(&*record);
    for (const std::string& id : std::vector<std::string>(limited.GetAllProductIds())) {
      (void)limited.IsExpired(id);
      (void)limited.GetRemainingTime(id);
      (void)limited.CanPurchase(id);
    }
    (void)limited.GetActiveProductIds();
    limited.CleanupExpiredPackages();
  }
  ClockedNewbie& newbie = *world->newbie;
  newbie.LoadPackageData(text);
  if (const auto record = engine::json::FromJsonText<game::NewbiePackageSaveData>(text)) {
    newbie.LoadFromSaveData(&*record);
    for (const std::string& id : newbie.GetAllProductIds()) {
      (void)newbie.GetClaimableDays(id);
      for (const int32_t day : {1, 2, 7}) (void)newbie.GetNextClaimTime(id, day);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  world = new World();
  world->engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
  world->scopedClock = std::make_unique<game::SeasonClock::ScopedSource>(&world->seasonClock);
  pellum::MainInstaller::Bind<game::IServiceLocator>(&world->locator);
  pellum::MainInstaller::Bind<game::IRelicSkillSource>(&world->relics);
  Put<game::BalanceDataManager>(&world->tables);
  Put<game::CurrencyManager>(&world->wallet);
  world->time = engine::GameObject::Create("TimeManager")->AddComponent<game::TimeManager>();
  Put<game::TimeManager>(world->time);
  game::BattleTemplates::RegisterAll();
  world->passes = std::make_shared<TablePasses>();
  Put<game::BattlePassManager>(world->passes.get());
  engine::Task<> passes = world->passes->InitializeAsync();
  for (int32_t frame = 0; frame < 20 && !passes.IsCompleted(); ++frame) world->engine->RunFrames(1);
  world->limited = engine::GameObject::Create("LimitedPackageManager")->AddComponent<ClockedLimited>();
  world->newbie = engine::GameObject::Create("NewbiePackageManager")->AddComponent<ClockedNewbie>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DriveRelicRows(text);
  DrivePassRecord(text);
  DriveSchedule(text);
  DriveTexts(text);
  DriveRankingItem(text);
  DrivePackages(text);
  return 0;
}
