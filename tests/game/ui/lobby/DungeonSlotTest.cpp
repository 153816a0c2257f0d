// The dungeon list and its tiles: the currency bar, the lucky tile first and always open with its
// badge, a locked horde tile with its level text, toast and no badge, the reward icons limited by
// the places, a tile of a mode without a dungeon locked and silent, and the lucky tile's button
// as the tutorial's target, and the guild raid's tile: the raid's rewards as its icons, the
// no-guild toast and the raid lobby over the guild lobby.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/progress/tutorial/TutorialTargetHandler.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/lobby/dungeon/DungeonSelectUI.h"
#include "game/ui/lobby/dungeon/DungeonSlotDisplay.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace {

using game::DungeonSlotDisplay;
using game::GameModeType;

// Fixture for the dungeon list's tests. SetUp leaves no content unlocked, so a test that needs
// open tiles loads its own ids before it calls Open. The helpers then find a tile by its mode and
// count its icons, and the tests read the screen's and the tiles' fields directly, pressing
// buttons by invoking their click events.
class DungeonSlotTest : public test_ui::UpgradeScreenTest {
 protected:
  void SetUp() override {
    // The base set-up runs first: the unlocks used two lines below belong to the base fixture.
    UpgradeScreenTest::SetUp();
    game::LobbyTemplates::RegisterAll();
    // An empty list leaves the horde tile locked while the lucky tile still opens, which is the
    // contrast the first test checks.
    unlocks->LoadUnlockData({});
  }
  // Two frames pass before the screen is handed over, so the tests read its tiles after they had
  // time to set up. The result can be null, so callers assert on it before they touch a field.
  game::DungeonSelectUI* Open() {
    auto* screen = ui().Show<game::DungeonSelectUI>();
    RunFrames(2);
    return screen;
  }
  // Looks a tile up by mode, so that only the tests concerned with order depend on a tile's index.
  // Empty references are skipped, and a mode with no tile gives nullptr.
  static DungeonSlotDisplay* Tile(game::DungeonSelectUI& screen, GameModeType mode) {
    for (const auto& ref : screen._dungeonSlots)
      if (ref && ref->GameMode() == mode) return ref.Get();
    return nullptr;
  }
  // Counts the places whose own object is switched on. It asks activeSelf, so an inactive parent
  // doesn't lower the count; a tile with two places and one reward gives 1.
  static size_t ShownIcons(const DungeonSlotDisplay& tile) {
    size_t n = 0;
    for (const auto& place : tile._itemDisplayComponents)
      if (place && place->gameObject()->activeSelf()) ++n;
    return n;
  }
};

TEST_F(DungeonSlotTest, TheLuckyTileIsFirstAndOpenAndALockedHordeTileAnswersWithItsLevel) {
  game::DungeonSelectUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // An assertion that stops the test, because the next line takes element 0 without a check.
  ASSERT_EQ(screen->_dungeonSlots.size(), 6u);
  DungeonSlotDisplay* lucky = screen->_dungeonSlots[0].Get();
  EXPECT_EQ(lucky->GameMode(), GameModeType::Lucky);
  EXPECT_EQ(lucky->gameObject()->name(), "DungeonSlotLucky");
  EXPECT_TRUE(lucky->IsUnlocked());
  EXPECT_FALSE(lucky->_lockImage->activeSelf());
  ASSERT_TRUE(lucky->_redDotComponent);
  // The node id ties the badge to the lucky dungeon's own entry in the red dot tree; another id
  // would light the tile for something else.
  EXPECT_EQ(lucky->_redDotComponent->NodeID(), "Lobby.Dungeon.Lucky");

  DungeonSlotDisplay* horde = Tile(*screen, GameModeType::Horde);
  ASSERT_NE(horde, nullptr);
  EXPECT_EQ(horde->gameObject()->name(), "DungeonSlotHorde");
  EXPECT_FALSE(horde->IsUnlocked());
  EXPECT_TRUE(horde->_lockImage->activeSelf());
  // The level is asked from the unlock data instead of being written here, so a change to the
  // horde's level doesn't break the test. The same formatted text is then expected on the tile and
  // in the toast.
  const int32_t level = unlocks->GetRequiredLevelForContent(game::EContentType::Dungeon_Horde);
  const std::string levelText = game::LocalizationManager::GetLocalizedTextFormat("unlock_level_format", level);
  EXPECT_EQ(horde->ConditionLevel(), level);
  EXPECT_EQ(horde->_lockText->text(), levelText);
  // Either form passes: a tile with no badge component, or one whose component hasn't registered.
  // The null check comes first, so the second half never reads an empty reference.
  EXPECT_TRUE(!horde->_redDotComponent || !horde->_redDotComponent->IsRegistered()) << "a locked tile registers no badge";
  horde->SlotButton()->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(LastToast(), levelText);
  // The refused press must not leave the tile marked as busy with a request.
  EXPECT_FALSE(horde->IsRequestInProgress());
}

TEST_F(DungeonSlotTest, TheCurrencyBarShowsGoldGemAndStaminaAndTheCloseButtonHidesTheList) {
  game::DungeonSelectUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->_topCurrencyBox);
  // Comparing whole vectors checks the order as well as the content: gold, then gem, then stamina,
  // with nothing after them.
  EXPECT_EQ(screen->_topCurrencyBox->GetActiveTypes(),
            (std::vector<game::ECurrencyType>{game::ECurrencyType::Gold, game::ECurrencyType::Gem,
                                              game::ECurrencyType::Stamina}));
  // The close button is pressed through its event, and two frames are given for the hide before
  // the screen is looked up again.
  screen->_closeButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::DungeonSelectUI>(), nullptr);
}

TEST_F(DungeonSlotTest, TheTutorialPointsAtTheLuckyTilesButtonAndFindsNoneWithoutTiles) {
  game::DungeonSelectUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(screen->_dungeonSlots.empty());
  engine::RectTransform* button = screen->_dungeonSlots[0]->SlotButton()->GetComponent<engine::RectTransform>();
  // Pointers are compared, so the screen and the tutorial handler must both give this very
  // button's transform, not merely one at the same place.
  EXPECT_EQ(screen->GetLuckyDungeonSlotButtonTransform(), button);
  auto handler = game::TutorialTargetHandlerFactory::CreateHandler(game::ETutorialTarget::LuckyDungeonButton);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->FindTargetButton(), button);
  // The tiles are moved aside, not destroyed, so only the list becomes empty. The clear that
  // follows is needed because a moved-from vector is valid but not guaranteed to be empty.
  auto slots = std::move(screen->_dungeonSlots);
  screen->_dungeonSlots.clear();
  EXPECT_EQ(screen->GetLuckyDungeonSlotButtonTransform(), nullptr);
  EXPECT_EQ(handler->FindTargetButton(), nullptr);
  // The list goes back before the test ends, so the screen is torn down with the tiles it had.
  screen->_dungeonSlots = std::move(slots);
}

TEST_F(DungeonSlotTest, RewardIconsAreLimitedByThePlacesAndAnUnknownModeIsLockedAndSilent) {
  // These tiles are built by hand, outside any screen, so the test decides how many places each
  // one has and which mode it carries.
  engine::GameObject* root = engine::GameObject::Create("Tiles");
  // Builds one tile under the root with a button, two icon places and a lock image, and gives it
  // no badge. The fields are filled after the component is added, so a frame has to run before the
  // tiles are checked.
  auto tile = [root](GameModeType mode, std::vector<game::ECurrencyType> rewards) {
    engine::GameObject* go = engine::GameObject::Create("Tile", root->transform());
    auto* slot = go->AddComponent<DungeonSlotDisplay>();
    slot->_gameMode = mode;
    slot->_slotButton = go->AddComponent<engine::Button>();
    slot->_currencyTypes = std::move(rewards);
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* place = engine::GameObject::Create("Icon", go->transform());
      slot->_itemDisplayComponents.emplace_back(place->AddComponent<game::ItemDisplayComponent>());
    }
    engine::GameObject* lock = engine::GameObject::Create("Lock", go->transform());
    slot->_lockImage = lock;
    return slot;
  };
  using game::ECurrencyType;
  // Three rewards for two places show 2 icons, and one reward for two places shows 1. The surplus
  // reward is dropped without an error, and the spare place is hidden.
  DungeonSlotDisplay* three = tile(GameModeType::Lucky, {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina});
  DungeonSlotDisplay* one = tile(GameModeType::Lucky, {ECurrencyType::Gold});
  // The standard mode has no dungeon behind it. It gets a reward like the others, so its lock
  // comes from the mode and not from an empty tile.
  DungeonSlotDisplay* standard = tile(GameModeType::Standard, {ECurrencyType::Gold});
  RunFrames(1);
  EXPECT_EQ(ShownIcons(*three), 2u);
  EXPECT_EQ(ShownIcons(*one), 1u);
  EXPECT_FALSE(standard->IsUnlocked());
  EXPECT_TRUE(standard->_lockImage->activeSelf());
  EXPECT_FALSE(standard->_redDotComponent);
  // Unlike the locked horde tile, which answers with its level, this one has no level to name, so
  // its press must bring up no toast.
  standard->SlotButton()->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(LastToast(), "");
  // The tiles belong to no screen, so the test removes them itself; destroying the root takes its
  // children along.
  engine::Object::DestroyImmediate(root);
}

// Mend: the tiles' reward icons stood as bare coloured tokens a player could not name, then as
// small icons at the top of empty wells with their names on the card's picture under them, and each
// tile's badge sat on its frame's corner. Each shown reward tile now names its reward inside its
// own frame, under its icon, along the card's foot below the card's middle; the badge stands inside
// the card.
TEST_F(DungeonSlotTest, EachRewardTileNamesItsRewardInsideItsFrameAndTheBadgeStandsInsideTheTile) {
  game::GuildScreenTemplates::RegisterAll();
  // Five contents are unlocked because a locked tile registers no badge, and the badge is measured
  // on every tile below. The lucky dungeon isn't listed, as it opens without an unlock.
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_Horde), static_cast<int32_t>(game::EContentType::Dungeon_Ark),
                           static_cast<int32_t>(game::EContentType::Dungeon_PunchKing),
                           static_cast<int32_t>(game::EContentType::Dungeon_RaceTower),
                           static_cast<int32_t>(game::EContentType::Dungeon_GuildRaid)});
  game::DungeonSelectUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  RunFrames(1);
  const std::string gold = game::LocalizationManager::GetLocalizedText("currency_name_Gold");
  const std::string gem = game::LocalizationManager::GetLocalizedText("currency_name_Gem");
  const std::string coin = game::LocalizationManager::GetLocalizedText("currency_name_ClanCurrency");
  // The names stand in the order of the tile's places, since the lists are compared element by
  // element: the guild raid must show the clan coin before the gold.
  const std::vector<std::pair<GameModeType, std::vector<std::string>>> cases{
      {GameModeType::Lucky, {gold, gem}}, {GameModeType::RaceTower, {gem}},        {GameModeType::PunchKing, {gold}},
      {GameModeType::Horde, {gold, gem}}, {GameModeType::Ark, {gem}},              {GameModeType::GuildRaid, {coin, gold}}};
  // Half a unit of tolerance absorbs rounding in the layout. With a box starting at x 100, a left
  // edge at 99.6 passes and one at 99.4 fails.
  const auto within = [](const engine::Rect& r, const engine::Rect& box) {
    return r.xMin() >= box.xMin() - 0.5f && r.xMax() <= box.xMax() + 0.5f && r.yMin() >= box.yMin() - 0.5f &&
           r.yMax() <= box.yMax() + 0.5f;
  };
  for (const auto& [mode, names] : cases) {
    DungeonSlotDisplay* slot = Tile(*screen, mode);
    ASSERT_NE(slot, nullptr);
    SCOPED_TRACE(slot->gameObject()->name());
    const engine::Rect tile = slot->GetComponent<engine::RectTransform>()->WorldRect();
    std::vector<std::string> shown;
    for (const engine::Ref<game::ItemDisplayComponent>& ref : slot->_itemDisplayComponents) {
      const game::ItemDisplayComponent* place = ref.Get();
      ASSERT_NE(place, nullptr);
      // Places without a reward are hidden and skipped. A reward that is wrongly hidden is still
      // caught, because the collected names are compared with the expected list after the loop.
      if (!place->gameObject()->activeInHierarchy()) continue;
      ASSERT_TRUE(place->IsNameShown()) << "a reward tile with no name";
      const engine::Text* name = place->_itemNameText.Get();
      shown.push_back(name->text());
      const engine::Rect frame = place->GetComponent<engine::RectTransform>()->WorldRect();
      const engine::Rect label = name->rectTransform()->WorldRect();
      const engine::Rect icon = place->_itemIcon->rectTransform()->WorldRect();
      EXPECT_TRUE(within(frame, tile)) << name->text();
      EXPECT_TRUE(within(label, frame)) << name->text() << " inside its tile";
      EXPECT_TRUE(name->Layout().FitsIn(name->rectTransform()->rect())) << name->text();
      // World y grows upwards, so a label under its icon has its top no higher than the icon's
      // lower edge, give or take one unit.
      EXPECT_LE(label.yMax(), icon.yMin() + 1.0f) << name->text() << " under its icon";
      // In a frame 100 units high the icon must be taller than 20.
      EXPECT_GT(icon.height, 0.2f * frame.height) << name->text() << ": the icon drawn, not a dot";
      EXPECT_LE(frame.yMax(), tile.CenterY()) << "the card's picture shows above its rewards";
    }
    EXPECT_EQ(shown, names);
    ASSERT_TRUE(slot->_redDotComponent);
    const engine::Rect badge = slot->_redDotComponent->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(within(badge, tile)) << "the badge on the tile's frame";
    // Lying within the tile isn't enough, as a badge touching the edge would pass that. On a tile
    // 300 units wide more than 12 must stay free at the right.
    EXPECT_GT(tile.xMax() - badge.xMax(), 0.04f * tile.width) << "the badge off the tile's right edge";
  }
}

// The same tile is pressed twice, first without a guild and then with one, so the only thing that
// changes between the refusal and the raid lobby is the manager's guild.
TEST_F(DungeonSlotTest, TheGuildRaidTileShowsTheRaidRewardsAndOpensTheRaidLobbyOnlyForAMember) {
  game::GuildScreenTemplates::RegisterAll();
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_GuildRaid)});
  // The guild manager is created and initialised before the list opens, so it is there when the
  // raid's tile is set up and pressed.
  auto* guild = Own<game::GuildManager>();
  ASSERT_TRUE(Init(*guild));
  game::DungeonSelectUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  DungeonSlotDisplay* raid = Tile(*screen, GameModeType::GuildRaid);
  ASSERT_NE(raid, nullptr);
  ASSERT_TRUE(raid->IsUnlocked());
  const auto rewards = game::ClanConstDataParser::RaidRewards();
  ASSERT_FALSE(rewards.empty());
  // The expected count follows the raid's data, capped at the two places: three rewards would show
  // 2 icons, one reward 1.
  EXPECT_EQ(ShownIcons(*raid), std::min<size_t>(rewards.size(), 2));

  // Without a server the refresh finds no guild at once.
  raid->SlotButton()->onClick.Invoke();
  RunFrames(1);
  // The flag must be down again after the refusal, because the same tile is pressed a second time
  // below.
  EXPECT_FALSE(raid->IsRequestInProgress());
  EXPECT_EQ(LastToast(), game::LocalizationManager::GetLocalizedText("guild_raid_not_in_guild"));
  EXPECT_EQ(ui().IsOpened<game::GuildRaidLobbyUI>(), nullptr);

  game::GuildDoc doc;
  doc.guild_idx = 1;
  doc.guild_level = 5;
  // Handing the manager a guild record directly makes the player a member without a server's
  // answer.
  guild->ApplyGuildDocFromResponse(&doc, false);
  raid->SlotButton()->onClick.Invoke();
  // The lobby's opening takes no fixed number of frames, so the test polls for it and gives up at
  // the limit of 120.
  ASSERT_TRUE(RunUntil([&] { return ui().IsOpened<game::GuildRaidLobbyUI>() != nullptr; }, 120));
  EXPECT_NE(ui().IsOpened<game::GuildLobbyUI>(), nullptr) << "the raid lobby opens over the guild lobby";
  RunFrames(2);
  // The dungeon list has to be gone once the raid lobby is up, so it doesn't stay open among the
  // guild's screens.
  EXPECT_EQ(ui().IsOpened<game::DungeonSelectUI>(), nullptr);
  guild->Cleanup();  // ends the guild's mission module with the manager
}

}  // namespace
