// The card unlock popup: its message by the number of cards, the cells, the upgrade managers'
// request reaching it, the tutorial blocker hidden and brought back, taps only once fully shown
// (on scaled time) and the close action; the stat list's card line and the unit upgrade line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/UiRootFixture.h"
#include "game/battle/cards/ui/CardDetailPanels.h"
#include "game/battle/cards/ui/CardInfoTemplates.h"
#include "game/battle/cards/ui/unlock/CardUnlockItem.h"
#include "game/battle/cards/ui/unlock/CardUnlockPopupUI.h"
#include "game/battle/cards/ui/unlock/CardUnlockStatItem.h"
#include "game/battle/cards/ui/ChainCardDetailPanels.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/units/CardDataSO.h"
#include "game/meta/upgrades/CardUnlockPopupRequest.h"
#include "game/meta/upgrades/ui/UpgradeScreenTemplates.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/ui/widgets/units/ICardDetailDisplay.h"
#include "game/ui/widgets/units/UnitCardItem.h"

namespace game::uitest {
namespace {

// The name doubles as a localization key: id 4 gives "card_name_4", which the stat and unlock
// lines look up. The level goes into unitLevelLimit, which an unlock line reports as
// RequiredLevel.
std::shared_ptr<CardDataSO> UnlockCard(int32_t id, ECardType type = ECardType::Common, int32_t level = 1) {
  auto card = std::make_shared<CardDataSO>();
  card->cardID = id;
  card->cardName = "card_name_" + std::to_string(id);
  card->cardType = type;
  card->unitLevelLimit = level;
  return card;
}

// Gives each test a running clock and the templates that the popup and its neighbours are built
// from. Tests go on reading a popup after hiding it, so they rely on a hide that closes the screen
// without destroying it.
class CardUnlockPopupTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    engine::Time::SetTimeScale(1.0f);
    // Registers a bare blocker, just a stretched root with its component, and only if that path
    // has no template yet, so an existing registration is left as it is.
    if (!engine::Templates::Exists("UI/TutorialBlockerUI")) {
      engine::Templates::Register("UI/TutorialBlockerUI", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Stretch();
        root.AddComponent<TutorialBlockerUI>();
      });
    }
    CardInfoTemplates::RegisterAll();
  }
  // A failed ASSERT leaves a test early, possibly while it holds the time scale at 0, so the scale
  // is put back here too.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    UiRootTest::TearDown();
  }
  CardUnlockPopupUI* Open(const UIParams& param = {}) { return ui().Show<CardUnlockPopupUI>(param); }
  std::string Message(CardUnlockPopupUI& popup) { return popup._messageText->text(); }
};

// The popup reads its values by position: a card or a card list first, then the unit's name. A
// second value that is no string, such as 12, counts as no name and the message says "Unit".
TEST_F(CardUnlockPopupTest, TheMessageFollowsTheNumberOfCardsAndEachPresentCardGetsACell) {
  struct Case {
    UIParams param;
    std::string message;
    // Can be lower than the number in the message: a list of one card and one null is announced as
    // 2 new cards but gets a single cell.
    size_t cells;
  };
  const CardUnlockPopupUI::CardList three{UnlockCard(1), UnlockCard(2), UnlockCard(3)};
  const CardUnlockPopupUI::CardList withGap{UnlockCard(1), nullptr};
  const std::vector<Case> cases{
      {UIParams{CardUnlockPopupUI::CardList{}}, "A new card has been unlocked!", 0},
      {UIParams{UnlockCard(7)}, "Unit has a new card unlocked!", 1},
      {UIParams{UnlockCard(7), 12}, "Unit has a new card unlocked!", 1},
      {UIParams{three, std::string("Marine")}, "Marine has 3 new cards unlocked!", 3},
      {UIParams{withGap, std::string("Turret")}, "Turret has 2 new cards unlocked!", 1},
  };
  for (const Case& c : cases) {
    CardUnlockPopupUI* popup = Open(c.param);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Message(*popup), c.message);
    EXPECT_EQ(popup->_titleText->text(), LocalizationManager::GetLocalizedText("ui_newcard"));
    ASSERT_EQ(popup->SpawnedCardItems().size(), c.cells) << c.message;
    if (c.cells > 0) {
      UnitCardItem* cell = popup->SpawnedCardItems()[0].Get();
      ASSERT_NE(cell, nullptr);
      // UnlockCard sets no unlocked state; the popup itself presents its cards as unlocked.
      EXPECT_TRUE(cell->CardData()->IsUnlocked);
    }
    ui().Hide<CardUnlockPopupUI>();
    RunFrames(3);
    EXPECT_TRUE(popup->SpawnedCardItems().empty()) << "closing destroys the cells";
  }
  // A first value of another kind leaves the content of the last showing.
  CardUnlockPopupUI* popup = Open(UIParams{std::string("not a card")});
  ASSERT_NE(popup, nullptr);
  // The cells of the last case went when it closed, and a string as first value creates none, so
  // the list stays empty.
  EXPECT_TRUE(popup->SpawnedCardItems().empty());
  ui().Hide<CardUnlockPopupUI>();
  RunFrames(3);
}

TEST_F(CardUnlockPopupTest, AnUpgradeRequestOpensThePopupAFrameLaterWithItsCards) {
  // Forget lets the task run on without a waiter. The popup must not be open straight after the
  // call; it comes up within the next two frames.
  ShowCardUnlockPopupNextFrameAsync({UnlockCard(1), UnlockCard(2)}, "Archon").Forget();
  EXPECT_EQ(ui().IsOpened<CardUnlockPopupUI>(), nullptr);
  RunFrames(2);
  auto* popup = dynamic_cast<CardUnlockPopupUI*>(ui().IsOpened<CardUnlockPopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Message(*popup), "Archon has 2 new cards unlocked!");
  EXPECT_EQ(popup->SpawnedCardItems().size(), 2u);
  popup->OnConfirmClicked();
  RunFor(0.5f);
  EXPECT_EQ(ui().IsOpened<CardUnlockPopupUI>(), nullptr);
}

TEST_F(CardUnlockPopupTest, TapsWaitForTheShowOnScaledTimeAndATapDuringItClosesAtOnceThenRunsTheAction) {
  int32_t closes = 0;
  // Holds the local counter by reference, so a popup given this action has to close before the
  // test returns.
  CardUnlockPopupUI::OnCloseCallback onClose = [&closes] { ++closes; };
  engine::Time::SetTimeScale(0.0f);
  CardUnlockPopupUI* popup = Open(UIParams{UnlockCard(1), std::string("Marine"), onClose});
  ASSERT_NE(popup, nullptr);
  RunFor(1.0f);
  EXPECT_FALSE(popup->_popupCanvasGroup->interactable()) << "a stopped battle clock holds the show";
  engine::Time::SetTimeScale(1.0f);
  RunFor(0.1f);
  EXPECT_FALSE(popup->_popupCanvasGroup->interactable());
  RunFor(0.3f);
  EXPECT_TRUE(popup->_popupCanvasGroup->interactable());
  EXPECT_TRUE(popup->_popupCanvasGroup->blocksRaycasts());

  // Shown again and tapped while it grows: the hide starts at once and never turns taps back on.
  ui().Hide<CardUnlockPopupUI>();
  RunFrames(3);
  EXPECT_EQ(closes, 1);
  popup = Open(UIParams{UnlockCard(1), std::string("Marine"), onClose});
  RunFor(0.1f);
  // Invoking onClick directly skips the canvas group's block on input, so the tap reaches the
  // handler although the group is not interactable yet.
  popup->_backgroundButton->onClick.Invoke();
  EXPECT_FALSE(popup->_popupCanvasGroup->interactable());
  RunFor(0.25f);
  EXPECT_EQ(ui().IsOpened<CardUnlockPopupUI>(), nullptr);
  // By now 0.35 seconds have passed since the popup opened. A show still running beside the hide
  // could have turned taps on again, so the flag is read once more after the close.
  EXPECT_FALSE(popup->_popupCanvasGroup->interactable());
  EXPECT_EQ(closes, 2);
}

// The popup has to remember whether it was the one that hid the blocker. The first half opens it
// over a visible blocker, which returns; the second closes the blocker beforehand, and it must
// stay closed.
TEST_F(CardUnlockPopupTest, TheTutorialBlockerIsHiddenWhileThePopupIsUpAndOnlyAnOpenOneComesBack) {
  ASSERT_NE(ui().Show<TutorialBlockerUI>(), nullptr);
  CardUnlockPopupUI* popup = Open(UIParams{UnlockCard(1)});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ui().IsOpened<TutorialBlockerUI>(), nullptr);
  ui().Hide<CardUnlockPopupUI>();
  RunFrames(3);
  EXPECT_NE(ui().IsOpened<TutorialBlockerUI>(), nullptr);
  ui().Hide<TutorialBlockerUI>();
  RunFrames(3);

  Open(UIParams{UnlockCard(1)});
  ui().Hide<CardUnlockPopupUI>();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<TutorialBlockerUI>(), nullptr);
}

// One line is reused for three cards, so each SetData must also replace the card that the button
// opens. A spawn card opens no panel, a promotion card without parents the normal one, and a combo
// card the combine panel.
TEST_F(CardUnlockPopupTest, TheStatLineOpensTheDetailByTheOpenersRuleAndASpawnCardOpensNothing) {
  auto* line = engine::Object::Instantiate<CardUnlockStatItem>(
      *engine::Templates::Find(CardInfoTemplates::CARD_UNLOCK_STAT_ITEM_PATH), nullptr);
  ASSERT_NE(line, nullptr);
  line->SetData(UnlockCard(4, ECardType::Spawn));
  EXPECT_EQ(line->_prefixText->text(), LocalizationManager::GetLocalizedText("in_game"));
  EXPECT_EQ(line->_cardNameText->text(), "[" + LocalizationManager::GetLocalizedText("card_name_4") + "]");
  EXPECT_EQ(line->_suffixText->text(), LocalizationManager::GetLocalizedText("unlock_prefix"));
  line->_cardNameButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(ui().IsOpened<NormalCardDetailPanel>(), nullptr);

  // A promotion card without parents: the normal panel.
  line->SetData(UnlockCard(5, ECardType::Promotion));
  line->_cardNameButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_NE(ui().IsOpened<NormalCardDetailPanel>(), nullptr);
  ui().Hide<NormalCardDetailPanel>();
  RunFrames(3);

  line->SetData(UnlockCard(6, ECardType::Combo));
  line->_cardNameButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_NE(ui().IsOpened<CombineCardDetailPanel>(), nullptr);
  // The line was instantiated without a parent, so no screen removes it and the test has to.
  engine::Object::DestroyImmediate(line->gameObject());
}

// Records the detail asked of the owning view.
class RecordingDisplay final : public ICardDetailDisplay {
 public:
  // Shared pointers keep the display data readable after the click that produced it has returned.
  std::vector<std::shared_ptr<const UnitCardDisplayData>> shown;
  void ShowCardDetail(const std::shared_ptr<const UnitCardDisplayData>& data) override { shown.push_back(data); }
};

// The line is wired by hand with only a button and a lock overlay. Its name text stays unset, so
// Initialize must manage without one; the template row further down covers the name.
TEST_F(CardUnlockPopupTest, TheUnlockLineShowsItsLockAndAsksTheDetailWithTheCardsLevel) {
  engine::GameObject* root = engine::GameObject::Create("Line");
  auto* line = root->AddComponent<CardUnlockItem>();
  line->_cardNameButton = root->AddComponent<engine::Button>();
  engine::GameObject* overlay = engine::GameObject::Create("LockOverlay", root->transform());
  line->_lockOverlay = overlay;
  RecordingDisplay display;
  // False means locked: the overlay shows, and the click passes on a locked card with required
  // level 15, taken from the card's unitLevelLimit. The display is handed over as a plain pointer
  // and has to outlive the line.
  line->Initialize(UnlockCard(8, ECardType::Common, 15), false, &display);
  EXPECT_TRUE(overlay->activeSelf());
  line->_cardNameButton->onClick.Invoke();
  ASSERT_EQ(display.shown.size(), 1u);
  EXPECT_FALSE(display.shown[0]->IsUnlocked);
  EXPECT_EQ(display.shown[0]->RequiredLevel, 15);
  // Initializing the same line again must also switch the overlay off, not just leave it as the
  // locked state set it.
  line->Initialize(UnlockCard(8, ECardType::Common, 15), true, &display);
  EXPECT_FALSE(overlay->activeSelf());
  engine::Object::DestroyImmediate(root);

  // The unit upgrade panel's row template names the card too.
  UpgradeScreenTemplates::RegisterAll();
  auto* row = engine::Object::Instantiate<CardUnlockItem>(
      *engine::Templates::Find(UpgradeScreenTemplates::CARD_UNLOCK_ITEM_PATH), nullptr);
  ASSERT_NE(row, nullptr);
  // Checked before the row is filled, because the text is dereferenced below and a template
  // without it would crash the test instead of failing it.
  ASSERT_TRUE(row->_cardNameText);
  row->Initialize(UnlockCard(9, ECardType::Common, 3), true, &display);
  EXPECT_EQ(row->_cardNameText->text(), "[" + LocalizationManager::GetLocalizedText("card_name_9") + "]");
  engine::Object::DestroyImmediate(row->gameObject());
}

}  // namespace
}  // namespace game::uitest
