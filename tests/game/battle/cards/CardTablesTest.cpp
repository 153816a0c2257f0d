// The card manager's tables and battle state: where the card table comes from (the server's text,
// the shipped copy, and the server's parsed text winning even when no row of it converts), the
// row conversion (names that are no effect left out, numbers as they stand), the stage-start
// reset with its battle id, counters and stage-start selections, the end-of-battle clear and the
// refresh allowance.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/util/Saturate.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/modes/ark/ArkManager.h"
#include "support/TempDir.h"

namespace game::cardtest {
namespace {

class CardStore : public BalanceDataManager {
 public:
  std::optional<std::string> text;
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    return tableName == "CardData" ? text : std::nullopt;
  }
};

class CardTablesTest : public CardTest {
 protected:
  bool KeepShippedCards() const override { return true; }
  // Requests waiting, the one the runner holds included.
  size_t Pending() const { return cards->QueuedRequestCount() + (cards->IsProcessingCardSelection() ? 1 : 0); }
  // Loads the card table again with the store's text (none: no store).
  void Load(std::optional<std::string> text, bool withStore = true) {
    cards->SetBalanceDataManager(withStore ? &store : nullptr);
    store.text = std::move(text);
    ClearLogs();
    Await(cards->LoadCardDataAsync());
  }
  CardStore store;
};

TEST_F(CardTablesTest, WhereTheCardTableComesFrom) {
  EXPECT_EQ(cards->_allCardData.size(), 114u);  // no store: the shipped copy, with its message
  EXPECT_EQ(cards->_eliteRewardData.size(), 0u);  // the test's asset folder has none
  struct Case {
    const char* name;
    std::optional<std::string> text;
    size_t cards;
    const char* log;
  };
  const Case cases[] = {
      {"no text: the shipped copy, silently", std::nullopt, 114, nullptr},
      {"empty text: the same", std::string(), 114, nullptr},
      {"not JSON", std::string("{nope"), 114, "[CardManager] 카드 데이터 로딩 실패: "},
      {"no datas array", std::string(R"({"rows":[]})"), 114, nullptr},
      {"the server's rows win", std::string(R"({"datas":[{"cardID":7,"cardType":1,"targetUnit":2}]})"), 1, nullptr},
      {"a row that does not convert is skipped",
       std::string(R"({"datas":[{"cardID":8,"cardType":"x"},{"cardID":9,"cardType":1}]})"), 1,
       "[CardManager] 카드 데이터 변환 실패 (cardID: 8): "},
  };
  for (const Case& c : cases) {
    Load(c.text);
    EXPECT_EQ(cards->_allCardData.size(), c.cards) << c.name;
    if (c.log) {
      EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.log)) << c.name;
    }
    if (!c.log) {
      EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CardManager]")) << c.name;
    }
  }
}

TEST_F(CardTablesTest, AServerTableThatParsesWinsEvenWithoutAUsableRow) {
  for (const char* text : {R"({"datas":[]})", R"({"datas":[{"cardID":5,"cardType":"broken"}]})"}) {
    Load(std::string(text));
    EXPECT_TRUE(cards->_allCardData.empty()) << text;  // the shipped copy is not read
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CardManager] 서버 및 로컬 카드 데이터를 모두 로드할 수 없습니다."))
        << text;
    EXPECT_FALSE(HasLog(engine::LogLevel::Error, "로컬 데이터로 폴백합니다")) << text;
  }
}

TEST_F(CardTablesTest, ANameThatIsNoEffectIsLeftOutSilentlyAndTheNumbersStayAsTheyStand) {
  Load(std::string(R"({"datas":[{"cardID":42,"cardType":1,"targetUnit":2,
      "effectTypes":["CommonIncreaseDamage","CommonIncreaseDamge","ArchonIncreaseLaserWidth"],
      "effectValues":[20,99,25]},
      {"cardID":43,"cardType":1,"targetUnit":2,
      "effectTypes":["CommonIncreaseDamage","commonincreasedamage"],"effectValues":[20,30]}]})"));
  ASSERT_EQ(cards->_allCardData.size(), 2u);
  const CardDataSO& misspelt = *cards->_allCardData[0];
  EXPECT_EQ(misspelt.effectTypes,
            (std::vector<ECardEffectType>{ECardEffectType::CommonIncreaseDamage, ECardEffectType::ArchonIncreaseLaserWidth}));
  EXPECT_EQ(misspelt.effectValues, (std::vector<float>{20.0f, 99.0f, 25.0f}));
  // The lower-case copy of a name matches nothing: one effect, both numbers.
  const CardDataSO& lowerCase = *cards->_allCardData[1];
  EXPECT_EQ(lowerCase.effectTypes, (std::vector<ECardEffectType>{ECardEffectType::CommonIncreaseDamage}));
  EXPECT_EQ(lowerCase.effectValues, (std::vector<float>{20.0f, 30.0f}));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CardManager]"));
}

TEST_F(CardTablesTest, TheStageStartResetsTheBattleAndQueuesItsOpeningSelections) {
  cards->_acquiredCardIDs = {201102};
  cards->_unitCardSelectionCounts[EUnitType::Archon] = 5;
  cards->_cardSelectionCounts[201102] = 2;
  StartStage(2001);
  EXPECT_EQ(cards->CurrentGameUID(), "battle-1");
  EXPECT_TRUE(cards->_acquiredCardIDs.empty());
  EXPECT_EQ(cards->_unitCardSelectionCounts[EUnitType::Archon], 0);
  EXPECT_EQ(cards->_unitCardSelectionCounts.size(), 14u);  // every unit type, Vordan and None included
  EXPECT_TRUE(cards->_cardSelectionCounts.empty());
  EXPECT_EQ(engine::Prefs::Default().GetInt("TotalBattles"), 1);

  struct Case {
    int32_t stageID;
    size_t queued;
  };
  for (const Case c : {Case{3000, 0}, Case{3001, 2}, Case{3999, 2}, Case{4000, 1}, Case{4999, 1}, Case{5000, 0}}) {
    stage->IsStageActive = false;  // nothing is served: the queue keeps what the start put there
    StartStage(c.stageID);
    stage->IsStageActive = false;
    EXPECT_EQ(Pending(), c.queued) << c.stageID;
  }
  EXPECT_EQ(cards->CurrentGameUID(), "battle-7");
  EXPECT_EQ(engine::Prefs::Default().GetInt("TotalBattles"), 7);
  EXPECT_EQ(engine::Prefs::Default().GetInt("CurrentBattleCardSelections", -1), 0);
}

TEST_F(CardTablesTest, ChipsQueueStageStartSelectionsRoundedToEven) {
  auto chips = std::make_shared<ChipEffectManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(chips));
  chips->SetGlobalChipEffects({{EChipEffectType::CardSelectionOnStageStart, 0.5f},
                               {EChipEffectType::CardSelectionOnStageStart, 1.5f},
                               {EChipEffectType::AdditionalCardRefresh, 1.5f},
                               {EChipEffectType::AdditionalCardRefresh, 0.7f}});
  StartStage(2001);
  stage->IsStageActive = false;
  EXPECT_EQ(Pending(), 2u);  // 0 + 2
  EXPECT_EQ(cards->GetMaxRefreshCount(), 3);  // 1 + floor(2.2)
}

// Chips whose selections add up past the int32 range queue a bounded number, not none.
TEST_F(CardTablesTest, ChipSelectionsPastTheIntRangeQueueABoundedNumber) {
  auto chips = std::make_shared<ChipEffectManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(chips));
  chips->SetGlobalChipEffects({{EChipEffectType::CardSelectionOnStageStart, 3.0e9f}, {EChipEffectType::CardSelectionOnStageStart, 3.0e9f}});
  StartStage(2001);
  stage->IsStageActive = false;
  EXPECT_EQ(Pending(), static_cast<size_t>(engine::MAX_LOOP_COUNT));
}

// In the Ark only its stage-start module queues opening selections: not the elite stage id, not the chips.
TEST_F(CardTablesTest, InTheArkOnlyItsModuleQueuesStageStartSelections) {
  auto chips = std::make_shared<ChipEffectManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(chips));
  chips->SetGlobalChipEffects({{EChipEffectType::CardSelectionOnStageStart, 1.0f}});
  support::TempDir dir;
  dir.Write("ScriptableObjects/ArkModuleData/12.json", R"({"moduleId":12,"moduleType":12,"effectValues":[2],"weight":1})");
  engine::AssetDatabase db(dir.Path());
  auto ark = std::make_shared<ArkManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(ark));
  ark->UseAssetDatabase(&db);
  auto record = std::make_shared<ArkSaveDataType>();
  record->ownedModules = record->activeModules = {"12"};
  ark->UseSaveData(record);
  ark->EnterArkMode();
  StartStage(3001);
  stage->IsStageActive = false;
  EXPECT_EQ(Pending(), 2u) << "the module's two";
  record->ownedModules = record->activeModules = {};
  ark->UseSaveData(record);
  StartStage(3001);
  stage->IsStageActive = false;
  EXPECT_EQ(Pending(), 0u) << "no module: nothing, even on an elite stage with the chip";
  ark->ExitArkMode();
}

TEST_F(CardTablesTest, AnOpeningSelectionSurvivesTheNextStageStartOnly) {
  StartStage(2001);
  cards->SetPreserveInitialSelection(true);
  cards->_acquiredCardIDs = {201102};
  cards->_unitCardSelectionCounts[EUnitType::Archon] = 1;
  StartStage(2001);
  EXPECT_EQ(cards->_acquiredCardIDs, (std::set<int32_t>{201102}));
  EXPECT_EQ(cards->_unitCardSelectionCounts[EUnitType::Archon], 1);
  StartStage(2001);
  EXPECT_TRUE(cards->_acquiredCardIDs.empty());
}

TEST_F(CardTablesTest, LeavingTheBattleClearsTheCountsAndTheBattleIdButNotTheQueue) {
  StartStage(3001);
  stage->IsStageActive = false;
  cards->_unitEnhancementCounts[EUnitType::Archon] = 4;
  Broker().PublishSafe(GameSessionEndedMessage::Instance());
  EXPECT_EQ(cards->CurrentGameUID(), "");
  EXPECT_EQ(cards->_unitEnhancementCounts[EUnitType::Archon], 0);
  EXPECT_EQ(Pending(), 2u);
}

TEST_F(CardTablesTest, TheRefreshAllowanceCountsPerBattle) {
  EXPECT_FALSE(cards->CanUseRefreshThisGame());  // before the first stage
  cards->MarkRefreshUsed();
  EXPECT_EQ(cards->GetCurrentRefreshUsedCount(), 0);
  StartStage();
  EXPECT_EQ(cards->GetMaxRefreshCount(), 1);
  EXPECT_TRUE(cards->CanUseRefreshThisGame());
  cards->MarkRefreshUsed();
  EXPECT_FALSE(cards->CanUseRefreshThisGame());
  EXPECT_EQ(cards->GetRemainingRefreshCount(), 0);
  StartStage();  // a new battle id starts at 0
  EXPECT_EQ(cards->GetCurrentRefreshUsedCount(), 0);
  Broker().PublishSafe(GameSessionEndedMessage::Instance());
  EXPECT_FALSE(cards->CanUseRefreshThisGame());
}

TEST(CardGuid, IsLowerCaseHexWithHyphens) {
  const std::string a = CardManager::NewRandomGuid();
  ASSERT_EQ(a.size(), 36u);
  for (size_t i = 0; i < a.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(a[i], '-');
    }
    else EXPECT_TRUE((a[i] >= '0' && a[i] <= '9') || (a[i] >= 'a' && a[i] <= 'f')) << a;
  }
  EXPECT_NE(a, CardManager::NewRandomGuid());
}

}  // namespace
}  // namespace game::cardtest
