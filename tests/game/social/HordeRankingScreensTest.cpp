// The horde ranking popups and their widgets: players listed under the header of their reward
// grade, a reply that belongs to its opening (a late one dropped, a failed one said on every
// opening), the tier tabs and grade bands, the legacy popup's band walk and its failed reload,
// and the texts of the rows, headers and reward bands.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/TaskCompletionSource.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"
#include "game/modes/horde/ui/HordeScreenTemplates.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/HordeLegacyRankingPopup.h"
#include "game/social/rankings/HordeRankingInfoPopup.h"
#include "game/social/rankings/HordeRankingScreenTemplates.h"
#include "game/social/rankings/HordeRankingSlots.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/social/rankings/RankingManager.h"
#include "game/ui/UITestScreens.h"
#include "support/ShippedProfileCatalogues.h"

namespace {

using game::ECurrencyType;
using game::ETierType;
using game::HordeRankingInfoPopup;
using game::LocalizationManager;
using HordeRankReply = std::optional<game::ServerResponse<game::HordeRankResponse>>;

// Builds one reward row that pays gems only. The cutline is the first rank of a grade, and the
// needed points follow from it: cutline 6 gives 6000.
game::HordeTierRewardData HordeRankingTierRow(ETierType tier, int32_t cutline, int32_t gems) {
  game::HordeTierRewardData row;
  row.HordeRank = tier;
  row.rankingCutline = cutline;
  row.currency1Type = ECurrencyType::Gem;
  row.rank1Count = gems;
  row.minClearPoint = cutline * 1000;
  return row;
}

// The list comes out sorted as a ranking is: rank 1 first, with scores falling by one per rank,
// from 9999 down. Tests that need an odd rank change an entry afterwards.
std::vector<game::HordeRankingItem> HordeRankingPlayers(int32_t count) {
  std::vector<game::HordeRankingItem> list;
  for (int32_t rank = 1; rank <= count; ++rank) {
    game::HordeRankingItem item;
    item.rank = rank;
    item.score = 10000 - rank;
    item.gamerId = "p" + std::to_string(rank);
    item.nick_name = "Player" + std::to_string(rank);
    list.push_back(item);
  }
  return list;
}

// Swaps the globally bound service locator for its own during each test, so the screens find the
// managers placed here. The locator holds plain pointers; the fixture or the test owns the objects
// behind them.
class HordeRankingScreensTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::HordeScreenTemplates::RegisterAll();
    // The outer binding has to be remembered before Clean removes it, because TearDown binds it
    // again.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    horde = std::make_shared<game::HordeDungeonManager>();
    locator.Put<game::HordeDungeonManager>(horde.get());
    std::vector<game::HordeTierRewardData> rows;
    // Two tiers get the same four cutlines, which makes grades 1 to 4 start at ranks 1, 6, 21 and
    // 51. The gems fall with the grade: 99, 94, 79 and 49.
    for (ETierType tier : {ETierType::Bronze, ETierType::Gold}) {
      for (int32_t cutline : {1, 6, 21, 51}) rows.push_back(HordeRankingTierRow(tier, cutline, 100 - cutline));
    }
    horde->RankingService().SetTierRows(rows);
    horde->RankingService().CurrentTier = ETierType::Gold;
  }
  // The popups go first, while the locator and the horde manager they look up still exist; only
  // then is the outer binding restored and the manager released. The ranking manager exists in one
  // test only, hence the null check.
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    if (rankings != nullptr) engine::Object::DestroyImmediate(rankings->gameObject());
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    horde.reset();
    ManagersTest::TearDown();
  }

  // A successful reply with a full body. Each nested optional has to be emplaced before its fields
  // are written, and the grade sits in the tier info, not beside the rank.
  static HordeRankReply Ranked(int32_t players, int32_t myRank, int32_t grade) {
    game::ServerResponse<game::HordeRankResponse> reply;
    reply.data.emplace();
    reply.data->ranking.emplace();
    for (const game::HordeRankingItem& item : HordeRankingPlayers(players)) reply.data->ranking->push_back(item);
    reply.data->myRank = myRank;
    reply.data->myScore = 1234;
    reply.data->tierInfo.emplace();
    reply.data->tierInfo->grade = grade;
    reply.data->myDailyScores = std::vector<game::HordeDailyScore>{{1, "", 100}, {2, "", -1}};
    return reply;
  }
  // Asks for activity in the hierarchy, so a text under a hidden parent does not count as shown;
  // nor does a missing text.
  static bool Shown(const engine::Ref<engine::Text>& text) { return text && text->gameObject()->activeInHierarchy(); }

  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::HordeDungeonManager> horde;
  game::RankingManager* rankings = nullptr;
};

TEST_F(HordeRankingScreensTest, PlayersAreListedUnderTheHeaderOfTheirGrade) {
  game::HordePrevRankingInfo previous;
  previous.rankingResult = HordeRankingPlayers(60);
  previous.rankingResult[4].rank = 0;  // placed by its position
  previous.myRankInfo = {0, 500, static_cast<int32_t>(ETierType::Gold), 2};
  auto* popup = ui().Show<HordeRankingInfoPopup>(game::UIParams{previous});
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  ASSERT_TRUE(popup->UsesPreviousSeason());
  const auto& headers = popup->HeaderInfos();
  ASSERT_EQ(headers.size(), 4u);
  // Each end is the next cutline less one, as in 6 - 1 = 5 and 21 - 1 = 20. The last grade has no
  // next cutline, and its end of 0 means open-ended.
  const int32_t bounds[4][2] = {{1, 5}, {6, 20}, {21, 50}, {51, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(headers[i].startRanking, bounds[i][0]);
    EXPECT_EQ(headers[i].endRanking, bounds[i][1]);
  }
  const auto& items = popup->RankingScrollItems();
  // 60 players and 4 headers make 64 entries. The headers stand where the bands begin: 5 players
  // put the second at index 6, the next 15 put the third at 22, and 30 more put the fourth at 53,
  // leaving ranks 51 to 60 at 54 to 63.
  ASSERT_EQ(items.size(), 64u);
  for (size_t index : {0u, 6u, 22u, 53u}) EXPECT_TRUE(items[index].isHeader) << index;
  EXPECT_EQ(items[5].rankingItem.rank, 5) << "a rank of 0 takes its position";
  EXPECT_EQ(items[63].rankingItem.rank, 60);
  ASSERT_NE(popup->OwnRow(), nullptr) << "a previous-season rank of 0 still has a row";
  EXPECT_EQ(popup->OwnRow()->CurrentData()->rank, 0);
  ASSERT_NE(popup->SelectedTierButton(), nullptr);
  EXPECT_EQ(popup->SelectedTierButton()->Tier(), ETierType::Gold);
  // Grade slots are counted from 0, so grade 2 is slot 1. The pointer is kept because the same
  // slot is filled again when the tab changes.
  auto* ownBand = popup->_gradeSlots[1].Get();
  EXPECT_TRUE(ownBand->_myRewardBG->activeSelf()) << "grade 2 of the own tier is the own band";
  EXPECT_EQ(ownBand->RangeText(), "6-20");
  EXPECT_EQ(popup->_gradeSlots[3]->RangeText(), "51~");

  // Another tier's tab refills the bands with that tier's rows, none of them the own band.
  popup->OnTierButtonSelected(popup->_tierSelectButtons[0].Get());
  EXPECT_EQ(popup->SelectedTierButton()->Tier(), ETierType::Bronze);
  // The slot is grade 2 here as well, but of Bronze, while the own tier is Gold, so the mark has
  // to go off.
  EXPECT_FALSE(ownBand->_myRewardBG->activeSelf());

  // Without the grade 3 row the grade 2 header is open-ended and takes every later row.
  std::vector<game::HordeTierRewardData> rows;
  for (int32_t cutline : {1, 6, 51}) rows.push_back(HordeRankingTierRow(ETierType::Gold, cutline, 10));
  horde->RankingService().SetTierRows(rows);
  popup->ClosePopup();
  RunFrames(3);
  // Unlike the 0 above, a rank of -1 counts as not ranked: no own row, and a status text in its
  // place.
  previous.myRankInfo.rank = -1;
  popup = ui().Show<HordeRankingInfoPopup>(game::UIParams{previous});
  RunFrames(3);
  ASSERT_EQ(popup->HeaderInfos().size(), 3u);
  EXPECT_EQ(popup->HeaderInfos()[1].endRanking, 0);
  // Ranks 6 to 60 now all stand under the second header: 1 + 5 + 1 + 55 + 1 = 63 entries, the last
  // being the empty header.
  EXPECT_EQ(popup->RankingScrollItems().size(), 63u) << "the grade 4 header follows with no rows";
  EXPECT_EQ(popup->OwnRowCount(), 0u);
  EXPECT_EQ(popup->_myRankingStatusText->text(), LocalizationManager::GetLocalizedText("my_ranking_not_found"));
}

TEST_F(HordeRankingScreensTest, AReplyBelongsToItsOpeningAndAFailedOneIsShownOnEveryOpening) {
  // Holds one open request per load, in the order of the openings, so the test decides when and in
  // which order each is answered.
  std::vector<engine::TaskCompletionSource<HordeRankReply>> calls;
  auto prepare = [&](HordeRankingInfoPopup* popup) {
    popup->RankCall = [&calls]() {
      calls.emplace_back();
      return calls.back().GetTask();
    };
  };
  // The template's popup is made at the first Show: set the call on the instance before it loads.
  auto* popup = ui().Show<HordeRankingInfoPopup>();
  ASSERT_NE(popup, nullptr);
  prepare(popup);
  popup->ClosePopup();
  RunFrames(3);
  // From here on index 0 is the request of the next opening. The call set on the instance stays in
  // place, since a later Show brings up the same popup.
  calls.clear();

  popup = ui().Show<HordeRankingInfoPopup>();
  ASSERT_EQ(calls.size(), 1u);
  popup->ClosePopup();
  RunFrames(3);
  popup = ui().Show<HordeRankingInfoPopup>();
  ASSERT_EQ(calls.size(), 2u);
  // Both requests get the same content, so only the opening they belong to can decide: had the
  // late reply been taken, the own row count would already be 1.
  calls[0].TrySetResult(Ranked(8, 3, 2));
  RunFrames(2);
  EXPECT_EQ(popup->OwnRowCount(), 0u) << "the first opening's reply came after it closed";
  EXPECT_TRUE(popup->RankingScrollItems().empty());
  calls[1].TrySetResult(Ranked(8, 3, 2));
  RunFrames(2);
  EXPECT_EQ(popup->OwnRowCount(), 1u);
  EXPECT_EQ(popup->MyGrade(), 2);
  // 8 players fill ranks 1 to 5 and 6 to 8; the headers for 21 and 51 are listed with nothing
  // below them, which makes 12 entries.
  EXPECT_EQ(popup->RankingScrollItems().size(), 8u + 4u) << "every grade's header, two of them without rows";
  EXPECT_FALSE(Shown(popup->_rankingStatusText));

  popup->ClosePopup();
  RunFrames(3);
  popup = ui().Show<HordeRankingInfoPopup>();
  game::ServerResponse<game::HordeRankResponse> refused;
  refused.hasError = true;
  refused.message = "down";
  calls.back().TrySetResult(HordeRankReply(refused));
  RunFrames(2);
  EXPECT_TRUE(Shown(popup->_rankingStatusText)) << "the failure shows after an earlier closing hid the line";
  EXPECT_EQ(popup->_rankingStatusText->text(), LocalizationManager::GetLocalizedText("horde_ranking_failed"));
  // The row of the earlier, successful opening must be gone, or a failed load would show an old
  // rank as current.
  EXPECT_EQ(popup->OwnRowCount(), 0u);
}

TEST_F(HordeRankingScreensTest, PromotionCountsTheCountdownsPartsAndTheTierNumbersOfAReply) {
  struct Case {
    ETierType tier;
    int32_t count;
  };
  for (const Case& c : {Case{ETierType::Bronze, 50}, Case{ETierType::Gold, 50}, Case{ETierType::Master, 20},
                        Case{ETierType::GrandMaster, 0}, Case{ETierType::Challenger, 5}, Case{ETierType::None, 0}}) {
    EXPECT_EQ(HordeRankingInfoPopup::GetPromotionGradeCount(c.tier), c.count) << engine::EnumToString(c.tier);
  }
  int32_t hours = 0, minutes = 0, seconds = 0;
  // Days are folded into the hours: 86400 + 7200 + 180 + 4 = 93784 seconds, which is 26 hours with
  // 184 left, and those are 3 minutes and 4 seconds.
  HordeRankingInfoPopup::CountdownParts(86400 + 2 * 3600 + 3 * 60 + 4, hours, minutes, seconds);
  EXPECT_EQ(hours, 26);
  EXPECT_EQ(minutes, 3);
  EXPECT_EQ(seconds, 4);
  // A reply carries the tier type's own numbers; anything else reads as no tier.
  EXPECT_EQ(game::TierTypeOfWire(0), ETierType::Bronze);
  EXPECT_EQ(game::TierTypeOfWire(7), ETierType::Challenger);
  for (int32_t odd : {-1, 8, 999}) EXPECT_EQ(game::TierTypeOfWire(odd), ETierType::None) << odd;
}

TEST_F(HordeRankingScreensTest, TheLegacyBandsWalkTheCutlinesAndAFailedReloadSaysSo) {
  std::vector<game::HordeRankRewardData> bands;
  // Six cutlines make six bands. Of the three currency pairs in each row only the first has both a
  // type and an amount, so only that one can give an icon.
  for (int32_t cutline : {1, 2, 3, 4, 11, 51}) {
    game::HordeRankRewardData row;
    row.rankingCutline = cutline;
    row.currency1Type = ECurrencyType::Gold;
    row.rank1Count = 100;
    row.currency2Type = ECurrencyType::None;  // no icon for a pair without a type
    row.rank2Count = 5;
    row.currency3Type = ECurrencyType::Gem;
    row.rank3Count = 0;  // nor for one without an amount
    bands.push_back(row);
  }
  horde->RankingService().SetRankRows(bands);
  EXPECT_EQ(game::HordeLegacyRankingPopup::CollectRewardRows().size(), 6u);

  rankings = engine::GameObject::Create("RankingManager")->AddComponent<game::RankingManager>();
  locator.Put<game::RankingManager>(rankings);
  // No server: every reload fails. The popup says so on each opening.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    auto* popup = ui().Show<game::HordeLegacyRankingPopup>();
    ASSERT_NE(popup, nullptr);
    RunFrames(3);
    EXPECT_TRUE(Shown(popup->_rankingStatusText));
    EXPECT_EQ(popup->_rankingStatusText->text(), LocalizationManager::GetLocalizedText("horde_ranking_failed"));
    EXPECT_EQ(popup->ListRowCount(), 0u);
    // The reward tab depends on the rank rows set above, not on the reply, so it is filled even
    // when the player list stays empty.
    ASSERT_EQ(popup->RewardBandCount(), 6u) << "a failed load still fills the reward tab";
    std::vector<std::string> texts;
    size_t icons = 0;
    for (auto* slot : popup->_rewardScrollContent->gameObject()->GetComponentsInChildren<game::HordeRankRewardSlot>(true)) {
      texts.push_back(slot->RangeText());
      icons += slot->CreatedItemCount();
    }
    // A band ends one before the next cutline: 4 runs to 11 - 1 = 10 and 11 to 51 - 1 = 50. A band
    // of a single rank is written as one number, and the last one is open.
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "4-10", "11-50", "51+"}));
    // 6 bands with one valid pair each; drawing the other two pairs as well would give 18.
    EXPECT_EQ(icons, 6u) << "one icon per band";
    popup->ClosePopup();
    RunFrames(3);
  }
}

TEST_F(HordeRankingScreensTest, ABandShowsOnlyItsOwnHordeTierIconReward) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  ASSERT_NE(profiles.Icons()->GetIconByIndex(9), nullptr) << "the shipped horde-tier icon";
  ASSERT_EQ(profiles.Icons()->GetIconByIndex(17), nullptr);

  engine::GameObject* go = engine::Object::Instantiate(game::HordeRankingScreenTemplates::REWARD_SLOT_PATH,
                                                       Canvas(game::eUIPosition::UI));
  auto* slot = go->GetComponent<game::HordeRankRewardSlot>();
  struct Case {
    int32_t icon;
    bool tappable;
  };
  // Listeners are counted from this base, in case the template already has some. Since the cases
  // reuse one slot, Init also has to drop the listener of the case before: after icon 9 the count
  // must fall back to the base for 17.
  const size_t untapped = slot->_rewardIconButton->onClick.Count();
  // 17 is no icon of the catalogue; it would land on icon 9 if the index were wrapped round.
  for (const Case& c : {Case{9, true}, Case{17, false}, Case{4, false}}) {
    SCOPED_TRACE(c.icon);
    auto row = std::make_shared<game::HordeTierRewardData>(HordeRankingTierRow(ETierType::Gold, 1, 5));
    row->rewardIconId = c.icon;
    // Empties the picture so that one left from the previous case cannot pass as this row's.
    slot->_rewardIconImage->SetSprite(nullptr);
    slot->Init(row, 1, 5, false);
    RunFrames(3);
    EXPECT_TRUE(slot->_rewardIconBox->activeSelf());
    EXPECT_EQ(slot->_rewardIconButton->onClick.Count(), untapped + (c.tappable ? 1u : 0u));
    EXPECT_EQ(slot->_rewardIconImage->sprite() != nullptr, c.tappable);
    if (c.tappable) {
      // A tap opens the icon's detail in the tier reward's grade frame.
      slot->_rewardIconButton->Click();
      RunFrames(3);
      auto* detail = dynamic_cast<game::ItemDetailPopupUI*>(ui().IsOpened(typeid(game::ItemDetailPopupUI)));
      ASSERT_NE(detail, nullptr);
      ASSERT_TRUE(detail->_itemRarityIcon);
      EXPECT_TRUE(detail->_itemRarityIcon->gameObject()->activeSelf());
      EXPECT_NE(detail->_itemRarityIcon->sprite(), nullptr);
      EXPECT_EQ(detail->_itemRarityIcon->sprite(), slot->_profileIconRarityFrameSprite);
      ui().Hide(typeid(game::ItemDetailPopupUI));
      RunFrames(3);
    }
  }
  engine::Object::DestroyImmediate(go);
  // The catalogue helper is local to this test, so its services leave the fixture's locator before
  // it goes out of scope.
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
}

// A season result whose grade pays no currency still has its reward map, only empty: the unlocked
// icon shows, the claim grants nothing without a word, and the notice stands (empty) and calls back
// when it closes.
TEST_F(HordeRankingScreensTest, ASeasonResultWithoutRewardsStillShowsItsIconAndItsNotice) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  game::CurrencyManager wallet;
  locator.Put<game::CurrencyManager>(&wallet);
  // An amount of 0 is what makes the reward map empty, although the row itself names a currency.
  game::HordeTierRewardData row = HordeRankingTierRow(ETierType::Gold, 1, 0);
  row.rewardIconId = 9;  // the shipped horde-tier icon
  horde->RankingService().SetTierRows({row});

  auto* popup = dynamic_cast<game::HordeRankRewardPopupUI*>(ui().Show<game::HordeRankRewardPopupUI>());
  ASSERT_NE(popup, nullptr);
  popup->ClaimCall = []() -> engine::Task<std::optional<game::ServerObjectResponse>> {
    co_return game::ServerObjectResponse{};
  };
  game::HordeEnterResponse data;
  data.prevSeasonSettlement.emplace();
  data.prevSeasonSettlement->tier = static_cast<int32_t>(ETierType::Gold);
  data.prevSeasonSettlement->grade = 1;
  int calledBack = 0;
  ClearLogs();
  popup->ShowRankRewardPopup(data, [&calledBack] { ++calledBack; }, false);
  RunFrames(2);
  EXPECT_TRUE(popup->RewardData().empty());
  EXPECT_TRUE(popup->_rewardIconGO->activeSelf()) << "the unlocked icon of the grade";
  popup->OnClaimRewardButtonClicked();
  RunFrames(5);
  for (const auto& entry : Logs())
    EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
  auto* notice = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(calledBack, 0) << "the callback waits for the notice to close";
  notice->OnBackgroundClicked();
  RunFrames(5);
  EXPECT_EQ(calledBack, 1);
  // The wallet lives on this test's stack and has to leave the locator before the function
  // returns.
  locator.Remove<game::CurrencyManager>();
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
}

// The two screens share their steps but word their log lines each its own way: the tier screen
// names a missing showcase panel, the legacy screen keeps quiet about it and tags its lines.
TEST_F(HordeRankingScreensTest, EachScreenLogsAShowcasePanelItLacksInItsOwnWords) {
  game::HordePrevRankingInfo previous;
  // Three players, so each of the first three places has someone to show, and a missing panel is
  // noticed for the second and third.
  previous.rankingResult = HordeRankingPlayers(3);
  previous.myRankInfo = {2, 500, static_cast<int32_t>(ETierType::Gold), 1};
  // Compares the whole line, since a line with a tag or other text added must fail for the tier
  // screen.
  auto exactly = [this](const std::string& line) {
    for (const auto& entry : Logs())
      if (entry.message == line) return true;
    return false;
  };
  struct Case {
    const char* name;
    std::function<game::HordeRankingPopupBase*()> open;
    std::vector<std::string> logged, quiet;
  };
  const Case cases[] = {
      {"tier screen",
       [&] { return ui().Show<HordeRankingInfoPopup>(game::UIParams{previous}); },
       {"SetTopRankerPanel: topRankPanel[1]이 null이거나 배열 크기가 부족합니다.",
        "SetTopRankerPanel: topRankPanel[2]이 null이거나 배열 크기가 부족합니다."},
       {}},
      {"legacy screen",
       [&] { return ui().Show<game::HordeLegacyRankingPopup>(game::UIParams{previous}); },
       {},
       {"SetTopRankerPanel: topRankPanel[1]", "[HordeLegacyRankingPopup] SetTopRankerPanel: topRankPanel[1]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLogs();
    // The first opening only gets hold of the popup. Its panel list is cut down while it is
    // closed, so the next opening has to cope with a single panel.
    game::HordeRankingPopupBase* popup = c.open();
    ASSERT_NE(popup, nullptr);
    popup->ClosePopup();
    RunFrames(3);
    const auto panels = popup->topRankPanel;
    popup->topRankPanel.resize(1);
    ClearLogs();
    ASSERT_EQ(c.open(), popup);
    RunFrames(3);
    for (const std::string& line : c.logged) EXPECT_TRUE(exactly(line)) << line;
    for (const std::string& part : c.quiet) EXPECT_FALSE(HasLog(engine::LogLevel::Error, part)) << part;
    EXPECT_TRUE(panels[0]->gameObject()->activeSelf());
    popup->ClosePopup();
    RunFrames(3);
    popup->topRankPanel = panels;
  }
}

TEST_F(HordeRankingScreensTest, HeadersAndRowsWriteTheirNumbers) {
  engine::GameObject* headerObject = engine::Object::Instantiate("UI/HordeRankingHeaderSlot", Canvas(game::eUIPosition::UI));
  auto* header = headerObject->GetComponent<game::HordeRankingHeaderSlot>();
  // The header groups the digits of the points, 12345 to 12,345, while the row further down writes
  // its score without a separator.
  header->Init({6, 20, 12345});
  EXPECT_EQ(header->_headerRankingText->text(), LocalizationManager::GetLocalizedTextFormat("stage_luck_need_rank", 6, 20));
  EXPECT_EQ(header->_headerMinClearPointText->text(),
            LocalizationManager::GetLocalizedTextFormat("stage_luck_need_point", std::string("12,345")));
  header->Init({51, 0, 0});
  EXPECT_EQ(header->_headerRankingText->text(), LocalizationManager::GetLocalizedTextFormat("stage_luck_need_rank2", 51));

  engine::GameObject* rowObject = engine::Object::Instantiate("UI/HordeRankingDisplaySlot", Canvas(game::eUIPosition::UI));
  auto* row = rowObject->GetComponent<game::HordeRankingDisplaySlot>();
  game::HordeRankingItem item;
  item.score = 12345;
  // The shipped row wears the three medals; any other rank, or a medal it lacks, shows none.
  ASSERT_EQ(row->_topRankingSprites.size(), 3u);
  // A medal needs a rank of 1 or more and a sprite at index rank - 1. The last entry takes away
  // the third sprite, so rank 3 looks for index 2 in a list of two and shows none.
  const struct {
    int32_t rank;
    size_t sprites;
    bool medal;
  } medals[] = {{0, 3, false}, {-1, 3, false}, {4, 3, false}, {1, 3, true}, {3, 3, true}, {3, 2, false}};
  const auto shipped = row->_topRankingSprites;
  for (const auto& c : medals) {
    row->_topRankingSprites.assign(shipped.begin(), shipped.begin() + static_cast<std::ptrdiff_t>(c.sprites));
    item.rank = c.rank;
    row->Init(item);
    EXPECT_EQ(row->_topRankingImage->gameObject()->activeSelf(), c.medal) << c.rank << " with " << c.sprites;
    if (c.medal) {
      EXPECT_EQ(row->_topRankingImage->sprite(), shipped[static_cast<size_t>(c.rank - 1)]);
      EXPECT_NE(row->_topRankingImage->sprite(), nullptr);
    }
  }
  EXPECT_EQ(row->_maxScore->text(), "12345");
  EXPECT_EQ(row->_rankingText->text(), "3");

  // The detail popup gets the row's player as it stands: a row without id asks for no one.
  item.gamerId = "";
  item.nick_name = "";
  item.atk = 777;
  item.equip_body = 5;
  item.like = 9;
  // The id, name, atk and rank are carried over. The equip_body and like values are not: 5 and 9
  // are set only to show that the result keeps its own defaults.
  const game::RankingItem asked = game::HordeRankingDisplaySlot::ConvertToRankingItem(item);
  EXPECT_EQ(asked.gamerId, "");
  EXPECT_EQ(asked.nick_name, "");
  EXPECT_EQ(asked.atk, 777);
  EXPECT_EQ(asked.rank, 3);
  EXPECT_EQ(asked.equip_body, game::RankingItem{}.equip_body);
  EXPECT_EQ(asked.like, game::RankingItem{}.like);

  // Without the remote configuration the switch reads as off: a tap opens nothing and says nothing.
  ClearLogs();
  engine::PointerEventData click;
  row->OnPointerClick(click);
  RunFrames(1);
  EXPECT_EQ(ui().IsOpened<game::RankingUserDetailPopup>(), nullptr);
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
  engine::Object::DestroyImmediate(rowObject);
  engine::Object::DestroyImmediate(headerObject);
}

}  // namespace
