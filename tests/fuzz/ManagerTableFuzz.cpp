// libFuzzer target for the parsing and summing the managers do themselves, past the record
// readers the other targets reach. Every input is read, through the game's own code, as each of:
// - the equipment package table (its piece lists, its window hours), then the offer's window is
//   opened and followed as the lobby does (activation, the icon, the package on offer, the popup),
//   on a clock at an ordinary date and on one an hour before the last date a window can name;
// - the guild constants (ClanConstDataParser::Load, through the table store), with the raid's
//   reward totals;
// - the balance values, with everything that turns one into a whole number: the lucky pick's
//   chances and draw, the punch king's counts, the minion pass's daily limit;
// - the lucky pass table, whose reached levels are all claimed at once;
// - a guild gift claim-of-many reply, whose shares are tallied as the claim-all tallies them;
// - the quick patrol's count weights, drawn from and averaged.
// No input may throw out of these, crash or reach undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "game/battle/cards/ChanceUtils.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/util/JsonHelper.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/BalanceValueManager.h"
#include "game/data/events/EventTableParsers.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/events/kit/EventPass.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "pellum/services/Installer.h"

namespace {

// The table store as the managers find it: answers every table with the input being read.
class InputTables final : public game::BalanceDataManager {
 public:
  std::string text;
  std::optional<std::string> LoadBalanceData(std::string_view) override { return text; }
};

// The locator the managers look their neighbours up through: the table store and the balance
// values, nothing else (no wallet, no save store).
class FuzzLocator final : public game::IServiceLocator {
 public:
  InputTables* tables = nullptr;
  game::BalanceValueManager* values = nullptr;

 protected:
  game::IBaseManager* FindManager(std::type_index type) const override {
    if (type == typeid(game::BalanceDataManager)) return tables;
    if (type == typeid(game::BalanceValueManager)) return values;
    return nullptr;
  }
};

// The equipment offer on a clock the target sets, sold everywhere, its first window reached.
class FuzzPackages final : public game::EquipmentPackageManager {
 public:
  engine::DateTime now{2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc};
  bool IsPlatformAllowed() const override { return true; }

 protected:
  engine::DateTime Now() const override { return now; }
  bool IsStageUnlocked(int32_t) const override { return true; }
  bool HasReachedFirstActivationStage() const override { return true; }
};

struct World {
  std::unique_ptr<engine::Engine> engine;
  InputTables tables;
  std::shared_ptr<game::BalanceValueManager> values;
  FuzzLocator locator;
  FuzzPackages* packages = nullptr;
  game::PunchKingDungeonManager* punchKing = nullptr;
  std::shared_ptr<game::BattlePassManager> passes;
};

World* world = nullptr;

void DrivePackages(std::string_view text) {
  FuzzPackages& packages = *world->packages;
  engine::Random random(7);
  packages.UseRandom(&random);
  const engine::DateTime ordinary{2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc};
  const engine::DateTime last =
      engine::DateTime::SpecifyKind(engine::DateTime::MaxValue(), engine::DateTimeKind::Utc).AddHours(-1);
  for (const engine::DateTime start : {ordinary, last}) {
    packages.now = start;
    packages.LoadRecord(game::EquipmentPackageSaveData{});
    packages.LoadPackageData(text);
    packages.ActivateIfEligible();
    (void)packages.GetRemainingTime();
    // A return a week later and one long after: the windows roll over.
    for (const double hours : {0.0, 170.0, 100000.0}) {
      packages.now = hours > (engine::DateTime::MaxValue() - start).TotalHours() ? start : start.AddHours(hours);
      (void)packages.IsIconActive();
      (void)packages.GetCurrentPackage();
      (void)packages.ShouldShowPopup(true);
    }
  }
  packages.UseRandom(nullptr);
}

void DriveGuildConstants(std::string_view text) {
  world->tables.text = text;
  game::ClanConstDataParser::Reset();
  game::ClanConstDataParser::Load();
  // The raid's reward total, as the stage popup and the result screen sum it.
  (void)game::ClanConstDataParser::RaidRewardTotals();
  (void)game::ClanConstDataParser::CreateGemCost();
  game::ClanConstDataParser::Reset();
}

void DriveBalance(std::string_view text) {
  world->values->ApplyBalanceText(text);
  engine::Random random(11);
  for (int32_t count = 0; count <= 5; ++count) (void)game::ChanceUtils::GetChanceByCount(count);
  (void)game::ChanceUtils::GetPityBaseWeights();
  (void)game::ChanceUtils::DetermineCardCount(&random);
  (void)game::ChanceUtils::DetermineCardCountWithPity(3, &random);
  (void)world->punchKing->CardSelectionCount();
  (void)world->punchKing->TimeLimitSeconds();
  (void)world->punchKing->LevelUpCardMaxCount();
  (void)world->passes->GetMinionBattlePassDailyXPLimit();
  world->values->ApplyBalanceText(R"({"datas":[]})");
}

void DriveLuckyPass(std::string_view text) {
  std::string error;
  const std::optional<std::vector<game::EventPassDataJsonData>> read =
      game::JsonHelper::TryFromJson<game::EventPassDataJsonData>(text, &error);
  if (!read) return;
  game::EventPass pass;
  pass.SetRows(game::LuckyPassService::PassRowsOf(game::LuckyMinionPassDataSOParser::FromJsonList(*read)));
  game::EventPass::View view;
  view.currentLevel = pass.MaxLevel();
  view.isUnlocked = [](int32_t) { return true; };
  game::EventPass::RewardMap rewards;
  (void)pass.ClaimAll(view, 2, [](game::ECurrencyType, int32_t) { return true; }, rewards);
  (void)pass.LevelForXp(INT64_MAX);
}

void DriveGiftClaims(std::string_view text) {
  engine::json::JsonError error;
  const std::optional<game::GuildClaimGiftMultiResponse> reply =
      engine::json::FromJsonText<game::GuildClaimGiftMultiResponse>(text, &error);
  if (!reply) return;
  std::map<game::ECurrencyType, int32_t> totals;
  game::GuildManager::TallyGiftClaims(*reply, totals);
  game::GuildManager::TallyGiftClaims(*reply, totals);  // a second claim-all into the same tally
}

void DriveFastPatrol(std::string_view text) {
  engine::json::JsonError error;
  const std::optional<game::FastPatrolRewardData> read = engine::json::FromJsonText<game::FastPatrolRewardData>(text, &error);
  if (!read) return;
  engine::Random random(5);
  for (const game::FastPatrolRewardDataSO::Weights* weights : {&read->_chipRewardWeights, &read->_equipmentRewardWeights}) {
    (void)game::FastPatrolRewardDataSO::AverageCount(*weights);
    (void)game::FastPatrolRewardDataSO::DrawCount(*weights, random);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  world = new World();
  world->engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
  world->values = std::make_shared<game::BalanceValueManager>();
  world->locator.tables = &world->tables;
  world->locator.values = world->values.get();
  pellum::MainInstaller::Bind<game::IServiceLocator>(&world->locator);
  world->packages = engine::GameObject::Create("EquipmentPackageManager")->AddComponent<FuzzPackages>();
  world->punchKing = engine::GameObject::Create("PunchKingDungeonManager")->AddComponent<game::PunchKingDungeonManager>();
  world->passes = std::make_shared<game::BattlePassManager>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DrivePackages(text);
  DriveGuildConstants(text);
  DriveBalance(text);
  DriveLuckyPass(text);
  DriveGiftClaims(text);
  DriveFastPatrol(text);
  return 0;
}
