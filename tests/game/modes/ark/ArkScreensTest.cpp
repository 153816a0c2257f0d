// The Ark screens: the lobby screen's panel choice, the stage name, the lobby panel's deck area
// and start button, the result screen's grant, offers and countdown, and the unit edit popup's
// card rules — each over the test's own Ark record and tables, with the UI of a root object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Json.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/hud/GameResultData.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/data/units/CardDataSO.h"
#include "game/modes/ark/ui/ArkCardSlotUI.h"
#include "game/modes/ark/ui/gacha/ArkGachaResultPopup.h"
#include "game/modes/ark/ui/ArkGameResultUI.h"
#include "game/modes/ark/ui/ArkLobbyPanel.h"
#include "game/modes/ark/ui/ArkIntroPanel.h"
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"
#include "game/modes/ark/ui/modules/ArkModuleListPopup.h"
#include "game/modes/ark/ui/ArkPatrolUI.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "support/ShippedCurrencyRows.h"
#include "support/LayoutBoxes.h"
#include "support/FramedPanel.h"
#include "support/LoneFigures.h"
#include "game/modes/ark/ui/ArkRankingBoardPanel.h"
#include "game/modes/ark/ui/ArkRankingInfoPopup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ui/ArkResultPanel.h"
#include "game/modes/ark/ui/ArkStageInfoPopup.h"
#include "game/social/rankings/RankingManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/modes/ark/ui/ArkScreenTemplates.h"
#include "game/modes/ark/ui/shop/ArkShopPopup.h"
#include "game/modes/ark/ui/ArkUnitEditPopup.h"
#include "game/modes/ark/ui/ArkUnitSlotUI.h"
#include "game/core/text/TextUtility.h"
#include "game/modes/ark/ui/ArkUpgradePopup.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "ArkFixture.h"
#include "support/ScopedLocale.h"
#include "support/ScreenCover.h"
#include "support/UiFindings.h"

#include "game/modes/ark/ArkClaimServer.h"

namespace {

using game::ArkGameResultUI;
using game::ArkLobbyUI;
using game::ECurrencyType;
using Panel = game::ArkLobbyUI::EntryPanel;

std::string Text(const char* key) { return game::LocalizationManager::GetLocalizedText(key); }

// ---------------------------------------------------------------- pure rules

TEST(ArkLobbyRulesTest, ASuccessfulEntryPicksThePanelOfItsRow) {
  struct Case {
    bool running, newSeason, progressed, previous;
    Panel panel;
  };
  const Case cases[] = {
      {false, false, false, true, Panel::Result},    {false, true, true, true, Panel::Result},
      {false, false, true, false, Panel::IntroBack}, {false, true, false, false, Panel::IntroBack},
      {true, false, true, false, Panel::Lobby},      {true, false, true, true, Panel::Lobby},
      {true, true, true, true, Panel::Result},       {true, true, false, true, Panel::Result},
      {true, false, false, true, Panel::Result},     {true, true, true, false, Panel::IntroEnter},
      {true, true, false, false, Panel::IntroEnter}, {true, false, false, false, Panel::IntroEnter},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArkLobbyUI::ChoosePanel(c.running, c.newSeason, c.progressed, c.previous), c.panel)
        << c.running << c.newSeason << c.progressed << c.previous;
}

TEST(ArkLobbyRulesTest, TheStageNameShowsTheNextStageUnlessTheLastOneWithDataIsCleared) {
  struct Case {
    int32_t cleared;
    bool hasStageManager, currentHasData;
    int32_t shown;
  };
  const Case cases[] = {{0, true, false, 1}, {0, false, false, 1}, {7, true, true, 8}, {7, true, false, 7}, {7, false, false, 8}};
  for (const Case& c : cases)
    EXPECT_EQ(game::ArkLobbyPanel::DisplayedStageNumber(c.cleared, c.hasStageManager, c.currentHasData), c.shown) << c.cleared;
}

TEST(ArkLobbyRulesTest, TheEnemyPreviewPutsTheFirstEliteInItsPlace) {
  engine::Random random(7);
  for (int32_t run = 0; run < 20; ++run) {
    const auto four = game::ArkLobbyPanel::BuildEnemyPreview({101, 101, 102}, {301}, 4, random);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_TRUE(four[1] == 301 || four[2] == 301);
    for (int32_t id : four) {
      if (id != 301) {
        EXPECT_TRUE(id == 101 || id == 102);
      }
    }
  }
  EXPECT_EQ(game::ArkLobbyPanel::BuildEnemyPreview({101}, {301}, 1, random), std::vector<int32_t>{301});
  EXPECT_EQ(game::ArkLobbyPanel::BuildEnemyPreview({5, 5, 7}, {}, 2, random), (std::vector<int32_t>{5, 7}));
  EXPECT_TRUE(game::ArkLobbyPanel::BuildEnemyPreview({}, {}, 3, random).empty());
}

TEST(ArkLobbyRulesTest, TheSeasonCountdownTurnsRedInItsLastThreeMinutes) {
  engine::Color color;
  EXPECT_EQ(game::ArkLobbyPanel::FormatCountdown(engine::TimeSpan::FromMinutes(2), color), Text("ark_closing_soon"));
  EXPECT_EQ(color.g, 0.0f);
  EXPECT_EQ(game::ArkLobbyPanel::FormatCountdown(engine::TimeSpan(1, 3, 5, 0), color), "1d 03h 05m");
  EXPECT_EQ(color.g, 1.0f);
  EXPECT_EQ(game::ArkLobbyPanel::FormatCountdown(engine::TimeSpan(), color), Text("ark_event_ended"));
}

TEST(ArkRankingRulesTest, EachBandListsTheRowsOfItsRangeAndARowOutsideItStopsTheBand) {
  struct Case {
    std::vector<game::ArkRankingHeaderInfo> bands;
    int32_t rows;
    std::vector<int32_t> perBand;  // rows listed under each band, in order
  };
  const Case cases[] = {
      {{{1, 3, 0}, {4, 10, 0}, {11, 0, 0}}, 12, {3, 7, 2}},
      {{{1, 10, 0}, {21, 50, 0}}, 30, {10, 0}},  // rank 11 is in no band: nothing after it is listed
      {{{1, 3, 0}, {4, 10, 0}}, 12, {3, 7}},     // ranks past the last band's end are not listed
  };
  for (const Case& c : cases) {
    std::vector<game::ArkRankingItem> rows(static_cast<size_t>(c.rows));
    for (int32_t i = 0; i < c.rows; ++i) rows[static_cast<size_t>(i)].rank = i + 1;
    std::vector<int32_t> perBand;
    for (const auto& item : game::ArkRankingBoardPanel::BuildScrollItems(c.bands, rows)) {
      if (item.isHeader) {
        perBand.push_back(0);
      } else {
        ++perBand.back();
      }
    }
    EXPECT_EQ(perBand, c.perBand) << c.bands.size() << " bands, " << c.rows << " rows";
  }
}

TEST(ArkResultRulesTest, TheGemBonusRoundsHalvesToEvenBeforeTheDouble) {
  struct Case {
    ECurrencyType type;
    int32_t amount;
    float bonus;
    bool doubled;
    int32_t granted;
  };
  const Case cases[] = {
      {ECurrencyType::ArkGem, 15, 0.1f, true, 34},  {ECurrencyType::ArkGem, 25, 0.1f, false, 27},
      {ECurrencyType::ArkGem, 5, 0.1f, false, 5},   {ECurrencyType::ArkGold, 15, 0.1f, true, 30},
      {ECurrencyType::ArkGem, 15, 0.0f, false, 15},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArkGameResultUI::GrantAmount(c.type, c.amount, c.bonus, c.doubled), c.granted) << c.amount;
}

// ---------------------------------------------------------------- screens

class ArkScreenTest : public test_ark::ArkTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
  };
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    ArkTest::SetUp();
    // The root starts its managers with its own broker and locator, as the game does; the test's
    // take their places again once it has started.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    game::Managers::SetManagerDefinitions(ROWS);
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    ASSERT_TRUE(RunUntil([] {
      engine::Task<> start = game::Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    locator.Put<game::UIManager>(game::FindRootManager<game::UIManager>());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    game::WidgetTemplates::RegisterAll();
    game::ArkScreenTemplates::RegisterAll();
    // The stage rows the test writes are the Ark stages' built-in assets, read by the game's loader.
    game::RegisterTableAssetLoaders();
    support::GiveShippedCurrencyRows(*wallet);  // the price icons come from the currency rows
    stages = &Give<game::StageManager>();
    cards = &Give<game::CardManager>();
    OptionRow(100, 200);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    ui().HideAllPopups().Forget();
    RunFrames(3);
    game::Managers::SetManagerDefinitions({});
    ArkTest::TearDown();
    game::AudioUtils::ResetForTests();
  }
  game::UIManager& ui() { return *game::FindRootManager<game::UIManager>(); }
  void Stage(int32_t id, ECurrencyType type1, int32_t amount1, ECurrencyType type2, int32_t amount2) {
    Write("ScriptableObjects/ArkStageData/" + std::to_string(id) + ".json",
          "{\"stageID\":" + std::to_string(id) + ",\"enemyIDs\":[11001],\"enemyCounts\":[1],\"rewardType1\":" +
              std::to_string(static_cast<int32_t>(type1)) + ",\"rewardAmount1\":" + std::to_string(amount1) +
              ",\"rewardType2\":" + std::to_string(static_cast<int32_t>(type2)) + ",\"rewardAmount2\":" +
              std::to_string(amount2) + "}");
  }
  // Wires the Ark manager and points the stage manager at the written stage rows.
  void WireAll() {
    Wire();
    stages->SetTableSources(nullptr, db.get());
  }
  ArkGameResultUI* OpenResult(int32_t stageID, bool cleared) {
    stages->SetCurrentArkStageData(stages->GetArkStageData(stageID));
    game::GameResultData result;
    result.IsCleared = cleared;
    result.StageID = stageID;
    auto* screen = ui().Show<ArkGameResultUI>({result});
    EXPECT_NE(screen, nullptr);
    RunFrames(2);
    return screen;
  }
  void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(go));
    RunFrame();
  }
  // The Ark screen as an entry outside the season opens it: the intro with its back form.
  ArkLobbyUI* OpenIntroScreen() {
    game::ArkEnterResult entry;
    entry.IsSuccess = true;
    auto* screen = dynamic_cast<ArkLobbyUI*>(ui().Show<ArkLobbyUI>({entry}));
    EXPECT_NE(screen, nullptr);
    RunFrames(4);
    return screen;
  }
  game::ArkLobbyPanel* OpenLobbyPanel() {
    game::ArkEnterResult entry;
    entry.IsSuccess = true;
    auto* screen = ui().Show<ArkLobbyUI>({entry});
    EXPECT_NE(screen, nullptr);
    RunFrames(4);
    game::ArkLobbyPanel* panel = screen->_arkLobbyPanel.Get();
    panel->OpenPanel(true);
    RunFrames(2);
    return panel;
  }
  // The lobby over a deck never edited: four slots open, the fifth closed.
  game::ArkLobbyPanel* OpenFreshDeck() {
    Stage(6001, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
    WireAll();
    record->unlockedUnitSlots = {0, 1, 2, 3};
    record->equippedUnits.clear();
    return OpenLobbyPanel();
  }
  void Card(int32_t id, game::ECardType type, int32_t unit, int32_t rank = 1, std::vector<int32_t> parents = {}) {
    auto card = std::make_shared<game::CardDataSO>();
    card->cardID = id;
    card->cardType = type;
    card->cardRank = rank;
    card->targetUnit = static_cast<game::EUnitType>(unit);
    card->effectValues = {1.0f};
    card->parentCardIDs = std::move(parents);
    cards->_allCardData.push_back(card);
  }
  void Own(int32_t cardId, int32_t count) { record->ownedCards.push_back({cardId, count}); }

  game::StageManager* stages = nullptr;
  game::CardManager* cards = nullptr;
};

TEST_F(ArkScreenTest, ABannedModuleOpensItsDetailPopupAndABannedUnitNothing) {
  Module(7, 1, "[5]");
  Wire();
  auto prefab = engine::Templates::Find(game::ArkScreenTemplates::BAN_SLOT_PATH);
  ASSERT_TRUE(prefab);
  engine::GameObject* go = engine::Object::Instantiate(*prefab, ui().GetCanvasParent(static_cast<int32_t>(game::eUIPosition::UI)));
  auto* slot = go->GetComponent<game::ArkBanSlot>();
  ASSERT_NE(slot, nullptr);
  slot->SetupUnit("Turret");
  slot->OnClick();
  EXPECT_EQ(ui().IsOpened<game::ArkModuleDetailPopup>(), nullptr) << "a unit slot opens nothing";
  slot->SetupModule(7);
  ASSERT_TRUE(slot->_button->Click());
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::ArkModuleDetailPopup>(), nullptr);
  engine::Object::DestroyImmediate(go);
}

// The intro's reward tiles stand under a caption that names them the season's stage rewards, between
// the countdown and the tiles, touching neither; the button under them opens the whole list.
TEST_F(ArkScreenTest, TheIntrosRewardTilesStandUnderTheirCaptionAndItsButtonOpensTheRewardList) {
  Wire();
  ArkLobbyUI* screen = OpenIntroScreen();
  ASSERT_NE(screen, nullptr);
  game::ArkIntroPanel* intro = screen->_arkIntroPanel.Get();
  ASSERT_NE(intro, nullptr);
  ASSERT_FALSE(intro->_itemDisplayComponent.empty());
  engine::Text* caption = nullptr;
  for (engine::Text* text : intro->gameObject()->GetComponentsInChildren<engine::Text>(true))
    if (text->gameObject()->name() == "RewardPreviewCaption") caption = text;
  ASSERT_NE(caption, nullptr) << "the reward tiles have a caption";
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("ark_intro_reward_preview_caption"));
  EXPECT_NE(caption->text(), "ark_intro_reward_preview_caption") << "the key has a row";
  // Mend: "Ark Rare Key" wrapped over two lines on the shared tile; the intro's tiles are the Ark's wider ones.
  for (const engine::Ref<game::ItemDisplayComponent>& tile : intro->_itemDisplayComponent)
    EXPECT_EQ(tile.Get()->GetComponent<engine::RectTransform>()->sizeDelta(), game::ArkScreenTemplates::ITEM_TILE_SIZE);
  const engine::Rect box = support::BoxOf(*caption->gameObject());
  const engine::Rect tiles = support::BoxOf(*intro->_itemDisplayComponent.front()->transform()->parent()->gameObject());
  const engine::Rect countdown = support::BoxOf(*intro->_countdownText.Get()->gameObject());
  EXPECT_GE(box.yMin(), tiles.yMax() - 0.5f) << "the caption stands over the tiles";
  EXPECT_LE(box.yMax(), countdown.yMin() + 0.5f) << "the caption stands under the countdown";
  ASSERT_NE(intro->_rewardListButton.Get(), nullptr);
  ASSERT_TRUE(intro->_rewardListButton->Click());
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::ArkRewardListPopup>(), nullptr);
}

// The intro's picture of the Ark, frame and all, keeps clear of the screen's sides.
TEST_F(ArkScreenTest, TheIntrosArkPictureKeepsClearOfTheScreensSides) {
  Wire();
  ArkLobbyUI* screen = OpenIntroScreen();
  ASSERT_NE(screen, nullptr);
  engine::GameObject* intro = screen->_arkIntroPanel.Get()->gameObject();
  engine::Transform* picture = nullptr;
  for (engine::Image* image : intro->GetComponentsInChildren<engine::Image>(true))
    if (image->gameObject()->name() == "ArkPicture") picture = image->transform();
  ASSERT_NE(picture, nullptr);
  const engine::Rect art = support::BoxOf(*picture->gameObject());
  const engine::Rect whole = support::BoxOf(*intro);
  EXPECT_GE(art.xMin() - whole.xMin(), 10.0f) << "the picture's frame touches the screen's left side";
  EXPECT_GE(whole.xMax() - art.xMax(), 10.0f) << "the picture's frame touches the screen's right side";
}

// The intro's picture fills the room between the rewards' button and the way in, on a tall phone
// as on the design's own shape: a margin from both, never over either, and its upright art as
// tall as that room, so no wide empty band stands over or under it.
TEST_F(ArkScreenTest, TheIntrosArkPictureFillsTheRoomBetweenTheRewardsAndTheWayIn) {
  Wire();
  for (const auto& [width, height] : {std::pair{1440, 3040}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::SetResolution(width, height);
    ArkLobbyUI* screen = OpenIntroScreen();
    ASSERT_NE(screen, nullptr);
    RunFrames(2);
    engine::GameObject* intro = screen->_arkIntroPanel.Get()->gameObject();
    engine::Image* art = nullptr;
    for (engine::Image* image : intro->GetComponentsInChildren<engine::Image>(true))
      if (image->gameObject()->name() == "ArkPicture") art = image;
    ASSERT_NE(art, nullptr);
    ASSERT_NE(art->sprite(), nullptr);
    const engine::Rect room = support::BoxOf(*art->gameObject());
    const float scale = room.width / art->GetComponent<engine::RectTransform>()->sizeDelta().x;
    const float over = support::BoxOf(*screen->_arkIntroPanel.Get()->_rewardListButton.Get()->gameObject()).yMin() - room.yMax();
    const float under = room.yMin() - support::BoxOf(*screen->_introEnterButton.Get()->gameObject()).yMax();
    EXPECT_GE(over, 0.0f) << "the picture runs under the rewards' button";
    EXPECT_GE(under, 0.0f) << "the picture runs under the way in";
    EXPECT_LE(over, 80.0f * scale) << "an empty band stands over the picture";
    EXPECT_LE(under, 80.0f * scale) << "an empty band stands under the picture";
    // Drawn whole in that room, the art takes nearly all of its height.
    const float aspect = static_cast<float>(art->sprite()->width()) / static_cast<float>(art->sprite()->height());
    EXPECT_GE(std::min(room.height, room.width / aspect), 0.9f * room.height) << "the art leaves bands in its room";
    ui().Hide<ArkLobbyUI>();
    RunFrames(3);
  }
  engine::Screen::SetResolution(1440, 3040);
}

// The countdown's caption follows the season: "Starts in" before it, beside the figure the
// countdown writes. With no season known the intro counts to the next Friday's start.
TEST_F(ArkScreenTest, TheIntroCountdownReadsAfterItsCaptionStartsInBeforeTheSeason) {
  Give<game::ServerTimeManager>();
  Wire();
  ArkLobbyUI* screen = OpenIntroScreen();
  ASSERT_NE(screen, nullptr);
  game::ArkIntroPanel* intro = screen->_arkIntroPanel.Get();
  ASSERT_NE(intro, nullptr);
  engine::Text* figure = intro->_countdownText.Get();
  engine::Text* caption = game::UITemplates::CaptionOf(figure);
  ASSERT_NE(caption, nullptr) << "the countdown stands after a caption";
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("timer_starts_in_caption"));
  EXPECT_EQ(figure->text(), game::ArkIntroPanel::FormatCountdown(ark->GetTimeUntilStart()));
  EXPECT_GT(ark->GetTimeUntilStart().Ticks(), 0);
}

// The patrol's charge info button stands inside the popup's frame, clear of its rim.
TEST_F(ArkScreenTest, ThePatrolsChargeInfoButtonStandsInsideThePopupsFrame) {
  WireAll();
  auto* popup = ui().Show<game::ArkPatrolUI>({});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  ASSERT_NE(popup->_nextChargeTooltipButton.Get(), nullptr);
  const engine::Transform* body = popup->_nextChargeTooltipButton.Get()->transform()->parent();
  ASSERT_TRUE(support::WearsPopupFrame(*body));
  const std::vector<std::string> over = support::PartsOverFrameRim(*body);
  EXPECT_EQ(std::count(over.begin(), over.end(), "NextChargeTooltipButton"), 0) << "the info button reaches into the rim";
  EXPECT_EQ(std::count(over.begin(), over.end(), "FastPatrolChargesText"), 0);
}

// The charge info button shows when the next fast patrol charge comes, and a second tap hides it
// (as shipped the popup had no tooltip, so the button did nothing).
TEST_F(ArkScreenTest, ThePatrolsChargeInfoButtonShowsTheNextChargeTooltip) {
  WireAll();
  auto* popup = ui().Show<game::ArkPatrolUI>({});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  game::InputDismissTooltip* tooltip = popup->_chargeTooltip.Get();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_FALSE(tooltip->gameObject()->activeSelf());
  popup->_nextChargeTooltipButton.Get()->onClick.Invoke();
  ASSERT_TRUE(tooltip->gameObject()->activeSelf());
  EXPECT_FALSE(tooltip->_text->text().empty());
  popup->_nextChargeTooltipButton.Get()->onClick.Invoke();
  EXPECT_FALSE(tooltip->gameObject()->activeSelf());
}

// Mend: the patrol popup had no title and read "STAGE 1" while the lobby behind read "STAGE 2".
// It is titled with the patrol's name, and its stage reads under the caption that names it the
// highest cleared; with none cleared the line saying what to do stands alone.
TEST_F(ArkScreenTest, ThePatrolIsTitledAndNamesItsStageTheHighestCleared) {
  WireAll();
  record->maxClearedStage = 1;
  auto* popup = ui().Show<game::ArkPatrolUI>({});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  engine::Text* stage = popup->_clearStageText.Get();
  ASSERT_NE(stage, nullptr);
  const engine::Transform* band = stage->transform()->parent()->Find("TitleBand");
  ASSERT_NE(band, nullptr) << "the patrol popup has no title band";
  const engine::Transform* title = band->Find("TitleText");
  ASSERT_NE(title, nullptr) << "the patrol popup has no title";
  EXPECT_EQ(title->GetComponent<engine::Text>()->text(), Text("ark_patrol_button"));
  EXPECT_EQ(stage->text(), game::LocalizationManager::GetLocalizedTextFormat("stage_name_format", 1));
  engine::Text* caption = game::UITemplates::CaptionOf(stage);
  ASSERT_NE(caption, nullptr) << "the stage has no caption";
  EXPECT_TRUE(caption->gameObject()->activeInHierarchy());
  EXPECT_EQ(caption->text(), Text("ark_result_max_stage_caption"));
  EXPECT_GE(support::BoxOf(*caption->gameObject()).yMin(), support::BoxOf(*stage->gameObject()).yMax() - 0.5f);
  EXPECT_GE(support::BoxOf(*title->gameObject()).yMin(), support::BoxOf(*caption->gameObject()).yMax() - 0.5f);
  ui().Hide(popup);
  RunFrames(3);
  record->maxClearedStage = 0;
  popup = ui().Show<game::ArkPatrolUI>({});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_EQ(popup->_clearStageText.Get()->text(), Text("ARK_PATROL_NEED_CLEAR"));
  EXPECT_FALSE(game::UITemplates::CaptionOf(popup->_clearStageText.Get())->gameObject()->activeInHierarchy());
}

// Each hourly rate names the currency it earns before that currency's icon, inside the popup.
TEST_F(ArkScreenTest, EachPatrolRateNamesTheCurrencyItEarnsBeforeItsIcon) {
  WireAll();
  auto* popup = ui().Show<game::ArkPatrolUI>({});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  const std::pair<engine::Text*, ECurrencyType> rates[] = {{popup->_hourlyRewardType1Text.Get(), ECurrencyType::ArkGold},
                                                           {popup->_hourlyRewardType2Text.Get(), ECurrencyType::ArkGem}};
  for (const auto& [rate, currency] : rates) {
    ASSERT_NE(rate, nullptr);
    const std::string key = "currency_name_" + engine::EnumToString(currency);
    engine::Transform* name = rate->transform()->Find("CurrencyName");
    ASSERT_NE(name, nullptr) << key << ": the rate does not say what it earns";
    EXPECT_EQ(name->GetComponent<engine::Text>()->text(), Text(key.c_str()));
    EXPECT_NE(Text(key.c_str()), key) << "the key has a row";
    const engine::Rect word = support::BoxOf(*name->gameObject());
    EXPECT_LE(word.xMax(), support::BoxOf(*rate->gameObject(), "CurrencyIcon").xMin() + 0.5f) << key;
    EXPECT_TRUE(support::Encloses(support::BoxOf(*rate->transform()->parent()->gameObject()), word)) << key;
  }
}

// A stage with no elite or boss says so in a framed well inside the popup, not on a bare slab.
TEST_F(ArkScreenTest, TheStageInfosNoEliteLineStandsInAFramedWell) {
  auto prefab = engine::Templates::Find(game::UITemplates::ScreenPath<game::ArkStageInfoPopup>());
  ASSERT_TRUE(prefab);
  engine::GameObject* go = engine::Object::Instantiate(*prefab, ui().GetCanvasParent(static_cast<int32_t>(game::eUIPosition::Popup)));
  auto* popup = go->GetComponent<game::ArkStageInfoPopup>();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* well = popup->_noEliteBossOverlay.Get();
  ASSERT_NE(well, nullptr);
  const engine::Image* face = well->GetComponent<engine::Image>();
  ASSERT_NE(face, nullptr);
  EXPECT_NE(face->sprite(), nullptr) << "the line stands on a flat slab";
  EXPECT_EQ(face->type(), engine::Image::Type::Sliced);
  const engine::Rect box = support::BoxOf(*well);
  for (const engine::Text* line : well->GetComponentsInChildren<engine::Text>(true))
    EXPECT_TRUE(support::Encloses(box, support::BoxOf(*line->gameObject()))) << "its line runs past the well";
  engine::Object::DestroyImmediate(go);
}

// Without an elite or boss the elite's room closes to the well, so no empty band opens between
// the description, the well and the normal enemies; a stage with an elite gets the whole room back.
TEST_F(ArkScreenTest, TheStageInfoClosesTheElitesRoomToTheWellWhenThereIsNone) {
  auto* popup = ui().Show<game::ArkStageInfoPopup>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  auto stage = [](std::vector<int32_t> elites) {
    auto row = std::make_shared<game::ArkStageDataSO>();
    row->stageID = 6002;
    row->enemyIDs = {11001, 11002};
    row->eliteEnemyIDs = std::move(elites);
    return row;
  };
  const auto gaps = [&](engine::GameObject& shown) {
    const engine::Rect middle = support::BoxOf(shown);
    const engine::Rect over = support::BoxOf(*popup->_stageDescriptionText.Get()->gameObject());
    const engine::Rect under = support::BoxOf(*popup->_normalEnemiesContainer.Get()->gameObject());
    return std::pair{over.yMin() - middle.yMax(), middle.yMin() - under.yMax()};
  };
  const float fullHeight = popup->_popupContainer.Get()->sizeDelta().y;
  const auto withElite = [&] {
    popup->ShowArkStageInfo(stage({11002}));
    RunFrames(1);
    const auto [above, below] = gaps(*popup->_singleEnemyLayout.Get());
    EXPECT_GE(above, 0.0f) << "the elite runs into the description";
    EXPECT_GE(below, 0.0f) << "the elite runs into the normal enemies";
    EXPECT_FLOAT_EQ(popup->_popupContainer.Get()->sizeDelta().y, fullHeight);
  };
  withElite();
  for (int32_t round = 0; round < 2; ++round) {
    popup->ShowArkStageInfo(stage({}));
    RunFrames(1);
    engine::GameObject* well = popup->_noEliteBossOverlay.Get();
    ASSERT_TRUE(well->activeSelf());
    const auto [above, below] = gaps(*well);
    EXPECT_GE(below, 0.0f);
    EXPECT_LE(above + below, 110.0f) << "round " << round << ": an empty band stands round the well";
    // Nor inside it: the well is its line with a margin, not an empty box round it.
    for (const engine::Text* line : well->GetComponentsInChildren<engine::Text>(true))
      EXPECT_LE(support::BoxOf(*well).height, 2.5f * support::BoxOf(*line->gameObject()).height) << "round " << round;
    EXPECT_FLOAT_EQ(popup->_popupContainer.Get()->sizeDelta().y,
                    fullHeight - (popup->_singleEnemyLayout.Get()->GetComponent<engine::RectTransform>()->sizeDelta().y -
                                  well->GetComponent<engine::RectTransform>()->sizeDelta().y));
    withElite();
  }
}

TEST_F(ArkScreenTest, SkippingTheIntroOpensTheLobbyAtOnceAndMarksItEntered) {
  Stage(6001, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  WireAll();
  ArkLobbyUI* screen = OpenIntroScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(record->hasEnteredLobbyThisSeason);
  screen->OnSkipButtonClicked();
  RunFrames(4);
  EXPECT_TRUE(record->hasEnteredLobbyThisSeason);
  EXPECT_FALSE(screen->_arkIntroPanel->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_skipButton->gameObject()->activeSelf());
  game::ArkLobbyPanel* lobby = screen->_arkLobbyPanel.Get();
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(lobby->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(lobby->_topCanvasGroup->alpha(), 1.0f) << "no opening animation";
}

// Mend: the popups over the Ark's lobby cut its "Attack" button to "Atta" and the left edge of
// "Modules". Each popup opened over the lobby covers every part of the lobby drawn near it whole
// or leaves it whole: no edge of the popup runs through a button, a word or a picture behind it
// (a backdrop as wide or as tall as the popup, which it stands on, aside). The stage rewards'
// list does the same over the intro, where its button also opens it.
TEST_F(ArkScreenTest, APopupOverTheLobbyCoversEachOfItsPartsWholeOrLeavesItWhole) {
  // The season's three stage rewards, as the shipped table has them.
  for (int32_t i = 1; i <= 3; ++i)
    Write("ScriptableObjects/ArkStageRewardData/" + std::to_string(i) + ".json",
          "{\"index\":" + std::to_string(i) + ",\"reqStage\":" + std::to_string(i * 5) + ",\"currencyType\":" +
              std::to_string(static_cast<int32_t>(ECurrencyType::ArkGold)) + ",\"amount\":1000}");
  game::ArkLobbyPanel* lobby = OpenFreshDeck();
  ASSERT_NE(lobby, nullptr);
  const auto cuts = [](const engine::GameObject& behind, const engine::Rect& body) {
    std::vector<std::string> cut;
    for (const engine::Graphic* part : behind.GetComponentsInChildren<engine::Graphic>(false)) {
      if (!part->enabled() || part->EffectiveAlpha() <= 0.0f) continue;
      const engine::Rect box = part->rectTransform()->WorldRect();
      if (box.width >= body.width || box.height >= body.height) continue;
      const bool apart = box.xMax() <= body.xMin() || box.xMin() >= body.xMax() || box.yMax() <= body.yMin() || box.yMin() >= body.yMax();
      if (apart || support::Encloses(body, box) || support::Encloses(box, body)) continue;
      cut.push_back(part->gameObject()->name() + " (" + std::to_string(box.yMin()) + ".." + std::to_string(box.yMax()) + " in " + std::to_string(body.yMin()) + ".." + std::to_string(body.yMax()) + ")");
    }
    return cut;
  };
  const auto bodyOf = [](game::UIBase& popup) {
    for (const engine::RectTransform* part : popup.gameObject()->GetComponentsInChildren<engine::RectTransform>(false))
      if (part->gameObject()->name() == "PopupBody" || part->gameObject()->name() == "PopupContainer") return part->WorldRect();
    return engine::Rect{};
  };
  const auto check = [&](game::UIBase* popup, const char* name, const engine::GameObject* behind = nullptr) {
    ASSERT_NE(popup, nullptr) << name;
    RunFrames(40);
    const engine::Rect body = bodyOf(*popup);
    EXPECT_GT(body.width, 0.0f) << name;
    for (const std::string& part : cuts(behind != nullptr ? *behind : *lobby->gameObject(), body))
      ADD_FAILURE() << name << " cuts the " << part << " behind";
    ui().Hide(popup);
    RunFrames(3);
  };
  check(ui().Show<game::ArkPatrolUI>({}), "the patrol");
  check(ui().Show<game::ArkUpgradePopup>({true}), "the upgrade");
  check(ui().Show<game::ArkRewardListPopup>({}), "the stage rewards");
  auto* info = ui().Show<game::ArkStageInfoPopup>();
  ASSERT_NE(info, nullptr);
  auto stage = std::make_shared<game::ArkStageDataSO>();
  stage->stageID = 6001;
  stage->enemyIDs = {11001, 11002};
  info->ShowArkStageInfo(stage);
  check(info, "the stage info");
  ui().Hide<ArkLobbyUI>();
  RunFrames(3);
  ArkLobbyUI* screen = OpenIntroScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->_arkIntroPanel.Get()->gameObject()->activeInHierarchy());
  check(ui().Show<game::ArkRewardListPopup>({}), "the stage rewards over the intro", screen->_arkIntroPanel.Get()->gameObject());
}

// Mend: the lobby's attack "100" and its reward gauge "1/3" stood with no word to say what they were.
TEST_F(ArkScreenTest, TheLobbysAttackAndRewardGaugeReadUnderTheirCaptions) {
  game::ArkLobbyPanel* lobby = OpenFreshDeck();
  ASSERT_NE(lobby, nullptr);
  ASSERT_FALSE(lobby->_attackPowerText->text().empty());
  EXPECT_EQ(game::UITemplates::CaptionOf(lobby->_attackPowerText.Get())->text(), Text("ark_upgrade_attack"));
  for (const engine::GameObject* box : {lobby->_attackPowerBox.Get(), lobby->_stageInfoBox.Get()->gameObject()})
    for (const std::string& line : support::UiFindingsOf(box, engine::UiFindingKind::LoneFigure)) ADD_FAILURE() << line;
}

// A given ranking (the previous season's) is shown without a request and held by the ranking
// manager while the popup is open; closing the popup empties those rows there.
// A board row is the shared ranking row: the first three places wear their medal, every row the
// player's portrait in its frame; the own row wears the medal of the player's own place.
TEST_F(ArkScreenTest, ARankingRowWearsTheMedalOfItsPlaceAndAPortrait) {
  const auto rowTemplate = engine::Templates::Find(game::ArkScreenTemplates::RANKING_SLOT_PATH);
  ASSERT_TRUE(rowTemplate);
  engine::GameObject* go = engine::Object::Instantiate(*rowTemplate, ui().GetCanvasParent(static_cast<int32_t>(game::eUIPosition::UI)));
  auto* row = go->GetComponent<game::ArkRankingDisplaySlot>();
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->_topRankingImage.Get(), nullptr);
  ASSERT_NE(row->_profileIconImage.Get(), nullptr);
  ASSERT_NE(row->_profileFrameImage.Get(), nullptr);
  ASSERT_EQ(row->_topRankingSprites.size(), 3u);
  struct Case {
    int32_t rank;
    bool medal;
  };
  for (const Case& c : {Case{1, true}, Case{3, true}, Case{4, false}}) {
    game::ArkRankingItem item;
    item.rank = c.rank;
    item.stage_id = 6035;
    row->Init(item);
    EXPECT_EQ(row->_topRankingImage->gameObject()->activeSelf(), c.medal) << c.rank;
    if (c.medal) {
      EXPECT_EQ(row->_topRankingImage->sprite(), row->_topRankingSprites[static_cast<size_t>(c.rank - 1)]) << c.rank;
    }
    EXPECT_EQ(row->_maxClearStage->text(), "35");
  }
  row->Init(game::ArkMyRankingItem{2, "g"});
  EXPECT_TRUE(row->_topRankingImage->gameObject()->activeSelf()) << "the own place 2";
  engine::Object::DestroyImmediate(go);
}

TEST_F(ArkScreenTest, TheRankingBoardShowsAGivenRankingAndClosingEmptiesTheManagersRows) {
  Write("ScriptableObjects/ArkRankingGroup/1.json", R"({"index":1,"startRanking":1,"endRanking":1,"minClearStage":30})");
  Write("ScriptableObjects/ArkRankingGroup/2.json", R"({"index":2,"startRanking":2,"endRanking":0,"minClearStage":10})");
  Wire();
  auto& ranking = Give<game::RankingManager>();
  game::ArkRankingResponse given;
  given.rankingResult = std::vector<game::ArkRankingItem>(2);
  (*given.rankingResult)[0].rank = 2;
  (*given.rankingResult)[1].rank = 1;
  given.myRankInfo = game::ArkMyRankingItem{2, "g"};
  auto* popup = ui().Show<game::ArkRankingInfoPopup>({given});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  ASSERT_NE(ranking.GetArkRankingItems(), nullptr);
  ASSERT_EQ(ranking.GetArkRankingItems()->size(), 2u);
  EXPECT_EQ(ranking.GetArkRankingItems()->front().rank, 1) << "in rank order";
  game::ArkRankingBoardPanel* board = popup->_arkRankingBoardPanel.Get();
  EXPECT_EQ(board->RankingItems().size(), 2u);
  // The bands and their players are the rows of the board's recycling grid: a band header first.
  ASSERT_NE(board->_loopGridView.Get(), nullptr);
  ASSERT_FALSE(board->ScrollItems().empty());
  EXPECT_EQ(board->_loopGridView->ItemTotalCount(), static_cast<int32_t>(board->ScrollItems().size()));
  game::LoopGridViewItem* first = board->_loopGridView->GetShownItemByItemIndex(0);
  ASSERT_NE(first, nullptr);
  auto* header = first->GetComponent<game::ArkRankingDisplaySlot>();
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(board->ScrollItems().size(), 4u) << "two bands with one player each";
  EXPECT_TRUE(header->_headerInfo->activeSelf());
  EXPECT_FALSE(header->_rankingInfo->activeSelf());
  game::LoopGridViewItem* player = board->_loopGridView->GetShownItemByItemIndex(1);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->GetComponent<game::ArkRankingDisplaySlot>()->_rankingInfo->activeSelf());
  EXPECT_EQ(player->GetComponent<game::ArkRankingDisplaySlot>()->_rankingText->text(), "1");
  ui().Hide<game::ArkRankingInfoPopup>();
  RunFrames(2);
  EXPECT_TRUE(ranking.GetArkRankingItems() == nullptr || ranking.GetArkRankingItems()->empty());
  ASSERT_TRUE(ranking.GetArkMyRankingItem().has_value()) << "the own rank stays";
}

TEST_F(ArkScreenTest, TheRewardTabsTopBandsShowTheirMedalsAndAFrameRewardItsFrame) {
  auto* popup = ui().Show<game::ArkRankingInfoPopup>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  game::ArkRankingRewardPanel* panel = popup->_arkRankingRewardPanel.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_GE(panel->_arkRankingRewardSlots.size(), 2u);
  game::ArkRankingRewardSlot& top = *panel->_arkRankingRewardSlots[0].Get();
  game::ArkRankingRewardSlot& open = *panel->_arkRankingRewardSlots[1].Get();
  game::ArkRankingDataSO first;
  first.rank = 1;
  first.rewardFrameId = 3;
  top.Init(first, 2);
  game::ArkRankingDataSO rest;
  rest.rank = 4;
  open.Init(rest, 0);
  RunFrames(2);
  // Band 1 shows the first medal instead of its number; an open band its "4-" label.
  ASSERT_TRUE(top._rankingImage.Get()->gameObject()->activeSelf());
  EXPECT_EQ(top._rankingImage.Get()->sprite(), top._rankingSprites[0]);
  EXPECT_NE(top._rankingSprites[0], nullptr);
  EXPECT_FALSE(top._rankingText.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(open._rankingImage.Get()->gameObject()->activeSelf());
  EXPECT_EQ(open._rankingText.Get()->text(), "4-");
  // The frame reward is drawn with a frame's picture, never a plain box; no frame, no picture.
  ASSERT_TRUE(top._rankRewardProfileImage.Get()->gameObject()->activeSelf());
  EXPECT_NE(top._rankRewardProfileImage.Get()->sprite(), nullptr);
  EXPECT_FALSE(open._rankRewardProfileImage.Get()->gameObject()->activeSelf());
  // A portrait fills the frame's middle, so it reads as a profile frame and not an empty box.
  engine::Transform* portrait = top._rankRewardProfileImage.Get()->transform()->Find("Portrait");
  ASSERT_NE(portrait, nullptr);
  ASSERT_NE(portrait->GetComponent<engine::Image>(), nullptr);
  EXPECT_NE(portrait->GetComponent<engine::Image>()->sprite(), nullptr);
  // Under the frame, inside its band, the caption that says the tile is a profile frame.
  engine::Transform* caption = top._rankRewardProfileImage.Get()->transform()->Find("FrameCaption");
  ASSERT_NE(caption, nullptr) << "the frame reward has no caption";
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), Text("ark_rank_reward_frame_caption"));
  EXPECT_NE(Text("ark_rank_reward_frame_caption"), "ark_rank_reward_frame_caption") << "the key has a row";
  const engine::Rect captionBox = support::BoxOf(*caption->gameObject());
  EXPECT_TRUE(support::Encloses(support::BoxOf(*top.gameObject()), captionBox));
  EXPECT_LE(captionBox.yMax(), support::BoxOf(*top._rankRewardProfileImage.Get()->gameObject()).yMin() + 0.5f);
  // Mend: the frame and its caption stood bare beside the framed reward tiles; they stand on a
  // framed tile of their own, as tall as the tiles, shown only with the frame.
  engine::Transform* frameTile = top._rankRewardProfileImage.Get()->transform()->parent();
  ASSERT_EQ(frameTile->gameObject()->name(), game::ArkRankingRewardSlot::FRAME_TILE);
  EXPECT_TRUE(frameTile->gameObject()->activeSelf());
  EXPECT_NE(frameTile->GetComponent<engine::Image>()->sprite(), nullptr) << "the frame's tile is a bare box";
  const engine::Rect tileBox = support::BoxOf(*frameTile->gameObject());
  EXPECT_TRUE(support::Encloses(tileBox, captionBox));
  EXPECT_TRUE(support::Encloses(tileBox, support::BoxOf(*top._rankRewardProfileImage.Get()->gameObject())));
  EXPECT_NEAR(tileBox.height, support::BoxOf(*top._rewardItems[0].Get()->gameObject()).height, 1.0f);
  EXPECT_FALSE(open._rankRewardProfileImage.Get()->transform()->parent()->gameObject()->activeSelf()) << "an empty frame tile";
  // The frame stands near the size of the pictures on the reward tiles beside it, not as a badge.
  const engine::Rect frameBox = support::BoxOf(*top._rankRewardProfileImage.Get()->gameObject());
  ASSERT_FALSE(top._rewardItems.empty());
  const engine::Rect tileIcon = support::BoxOf(*top._rewardItems[0].Get()->gameObject(), "Icon");
  ASSERT_GT(tileIcon.height, 0.0f);
  EXPECT_GE(frameBox.height, 0.75f * tileIcon.height) << "the frame reward is drawn small beside the tiles";
  // The first band starts just under the tabs, with no empty band between.
  const float scale = support::BoxOf(*top.gameObject()).height / top.GetComponent<engine::RectTransform>()->sizeDelta().y;
  EXPECT_LE(support::BoxOf(*popup->_rewardListTabButton.Get()->gameObject()).yMin() - support::BoxOf(*top.gameObject()).yMax(),
            70.0f * scale)
      << "an empty band stands under the tabs";
  // The own band's tag stands inside its band, a margin under the top edge and clear of the medal.
  engine::GameObject* tag = top._myRankingTag.Get();
  ASSERT_NE(tag, nullptr);
  const engine::Rect band = support::BoxOf(*top.gameObject());
  const engine::Rect mark = support::BoxOf(*tag);
  EXPECT_TRUE(support::Encloses(band, mark));
  EXPECT_LE(mark.yMax(), band.yMax() - 10.0f) << "the tag sits on the band's top edge";
  EXPECT_GE(mark.yMin(), support::BoxOf(*top._rankingImage.Get()->gameObject()).yMax()) << "the tag covers the medal";
}

// The reward tab's panel ends under the season's last band; the board tab gets the whole panel
// back. Either way the tabs and the close button keep their place under the panel's top edge.
TEST_F(ArkScreenTest, TheRewardTabFitsThePanelToItsBandsAndTheBoardTabRestoresIt) {
  auto* popup = ui().Show<game::ArkRankingInfoPopup>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  game::ArkRankingRewardPanel* rewards = popup->_arkRankingRewardPanel.Get();
  ASSERT_NE(rewards, nullptr);
  auto* area = rewards->gameObject()->GetComponent<engine::RectTransform>();
  auto* body = dynamic_cast<engine::RectTransform*>(area->parent());
  ASSERT_NE(body, nullptr);
  auto* close = popup->_closeButton.Get()->gameObject()->GetComponent<engine::RectTransform>();
  const auto underTop = [&] { return body->sizeDelta().y / 2.0f - close->anchoredPosition().y; };
  const float fullHeight = body->sizeDelta().y;
  const float closeUnderTop = underTop();
  // A season of two bands, shown as the panel shows its rows.
  const int32_t bands = 2;
  for (int32_t i = 0; i < bands; ++i) {
    game::ArkRankingDataSO band;
    band.rank = 1 + i;
    rewards->_arkRankingRewardSlots[static_cast<size_t>(i)].Get()->gameObject()->SetActive(true);
    rewards->_arkRankingRewardSlots[static_cast<size_t>(i)].Get()->Init(band, i + 1 < bands ? 2 + i : 0);
  }

  popup->OnClickRewardListTabButton();
  EXPECT_LT(body->sizeDelta().y, fullHeight);
  EXPECT_FLOAT_EQ(underTop(), closeUnderTop);
  // The last band ends inside the area, and the area holds little more than the bands.
  const engine::RectTransform* last =
      rewards->_arkRankingRewardSlots[static_cast<size_t>(bands - 1)].Get()->gameObject()->GetComponent<engine::RectTransform>();
  const float lastBottom = last->anchoredPosition().y - last->sizeDelta().y / 2.0f;  // from the area's top
  EXPECT_GE(area->sizeDelta().y, -lastBottom);
  EXPECT_LT(area->sizeDelta().y, -lastBottom + game::ArkRankingRewardPanel::ROW_PITCH / 2.0f);
  // Nor does the panel keep an empty band under the last one.
  RunFrames(1);
  const float scale = support::BoxOf(*body->gameObject()).height / body->sizeDelta().y;
  EXPECT_LE(support::BoxOf(*last->gameObject()).yMin() - support::BoxOf(*body->gameObject()).yMin(), 100.0f * scale)
      << "an empty band stands under the last band";

  popup->OnClickRankingTabButton();
  EXPECT_FLOAT_EQ(body->sizeDelta().y, fullHeight);
  EXPECT_FLOAT_EQ(underTop(), closeUnderTop);
  popup->OnClickRewardListTabButton();
  popup->OnClickRewardListTabButton();
  EXPECT_LT(body->sizeDelta().y, fullHeight);
  EXPECT_FLOAT_EQ(underTop(), closeUnderTop) << "a second tap fits the same";
  ui().Hide<game::ArkRankingInfoPopup>();
  RunFrames(2);
}

// The stage reward list's tiles name each Ark reward, the longest name among them too, each tile
// whole inside its row; a stage not cleared yet keeps its veil over the row.
TEST_F(ArkScreenTest, TheStageRewardListNamesEachArkRewardInsideItsRow) {
  support::ScopedLocale english("en");
  const std::pair<ECurrencyType, game::EChipRarityType> kinds[] = {{ECurrencyType::ArkGold, game::EChipRarityType::Uncommon},
                                                                   {ECurrencyType::ArkRareGachaKey, game::EChipRarityType::Rare},
                                                                   {ECurrencyType::ArkGem, game::EChipRarityType::Epic}};
  for (int32_t i = 1; i <= 3; ++i)
    Write("ScriptableObjects/ArkStageRewardData/" + std::to_string(i) + ".json",
          "{\"index\":" + std::to_string(i) + ",\"reqStage\":" + std::to_string(i * 5) + ",\"currencyType\":" +
              std::to_string(static_cast<int32_t>(kinds[i - 1].first)) + ",\"amount\":1000}");
  record->maxClearedStage = 5;
  WireAll();
  auto* popup = ui().Show<game::ArkRewardListPopup>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  ASSERT_GE(popup->_arkRewardSlots.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    game::ArkRewardSlot& slot = *popup->_arkRewardSlots[i].Get();
    game::ItemDisplayComponent* tile = slot._item.Get();
    ASSERT_NE(tile, nullptr);
    const std::string label = engine::EnumToString(kinds[i].first);
    EXPECT_EQ(slot._dimmedImage.Get()->activeSelf(), i > 0) << label;
    auto row = std::make_shared<game::CurrencyDataSO>();
    row->currencyType = kinds[i].first;
    row->currencyName = "currency_name_" + label;
    row->rarity = kinds[i].second;
    tile->SetupItem(kinds[i].first, 1000, row);
    RunFrame();
    EXPECT_TRUE(tile->IsNameShown()) << label << " has no name on its tile";
    EXPECT_EQ(tile->_itemNameText.Get()->text(), Text(row->currencyName.c_str())) << label;
    // The full name's letters stand inside the tile's rim with air at both ends, not on it.
    constexpr float AIR = 4.0f;
    EXPECT_LE(tile->_itemNameText.Get()->PreferredWidth() + 2.0f * (game::WidgetTemplates::ITEM_FRAME_RIM + AIR),
              tile->GetComponent<engine::RectTransform>()->sizeDelta().x)
        << label << "'s name runs up to its tile's rim";
    EXPECT_TRUE(support::Encloses(support::BoxOf(*slot.gameObject()), support::BoxOf(*tile->gameObject()))) << label;
  }
  // The short form sets the stage and its veil and leaves the reward the row shows.
  game::ArkRewardSlot& last = *popup->_arkRewardSlots[2].Get();
  last.Setup(40, true);
  EXPECT_EQ(last._levelText.Get()->text(), "40");
  EXPECT_FALSE(last._dimmedImage.Get()->activeSelf());
  EXPECT_EQ(last._item.Get()->_itemNameText.Get()->text(), Text("currency_name_ArkGem"));
}

// A skip package that pays nothing (the player is past its target and the row gives nothing)
// still opens the reward popup; it is only left unfilled.
TEST_F(ArkScreenTest, ASkipPackageThatPaysNothingStillOpensTheRewardPopup) {
  Write("ScriptableObjects/ArkSkipPackageData/1.json",
        R"({"index":1,"productId":"skip","rewardArkGem":0,"rewardArkEpicGachaKey":0,"rewardArkRareGachaKey":0})");
  record->prevSeasonHighestClearedStage = 181;  // the package's target is stage 90
  record->maxClearedStage = 120;
  WireAll();
  ASSERT_TRUE(ark->GrantArkSkipPackagePurchase("skip"));
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
}

// A player without modules reads the row's empty text; without the stage manager a refresh
// leaves the start button as it was.
TEST_F(ArkScreenTest, TheModuleRowSaysSoWhenNoneIsOwnedAndTheStartButtonWaitsForTheStageManager) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  record->ownedModules.clear();
  panel->UpdateModuleIcons();
  engine::Text* empty = panel->_moduleEmptyText.Get();
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->gameObject()->activeSelf());
  EXPECT_EQ(empty->text(), Text("ark_module_empty"));
  EXPECT_NE(empty->text(), "ark_module_empty") << "the key has a row";

  engine::Button* start = panel->_startButton.Get();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->interactable()) << "stage 6001 has its row";
  locator.Remove<game::StageManager>();
  panel->UpdateStartButtonState();
  EXPECT_TRUE(start->interactable());
  start->SetInteractable(false);
  panel->UpdateStartButtonState();
  EXPECT_FALSE(start->interactable());
  locator.Put<game::StageManager>(stages);
}

TEST_F(ArkScreenTest, APreviousSeasonClaimOfArkCurrenciesShowsWhatItGranted) {
  Write("ScriptableObjects/ArkRankingData/1.json",
        R"({"rank":1,"currency1Type":1000,"rank1Count":300,"currency2Type":-1,"rank2Count":0,)"
        R"("currency3Type":-1,"rank3Count":0,"currency4Type":-1,"rank4Count":0,"rewardFrameId":0,"minClearStage":1})");
  WireAll();
  ASSERT_NE(ark->DataService(), nullptr);
  const auto band = game::ArkResultPanel::GetRewardDataForRank(ark->DataService()->GetArkRankingRewardList(), 1);
  ASSERT_NE(band, nullptr);
  ASSERT_TRUE(game::CurrencyManager::IsArkCurrency(band->currency1Type));
  engine::GameObject* serverObject = engine::GameObject::Create("ServerManager");
  locator.Put<game::ServerManager>(serverObject->AddComponent<test_ark::ClaimScriptedArkServer>());
  engine::GameObject* go = engine::GameObject::Create("ArkResultPanel");
  auto* panel = go->AddComponent<game::ArkResultPanel>();
  bool calledBack = false;
  panel->OpenPanel(1, 0, [&calledBack] { calledBack = true; }, std::nullopt);
  engine::Task<> claim = panel->ClaimRewardAsync();
  ASSERT_TRUE(RunUntil([&] { return claim.IsCompleted(); }));
  locator.Put<game::ServerManager>(nullptr);
  engine::Object::DestroyImmediate(serverObject);
  // The Ark mode's codes are reported by no kit; the popup still lists them.
  EXPECT_TRUE(calledBack);
  EXPECT_EQ(ark->GetCurrency(band->currency1Type), band->rank1Count);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  engine::Object::DestroyImmediate(go);
}

TEST_F(ArkScreenTest, TheSeasonResultShowsATopRankAsItsMedalAndOpensWithItsFadeAndScale) {
  for (int32_t rank : {1, 4})
    Write("ScriptableObjects/ArkRankingData/" + std::to_string(rank) + ".json",
          "{\"rank\":" + std::to_string(rank) +
              R"(,"currency1Type":1000,"rank1Count":10,"currency2Type":-1,"rank2Count":0,"currency3Type":-1,"rank3Count":0,)"
              R"("currency4Type":-1,"rank4Count":0,"rewardFrameId":0,"minClearStage":1})");
  WireAll();
  struct Case {
    int32_t rank;
    bool medal;
  };
  for (const Case c : {Case{2, true}, Case{7, false}}) {
    game::ArkEnterResult entry;
    entry.IsSuccess = true;
    entry.HasPreviousSeasonReward = true;
    entry.PreviousSeasonRank = c.rank;
    auto* screen = ui().Show<ArkLobbyUI>({entry});
    ASSERT_NE(screen, nullptr);
    RunFrame();
    engine::GameObject* panel = screen->_arkResultPanel.Get();
    ASSERT_NE(panel, nullptr);
    auto* result = panel->GetComponent<game::ArkResultPanel>();
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_LT(result->_canvasGroup.Get()->alpha(), 1.0f) << "still fading in";
    EXPECT_EQ(result->_rankImage.Get()->gameObject()->activeSelf(), c.medal) << c.rank;
    EXPECT_EQ(result->_rankText.Get()->gameObject()->activeSelf(), !c.medal) << c.rank;
    if (!c.medal) {
      EXPECT_EQ(result->_rankText.Get()->text(), std::to_string(c.rank));
    }
    RunFrames(40);
    EXPECT_FLOAT_EQ(result->_canvasGroup.Get()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(result->_contentRectTransform.Get()->localScale().x, 1.0f);
    // The name reads from just beside the portrait, on its row, not centred away from it.
    const engine::Rect portrait = support::BoxOf(*result->_profileImage.Get()->gameObject());
    const engine::Rect name = support::BoxOf(*result->_userNameText.Get()->gameObject());
    EXPECT_EQ(result->_userNameText.Get()->alignment(), engine::TextAlignment::Left);
    EXPECT_TRUE(support::RightOf(portrait, name));
    EXPECT_LE(name.xMin() - portrait.xMax(), 0.5f * portrait.width) << "the name stands apart from the portrait";
    EXPECT_NEAR(name.CenterY(), portrait.CenterY(), 1.0f);
    // A band without a frame reward leaves no empty room under its rewards: the highest stage's
    // caption follows a margin under them.
    const engine::RectTransform* content = result->_contentRectTransform.Get();
    const float scale = support::BoxOf(*content->gameObject()).height / content->sizeDelta().y;
    EXPECT_FALSE(result->_rewardFrameRoot.Get()->activeSelf());
    EXPECT_LE(support::BoxOf(*result->_rankingRewardRoot.Get(), "RewardItemList").yMin() -
                  support::BoxOf(*content->gameObject(), "MaxClearedStageCaption").yMax(),
              80.0f * scale)
        << c.rank << ": an empty band stands between the rank's rewards and the highest stage";
    ui().Hide<ArkLobbyUI>();
    RunFrames(3);
  }
}

// A server text for the health left that the value cannot fill shows as it stands, and the
// result still opens.
TEST_F(ArkScreenTest, AHealthTextTheValueCannotFillShowsAsItStands) {
  using game::LocalizationManager;
  const std::string usual = LocalizationManager::GetLocalizedText("LocalizationTables", "remaining_health");
  LocalizationManager::LoadServerLocalizationData(R"({"en":{"remaining_health":"Health {0} of {1}"}})");
  Stage(6001, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  WireAll();
  ArkGameResultUI* screen = OpenResult(6001, true);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->_baseHealthText->text(), "Health {0} of {1}");
  engine::json::Json restored = engine::json::Json::object();
  restored["en"]["remaining_health"] = usual;
  LocalizationManager::LoadServerLocalizationData(restored.dump());
}

// Once faded in, the Ark result hides the frozen battle around its panel: the HUD's head and bar
// (the HUD layer) and the damage numbers still in the air (their canvas sorts at 0).
TEST_F(ArkScreenTest, OnceShownTheResultsBackdropHidesTheFrozenBattleAroundThePanel) {
  Stage(6001, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  WireAll();
  ArkGameResultUI* screen = OpenResult(6001, true);
  ASSERT_NE(screen, nullptr);
  RunFor(4.0f);
  EXPECT_TRUE(support::HidesWhatLiesBelow(
      *screen->gameObject(), "Background",
      {0, game::UITemplates::CanvasSortingOrder(static_cast<int>(game::eUIPosition::HUD))}));
}

// The lobby's figures read beside their captions: the attack power after "Attack", the cleared
// stages over the stage of the next reward above their caption, the enemy pictures after "Enemies".
TEST_F(ArkScreenTest, EveryFigureOfTheLobbyHasItsCaption) {
  support::ScopedLocale english("en");
  auto gold = std::make_shared<game::CurrencyDataSO>();
  gold->currencyType = ECurrencyType::ArkGold;
  gold->currencyName = "currency_name_ArkGold";
  wallet->SetCurrencyData({gold});
  Stage(6001, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  Write("ScriptableObjects/ArkStageRewardData/1.json", R"({"index":1,"reqStage":3,"currencyType":1001,"amount":1000})");
  WireAll();
  record->maxClearedStage = 1;
  game::ArkLobbyPanel* panel = OpenLobbyPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->_subStageGaugeSlider.Get()->gameObject()->GetComponentInChildren<engine::Text>(true)->text(), "1/3");
  ASSERT_FALSE(panel->_attackPowerText.Get()->text().empty());
  // (The currency bar's amounts stand by icons this test's wallet does not draw.)
  EXPECT_EQ(support::LoneFigures("ArkLobbyPanel/StageInfoBox") + support::LoneFigures("ArkLobbyPanel/AttackPowerBox"), "");
  // The enemy pictures' row opens with their caption, inside the enemy box.
  engine::GameObject* box = panel->_enemyBox.Get();
  ASSERT_NE(box, nullptr);
  const engine::Transform* caption = box->transform()->Find("EnemyList/EnemyCaption");
  ASSERT_NE(caption, nullptr) << "the enemy pictures have a caption";
  const engine::Text* word = caption->GetComponent<engine::Text>();
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->text(), game::LocalizationManager::GetLocalizedText("ark_stage_enemies_caption"));
  EXPECT_NE(word->text(), "ark_stage_enemies_caption") << "the key has a row";
  EXPECT_EQ(caption->GetSiblingIndex(), 0) << "the row lays the caption out before the pictures";
  EXPECT_TRUE(support::Encloses(support::BoxOf(*box), support::BoxOf(*box, "EnemyList/EnemyCaption")));
  // Mend: the enemy pictures named no enemy; each carries its enemy's name under it, inside the
  // enemy box, read from the enemy's row.
  for (const engine::Ref<engine::Image>& picture : panel->_enemyImageList) {
    ASSERT_NE(picture.Get(), nullptr);
    const engine::Transform* name = picture.Get()->transform()->Find(game::ArkLobbyPanel::ENEMY_NAME);
    ASSERT_NE(name, nullptr) << "an enemy picture has no name under it";
    EXPECT_TRUE(support::Encloses(support::BoxOf(*box), support::BoxOf(*name->gameObject())));
  }
  EXPECT_EQ(game::ArkLobbyPanel::EnemyName(11001), Text("enemy_name_11001"));
  EXPECT_NE(Text("enemy_name_11001"), "enemy_name_11001") << "the key has a row";
  // Mend: the deck's two overlays were drawn as empty blue strips over and under the deck; they
  // are tap areas that draw nothing and still take the tap.
  for (engine::Button* overlay : {panel->_slotEditOverlayButton.Get(), panel->_slotEditOverlayButton2.Get()}) {
    ASSERT_NE(overlay, nullptr);
    const auto* face = overlay->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->color().a, 0.0f) << overlay->gameObject()->name() << " is drawn";
    EXPECT_TRUE(face->raycastTarget()) << overlay->gameObject()->name() << " no longer takes the tap";
  }
  // Mend: the next reward's token read "1000" and named no reward; its name stands under the count.
  ASSERT_EQ(panel->_subRewardCountText.Get()->text(), "1000");
  ASSERT_NE(panel->_subRewardNameText.Get(), nullptr);
  EXPECT_EQ(panel->_subRewardNameText.Get()->text(), Text("currency_name_ArkGold"));
  EXPECT_TRUE(support::RightOf(support::BoxOf(*panel->_subStageGaugeSlider.Get()->gameObject()),
                               support::BoxOf(*panel->_subRewardNameText.Get()->gameObject())))
      << "the name runs into the gauge";
}

TEST_F(ArkScreenTest, TheSeasonResultsStageGaugeSpansTheTablesStageRewards) {
  // The shipped table's three stage rewards: a season past the last fills the track, not a
  // third of a ten-mark one.
  for (const auto& [index, stage] : {std::pair{1, 3}, std::pair{2, 5}, std::pair{3, 10}})
    Write("ScriptableObjects/ArkStageRewardData/" + std::to_string(index) + ".json",
          "{\"index\":" + std::to_string(index) + ",\"reqStage\":" + std::to_string(stage) +
              ",\"currencyType\":1001,\"amount\":100}");
  WireAll();
  ASSERT_EQ(ark->GetArkStageRewardList().size(), 3u);
  struct Case {
    int32_t maxStage;
    float filled;       // of the track
    const char* count;  // the figure beside the track
  };
  for (const Case c : {Case{30, 1.0f, "3/3"}, Case{10, 1.0f, "3/3"}, Case{4, 1.0f / 3.0f, "1/3"}, Case{0, 0.0f, "0/3"}}) {
    game::ArkEnterResult entry;
    entry.IsSuccess = true;
    entry.HasPreviousSeasonReward = true;
    entry.PreviousSeasonRank = 5;
    entry.PreviousSeasonMaxStage = c.maxStage;
    auto* screen = ui().Show<ArkLobbyUI>({entry});
    ASSERT_NE(screen, nullptr);
    RunFrame();
    auto* result = screen->_arkResultPanel.Get()->GetComponent<game::ArkResultPanel>();
    engine::RectTransform* gauge = result->_mainStageGaugeImage.Get();
    auto* track = dynamic_cast<engine::RectTransform*>(gauge->parent());
    ASSERT_NE(track, nullptr);
    EXPECT_FLOAT_EQ(track->sizeDelta().x, 3.0f * game::ArkResultPanel::GAUGE_WIDTH_PER_REWARD) << c.maxStage;
    EXPECT_FLOAT_EQ(gauge->sizeDelta().x, c.filled * track->sizeDelta().x) << c.maxStage;
    // The gauge starts at the track's left edge and the two marks between the rewards stay on it.
    EXPECT_FLOAT_EQ(gauge->anchoredPosition().x, -track->sizeDelta().x / 2.0f) << c.maxStage;
    int32_t marks = 0;
    for (int32_t i = 0; i < track->childCount(); ++i) {
      engine::GameObject* child = track->GetChild(i)->gameObject();
      if (child->name().rfind(game::ArkResultPanel::GAUGE_MARK_PREFIX, 0) != 0 || !child->activeSelf()) continue;
      ++marks;
      EXPECT_LT(std::abs(child->GetComponent<engine::RectTransform>()->anchoredPosition().x), track->sizeDelta().x / 2.0f);
    }
    EXPECT_EQ(marks, 2) << c.maxStage;
    ASSERT_NE(result->_stageRewardCountText.Get(), nullptr);
    EXPECT_EQ(result->_stageRewardCountText.Get()->text(), c.count) << c.maxStage;
    ui().Hide<ArkLobbyUI>();
    RunFrames(3);
  }
}

TEST_F(ArkScreenTest, TheResultGrantsAndShowsWhatTheCurrenciesPaid) {
  // Two keepable key slots: three of the five keys arrive as Ark gold (100 each).
  ark->UseGachaItemCounter([] { return 2; });
  Stage(6001, ECurrencyType::ArkRareGachaKey, 5, ECurrencyType::ArkGold, 0);
  WireAll();
  ArkGameResultUI* screen = OpenResult(6001, true);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the battle is frozen while the result is open";
  EXPECT_TRUE(screen->IsCleared());
  const std::map<ECurrencyType, int32_t> paid{{ECurrencyType::ArkRareGachaKey, 2}, {ECurrencyType::ArkGold, 300}};
  EXPECT_EQ(screen->FinalRewardAmounts(), paid);
  EXPECT_EQ(record->arkRareKey, 2);
  EXPECT_EQ(record->arkGold, 300);
  EXPECT_EQ(record->maxClearedStage, 1);
  // The tiles roll from the table amount to what was paid, on unscaled time.
  RunFor(4.0f);
  ASSERT_EQ(screen->RewardItems().size(), 2u) << "the slot of amount 0 shows nothing; the exchanged gold a tile";
  EXPECT_EQ(screen->RewardItems()[0].Get()->GetAmount(), 2);
  EXPECT_EQ(screen->RewardItems()[1].Get()->GetAmount(), 300);
  // With no unit rows the panel draws in around its list's least room, its buttons inside it.
  const auto* panel = screen->_resultPanel->GetComponent<engine::RectTransform>();
  EXPECT_LE(panel->sizeDelta().y, 1500.0f - 400.0f);
  const engine::Rect frame = panel->WorldRect();
  for (const engine::Button* button : {screen->_confirmButton.Get(), screen->_returnButton.Get()}) {
    const engine::Rect box = button->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(box.yMin(), frame.yMin());
    EXPECT_LE(box.yMax(), frame.yMax());
  }
  // Stage 1 leads to the gacha, its one button: an automated run takes it.
  EXPECT_TRUE(screen->_confirmButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_returnButton->gameObject()->activeSelf()) << "no way back beside the gacha";
  ASSERT_TRUE(screen->IsAwaitingPlayer());
  ASSERT_EQ(screen->PlayerChoices().size(), 1u);
  EXPECT_EQ(screen->PlayerChoices()[0]->name(), "ConfirmButton");
  Tap(screen->_confirmButton->gameObject());
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<ArkGameResultUI>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "closing restores the battle speed";
}

TEST_F(ArkScreenTest, TheGachaButtonRunsTheShopsFreeDrawThatReturnsToTheLobby) {
  Card(101, game::ECardType::Common, 0);
  Card(102, game::ECardType::Common, 1);
  Card(103, game::ECardType::Common, 2);
  for (int32_t id : {101, 102, 103})
    Write("ScriptableObjects/CardData/" + std::to_string(id) + ".json",
          "{\"cardID\":" + std::to_string(id) + ",\"cardType\":1,\"targetUnit\":" + std::to_string(id - 101) +
              ",\"effectValues\":[1],\"weight\":10}");
  Stage(6001, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  WireAll();
  ArkGameResultUI* screen = OpenResult(6001, true);
  ASSERT_NE(screen, nullptr);
  RunFor(4.0f);
  Tap(screen->_confirmButton->gameObject());
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<ArkGameResultUI>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::ArkShopPopup>(), nullptr) << "the shop closes under the draw";
  auto* draw = dynamic_cast<game::ArkGachaResultPopup*>(ui().IsOpened<game::ArkGachaResultPopup>());
  ASSERT_NE(draw, nullptr);
  EXPECT_TRUE(draw->ShouldReturnToLobby());
  EXPECT_EQ(draw->Results().size(), 3u);
  EXPECT_EQ(record->arkGold, 10) << "the draw after a stage is free";
  // Once turned face up, every slot is a pick an automated run may take.
  RunFor(3.0f);
  EXPECT_TRUE(draw->IsAwaitingPlayer());
  EXPECT_EQ(draw->PlayerChoices().size(), 3u);
  draw->OnSlotClicked(draw->Results()[0]);
  EXPECT_TRUE(draw->PlayerChoices().empty()) << "nothing more to take while the pick runs";
}

TEST_F(ArkScreenTest, TheOffersFollowTheStageAndALossSwitchesAutoModeOff) {
  Stage(6020, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  Stage(6999, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  WireAll();
  struct Case {
    int32_t stage;
    bool cleared;
    bool confirmShown, returnShown;
    const char* confirmKey;
  };
  // 6021 and later without a running season have no next stage: the lobby.
  const Case cases[] = {{6020, true, true, false, "ARK_RESULT_BTN_GACHA"},
                        {6999, true, true, false, "ARK_RESULT_BTN_LOBBY"},
                        {6020, false, true, false, "ARK_RESULT_BTN_LOBBY"}};
  for (const Case& c : cases) {
    game::ArkManager::SetSavedAutoMode(true);
    ArkGameResultUI* screen = OpenResult(c.stage, c.cleared);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_confirmButton->gameObject()->activeSelf(), c.confirmShown) << c.stage;
    EXPECT_EQ(screen->_returnButton->gameObject()->activeSelf(), c.returnShown) << c.stage;
    EXPECT_EQ(screen->_confirmButton->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f)
        << c.stage << ": the one button stands in the panel's middle";
    EXPECT_EQ(screen->_confirmButtonText->text(), Text(c.confirmKey)) << c.stage;
    EXPECT_FALSE(screen->_autoModeRoot->activeSelf());
    EXPECT_EQ(game::ArkManager::GetSavedAutoMode(), c.cleared) << "a loss switches the saved auto mode off";
    ui().Hide(screen);
    RunFrames(3);
  }
  game::ArkManager::SetSavedAutoMode(false);
}

TEST_F(ArkScreenTest, TheCountdownCountsOnUnscaledTimeAndTheToggleOrConfirmEndsIt) {
  Stage(6999, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  WireAll();
  ArkGameResultUI* screen = OpenResult(6999, true);
  ASSERT_NE(screen, nullptr);
  RunFor(3.0f);
  const std::string label = Text("ARK_RESULT_BTN_LOBBY");
  screen->OnAutoModeToggleChanged(true);
  EXPECT_EQ(screen->_confirmButtonText->text(), label + "(3)");
  RunFor(1.05f);
  EXPECT_EQ(screen->_confirmButtonText->text(), label + "(2)") << "time scale 0 does not stop it";
  RunFor(1.0f);
  EXPECT_EQ(screen->_confirmButtonText->text(), label + "(1)");
  screen->OnAutoModeToggleChanged(false);
  EXPECT_EQ(screen->_confirmButtonText->text(), label) << "switching off restores the label";
  EXPECT_FALSE(screen->IsCountingDown());
  EXPECT_FALSE(game::ArkManager::GetSavedAutoMode());
  RunFor(2.0f);
  EXPECT_EQ(screen->_confirmButtonText->text(), label);

  screen->OnAutoModeToggleChanged(true);
  engine::Ref<ArkGameResultUI> held(screen);  // the confirm may close and free the screen at once
  Tap(screen->_confirmButton->gameObject());
  EXPECT_FALSE(held && held->IsCountingDown()) << "confirm during the countdown goes on at once";
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<ArkGameResultUI>(), nullptr);
  game::ArkManager::SetSavedAutoMode(false);
}

// A deck slot's rank reads after its caption in a row over the unit's picture, inside the slot;
// an empty slot shows neither, and the upgrade box under the stage is drawn as the button it is.
TEST_F(ArkScreenTest, ADeckSlotsRankReadsAfterItsCaptionOverTheUnitsPicture) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  auto slots = panel->DeckSlots();
  ASSERT_EQ(slots.size(), 5u);
  game::ArkUnitSlotUI& unit = *slots[2];
  ASSERT_EQ(unit.UnitType(), game::ArkManager::MARINE);
  engine::Text* rank = unit._rankText.Get();
  ASSERT_NE(rank, nullptr);
  ASSERT_TRUE(rank->gameObject()->activeInHierarchy());
  EXPECT_EQ(rank->text(), "1");
  engine::Transform* caption = rank->transform()->Find("RankCaption");
  ASSERT_NE(caption, nullptr) << "the rank has no caption";
  EXPECT_TRUE(caption->gameObject()->activeInHierarchy());
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), Text("ark_unit_rank_caption"));
  EXPECT_NE(Text("ark_unit_rank_caption"), "ark_unit_rank_caption") << "the key has a row";
  const engine::Rect slotBox = support::BoxOf(*unit.gameObject());
  const engine::Rect word = support::BoxOf(*caption->gameObject());
  const engine::Rect figure = support::BoxOf(*rank->gameObject());
  EXPECT_TRUE(support::Encloses(slotBox, word));
  EXPECT_TRUE(support::Encloses(slotBox, figure));
  EXPECT_LE(word.xMax(), figure.xMin() + 0.5f) << "the caption reads before the figure";
  EXPECT_GE(std::min(word.yMin(), figure.yMin()), support::BoxOf(*unit._unitIcon.Get()->gameObject()).yMax() - 0.5f)
      << "the rank row covers the unit's picture";
  EXPECT_FALSE(slots[0]->_rankText.Get()->gameObject()->activeInHierarchy()) << "an empty slot shows a rank";
  // Mend: the deck's unit was a picture with no name; its name stands under the picture, over
  // the selection bar, inside the slot.
  engine::Text* name = unit._unitNameText.Get();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->gameObject()->activeInHierarchy());
  EXPECT_EQ(name->text(), game::TextUtility::GetUnitName(static_cast<game::EUnitType>(game::ArkManager::MARINE)));
  EXPECT_FALSE(name->text().empty());
  const engine::Rect nameBox = support::BoxOf(*name->gameObject());
  EXPECT_TRUE(support::Encloses(slotBox, nameBox));
  EXPECT_LE(nameBox.yMax(), support::BoxOf(*unit._unitIcon.Get()->gameObject()).yMin() + 0.5f) << "the name covers the picture";
  EXPECT_GE(nameBox.yMin(), support::BoxOf(*unit._selectionStatusImage.Get()->gameObject()).yMax() - 0.5f)
      << "the name runs into the selection bar";
  engine::GameObject* upgrade = panel->_attackPowerBox.Get();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_NE(upgrade->GetComponent<engine::Image>()->sprite(), nullptr) << "the upgrade box is a flat slab";
}

// The Ark's wallet bars, the lobby's and the upgrade popup's, name each currency under its slot
// from the wallet's row, the lobby's names clear of each other and of the countdown under them.
TEST_F(ArkScreenTest, TheArkWalletBarsNameEachCurrencyUnderItsSlot) {
  support::ScopedLocale english("en");
  std::vector<std::shared_ptr<const game::CurrencyDataSO>> rows;
  for (ECurrencyType type :
       {ECurrencyType::ArkGold, ECurrencyType::ArkGem, ECurrencyType::ArkRareGachaKey, ECurrencyType::ArkEpicGachaKey}) {
    auto row = std::make_shared<game::CurrencyDataSO>();
    row->currencyType = type;
    row->currencyName = "currency_name_" + engine::EnumToString(type);
    rows.push_back(row);
  }
  wallet->SetCurrencyData(std::move(rows));
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  auto* upgrade = ui().Show<game::ArkUpgradePopup>();
  ASSERT_NE(upgrade, nullptr);
  RunFrames(2);
  const engine::Rect countdown = support::BoxOf(*panel->_countdownText.Get()->gameObject());
  // The lobby's bar holds all four Ark currencies it binds, the gacha keys too, side by side.
  ASSERT_NE(panel->_topCurrencyBox.Get(), nullptr);
  EXPECT_EQ(panel->_topCurrencyBox.Get()->GetActiveTypes(),
            (std::vector<ECurrencyType>{ECurrencyType::ArkGold, ECurrencyType::ArkGem, ECurrencyType::ArkRareGachaKey,
                                        ECurrencyType::ArkEpicGachaKey}));
  for (size_t i = 1; i < 4; ++i)
    EXPECT_TRUE(support::RightOf(support::BoxOf(*panel->_topCurrencyBox.Get()->_slots[i - 1].Get()->gameObject()),
                                 support::BoxOf(*panel->_topCurrencyBox.Get()->_slots[i].Get()->gameObject())))
        << "slot " << i << " overlaps the one before it";
  for (game::TopCurrencyBoxComponent* bar : {panel->_topCurrencyBox.Get(), upgrade->_topCurrencyBox.Get()}) {
    ASSERT_NE(bar, nullptr);
    const std::vector<ECurrencyType>& types = bar->GetActiveTypes();
    ASSERT_GE(types.size(), 2u);
    for (size_t i = 0; i < types.size() && i < bar->_slots.size(); ++i) {
      game::CostUIComponent* slot = bar->_slots[i].Get();
      if (slot == nullptr) continue;
      const std::string key = "currency_name_" + engine::EnumToString(types[i]);
      engine::Transform* name = slot->transform()->Find(game::ArkScreenTemplates::WALLET_NAME);
      ASSERT_NE(name, nullptr) << key << " has no name under its slot";
      // The full name, or its short form where the full one would crowd the next slot.
      const std::string shown = name->GetComponent<engine::Text>()->text();
      EXPECT_TRUE(shown == Text(key.c_str()) || shown == Text((key + "_short").c_str())) << key << " reads " << shown;
      const engine::Rect word = support::BoxOf(*name->gameObject());
      EXPECT_LE(word.yMax(), support::BoxOf(*slot->gameObject()).yMin() + 0.5f) << key << " stands over its slot";
      if (bar == panel->_topCurrencyBox.Get()) {
        // A line's room between the names and the countdown, and between one name's last letter
        // and the next slot's first, so the row never reads as one run of words.
        constexpr float CLEARANCE = 30.0f;
        // The name's letters as drawn, its box's scale applied to the width they take.
        const float scale = word.width / name->GetComponent<engine::RectTransform>()->sizeDelta().x;
        EXPECT_GE(word.yMin(), countdown.yMax() + CLEARANCE * scale) << key << " crowds the countdown";
        const float inkEnd = word.xMin() + name->GetComponent<engine::Text>()->PreferredWidth() * scale;
        if (i + 1 < types.size() && i + 1 < bar->_slots.size() && bar->_slots[i + 1].Get() != nullptr) {
          EXPECT_GE(support::BoxOf(*bar->_slots[i + 1].Get()->gameObject()).xMin(), inkEnd + CLEARANCE * scale)
              << key << " runs up to the next currency's name";
        }
      }
    }
  }
  // A slot bound to another currency names the new one under it, as the bar binds it, with its
  // amount kept beside its icon.
  game::TopCurrencyBoxComponent* bar = upgrade->_topCurrencyBox.Get();
  game::CostUIComponent* first = bar->_slots[0].Get();
  const float amountY = first->_amountText.Get()->rectTransform()->anchoredPosition().y;
  bar->SetSlotCurrencyType(0, ECurrencyType::ArkRareGachaKey, true);
  const std::string rebound = first->transform()->Find(game::ArkScreenTemplates::WALLET_NAME)->GetComponent<engine::Text>()->text();
  EXPECT_TRUE(rebound == Text("currency_name_ArkRareGachaKey") || rebound == Text("currency_name_ArkRareGachaKey_short"))
      << "the slot bound to the rare key reads " << rebound;
  EXPECT_EQ(first->_amountText.Get()->rectTransform()->anchoredPosition().y, amountY) << "naming the slot moved its amount";
}

// The upgrade popup shows the balances its prices are paid from in its own frame; the lobby's bar
// under the dim stays drawn in its place rather than leaving an empty row at the screen's head.
TEST_F(ArkScreenTest, TheLobbysWalletStaysDrawnUnderTheUpgradePopup) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  auto* upgrade = ui().Show<game::ArkUpgradePopup>();
  ASSERT_NE(upgrade, nullptr);
  RunFrames(2);
  const auto drawn = [](const game::TopCurrencyBoxComponent* bar) {
    size_t count = 0;
    for (const engine::UiDrawItem& item : engine::UiSystem::Current().BuildDrawList())
      for (const engine::Transform* t = item.graphic->transform(); t != nullptr; t = t->parent())
        if (t->gameObject() == bar->gameObject()) {
          ++count;
          break;
        }
    return count;
  };
  ASSERT_NE(panel->_topCurrencyBox.Get(), nullptr);
  ASSERT_NE(upgrade->_topCurrencyBox.Get(), nullptr);
  EXPECT_GT(drawn(upgrade->_topCurrencyBox.Get()), 0u) << "the popup's own balances are left out";
  EXPECT_GT(drawn(panel->_topCurrencyBox.Get()), 0u) << "the lobby's wallet row stands empty under the popup";
}

// Every badge of a button on the Ark lobby and its upgrade popup is the shared dot on the button
// itself, lit inside its button, clear of the button's rim, never on its corner or its border.
TEST_F(ArkScreenTest, TheLobbysAndUpgradesBadgesStandInsideTheirButtons) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  auto* upgrade = ui().Show<game::ArkUpgradePopup>();
  ASSERT_NE(upgrade, nullptr);
  RunFrames(2);
  std::vector<game::RedDotComponent*> badges;
  for (engine::GameObject* root : {panel->gameObject(), upgrade->gameObject()})
    for (game::RedDotComponent* badge : root->GetComponentsInChildren<game::RedDotComponent>(true))
      if (badge->GetComponent<engine::Button>() != nullptr) badges.push_back(badge);
  for (game::RedDotComponent* badge : badges) badge->SetRedDotActive(true);
  RunFrames(2);
  int32_t checked = 0;
  for (game::RedDotComponent* badge : badges) {
    engine::GameObject* dot = badge->RedDotInstance();
    ASSERT_NE(dot, nullptr) << badge->gameObject()->name() << "'s badge draws no dot";
    constexpr float RIM = 4.0f;
    engine::Rect button = support::BoxOf(*badge->gameObject());
    button = {button.x + RIM, button.y + RIM, button.width - 2.0f * RIM, button.height - 2.0f * RIM};
    const engine::Rect mark = support::BoxOf(*dot);
    EXPECT_TRUE(support::Encloses(button, mark)) << badge->gameObject()->name() << "'s badge sits on its corner";
    // Nor over the letters of the button's centred caption.
    for (engine::Text* caption : badge->GetComponentsInChildren<engine::Text>(false)) {
      if (caption->transform()->IsChildOf(dot->transform()) || caption->text().empty()) continue;
      const engine::Rect box = support::BoxOf(*caption->gameObject());
      const float scale = box.width / caption->rectTransform()->sizeDelta().x;
      const float inkWidth = std::min(box.width, caption->PreferredWidth() * scale);
      const float inkHeight = std::min(box.height, caption->PreferredHeight() * scale);
      const engine::Rect ink{box.x + (box.width - inkWidth) / 2.0f, box.y + (box.height - inkHeight) / 2.0f, inkWidth, inkHeight};
      const bool apart = mark.xMin() >= ink.xMax() || mark.xMax() <= ink.xMin() || mark.yMin() >= ink.yMax() || mark.yMax() <= ink.yMin();
      EXPECT_TRUE(apart) << badge->gameObject()->name() << "'s badge covers the letters of \"" << caption->text() << "\"";
    }
    ++checked;
  }
  for (game::RedDotComponent* badge :
       {panel->_shopButtonRedDot.Get(), panel->_attackPowerRedDot.Get(), panel->_unitButtonRedDot.Get(),
        panel->_unitEditButtonRedDot.Get(), upgrade->_normalButtonRedDot.Get(), upgrade->_specialButtonRedDot.Get()}) {
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(badge->GetComponent<engine::Button>(), nullptr) << badge->gameObject()->name() << " wears a hand-placed badge";
  }
  EXPECT_GE(checked, 7) << "the shop, attack, units, edit, deck slot and both price buttons wear badges";
}

TEST_F(ArkScreenTest, AFreshDeckPutsTheMarineInTheCentreAndTheListLeavesOutTheDeck) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_stageNameText->text(), "STAGE 1");
  auto slots = panel->DeckSlots();
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[2]->UnitType(), game::ArkManager::MARINE);
  EXPECT_EQ(slots[0]->UnitType(), game::ArkManager::NO_UNIT);
  EXPECT_TRUE(slots[4]->IsLocked());
  EXPECT_EQ(record->equippedUnits.size(), 4u) << "an entry for each unlocked slot, saved";

  // An empty slot chosen, then two list entries: the second one stays in that slot.
  slots[0]->Click();
  auto entries = panel->UnitListEntries();
  ASSERT_GE(entries.size(), 2u);
  const int32_t second = entries[1]->UnitType();
  entries[0]->Click();
  panel->UnitListEntries()[0]->Click();
  EXPECT_EQ(panel->DeckSlots()[0]->UnitType(), second);

  std::vector<std::string> listed;
  for (game::ArkUnitSlotUI* entry : panel->UnitListEntries()) listed.push_back(engine::EnumToString(static_cast<game::EUnitType>(entry->UnitType())));
  for (const std::string& unit : listed) {
    EXPECT_NE(unit, "Marine");
    EXPECT_NE(unit, "Vordan");
    EXPECT_NE(unit, engine::EnumToString(static_cast<game::EUnitType>(second)));
  }

  // A list entry tapped twice hides the selection box.
  panel->ClearSelectionState();
  game::ArkUnitSlotUI* entry = panel->UnitListEntries()[0];
  entry->Click();
  EXPECT_TRUE(panel->IsSelectUnit());
  entry->Click();
  EXPECT_FALSE(panel->IsSelectUnit());
}

// An empty or a closed deck slot shows its frame or padlock art, never a bare letter, and the module
// list is opened by a captioned button.
TEST_F(ArkScreenTest, EmptyAndClosedDeckSlotsWearTheirArtAndTheModuleButtonItsCaption) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  auto slots = panel->DeckSlots();
  ASSERT_EQ(slots.size(), 5u);
  ASSERT_EQ(slots[0]->UnitType(), game::ArkManager::NO_UNIT);
  ASSERT_TRUE(slots[4]->IsLocked());
  const auto shownState = [](game::ArkUnitSlotUI* slot) -> engine::GameObject* {
    for (const auto& ref : {slot->_emptyObject, slot->_unlockableOverlay, slot->_lockedNotUnlockableOverlay})
      if (engine::GameObject* go = ref.Get(); go != nullptr && go->activeInHierarchy()) return go;
    return nullptr;
  };
  for (game::ArkUnitSlotUI* slot : {slots[0], slots[4]}) {
    engine::GameObject* state = shownState(slot);
    ASSERT_NE(state, nullptr) << "slot " << slot->SlotIndex();
    bool drawn = false;
    for (engine::Image* image : state->GetComponentsInChildren<engine::Image>()) drawn = drawn || image->sprite() != nullptr;
    EXPECT_TRUE(drawn) << "slot " << slot->SlotIndex() << " shows a picture";
    for (engine::Text* text : state->GetComponentsInChildren<engine::Text>())
      EXPECT_EQ(text->text().find_first_not_of("0123456789"), std::string::npos)
          << "slot " << slot->SlotIndex() << " spells \"" << text->text() << "\"";
  }

  engine::Button* modules = panel->_moduleListButton.Get();
  ASSERT_NE(modules, nullptr);
  engine::Text* caption = modules->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("ark_module_list_title"));
  EXPECT_NE(caption->text(), "ark_module_list_title") << "the key has a row";
  Tap(modules->gameObject());
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::ArkModuleListPopup>(), nullptr) << "the button opens the module list";
}

// A slot's unlock price reads beside the Ark gold it is paid in, the icon left of the figure.
TEST_F(ArkScreenTest, TheNextSlotsUnlockPriceWearsTheArkGoldIcon) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  auto slots = panel->DeckSlots();
  ASSERT_EQ(slots.size(), 5u);
  engine::GameObject* overlay = slots[4]->_unlockableOverlay.Get();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->activeInHierarchy()) << "the next slot offers its unlock";
  const engine::Transform* icon = overlay->transform()->Find("UnlockCostIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
  const auto* image = icon->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite(), game::ResourceUtility::GetCurrencyIcon(game::ECurrencyType::ArkGold));
  EXPECT_TRUE(support::RightOf(support::BoxOf(*overlay, "UnlockCostIcon"), support::BoxOf(*overlay, "UnlockCostText")));
  EXPECT_TRUE(support::Encloses(support::BoxOf(*slots[4]->gameObject()), support::BoxOf(*overlay, "UnlockCostIcon")));
  EXPECT_TRUE(support::Encloses(support::BoxOf(*slots[4]->gameObject()), support::BoxOf(*overlay, "UnlockCostText")));
}

// The next slot's unlock badge sits on its unlockable overlay and lights once the Ark gold covers
// the price; a slot further on, not unlockable, keeps it off.
TEST_F(ArkScreenTest, TheUnlockBadgeOfTheNextSlotFollowsTheArkGoldAgainstItsPrice) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  auto slots = panel->DeckSlots();
  ASSERT_EQ(slots.size(), 5u);
  game::ArkUnitSlotUI* next = slots[4];
  const int32_t price = ark->GetUnitSlotUnlockCost(4);
  ASSERT_GT(price, 0);
  ark->AddCurrency(ECurrencyType::ArkGold, -ark->GetCurrency(ECurrencyType::ArkGold));
  next->RefreshUnlockRedDotState();
  game::RedDotComponent* badge = next->_unlockRedDotComponent.Get();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->gameObject(), next->_unlockableOverlay.Get());
  EXPECT_FALSE(next->IsUnlockBadgeOn());
  ark->AddCurrency(ECurrencyType::ArkGold, price);
  next->RefreshUnlockRedDotState();
  EXPECT_TRUE(next->IsUnlockBadgeOn());
  EXPECT_EQ(next->_unlockRedDotComponent.Get(), badge) << "one badge, kept";
}

// Under a closed slot the edit button offers what a tap does: the next slot its unlock, a slot further
// on nothing (it reads Locked and takes no touch); an open slot's button edits it.
TEST_F(ArkScreenTest, TheEditButtonsUnderClosedSlotsSayUnlockOrLocked) {
  Stage(6001, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  WireAll();
  record->unlockedUnitSlots = {1, 2};
  record->equippedUnits.clear();
  game::ArkLobbyPanel* panel = OpenLobbyPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->_slotEditButtons.size(), 5u);
  const int32_t next = ark->GetNextUnlockableSlotIndex();
  ASSERT_FALSE(ark->IsUnitSlotUnlocked(next));
  for (int32_t slot = 0; slot < 5; ++slot) {
    engine::Button* button = panel->_slotEditButtons[slot].Get();
    ASSERT_NE(button, nullptr);
    engine::Text* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    const bool open = ark->IsUnitSlotUnlocked(slot);
    const char* key = open ? "ark_slot_edit" : slot == next ? "unlock_prefix" : "ui_locked";
    EXPECT_EQ(label->text(), game::LocalizationManager::GetLocalizedText(key)) << "slot " << slot;
    EXPECT_EQ(button->interactable(), open || slot == next) << "slot " << slot;
  }
}

TEST_F(ArkScreenTest, TheUnitListFadesTheArkPictureOutAndBackWithTheCloseUp) {
  Stage(6001, ECurrencyType::ArkGold, 10, ECurrencyType::None, 0);
  WireAll();
  game::ArkLobbyPanel* panel = OpenLobbyPanel();
  ASSERT_NE(panel, nullptr);
  engine::GameObject* ark = panel->_arkImage->gameObject();
  engine::Image* picture = ark->GetComponent<engine::Image>();
  engine::GameObject* closeUp = panel->_arkCloseUpCanvasGroup->gameObject();
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->color().a, 1.0f);
  EXPECT_FALSE(closeUp->activeSelf());

  panel->PlayUnitListScrollUp();
  RunFrames(90);
  EXPECT_FALSE(panel->IsScrollAnimating());
  EXPECT_FALSE(ark->activeSelf());
  EXPECT_FLOAT_EQ(picture->color().a, 0.0f) << "faded out, not only hidden";
  EXPECT_TRUE(closeUp->activeSelf());

  panel->PlayUnitListScrollDown();
  RunFrames(90);
  EXPECT_FALSE(panel->IsScrollAnimating());
  EXPECT_TRUE(ark->activeSelf());
  EXPECT_FLOAT_EQ(picture->color().a, 1.0f) << "faded back in";
  EXPECT_FALSE(closeUp->activeSelf());
}

// Closing the list gives the deck its overlays back at once, not only when the list has faded.
TEST_F(ArkScreenTest, ClosingTheUnitListShowsTheDeckOverlaysAtOnce) {
  game::ArkLobbyPanel* panel = OpenFreshDeck();
  ASSERT_NE(panel, nullptr);
  engine::Button* overlay = panel->_slotEditOverlayButton.Get();
  ASSERT_NE(overlay, nullptr);
  panel->PlayUnitListScrollUp();
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  RunFrames(90);
  ASSERT_FALSE(panel->IsScrollAnimating());
  panel->PlayUnitListScrollDown();
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  EXPECT_TRUE(overlay->interactable());
}

TEST_F(ArkScreenTest, TheUnitEditorRebuildsTheNotOwnedListForEachUnit) {
  Card(101, game::ECardType::Common, 1);
  Card(102, game::ECardType::Common, 1);
  Card(201, game::ECardType::Common, 2);
  Card(299, game::ECardType::Spawn, 2);
  Own(101, 1);
  WireAll();
  auto* popup = ui().Show<game::ArkUnitEditPopup>({1});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  ASSERT_EQ(popup->NotOwnedSlots().size(), 1u);
  EXPECT_EQ(popup->NotOwnedSlots()[0]->CardData()->cardID, 102);
  ASSERT_EQ(popup->InventorySlots().size(), 1u);
  popup->Close();
  RunFrames(3);
  popup = ui().Show<game::ArkUnitEditPopup>({2});
  RunFrames(2);
  ASSERT_EQ(popup->NotOwnedSlots().size(), 1u) << "the list of the unit now open, Spawn cards left out";
  EXPECT_EQ(popup->NotOwnedSlots()[0]->CardData()->cardID, 201);
}

// The editor's completion rule and its diagnostic: a promotion card needs the normal slots of its
// rank filled, and a chain or combo card one of its parent cards on the unit.
TEST_F(ArkScreenTest, TheEditorsCompletionRuleNamesTheFirstBrokenRule) {
  const int32_t turret = 1;
  for (int32_t id : {1, 2, 3}) Card(id, game::ECardType::Common, turret);
  Card(4, game::ECardType::Promotion, turret, 1);
  Card(7, game::ECardType::Combo, turret, 1, {3});
  WireAll();
  auto* popup = ui().Show<game::ArkUnitEditPopup>({turret});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  struct Case {
    std::vector<int32_t> layout;
    bool complete;
    std::string reason;
  };
  const Case cases[] = {
      {{1, 0, 2, 4}, false, "rank=1, requireFull=False, detail=normal slots not filled for rank 1"},
      {{7, 0, 0, 0}, false, "rank=1, requireFull=False, detail=chain/combo unmet idx=0 reason=" + Text("ARK_CARD_DESC_4")},
      {{7, 3, 0, 0}, true, "unknown"},
      {{0, 0, 0, 0}, true, "no cards but IsDeckComplete returned false"},
  };
  for (const Case& c : cases) {
    record->GetUnitConfiguration(turret).equippedCardIds = c.layout;
    EXPECT_EQ(popup->IsDeckComplete(), c.complete) << c.reason;
    EXPECT_EQ(popup->GetDeckIncompleteReason(), c.reason);
  }
}

TEST_F(ArkScreenTest, EquippingFollowsTheLayoutRulesAndCloseFollowsTheCompletionRule) {
  const int32_t turret = 1;
  for (int32_t id : {1, 2, 3}) Card(id, game::ECardType::Common, turret);
  Card(4, game::ECardType::Promotion, turret, 1);
  Card(5, game::ECardType::Promotion, turret, 2);
  Card(6, game::ECardType::Chain, turret, 1, {2});
  for (int32_t id : {1, 2, 3, 4, 5, 6}) Own(id, 1);
  record->ownedCards[0].count = 3;  // three copies of card 1
  WireAll();
  auto* popup = ui().Show<game::ArkUnitEditPopup>({turret});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  auto find = [popup](int32_t id) -> game::ArkCardSlotUI* {
    for (const auto& ref : popup->InventorySlots())
      if (ref.Get() != nullptr && ref.Get()->CardData()->cardID == id) return ref.Get();
    return nullptr;
  };
  std::string reason;
  EXPECT_FALSE(popup->IsEquippable(find(5)->CardData().get(), reason));
  EXPECT_EQ(reason, Text("ARK_CARD_DESC_2")) << "rank 2 promotion on a rank 1 unit";
  EXPECT_FALSE(popup->IsEquippable(find(4)->CardData().get(), reason));
  EXPECT_EQ(reason, Text("ARK_CARD_DESC_5")) << "no rank has its normal slots filled";
  EXPECT_FALSE(popup->IsEquippable(find(6)->CardData().get(), reason));
  EXPECT_EQ(reason, Text("ARK_CARD_DESC_4")) << "the chain's parent is not equipped";

  // Three copies of card 1, none equipped: three entries; equipping two leaves one.
  auto copies = [popup] {
    int32_t n = 0;
    for (const auto& ref : popup->InventorySlots())
      if (ref.Get() != nullptr && ref.Get()->CardData()->cardID == 1) ++n;
    return n;
  };
  EXPECT_EQ(copies(), 3);
  find(1)->Click();
  find(1)->Click();
  EXPECT_EQ(copies(), 1);
  EXPECT_EQ(record->GetUnitConfiguration(turret).equippedCardIds, (std::vector<int32_t>{1, 1, 0, 0}));
  EXPECT_TRUE(popup->IsDeckComplete()) << "gaps in the last used rank are allowed";

  // Filling rank 1 makes rank 2 unlock-ready and shows its group with the price.
  find(2)->Click();
  find(4)->Click();
  EXPECT_EQ(record->GetUnitConfiguration(turret).equippedCardIds, (std::vector<int32_t>{1, 1, 2, 4}));
  const auto& ready = record->GetUnitConfiguration(turret).unlockReadyRanks;
  EXPECT_NE(std::find(ready.begin(), ready.end(), 2), ready.end());
  ASSERT_EQ(popup->RankGroups().size(), 2u);
  EXPECT_TRUE(popup->RankGroups()[1].Get()->IsUnlockOverlayShown());
  popup->OnRankUnlockClicked(2);
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::ConfirmPopupUI>(), nullptr) << "too little Ark gold: a toast, no confirmation";

  // A rank counts as complete only over a full rank below it, even while it is itself empty.
  record->GetUnitConfiguration(turret).equippedCardIds = {1, 0, 2, 0, 0, 0, 0, 0};
  EXPECT_TRUE(popup->IsTierComplete(1, cards));
  EXPECT_FALSE(popup->IsTierComplete(2, cards)) << "rank 1 has open slots";

  // A layout with a card past an open normal slot of the rank below cannot be closed.
  record->GetUnitConfiguration(turret).equippedCardIds = {1, 0, 2, 0, 3, 0, 0, 0};
  EXPECT_FALSE(popup->IsDeckComplete());
  EXPECT_EQ(popup->GetDeckIncompleteReason(), "rank=1, requireFull=True, detail=empty slot idx=1");
  popup->Close();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::ArkUnitEditPopup>(), nullptr) << "closing refused";
}

}  // namespace
