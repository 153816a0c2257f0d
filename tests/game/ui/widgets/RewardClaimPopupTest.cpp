// The reward claim popup: entries in map order without empty amounts and unopened random boxes,
// the small and large layouts, the open values, the texts of the show forms, the chip lists of a
// previous showing, the tutorial blocker, the staggered entrance and the granting operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "game/ui/widgets/WidgetTestFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/meta/currency/WalletFixture.h"
#include "pellum/services/Installer.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "support/ScopedLocale.h"
#include "game/ui/core/UITemplates.h"
#include <cmath>

namespace {

using game::ECurrencyType;
using game::RewardClaimPopupUI;
using game::RewardMap;

// Drives the popup the way the game does, opening it through the UI manager and then calling its
// show, claim and close operations. The tests read back what those left behind: the tile list, the
// texts, the laid out sizes, the log and the wallet. Opening with values and calling a show
// operation on an open popup are separate paths into the same list, so both are exercised.
// Geometry and anything that opens or closes is read after some frames have run, while the tile
// list and the texts can be read straight after the call.
class RewardClaimPopupTest : public test_ui::WidgetTest {
 protected:
  // Starts a new showing even when the popup is already open. The call may hand back the same
  // popup object as before, so a test that needs untouched fields has to destroy the kept one
  // first.
  RewardClaimPopupUI* Open(game::UIParams param = {}) {
    if (ui().IsOpened<RewardClaimPopupUI>()) {
      ui().Hide<RewardClaimPopupUI>();
      // The hide gets two frames to finish before the next show begins.
      RunFrames(2);
    }
    return ui().Show<RewardClaimPopupUI>(std::move(param));
  }
  // Types come in list order, so one comparison with an expected vector checks the order, the
  // count and the absence of other entries.
  static std::vector<ECurrencyType> TileTypes(RewardClaimPopupUI* popup) {
    std::vector<ECurrencyType> types;
    for (const auto& tile : popup->ItemDisplays()) types.push_back(tile->GetCurrencyType());
    return types;
  }
  // The laid out size is read rather than the world corners, so the scale of the entrance does not
  // change the value.
  static float PanelHeight(RewardClaimPopupUI* popup) { return popup->_popupContainer->sizeDelta().y; }
  static float ScrollHeight(RewardClaimPopupUI* popup) {
    return popup->_rewardScrollRect->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y;
  }
};

TEST_F(RewardClaimPopupTest, EntriesFollowTheMapOrderWithoutEmptyAmountsOrUnopenedBoxes) {
  RewardClaimPopupUI* popup = Open();
  // Gold is set twice: first as 0 in second place, then as 1500. It keeps the second place and
  // takes the later amount, so of the six types Gem 10, Gold 1500 and ArkGold 3 remain. The
  // negative Stamina falls out like an empty amount, and both random boxes are left out although
  // their amounts are positive.
  popup->ShowAlreadyClaimedRewards(RewardMap{{ECurrencyType::Gem, 10},
                                             {ECurrencyType::Gold, 0},
                                             {ECurrencyType::RandomChip0_1, 2},
                                             {ECurrencyType::Stamina, -4},
                                             {ECurrencyType::RandomEquipment0_1, 1},
                                             {ECurrencyType::Gold, 1500},
                                             {ECurrencyType::ArkGold, 3}},
                                   "Title");
  EXPECT_EQ(TileTypes(popup), (std::vector<ECurrencyType>{ECurrencyType::Gem, ECurrencyType::Gold, ECurrencyType::ArkGold}))
      << "a type set again keeps its first place";
  // Whether an entry is empty is judged by its final amount, so the earlier 0 does not drop Gold.
  EXPECT_EQ(popup->ItemDisplays()[1]->GetAmount(), 1500);
  EXPECT_EQ(popup->_rewardScrollContent->transform()->childCount(), 3);

  // A show operation on the open popup rebuilds in place.
  popup->ShowRewards(RewardMap{{ECurrencyType::Gold, 5}});
  // A frame passes before the children are counted, which gives a deferred removal of the three
  // earlier tiles time to finish.
  RunFrame();
  EXPECT_EQ(TileTypes(popup), std::vector<ECurrencyType>{ECurrencyType::Gold});
  EXPECT_EQ(popup->_rewardScrollContent->transform()->childCount(), 1);
}

// A player sees how to leave: a line at the foot of the framed panel, inside it and under the list,
// says the background closes it, and a tap right on that line does close it (the line takes no tap
// of its own). The one row of a short list stands in the middle of the panel, not at its top.
TEST_F(RewardClaimPopupTest, TheWayOutIsSaidAtThePanelsFootAndATapThereCloses) {
  // The close callback holds this counter by reference, so it counts calls and would also show a
  // callback that ran twice.
  int closed = 0;
  RewardClaimPopupUI* popup = Open();
  popup->ShowAlreadyClaimedRewards(RewardMap{{ECurrencyType::Gem, 300}, {ECurrencyType::Gold, 5000}}, "Reward received",
                                   {}, [&] { ++closed; });
  // The panel grows as it opens, so positions are compared after the entrance has come to rest.
  RunFrames(40);
  engine::GameObject* hint = engine::EventSystem::FindElement("RewardClaimPopupUI/Panel/TapToCloseText");
  ASSERT_NE(hint, nullptr);
  const std::string said = hint->GetComponent<engine::Text>()->text();
  EXPECT_EQ(said, game::LocalizationManager::GetLocalizedText(RewardClaimPopupUI::TAP_TO_CLOSE_KEY));
  // A lookup that handed the key back for a missing text would still satisfy the comparison above,
  // because both sides would be the key.
  EXPECT_NE(said, RewardClaimPopupUI::TAP_TO_CLOSE_KEY) << "the line is in the player's language";
  EXPECT_EQ(engine::EventSystem::FindElement("RewardClaimPopupUI/Background/TapToCloseBackdrop"), nullptr)
      << "no second box of its own under the panel";

  // World corners put boxes with different parents into one space, so their edges can be compared
  // directly.
  const auto box = [](const engine::GameObject* go) {
    const auto corners = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::pair{corners[0], corners[2]};  // bottom-left, top-right
  };
  const auto [panelLow, panelHigh] = box(popup->_popupContainer->gameObject());
  const auto [hintLow, hintHigh] = box(hint);
  const auto [viewLow, viewHigh] = box(popup->_rewardScrollRect->gameObject());
  EXPECT_GT(hintLow.y, panelLow.y) << "the line stands inside the panel";
  // The limit is an eighth of the panel's height from its lower edge; for a panel 750.9 units high
  // that is about the lowest 94.
  EXPECT_LT(hintHigh.y, panelLow.y + (panelHigh.y - panelLow.y) / 8.0f) << "at its foot";
  // Half a unit of slack lets the two edges touch without failing on rounding.
  EXPECT_LE(hintHigh.y, viewLow.y + 0.5f) << "under the list, not over its tiles";
  EXPECT_GT(hintLow.x, panelLow.x);
  EXPECT_LT(hintHigh.x, panelHigh.x);
  const auto [rowLow, rowHigh] = box(popup->ItemDisplays()[0]->gameObject());
  const float panelMiddle = (panelLow.y + panelHigh.y) / 2.0f;
  // The row has to straddle the panel's middle line; exact centring is not demanded.
  EXPECT_LT(rowLow.y, panelMiddle);
  EXPECT_GT(rowHigh.y, panelMiddle) << "a short list stands in the middle of the panel";

  // The tap is sent to a point on the screen, not to the popup, so it closes the popup only if the
  // line lets it through.
  engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(hint));
  RunFrames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ui().IsOpened<RewardClaimPopupUI>());
}

TEST_F(RewardClaimPopupTest, TenEntriesUseTheSmallLayoutElevenTheLarge) {
  RewardClaimPopupUI* popup = Open();
  // The counts cross the limit in both directions on one popup. The last 10 follows 14, so it
  // fails if the large heights are not set back.
  for (int32_t n : {1, 10, 11, 14, 10}) {
    RewardMap rewards;
    // Codes from 0 up stand for distinct currencies. If one of them were a type the list leaves
    // out, the size check below would stop the test.
    for (int32_t code = 0; code < n; ++code) rewards.Set(static_cast<ECurrencyType>(code), 1);
    popup->ShowAlreadyClaimedRewards(rewards);
    ASSERT_EQ(popup->ItemDisplays().size(), static_cast<size_t>(n));
    // Ten is the last count of the small layout.
    const bool large = n > 10;
    EXPECT_FLOAT_EQ(PanelHeight(popup), large ? 1056.0f : 750.9f) << n;
    // Both layouts leave nearly the same room around the list for the texts: 750.9 - 565.422 is
    // about 185.5, and 1056 - 869.88 is about 186.1.
    EXPECT_FLOAT_EQ(ScrollHeight(popup), large ? 869.88f : 565.422f) << n;
    // Either height keeps the rows apart: the description under the title band, the list under
    // it, the closing line under the list, all inside the panel.
    RunFrame();
    // Corner 0 gives the lower edge and corner 2 the upper one. Taking the base component type
    // lets one helper serve rect, scroll view and text alike.
    const auto low = [](const engine::Component* c) { return c->GetComponent<engine::RectTransform>()->GetWorldCorners()[0].y; };
    const auto high = [](const engine::Component* c) { return c->GetComponent<engine::RectTransform>()->GetWorldCorners()[2].y; };
    const engine::Component* panel = popup->_popupContainer.Get();
    const engine::Component* view = popup->_rewardScrollRect.Get();
    const engine::Component* hint = popup->_tapToCloseText.Get();
    const engine::Component* description = popup->_popupDescriptionText.Get();
    EXPECT_LE(high(view), low(description) + 0.5f) << n;
    EXPECT_LE(high(description), high(panel)) << n;
    EXPECT_LE(high(hint), low(view) + 0.5f) << n;
    EXPECT_GT(low(hint), low(panel)) << n;
  }
}

// A short list is drawn larger to fill the panel, every tile inside the scroll view and still
// tappable; a list that needs all the room keeps its tiles at their own size.
TEST_F(RewardClaimPopupTest, AShortListFillsThePanelWithLargerTiles) {
  RewardClaimPopupUI* popup = Open();
  const auto corners = [](const engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->GetWorldCorners(); };
  engine::GameObject* view = popup->_rewardScrollRect->gameObject();
  // The closing 1 comes after 10, so the enlargement has to be worked out anew for each list and
  // not kept from the one before.
  for (int32_t n : {1, 3, 7, 10, 1}) {
    RewardMap rewards;
    for (int32_t code = 0; code < n; ++code) rewards.Set(static_cast<ECurrencyType>(code), 1);
    popup->ShowAlreadyClaimedRewards(rewards);
    RunFrames(40);
    ASSERT_EQ(popup->ItemDisplays().size(), static_cast<size_t>(n));
    EXPECT_FLOAT_EQ(PanelHeight(popup), 750.9f) << n;
    // The tiles are measured against the visible window of the scroll view, not against its
    // content, which grows with them.
    const auto frame = corners(view);
    for (const auto& tile : popup->ItemDisplays()) {
      const auto c = corners(tile->gameObject());
      // Enlarging must not push a tile out sideways at any count. The vertical check holds only
      // below ten, since ten tiles at their own size may reach past the window and scroll.
      EXPECT_GE(c[0].x, frame[0].x - 0.5f) << n;
      EXPECT_LE(c[2].x, frame[2].x + 0.5f) << n;
      if (n < 10) {
        EXPECT_GE(c[0].y, frame[0].y - 0.5f) << n << ": a short list does not scroll";
        EXPECT_LE(c[2].y, frame[2].y + 0.5f) << n;
      }
    }
    // The scale sits on the content as a whole, so the tiles keep their own scale free for the
    // entrance.
    if (n == 10) EXPECT_NEAR(popup->_rewardScrollContent->localScale().x, 1.0f, 1e-4f) << "ten tiles keep their own size";
    else EXPECT_GT(popup->_rewardScrollContent->localScale().x, 1.2f) << n;
    // The rows of a list that fits stand in the middle of its light; a list that scrolls has none.
    engine::GameObject* glow = popup->_rewardGlow->gameObject();
    EXPECT_EQ(glow->activeSelf(), n < 10) << n;
    if (n < 10) {
      // Starting from far outside values, the loop ends with the upper edge of the highest tile
      // and the lower edge of the lowest, which together span all rows.
      float top = -1e9f, bottom = 1e9f;
      for (const auto& tile : popup->ItemDisplays()) {
        top = std::max(top, corners(tile->gameObject())[2].y);
        bottom = std::min(bottom, corners(tile->gameObject())[0].y);
      }
      const auto light = corners(glow);
      // The middle of the light is compared with the middle of that span, within two units.
      EXPECT_NEAR((light[0].y + light[2].y) / 2.0f, (top + bottom) / 2.0f, 2.0f) << n;
      EXPECT_GT(light[2].y - light[0].y, top - bottom) << n << ": the light reaches past the rows";
    }
  }
  // The grown tile still opens its detail.
  engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(popup->ItemDisplays()[0]->gameObject()));
  // The last count was 1, so the tile tapped here is the enlarged lone one, and its tap area must
  // have grown with it.
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
}

// A lone reward names itself under its tile, between the tile and the closing line, and its tile
// gives up its own name; a list of two, and a list after a lone reward, shows no such line.
TEST_F(RewardClaimPopupTest, ALoneRewardIsNamedUnderItsLargerTile) {
  RewardClaimPopupUI* popup = Open();
  const auto box = [](const engine::GameObject* go) {
    const auto corners = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::pair{corners[0], corners[2]};  // bottom-left, top-right
  };
  // The text object is fetched once and read after all three lists, so it has to survive a
  // rebuild; only its text and visibility change.
  engine::Text* name = popup->_rewardNameText.Get();
  ASSERT_NE(name, nullptr);
  // The order matters: the first lone reward sets the height that the pair is measured against,
  // and the third case checks that the name comes back after a list without it.
  const struct {
    RewardMap rewards;
    bool named;
  } cases[] = {{RewardMap{{ECurrencyType::Gem, 50}}, true},
               {RewardMap{{ECurrencyType::Gem, 50}, {ECurrencyType::Gold, 500}}, false},
               {RewardMap{{ECurrencyType::Gold, 500}}, true}};
  // A case without a name placed first would be compared with 0 and fail.
  float loneHeight = 0.0f;
  for (const auto& c : cases) {
    popup->ShowAlreadyClaimedRewards(c.rewards);
    RunFrames(40);
    // A failure below then reports how many tiles the list had.
    SCOPED_TRACE(popup->ItemDisplays().size());
    EXPECT_EQ(name->gameObject()->activeInHierarchy(), c.named);
    const auto [tileLow, tileHigh] = box(popup->ItemDisplays()[0]->gameObject());
    if (!c.named) {
      EXPECT_LT(tileHigh.y - tileLow.y, loneHeight) << "a lone tile is drawn larger than two";
      continue;
    }
    loneHeight = tileHigh.y - tileLow.y;
    const game::ItemDisplayComponent& tile = *popup->ItemDisplays()[0];
    // The expected name comes from the tile's own currency data through the shared helper, so the
    // check does not depend on the language.
    EXPECT_EQ(name->text(), game::ItemDisplayComponent::ItemName(tile.GetCurrencyData().get()));
    // Two empty strings would pass the comparison above.
    EXPECT_FALSE(name->text().empty());
    EXPECT_FALSE(tile.IsNameShown()) << "the tile does not name it twice";
    const auto [nameLow, nameHigh] = box(name->gameObject());
    const auto [hintLow, hintHigh] = box(popup->_tapToCloseText->gameObject());
    EXPECT_LE(nameHigh.y, tileLow.y + 0.5f) << "under the tile";
    EXPECT_GE(nameLow.y, hintHigh.y) << "over the closing line";
    // The whole name has to fit its box, without running over.
    EXPECT_TRUE(name->Layout().FitsIn(name->rectTransform()->rect()));
  }
}

TEST_F(RewardClaimPopupTest, OpenValuesPickTheTreasureBoxOrTheGeneralForm) {
  int closed = 0;
  // The callback is stored as the popup's own callback type, not as a bare lambda, so the popup
  // can recognise it among the open values. Copies still count into the same variable.
  RewardClaimPopupUI::OnCloseCallback onClose = [&] { ++closed; };
  const RewardMap gold{{ECurrencyType::Gold, 100}};
  // The second value picks the form: an int followed by a box type means a treasure box, a string
  // means the general form. An int without a box type, as in {gold, 2005, "x", "T"}, fits neither:
  // the map still gives one tile, but the title stays empty and the description stays active.
  // Without a map in first place even the tiles are missing.
  const struct {
    const char* name;
    game::UIParams param;
    std::string title;
    bool description;
    int32_t stage;
    game::ETreasureBoxType box;
    size_t tiles;
    int callbacks;
  } cases[] = {
      {"map only", {gold}, "Claim Rewards", false, 0, game::ETreasureBoxType::FirstClear, 1, 0},
      {"treasure box", {gold, 2003, game::ETreasureBoxType::Perfect, std::string("Box")}, "Box", false, 2003,
       game::ETreasureBoxType::Perfect, 1, 0},
      {"treasure box, all values",
       {gold, 2004, game::ETreasureBoxType::HealthOver, std::string("Box"), std::string("desc_key"), onClose}, "Box",
       true, 2004, game::ETreasureBoxType::HealthOver, 1, 1},
      {"int then no box type", {gold, 2005, std::string("x"), std::string("T")}, "", true, 0,
       game::ETreasureBoxType::FirstClear, 1, 0},
      {"general", {gold, std::string("Title"), std::string("desc_key"), onClose}, "Title", true, 0,
       game::ETreasureBoxType::FirstClear, 1, 1},
      {"sorted currency map", {std::map<ECurrencyType, int32_t>{{ECurrencyType::Gem, 3}, {ECurrencyType::Gold, 4}}},
       "Claim Rewards", false, 0, game::ETreasureBoxType::FirstClear, 2, 0},
      {"not a map: nothing is read, the texts stay as laid out", {std::string("Title")}, "", true, 0, game::ETreasureBoxType::FirstClear, 0, 0},
  };
  for (const auto& c : cases) {
    // The count starts again for each case, so a callback of an earlier case cannot be credited to
    // this one.
    closed = 0;
    // A fresh popup object for each case, so stored values of a previous case cannot pass for these.
    RewardClaimPopupUI* popup = Open(c.param);
    ASSERT_NE(popup, nullptr) << c.name;
    EXPECT_EQ(popup->_popupTitleText->text(), c.title) << c.name;
    EXPECT_EQ(popup->_popupDescriptionText->gameObject()->activeSelf(), c.description) << c.name;
    // Stage 0 with FirstClear marks a case that is not about a box, and its stage and box type are
    // left unchecked.
    if (c.box != game::ETreasureBoxType::FirstClear || c.stage != 0) {
      EXPECT_EQ(popup->StageID(), c.stage) << c.name;
      EXPECT_EQ(popup->BoxType(), c.box) << c.name;
    }
    EXPECT_EQ(popup->ItemDisplays().size(), c.tiles) << c.name;
    popup->ClosePopup();
    // The count is read before any frame runs, so the callback has to be called inside ClosePopup
    // itself.
    EXPECT_EQ(closed, c.callbacks) << c.name;
    RunFrames(2);
    ui().Hide<RewardClaimPopupUI>();
    RunFrames(2);
    // Forget the kept popup so the next case starts from a new one.
    for (auto* p : engine::Object::FindObjectsOfType<RewardClaimPopupUI>(true)) engine::Object::DestroyImmediate(p->gameObject());
  }
}

TEST_F(RewardClaimPopupTest, ShowFormsWriteTheirTextsAndDropListsOfAnEarlierShowing) {
  RewardClaimPopupUI* popup = Open();
  // The purchase form has its own fixed title, so the title passed here must not appear.
  popup->ShowPurchaseCompletionRewards(RewardMap{{ECurrencyType::Gem, 1}}, "ignored", "desc_key");
  EXPECT_EQ(popup->_popupTitleText->text(), game::LocalizationManager::GetLocalizedText("purchase_completed"));
  EXPECT_TRUE(popup->_popupDescriptionText->gameObject()->activeSelf());
  EXPECT_EQ(popup->_popupDescriptionText->text(), game::LocalizationManager::GetLocalizedText("desc_key"));

  ClearLogs();
  // Two chips and one equipment make three items without a template, hence three errors below. The
  // list is still built: the Gold tile stands beside the skipped items.
  popup->ShowAlreadyClaimedRewards(RewardMap{{ECurrencyType::Gold, 1}}, std::vector<game::Chip>(2),
                                   std::vector<game::Equipment>(1), "With items");
  EXPECT_EQ(popup->_popupTitleText->text(), "With items");
  EXPECT_FALSE(popup->_popupDescriptionText->gameObject()->activeSelf());
  // No chip or equipment tile template in this build: each item is logged and left out.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "칩 아이템 프리팹이 설정되지 않았습니다"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "장비 아이템 프리팹이 설정되지 않았습니다"));
  EXPECT_EQ(popup->ItemDisplays().size(), 1u);

  ClearLogs();
  // The same popup held chips and equipment a moment ago. If this form did not drop them, the
  // errors would be logged again.
  popup->ShowAlreadyClaimedRewards(RewardMap{{ECurrencyType::Gold, 1}});
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u) << "a form without lists shows no chips";
  EXPECT_TRUE(popup->GeneratedChips().empty());
  EXPECT_TRUE(popup->GeneratedEquipments().empty());
}

TEST_F(RewardClaimPopupTest, TutorialBlockerIsHiddenWhileOpenAndComesBack) {
  RegisterScreen<game::TutorialBlockerUI>();
  ui().Show<game::TutorialBlockerUI>();
  // The blocker has to be open first, or its absence after opening the popup would prove nothing.
  ASSERT_NE(ui().IsOpened<game::TutorialBlockerUI>(), nullptr);
  RewardClaimPopupUI* popup = Open();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::TutorialBlockerUI>(), nullptr);
  popup->ClosePopup();
  RunFrames(2);
  // The popup reopens the blocker because it was the one that hid it.
  EXPECT_NE(ui().IsOpened<game::TutorialBlockerUI>(), nullptr);

  // Without the blocker open the popup leaves it closed.
  ui().Hide<game::TutorialBlockerUI>();
  RunFrames(2);
  popup = Open();
  popup->ClosePopup();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::TutorialBlockerUI>(), nullptr);
}

TEST_F(RewardClaimPopupTest, OpeningWithValuesStaggersTheEntriesOnUnscaledTime) {
  // With game time stopped, an entrance that ran on scaled time would not move at all and the
  // checks below would fail.
  clock().SetTimeScale(0.0f);
  RewardClaimPopupUI* popup =
      Open({RewardMap{{ECurrencyType::Gold, 1}, {ECurrencyType::Gem, 2}, {ECurrencyType::Stamina, 3}}});
  // All tiles exist from the start; the stagger delays their animation, not their creation.
  ASSERT_EQ(popup->ItemDisplays().size(), 3u);
  // 0.3 s for the panel, then one entry every 0.1 s: each grows, fades in and rises 80 units into
  // its place in the content's grid.
  RunFor(0.32f);
  // Entry k starts at 0.3 + 0.1 × k seconds: the first at 0.3, the third at 0.5. At 0.32 the first
  // is 0.02 s into its growth and the third has not begun, so it still has its full scale.
  auto* first = popup->ItemDisplays()[0].Get();
  auto* last = popup->ItemDisplays()[2].Get();
  EXPECT_GT(first->transform()->localScale().x, 0.0f);
  EXPECT_LT(first->transform()->localScale().x, 0.9f) << "the first entry has just started growing";
  EXPECT_LT(first->GetComponent<engine::CanvasGroup>()->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(last->transform()->localScale().x, 1.0f) << "the third entry waits for its turn";
  // Kept as a value, because the tile moves on to its resting place while the next second runs.
  const engine::Vector2 rising = first->transform()->localPosition();
  // This brings the time to 1.32 s, well past the start of the third entry, so every tile should
  // be at rest.
  RunFor(1.0f);
  for (size_t k = 0; k < 3; ++k) {
    auto* tile = popup->ItemDisplays()[k].Get();
    EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(tile->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  }
  const engine::Vector2 rest = first->transform()->localPosition();
  EXPECT_NEAR(rising.x, rest.x, 0.01f);
  // The tile starts 80 units low; a gap above 60 shows it has covered less than a quarter of the
  // way.
  EXPECT_LT(rising.y, rest.y - 60.0f) << "the first entry has just started to rise from 80 under its place";
  // Its place is the grid's: a fresh layout leaves it where the entrance put it.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(popup->_rewardScrollContent.Get());
  // If the entrance ended anywhere else, the next layout pass would make the tile jump.
  EXPECT_NEAR(first->transform()->localPosition().y, rest.y, 0.01f);
  EXPECT_NEAR(first->transform()->localPosition().x, rest.x, 0.01f);
  EXPECT_FLOAT_EQ(popup->_popupContainer->localScale().x, 1.0f);
  EXPECT_NEAR(popup->_dimBackground->color().a, 0.98f, 1e-4f);
}

TEST_F(RewardClaimPopupTest, ClaimRewardsGrantsTheMapAndTheTreasureBoxFallsBackToIt) {
  RewardClaimPopupUI* popup = Open();
  popup->ShowRewards(RewardMap{{ECurrencyType::Gold, 100}, {ECurrencyType::Gem, 0}});
  // Balances are compared with the values read here, so the wallet's starting amounts do not
  // matter.
  const int32_t gold = currencies().GetCurrency(ECurrencyType::Gold);
  const int32_t gem = currencies().GetCurrency(ECurrencyType::Gem);
  popup->ClaimRewards();
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gold), gold + 100);
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gem), gem);
  EXPECT_EQ(popup->ItemDisplays().size(), 1u) << "granting does not rebuild the list";

  // No treasure box manager is set up in this fixture, so the box claim has to grant the shown
  // map.
  popup->ShowTreasureBoxRewards(RewardMap{{ECurrencyType::Gem, 5}}, 2001, game::ETreasureBoxType::FirstClear);
  popup->ClaimTreasureBoxRewards();
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gem), gem + 5) << "no treasure box manager: the plain map";

  // An empty showing must replace the stored rewards as well: a claim that still used the previous
  // map would add another 5 Gem.
  popup->ShowRewards(RewardMap{});
  popup->ClaimRewards();
  popup->ClaimTreasureBoxRewards();
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gem), gem + 5);
}

// With the stage's treasure-box manager the claim goes through it: the box's own contents are
// granted and shown, and a claimed box gives nothing a second time.
class TreasureBoxClaimTest : public RewardClaimPopupTest {
 protected:
  // The extra manager rows are set before the base set-up runs, because that is where they are
  // used.
  void SetUp() override {
    extraRows = {{"PlayerDataManager", 301, "Lobby", false, true, false}, {"TreasureBoxManager", 334, "Lobby", true, true}};
    RewardClaimPopupTest::SetUp();
  }
};

TEST_F(TreasureBoxClaimTest, TheClaimGoesThroughTheTreasureBoxManagerOnce) {
  auto* boxes = game::FindRootManager<game::TreasureBoxManager>();
  auto* players = game::FindRootManager<game::PlayerDataManager>();
  ASSERT_TRUE(boxes != nullptr && players != nullptr);
  // Only the first reward of the first clear is filled in, so the box holds 100 Gold and nothing
  // else.
  auto row = std::make_shared<game::StageRewardDataSO>();
  row->stageID = 2001;
  row->firstClearTreasureType1 = ECurrencyType::Gold;
  row->firstClearTreasureCount1 = 100;
  boxes->CacheStageRewardRows({row});
  // The claim is for the first clear box, so the stage needs a clear on record.
  players->AddStageClearRecord(2001, 60.0f, false);
  RewardClaimPopupUI* popup = Open();
  const int32_t gold = currencies().GetCurrency(ECurrencyType::Gold);
  const int32_t gem = currencies().GetCurrency(ECurrencyType::Gem);
  // The shown map differs from the box on purpose: Gem 5 against Gold 100. The wallet then tells
  // which of the two was granted.
  popup->ShowTreasureBoxRewards(RewardMap{{ECurrencyType::Gem, 5}}, 2001, game::ETreasureBoxType::FirstClear);
  popup->ClaimTreasureBoxRewards();
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gold), gold + 100);
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gem), gem) << "the shown map is not granted";
  EXPECT_EQ(TileTypes(popup), std::vector<ECurrencyType>{ECurrencyType::Gold}) << "the list shows what was claimed";
  // The second claim goes through the same open popup, so the refusal has to come from the box's
  // claimed state.
  popup->ClaimTreasureBoxRewards();
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gold), gold + 100);
}

}  // namespace

namespace {

// Granted chips and equipment name what they are on their tiles, as item tiles do: their grade
// and kind in the player's language, between the icon and the tile's foot, inside the tile.
TEST_F(RewardClaimPopupTest, GrantedChipsAndEquipmentNameTheirGradeAndKind) {
  // The expected names are English, so the locale is set before the tiles are made, and it lasts
  // until the end of this test.
  support::ScopedLocale english("en");
  // With these templates registered the items get real tiles, where a popup without them logs an
  // error for each item.
  game::EquipmentScreenTemplates::RegisterAll();
  RewardClaimPopupUI* popup = Open();
  game::Chip chip;
  chip.rarity = game::EChipRarityType::Rare;
  chip.slotType = game::EquipmentType::Weapon;
  game::Equipment equipment;
  equipment.rarity = game::EquipmentRarity::Epic;
  equipment.equipmentType = game::EquipmentType::Armor;
  popup->ShowAlreadyClaimedRewards(RewardMap{{ECurrencyType::Gold, 1}}, {chip}, {equipment}, "Items");
  RunFor(1.0f);  // the panel has grown to its size; the names follow the scale it is drawn at
  // Chips come before equipment in this list, and the expected names below follow that order.
  const auto& entries = popup->OtherEntries();
  ASSERT_EQ(entries.size(), 2u);
  const std::string expected[] = {"Rare Weapon", "Epic Armor"};
  for (size_t i = 0; i < entries.size(); ++i) {
    engine::GameObject* cell = entries[i].Get();
    ASSERT_NE(cell, nullptr);
    engine::Text* name = nullptr;
    // Inactive texts are searched too, so a hidden name is found here and reported by the
    // visibility check instead of as missing.
    for (engine::Text* text : cell->GetComponentsInChildren<engine::Text>(true))
      if (text->gameObject()->name() == "Name") name = text;
    ASSERT_NE(name, nullptr) << expected[i];
    EXPECT_TRUE(name->gameObject()->activeInHierarchy()) << expected[i];
    // What counts is the size as drawn: the font size times the scale of the tile and everything
    // above it. A font of 40 at a drawn scale of 0.5 counts as 20.
    EXPECT_GE(name->fontSize() * game::DrawnScaleOf(*cell->transform()), game::UITemplates::MIN_FONT_SIZE - 0.01f);
    EXPECT_EQ(name->text(), expected[i]);
    EXPECT_TRUE(name->Layout().FitsIn(name->rectTransform()->rect())) << expected[i];
    const auto* rect = name->rectTransform();
    const engine::Vector2 tile = cell->GetComponent<engine::RectTransform>()->sizeDelta();
    // The position is measured from the tile's middle, so the offset plus half the name's height
    // must stay within half the tile. A name 20 high at -38 reaches 48 and fits a tile of 100,
    // whose half is 50.
    EXPECT_LE(std::abs(rect->anchoredPosition().y) + rect->sizeDelta().y / 2.0f, tile.y / 2.0f) << expected[i];
    EXPECT_LE(rect->sizeDelta().x, tile.x) << expected[i];
  }
}

// Without a UI manager to open it, a tapped chip or equipment entry says so and opens nothing.
TEST_F(RewardClaimPopupTest, AGrantedItemTappedWithoutTheUIManagerIsLoggedAndOpensNothing) {
  game::EquipmentScreenTemplates::RegisterAll();
  RewardClaimPopupUI* popup = Open();
  // With an empty map the list consists of the two items alone.
  popup->ShowAlreadyClaimedRewards(RewardMap{}, {game::Chip{}}, {game::Equipment{}}, "Items");
  RunFrames(2);
  const auto& entries = popup->OtherEntries();
  ASSERT_EQ(entries.size(), 2u);
  auto* chipCell = entries[0]->GetComponent<game::ChipInventoryItem>();
  auto* equipmentCell = entries[1]->GetComponent<game::EquipmentInventoryItem>();
  ASSERT_NE(chipCell, nullptr);
  ASSERT_NE(equipmentCell, nullptr);

  // This locator has no UI manager registered. It lives on the stack, so it must not stay bound
  // after the test.
  test_meta::TestLocator none;
  game::IServiceLocator* previous = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
  // The present binding is removed before the empty locator takes its place, and it was saved
  // above so that it can be put back.
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  pellum::MainInstaller::Bind<game::IServiceLocator>(&none);
  ClearLogs();
  // The click events are raised directly, so the result depends on the handlers alone and not on
  // where a tap lands.
  chipCell->OnChipClicked.Invoke(chipCell);
  equipmentCell->OnItemClicked.Invoke(equipmentCell->GetEquipment());
  // The log is read into locals and judged after the old locator is bound again, so the checks and
  // the later calls to the UI run with the usual services.
  const size_t errors = CountLogs(engine::LogLevel::Error);
  const bool said = HasLog(engine::LogLevel::Error, "UIManager를 찾을 수 없습니다");
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  if (previous != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(previous);

  EXPECT_TRUE(said);
  // One error for each of the two clicks.
  EXPECT_EQ(errors, 2u);
  // Two frames give a popup that opens late the chance to show up before its absence is checked.
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::ChipDescriptionPopup>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::EquipmentResultDetailPopup>(), nullptr);
}

}  // namespace
