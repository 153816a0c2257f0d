// The ranking screens: the board against the peer's ranking world (showcase, rows, own row, a like
// with its first-like bonus once, a like that cannot be taken back, a failed reload shown), the
// top slot's like outcomes over a scripted server, the detail popup's snapshot tied to its
// opening, and the horde tooltip's lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "devserver/WorldFixture.h"
#include "support/RankingWorld.h"
#include "support/ShippedProfileCatalogues.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/Json.h"
#include "game/core/messages/AppMessages.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/social/rankings/DailyScoreTooltip.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/social/rankings/RankingInfoPopup.h"
#include "game/social/rankings/RankingEquipmentDetailPopup.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/social/rankings/RankingManager.h"
#include "game/social/rankings/RankingSnapshotPayloads.h"
#include "game/social/rankings/RankingOwnedSkinIconUI.h"
#include "game/meta/skins/ui/SkinScreenTemplates.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPopup.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/meta/equipment/ui/RankingEquipmentSlot.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"
#include "game/core/text/TextUtility.h"
#include "game/events/curtaincall/ui/CurtainCallTemplates.h"
#include "game/modes/horde/ui/HordeScreenTemplates.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingRankRewardPopupUI.h"
#include "game/modes/punch_king/ui/PunchKingRankingPopup.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/modes/race_tower/ui/RaceTowerAchievePopup.h"
#include "game/modes/race_tower/ui/RaceTowerRankRewardPopup.h"
#include "game/modes/race_tower/ui/RaceTowerRankingPopup.h"
#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"
#include "game/core/automation/GameUiCheck.h"
#include "game/core/automation/ScreenWalk.h"
#include "game/ui/lobby/dungeon/DungeonSelectUI.h"
#include "game/ui/lobby/dungeon/DungeonTemplates.h"
#include "SocialPeerFixture.h"

namespace {

using game::ECurrencyType;
using game::RankingInfoPopup;
using Json = engine::json::Json;

constexpr const char* OWN_DEVICE = support::RANKING_WORLD_OWN_DEVICE;


std::string TextAt(engine::GameObject* root, const std::string& path) {
  engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
  if (found == nullptr) return "";
  auto* text = found->GetComponent<engine::Text>();
  if (text == nullptr) text = found->GetComponentInChildren<engine::Text>(true);
  return text != nullptr ? text->text() : "";
}

class RankingBoardTest : public test_social::SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    devserver::DevServerOptions options;
    options.worldFixture = support::ShippedRankingWorld();
    peer.emplace(options);
    _urlEnv.reset();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
    std::ofstream(std::filesystem::path(_dataDir.Path()) / "device-id") << OWN_DEVICE;
    engine::DeviceInfo::ResetForTests();
    rankings = engine::GameObject::Create("RankingManager")->AddComponent<game::RankingManager>();
    locator.Put<game::RankingManager>(rankings);
    engine::Task<> init = rankings->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return init.IsCompleted(); }));
  }
  void TearDown() override {
    // Gone before the base tear-down, which frees every object still in the scene.
    if (rankings) engine::Object::DestroyImmediate(rankings->gameObject());
    SocialPeerTest::TearDown();
  }
  RankingInfoPopup* OpenBoard() {
    auto* popup = ui().Show<RankingInfoPopup>();
    EXPECT_NE(popup, nullptr);
    EXPECT_TRUE(Pump([&] { return popup->PendingLoad().IsCompleted(); }));
    RunFrames(2);
    return popup;
  }
  game::BaseTopRankSlot* Panel(RankingInfoPopup* popup, size_t i) { return popup->topRankPanel[i].Get(); }

  game::RankingManager* rankings = nullptr;
};

// The board's rows stand from the list's top edge down at their own height (one row is not
// stretched over the whole list), and the first three places wear their medals.
TEST_F(RankingBoardTest, TheRowsStackFromTheListsTopAndTheFirstThreeWearMedals) {
  StartPlayer();
  RankingInfoPopup* popup = OpenBoard();
  engine::Transform* list = popup->gameObject()->transform()->Find("PopupContainer/RankingScrollContent");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 4);
  const engine::Rect area = list->GetComponent<engine::RectTransform>()->WorldRect();
  float top = area.yMax();
  for (int i = 0; i < list->childCount(); ++i) {
    engine::GameObject* row = list->GetChild(i)->gameObject();
    const engine::Rect box = row->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect own = row->GetComponent<engine::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(own.height, 130.0f) << "row " << i;
    EXPECT_LE(box.yMax(), top + 0.5f) << "row " << i << " stands under the one before";
    EXPECT_GE(box.yMax(), top - (i == 0 ? 0.5f : 30.0f)) << "row " << i << " follows without a gap";
    top = box.yMin();
    auto* slot = row->GetComponent<game::RankingDisplaySlot>();
    ASSERT_NE(slot, nullptr);
    engine::Image* medal = slot->_topRankingImage.Get();
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->gameObject()->activeSelf(), i < 3) << "row " << i;
    if (i < 3) {
      EXPECT_NE(medal->sprite(), nullptr) << "row " << i;
    }
  }
}

TEST_F(RankingBoardTest, TheBoardShowsTheShowcaseRowsAndOwnRowAndALikePaysTheBonusOnce) {
  StartPlayer();
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  RankingInfoPopup* popup = OpenBoard();
  engine::GameObject* root = popup->gameObject();
  EXPECT_EQ(TextAt(root, "PopupContainer/TopRankArea/TopRankPanel1/UserNameText"), "Alpha");
  EXPECT_EQ(TextAt(root, "PopupContainer/TopRankArea/TopRankPanel2/UserNameText"), "Bravo");
  EXPECT_EQ(TextAt(root, "PopupContainer/TopRankArea/TopRankPanel3/UserNameText"), "Charlie");
  EXPECT_EQ(TextAt(root, "PopupContainer/TopRankArea/TopRankPanel1/LikeCountText"), "4");
  EXPECT_EQ(popup->CreatedSlotCount(), 5u) << "four rows (the first three included) and the own row";
  engine::Transform* mine = root->transform()->Find("PopupContainer/MyRankingTransform");
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(mine->childCount(), 1);
  EXPECT_EQ(TextAt(mine->GetChild(0)->gameObject(), "UserName"), "OwnPlayer");
  EXPECT_EQ(TextAt(mine->GetChild(0)->gameObject(), "MaxClearStage"), "6");
  EXPECT_EQ(TextAt(mine->GetChild(0)->gameObject(), "RankingText"), "4");
  EXPECT_FALSE(popup->_rankingStatusText->gameObject()->activeSelf());
  // Each of the three stands on the hero's figure, not on a bare square.
  for (size_t i = 0; i < 3; ++i) {
    auto* figure = Panel(popup, i)->_marineRoot->GetComponent<engine::Image>();
    ASSERT_NE(figure, nullptr);
    EXPECT_NE(figure->sprite(), nullptr) << "panel " << i;
    // ... which plays the player's hero skin, the weapon skin's picture over its hands.
    ASSERT_NE(Panel(popup, i)->_heroSkinAnim.Get(), nullptr) << "panel " << i;
    EXPECT_TRUE(Panel(popup, i)->_heroSkinWeapon->transform()->IsChildOf(Panel(popup, i)->_heroSkinAnim->transform()));
  }

  game::BaseTopRankSlot* alpha = Panel(popup, 0);
  EXPECT_TRUE(alpha->_likeRedDot->activeSelf()) << "no like yet today";
  Tap(alpha->_likeToggle->gameObject());
  ASSERT_TRUE(Pump([&] { return alpha->PendingLike().IsCompleted(); }));
  RunFrames(2);
  EXPECT_EQ(alpha->CurrentLikeCount(), 5);
  EXPECT_TRUE(alpha->IsLiked());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold + game::BaseTopRankSlot::FIRST_LIKE_REWARD_AMOUNT);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  EXPECT_FALSE(alpha->_likeRedDot->activeSelf());
  EXPECT_FALSE(Panel(popup, 1)->_likeRedDot->activeSelf()) << "the first like puts out every badge";
  EXPECT_TRUE(rankings->GetClaimedDailyLikeReward());

  // The reward popup covers the board until it is dismissed.
  ui().Hide(ui().IsOpened<game::RewardClaimPopupUI>());
  RunFrames(3);
  ASSERT_EQ(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);

  // A like cannot be taken back: the toggle goes on again and nothing is sent.
  ClearJournal();
  Tap(alpha->_likeToggle->gameObject());
  EXPECT_TRUE(alpha->_likeToggle->isOn());
  EXPECT_EQ(LastToast(), game::LocalizationManager::GetLocalizedText("already_liked_user"));
  // A second target: liked, but no second bonus.
  game::BaseTopRankSlot* bravo = Panel(popup, 1);
  Tap(bravo->_likeToggle->gameObject());
  ASSERT_TRUE(Pump([&] { return bravo->PendingLike().IsCompleted(); }));
  EXPECT_EQ(bravo->CurrentLikeCount(), 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold + game::BaseTopRankSlot::FIRST_LIKE_REWARD_AMOUNT);

  // Closing destroys the rows and empties the manager's list but keeps the board itself for the
  // next opening, whose load leaves the status texts hidden; reopening shows the likes held.
  auto held = popup->RankingItems();
  engine::Ref<RankingInfoPopup> closing(popup);
  ui().Hide(popup);
  RunFrames(3);
  ASSERT_TRUE(closing);
  EXPECT_EQ(closing->CreatedSlotCount(), 0u);
  EXPECT_TRUE(held->empty());
  RankingInfoPopup* reopened = ui().Show<RankingInfoPopup>();
  EXPECT_EQ(reopened, closing.Get());
  EXPECT_FALSE(reopened->_myRankingStatusText->gameObject()->activeSelf()) << "no second loading text";
  EXPECT_TRUE(Pump([&] { return reopened->PendingLoad().IsCompleted(); }));
  RunFrames(2);
  popup = reopened;
  EXPECT_TRUE(Panel(popup, 0)->IsLiked());
  EXPECT_TRUE(Panel(popup, 0)->_likeToggle->isOn());
  EXPECT_EQ(Panel(popup, 0)->CurrentLikeCount(), 5);
}

TEST_F(RankingBoardTest, AFailedReloadIsShownAndAClosedLoadShowsNothing) {
  StartPlayer();
  RankingInfoPopup* popup = OpenBoard();
  ui().Hide(popup);
  RunFrames(3);
  // The peer refuses the next load: the board says so where the player sees it.
  peer->Server().AddFault("/ranking/getStageRanking", devserver::Fault::Refused(500));
  popup = OpenBoard();
  EXPECT_TRUE(popup->_rankingStatusText->gameObject()->activeInHierarchy());
  EXPECT_EQ(popup->_rankingStatusText->text(), game::LocalizationManager::GetLocalizedText(
                                                   game::LocalizationManager::DEFAULT_TABLE, "ranking_data_failed"));
  ui().Hide(popup);
  RunFrames(3);

  // Closed while the load runs: the reply that arrives later adds no row.
  peer->Server().ClearFaults();
  engine::Ref<RankingInfoPopup> closed = ui().Show<RankingInfoPopup>();
  RunFrame();
  ui().Hide(closed.Get());
  // Hiding may free the popup; the late reply must then land on nothing (the sanitizer run checks).
  ASSERT_TRUE(Pump([&] { return !closed || closed->PendingLoad().IsCompleted(); }));
  RunFrames(30);
  if (closed) {
    EXPECT_EQ(closed->CreatedSlotCount(), 0u);
  }
}

// Answers the ranking calls the slots and the detail popup make with what the test put in place.
class ScriptedSlotServer final : public game::ServerManager {
 public:
  using Like = std::optional<game::ServerResponse<game::RankingLikeResponse>>;
  using Snapshot = std::optional<game::ServerResponse<game::RankingProfileSnapshotData>>;
  engine::Task<Like> LikeRankingUserAsync(std::string gamerId) override {
    likes.push_back(gamerId);
    return engine::FromResult(like);
  }
  engine::Task<Snapshot> GetRankingProfileSnapshotAsync(std::string gamerId, bool) override {
    asked.push_back(gamerId);
    pending.emplace();
    return pending->GetTask();
  }
  Like like;
  std::vector<std::string> likes;
  std::vector<std::string> asked;
  std::optional<engine::TaskCompletionSource<Snapshot>> pending;
};

class RankingWidgetsTest : public test_social::SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    scripted = engine::GameObject::Create("ScriptedRanking")->AddComponent<ScriptedSlotServer>();
    locator.Put<game::ServerManager>(scripted);
    rankings = engine::GameObject::Create("RankingManager")->AddComponent<game::RankingManager>();
    locator.Put<game::RankingManager>(rankings);
    wallet = std::make_shared<game::CurrencyManager>();
    locator.Put<game::CurrencyManager>(wallet.get());
    engine::Task<> walletInit = wallet->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return walletInit.IsCompleted(); }));
  }
  void TearDown() override {
    locator.Put<game::ServerManager>(server);
    // Gone before the base tear-down, which frees every object still in the scene.
    engine::Object::DestroyImmediate(scripted->gameObject());
    engine::Object::DestroyImmediate(rankings->gameObject());
    SocialPeerTest::TearDown();
  }
  // A top slot of the board's layout, filled with the entry.
  game::BaseTopRankSlot* Slot(const game::RankingItem& item, const std::vector<std::string>& liked = {}) {
    auto* popup = ui().Show<RankingInfoPopup>();
    RunFrames(2);
    game::BaseTopRankSlot* slot = popup->topRankPanel[0].Get();
    slot->Init(item, liked);
    return slot;
  }
  static game::ServerResponse<game::RankingLikeResponse> LikeOk(std::vector<std::string> liked, bool bonus) {
    game::ServerResponse<game::RankingLikeResponse> reply;
    reply.code = 200;
    game::RankingLikeResponse data;
    data.userDataObject.emplace();
    data.userDataObject->daily_ranking_like_gamer_id = std::move(liked);
    data.claimedBonusReward = bonus;
    reply.data = data;
    return reply;
  }
  void Like(game::BaseTopRankSlot* slot) {
    slot->_likeToggle->SetIsOn(true);
    ASSERT_TRUE(Pump([&] { return slot->PendingLike().IsCompleted(); }));
  }

  ScriptedSlotServer* scripted = nullptr;
  game::RankingManager* rankings = nullptr;
};

TEST_F(RankingWidgetsTest, ALikeCountsFromZeroAndFailuresKeepTheConfirmedState) {
  game::RankingItem item;
  item.gamerId = "rank-alpha";
  item.nick_name = "Alpha";
  item.like = -5;
  game::BaseTopRankSlot* slot = Slot(item);
  EXPECT_EQ(slot->_likeCountText->text(), "0");

  struct Case {
    const char* name;
    std::optional<game::ServerResponse<game::RankingLikeResponse>> reply;
    std::string toast;
  };
  game::ServerResponse<game::RankingLikeResponse> conflict;
  conflict.hasError = true;
  conflict.code = 409;
  conflict.message = "Already liked today";
  game::ServerResponse<game::RankingLikeResponse> plain;
  plain.hasError = true;
  plain.code = 777;
  plain.message = "Busy";
  game::ServerResponse<game::RankingLikeResponse> wrongCode = LikeOk({"rank-alpha"}, false);
  wrongCode.code = 0;
  const std::vector<Case> cases = {
      {"a code the table knows", conflict, game::LocalizationManager::GetLocalizedText(
                                               game::LocalizationManager::DEFAULT_TABLE, "server_error_409")},
      {"a code it does not know", plain, "Busy"},
      {"no reply", std::nullopt, game::BaseTopRankSlot::LIKE_FAILED_TEXT},
      {"a success without code 200", wrongCode, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scripted->like = c.reply;
    Like(slot);
    EXPECT_FALSE(slot->_likeToggle->isOn());
    EXPECT_FALSE(slot->IsLiked());
    EXPECT_EQ(slot->_likeCountText->text(), "0");
    if (!c.toast.empty()) {
      EXPECT_EQ(LastToast(), c.toast);
    }
  }

  // Liked ids of the reply holding two entries: no first-like notice, no bonus without the flag.
  int32_t notices = 0;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::RankingLikeCompletedMessage>(
      this, std::function<void(const game::RankingLikeCompletedMessage&)>(
                [&](const game::RankingLikeCompletedMessage&) { ++notices; }));
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  scripted->like = LikeOk({"rank-bravo", "rank-alpha"}, false);
  Like(slot);
  EXPECT_EQ(slot->_likeCountText->text(), "1");
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(rankings->GetClaimedDailyLikeReward());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold);
  EXPECT_EQ(rankings->GetLikedUserIds(), (std::vector<std::string>{"rank-bravo", "rank-alpha"}));
  broker->Unsubscribe<game::RankingLikeCompletedMessage>(this);

  // A success that carries no data still counts, puts the badge out and says so.
  slot->Init(item, {});
  ASSERT_TRUE(slot->_likeRedDot->activeSelf());
  game::ServerResponse<game::RankingLikeResponse> bare;
  bare.code = 200;
  scripted->like = bare;
  Like(slot);
  EXPECT_TRUE(slot->IsLiked());
  EXPECT_EQ(slot->_likeCountText->text(), "1");
  EXPECT_FALSE(slot->_likeRedDot->activeSelf());
  EXPECT_EQ(LastToast(), game::LocalizationManager::GetLocalizedText("toast_like"));

  // An entry without gamer id cannot be liked.
  game::RankingItem blank;
  slot->Init(blank, {});
  EXPECT_FALSE(slot->_likeToggle->interactable());
  const size_t sent = scripted->likes.size();
  slot->OnLikeToggleChanged(true);
  EXPECT_EQ(scripted->likes.size(), sent);
  EXPECT_EQ(LastToast(), game::LocalizationManager::GetLocalizedText("ranking_data_invalid"));
}

// The nickname and the figure follow the hero preview's visibility; a slot without a preview
// keeps both as they are.
TEST_F(RankingWidgetsTest, TheHeroPreviewShowsOrHidesWithTheNicknameOnlyWhereTheSlotHasOne) {
  game::RankingItem item;
  item.gamerId = "rank-alpha";
  item.nick_name = "Alpha";
  game::BaseTopRankSlot* slot = Slot(item);
  const std::string shown = slot->_userNameText->text();
  slot->SetMarineDisplayVisible(false);
  EXPECT_EQ(slot->_userNameText->text(), shown);
  EXPECT_TRUE(slot->_marineRoot->activeSelf());

  slot->_marineDisplay = slot->_marineRoot->AddComponent<game::UIHeroSkinDisplay>();
  slot->SetMarineDisplayVisible(false);
  EXPECT_EQ(slot->_userNameText->text(), "-");
  EXPECT_FALSE(slot->_marineRoot->activeSelf());
  slot->SetMarineDisplayVisible(true);
  EXPECT_EQ(slot->_userNameText->text(), "Alpha");
  EXPECT_TRUE(slot->_marineRoot->activeSelf());
}

TEST_F(RankingWidgetsTest, RowsShowTheStageNumberAndTheFirstThreeMedals) {
  auto* popup = ui().Show<RankingInfoPopup>();
  RunFrames(2);
  engine::GameObject* row = engine::Object::Instantiate(*popup->_rankDisplaySlotPrefab, popup->_rankingScrollContent.Get());
  auto* slot = row->GetComponent<game::RankingDisplaySlot>();
  slot->_topRankingSprites = {std::make_shared<engine::Sprite>(1, 8, 8), std::make_shared<engine::Sprite>(2, 8, 8)};
  struct Case {
    int32_t stage, rank;
    const char* shown;
    bool medal;
  };
  const Case cases[] = {{2000, 1, "0", true}, {2137, 2, "137", true}, {2015, 3, "15", false}, {2001, 4, "1", false}};
  for (const Case& c : cases) {
    game::RankingItem item;
    item.gamerId = "g";
    item.stage_id = c.stage;
    item.rank = c.rank;
    slot->Init(item);
    EXPECT_EQ(slot->_maxClearStage->text(), c.shown);
    EXPECT_EQ(slot->_topRankingImage->gameObject()->activeSelf(), c.medal) << c.rank;
  }
  // The row's nickname carries the membership widget, which takes the row's tier.
  game::RankingItem gold;
  gold.gamerId = "g";
  gold.applied_pass_type = game::TextUtility::PASS_GOLD;
  slot->Init(gold);
  auto* widget = slot->_userName->gameObject()->GetComponent<game::MembershipNameComponent>();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->ActiveMembershipType(), game::TextUtility::PASS_GOLD);
  engine::Object::DestroyImmediate(row);
}

// A row draws the catalogue's own icon and frame; an index the catalogue lacks (0, a new player's
// frame, among them) leaves the picture it showed (it used to wrap round onto another player's
// portrait).
TEST_F(RankingWidgetsTest, ARowDrawsItsOwnIconAndFrameAndKeepsThePictureForAnUnknownIndex) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  const game::ProfileCatalogueEntry* icon = profiles.Icons()->GetIconByIndex(4);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(profiles.Icons()->GetIconByIndex(99), nullptr);

  auto* popup = ui().Show<RankingInfoPopup>();
  RunFrames(2);
  engine::GameObject* row = engine::Object::Instantiate(*popup->_rankDisplaySlotPrefab, popup->_rankingScrollContent.Get());
  auto* slot = row->GetComponent<game::RankingDisplaySlot>();
  game::RankingItem item;
  item.gamerId = "g";
  item.rank = 5;
  item.profile_icon = 4;
  item.profile_border = 3;
  slot->Init(item);
  RunFrames(3);
  const auto own = slot->_profileIconImage->sprite();
  ASSERT_NE(own, nullptr);
  const auto shownFrame = slot->_profileFrameImage->sprite();
  ASSERT_NE(shownFrame, nullptr);
  EXPECT_NE(shownFrame->path().find("profile_frame_3"), std::string::npos) << shownFrame->path();

  for (int32_t unknown : {99, -7, 0}) {
    SCOPED_TRACE(unknown);
    item.profile_icon = unknown;
    item.profile_border = unknown;
    slot->Init(item);
    RunFrames(3);
    EXPECT_EQ(slot->_profileIconImage->sprite(), own);
    EXPECT_EQ(slot->_profileFrameImage->sprite(), shownFrame);
  }
  engine::Object::DestroyImmediate(row);
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
}

TEST_F(RankingWidgetsTest, ASnapshotReplyIsDroppedOnceThePopupClosedOrReopened) {
  game::RankingItem alpha;
  alpha.gamerId = "rank-alpha";
  alpha.nick_name = "Alpha";
  alpha.atk = 12345;
  game::RankingItem bravo = alpha;
  bravo.gamerId = "rank-bravo";
  bravo.nick_name = "Bravo";
  auto Snapshot = [](int32_t stage, int32_t level) {
    game::ServerResponse<game::RankingProfileSnapshotData> reply;
    reply.code = 200;
    game::RankingProfileSnapshotData data;
    data.highest_normal_stage_id = stage;
    data.level = level;
    data.exp = 10;
    reply.data = data;
    return ScriptedSlotServer::Snapshot(reply);
  };
  auto* popup = ui().Show<game::RankingUserDetailPopup>(game::UIParams{alpha});
  RunFrame();
  EXPECT_EQ(popup->_nicknameText->text(), "Alpha");
  EXPECT_EQ(popup->_gamerIdText->text(), "ID: rank-alpha");
  EXPECT_EQ(popup->_combatPowerText->text(), "12,345");
  // Reopened for Bravo before Alpha's reply came: Alpha's reply is dropped.
  auto alphaReply = std::move(*scripted->pending);
  ui().Hide(popup);
  RunFrames(2);
  popup = ui().Show<game::RankingUserDetailPopup>(game::UIParams{bravo});
  RunFrame();
  alphaReply.TrySetResult(Snapshot(2020, 30));
  RunFrames(2);
  EXPECT_FALSE(popup->ProfileData()) << "a reply of an earlier opening";
  EXPECT_EQ(popup->_nicknameText->text(), "Bravo");
  scripted->pending->TrySetResult(Snapshot(2015, 7));
  RunFrames(2);
  ASSERT_TRUE(popup->ProfileData());
  EXPECT_EQ(popup->_levelText->text(), "7");
  EXPECT_EQ(popup->GetRequiredExpForLevel(100000), game::RankingUserDetailPopup::MISSING_LEVEL_EXP);
  EXPECT_LT(popup->GetRequiredExpForLevel(8), game::RankingUserDetailPopup::MISSING_LEVEL_EXP) << "the level table is read";

  // A player at the last level (no row for the next one) reads against 2147483647, bar full.
  ui().Hide(popup);
  RunFrames(2);
  popup = ui().Show<game::RankingUserDetailPopup>(game::UIParams{bravo});
  RunFrame();
  scripted->pending->TrySetResult(Snapshot(2015, 99999));
  RunFrames(2);
  ASSERT_TRUE(popup->ProfileData());
  EXPECT_EQ(popup->_expText->text(), "10/2,147,483,647");
  EXPECT_FLOAT_EQ(popup->_expSlider->value(), 1.0f);

  // A snapshot without a cleared normal stage closes the popup with its toast.
  ui().Hide(popup);
  RunFrames(2);
  popup = ui().Show<game::RankingUserDetailPopup>(game::UIParams{alpha});
  RunFrame();
  scripted->pending->TrySetResult(Snapshot(0, 1));
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::RankingUserDetailPopup>(), nullptr);
  EXPECT_EQ(LastToast(), game::LocalizationManager::GetLocalizedText("toast_userdata_empty"));
}

TEST_F(RankingWidgetsTest, TheChosenTabOfTheDetailPopupWearsTheOnFrameAndShowsItsPanel) {
  game::RankingItem alpha;
  alpha.gamerId = "rank-alpha";
  auto* popup = ui().Show<game::RankingUserDetailPopup>(game::UIParams{alpha});
  RunFrame();
  // The hero of the basic tab plays its skin through the animator its layout gives it.
  ASSERT_NE(popup->_heroSkinAnimator.Get(), nullptr);
  EXPECT_TRUE(popup->_heroSkinAnimator->transform()->IsChildOf(popup->_basicInfoPanel->transform()));
  EXPECT_TRUE(popup->_heroSkinWeapon->transform()->IsChildOf(popup->_heroSkinAnimator->transform()))
      << "the weapon stands over the hero's hands";
  EXPECT_NE(popup->_defaultWeaponSprite, nullptr) << "the basic weapon without a weapon skin";
  ASSERT_EQ(popup->_equipmentSlots.size(), 6u);
  for (const auto& slot : popup->_equipmentSlots)
    EXPECT_NE(slot->_emptySlotSprite, nullptr) << "an empty slot shows its kind's outline, not a bare box";
  // A socketed chip's marker wears its rarity's picture.
  game::ChipSlotIndicator* marker = popup->_equipmentSlots[0]->_chipSlotIndicators.at(0).Get();
  auto mythic = std::make_shared<game::Chip>();
  mythic->rarity = game::EChipRarityType::Mythic;
  marker->SetState(game::EChipSlotState::Equipped, mythic);
  ASSERT_NE(marker->_slotIcon->sprite(), nullptr);
  EXPECT_EQ(marker->_slotIcon->sprite(), marker->_equippedMythicSprite);
  EXPECT_NE(marker->_slotIcon->sprite(), marker->_originalSprite);
  ASSERT_NE(popup->_tabOnSprite, nullptr);
  ASSERT_NE(popup->_tabOffSprite, nullptr);
  ASSERT_NE(popup->_tabOnSprite, popup->_tabOffSprite);
  using Tab = game::RankingUserDetailPopup::PopupTabType;
  for (Tab tab : {Tab::BasicInfo, Tab::OwnedSkins, Tab::BasicInfo}) {
    popup->SwitchTab(tab);
    const bool basic = tab == Tab::BasicInfo;
    SCOPED_TRACE(basic ? "basic info" : "owned skins");
    EXPECT_EQ(popup->_basicInfoTabButtonImage->sprite(), basic ? popup->_tabOnSprite : popup->_tabOffSprite);
    EXPECT_EQ(popup->_ownedSkinsTabButtonImage->sprite(), basic ? popup->_tabOffSprite : popup->_tabOnSprite);
    EXPECT_EQ(popup->_basicInfoPanel->activeSelf(), basic);
    EXPECT_EQ(popup->_ownedSkinsPanel->activeSelf(), !basic);
    EXPECT_EQ(popup->_basicInfoTabText->color(), basic ? popup->_activeTabTextColor : popup->_inactiveTabTextColor);
  }
}

TEST_F(RankingWidgetsTest, TheEquipmentDetailShowsTheItemItsChipsAndOnlyItsBonuses) {
  using game::RankingEquipmentDetailPopup;
  auto item = std::make_shared<game::Equipment>();
  item->rarity = static_cast<game::EquipmentRarity>(7);
  item->equipmentType = game::EquipmentType::Weapon;
  item->tier = game::EquipmentTier::Tier2;
  item->attackPower = 12345.0f;
  item->bonusType = static_cast<game::EquipmentBonusType>(8);
  item->bonusValue = 3.14f;
  // Without the chips the popup refuses to open.
  ui().Show<RankingEquipmentDetailPopup>(game::UIParams{item});
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<RankingEquipmentDetailPopup>(), nullptr);

  RankingEquipmentDetailPopup::ChipsBySlot chips{{0, std::make_shared<game::Chip>()}, {2, std::make_shared<game::Chip>()}};
  auto* popup = ui().Show<RankingEquipmentDetailPopup>(game::UIParams{item, chips, int32_t{0}});
  RunFrames(2);
  ASSERT_NE(ui().IsOpened<RankingEquipmentDetailPopup>(), nullptr);
  using game::LocalizationManager;
  EXPECT_EQ(popup->_equipmentNameText->text(), LocalizationManager::GetLocalizedText("common_unknown") + "-" +
                                                   LocalizationManager::GetLocalizedText("equipment_type_weapon"));
  EXPECT_EQ(popup->_enhancementLevelText->text(), "") << "level 0";
  EXPECT_EQ(popup->_chipSlotDisplays[0]->CurrentState(), game::EChipSlotState::CantUnequip);
  EXPECT_EQ(popup->_chipSlotDisplays[1]->CurrentState(), game::EChipSlotState::Empty);
  EXPECT_EQ(popup->_chipSlotDisplays[2]->CurrentState(), game::EChipSlotState::CantUnequip);
  ASSERT_NE(popup->_chipSlotDisplays[1]->_unequippedOverlay.Get(), nullptr) << "an empty socket is covered";
  EXPECT_TRUE(popup->_chipSlotDisplays[1]->_unequippedOverlay->activeSelf());
  EXPECT_FALSE(popup->_chipSlotDisplays[0]->_unequippedOverlay->activeSelf());
  EXPECT_TRUE(popup->_chipStatContent->activeSelf());
  popup->OnEquipmentTabClicked();
  EXPECT_FALSE(popup->_chipStatContent->activeSelf());
  EXPECT_TRUE(popup->_equipmentStatContent->activeSelf());
  EXPECT_EQ(popup->_baseAttackPowerText->text(), "12,345");
  EXPECT_FALSE(popup->_enhancementAttackPowerText->gameObject()->activeSelf());
  EXPECT_EQ(popup->_firstBonusValueText->text(), "+3.1");
  EXPECT_TRUE(popup->_firstBonusValueText->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_secondBonusValueText->gameObject()->activeSelf());
  ui().Hide(popup);
  RunFrames(2);
}

// Another player's uploaded attack power past the 64-bit range shows as the range's end.
TEST_F(RankingWidgetsTest, TheEquipmentDetailShowsAnAttackPowerPastTheRangeAtItsEnd) {
  using game::RankingEquipmentDetailPopup;
  struct Case {
    const char* item;
    const char* shown;
  };
  const Case cases[] = {
      {R"({"equipmentId":"W1","equipmentType":0,"attackPower":12345.0})", "12,345"},
      {R"({"equipmentId":"W1","equipmentType":0,"attackPower":1e30})", "9,223,372,036,854,775,807"},
      {R"({"equipmentId":"W1","equipmentType":0,"attackPower":-1e30})", "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    engine::json::JsonError error;
    const auto payload = engine::json::FromJsonText<game::RankingEquipmentPayload>(c.item, &error);
    ASSERT_TRUE(payload.has_value()) << error.ToString();
    RankingEquipmentDetailPopup::ChipsBySlot chips{{0, std::make_shared<game::Chip>()}};
    auto* popup = ui().Show<RankingEquipmentDetailPopup>(
        game::UIParams{game::RankingEquipmentSlot::BuildEquipment(*payload), chips, int32_t{0}});
    RunFrames(2);
    ASSERT_NE(ui().IsOpened<RankingEquipmentDetailPopup>(), nullptr);
    popup->OnEquipmentTabClicked();
    EXPECT_EQ(popup->_baseAttackPowerText->text(), c.shown);
    ui().Hide(popup);
    RunFrames(2);
  }
}

// A tapped icon of another player's collection opens the skin's detail popup with the owner's rank.
TEST_F(RankingWidgetsTest, AnOwnedSkinIconOpensItsDetailPopupWithTheOwnersRank) {
  game::SkinScreenTemplates::RegisterAll();
  auto prefab = engine::Templates::Find(game::SocialScreenTemplates::OWNED_SKIN_ICON_PATH);
  ASSERT_TRUE(prefab);
  engine::GameObject* go = engine::Object::Instantiate(*prefab, nullptr);
  auto* icon = go->GetComponent<game::RankingOwnedSkinIconUI>();
  ASSERT_NE(icon, nullptr);
  auto skin = std::make_shared<game::UnitSkinDataSO>();
  skin->unitSkinId = "archon_legendary_a";
  skin->costType1 = game::ECurrencyType::archon_legendary_a;
  icon->InitializeUnitSkin(skin, 4);
  ASSERT_TRUE(icon->_button->Click());
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::UnitSkinDetailPopup>(), nullptr);
  engine::Object::DestroyImmediate(go);
}

class OwnedSkinIconTest : public support::EngineTest {};

TEST_F(OwnedSkinIconTest, UnitRarityComesFromTheIdAndTheRankFillsAtMostFiveStars) {
  using game::ESkinRarity;
  using game::RankingOwnedSkinIconUI;
  const std::pair<const char*, ESkinRarity> ids[] = {{"archon_TRANSCEND_a", ESkinRarity::Transcend},
                                                     {"transcend_mythic", ESkinRarity::Mythic},
                                                     {"archon_legendary_a", ESkinRarity::Legendary},
                                                     {"", ESkinRarity::Legendary}};
  for (const auto& [id, rarity] : ids) EXPECT_EQ(RankingOwnedSkinIconUI::ParseRarityFromUnitSkinId(id), rarity) << id;

  game::SocialScreenTemplates::RegisterAll();
  auto prefab = engine::Templates::Find(game::SocialScreenTemplates::OWNED_SKIN_ICON_PATH);
  ASSERT_TRUE(prefab);
  engine::GameObject* go = engine::Object::Instantiate(*prefab, nullptr);
  auto* icon = go->GetComponent<RankingOwnedSkinIconUI>();
  ASSERT_NE(icon, nullptr);
  auto skin = std::make_shared<game::UnitSkinDataSO>();
  skin->unitSkinId = "archon_mythic_a";
  for (const auto& [rank, filled] : {std::pair{7, 5}, std::pair{3, 3}, std::pair{0, 0}}) {
    icon->InitializeUnitSkin(skin, rank);
    EXPECT_EQ(icon->FilledStars(), filled) << rank;
    EXPECT_EQ(icon->Rank(), rank);
  }
  EXPECT_EQ(icon->SkinKind(), RankingOwnedSkinIconUI::Kind::Unit);
  icon->InitializeHeroSkin(nullptr, 4);
  EXPECT_EQ(icon->SkinKind(), RankingOwnedSkinIconUI::Kind::Unit) << "no skin data, nothing changes";
  engine::Object::DestroyImmediate(go);
}

class DailyScoreTooltipTest : public support::EngineTest {};

TEST_F(DailyScoreTooltipTest, EachDayIsOneLineInItsColours) {
  game::DailyScoreTooltip& tooltip = *engine::GameObject::Create("Tooltip")->AddComponent<game::DailyScoreTooltip>();
  std::vector<game::HordeDailyScore> scores = {{1, "", 0}, {2, "", -1}, {3, "", 12345}};
  const std::string text = tooltip.BuildDailyScoreText(scores);
  using game::LocalizationManager;
  const std::string expected =
      "<size=30><color=#C9FFFC>" + LocalizationManager::GetLocalizedText("daily_score_status") + "</color></size>\n" +
      "<color=#FFFFFF>" + LocalizationManager::GetLocalizedTextFormat("day_label_format", "1") +
      "</color> <color=#888888>" + LocalizationManager::GetLocalizedText("score_no_record") + "</color>\n" +
      "<color=#666666>" + LocalizationManager::GetLocalizedTextFormat("day_label_format", "2") +
      "</color> <color=#666666>" + LocalizationManager::GetLocalizedText("score_locked") + "</color>\n" +
      "<color=#FFFFFF>" + LocalizationManager::GetLocalizedTextFormat("day_label_format", "3") +
      "</color> <color=#00FF00>" + LocalizationManager::GetLocalizedTextFormat("score_points_format", "12,345") +
      "</color>\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(tooltip.BuildDailyScoreText({}), LocalizationManager::GetLocalizedText("no_score_data"));
}


// The other boards' stands and rows wear the first three places' medals as the stage board does:
// the race tower's, the punch king's (board and season result), the horde's season result and the
// curtain call's previous season (stands), the punch king's and the curtain call's rows.
class BoardMedalsTest : public test_social::SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    game::RaceTowerScreenTemplates::RegisterAll();
    game::PunchKingScreenTemplates::RegisterAll();
    game::HordeScreenTemplates::RegisterAll();
    game::CurtainCallTemplates::RegisterAll();
  }
  static ::testing::AssertionResult IsMedal(const std::shared_ptr<const engine::Sprite>& sprite, int rank) {
    if (sprite == nullptr) return ::testing::AssertionFailure() << "a medal without its picture";
    const std::string want = "medal_place" + std::to_string(rank);
    if (sprite->name().find(want) == std::string::npos)
      return ::testing::AssertionFailure() << "the medal shows " << sprite->name() << ", not " << want;
    return ::testing::AssertionSuccess();
  }
  // Where the element at `path` under `root` is drawn; an empty rect (and a failure) when it is missing.
  static engine::Rect WorldRectAt(engine::Transform& root, const char* path) {
    engine::Transform* found = root.Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? found->GetComponent<engine::RectTransform>()->WorldRect() : engine::Rect{};
  }
  static ::testing::AssertionResult IsMedal(const engine::Image* image, int rank) {
    if (image == nullptr) return ::testing::AssertionFailure() << "no medal";
    return IsMedal(image->sprite(), rank);
  }
};

TEST_F(BoardMedalsTest, EachBoardsFirstThreeStandsWearTheirMedalsInPlaceOfANumber) {
  for (const char* path : {"UI/RaceTowerRankingPopup", "UI/PunchKingRankingPopup", "UI/PunchKingRankRewardPopupUI",
                           "UI/HordeRankRewardPopupUI", "UI/CurtainCallPrevSeasonRewardPopup"}) {
    SCOPED_TRACE(path);
    engine::GameObject* root = engine::Object::Instantiate(path);
    ASSERT_NE(root, nullptr);
    const std::vector<game::BaseTopRankSlot*> stands = root->GetComponentsInChildren<game::BaseTopRankSlot>(true);
    ASSERT_EQ(stands.size(), 3u);
    std::set<int> ranks;
    for (game::BaseTopRankSlot* stand : stands) {
      const std::string& name = stand->gameObject()->name();
      const size_t digit = name.find_first_of("123");
      ASSERT_NE(digit, std::string::npos) << name;
      const int rank = name[digit] - '0';
      ranks.insert(rank);
      engine::Transform* medal = stand->transform()->Find("RankMedal");
      ASSERT_NE(medal, nullptr) << name;
      EXPECT_TRUE(IsMedal(medal->GetComponent<engine::Image>(), rank)) << name;
      for (engine::Text* text : stand->GetComponentsInChildren<engine::Text>(true))
        EXPECT_NE(text->text(), std::to_string(rank)) << name << ": a bare number beside the medal";
    }
    EXPECT_EQ(ranks, (std::set<int>{1, 2, 3}));
    engine::Object::DestroyImmediate(root);
  }
}

// The tower's rank reward row wears the three medals: a band of one podium rank shows its medal
// in place of its number; any other band, or a podium band of a row without its medal, the number.
TEST_F(BoardMedalsTest, TheTowerRankRewardRowWearsAPodiumBandsMedal) {
  engine::GameObject* go = engine::Object::Instantiate(game::RaceTowerScreenTemplates::RANK_REWARD_SLOT_PATH);
  ASSERT_NE(go, nullptr);
  auto* slot = go->GetComponent<game::RaceTowerRankRewardSlot>();
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->_topRankSprites.size(), 3u);
  for (int rank = 1; rank <= 3; ++rank)
    EXPECT_TRUE(IsMedal(slot->_topRankSprites[static_cast<size_t>(rank - 1)], rank)) << "rank " << rank;
  const auto shipped = slot->_topRankSprites;
  const struct {
    int32_t start, end;
    size_t sprites;
    bool medal;
  } bands[] = {{1, 1, 3, true}, {3, 3, 3, true}, {4, 4, 3, false}, {1, 3, 3, false}, {3, 3, 2, false}};
  for (const auto& c : bands) {
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end) + " with " + std::to_string(c.sprites));
    slot->_topRankSprites.assign(shipped.begin(), shipped.begin() + static_cast<std::ptrdiff_t>(c.sprites));
    game::RaceTowerRankRewardDataSO band;
    band.rankStart = c.start;
    band.rankEnd = c.end;
    slot->Setup(band, nullptr);
    EXPECT_EQ(slot->_rankBadgeImage->gameObject()->activeSelf(), c.medal);
    EXPECT_EQ(slot->_rankRangeText->gameObject()->activeSelf(), !c.medal);
    if (c.medal) {
      EXPECT_TRUE(IsMedal(slot->_rankBadgeImage.Get(), c.start));
    }
  }
  engine::Object::DestroyImmediate(go);
}

TEST_F(BoardMedalsTest, PunchKingAndCurtainCallRowsWearTheFirstThreeMedalsOverTheNumber) {
  engine::GameObject* punch = engine::Object::Instantiate(game::PunchKingScreenTemplates::RANKING_SLOT_PATH);
  ASSERT_NE(punch, nullptr);
  auto* pkRow = punch->GetComponent<game::PunchKingRankingSlot>();
  ASSERT_NE(pkRow, nullptr);
  ASSERT_EQ(pkRow->_topRankingSprites.size(), 3u);
  for (int rank = 1; rank <= 3; ++rank)
    EXPECT_TRUE(IsMedal(pkRow->_topRankingSprites[static_cast<size_t>(rank - 1)], rank)) << "punch king row, rank " << rank;
  EXPECT_GT(pkRow->_topRankingImage->transform()->GetSiblingIndex(), pkRow->_rankText->transform()->GetSiblingIndex())
      << "the medal is drawn over the number";

  engine::GameObject* curtain = engine::Object::Instantiate(game::CurtainCallTemplates::RANKING_ROW_PATH);
  ASSERT_NE(curtain, nullptr);
  auto* ccRow = curtain->GetComponent<game::RankingDisplaySlot>();
  ASSERT_NE(ccRow, nullptr);
  for (int rank = 1; rank <= 4; ++rank) {
    ccRow->SetTopRankingImage(rank);
    engine::Image* medal = ccRow->_topRankingImage.Get();
    EXPECT_EQ(medal->gameObject()->activeSelf(), rank <= 3) << "curtain call row, rank " << rank;
    if (rank <= 3) {
      EXPECT_TRUE(IsMedal(medal, rank)) << "curtain call row, rank " << rank;
    }
  }
  EXPECT_GT(ccRow->_topRankingImage->transform()->GetSiblingIndex(), ccRow->_rankingText->transform()->GetSiblingIndex());
  engine::Object::DestroyImmediate(punch);
  engine::Object::DestroyImmediate(curtain);
}

// A mode's board opened over the dungeon list lays one veil over the screens below, as any popup
// over a popup does: the UI check sees no second dim turning the list black.
TEST_F(BoardMedalsTest, ABoardOpenedOverTheDungeonListShowsOneDim) {
  game::DungeonTemplates::RegisterAll();
  const auto stackedDims = [] {
    std::string lines;
    for (const engine::UiFinding& finding : game::GameUiCheck::Run())
      if (finding.kind == engine::UiFindingKind::StackedDims) lines += finding.Line() + "\n";
    return lines;
  };
  const auto overTheList = [&](const char* name, auto open, auto close) {
    SCOPED_TRACE(name);
    ASSERT_NE(ui().Show<game::DungeonSelectUI>(), nullptr);
    RunFrames(2);
    ASSERT_TRUE(open());
    RunFrames(3);
    EXPECT_EQ(stackedDims(), "");
    close();
    ui().Hide<game::DungeonSelectUI>();
    RunFrames(3);
  };
  overTheList(
      "race tower", [&] { return ui().Show<game::RaceTowerRankingPopup>() != nullptr; },
      [&] { ui().Hide<game::RaceTowerRankingPopup>(); });
  overTheList(
      "punch king", [&] { return ui().Show<game::PunchKingRankingPopup>() != nullptr; },
      [&] { ui().Hide<game::PunchKingRankingPopup>(); });
}

// The walk over the screens judges a board that asks the server as it opens with the server's
// answer. A request counts as outstanding from the moment it is asked, while it waits for the end
// of its frame and its queue turn with nothing on the wire yet, until its caller has the reply;
// the board is not looked at while it still reads "Loading".
TEST_F(RankingBoardTest, TheScreenWalkLooksAtTheKingsBoardOnceTheServerHasAnswered) {
  StartPlayer();
  game::PunchKingScreenTemplates::RegisterAll();
  ASSERT_TRUE(Pump([] { return !game::ScreenWalk::RepliesOutstanding(); })) << "the start-up's own requests";
  engine::Task<std::optional<game::ServerResponse<game::PunchKingGetRankResponse>>> asked =
      server->GetPunchKingRankingAsync();
  EXPECT_TRUE(game::ScreenWalk::RepliesOutstanding()) << "asked, not yet on the wire";
  ASSERT_TRUE(Pump([&] { return asked.IsCompleted(); }));
  EXPECT_FALSE(game::ScreenWalk::RepliesOutstanding()) << "answered and handed over";

  game::ScreenWalk walk;
  engine::Task<game::ScreenWalk::Opening> opening = walk.OpenAsync("PunchKingRankingPopup");
  ASSERT_TRUE(Pump([&] { return opening.IsCompleted(); }));
  ASSERT_EQ(opening.GetResult(), game::ScreenWalk::Opening::Open);
  auto* popup = dynamic_cast<game::PunchKingRankingPopup*>(walk.Screen());
  ASSERT_NE(popup, nullptr);
  engine::Text* status = popup->_rankingStatusText.Get();
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->gameObject()->activeSelf()) << "judged while it read \"" << status->text() << "\"";
  engine::Task<> closing = walk.CloseAsync();
  ASSERT_TRUE(Pump([&] { return closing.IsCompleted(); }));
}

// The punch king board closes up around a short list with the player's own line close under it,
// its places nobody holds read "-", and each tab fits the panel afresh: the reward tab takes its
// own rows' room and the ranking tab comes back at the height it had.
TEST_F(BoardMedalsTest, ThePunchKingBoardClosesUpAroundAShortListOnEachTab) {
  game::PunchKingRankingResult alpha;
  alpha.rank = 1;
  alpha.gamerId = "alpha-id";  // the server's rows always carry one; a row without it is an empty place
  alpha.nick_name = "Alpha";
  alpha.max_damage = 4000;
  game::PunchKingPrevRankingInfo previous;
  previous.rankingResult = std::vector<game::PunchKingRankingResult>{alpha};
  auto* popup = ui().Show<game::PunchKingRankingPopup>(game::UIParams{previous});
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  engine::Transform* root = popup->transform();
  const auto box = [&](const char* path) { return WorldRectAt(*root, path); };
  const engine::Rect panel = box("Box");
  EXPECT_LT(panel.height, 1400.0f) << "the panel keeps the room of a full list";
  engine::Transform* list = root->Find("Box/RankingTabContent/RankingScrollContent");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 1);
  const engine::Rect row = list->GetChild(0)->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect mine = box("Box/MyRankingTransform");
  EXPECT_GE(row.yMin(), mine.yMax()) << "the own line stands under the list";
  EXPECT_LT(row.yMin() - mine.yMax(), 120.0f) << "an empty band between the list and the own line";
  EXPECT_GE(mine.yMin(), panel.yMin()) << "the own line stands in the panel";
  for (const char* name : {"Box/RankingTabContent/TopRankArea/Top2Slot/UserNameText",
                           "Box/RankingTabContent/TopRankArea/Top3Slot/UserNameText"})
    EXPECT_EQ(TextAt(popup->gameObject(), name), "-") << name;
  EXPECT_EQ(TextAt(popup->gameObject(), "Box/RankingTabContent/TopRankArea/Top1Slot/UserNameText"), "Alpha");

  popup->SwitchTab(game::PunchKingRankingPopup::TabType::Reward);
  RunFrames(2);
  const engine::Rect rewardList = box("Box/RewardTabContent/RewardScrollContent");
  EXPECT_GE(rewardList.yMin(), box("Box").yMin()) << "the reward list stands in the panel";
  popup->SwitchTab(game::PunchKingRankingPopup::TabType::Ranking);
  RunFrames(2);
  EXPECT_NEAR(box("Box").height, panel.height, 0.5f) << "the ranking tab fits as it did";
  EXPECT_NEAR(box("Box/MyRankingTransform").yMax(), mine.yMax(), 0.5f);
}

// The tower ranking's race tabs show which tower's board is in front: its tab lit, the others
// dimmed, following a tap on another race.
TEST_F(BoardMedalsTest, TheTowerRankingLightsTheTabOfTheRaceShown) {
  auto* popup = ui().Show<game::RaceTowerRankingPopup>(game::UIParams{game::EUnitRaceType::Machine});
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  const auto lit = [popup] {
    std::vector<size_t> indices;
    for (size_t i = 0; i < popup->_raceTabImages.size(); ++i) {
      engine::Image* image = popup->_raceTabImages[i].Get();
      if (image != nullptr && image->sprite() != nullptr && image->sprite() == popup->_selectedRaceSprite) indices.push_back(i);
    }
    return indices;
  };
  ASSERT_EQ(popup->_raceTabImages.size(), game::RaceTowerUtility::AllRaceTypes.size());
  ASSERT_NE(popup->_selectedRaceSprite, nullptr);
  ASSERT_NE(popup->_unselectedRaceSprite, nullptr);
  EXPECT_NE(popup->_selectedRaceSprite, popup->_unselectedRaceSprite);
  EXPECT_EQ(lit(), (std::vector<size_t>{1})) << "Machine, the second tower";
  for (size_t i = 0; i < popup->_raceTabImages.size(); ++i) {
    if (i != 1) {
      EXPECT_EQ(popup->_raceTabImages[i].Get()->sprite(), popup->_unselectedRaceSprite) << i;
    }
  }
  popup->OnRaceTabClicked(game::EUnitRaceType::Ancient);
  RunFrames(2);
  EXPECT_EQ(lit(), (std::vector<size_t>{4})) << "Ancient, the fifth tower";
  ui().Hide<game::RaceTowerRankingPopup>();
  RunFrames(3);

  // The achievements' tower tabs are the same row, handed the same two frames.
  engine::GameObject* built = engine::Object::Instantiate("UI/RaceTowerAchievePopup");
  ASSERT_NE(built, nullptr);
  auto* achievements = built->GetComponent<game::RaceTowerAchievePopup>();
  ASSERT_NE(achievements, nullptr);
  EXPECT_NE(achievements->_selectedSprite, nullptr);
  EXPECT_NE(achievements->_unselectedSprite, nullptr);
  EXPECT_NE(achievements->_selectedSprite, achievements->_unselectedSprite);
  engine::Object::DestroyImmediate(built);
}

// Last season's reward popup is filled by the lobby from its enter reply before its first frame;
// shown without one it has no season to show and leaves instead of standing empty ("-" on every
// stand, no rank, no reward). With a season it stays.
TEST_F(BoardMedalsTest, TheKingsSeasonRewardShownWithoutASeasonLeaves) {
  ASSERT_NE(ui().Show<game::PunchKingRankRewardPopupUI>(), nullptr);
  RunFrames(5);
  EXPECT_EQ(ui().IsOpened<game::PunchKingRankRewardPopupUI>(), nullptr) << "an empty season popup stays open";
  // The walk over the screens sees it leave, even while its closing is still drawn.
  game::ScreenWalk walk;
  engine::Task<game::ScreenWalk::Opening> opening = walk.OpenAsync("PunchKingRankRewardPopupUI");
  ASSERT_TRUE(Pump([&] { return opening.IsCompleted(); }));
  EXPECT_EQ(opening.GetResult(), game::ScreenWalk::Opening::ClosedItself);
  engine::Task<> closing = walk.CloseAsync();
  ASSERT_TRUE(Pump([&] { return closing.IsCompleted(); }));
  RunFrames(40);

  auto* dungeon = engine::GameObject::Create("PunchKingDungeonManager")->AddComponent<game::PunchKingDungeonManager>();
  locator.Put<game::PunchKingDungeonManager>(dungeon);
  dungeon->SetRankingRows({{1, ECurrencyType::Gem, 300, ECurrencyType::Gold, 0, ECurrencyType::Gold, 0}});
  game::PunchKingEnterResponse reply;
  reply.prevMyRank = 1;
  reply.prevSeasonStartTime = "2025-01-03T00:00:00Z";
  reply.prevSeasonEndTime = "2025-01-09T23:59:59Z";
  game::PunchKingRankingResult top;
  top.rank = 1;
  top.gamerId = "alpha-id";
  top.nick_name = "Alpha";
  reply.prevRankingInfo = game::PunchKingPrevRankingInfo{};
  reply.prevRankingInfo->rankingResult = std::vector<game::PunchKingRankingResult>{top};
  auto* popup = ui().Show<game::PunchKingRankRewardPopupUI>();
  ASSERT_NE(popup, nullptr);
  popup->ShowRankRewardPopup(reply, {});
  RunFrames(5);
  EXPECT_EQ(ui().IsOpened<game::PunchKingRankRewardPopupUI>(), popup) << "a season's popup left";
  ui().Hide<game::PunchKingRankRewardPopupUI>();
  RunFrames(3);
  locator.Put<game::PunchKingDungeonManager>(nullptr);
  engine::Object::DestroyImmediate(dungeon->gameObject());
}

// The race tower board closes up around a short list with the player's own line close under it;
// another tab's page gets the board's full room back, and the ranking tab fits as it did. The
// board's opening load asks the server; its reply lands after the list was shown again from the
// kept reply, and is dropped as stale rather than overwriting the list (and the fit) shown.
TEST_F(BoardMedalsTest, TheRaceTowerBoardClosesUpAroundAShortList) {
  engine::GameObject* built = engine::Object::Instantiate("UI/RaceTowerRankingPopup");
  ASSERT_NE(built, nullptr);
  const float fullHeight = built->transform()->Find("Box")->GetComponent<engine::RectTransform>()->sizeDelta().y;
  engine::Object::DestroyImmediate(built);

  auto* popup = ui().Show<game::RaceTowerRankingPopup>();
  ASSERT_NE(popup, nullptr);
  game::RaceTowerRankingPanel* panel = popup->_rankingPanel.Get();
  ASSERT_NE(panel, nullptr);
  game::RaceTowerRankResponse reply;
  reply.ranking.emplace();
  for (int rank = 1; rank <= 2; ++rank) {
    game::RaceTowerRankingItem row;
    row.rank = rank;
    row.gamerId = "racer-" + std::to_string(rank);
    row.nick_name = "Racer" + std::to_string(rank);
    row.stage = 30 - rank;
    reply.ranking->push_back(row);
  }
  reply.myRank = 2;
  reply.myStage = 28;
  panel->CacheResponse(popup->CurrentRaceType(), reply);
  popup->ShowTab(game::ERaceTowerRankTab::Ranking, popup->CurrentRaceType());
  // The opening load still waits for the server; its reply lands only after the list was
  // shown from the kept reply.
  ASSERT_EQ(panel->RepliesAwaited(), 1) << "the board's opening load asks the server";
  ASSERT_TRUE(Pump([&] { return panel->RepliesAwaited() == 0; })) << "the opening load's reply lands";
  RunFrames(3);
  ASSERT_EQ(panel->ShownRowCount(), 2);
  ASSERT_EQ(panel->RankingItems().size(), 2u) << "the stale reply left the list shown";

  engine::Transform* root = popup->transform();
  const auto box = [&](const char* path) { return WorldRectAt(*root, path); };
  const engine::Rect board = box("Box");
  EXPECT_LT(board.height, fullHeight - 200.0f) << "the board keeps the room of a full list";
  engine::Transform* list = panel->_loopGridView.Get();
  const engine::Rect last = list->GetChild(1)->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect mine = box("Box/RankingPanel/MyRankingSlot");
  EXPECT_GE(last.yMin(), mine.yMax()) << "the own line stands under the list";
  EXPECT_LT(last.yMin() - mine.yMax(), 120.0f) << "an empty band between the list and the own line";
  EXPECT_GE(mine.yMin(), board.yMin()) << "the own line stands in the board";
  EXPECT_GE(box("Box/RankingPanel/LoopGridView").yMin(), board.yMin()) << "the list stands in the board";

  popup->ShowTab(game::ERaceTowerRankTab::RankReward, popup->CurrentRaceType());
  RunFrames(2);
  EXPECT_NEAR(box("Box").height, fullHeight, 0.5f) << "the reward page gets the board's full room";
  popup->ShowTab(game::ERaceTowerRankTab::Ranking, popup->CurrentRaceType());
  RunFrames(2);
  EXPECT_NEAR(box("Box").height, board.height, 0.5f) << "the ranking tab fits as it did";
  EXPECT_NEAR(box("Box/RankingPanel/MyRankingSlot").yMax(), mine.yMax(), 0.5f);
  ui().Hide<game::RaceTowerRankingPopup>();
}

// Switching race while the first race's ranking is still on its way: the late reply is not shown
// over the race now chosen, but it is kept, so going back to the first race draws it at once
// without asking the server again. Closing the board drops what it kept.
TEST_F(BoardMedalsTest, TheRaceTowerBoardKeepsALateReplyForItsRaceWithoutShowingIt) {
  auto* popup = ui().Show<game::RaceTowerRankingPopup>();
  ASSERT_NE(popup, nullptr);
  game::RaceTowerRankingPanel* panel = popup->_rankingPanel.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->RepliesAwaited(), 1) << "the board's opening load asks the server for Human";
  popup->OnRaceTabClicked(game::EUnitRaceType::Machine);
  ASSERT_EQ(panel->RepliesAwaited(), 2) << "Machine is asked while Human's reply is on its way";
  ASSERT_TRUE(Pump([&] { return panel->RepliesAwaited() == 0; })) << "both replies land";
  popup->OnRaceTabClicked(game::EUnitRaceType::Human);
  EXPECT_EQ(panel->RepliesAwaited(), 0) << "Human's late reply was kept and is drawn without a new request";
  popup->OnRaceTabClicked(game::EUnitRaceType::Machine);
  EXPECT_EQ(panel->RepliesAwaited(), 0) << "Machine's reply was kept too";

  ui().Hide<game::RaceTowerRankingPopup>();
  RunFrames(2);
  popup = ui().Show<game::RaceTowerRankingPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_rankingPanel.Get()->RepliesAwaited(), 1) << "a board opened again asks afresh";
  ASSERT_TRUE(Pump([&] { return popup->_rankingPanel.Get()->RepliesAwaited() == 0; }));
  ui().Hide<game::RaceTowerRankingPopup>();
}

}  // namespace
