// The golden-zergling screens on the UI root with a seeded board and the manual clock: the tab
// that hosts the screen, the first-visit rules popup, the free pick swapping its buttons back
// after the popup, the ten-cell run going on after a golden zergling, the pick animation's timing
// and its cut at closing, the cell cover kept whole, the winners ticker and the winners list, and
// the marine showcase stepping through the rare prize's skins with their weapons' pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/UITemplates.h"
#include "EventScreensFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/data/meta/SkinDropDataSO.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/events/kit/EventKindTable.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/widgets/SimpleStatItem.h"
#include "game/events/kit/ui/WinnersTicker.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/events/zergling/ui/EventZerglingRewardInfoListPopup.h"
#include "game/events/zergling/ui/EventZerglingTutorialPopup.h"
#include "game/events/zergling/ui/EventZerglingUI.h"
#include "game/events/zergling/ui/ZerglingEventPanel.h"
#include "game/events/zergling/ui/ZerglingGameSlot.h"
#include "game/events/zergling/ui/ZerglingTemplates.h"
#include "game/services/audio/AudioUtils.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/skins/SkinFixture.h"
#include "game/meta/skins/SkinManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "support/ShippedCurrencyRows.h"
#include "support/ShippedProfileCatalogues.h"

namespace zergling_screens_test {

using game::ECurrencyType;
using game::EEventRewardType;
using game::EventZerglingManager;
using game::EventZerglingUI;

constexpr ECurrencyType ZERGLING = ECurrencyType::GoldenZerglingCurrency;
constexpr int32_t SEASON = 3;
// A prize as the server names it: the currency's number.
const std::string GOLD_ID = std::to_string(static_cast<int32_t>(ECurrencyType::Gold));

std::vector<EventZerglingManager::Row> BoardRows(const std::vector<std::pair<ECurrencyType, int32_t>>& specs,
                                            EEventRewardType kind, int32_t firstIndex) {
  std::vector<EventZerglingManager::Row> rows;
  for (const auto& [type, weight] : specs) {
    auto row = std::make_shared<game::GoldenZerglingSO>();
    row->index = firstIndex++;
    row->rewardType = kind;
    row->currencyType = type;
    row->amount = 10;
    row->weight = weight;
    rows.push_back(row);
  }
  return rows;
}

// Three weighted normal rewards and the golden zergling at weight 0: it is always the fourth
// cell uncovered on a board.
std::vector<EventZerglingManager::Row> NormalBoardRows() {
  return BoardRows({{ECurrencyType::Gold, 1}, {ECurrencyType::Stamina, 1}, {ECurrencyType::Gem, 1}, {ZERGLING, 0}},
                   EEventRewardType::Normal, 1);
}

class ZerglingScreensTest : public test_events::EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    engine::Prefs::Default().DeleteKey(EventZerglingUI::IS_FIRST_OPEN_KEY);
    game::ZerglingTemplates::RegisterAll();
    manager = std::make_shared<EventZerglingManager>();
    manager->UseRandom(&seeded);
    locator.Put<EventZerglingManager>(manager.get());
    manager->InitializeDependencies();
    manager->SetTablesForTests(NormalBoardRows(),
                               BoardRows({{ECurrencyType::Gem, 5}, {ECurrencyType::Gold, 1}}, EEventRewardType::Rare, 100), 30, 300);
    manager->ResetZerglingData();
    manager->SetZerglingEventSeasonNumber(SEASON);
    support::GiveShippedCurrencyRows(*wallet);  // the pick buttons draw the gem's icon
    schedule = std::make_shared<game::EventScheduleSO>();
    schedule->eventType = game::EEventType::FindGoldenZergling;
    schedule->seasonNumber = SEASON;
    schedule->endTimestamp = clockSource.now.ToUnixTimeSeconds() + 2 * 3600;
    engine::GameObject* root =
        engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath(game::ZerglingEventPanel::PANEL_CLASS));
    ASSERT_NE(root, nullptr);
    panel = root->GetComponent<game::ZerglingEventPanel>();
    ASSERT_NE(panel, nullptr);
    Await(panel->InitializeAsync(schedule));
    screen = panel->_eventZerglingUI.Get();
    ASSERT_NE(screen, nullptr);
    screen->UseRandom(&seeded);
  }
  void TearDown() override {
    if (panel != nullptr) panel->Hide();
    engine::Prefs::Default().DeleteKey(EventZerglingUI::IS_FIRST_OPEN_KEY);
    locator.Remove<EventZerglingManager>();
    EventScreensTest::TearDown();
  }
  void Show() {
    Await(panel->ShowAsync());
    RunFrames(2);
    ui().Hide<game::EventZerglingTutorialPopup>();
    RunFrames(3);
  }
  static bool Shown(const engine::Component* element) { return element != nullptr && element->gameObject()->activeSelf(); }

  engine::Random seeded{7};
  std::shared_ptr<EventZerglingManager> manager;
  std::shared_ptr<game::EventScheduleSO> schedule;
  game::ZerglingEventPanel* panel = nullptr;
  EventZerglingUI* screen = nullptr;
};

TEST_F(ZerglingScreensTest, TheRulesOpenOnTheFirstVisitOfASeasonAndReopeningStartsWithSkipOff) {
  Await(panel->ShowAsync());
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::EventZerglingTutorialPopup>(), nullptr);
  EXPECT_EQ(manager->EndTimestamp(), schedule->endTimestamp) << "the tab hands the manager the season's end";
  // Inside the event hub only the hub's close button shows: the hosted screen's is the tab's.
  ASSERT_NE(screen->_closeButton.Get(), nullptr);
  EXPECT_FALSE(screen->_closeButton->gameObject()->activeSelf());
  // Without the skin service the showcase has nothing to show and stays as laid out.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "SkinManager is null in HeroSkinUI.LoadHeroSkinsData"));
  EXPECT_TRUE(screen->HeroSkins().empty());
  ui().Hide<game::EventZerglingTutorialPopup>();
  RunFrames(3);
  screen->OnClickSkipButton();
  EXPECT_TRUE(screen->IsEffectSkipOn());
  // Showing the shown tab again opens nothing twice; hiding and showing it reopens the screen.
  Await(panel->ShowAsync());
  EXPECT_TRUE(screen->IsEffectSkipOn());
  panel->Hide();
  Await(panel->ShowAsync());
  RunFrames(2);
  EXPECT_FALSE(screen->IsEffectSkipOn());
  EXPECT_EQ(ui().IsOpened<game::EventZerglingTutorialPopup>(), nullptr) << "the same season opens no rules";
  // A new season shows them again.
  panel->Hide();
  manager->SetZerglingEventSeasonNumber(SEASON + 1);
  Await(panel->ShowAsync());
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::EventZerglingTutorialPopup>(), nullptr);
}

TEST_F(ZerglingScreensTest, TheFreePickReplacesTheRandomButtonUntilItsPopupClosed) {
  Show();
  EXPECT_TRUE(screen->IsFreeButtonActive());
  EXPECT_TRUE(Shown(screen->_freeButton.Get()));
  EXPECT_FALSE(Shown(screen->_randomButton.Get()));
  EXPECT_FALSE(screen->_freeCountdown->activeSelf());

  screen->OnClickFreeButton();
  EXPECT_FALSE(manager->IsSelectable());
  ASSERT_TRUE(RunUntilPopup(10.0f));
  EXPECT_TRUE(Shown(screen->_freeButton.Get())) << "the buttons swap back only after the popup";
  ClosePopup();
  EXPECT_TRUE(manager->IsSelectable());
  EXPECT_FALSE(Shown(screen->_freeButton.Get()));
  EXPECT_TRUE(Shown(screen->_randomButton.Get()));
  EXPECT_TRUE(screen->_freeCountdown->activeSelf());
  EXPECT_EQ(screen->RemainAutoDrawCount(), -1) << "one animated cell below the free pick's 0, shown as none";
  EXPECT_FALSE(screen->_remainCountText->gameObject()->activeSelf());

  // 00:00 UTC of server time: the day change brings the free pick back on the open screen.
  clockSource.now = test_events::Utc(2026, 3, 11, 0, 0, 0);
  screen->OnDayChanged(clockSource.now);
  EXPECT_TRUE(Shown(screen->_freeButton.Get()));
  EXPECT_FALSE(screen->_freeCountdown->activeSelf());
}

// Each paid pick names its price in gems: the gem's picture, then the number, side by side.
TEST_F(ZerglingScreensTest, EachPaidPickShowsItsPriceBesideTheGemItIsPaidIn) {
  Show();
  const struct {
    engine::Button* button;
    engine::Text* price;
    int32_t gems;
  } picks[] = {{screen->_randomButton.Get(), screen->_randomButtonPriceText.Get(), manager->SelectOnePrice()},
               {screen->_autoButton.Get(), screen->_autoButtonPriceText.Get(), manager->SelectTenPrice()}};
  for (const auto& pick : picks) {
    ASSERT_TRUE(pick.button != nullptr && pick.price != nullptr);
    SCOPED_TRACE(pick.button->gameObject()->name());
    EXPECT_EQ(pick.price->text(), std::to_string(pick.gems));
    engine::Transform* icon = pick.button->transform()->Find("PriceIcon");
    ASSERT_NE(icon, nullptr) << "a bare number";
    const auto* image = icon->GetComponent<engine::Image>();
    ASSERT_TRUE(image != nullptr && image->sprite() != nullptr);
    EXPECT_EQ(image->sprite(), game::ResourceUtility::GetCurrencyIcon(ECurrencyType::Gem));
    const engine::Rect iconRect = icon->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect priceRect = pick.price->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_LE(iconRect.x + iconRect.width, priceRect.x) << "the number starts right of the gem";
    EXPECT_NEAR(iconRect.y + iconRect.height / 2.0f, priceRect.y + priceRect.height / 2.0f, 1.0f) << "on one line";
  }
}

TEST_F(ZerglingScreensTest, ATenCellRunThatMeetsTheGoldenZerglingGoesOnOnTheFreshBoardAfterThePopup) {
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  Show();
  screen->OnClickSkipButton();
  screen->OnClickAutoButton();
  // The board holds four cells and the golden zergling is the fourth: 4 of the 10 are done.
  ASSERT_TRUE(RunUntilPopup(20.0f));
  EXPECT_EQ(screen->RemainAutoDrawCount(), 6);
  EXPECT_EQ(screen->_remainCountText->text(), "6 / 10");
  EXPECT_TRUE(Shown(screen->_remainCountText.Get()));
  ClosePopup();
  // The rest of the run starts on the fresh board at once: six more cells, of which four are
  // uncovered up to the golden zergling.
  EXPECT_FALSE(manager->IsSelectable());
  ASSERT_TRUE(RunUntilPopup(20.0f));
  EXPECT_EQ(screen->RemainAutoDrawCount(), 2);
  ClosePopup();
  ASSERT_TRUE(RunUntilPopup(20.0f));
  ClosePopup();
  EXPECT_EQ(screen->RemainAutoDrawCount(), 0);
  EXPECT_FALSE(Shown(screen->_remainCountText.Get()));
  EXPECT_TRUE(manager->IsSelectable());
}

TEST_F(ZerglingScreensTest, AChosenCellOpensInAboutASecondAndAHalfAndClosingCutsTheAnimationButNotThePopup) {
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  Show();
  game::ZerglingGameSlot* cell = screen->_gameSlots[2].Get();
  cell->OnClickNormalButton();
  EXPECT_TRUE(cell->IsSelected());
  EXPECT_FALSE(screen->_gameSlots[0]->IsSelected());
  cell->OnZerglingSelected();
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 1000 - 30 + (manager->GetBoardRewardIndexList()[2] == 2 ? 10 : 0));
  RunFrames(80);  // 1.33 s: the cell is open, the popup not yet there
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_NE(cell->RewardIndex(), -1);
  ASSERT_TRUE(RunUntilPopup(0.5f));
  ClosePopup();
  EXPECT_TRUE(manager->IsSelectable());

  // A pick whose animation is cut by closing: the popup still comes, picks stay blocked.
  screen->_gameSlots[0]->OnClickNormalButton();
  screen->_gameSlots[0]->OnZerglingSelected();
  RunFrames(10);
  panel->Hide();
  ASSERT_TRUE(RunUntilPopup(1.0f));
  ClosePopup();
  EXPECT_FALSE(manager->IsSelectable());
  EXPECT_FALSE(screen->HasEffectCancellation());
}

TEST_F(ZerglingScreensTest, ACellDisabledInTheMiddleOfAFlipShowsAWholeCoverAgain) {
  Show();
  game::ZerglingGameSlot* cell = screen->_gameSlots[1].Get();
  engine::Transform* cover = cell->_coverImage->transform();
  cell->FlipCoverImage(2, 1.0f);
  RunFrames(15);  // a quarter second: the cover is flat
  EXPECT_LT(cover->localScale().x, 0.1f);
  cell->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(cover->localScale().x, 1.0f);
  // A cover left flat some other way is made whole when the cell is enabled.
  cover->SetLocalScale({0.0f, 1.0f});
  cell->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(cover->localScale().x, 1.0f);
  // An uncovered cell ignores the cover selection.
  cell->UpdateSlot(1, 0);
  cell->SetCoverSelect(true);
  EXPECT_FALSE(cell->IsSelected());
}

TEST_F(ZerglingScreensTest, TheTickerSlidesOneMessageInEverySevenAndAHalfSecondsAndANewListRestartsIt) {
  auto gold = std::make_shared<game::CurrencyDataSO>();
  gold->currencyType = ECurrencyType::Gold;
  gold->currencyName = "currency_name_gold";
  wallet->SetCurrencyData({gold});
  Show();
  game::EventRecordListItem win;
  win.nick_name = "Ari";
  win.rewardItem = game::RewardItem{GOLD_ID, 10, ""};
  std::vector<game::EventRecordListItem> list{win};
  manager->SetRewardInfoListForTests(list);
  screen->OnRewardInfoListUpdated();
  engine::Text* first = screen->_rewardNoticeText.Get();
  engine::Text* second = screen->_rewardNoticeText2.Get();
  EXPECT_EQ(first->text(), "");
  const std::string ari = game::WinnersTicker::MessageOf(win);
  ASSERT_FALSE(ari.empty());
  EXPECT_EQ(second->text(), ari) << "the first message comes in on the second line";
  RunFrames(60 * 2);
  EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(second->transform())->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(first->transform())->anchoredPosition().y,
                  -EventZerglingUI::NOTICE_OFFSET);
  RunFrames(60 * 6);  // 8 s: the same message on the first line
  EXPECT_EQ(first->text(), ari);
  EXPECT_EQ(screen->Ticker().Passes(), 2);
  // A new list restarts at its first entry, on the second line again.
  win.nick_name = "Bo";
  manager->SetRewardInfoListForTests({win});
  screen->OnRewardInfoListUpdated();
  EXPECT_EQ(second->text(), game::WinnersTicker::MessageOf(win));
  // An entry whose prize has no currency row is left out: a list of only such entries shows nothing.
  second->SetText("");
  win.rewardItem = game::RewardItem{"NotACurrency", 1, ""};
  manager->SetRewardInfoListForTests({win});
  screen->OnRewardInfoListUpdated();
  RunFrames(60);
  EXPECT_EQ(second->text(), "");
}

TEST_F(ZerglingScreensTest, TheWinnersListShowsTheManagersListOrOnlyTheEmptyImage) {
  Show();
  auto* popup = ui().Show<game::EventZerglingRewardInfoListPopup>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_TRUE(popup->_emptyStateImage->activeSelf());
  for (const auto& line : popup->_rewardInfoSlotList) EXPECT_FALSE(line->gameObject()->activeSelf());
  ui().Hide<game::EventZerglingRewardInfoListPopup>();
  RunFrames(3);

  // The shipped profile catalogues: a winner's icon and frame ids from the server only ever name
  // their entries; ids the catalogues do not hold leave the pictures as laid out.
  support::ShippedProfileCatalogues profiles(locator);
  Await(profiles.Load());
  ASSERT_NE(profiles.Icons(), nullptr);
  game::EventRecordListItem known;
  known.nick_name = "Ari";
  known.level = 12;
  known.select_count = 7;
  known.profile_icon = 1;
  known.profile_border = 1;
  known.rewardItem = game::RewardItem{GOLD_ID, 10, ""};
  game::EventRecordListItem unknown = known;
  unknown.profile_icon = 99999;
  unknown.profile_border = -5;
  manager->SetRewardInfoListForTests({known, unknown});
  popup = ui().Show<game::EventZerglingRewardInfoListPopup>();
  RunFrames(5);
  EXPECT_FALSE(popup->_emptyStateImage->activeSelf());
  ASSERT_TRUE(popup->_rewardInfoSlotList[0]->gameObject()->activeSelf());
  ASSERT_TRUE(popup->_rewardInfoSlotList[1]->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_rewardInfoSlotList[2]->gameObject()->activeSelf());
  EXPECT_EQ(popup->_rewardInfoSlotList[0]->_levelText->text(), "12");
  EXPECT_NE(popup->_rewardInfoSlotList[0]->_iconImage->sprite(), nullptr) << "a catalogue entry is drawn";
  const auto laidOut = game::ResourceUtility::LoadSprite(game::UITemplates::DEFAULT_PORTRAIT_SPRITE);
  const auto laidOutFrame = game::ResourceUtility::LoadSprite(game::UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  EXPECT_EQ(popup->_rewardInfoSlotList[1]->_iconImage->sprite(), laidOut) << "an unknown index keeps the laid-out portrait";
  EXPECT_EQ(popup->_rewardInfoSlotList[1]->_frameImage->sprite(), laidOutFrame);
  // Init draws the manager's list again: a shorter list hides the lines it no longer fills.
  manager->SetRewardInfoListForTests({known});
  popup->Init();
  EXPECT_TRUE(popup->_rewardInfoSlotList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_rewardInfoSlotList[1]->gameObject()->activeSelf());
  ui().Hide<game::EventZerglingRewardInfoListPopup>();
  RunFrames(3);
  manager->SetRewardInfoListForTests({known, unknown});

  // Without a resource manager an entry's own sprite is still drawn: only a load by path needs it.
  const game::ProfileCatalogueEntry* entry = profiles.Icons()->Find(1);
  ASSERT_TRUE(entry != nullptr && entry->sprite);
  locator.Remove<game::ResourceManager>();
  popup = ui().Show<game::EventZerglingRewardInfoListPopup>();
  RunFrames(5);
  EXPECT_EQ(popup->_rewardInfoSlotList[0]->_iconImage->sprite(), entry->sprite);
  ui().Hide<game::EventZerglingRewardInfoListPopup>();
  RunFrames(3);
  locator.Remove<game::ContentUnlockManager>();
}

// Either close button only hides the winners list: no click sound.
TEST_F(ZerglingScreensTest, TheWinnersListClosesWithoutAClick) {
  Show();
  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  for (const bool background : {false, true}) {
    auto* popup = ui().Show<game::EventZerglingRewardInfoListPopup>();
    ASSERT_NE(popup, nullptr);
    const engine::Ref<game::EventZerglingRewardInfoListPopup> shown(popup);
    RunFrames(2);
    ASSERT_TRUE((background ? popup->_backgroundCloseButton : popup->_closeButton)->Click());
    RunFrames(3);
    EXPECT_TRUE(!shown || !shown->gameObject()->activeInHierarchy())
        << "closed by the " << (background ? "background" : "close button");
  }
  broker->Unsubscribe<game::PlaySFXMessage>(&sounds);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(game::AudioUtils::BUTTON_CLICK)), 0);
}

// The showcase over the shipped skin tables: the rare table's marine skin box drops hero skins A
// and B, and the screen shows them in turn every few seconds, each with its paired weapon skin's
// picture. Weapon skin B has no picture: B shows none rather than keeping A's weapon.
TEST_F(ZerglingScreensTest, TheShowcaseShowsEachSkinsOwnWeaponPictureAndNoneForAWeaponSkinWithout) {
  locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
  engine::GameObject* skinObject = engine::GameObject::Create("SkinManager");
  auto* skins = skinObject->AddComponent<game::SkinManager>();
  locator.Put<game::SkinManager>(skins);
  Await(skins->InitializeAsync());
  ASSERT_TRUE(skins->IsInitialized());
  const game::SkinRow heroA = skins->GetSkinData(test_meta::kHeroA);
  const game::SkinRow heroB = skins->GetSkinData(test_meta::kHeroB);
  const game::SkinRow weaponA = skins->GetSkinData(test_meta::kWeaponA);
  const game::SkinRow weaponB = skins->GetSkinData(test_meta::kWeaponB);
  ASSERT_TRUE(heroA && heroB && weaponA && weaponB);
  ASSERT_EQ(weaponB->skinType, game::ESkinType::Weapon);
  const game::SkinSpritePtr weaponASprite = weaponA->WeaponSprite();
  ASSERT_NE(weaponASprite, nullptr) << "the shipped weapon skin A has its picture";
  weaponB->WeaponSprite();  // load the row's deferred pictures first, so none comes back later
  weaponB->weaponSprite = nullptr;

  auto box = std::make_shared<game::SkinDropDataSO>();
  box->skinboxType = ECurrencyType::skinbox_marine_1;
  box->randomskin1 = heroA->unlockCurrencyType;
  box->weight1 = 1;
  box->randomskin2 = heroB->unlockCurrencyType;
  box->weight2 = 1;
  wallet->SetSkinDropData({box});
  manager->SetTablesForTests(NormalBoardRows(),
                             BoardRows({{ECurrencyType::Gem, 5}, {ECurrencyType::skinbox_marine_1, 1}}, EEventRewardType::Rare, 100),
                             30, 300);
  Show();
  ASSERT_EQ(screen->HeroSkins().size(), 2u);
  ASSERT_NE(screen->_weaponSkinImage.Get(), nullptr);

  // The first skin is shown after the first shrink; each next one a showcase step later. Three
  // steps go from A to B or from B to A and back: either way B follows A once.
  RunFor(0.5f);
  std::vector<int32_t> shown;
  for (int step = 0; step < 3; ++step) {
    const game::SkinRow& current = screen->CurrentSkinData();
    ASSERT_TRUE(current == heroA || current == heroB);
    shown.push_back(current->skinID);
    const bool isA = current == heroA;
    EXPECT_EQ(screen->CurrentWeaponSkinData(), isA ? weaponA : weaponB);
    EXPECT_EQ(screen->_weaponSkinImage->sprite().get(), isA ? weaponASprite.get() : nullptr)
        << "step " << step << " shows skin " << current->skinID;
    RunFor(static_cast<float>(screen->_nextSkinDelay) + 0.4f);
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_EQ(shown[0], shown[2]);

  panel->Hide();
  RunFrames(2);
  locator.Remove<game::SkinManager>();
  engine::Object::DestroyImmediate(skinObject);
  locator.Remove<game::ResourceManager>();
}

TEST_F(ZerglingScreensTest, ATabWithoutItsScreenLogsOnceAndOnlyShowsAndHides) {
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  auto* empty = bare->AddComponent<game::ZerglingEventPanel>();
  ClearLogs();
  Await(empty->InitializeAsync(schedule));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ZerglingEventPanel] EventZerglingUI를 찾을 수 없습니다."));
  Await(empty->ShowAsync());
  EXPECT_TRUE(bare->activeSelf());
  EXPECT_FALSE(empty->IsOpened());
  empty->Hide();
  EXPECT_FALSE(bare->activeSelf());
}

}  // namespace zergling_screens_test

namespace zergling_screens_test {

// The rules' probability button lists the board's two tables, each rarest first, without the
// rewards the wallet has no row for (they count in no total); a source outside the list shows
// the same board.
TEST_F(ZerglingScreensTest, TheRulesProbabilityButtonListsEachTableRarestFirstWithoutUnknownRewards) {
  locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
  Await(wallet->InitializeAsync());
  ASSERT_NE(wallet->GetCurrencyData(ECurrencyType::Gem), nullptr);
  constexpr auto UNKNOWN = static_cast<ECurrencyType>(9999);
  ASSERT_EQ(wallet->GetCurrencyData(UNKNOWN), nullptr);
  manager->SetTablesForTests(BoardRows({{ECurrencyType::Gem, 3}, {UNKNOWN, 4}, {ECurrencyType::Gold, 1}, {ZERGLING, 0}},
                                       EEventRewardType::Normal, 1),
                             BoardRows({{ECurrencyType::Gem, 5}, {ECurrencyType::Gold, 1}}, EEventRewardType::Rare, 100), 30, 300);
  const auto name = [&](ECurrencyType type) {
    return game::LocalizationManager::GetLocalizedText(wallet->GetCurrencyData(type)->currencyName) + " x10";
  };
  auto* rules = ui().Show<game::EventZerglingTutorialPopup>();
  ASSERT_NE(rules, nullptr);
  RunFrames(2);
  rules->_probabilityButton->onClick.Invoke();
  RunFrames(2);
  auto* popup = dynamic_cast<game::EventRewardProbabilityPopup*>(ui().IsOpened<game::EventRewardProbabilityPopup>());
  ASSERT_NE(popup, nullptr);
  const auto shown = [&] {
    std::vector<std::string> lines;
    for (const auto& item : popup->Items()) lines.push_back(item->_statNameText->text() + " " + item->_statValueText->text());
    return lines;
  };
  const std::vector<std::string> board = {name(ECurrencyType::Gold) + " 25.00%", name(ECurrencyType::Gem) + " 75.00%",
                                          name(ECurrencyType::Gold) + " 16.67%", name(ECurrencyType::Gem) + " 83.33%"};
  EXPECT_EQ(shown(), board);
  popup->InitializeProbabilityList(static_cast<game::EventRewardProbabilitySource>(99));
  EXPECT_EQ(shown(), board);
  ui().Hide<game::EventRewardProbabilityPopup>();
  ui().Hide<game::EventZerglingTutorialPopup>();
  RunFrames(2);
}

}  // namespace zergling_screens_test
