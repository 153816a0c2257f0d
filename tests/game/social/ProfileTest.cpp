// The profile side: the nickname rule both ends apply, the peer's nickname change (first free,
// then 200 gems from the stored wallet, refused whole when short), and the icon and frame
// catalogues of the shipped data assets (found by id, unlock conditions per level and unit).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/net/NicknameRule.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/profile/IconFrameChangePopupUI.h"
#include "game/social/profile/NicknameChangePopupUI.h"
#include "game/social/profile/ProfileIconFrameItemUI.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/profile/ProfilePopupUI.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/save/PlayerDataManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "support/LayoutBoxes.h"
#include "support/ShippedProfileCatalogues.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/UITemplates.h"
#include "engine/ui/Graphic.h"
#include "game/server/PipelineFixture.h"

namespace {

using Json = engine::json::Json;

TEST(NicknameRuleTest, TwoToTwelveAsciiLettersOrDigitsOnTheTextAsTyped) {
  struct Case {
    const char* name;
    bool ok;
  };
  const Case cases[] = {
      {"ab", true},           {"Abcdef123456", true}, {"a", false},        {"Abcdef1234567", false},
      {"ab cd", false},       {"ab_cd", false},       {"한글이름", false},  {" abc", false},
      {"abc ", false},        {"", false},            {"   ", false},      {"Vordan2025", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::NicknameChangePopupUI::IsValidNickname(c.name), c.ok) << '"' << c.name << '"';
    EXPECT_EQ(engine::net::IsValidNickname(c.name), c.ok) << '"' << c.name << '"';
  }
}

class NicknamePeerTest : public test_server::PipelineTest {};

TEST_F(NicknamePeerTest, TheFirstChangeIsFreeLaterOnesCostTwoHundredGemsOnce) {
  const std::string token = peer->LoginAsGuest("0123456789abcdef0123456789abcdef");
  ASSERT_EQ(peer->Post("/gameData/save", {{"key", "currency"}, {"data", R"({"gold":70,"gem":450})"}}, token).status, 200);
  auto Change = [&](const std::string& name) { return *peer->Post("/account/updateNickName", {{"nick_name", name}}, token).envelope; };
  auto Gems = [&] { return (*peer->Post("/gameData/load", {{"key", "currency"}}, token).envelope)["data"]["data"]["gem"]; };

  Json refused = Change("no_way");
  EXPECT_TRUE(refused["hasError"].get<bool>());
  EXPECT_EQ(refused["code"], engine::net::NICKNAME_REFUSED_CODE);
  Json free = Change("Fresh1");
  ASSERT_FALSE(free["hasError"].get<bool>()) << free.dump();
  EXPECT_EQ(free["data"]["updatedUserCurrencyData"], (Json{{"gem", 450}, {"gold", 70}}));
  Json paid = Change("Second2");
  ASSERT_FALSE(paid["hasError"].get<bool>()) << paid.dump();
  EXPECT_EQ(paid["data"]["updatedUserCurrencyData"]["gem"], 250);
  EXPECT_EQ(paid["data"]["nick_name_change_count"], 2);
  EXPECT_EQ(Gems(), 250) << "charged once";
  ASSERT_FALSE(Change("Third3")["hasError"].get<bool>());
  Json shortOf = Change("Fourth4");
  EXPECT_TRUE(shortOf["hasError"].get<bool>()) << "50 gems left";
  EXPECT_EQ(Gems(), 50);
  auto login = peer->Post("/account/loginAccountByToken", {{"token", token}});
  EXPECT_EQ((*login.envelope)["data"]["userData"]["nick_name"], "Third3") << "a refused change changes nothing";
}

class ProfileCatalogueTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    shipped.emplace(VORDAN_ASSETS_DIR);
    game::FindRootManager<game::ResourceManager>()->UseAssetDatabase(&*shipped);
  }
  template <class C>
  void Load(C& catalogue) {
    engine::Task<> init = catalogue.Initialize();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 60));
    ASSERT_TRUE(init.IsSucceeded());
  }
  std::optional<engine::AssetDatabase> shipped;
};

TEST_F(ProfileCatalogueTest, EntriesAreFoundByIdAndUnlockByTheirOwnCondition) {
  game::ProfileIconRuntimeDataSO icons;
  game::ProfileFrameRuntimeDataSO frames;
  Load(icons);
  Load(frames);
  ASSERT_EQ(icons.GetAllIcons().size(), 9u);
  ASSERT_EQ(frames.GetAllFrames().size(), 7u);
  for (size_t i = 1; i < icons.GetAllIcons().size(); ++i)
    EXPECT_LE(icons.GetAllIcons()[i - 1].order, icons.GetAllIcons()[i].order);
  ASSERT_NE(icons.GetIconByIndex(4), nullptr);
  EXPECT_EQ(icons.GetIconByIndex(4)->unlockCondition, game::EProfileUnlockCondition::UnitUnlocked);
  EXPECT_EQ(icons.GetIconByIndex(99), nullptr);
  EXPECT_FALSE(icons.IsIconUnlocked(99, 100, nullptr));

  game::ContentUnlockManager unlocks;
  struct Case {
    const char* what;
    bool icon;
    int32_t id;
    int32_t level;
    const game::ContentUnlockManager* service;
    bool unlocked;
  };
  const Case cases[] = {
      {"icon None", true, 1, 1, nullptr, true},
      {"Level10 at 9", true, 2, 9, nullptr, false},
      {"Level10 at 10", true, 2, 10, nullptr, true},
      {"Level30 at 29", true, 3, 29, nullptr, false},
      {"Archon without the service", true, 4, 50, nullptr, false},
      {"Archon, one of the first heroes", true, 4, 1, &unlocks, true},
      {"frame Level30 at 30", false, 2, 30, nullptr, true},
      {"timed frame without a record", false, 3, 50, &unlocks, false},
      {"permanent frame without a record", false, 4, 50, &unlocks, false},
  };
  for (const Case& c : cases) {
    const bool got = c.icon ? icons.IsIconUnlocked(c.id, c.level, c.service) : frames.IsFrameUnlocked(c.id, c.level, c.service);
    EXPECT_EQ(got, c.unlocked) << c.what;
  }
}

TEST(ProfileFrameUnlockValueTest, AHeroSkinFrameReadsItsIdWithBlanksAndASign) {
  struct Case {
    const char* text;
    std::optional<int32_t> id;
  };
  const Case cases[] = {
      {"42", 42},     {" 42 ", 42},     {"\t42\n", 42}, {"+42", 42},         {"-3", -3},
      {"", std::nullopt}, {"  ", std::nullopt}, {"4 2", std::nullopt}, {"42x", std::nullopt},
      {"+-4", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(game::ProfileFrameRuntimeDataSO::ParseHeroSkinId(c.text), c.id) << '"' << c.text << '"';
}

}  // namespace

namespace {

// The player's own card over the shipped catalogues and level table.
class ProfilePopupTest : public ProfileCatalogueTest {
 protected:
  void SetUp() override {
    ProfileCatalogueTest::SetUp();
    game::SocialScreenTemplates::RegisterAll();
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    player = std::make_shared<game::PlayerDataManager>();
    player->UseAssetDatabase(&*shipped);
    player->LoadPlayerLevelData();
    locator.Put<game::PlayerDataManager>(player.get());
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    player.reset();
    ProfileCatalogueTest::TearDown();
  }
  game::ProfilePopupUI* Open() {
    auto* popup = ui().Show<game::ProfilePopupUI>();
    EXPECT_NE(popup, nullptr);
    EXPECT_TRUE(RunUntil([&] { return popup->PendingRefresh().IsCompleted(); }, 60));
    RunFrames(3);
    return popup;
  }

  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::PlayerDataManager> player;
};

TEST_F(ProfilePopupTest, TheCardShowsItsFallbacksAndTheExperienceAgainstTheNextRequirement) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));

  struct Case {
    int32_t level, exp;
    std::string line;
    float bar;
  };
  player->SetCurrentLevel(1);
  player->UpdateRequiredExp();
  const int32_t firstNeed = player->RequiredExpForNextLevel();
  ASSERT_GT(firstNeed, 1);
  // The last level has no next requirement: the line and the bar measure against the table's
  // largest number like any other level.
  const int32_t none = game::PlayerDataManager::NO_NEXT_LEVEL_EXP;
  const Case cases[] = {
      {1, 1, "1 / " + std::to_string(firstNeed), 1.0f / static_cast<float>(firstNeed)},
      {60, 500, "500 / " + std::to_string(none), 500.0f / static_cast<float>(none)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    player->SetCurrentLevel(c.level);
    player->SetCurrentExp(c.exp);
    player->UpdateRequiredExp();
    game::ProfilePopupUI* popup = Open();
    EXPECT_EQ(popup->expText->text(), c.line);
    EXPECT_FLOAT_EQ(popup->expSlider->value(), c.bar);
    // The figure reads on its bar, not under it.
    EXPECT_TRUE(support::Encloses(popup->expSlider->GetComponent<engine::RectTransform>()->WorldRect(),
                                  popup->expText->rectTransform()->WorldRect()));
    EXPECT_EQ(popup->nicknameText->text(), game::LocalizationManager::GetLocalizedText("profile_default_nickname"));
    EXPECT_EQ(popup->userIDText->text(), "--------");
    // The card stands in the game's framed panel, as the chooser it opens does.
    EXPECT_EQ(popup->contentRoot->GetComponent<engine::Image>()->sprite(),
              game::ResourceUtility::LoadSprite(game::UITemplates::POPUP_FRAME_SPRITE));
    // The icon list is built at the first showing only; the frame list waits for its tab.
    EXPECT_EQ(popup->ProfileItems().size(), 9u);
    EXPECT_TRUE(popup->FrameItems().empty());
    popup->OnCloseButtonClicked();
    RunFrames(3);
  }
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
}

// Mend: the "Change" button under the portrait sat on the frame's rim. Built from the shipped
// card: the button stands under the frame with a clear gap, inside the card, clear of the lines
// beside and under it.
TEST_F(ProfilePopupTest, ThePortraitsChangeButtonStandsClearUnderItsFrame) {
  game::ProfilePopupUI* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->iconFrameChangeButton.Get(), nullptr);
  const engine::Rect frame = popup->frameImage->rectTransform()->WorldRect();
  const engine::Rect button = popup->iconFrameChangeButton->GetComponent<engine::RectTransform>()->WorldRect();
  const float scale = frame.height / 240.0f;  // the frame's layout height, in world units
  EXPECT_GE(frame.yMin() - button.yMax(), 30.0f * scale) << "the frame ends at " << frame.yMin() << ", the button at " << button.yMax();
  EXPECT_TRUE(support::Encloses(popup->contentRoot->GetComponent<engine::RectTransform>()->WorldRect(), frame));
  for (engine::Text* line : {popup->highestNormalStageText.Get(), popup->userIDText.Get()}) {
    const engine::Rect text = line->rectTransform()->WorldRect();
    const bool apart = text.xMax() <= button.xMin() || button.xMax() <= text.xMin() || text.yMax() <= button.yMin() ||
                       button.yMax() <= text.yMin();
    EXPECT_TRUE(apart) << line->gameObject()->name() << " lies under the button";
  }
  // Mend: the word was squeezed into a thin button; it reads with room on every side, the button
  // as wide as the portrait.
  const auto* word = popup->iconFrameChangeButton->gameObject()->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(word, nullptr);
  EXPECT_GE(button.width, frame.width - 0.5f);
  EXPECT_LE(word->PreferredWidth() * scale, button.width - 60.0f * scale) << word->text();
  EXPECT_LE(word->fontSize() * 1.2f * scale, button.height - 20.0f * scale) << word->text();
  EXPECT_GE(word->fontSize(), 34.0f) << "the word as large as the card's other buttons'";
  popup->OnCloseButtonClicked();
  RunFrames(3);
}

// The card ends under the rows its list holds, on every showing and tab; the row of the status
// line and the equip button takes room only while one of them shows (a player on the stored
// icon 0 has no icon cell chosen), and grows back when a cell is tapped.
TEST_F(ProfilePopupTest, TheCardEndsUnderItsListRowsOnEveryShowing) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  auto rect = [](engine::GameObject* go) { return go->GetComponent<engine::RectTransform>(); };
  auto bottom = [](const engine::RectTransform* r) { return r->anchoredPosition().y - r->sizeDelta().y / 2.0f; };
  float firstCardHeight = 0.0f;
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    game::ProfilePopupUI* popup = Open();
    for (bool icons : {true, false}) {
      SCOPED_TRACE(icons);
      if (!icons) {
        popup->OnFrameTabClicked();
        ASSERT_TRUE(RunUntil([&] { return popup->PendingRefresh().IsCompleted(); }, 60));
      }
      const engine::RectTransform* card = rect(popup->contentRoot.Get());
      const engine::RectTransform* page = rect((icons ? popup->profilePanel : popup->framePanel).Get());
      const engine::RectTransform* other = rect((icons ? popup->framePanel : popup->profilePanel).Get());
      // Nine icons and seven frames: two rows of five cells 240 high, 20 apart.
      EXPECT_FLOAT_EQ(page->sizeDelta().y, 500.0f);
      EXPECT_EQ(other->anchoredPosition(), page->anchoredPosition());
      const engine::RectTransform* row = rect(popup->equipButton->transform()->parent()->gameObject());
      auto rowShows = [&] {
        return popup->equipButton->gameObject()->activeSelf() ||
               (popup->statusText->gameObject()->activeSelf() && !popup->statusText->text().empty());
      };
      // The stored choices are icon 0 and frame 0: neither is in its catalogue, so no cell is chosen;
      // the frame tab keeps the foot row of the icon cell tapped before it.
      EXPECT_EQ(rowShows(), !icons);
      auto checkFoot = [&] {
        const float cardBottom = -card->sizeDelta().y / 2.0f;
        if (rowShows()) {
          EXPECT_FLOAT_EQ(row->sizeDelta().y, 110.0f);
          EXPECT_LT(cardBottom, bottom(rect(popup->equipButton->gameObject())));
          EXPECT_LT(bottom(page) - cardBottom, 350.0f) << "an empty band under the list";
        } else {
          EXPECT_FLOAT_EQ(row->sizeDelta().y, 0.0f);
          EXPECT_LT(bottom(page) - cardBottom, 240.0f) << "an empty band under the list";
        }
      };
      checkFoot();
      if (icons) {
        if (firstCardHeight == 0.0f) firstCardHeight = card->sizeDelta().y;
        EXPECT_FLOAT_EQ(card->sizeDelta().y, firstCardHeight);
        // Tapping an unlocked cell brings the equip button back inside the card.
        popup->OnItemClicked(popup->ProfileItems().front().Get());
        EXPECT_TRUE(rowShows());
        checkFoot();
        EXPECT_FLOAT_EQ(card->sizeDelta().y, firstCardHeight + 110.0f);
      }
    }
    popup->OnCloseButtonClicked();
    RunFrames(3);
  }
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
}

// Each list's cells show their own picture only; the frame tab lists the seven frames.
TEST_F(ProfilePopupTest, TheChoosersCellsShowTheirOwnPicturesOnBothTabs) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  player->SetEquippedIconIndex(3);
  player->SetEquippedFrameIndex(2);
  auto* popup = ui().Show<game::IconFrameChangePopupUI>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(RunUntil([&] { return popup->PendingRefresh().IsCompleted(); }, 60));
  ASSERT_EQ(popup->Items().size(), 9u);
  popup->OnTabButtonClicked(false);
  ASSERT_TRUE(RunUntil([&] { return popup->PendingRefresh().IsCompleted(); }, 60));
  ASSERT_EQ(popup->Items().size(), 7u);
  for (const auto& cell : popup->Items()) {
    ASSERT_TRUE(cell);
    SCOPED_TRACE(cell->ItemIndex());
    ASSERT_TRUE(cell->iconImage->sprite());
    EXPECT_NE(cell->iconImage->sprite()->path().find("profile_frame_" + std::to_string(cell->ItemIndex())),
              std::string::npos);
    EXPECT_EQ(cell->iconImage->transform()->childCount(), 0) << "no portrait inside the frame";
  }
  // The worn frame is chosen: its status line reads under the cells in the card's middle, where
  // the equip button of a wearable cell stands, not off to one side beside an empty place.
  ASSERT_TRUE(popup->statusText->gameObject()->activeInHierarchy());
  EXPECT_FALSE(popup->equipButton->gameObject()->activeSelf());
  const engine::Rect card = popup->contentRoot->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect status = popup->statusText->rectTransform()->WorldRect();
  const engine::Rect button = popup->equipButton->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_NEAR(status.CenterX(), card.CenterX(), 1.0f);
  EXPECT_NEAR(button.CenterX(), card.CenterX(), 1.0f);
  EXPECT_LT(status.yMax(), popup->contentParent->gameObject()->GetComponent<engine::RectTransform>()->WorldRect().yMin());
  popup->OnCloseButtonClicked();
  RunFrames(3);
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
}

// Every icon's and frame's name reads on one line of its cell, as the short ones do (a long
// name once wrapped over two lines beside its one-line neighbours).
TEST_F(ProfilePopupTest, EveryCellsNameReadsOnOneLine) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  game::ProfilePopupUI* popup = Open();
  for (bool icons : {true, false}) {
    if (!icons) {
      popup->OnFrameTabClicked();
      ASSERT_TRUE(RunUntil([&] { return popup->PendingRefresh().IsCompleted(); }, 60));
      RunFrames(2);
    }
    const auto& cells = icons ? popup->ProfileItems() : popup->FrameItems();
    ASSERT_FALSE(cells.empty());
    for (const auto& cell : cells) {
      ASSERT_TRUE(cell);
      const engine::Text* name = cell->iconNameText.Get();
      ASSERT_NE(name, nullptr);
      SCOPED_TRACE(name->text());
      EXPECT_FALSE(name->text().empty());
      EXPECT_LE(name->PreferredWidth(), name->rectTransform()->WorldRect().width);
    }
  }
  popup->OnCloseButtonClicked();
  RunFrames(3);
}

// A stored frame of 0 (a new player's) is no catalogue entry: neither list marks a frame cell as
// equipped, the card keeps the frame picture it showed, and the stored id stays 0.
TEST_F(ProfilePopupTest, AStoredFrameZeroMarksNoCellEquippedAndKeepsTheShownFrame) {
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  auto equippedIds = [](const std::vector<engine::Ref<game::ProfileIconFrameItemUI>>& cells) {
    std::vector<int32_t> ids;
    for (const auto& cell : cells)
      if (cell && cell->IsEquipped()) ids.push_back(cell->ItemIndex());
    return ids;
  };
  ASSERT_EQ(player->EquippedFrameIndex(), 0);
  auto* chooser = ui().Show<game::IconFrameChangePopupUI>();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(RunUntil([&] { return chooser->PendingRefresh().IsCompleted(); }, 60));
  chooser->OnTabButtonClicked(false);
  ASSERT_TRUE(RunUntil([&] { return chooser->PendingRefresh().IsCompleted(); }, 60));
  ASSERT_FALSE(chooser->Items().empty());
  EXPECT_TRUE(equippedIds(chooser->Items()).empty());
  chooser->OnCloseButtonClicked();
  RunFrames(3);

  game::ProfilePopupUI* card = Open();
  const auto shown = card->frameImage->sprite();
  card->OnFrameTabClicked();
  ASSERT_TRUE(RunUntil([&] { return card->PendingRefresh().IsCompleted(); }, 60));
  RunFrames(3);
  ASSERT_FALSE(card->FrameItems().empty());
  EXPECT_TRUE(equippedIds(card->FrameItems()).empty());
  EXPECT_EQ(card->frameImage->sprite(), shown) << "the frame picture the card showed stays";
  EXPECT_EQ(player->EquippedFrameIndex(), 0) << "the stored choice is left as it was";
  card->OnCloseButtonClicked();
  RunFrames(3);
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
}

// A paid change shows the gem beside its "gems/200" line, inside the cost line, clear of the figure.
TEST_F(ProfilePopupTest, APaidNicknameChangeShowsTheGemBesideItsCost) {
  player->IncrementNicknameChangeCount();  // the second change is paid; no wallet: 0 gems
  auto* popup = ui().Show<game::NicknameChangePopupUI>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  ASSERT_TRUE(popup->_costContainer->activeInHierarchy());
  EXPECT_EQ(popup->_costText->text(), "0/200");
  engine::Image* icon = popup->_costIcon.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->transform()->IsChildOf(popup->_costContainer->transform()));
  EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
  ASSERT_TRUE(icon->sprite());
  EXPECT_EQ(icon->sprite()->path(), "Sprites/Currency/Gem_Icon");
  const engine::Rect gem = icon->rectTransform()->WorldRect();
  const engine::Rect figure = popup->_costText->rectTransform()->WorldRect();
  EXPECT_LE(gem.xMax(), figure.xMin() + 0.5f) << "the gem stands left of the figure";
}

}  // namespace
