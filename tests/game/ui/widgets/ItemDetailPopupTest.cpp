// The item detail popup: its quantity line in every opening form, the drop-chance rows of the
// random boxes and the height they add, the obtain-place rows, the description, the reused
// popup's reset between openings and the opening of a type without a currency row.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/ui/widgets/WidgetTestFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/items/AcquisitionPathDisplayComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/ItemDropRateSlot.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/meta/stamina/StaminaTemplates.h"

namespace {

using game::ECurrencyType;
using game::ItemDetailPopupUI;

// Opens the item detail popup with different parameter lists and reads back what it shows: the
// quantity line, drop chances, obtain places, description, icon and frame. The first value selects
// the item, as a currency type, a currency row or a profile entry, and the values after it refine
// the quantity line or give the frame. The popup is kept between openings, so several tests open a
// second item to prove that nothing of the first remains. One test reaches the popup indirectly,
// through a payment the wallet refuses.
class ItemDetailPopupTest : public test_ui::WidgetTest {
 protected:
  // An open popup is hidden first and given two frames to close, so the following Show is a real
  // reopening. The frame after Show matters as well: replaced rows are destroyed late, and without
  // it Rows would still count the previous item's.
  ItemDetailPopupUI* Open(game::UIParams param) {
    if (ui().IsOpened<ItemDetailPopupUI>()) {
      ui().Hide<ItemDetailPopupUI>();
      RunFrames(2);
    }
    auto* popup = ui().Show<ItemDetailPopupUI>(std::move(param));
    RunFrame();  // deferred destroys of replaced rows
    return popup;
  }
  static std::string Quantity() { return game::LocalizationManager::GetLocalizedText("ui_quantity") + ": "; }
  static std::string Required() { return game::LocalizationManager::GetLocalizedText("ui_required") + ": "; }
  // Unused slots stay in the list as inactive objects, so the size of the list says nothing about
  // how many chances are shown. The active ones are read in list order.
  std::vector<std::string> ShownRates(ItemDetailPopupUI* popup) {
    std::vector<std::string> rates;
    for (const auto& slot : popup->_itemDropRateSlotList)
      if (slot->gameObject()->activeSelf()) rates.push_back(slot->_dropRateText->text());
    return rates;
  }
  static float Height(ItemDetailPopupUI* popup) { return popup->_contentRect->sizeDelta().y; }
  // Collects the children of the scroll content that carry the row component, in sibling order,
  // and skips other children.
  static std::vector<game::AcquisitionPathDisplayComponent*> Rows(ItemDetailPopupUI* popup) {
    std::vector<game::AcquisitionPathDisplayComponent*> rows;
    engine::Transform* content = popup->_acquisitionPathScrollContent.Get();
    for (int32_t i = 0; i < content->childCount(); ++i)
      if (auto* row = content->GetChild(i)->gameObject()->GetComponent<game::AcquisitionPathDisplayComponent>()) rows.push_back(row);
    return rows;
  }
};

TEST_F(ItemDetailPopupTest, QuantityLineInEveryOpeningForm) {
  currencies().SetCurrency(ECurrencyType::Gold, 250);
  // Starting from an empty record makes the 77 added next the whole balance.
  ark().UseSaveData(nullptr);  // a fresh Ark record
  ark().AddCurrency(ECurrencyType::ArkGold, 77);
  const auto goldRow = currencies().GetCurrencyData(ECurrencyType::Gold);
  // One value shows the owned amount, a second number replaces it, and a third turns the line into
  // current against required. That form is red when short, as with 40 of 100, and green when
  // covered. A negative current amount is shown as 0, and a requirement of 0 falls back to the
  // plain quantity. A text in second place stops the reading, so the 9 behind it is ignored and
  // the owned 250 is shown.
  const struct {
    const char* name;
    game::UIParams param;
    std::string line;
  } cases[] = {
      {"owned", {ECurrencyType::Gold}, Quantity() + "250"},
      {"quantity", {ECurrencyType::Gold, 3}, Quantity() + "3"},
      {"short", {ECurrencyType::ArkGold, 40, 100}, Required() + "<color=#FF0000>40</color>/100"},
      {"enough", {ECurrencyType::Gold, 100, 100}, Required() + "<color=#00FF00>100</color>/100"},
      {"negative current", {ECurrencyType::Gold, -5, 10}, Required() + "<color=#FF0000>0</color>/10"},
      {"nothing required", {ECurrencyType::Gold, 5, 0}, Quantity() + "5"},
      {"Ark owned", {ECurrencyType::ArkGold}, Quantity() + "77"},
      {"row", {goldRow, 8}, Quantity() + "8"},
      {"other value first", {ECurrencyType::Gold, std::string("x"), 9}, Quantity() + "250"},
      {"other value second", {ECurrencyType::Gold, 4, std::string("x")}, Quantity() + "4"},
  };
  for (const auto& c : cases) {
    ItemDetailPopupUI* popup = Open(c.param);
    ASSERT_NE(popup, nullptr) << c.name;
    EXPECT_EQ(popup->_itemQuantityText->text(), c.line) << c.name;
  }
  ItemDetailPopupUI* gold = Open({ECurrencyType::Gold});
  EXPECT_EQ(gold->_itemNameText->text(), game::LocalizationManager::GetLocalizedText("currency_name_Gold"));
  EXPECT_EQ(gold->_itemIcon->spriteId(), IconId(ECurrencyType::Gold));
  EXPECT_TRUE(gold->_itemRarityLabel->gameObject()->activeSelf());
  EXPECT_TRUE(gold->_itemRarityIcon->gameObject()->activeSelf());
  // The rarity label wears its grade's frame, one shipped frame for each of the seven grades.
  game::RarityLabelComponent* label = gold->_itemRarityLabel.Get();
  // The size is asserted because the rarity indexes this list below, which also means the frames
  // must stand in the order of the rarity enum.
  ASSERT_EQ(label->_chipRarityFrames.size(), 7u);
  for (const auto& frame : label->_chipRarityFrames) EXPECT_NE(frame, nullptr);
  EXPECT_EQ(label->_chipRarityFrame->sprite(), label->_chipRarityFrames[static_cast<size_t>(goldRow->rarity)]);
}

TEST_F(ItemDetailPopupTest, RandomBoxesListTheirRarityChancesAndGrowByRows) {
  // The weights add up to 100, so each chance equals its weight. The four grades this row leaves
  // out get no slot.
  ASSERT_TRUE(drops().ApplyChipDropText(
      R"({"datas":[{"id":"RandomChip0_1","commonWeight":70,"uncommonWeight":25,"rareWeight":5}]})"));
  // Here the weights add up to 8: a weight of 1 gives 1/8, or 12.50%, and the last weight of 2
  // gives 25.00%. The tier of 3 shows up in the slots' tier text.
  ASSERT_TRUE(drops().ApplyEquipmentDropText(
      R"({"datas":[{"id":"RandomEquipment0_1","tier":3,"commonWeight":1,"uncommonWeight":1,"rareWeight":1,
          "epicWeight":1,"legendaryWeight":1,"mysticWeight":1,"specialWeight":2}]})"));
  ItemDetailPopupUI* popup = Open({ECurrencyType::RandomChip0_1});
  // Heights are read from the popup, so the checks below test the row arithmetic and not
  // particular sizes.
  const float base = popup->_defaultHeight;
  const float row = popup->_dropRateHeight;
  EXPECT_EQ(ShownRates(popup), (std::vector<std::string>{"70.00%", "25.00%", "5.00%"}));
  EXPECT_FLOAT_EQ(Height(popup), base + row) << "up to three slots add one row";
  const auto& first = popup->_itemDropRateSlotList[0];
  EXPECT_FALSE(first->_tierBox->activeSelf()) << "chip rows have no tier";
  EXPECT_EQ(first->_icon->spriteId(), IconId(ECurrencyType::RandomChip0_1));
  EXPECT_EQ(first->_rarityBackground->spriteId(), FrameId(game::EChipRarityType::Common));
  EXPECT_EQ(popup->_itemDropRateSlotList[2]->_rarityBackground->spriteId(), FrameId(game::EChipRarityType::Rare));

  popup = Open({ECurrencyType::RandomEquipment0_1});
  EXPECT_EQ(ShownRates(popup),
            (std::vector<std::string>{"12.50%", "12.50%", "12.50%", "12.50%", "12.50%", "12.50%", "25.00%"}));
  // Seven slots need two rows, measured from the default height. If the growth were added to the
  // height left by the chip box, this would come to three.
  EXPECT_FLOAT_EQ(Height(popup), base + 2 * row) << "four to seven slots add two rows";
  EXPECT_TRUE(popup->_itemDropRateSlotList[6]->_tierBox->activeSelf());
  EXPECT_EQ(popup->_itemDropRateSlotList[6]->_tierText->text(),
            game::LocalizationManager::GetLocalizedTextFormat("equipment_tier", 3));
  // The seventh chance comes from "specialWeight" but wears the frame of the Transcend grade.
  EXPECT_EQ(popup->_itemDropRateSlotList[6]->_rarityBackground->spriteId(), FrameId(game::EChipRarityType::Transcend));

  popup = Open({ECurrencyType::Gold});
  EXPECT_TRUE(ShownRates(popup).empty()) << "every opening starts with the slots hidden";
  EXPECT_FLOAT_EQ(Height(popup), base) << "and at the default height";
}

TEST_F(ItemDetailPopupTest, ObtainPlacesDescriptionAndBackgroundClose) {
  ItemDetailPopupUI* popup = Open({ECurrencyType::Gold});
  auto rows = Rows(popup);
  // Places that share a route type are merged into one row.
  ASSERT_EQ(rows.size(), 2u) << "three places with two route types give two rows";
  EXPECT_EQ(rows[0]->_pathText->text(), ItemDetailPopupUI::LookupTableText("acquisition_Normal"));
  EXPECT_FALSE(rows[0]->_pathButton->gameObject()->activeSelf()) << "no route, no button";
  EXPECT_TRUE(rows[1]->_pathButton->gameObject()->activeSelf());
  EXPECT_EQ(rows[1]->RouteType(), game::EAcquisitionRouteType::Shop);
  // The two kinds of row read apart on their own frames, the way there on its labelled button.
  ASSERT_NE(rows[0]->_noramlBackground, nullptr);
  ASSERT_NE(rows[1]->_pathBackground, nullptr);
  EXPECT_NE(rows[0]->_noramlBackground, rows[1]->_pathBackground);
  EXPECT_EQ(rows[0]->_backgroundImage->sprite(), rows[0]->_noramlBackground);
  EXPECT_EQ(rows[1]->_backgroundImage->sprite(), rows[1]->_pathBackground);
  // The label is a text below the button, so it is searched for among the button's children.
  const auto* go = rows[1]->_pathButton->GetComponentInChildren<engine::Text>();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->text(), game::LocalizationManager::GetLocalizedText("acquisition_go_button"));
  EXPECT_EQ(popup->_itemDescriptionText->text(), ItemDetailPopupUI::LookupTableText("currency_desc_Gold"));

  // The row is copied before its description is cleared, so the shared table row stays untouched
  // until SetRow puts the copy in its place.
  auto gem = std::make_shared<game::CurrencyDataSO>(*currencies().GetCurrencyData(ECurrencyType::Gem));
  gem->description.clear();
  SetRow(gem);
  popup = Open({ECurrencyType::Gem});
  // An empty description shows this fixed sentence instead of a blank area.
  EXPECT_EQ(popup->_itemDescriptionText->text(), "설명이 없습니다.");
  EXPECT_TRUE(Rows(popup).empty()) << "the previous item's rows are gone";

  // A key without a text comes back unchanged, so a missing entry is visible on screen as its key.
  EXPECT_EQ(ItemDetailPopupUI::LookupTableText("no_such_key_anywhere"), "no_such_key_anywhere");

  popup->_backgroundButton->onClick.Invoke();
  EXPECT_EQ(OpenScreen<ItemDetailPopupUI>(), nullptr);
}

TEST_F(ItemDetailPopupTest, TypeWithoutCurrencyRowOpensEmptyNotOnThePreviousItem) {
  ItemDetailPopupUI* popup = Open({ECurrencyType::Gold, 1500});
  // Confirms the first item really filled the popup; without that, the empty fields checked later
  // would prove nothing.
  ASSERT_EQ(popup->_itemQuantityText->text(), Quantity() + "1500");
  ASSERT_EQ(Rows(popup).size(), 2u);
  // Clears earlier messages so the error found below must come from the next opening.
  ClearLogs();

  // Stamina has no currency row in this fixture. The popup still opens, logs the error and clears
  // itself, and does not keep the gold shown before.
  ItemDetailPopupUI* again = Open({ECurrencyType::Stamina});
  EXPECT_EQ(again, popup) << "the popup is kept and reused";
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "통화 데이터를 찾을 수 없습니다: Stamina"));
  EXPECT_EQ(again->CurrentCurrencyData(), nullptr);
  EXPECT_EQ(again->_itemNameText->text(), "");
  EXPECT_EQ(again->_itemQuantityText->text(), "") << "no quantity of the previous item";
  EXPECT_EQ(again->_itemDescriptionText->text(), "");
  EXPECT_EQ(again->_itemIcon->spriteId(), 0);
  // Removing the sprite is not enough, because an image without one would still be drawn as a
  // plain box; the alpha has to be 0 too.
  EXPECT_EQ(again->_itemIcon->color().a, 0.0f) << "no bare box where the picture was";
  EXPECT_FALSE(again->_itemRarityIcon->gameObject()->activeSelf());
  EXPECT_FALSE(again->_itemRarityLabel->gameObject()->activeSelf());
  EXPECT_TRUE(Rows(again).empty());

  // The next item with a row shows in full again.
  again = Open({ECurrencyType::Gem, 2});
  EXPECT_EQ(again->_itemQuantityText->text(), Quantity() + "2");
  EXPECT_EQ(again->_itemIcon->spriteId(), IconId(ECurrencyType::Gem));
  EXPECT_TRUE(again->_itemRarityLabel->gameObject()->activeSelf());
}

// A payment the wallet cannot cover, asked with the display on, opens the popup of the missing
// currency through the UI manager: owned against required for an item, the gem shop for gems, the
// stamina purchase for stamina; asked without the display, or for experience, it opens nothing.
TEST_F(ItemDetailPopupTest, AShortPaymentWithTheDisplayOnOpensThePopupOfTheMissingCurrency) {
  // The gem shop and the stamina purchase need their templates registered before the wallet can
  // open them.
  game::ShopScreenTemplates::RegisterAll();
  game::StaminaTemplates::RegisterAll();
  auto& wallet = currencies();
  wallet.SetCurrency(ECurrencyType::Gold, 40);
  wallet.SetCurrency(ECurrencyType::Gem, 3);
  wallet.SetCurrency(ECurrencyType::Stamina, 2);

  // Holding exactly the price is enough: 40 covers 40. The two refusals after it, one without the
  // display and one for experience, must leave the screen empty.
  EXPECT_TRUE(wallet.CanAfford(ECurrencyType::Gold, 40, true));
  EXPECT_FALSE(wallet.CanAfford(ECurrencyType::Gold, 100, false));
  EXPECT_FALSE(wallet.CanAfford(ECurrencyType::EXP, 5, true));
  RunFrame();
  EXPECT_EQ(ui().IsOpened<ItemDetailPopupUI>(), nullptr);

  // The popup gets the balance and the price as its second and third values, which gives the red
  // "40" against 100.
  EXPECT_FALSE(wallet.CanAfford(ECurrencyType::Gold, 100, true));
  RunFrame();
  auto* detail = dynamic_cast<ItemDetailPopupUI*>(ui().IsOpened<ItemDetailPopupUI>());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->_itemQuantityText->text(), Required() + "<color=#FF0000>40</color>/100");

  // One gem short, 3 against 4, leads to the shop instead of the detail popup.
  EXPECT_FALSE(wallet.CanAfford(ECurrencyType::Gem, 4, true));
  RunFrame();
  EXPECT_NE(ui().IsOpened<game::GemShopPopup>(), nullptr);

  EXPECT_FALSE(wallet.CanAfford(ECurrencyType::Stamina, 5, true));
  RunFrame();
  EXPECT_NE(ui().IsOpened<game::StaminaPurchasePopupUI>(), nullptr);
}

TEST_F(ItemDetailPopupTest, AProfileIconShowsItsTextsOneOwnedItsFrameAndForAHordeTierTheHordeRoute) {
  // Opening gold first leaves two obtain rows and a quantity of 1500 that the profile icon has to
  // replace.
  ItemDetailPopupUI* popup = Open({ECurrencyType::Gold, 1500});
  ASSERT_EQ(Rows(popup).size(), 2u);
  // The entry is passed by address, so it has to stay alive through both openings below.
  game::ProfileCatalogueEntry icon;
  icon.index = 7;
  icon.nameKey = "ui_quantity";
  icon.unlockDescriptionKey = "ui_required";
  // The icon and the frame get different sprite IDs, 77 and 88, so a swap of the two would be
  // noticed.
  icon.sprite = std::make_shared<engine::Sprite>(77, 8, 8);
  icon.path = "Tests/Icons/Profile";
  icon.unlockCondition = game::EProfileUnlockCondition::HordeTierUnlocked;
  const auto frame = std::make_shared<const engine::Sprite>(88, 8, 8);

  // The cast passes a pointer to const; plain &icon would be a pointer to non-const, which is a
  // different type.
  popup = Open({static_cast<const game::ProfileCatalogueEntry*>(&icon), frame});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_itemIcon->spriteId(), 77);
  EXPECT_EQ(popup->_itemNameText->text(), game::LocalizationManager::GetLocalizedText("ui_quantity"));
  EXPECT_EQ(popup->_itemDescriptionText->text(), game::LocalizationManager::GetLocalizedText("ui_required"));
  // A profile icon has no wallet balance, so its quantity is shown as 1.
  EXPECT_EQ(popup->_itemQuantityText->text(), Quantity() + "1");
  EXPECT_FALSE(popup->_itemRarityLabel->gameObject()->activeSelf());
  // The frame passed as second value is drawn on the rarity icon, while the label with the grade's
  // name stays hidden.
  EXPECT_TRUE(popup->_itemRarityIcon->gameObject()->activeSelf());
  EXPECT_EQ(popup->_itemRarityIcon->spriteId(), 88);
  const auto rows = Rows(popup);
  ASSERT_EQ(rows.size(), 1u) << "the gold rows are replaced";
  EXPECT_EQ(rows[0]->PathDescription(), "route_swarm");
  EXPECT_EQ(rows[0]->RouteType(), game::EAcquisitionRouteType::Swarm);

  // Any other icon, without a frame: no obtain place and no frame.
  icon.unlockCondition = game::EProfileUnlockCondition::Level10;
  popup = Open({static_cast<const game::ProfileCatalogueEntry*>(&icon)});
  EXPECT_FALSE(popup->_itemRarityIcon->gameObject()->activeSelf());
  EXPECT_TRUE(Rows(popup).empty());
}

}  // namespace
