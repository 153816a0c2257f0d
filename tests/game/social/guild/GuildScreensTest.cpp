// The guild screens against the in-process peer seeded with the shipped guild world
// (tools/devserver/fixtures/guilds.json): Defenders (1, FREE) led by Aldric with Brenna and Corin;
// Sentinels (2, APPROVAL, full) led by Dagny; Fenwick without a guild. The pure rules of the
// screens (formats, the name rule, the guard, member order, a withdrawal's reply) come first.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/FaultHooks.h"
#include "devserver/WorldFixture.h"
#include "support/WorldFixtureFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "game/battle/minions/MinionManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/SocialPeerFixture.h"
#include "game/social/guild/GuildWorldPlayers.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/social/guild/ui/activities/GuildDiscountPopup.h"
#include "game/social/guild/ui/activities/GuildMissionPopup.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/social/guild/ui/management/GuildCreatePopup.h"
#include "game/social/guild/ui/management/GuildSearchComponent.h"
#include "game/social/guild/ui/GuildEntryRouter.h"
#include "game/social/guild/ui/hall/GuildContributionPopup.h"
#include "game/social/guild/ui/hall/GuildHallUI.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/management/GuildIconChoicePopup.h"
#include "game/social/guild/ui/management/GuildJoinPopup.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/social/guild/ui/management/GuildJoinRequestManagementPopup.h"
#include "game/social/guild/ui/management/GuildJoinSlot.h"
#include "game/social/guild/ui/management/GuildRankingPopup.h"
#include "game/social/guild/ui/management/GuildRankingSlot.h"
#include "game/social/guild/ui/hall/GuildLobbyMemberWanderSlot.h"
#include "game/social/guild/ui/hall/GuildLobbyMemberWanderer.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/social/guild/ui/management/GuildManagementPopup.h"
#include "game/social/guild/ui/hall/GuildMemberSlot.h"
#include "game/social/guild/ui/management/GuildNicknameGate.h"
#include "game/social/guild/ui/management/GuildPersonnelOfficeUI.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/guild/ui/raid/MinionRentalFlag.h"
#include "game/social/guild/core/GuildRentalRecords.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/core/messages/GuildMessages.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "game/social/profile/NicknameChangePopupUI.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/social/profile/ProfilePopupUI.h"
#include "game/social/account/AccountManagementPopupUI.h"
#include "game/social/account/CouponInputPopupUI.h"
#include "game/social/guild/ui/chat/GuildChatSlots.h"
#include "game/social/guild/ui/chat/GuildGiftBoxPopup.h"
#include "engine/localization/LocalizationService.h"
#include "engine/object/Template.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/UITemplates.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/social/guild/ui/activities/GuildQuestPanel.h"
#include "game/social/guild/ui/activities/GuildQuestSlot.h"
#include "support/LayoutBoxes.h"
#include "support/ScopedLocale.h"
#include "support/ShippedProfileCatalogues.h"

namespace {

using namespace test_social;

using game::GuildUtils;
using Loc = game::LocalizationManager;

class GuildScreens : public test_social::SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    game::GuildScreenTemplates::RegisterAll();
    devserver::DevServerOptions options;
    options.worldFixture = GuildWorld();
    peer.emplace(options);
    _urlEnv.reset();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    ui().HideAllSubUI().Forget();
    RunFrames(3);
    SocialPeerTest::TearDown();
  }

  // Logs in as the device's account with a guild manager, unlocked guilds and a nickname set
  // `nicknameChanges` times.
  void Become(const char* device, int nicknameChanges = 1) {
    StopRuntime();
    server->Cleanup();
    game::AuthTokenHelper::ClearAuthData();
    ResetStores();
    std::ofstream(std::filesystem::path(_dataDir.Path()) / "device-id") << device;
    engine::DeviceInfo::ResetForTests();
    LogIn();
    guild = Make<game::GuildManager>();
    Init(*guild);
    unlocks = Make<game::ContentUnlockManager>();
    unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::UI_Guild)});
    player = Make<game::PlayerDataManager>();
    for (int i = 0; i < nicknameChanges; ++i) player->IncrementNicknameChangeCount();
  }
  // Runs frames until the requests the last action started (and those their replies started)
  // have come back.
  void Settle() {
    for (int round = 0; round < 4; ++round) {
      int quiet = 0;
      ASSERT_TRUE(PumpWithWorker([&] {
        quiet = engine::net::HttpClient::Current().InFlight() == 0 ? quiet + 1 : 0;
        return quiet > 10;
      }));
    }
  }
  // Runs frames until the toast on screen shows the key's text.
  bool ToastShows(const std::string& key) {
    const std::string text = Loc::GetLocalizedText(key);
    return PumpWithWorker([&] {
      auto* toasts = game::FindRootManager<game::ToastManager>();
      game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
      return view != nullptr && view->messageText && view->messageText->text() == text;
    });
  }
  // Counts the nickname changes announced while the test lives (unsubscribe at its end).
  void SubscribeNicknameAnnouncements(int& announced) {
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->Subscribe<game::ProfileChangedEventData>(
        this, std::function<void(const game::ProfileChangedEventData&)>(
                  [&announced](const game::ProfileChangedEventData& e) { announced += e.NicknameChanged ? 1 : 0; }));
  }
  game::NicknameChangePopupUI* OpenNicknamePopup() {
    auto* popup = ui().Show<game::NicknameChangePopupUI>();
    RunFrames(2);
    return popup;
  }
  template <class T>
  T* Opened() {
    return dynamic_cast<T*>(ui().IsOpened<T>());
  }
  // The guild lobby a member of the Defenders reaches through the guild's entry.
  game::GuildLobbyUI* EnterLobbyAsCorin() {
    Become(CORIN);
    game::GuildEntryRouter::EnterAsync().Forget();
    Settle();
    return Opened<game::GuildLobbyUI>();
  }

  int32_t Count(const std::string& path) {
    int32_t n = 0;
    for (const auto& line : Journal())
      if (line["path"] == path) ++n;
    return n;
  }

  std::shared_ptr<game::GuildManager> guild;
  std::shared_ptr<game::ContentUnlockManager> unlocks;
  std::shared_ptr<game::PlayerDataManager> player;
};

// ---- pure rules

TEST(GuildUtilsRules, CombatPowerFormatsThroughSinglePrecision) {
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "0"}, {9999, "9,999"}, {10000, "10.0K"}, {12345, "12.3K"}, {999999, "1000.0K"}, {1000000, "1.0M"}, {2500000, "2.5M"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(GuildUtils::FormatCombatPower(value), text) << value;
}

TEST(GuildUtilsRules, OneNameRuleCountsUtf16UnitsAndAllowsOnlyAsciiLettersAndDigits) {
  struct Case {
    std::string name;
    bool valid;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"", false, "guild_name_empty"},         {"A", false, "guild_name_length"},
      {"Ab", true, ""},                        {"Abcdefgh", true, ""},  // 8 units
      {"Abcdefghi", false, "guild_name_length"},                          // 9 units
      {"Ab cd", false, "guild_name_format"},   {"길드", false, "guild_name_format"},
      // Four Hangul syllables are 12 bytes but 4 units: the length passes, the letters do not.
      {"길드길드", false, "guild_name_format"},
      // Five emoji are 20 bytes, 5 characters but 10 UTF-16 units, as the server counts them.
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false, "guild_name_length"},
  };
  for (const Case& c : cases) {
    std::string key;
    EXPECT_EQ(GuildUtils::IsNameValid(c.name, key), c.valid) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
  }
}

TEST(GuildUtilsRules, MembersOrderActiveFirstThenRankThenContribution) {
  auto member = [](std::string id, bool active, game::EGuildMemberRank rank, int64_t contribution) {
    game::GuildMember m;
    m.GamerId = std::move(id);
    m.IsActive = active;
    m.Rank = rank;
    m.TotalContribution = contribution;
    return m;
  };
  std::vector<game::GuildMember> members = {member("idle-leader", false, game::EGuildMemberRank::LEADER, 900),
                                            member("low", true, game::EGuildMemberRank::MEMBER, 10),
                                            member("sub", true, game::EGuildMemberRank::SUB_LEADER, 0),
                                            member("high", true, game::EGuildMemberRank::MEMBER, 500)};
  std::stable_sort(members.begin(), members.end(),
                   [](const auto& a, const auto& b) { return GuildUtils::CompareMembers(a, b) < 0; });
  std::vector<std::string> order;
  for (const auto& m : members) order.push_back(m.GamerId);
  EXPECT_EQ(order, (std::vector<std::string>{"sub", "high", "low", "idle-leader"}));
}

TEST(GuildUtilsRules, AWithdrawalAnsweredWithoutErrorFreesItsRowWhateverItsCanceledSays) {
  using Response = game::ServerResponse<game::GuildCancelJoinRequestResponse>;
  using Reply = std::optional<Response>;
  auto with = [](bool canceled) {
    Response response;
    response.data = game::GuildCancelJoinRequestResponse{};
    response.data->canceled = canceled;
    return Reply(response);
  };
  EXPECT_TRUE(game::GuildJoinPopup::IsWithdrawConfirmed(with(true)));
  EXPECT_TRUE(game::GuildJoinPopup::IsWithdrawConfirmed(with(false))) << "a reply that does not say canceled";
  Response empty;
  EXPECT_TRUE(game::GuildJoinPopup::IsWithdrawConfirmed(Reply(empty))) << "a reply without data";
  EXPECT_FALSE(game::GuildJoinPopup::IsWithdrawConfirmed(Response::MakeError("refused")));
  EXPECT_FALSE(game::GuildJoinPopup::IsWithdrawConfirmed(Reply{}));
}

TEST(GuildUtilsRules, ASearchKeywordIsAGuildNumberOnlyWhenItIsOneSignedDecimalWithin32Bits) {
  struct Case {
    const char* keyword;
    std::optional<int32_t> number;
  };
  const Case cases[] = {
      {"42", 42},           {"-12", -12},         {"+7", 7},
      {"2147483647", 2147483647},                 {"-2147483648", INT32_MIN},
      {"2147483648", {}},   {"+-5", {}},          {"-+5", {}},
      {"++5", {}},          {"+", {}},            {"-", {}},
      {"12a", {}},          {"a12", {}},          {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::GuildSearchComponent::ParseGuildNumber(c.keyword), c.number) << '"' << c.keyword << '"';
}

TEST_F(GuildScreens, RunGuardedAsyncDropsASecondActionAndAFailureReleasesTheKey) {
  int runs = 0;
  engine::TaskCompletionSource<> gate;
  const int key = 0;
  auto held = [&]() -> engine::Task<> {
    ++runs;
    co_await gate.GetTask();
  };
  GuildUtils::RunGuardedAsync(&key, held);
  GuildUtils::RunGuardedAsync(&key, held);
  EXPECT_EQ(runs, 1) << "the second tap is dropped";
  EXPECT_TRUE(GuildUtils::IsInFlight(&key));
  gate.TrySetResult();
  RunFrames(2);
  EXPECT_FALSE(GuildUtils::IsInFlight(&key));
  auto failing = [&]() -> engine::Task<> {
    ++runs;
    throw std::runtime_error("refused");
    co_return;
  };
  GuildUtils::RunGuardedAsync(&key, failing);
  RunFrames(2);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(GuildUtils::IsInFlight(&key)) << "a failure releases the key";
  auto quick = [&]() -> engine::Task<> {
    ++runs;
    co_return;
  };
  GuildUtils::RunGuardedAsync(nullptr, quick);
  GuildUtils::RunGuardedAsync(nullptr, quick);
  EXPECT_EQ(runs, 4) << "no key, no guard";
}

TEST_F(GuildScreens, RelativeTimesAtTheirBoundaries) {
  const engine::DateTime now = GuildUtils::NowUtc();
  auto ago = [&](int64_t seconds) { return engine::DateTime(now.Ticks() - seconds * engine::TimeSpan::TicksPerSecond, engine::DateTimeKind::Utc); };
  EXPECT_EQ(GuildUtils::FormatRelativeTimeFromUtc(engine::DateTime::MinValue(), 7), "");
  EXPECT_EQ(GuildUtils::FormatRelativeTimeFromUtc(ago(-600), 7), Loc::GetLocalizedTextFormat("clan_time_ago_minutes", 0));
  EXPECT_EQ(GuildUtils::FormatRelativeTimeFromUtc(ago(59 * 60 + 59), 7), Loc::GetLocalizedTextFormat("clan_time_ago_minutes", 59));
  EXPECT_EQ(GuildUtils::FormatRelativeTimeFromUtc(ago(24 * 3600), 7), Loc::GetLocalizedTextFormat("time_ago_days", 1));
  EXPECT_EQ(GuildUtils::FormatRelativeTimeFromUtc(ago(45 * 86400), 30), Loc::GetLocalizedTextFormat("time_ago_days", 30));
  EXPECT_EQ(GuildUtils::FormatRelativeTimeFromUtc(ago(45 * 86400), 0), Loc::GetLocalizedTextFormat("time_ago_days", 45));
  EXPECT_EQ(Loc::GetLocalizedTextFormat("clan_time_ago_minutes", 59), "59 min ago");
}

// ---- the router and the gate

TEST_F(GuildScreens, TheRouterOpensTheListOrTheLobbyByTheGuildAndStopsWhenLocked) {
  Become(FENWICK);
  unlocks->LockContent(game::EContentType::UI_Guild);
  game::GuildEntryRouter::EnterAsync().Forget();
  EXPECT_TRUE(ToastShows("guild_require_level_25"));
  EXPECT_EQ(Opened<game::GuildJoinPopup>(), nullptr);
  EXPECT_EQ(Opened<game::GuildLobbyUI>(), nullptr);

  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::UI_Guild)});
  game::GuildEntryRouter::OpenLobbyDirect();  // no guild: the full entry
  Settle();
  EXPECT_NE(Opened<game::GuildJoinPopup>(), nullptr);
  EXPECT_EQ(Opened<game::GuildLobbyUI>(), nullptr);
}

// The guild's screens leave the bottom bar to the way in: opened alone, neither the guild list
// nor the guild's lobby moves the selection, nor does closing them some other way; the Guild tab's
// tap lights the tab before it enters, and the list's and the lobby's close buttons hand the bar
// back to the Lobby tab.
TEST_F(GuildScreens, TheGuildScreensLeaveTheBottomBarToTheWayIn) {
  Become(CORIN);
  game::LobbyTemplates::RegisterAll();
  auto* tabs = dynamic_cast<game::BottomTabHUD*>(ui().Show<game::BottomTabHUD>());
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  ASSERT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby);
  ui().Show<game::GuildJoinPopup>();
  Settle();
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby) << "the list opened alone";
  ui().Hide<game::GuildJoinPopup>();
  ui().Show<game::GuildLobbyUI>();
  Settle();
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby) << "the lobby opened alone";
  ui().Hide<game::GuildLobbyUI>();
  RunFrames(4);

  tabs->OnTabClicked(game::EBottomTabType::Guild);
  Settle();
  ASSERT_NE(Opened<game::GuildLobbyUI>(), nullptr) << "a member's tap enters the guild's lobby";
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Guild);
  ui().Hide<game::GuildLobbyUI>();  // the back key
  RunFrames(4);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Guild) << "only the close button hands the bar back";
  game::GuildEntryRouter::OpenLobbyDirect();
  Settle();
  auto* lobby = Opened<game::GuildLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  lobby->_closeButton->onClick.Invoke();
  RunFrames(4);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby);

  tabs->SetBottomTab(game::EBottomTabType::Guild);
  auto* popup = ui().Show<game::GuildJoinPopup>();
  ASSERT_NE(popup, nullptr);
  Settle();
  ASSERT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Guild);
  popup->OnCloseClicked();
  RunFrames(2);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby);
}

// The chat's date separator writes the day with the pattern of its localised entry under the
// device's culture: a Korean phone names the weekday and the month in Korean whatever the game's
// language.
TEST_F(GuildScreens, TheDateSeparatorWritesTheDayUnderTheDevicesCulture) {
  using LM = game::LocalizationManager;
  const std::string locale = LM::SelectedLocaleCode();
  const std::string usual = LM::GetLocalizedText(game::GuildChatDateSeparatorSlot::DateFormatKey);
  auto overlay = [&](const std::string& text) {
    engine::json::Json table = engine::json::Json::object();
    table[locale][game::GuildChatDateSeparatorSlot::DateFormatKey] = text;
    LM::LoadServerLocalizationData(table.dump(), locale);
  };
  overlay("dddd, MMMM d tt yyyy/MM/dd");
  engine::GameObject* row = engine::GameObject::Create("GuildChatSlot_Date");
  auto* slot = row->AddComponent<game::GuildChatDateSeparatorSlot>();
  slot->_dateText = engine::GameObject::Create("DateText", row->transform())->AddComponent<engine::Text>();
  struct Case {
    const char* device;
    const char* text;
  };
  for (const Case& c : {Case{"ko_KR.UTF-8", "월요일, 3월 9 오전 2026-03-09"}, Case{"ja_JP.UTF-8", "月曜日, 3月 9 午前 2026/03/09"},
                        Case{"en_US.UTF-8", "Monday, March 9 AM 2026/03/09"}}) {
    engine::DeviceInfo::SetSystemLanguageOverride(std::string(c.device));
    slot->Bind(engine::DateTime(2026, 3, 9, 0, 0, 0, 0, engine::DateTimeKind::Local));
    EXPECT_EQ(slot->_dateText->text(), c.text) << c.device;
  }
  engine::DeviceInfo::SetSystemLanguageOverride(std::nullopt);
  overlay(usual);
  engine::Object::DestroyImmediate(row);
}

TEST_F(GuildScreens, TheDirectWayIntoTheLobbyUploadsTheMinionLoadoutAsTheEntryDoes) {
  Become(CORIN);
  Make<game::MinionManager>();
  Await(guild->RefreshMyGuildAsync());
  ASSERT_TRUE(guild->HasGuild());
  ClearJournal();
  game::GuildEntryRouter::OpenLobbyDirect();
  Settle();
  EXPECT_NE(Opened<game::GuildLobbyUI>(), nullptr);
  EXPECT_EQ(Count("/guild/rental/setMyMinionInfo"), 1);
}

TEST_F(GuildScreens, AMemberReachesTheLobbyAndItsHallListsTheMembersInOrder) {
  auto* lobby = EnterLobbyAsCorin();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->_guildNameText->text(), "Defenders");
  EXPECT_FALSE(lobby->_guildNameText->richText()) << "a guild name is shown as typed, markup and all";
  EXPECT_FALSE(lobby->IsChatExpanded());

  lobby->OpenHallAsync().Forget();
  Settle();
  auto* hall = Opened<game::GuildHallUI>();
  ASSERT_NE(hall, nullptr);
  ASSERT_EQ(hall->Slots().size(), 3u);
  EXPECT_EQ(hall->Slots()[0]->Member()->NickName, "Aldric") << "the leader leads the active members";
  EXPECT_EQ(hall->Slots()[1]->Member()->NickName, "Brenna");
  EXPECT_EQ(hall->Slots()[0]->gameObject()->name(), std::string("GuildMemberSlot_") + hall->Slots()[0]->Member()->GamerId);
  // A member sees no kick button; tapping the same row twice closes the panel.
  hall->OnSlotClicked(hall->Slots()[0].Get());
  EXPECT_TRUE(hall->_memberPanel->activeSelf());
  EXPECT_FALSE(hall->_memberKickButton->gameObject()->activeSelf());
  hall->OnSlotClicked(hall->Slots()[0].Get());
  EXPECT_FALSE(hall->_memberPanel->activeSelf());
}

// A flag shown by the hall or the contribution popup is no button: as built, before any guild is
// bound to it, it takes no tap (only the flag picker's grid binds a tap callback).
TEST_F(GuildScreens, AShownFlagIsNotTappableBeforeOrAfterItsGuildIsBound) {
  for (const std::string& path : {game::UITemplates::ScreenPath<game::GuildHallUI>(),
                                  game::UITemplates::ScreenPath<game::GuildContributionPopup>()}) {
    engine::GameObject* made = engine::Object::Instantiate(path, nullptr);
    ASSERT_NE(made, nullptr) << path;
    const std::vector<game::GuildIcon*> flags = made->GetComponentsInChildren<game::GuildIcon>(true);
    ASSERT_FALSE(flags.empty()) << path;
    for (game::GuildIcon* flag : flags) {
      engine::Button* button = flag->GetComponent<engine::Button>();
      ASSERT_NE(button, nullptr) << path;
      EXPECT_FALSE(button->interactable()) << path << "/" << flag->gameObject()->name();
      flag->Bind(3);
      EXPECT_FALSE(button->interactable()) << path << "/" << flag->gameObject()->name();
    }
    engine::Object::Destroy(made);
  }
}

// The top three stand on one floor: the first place's block is the taller one, and its flag and
// name stand that much higher than the others', never floating over a foot that is off the floor.
TEST_F(GuildScreens, ThePodiumsStandOnOneFloorTheFirstTheTallest) {
  game::GuildGroupRankingResponse ranking;
  ranking.ranking = std::vector<std::optional<game::GuildRankingItemDoc>>{
      game::GuildRankingItemDoc{1, "Defenders", 1, 3, 10, 30, 900}, game::GuildRankingItemDoc{2, "Wardens", 2, 2, 8, 30, 700},
      game::GuildRankingItemDoc{3, "Owls", 3, 1, 6, 30, 500}};
  auto* popup = ui().Show<game::GuildRankingPopup>(game::UIParams{ranking});
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  std::array<engine::Rect, 3> stands{};
  std::array<engine::Rect, 3> names{};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(popup->_podium[i].button.Get(), nullptr);
    stands[i] = popup->_podium[i].button->GetComponent<engine::RectTransform>()->WorldRect();
    names[i] = popup->_podium[i].name->rectTransform()->WorldRect();
  }
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_NEAR(stands[i].yMin(), stands[0].yMin(), 0.5f) << "place " << i + 1 << "'s foot on the first's floor";
    EXPECT_GT(stands[0].height, stands[i].height + 1.0f) << "the first place's block is the taller";
    // What stands on a block keeps its place from the block's top.
    EXPECT_NEAR(stands[0].yMax() - names[0].yMax(), stands[i].yMax() - names[i].yMax(), 0.5f) << "place " << i + 1;
  }
  ui().Hide<game::GuildRankingPopup>();
}

TEST_F(GuildScreens, TheRankingListsItsGuildsFromTheTopEachRowAtItsOwnHeight) {
  game::GuildGroupRankingResponse ranking;
  ranking.ranking = std::vector<std::optional<game::GuildRankingItemDoc>>{
      game::GuildRankingItemDoc{1, "Defenders", 1, 3, 10, 30, 900}, game::GuildRankingItemDoc{2, "Wardens", 2, 2, 8, 30, 700}};
  ranking.my_guild_idx = 2;
  auto* popup = ui().Show<game::GuildRankingPopup>(game::UIParams{ranking});
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  ASSERT_EQ(popup->Rows().size(), 2u);
  engine::RectTransform* first = popup->Rows()[0]->GetComponent<engine::RectTransform>();
  engine::RectTransform* second = popup->Rows()[1]->GetComponent<engine::RectTransform>();
  // The list scrolls inside a viewport fitted to its two rows.
  const auto* viewport = popup->_restListContent->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>();
  const engine::Rect top = first->WorldRect();
  const engine::Rect next = second->WorldRect();
  const engine::Rect area = viewport->WorldRect();
  EXPECT_NEAR(viewport->sizeDelta().y, 290.0f, 0.5f) << "two rows and their gap, no empty band under them";
  EXPECT_NEAR(top.height * viewport->sizeDelta().y / area.height, 140.0f, 0.5f) << "a row keeps its height, not the list's";
  EXPECT_NEAR(top.yMax(), area.yMax(), 0.5f) << "the first guild at the list's top";
  EXPECT_GT(top.yMin(), next.yMax()) << "the second under it";
  EXPECT_EQ(popup->Rows()[0]->_nameText->text(), "Defenders");
  // The player's own guild under the list reads as the player's row, not as a copy of its list row:
  // framed and gold-rimmed where the list's rows are flat, and in another tint.
  game::GuildRankingSlot* mine = popup->_myGuildSlot.Get();
  ASSERT_TRUE(mine->gameObject()->activeInHierarchy());
  EXPECT_EQ(mine->_nameText->text(), popup->Rows()[1]->_nameText->text());
  const auto* mineFace = mine->GetComponent<engine::Image>();
  const auto* listFace = popup->Rows()[1]->GetComponent<engine::Image>();
  EXPECT_EQ(mineFace->sprite(), game::ResourceUtility::LoadSprite(game::UITemplates::POPUP_FRAME_SPRITE));
  EXPECT_NE(listFace->sprite(), mineFace->sprite());
  EXPECT_NE(listFace->color(), mineFace->color());
  engine::Transform* rim = mine->transform()->Find("MyGuildHighlight");
  ASSERT_NE(rim, nullptr);
  EXPECT_TRUE(rim->gameObject()->activeInHierarchy());
  const auto* rimImage = rim->GetComponent<engine::Image>();
  EXPECT_NE(rimImage->sprite(), nullptr);
  EXPECT_EQ(rimImage->type(), engine::Image::Type::Sliced) << "a rim along the whole row, not a stretched glow";
  // Mend: the guild stood twice in the popup with nothing to say the second was the player's own;
  // its caption heads the row, between the list and the row.
  engine::Transform* caption = mine->transform()->Find("MyGuildCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->gameObject()->activeInHierarchy());
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText("guild_ranking_my_guild"));
  const engine::Rect captionBox = caption->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect rowBox = mine->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_GE(captionBox.yMin(), rowBox.yMax()) << "over the row, not on it";
  EXPECT_LE(captionBox.yMax(), area.yMin()) << "under the list, not on its rows";
  // A stand's combat power wears the swords only while a guild holds the stand.
  for (const char* place : {"First", "Second", "Third"}) {
    const std::string stand = std::string("PopupContainer/") + place + "Button/";
    engine::Transform* swords = popup->transform()->Find(stand + place + "FlagIcon/" + place + "CombatPowerIcon");
    ASSERT_NE(swords, nullptr) << place;
    EXPECT_EQ(swords->gameObject()->activeInHierarchy(), std::string(place) != "Third") << place;
    // Mend: each place's medal sat over its flag's corner; it stands beside the flag, in its stand.
    engine::Transform* medal = popup->transform()->Find(stand + place + "RankIcon");
    ASSERT_NE(medal, nullptr) << place;
    const engine::Rect medalBox = medal->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect ownFlag =
        popup->transform()->Find(stand + place + "FlagIcon")->GetComponent<engine::RectTransform>()->WorldRect();
    const bool apart = medalBox.xMax() <= ownFlag.xMin() + 0.5f || medalBox.yMin() >= ownFlag.yMax() - 0.5f;
    EXPECT_TRUE(apart) << place << ": the medal over the flag";
  }
}

TEST_F(GuildScreens, TheRankingPanelFitsItsRowsBetweenOneRowAndItsFullListKeepingItsFoot) {
  struct Case {
    size_t guilds;
    float listHeight;
  };
  for (const Case& c : {Case{0, 140.0f}, Case{1, 140.0f}, Case{3, 440.0f}, Case{30, 1460.0f}}) {
    game::GuildGroupRankingResponse ranking;
    std::vector<std::optional<game::GuildRankingItemDoc>> items;
    for (size_t i = 0; i < c.guilds; ++i)
      items.push_back(game::GuildRankingItemDoc{static_cast<int32_t>(i) + 1, "Guild" + std::to_string(i + 1), 1, 3, 10, 30, 900});
    ranking.ranking = items;
    auto* popup = ui().Show<game::GuildRankingPopup>(game::UIParams{ranking});
    ASSERT_NE(popup, nullptr);
    RunFrames(3);
    const auto* viewport = dynamic_cast<engine::RectTransform*>(popup->_restListContent->transform()->parent());
    const auto* body = dynamic_cast<engine::RectTransform*>(viewport->parent());
    const auto* mine = popup->_myGuildSlot->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(viewport->sizeDelta().y, c.listHeight, 0.5f) << c.guilds << " guilds";
    const engine::Rect list = viewport->WorldRect();
    const engine::Rect panel = body->WorldRect();
    const engine::Rect foot = mine->WorldRect();
    EXPECT_LT(foot.yMax(), list.yMin()) << c.guilds << " guilds: the own guild's row stays under the list";
    EXPECT_GE(foot.yMin(), panel.yMin()) << c.guilds << " guilds: and inside the panel";
    ui().Hide<game::GuildRankingPopup>();
    RunFrames(2);
  }
}

// Mend: a null entry of the server's guild list was read as a guild of number 0 with no name and
// drawn as a row with an apply button; the list skips it.
TEST_F(GuildScreens, TheGuildListSkipsANullEntryOfTheServersList) {
  engine::json::JsonError error;
  const auto reply = engine::json::FromJsonText<game::ServerResponse<game::GuildListServerResponse>>(
      R"({"hasError":false,"data":{"guilds":[{"guild_idx":7,"guild_name":"Defenders"},null,
                                           {"guild_idx":9,"guild_name":"Wardens"}]}})", &error);
  ASSERT_TRUE(reply && reply->data && reply->data->guilds) << error.ToString();
  Become(FENWICK);  // without a guild: the list the server offers
  auto* popup = ui().Show<game::GuildJoinPopup>();
  ASSERT_NE(popup, nullptr);
  Settle();
  popup->ApplyList(reply);
  RunFrames(1);
  ASSERT_EQ(popup->Slots().size(), 2u);
  EXPECT_EQ(popup->Slots()[0]->_nameText->text(), "Defenders");
  EXPECT_EQ(popup->Slots()[1]->_nameText->text(), "Wardens");
  ui().Hide<game::GuildJoinPopup>();
  RunFrames(2);
}

// Mend: a null entry of the server's ranking was read as a guild of number 0 with no name, drawn
// on the podium and in the list with a rank of its own; it is a gap: no row, the ranks after it
// keep their positions, and an empty podium place.
TEST_F(GuildScreens, ANullRankingEntryLeavesAGapInTheRanksAndAnEmptyPodiumPlace) {
  engine::json::JsonError error;
  const std::optional<game::ServerResponse<game::GuildGroupRankingResponse>> reply =
      engine::json::FromJsonText<game::ServerResponse<game::GuildGroupRankingResponse>>(R"({"hasError":false,"data":{
        "ranking":[{"guild_idx":7,"guild_name":"Defenders","daily_combat_power_total":900},null,
                   {"guild_idx":9,"guild_name":"Wardens","daily_combat_power_total":700}],
        "server_group_num":1,"my_guild_idx":9}})", &error);
  ASSERT_TRUE(reply && reply->data && reply->data->ranking) << error.ToString();
  auto* popup = ui().Show<game::GuildRankingPopup>(game::UIParams{*reply->data});
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  ASSERT_EQ(popup->Rows().size(), 2u);
  EXPECT_EQ(popup->Rows()[0]->_nameText->text(), "Defenders");
  EXPECT_EQ(popup->Rows()[1]->_nameText->text(), "Wardens");
  EXPECT_EQ(popup->Rows()[1]->_rankIconImage->gameObject()->activeSelf(), true) << "third place wears its medal";
  EXPECT_EQ(popup->Rows()[1]->_rankIconImage->sprite(), popup->Rows()[1]->_rank3Sprite);
  EXPECT_EQ(popup->PodiumGuildIdx(0), 7);
  EXPECT_EQ(popup->PodiumGuildIdx(1), 0) << "the missing guild's place stands empty";
  EXPECT_FALSE(popup->_podium[1].flag->gameObject()->activeSelf());
  EXPECT_EQ(popup->_podium[1].name->text(), "");
  EXPECT_FALSE(popup->_podium[1].button->interactable());
  EXPECT_EQ(popup->PodiumGuildIdx(2), 9);
  EXPECT_EQ(popup->_myGuildSlot->_rankText->text(), "3") << "the player's guild keeps its place";
  ui().Hide<game::GuildRankingPopup>();
  RunFrames(2);
}

// Mend: the lobby's six buttons were bare flat labels and its chat a bare strip; each button shows
// the shipped picture of what it opens at its left, clear of its caption, both inside the button.
TEST_F(GuildScreens, TheLobbysButtonsAndChatStripShowTheirPictures) {
  auto* lobby = EnterLobbyAsCorin();
  ASSERT_NE(lobby, nullptr);
  std::vector<const engine::Sprite*> pictures;
  for (const char* name : {"HallButton", "RaidButton", "MissionButton", "SupplyButton", "ShopButton", "MinionCoopButton"}) {
    SCOPED_TRACE(name);
    engine::Transform* button = lobby->transform()->Find(name);
    ASSERT_NE(button, nullptr);
    engine::Transform* icon = button->Find("Icon");
    ASSERT_NE(icon, nullptr);
    const auto* image = icon->GetComponent<engine::Image>();
    ASSERT_NE(image->sprite(), nullptr) << "the picture's art is shipped";
    pictures.push_back(image->sprite().get());
    const engine::Rect face = button->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect picture = icon->GetComponent<engine::RectTransform>()->WorldRect();
    const auto* caption = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(caption, nullptr);
    const engine::Rect text = caption->rectTransform()->WorldRect();
    const auto inside = [&face](const engine::Rect& r) {
      return r.xMin() >= face.xMin() && r.xMax() <= face.xMax() && r.yMin() >= face.yMin() && r.yMax() <= face.yMax();
    };
    EXPECT_TRUE(inside(picture));
    EXPECT_TRUE(inside(text));
    // The caption's letters start right of the picture.
    const float firstLetter = text.x + std::max(0.0f, text.width - caption->PreferredWidth()) * engine::AlignmentX(caption->alignment());
    EXPECT_GT(firstLetter, picture.xMax()) << caption->text();
  }
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end()) << "a picture of its own for each button";
  // The collapsed chat strip reads as the chat that opens: its mark and the opening chevron at its
  // ends, both drawn and clear of the newest line between them.
  engine::Transform* strip = lobby->transform()->Find("GuildChatRoot/LobbyChatUI");
  ASSERT_NE(strip, nullptr);
  const engine::Rect line = strip->Find("PreviewText")->GetComponent<engine::RectTransform>()->WorldRect();
  for (const char* mark : {"ChatIcon", "ExpandIcon"}) {
    engine::Transform* icon = strip->Find(mark);
    ASSERT_NE(icon, nullptr) << mark;
    EXPECT_NE(icon->GetComponent<engine::Image>()->sprite(), nullptr) << mark;
    const engine::Rect box = icon->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(box.xMax() <= line.xMin() || box.xMin() >= line.xMax()) << mark;
  }
}

TEST_F(GuildScreens, TheMissionButtonOpensTheMissionsOnlyOverALoadedStatus) {
  auto* lobby = EnterLobbyAsCorin();
  ASSERT_NE(lobby, nullptr);
  game::GuildQuestModule* quests = game::GuildQuestModule::Current();
  ASSERT_NE(quests, nullptr);
  quests->InvalidateCache();
  peer->Server().AddFault("/guild/quest/status", devserver::Fault::Refused(500, -1));
  lobby->_missionButton->onClick.Invoke();
  EXPECT_TRUE(ToastShows("guild_load_failed"));
  Settle();
  EXPECT_EQ(Opened<game::GuildMissionPopup>(), nullptr);
  EXPECT_EQ(Opened<game::ServerLoadingPopupUI>(), nullptr) << "the loading popup is gone again";

  peer->Server().ClearFaults();
  lobby->_missionButton->onClick.Invoke();
  Settle();
  EXPECT_NE(Opened<game::GuildMissionPopup>(), nullptr);
  EXPECT_TRUE(quests->IsCacheFresh());
}

// A guild's flag tile before its guild is bound shows the medallion of a flag not chosen yet,
// drawn from the shipped art, never an empty frame; the guild's own flag covers it once bound.
TEST_F(GuildScreens, AnUnboundFlagTileShowsTheNoFlagMedallion) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->AddComponent<engine::RectTransform>();
  game::GuildIcon* flag = game::GuildScreenTemplates::FlagWidget(*parent, "GuildIcon", {180.0f, 180.0f}, {});
  ASSERT_NE(flag, nullptr);
  engine::Transform* none = flag->transform()->Find("NoFlagImage");
  ASSERT_NE(none, nullptr);
  auto* picture = none->GetComponent<engine::Image>();
  ASSERT_NE(picture->sprite(), nullptr);
  EXPECT_TRUE(picture->enabled());
  EXPECT_FALSE(flag->_iconImage->enabled()) << "no flag of its own yet";
  EXPECT_GT(flag->_iconImage->transform()->GetSiblingIndex(), none->GetSiblingIndex()) << "a bound flag is drawn over it";
  engine::Object::DestroyImmediate(parent);
}

// Every mission row of the shipped popup stands at its full height: its count and bar inside the
// row clear of its edges, and each reward tile naming what it pays (the guild's coins, the
// contribution) inside its frame; the figures under the boxes have their caption.
TEST_F(GuildScreens, TheMissionRowsNameTheirRewardsAndKeepTheirFiguresInsideTheRow) {
  support::ScopedLocale english("en");
  Become(CORIN);
  game::GuildQuestModule* quests = game::GuildQuestModule::Current();
  ASSERT_NE(quests, nullptr);
  ASSERT_TRUE(Await(quests->RefreshStatusAsync()));
  auto* popup = dynamic_cast<game::GuildMissionPopup*>(ui().Show<game::GuildMissionPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  engine::Transform* caption = popup->_questPanel->transform()->Find("ProgressCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), Loc::GetLocalizedText("guild_mission_points"));
  const std::vector<game::GuildQuestSlot*> rows = popup->_questPanel->SlotsInDisplayOrder();
  ASSERT_FALSE(rows.empty());
  for (game::GuildQuestSlot* row : rows) {
    const engine::Rect whole = support::BoxOf(*row->gameObject());
    const engine::Rect inner{whole.x + 8.0f, whole.y + 8.0f, whole.width - 16.0f, whole.height - 16.0f};  // clear of its edges
    for (const char* part : {"DescText", "ProgressSlider", "ProgressText", "Reward1Display", "Reward2Display", "ActionButton"})
      EXPECT_TRUE(support::Encloses(inner, support::BoxOf(*row->gameObject(), part))) << row->QuestId() << " " << part;
    // Each tile set up with its reward's currency row, named by the shipped texts' keys.
    const std::pair<game::ItemDisplayComponent*, game::ECurrencyType> tiles[] = {
        {row->_reward1Display.Get(), game::ECurrencyType::ClanCurrency},
        {row->_reward2Display.Get(), game::ECurrencyType::ClanContribution}};
    for (const auto& [tile, type] : tiles) {
      auto data = std::make_shared<game::CurrencyDataSO>();
      data->currencyType = type;
      data->currencyName = "currency_name_" + engine::EnumToString(type);
      data->iconScale = 1.0f;
      tile->SetupItem(type, 20, data);
      EXPECT_TRUE(tile->IsNameShown()) << row->QuestId() << " " << tile->gameObject()->name();
      EXPECT_TRUE(support::Encloses(support::BoxOf(*tile->gameObject()), support::BoxOf(*tile->_itemNameText->gameObject())));
    }
  }
  ui().Hide<game::GuildMissionPopup>();
}

TEST_F(GuildScreens, TheSupplyButtonLoadsAMissingDiscountBehindTheDefaultLoadingText) {
  auto* lobby = EnterLobbyAsCorin();
  ASSERT_NE(lobby, nullptr);
  guild->Discount()->SetCachedToday(std::nullopt);
  peer->Server().AddFault("/guild/discount/today", devserver::Fault::Refused(500, -1));
  lobby->_supplyButton->onClick.Invoke();
  auto* loading = Opened<game::ServerLoadingPopupUI>();
  ASSERT_NE(loading, nullptr);
  const std::string fallback = Loc::GetLocalizedText(game::ServerLoadingPopupUI::DEFAULT_MESSAGE_KEY);
  EXPECT_TRUE(loading->_messageText->text() == fallback ||
              loading->_messageText->text() == game::ServerLoadingPopupUI::LITERAL_DEFAULT_MESSAGE)
      << loading->_messageText->text();
  EXPECT_TRUE(ToastShows("guild_discount_load_failed"));
  Settle();
  EXPECT_EQ(Opened<game::ServerLoadingPopupUI>(), nullptr) << "the loading popup is gone again";
  EXPECT_EQ(Opened<game::GuildDiscountPopup>(), nullptr);
}

TEST_F(GuildScreens, TheNicknameGateAsksOnceBeforeTheFirstChange) {
  Become(FENWICK, 0);
  int passed = 0, cancelled = 0;
  game::GuildNicknameGate::Require([&] { ++passed; }, [&] { ++cancelled; });
  RunFrames(2);
  auto* popup = Opened<game::NicknameChangePopupUI>();
  ASSERT_NE(popup, nullptr) << "never changed: the nickname popup in guild mode";
  EXPECT_EQ(passed, 0);
  popup->OnCancelClicked();
  RunFrames(3);
  EXPECT_EQ(passed, 0);
  EXPECT_EQ(cancelled, 1);

  player->IncrementNicknameChangeCount();
  game::GuildNicknameGate::Require([&] { ++passed; }, [&] { ++cancelled; });
  EXPECT_EQ(passed, 1) << "changed once: passes at once";
  EXPECT_EQ(cancelled, 1);
}

// The server's change is the player's even when the popup goes away before its reply: it is
// counted (so the next change is the paid one) and announced.
TEST_F(GuildScreens, ANicknameChangeTheServerMadeCountsEvenWhenItsPopupWentAwayMeanwhile) {
  Become(FENWICK, 0);
  int announced = 0;
  SubscribeNicknameAnnouncements(announced);
  auto* popup = OpenNicknamePopup();
  ASSERT_NE(popup, nullptr);
  popup->_nicknameInputField->SetText("Renamed7");
  popup->OnConfirmClicked();
  engine::Object::DestroyImmediate(popup->gameObject());
  Settle();
  RunFrames(5);
  EXPECT_EQ(player->NicknameChangeCount(), 1);
  EXPECT_EQ(announced, 1);
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->Unsubscribe<game::ProfileChangedEventData>(this);
}

// A success whose data cannot be read as the text says (here a list) still counts the change, but
// announces nothing; after a paid change the balances come again from the server, a free one
// reloads nothing, and neither logs.
TEST_F(GuildScreens, ANicknameReplyWhoseDataIsNoObjectAnnouncesNothingAndAPaidOneReloadsTheBalances) {
  for (const int changesBefore : {1, 0}) {
    SCOPED_TRACE(changesBefore);
    Become(FENWICK, changesBefore);
    auto wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    player->SetGem(500);
    int announced = 0;
    SubscribeNicknameAnnouncements(announced);
    auto* popup = OpenNicknamePopup();
    ASSERT_NE(popup, nullptr);
    peer->Server().AddFault("/account/updateNickName", devserver::Fault::EmptyReply());
    ClearJournal();
    ClearLogs();
    popup->_nicknameInputField->SetText("Renamed7");
    popup->OnConfirmClicked();
    Settle();
    RunFrames(5);
    EXPECT_EQ(player->NicknameChangeCount(), changesBefore + 1);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(Count("/gameData/load"), changesBefore > 0 ? 1 : 0);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->Unsubscribe<game::ProfileChangedEventData>(this);
    ui().HideAllPopups().Forget();
    RunFrames(3);
  }
}

// The balances of a reply are whole numbers however the server writes them; one that is no
// number changes neither balance and fails the step.
TEST_F(GuildScreens, ANicknameRepliesBalancesAreReadAsWholeNumbers) {
  Become(FENWICK);
  auto wallet = Make<game::CurrencyManager>();
  Init(*wallet);
  const struct {
    const char* data;
    bool reads;
    int32_t gem, gold;
  } cases[] = {
      {R"({"updatedUserCurrencyData":{"gem":300,"gold":40}})", true, 300, 40},
      {R"({"updatedUserCurrencyData":{"gem":"301","gold":41.0}})", true, 301, 41},
      {R"({"updatedUserCurrencyData":{"gem":302.5}})", true, 302, 41},
      {R"({"updatedUserCurrencyData":{"gem":" 303 "}})", true, 303, 41},
      {R"({})", true, 303, 41},
      {R"({"updatedUserCurrencyData":{"gem":"lots","gold":99}})", false, 303, 41},
      {R"({"updatedUserCurrencyData":{"gold":4294967296}})", false, 303, 41},
      {R"({"updatedUserCurrencyData":[1,2]})", false, 303, 41},
      {R"([])", false, 303, 41},
  };
  for (const auto& c : cases) {
    bool read = true;
    try {
      game::NicknameChangePopupUI::ApplyUpdatedCurrency(*player, engine::json::Json::parse(c.data));
    } catch (const std::exception&) {
      read = false;
    }
    EXPECT_EQ(read, c.reads) << c.data;
    EXPECT_EQ(player->Gem(), c.gem) << c.data;
    EXPECT_EQ(player->Gold(), c.gold) << c.data;
  }
}

// ---- joining

TEST_F(GuildScreens, TheJoinPopupAsksToJoinAnApprovalGuildAndJoinsAFreeOne) {
  Become(FENWICK);
  auto* popup = ui().Show<game::GuildJoinPopup>();
  ASSERT_NE(popup, nullptr);
  Settle();
  ASSERT_GE(popup->Slots().size(), 2u);
  game::GuildJoinSlot* defenders = nullptr;
  game::GuildJoinSlot* sentinels = nullptr;
  for (const auto& slot : popup->Slots()) {
    if (slot->Entry()->GuildIdx == 1) defenders = slot.Get();
    if (slot->Entry()->GuildIdx == 2) sentinels = slot.Get();
  }
  ASSERT_NE(defenders, nullptr);
  ASSERT_NE(sentinels, nullptr);
  EXPECT_EQ(defenders->gameObject()->name(), "GuildJoinSlot_1");
  // Mend: a row's "2/12" stood with nothing to say what it counted; it reads after the members'
  // mark, the mark clear of the leader's name and of the count's letters.
  {
    engine::Transform* mark = defenders->transform()->Find("MemberIcon");
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(mark->GetComponent<engine::Image>()->sprite(), nullptr);
    const engine::Rect icon = mark->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect count = defenders->_memberCountText->rectTransform()->WorldRect();
    const engine::Rect leader = defenders->_leaderNickText->rectTransform()->WorldRect();
    EXPECT_GE(count.xMin(), icon.xMax()) << defenders->_memberCountText->text();
    EXPECT_EQ(defenders->_memberCountText->alignment(), engine::TextAlignment::Left) << "the count starts at the mark";
    EXPECT_GE(icon.xMin(), leader.xMax());
  }

  sentinels->OnActionClicked();
  EXPECT_TRUE(ToastShows("guild_join_request_sent"));
  EXPECT_TRUE(sentinels->IsRequested());
  EXPECT_EQ(sentinels->_actionButtonText->text(), Loc::GetLocalizedText("clan_common_cancel_apply"));
  sentinels->OnActionClicked();  // withdraw: the peer confirms
  Settle();
  EXPECT_FALSE(sentinels->IsRequested());
  sentinels->SetRequested(true);  // a request the peer no longer has: refused, the row keeps it
  sentinels->OnActionClicked();
  Settle();
  EXPECT_TRUE(sentinels->IsRequested());

  defenders->OnActionClicked();
  Settle();
  EXPECT_EQ(Opened<game::GuildJoinPopup>(), nullptr) << "joined: the popup closes";
  auto* lobby = Opened<game::GuildLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->_guildNameText->text(), "Defenders");
  EXPECT_TRUE(guild->HasGuild());
}

TEST_F(GuildScreens, TheJoinPanelFitsItsGuildRowsAndKeepsItsFootButtonsUnderThem) {
  Become(FENWICK);
  auto* popup = ui().Show<game::GuildJoinPopup>();
  ASSERT_NE(popup, nullptr);
  Settle();
  const size_t shown = popup->Slots().size();
  ASSERT_GE(shown, 2u);
  const auto* list = popup->_slotContent->GetComponent<engine::RectTransform>();
  const auto* body = dynamic_cast<engine::RectTransform*>(list->parent());
  const auto* quickJoin = popup->_quickJoinButton->GetComponent<engine::RectTransform>();
  auto expectFitted = [&](float height, const char* what) {
    EXPECT_NEAR(list->sizeDelta().y, height, 0.5f) << what;
    EXPECT_LT(quickJoin->WorldRect().yMax(), list->WorldRect().yMin()) << what << ": the foot buttons stay under the rows";
    // Mend: a band of empty panel a row high stood between the rows and the foot buttons.
    const float unit = list->WorldRect().height / list->sizeDelta().y;
    EXPECT_LT((list->WorldRect().yMin() - quickJoin->WorldRect().yMax()) / unit, 130.0f) << what << ": the foot buttons close under the rows";
    EXPECT_GE(quickJoin->WorldRect().yMin(), body->WorldRect().yMin()) << what << ": inside the panel";
  };
  expectFitted(170.0f * static_cast<float>(shown) + 10.0f * static_cast<float>(shown - 1), "the server's list");
  popup->OnSearchResult(std::nullopt);
  RunFrames(2);
  expectFitted(170.0f, "no guild found keeps one row's room");
}

TEST_F(GuildScreens, FoundingChecksTheNameInUnitsAndTheNoticeInBytesBeforeTheServerCharges) {
  Become(FENWICK);
  auto* popup = ui().Show<game::GuildCreatePopup>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_EQ(popup->_costText->text(), "200");
  popup->OnIconSlotClicked();  // the flag opens the flag choice
  RunFrames(2);
  ASSERT_NE(Opened<game::GuildIconChoicePopup>(), nullptr);
  ui().Hide<game::GuildIconChoicePopup>();
  RunFrames(2);
  ClearJournal();
  popup->_nameInput->SetText("Abcdefghi");
  EXPECT_EQ(popup->_nameInput->text(), "Abcdefgh") << "the field takes at most 8 units";
  popup->_nameInput->SetText("A");
  Await(popup->DoCreateAsync());
  EXPECT_TRUE(ToastShows("guild_name_length"));
  popup->_nameInput->SetText(" Warden ");  // blanks around it: hinted while typed, trimmed on founding
  EXPECT_EQ(popup->_nameValidationText->text(), Loc::GetLocalizedText("guild_name_format"));
  popup->_noticeInput->SetText(std::string(401, 'n'));
  Await(popup->DoCreateAsync());
  EXPECT_TRUE(ToastShows("GUILD_INVALID_NOTICE"));
  EXPECT_EQ(Count("/guild/createGuild"), 0) << "refused before anything is sent";
  popup->_noticeInput->SetText(std::string(400, 'n'));
  Await(popup->DoCreateAsync());
  Settle();
  ASSERT_TRUE(guild->HasGuild());
  EXPECT_EQ(guild->CachedMyGuild()->Name, "Warden");
  EXPECT_EQ(guild->CachedMyGuild()->Notice, std::string(400, 'n'));
  EXPECT_EQ(Opened<game::GuildCreatePopup>(), nullptr);
}

// ---- management and review

// A caption fixed in English in a popup's template shows up as a run of Latin letters once the
// game speaks Korean: every label and button of the guild's and the profile's popups comes from
// the language tables.
TEST_F(GuildScreens, InKoreanTheGuildAndProfilePopupsShowNoEnglishCaption) {
  auto& service = engine::LocalizationService::Default();
  if (!service.IsInitialized()) service.Initialize();
  const std::string previous = service.SelectedLocale() != nullptr ? service.SelectedLocale()->code : "en";
  service.SetSelectedLocale("ko");
  const std::vector<std::string> paths = {
      game::UITemplates::ScreenPath<game::GuildManagementPopup>(),
      game::UITemplates::ScreenPath<game::GuildJoinRequestManagementPopup>(),
      game::GuildScreenTemplates::REVIEW_SLOT_PATH,
      game::UITemplates::ScreenPath<game::GuildHallUI>(),
      game::UITemplates::ScreenPath<game::GuildGiftBoxPopup>(),
      game::UITemplates::ScreenPath<game::ProfilePopupUI>(),
      game::UITemplates::ScreenPath<game::NicknameChangePopupUI>(),
      game::UITemplates::ScreenPath<game::CouponInputPopupUI>(),
      game::UITemplates::ScreenPath<game::AccountManagementPopupUI>(),
  };
  for (const std::string& path : paths) {
    engine::GameObject* made = engine::Object::Instantiate(path, nullptr);
    ASSERT_NE(made, nullptr) << path;
    for (engine::Text* label : made->GetComponentsInChildren<engine::Text>(true)) {
      int run = 0, longest = 0;
      for (char c : label->text()) {
        run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      EXPECT_LT(longest, 3) << path << "/" << label->gameObject()->name() << " reads \"" << label->text() << "\"";
    }
    engine::Object::Destroy(made);
  }
  service.SetSelectedLocale(previous);
}

TEST_F(GuildScreens, OnlyTheLeaderEditsAndAnOverlongNoticeIsRefusedLocally) {
  Become(CORIN);
  Await(guild->RefreshMyGuildAsync());
  auto* sheet = ui().Show<game::GuildManagementPopup>();
  ASSERT_NE(sheet, nullptr);
  RunFrames(2);
  EXPECT_FALSE(sheet->IsLeaderView());
  EXPECT_FALSE(sheet->_noticeEditButton->gameObject()->activeSelf());
  EXPECT_FALSE(sheet->_joinTypeSection->activeSelf());
  ui().Hide<game::GuildManagementPopup>();
  RunFrames(3);

  Become(ALDRIC);
  Await(guild->RefreshMyGuildAsync());
  sheet = ui().Show<game::GuildManagementPopup>();
  ASSERT_NE(sheet, nullptr);
  Settle();
  ASSERT_TRUE(sheet->IsLeaderView());
  EXPECT_TRUE(sheet->_noticeEditButton->gameObject()->activeSelf());
  Await(sheet->BeginEditAsync(game::GuildManagementPopup::Field::Notice));
  ASSERT_TRUE(sheet->IsEditing(game::GuildManagementPopup::Field::Notice));
  sheet->_noticeInput->SetTextWithoutNotify(std::string(400, 'n') + "x");
  Await(sheet->EndEditAsync(game::GuildManagementPopup::Field::Notice));
  EXPECT_TRUE(ToastShows("GUILD_INVALID_NOTICE"));
  EXPECT_EQ(sheet->_noticeInput->text(), "Hold the line.") << "the stored notice again";
  Await(sheet->BeginEditAsync(game::GuildManagementPopup::Field::Notice));
  sheet->_noticeInput->SetTextWithoutNotify(std::string(400, 'n'));
  Await(sheet->EndEditAsync(game::GuildManagementPopup::Field::Notice));
  Settle();
  EXPECT_EQ(guild->CachedMyGuild()->Notice, std::string(400, 'n')) << "400 bytes go through";
  EXPECT_EQ(sheet->_noticeInput->text(), std::string(400, 'n'));
}

TEST_F(GuildScreens, ARefusedAcceptSaysSoAndPutsTheRowBack) {
  Become(DAGNY);
  Await(guild->RefreshMyGuildAsync());
  auto* review = ui().Show<game::GuildJoinRequestManagementPopup>();
  ASSERT_NE(review, nullptr);
  Settle();
  // Two requests the peer does not hold: each decision is refused.
  game::GuildJoinRequestListResponse list;
  game::GuildJoinRequestDoc first;
  first.gamerId = "ghost-1";
  first.nick_name = "Ghost";
  game::GuildJoinRequestDoc second = first;
  second.gamerId = "ghost-2";
  list.requests = std::vector<game::GuildJoinRequestDoc>{first, second};
  review->LoadFromCache(list);
  review->Render();
  ASSERT_EQ(review->Slots().size(), 2u);

  review->OnAcceptClicked(review->Requests()[0]);
  EXPECT_EQ(review->Requests().size(), 1u) << "decided at once";
  EXPECT_TRUE(ToastShows("GUILD_JOIN_REQUEST_NOT_FOUND"));
  ASSERT_EQ(review->Requests().size(), 2u) << "the refused request is listed again";
  EXPECT_EQ(review->Requests()[0].GamerId, "ghost-1") << "where it stood";
  EXPECT_EQ(review->Slots().size(), 2u);

  review->OnRejectClicked(review->Requests()[1]);
  Settle();
  EXPECT_EQ(review->Requests().size(), 2u);
}

// A member row built from the shipped template shows the player's own row on its own plate and
// each member's presence on its light: lit within the last five minutes, dim past them or never.
TEST_F(GuildScreens, AMemberRowShowsItsPlateAndItsPresenceLight) {
  const auto sprite = [](const char* path) { return game::ResourceUtility::LoadSprite(path); };
  ASSERT_NE(sprite(game::GuildMemberSlot::ONLINE_SPRITE), nullptr);
  ASSERT_NE(sprite(game::GuildMemberSlot::OFFLINE_SPRITE), nullptr);
  const engine::DateTime now = GuildUtils::NowUtc();
  struct Case {
    const char* id;
    int64_t secondsAgo;  // -1: never active
    bool online;
  };
  for (const Case& c : {Case{"me", 0, true}, Case{"recent", 4 * 60, true}, Case{"away", 5 * 60 + 30, false},
                        Case{"never", -1, false}}) {
    SCOPED_TRACE(c.id);
    auto* row = engine::Object::Instantiate<game::GuildMemberSlot>(*engine::Templates::Find(game::GuildScreenTemplates::MEMBER_SLOT_PATH));
    ASSERT_NE(row, nullptr);
    game::GuildMember member;
    member.GamerId = member.NickName = c.id;
    if (c.secondsAgo >= 0)
      member.LastActiveAt = engine::DateTime(now.Ticks() - c.secondsAgo * engine::TimeSpan::TicksPerSecond, engine::DateTimeKind::Utc);
    row->Bind(member, "me", {});
    EXPECT_EQ(row->_onlineStatusImage->sprite(),
              sprite(c.online ? game::GuildMemberSlot::ONLINE_SPRITE : game::GuildMemberSlot::OFFLINE_SPRITE));
    EXPECT_EQ(row->_backgroundImage->sprite(),
              sprite(std::string(c.id) == "me" ? game::GuildMemberSlot::MY_SELF_BACKGROUND_SPRITE
                                               : game::GuildMemberSlot::NORMAL_BACKGROUND_SPRITE));
    engine::Object::DestroyImmediate(row->gameObject());
  }
}

// ---- the walkers

// Each walking figure is its member's own profile icon, the picture the member list and the raid
// board show for the same player (not one portrait for everyone); an icon the catalogue lacks keeps
// the default portrait the rows start from.
TEST_F(GuildScreens, AWalkingFigureShowsItsMembersOwnProfileIcon) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  ASSERT_NE(profiles.Icons()->GetIconByIndex(2), nullptr);
  ASSERT_NE(profiles.Icons()->GetIconByIndex(3), nullptr);
  ASSERT_EQ(profiles.Icons()->GetIconByIndex(0), nullptr);
  auto* lobbyObject = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::GuildLobbyUI>());
  ASSERT_NE(lobbyObject, nullptr);
  auto* walkers = lobbyObject->GetComponentInChildren<game::GuildLobbyMemberWanderer>(true);
  ASSERT_NE(walkers, nullptr);
  const engine::DateTime now = GuildUtils::NowUtc();
  std::vector<game::GuildMember> members;
  for (const auto& [id, icon] : {std::pair{"alpha", 2}, std::pair{"bravo", 3}, std::pair{"plain", 0}}) {
    game::GuildMember m;
    m.GamerId = m.NickName = id;
    m.ProfileIcon = icon;
    m.LastActiveAt = now;
    members.push_back(m);
  }
  walkers->Begin(members, std::string("alpha"));
  ASSERT_EQ(walkers->Active().size(), 3u);
  RunFrames(3);
  const auto pictureOf = [&](size_t i) { return walkers->Active()[i].Slot->_portraitImage->sprite(); };
  const auto portrait = game::ResourceUtility::LoadSprite(game::UITemplates::DEFAULT_PORTRAIT_SPRITE);
  ASSERT_NE(portrait, nullptr);
  ASSERT_NE(pictureOf(0), nullptr);
  ASSERT_NE(pictureOf(1), nullptr);
  EXPECT_NE(pictureOf(0), pictureOf(1)) << "two members, one portrait";
  EXPECT_NE(pictureOf(0), portrait);
  EXPECT_EQ(pictureOf(2), portrait) << "an icon the catalogue lacks shows the default portrait";
  engine::Object::DestroyImmediate(lobbyObject);
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
}

TEST_F(GuildScreens, WalkersOfOnlineMembersStayInTheirAreaOnTheManualClock) {
  auto* lobbyObject = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::GuildLobbyUI>());
  ASSERT_NE(lobbyObject, nullptr);
  auto* walkers = lobbyObject->GetComponentInChildren<game::GuildLobbyMemberWanderer>(true);
  ASSERT_NE(walkers, nullptr);
  engine::Random seeded(7);
  walkers->SetRandom(&seeded);
  const engine::DateTime now = GuildUtils::NowUtc();
  auto member = [&](std::string id, int64_t secondsAgo) {
    game::GuildMember m;
    m.GamerId = m.NickName = std::move(id);
    if (secondsAgo >= 0) m.LastActiveAt = engine::DateTime(now.Ticks() - secondsAgo * engine::TimeSpan::TicksPerSecond, engine::DateTimeKind::Utc);
    return m;
  };
  std::vector<game::GuildMember> members = {member("now", 0), member("edge", 5 * 60 - 2), member("late", 5 * 60 + 1),
                                            member("never", -1)};
  for (int i = 0; i < 30; ++i) members.push_back(member("extra" + std::to_string(i), 10));
  walkers->Begin(members, std::string("now"));
  ASSERT_EQ(walkers->Active().size(), 20u) << "at most 20, in list order";
  EXPECT_EQ(walkers->Active()[1].Slot->Member().GamerId, "edge");
  EXPECT_EQ(walkers->Active()[2].Slot->Member().GamerId, "extra0") << "5 min 1 s and no activity do not walk";
  EXPECT_TRUE(walkers->Active()[0].Slot->IsMyself());

  const engine::Rect area = walkers->AreaRect();
  bool moved = false;
  int shopVisitors = 0;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    walkers->Step(1.0f / 60.0f);
    int inShop = 0;
    for (const auto& state : walkers->Active()) {
      ASSERT_GE(state.Position.x, area.xMin());
      ASSERT_LE(state.Position.x, area.xMax());
      ASSERT_GE(state.Position.y, area.yMin());
      ASSERT_LE(state.Position.y, area.yMax());
      moved = moved || state.Velocity.magnitude() > 0.1f;
      if (state.State == game::EWanderState::ShopApproach || state.State == game::EWanderState::ShopInside) ++inShop;
    }
    ASSERT_LE(inShop, 1) << "one figure at a time on its way to or in the shop";
    shopVisitors = std::max(shopVisitors, inShop);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(shopVisitors, 1) << "two minutes of seeded pauses bring a shop visit";
  const auto before = walkers->Active()[0].Position;
  walkers->Step(0.0f);
  EXPECT_EQ(walkers->Active()[0].Position, before) << "a paused frame moves nothing";
  walkers->Stop();
  EXPECT_TRUE(walkers->Active().empty());
  engine::Object::DestroyImmediate(lobbyObject);
}

// The lobby keeps to its screen's edges: on a tall phone and on a 16:9 one the header stands under
// the top edge, the chat on the foot, and the yard fills the height between the header and the
// buttons without reaching either; an unsized screen keeps the yard at the height it is drawn at.
TEST_F(GuildScreens, TheLobbyYardFillsTheHeightBetweenItsHeaderAndItsButtons) {
  for (const float height : {3040.0f, 2560.0f}) {
    SCOPED_TRACE(height);
    engine::GameObject* screen = engine::CreateUIObject("Screen", nullptr);
    screen->GetComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, height});
    auto* lobbyObject = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::GuildLobbyUI>(), screen->transform());
    ASSERT_NE(lobbyObject, nullptr);
    RunFrames(2);
    const auto world = [&](const char* path) {
      const engine::Transform* found = lobbyObject->transform()->Find(path);
      EXPECT_NE(found, nullptr) << path;
      return found != nullptr ? found->GetComponent<engine::RectTransform>()->WorldRect() : engine::Rect{};
    };
    const engine::Rect room = screen->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect header = world("Header");
    const engine::Rect yard = world("WanderArea");
    const engine::Rect upperRow = world("HallButton");
    const engine::Rect chat = world("GuildChatRoot");
    EXPECT_LE(header.yMax(), room.yMax());
    EXPECT_GT(header.yMax(), room.yMax() - 100.0f) << "the header stands under the top edge";
    // The page ends on the lobby's tab bar, which stays in sight under it; the chat stands on its foot.
    const float foot = room.yMin() + game::UITemplates::BOTTOM_TAB_BAR_HEIGHT;
    EXPECT_NEAR(support::BoxOf(*lobbyObject).yMin(), foot, 0.5f) << "the page ends on the tab bar";
    EXPECT_GE(chat.yMin(), foot);
    EXPECT_LT(chat.yMin(), foot + 100.0f) << "the chat stands on the foot";
    EXPECT_LE(yard.yMax(), header.yMin());
    EXPECT_GT(yard.yMax(), header.yMin() - 100.0f) << "no band between the header and the yard";
    EXPECT_GE(yard.yMin(), upperRow.yMax());
    EXPECT_LT(yard.yMin(), upperRow.yMax() + 100.0f) << "no band between the yard and the buttons";
    engine::Object::DestroyImmediate(screen);
  }
}

// A rental module with a lender already picked, as the personnel office leaves it.
class PickedLender final : public game::IGuildRentalModule {
 public:
  bool HasSelectedLender() const override { return true; }
  std::string SelectedLenderGamerId() const override { return ALDRIC; }
  engine::Task<std::optional<game::ServerResponse<game::GuildRentalConfirmResponse>>> ConfirmAsync(std::string) override {
    co_return std::nullopt;
  }
  void ClearSelection() override {}
  std::optional<game::GuildRentalCandidateDoc> SelectedCandidate() const override {
    game::GuildRentalCandidateDoc candidate;
    candidate.gamerId = ALDRIC;
    candidate.nick_name = "<b>Aldric</b>";
    return candidate;
  }
};

TEST_F(GuildScreens, TheLobbysRentalFlagAndOfficeButtonShowOnlyForAGuildMember) {
  game::LobbyTemplates::RegisterAll();
  struct Case {
    const char* device;
    bool shown;
  };
  for (const Case& c : {Case{FENWICK, false}, Case{CORIN, true}}) {
    SCOPED_TRACE(c.device);
    Become(c.device);
    auto* lobby = dynamic_cast<game::LobbyMainUI*>(ui().Show<game::LobbyMainUI>());
    ASSERT_NE(lobby, nullptr);
    Settle();
    RunFrames(3);
    ASSERT_TRUE(lobby->_minionRentalFlag && lobby->_minionRentalButton);
    EXPECT_TRUE(guild->IsMainRedDotLoaded()) << "the lobby loads the guild's badge data when it is missing";
    EXPECT_EQ(lobby->_minionRentalFlag->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(lobby->_minionRentalButton->gameObject()->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(lobby->_minionRentalFlag->_label->text(), Loc::GetLocalizedText("clan_common_available"))
          << "no lender picked";
      // The flag is a framed plate of the column, at least as large as the Rent button above it, not a
      // loose picture.
      const engine::Image* plate = lobby->_minionRentalFlag->GetComponent<engine::Image>();
      ASSERT_NE(plate, nullptr);
      EXPECT_NE(plate->sprite(), nullptr) << "the flag wears a frame";
      const engine::Vector2 flagSize = lobby->_minionRentalFlag->GetComponent<engine::RectTransform>()->sizeDelta();
      const engine::Vector2 doorSize = lobby->_minionRentalButton->GetComponent<engine::RectTransform>()->sizeDelta();
      EXPECT_GE(flagSize.x, doorSize.x);
      EXPECT_GE(flagSize.y, doorSize.y);
      // A picked lender shows on the next refresh (the office publishes its close), name as typed.
      PickedLender picked;
      game::IGuildRentalModule::Bind(&picked);
      pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(
          game::GuildPersonnelOfficeClosedMessage{});
      EXPECT_EQ(lobby->_minionRentalFlag->_label->text(), "<b>Aldric</b>");
      EXPECT_FALSE(lobby->_minionRentalFlag->_label->richText());
      game::IGuildRentalModule::Bind(nullptr);
      // The lobby's rental button opens the guild's personnel office.
      lobby->_minionRentalButton->Click();
      RunFrames(2);
      EXPECT_NE(ui().IsOpened<game::GuildPersonnelOfficeUI>(), nullptr);
      ui().Hide<game::GuildPersonnelOfficeUI>();
      RunFrames(2);
    }
    ui().Hide<game::LobbyMainUI>();
    RunFrames(3);
  }
}

}  // namespace
