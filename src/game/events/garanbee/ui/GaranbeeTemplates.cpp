/*
 * Builds the garanbee event tab, its chances popup and its how-to-play popup as trees of objects,
 * and stores the widgets in the fields of the components that drive them. RegisterAll hands the
 * builder functions to the template registry. The tab's builder adds the GaranbeeEventPanel
 * component first and passes it down, so that the board and purchase builders can hang their own
 * panels on it. Build order matters throughout: a later sibling is drawn over an earlier one, so
 * backdrops come first and overlays last.
 */
#include "game/events/garanbee/ui/GaranbeeTemplates.h"

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/garanbee/ui/GaranbeeEventPanel.h"
#include "game/events/garanbee/ui/GaranbeeInfoPopup.h"
#include "game/events/garanbee/ui/GaranbeePurchasePanel.h"
#include "game/events/garanbee/ui/GaranbeeRoulettePanel.h"
#include "game/events/garanbee/ui/GaranbeeSlotItemUI.h"
#include "game/events/garanbee/ui/GaranbeeTargetDisplayComponent.h"
#include "game/events/garanbee/ui/GaranbeeTutorialPopup.h"
#include "game/events/hub/EventPopupTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/events/hub/EventMainUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

const Color GB_PANEL{0.10f, 0.20f, 0.30f, 1.0f};
const Color GB_SLOT{0.16f, 0.30f, 0.42f, 1.0f};
const Color GB_BUTTON{0.95f, 0.70f, 0.15f, 1.0f};
// The alpha of the glow and of the dimming is below one, so the tile underneath still shows
// through them.
const Color GB_GLOW{1.0f, 0.95f, 0.4f, 0.45f};
const Color GB_DIM{0.0f, 0.0f, 0.0f, 0.55f};
// Distance from the board's middle to a slot's middle. With six slots neighbouring middles are
// also 330 apart, which leaves room for tiles 170 wide, and the ring reaches 330 + 85 = 415,
// inside the board's half height of 450.
constexpr float GbBoardRadius = 330.0f;

// Makes one slot of the ring and fills the widget's fields. The index goes only into the object's
// name; the slot's place comes from the caller.
GaranbeeSlotItemUI* BuildGbSlot(engine::GameObject& board, int index, Vector2 position) {
  engine::GameObject* root = TemplateBlocks::Box(board, "GaranbeeSlotItemUI_" + std::to_string(index), {170.0f, 170.0f}, position, GB_SLOT);
  auto* slot = root->AddComponent<GaranbeeSlotItemUI>();
  slot->_itemDisplay = WidgetTemplates::ItemTile(*root, "ItemDisplay", {}, 0.8f);
  // Made after the item tile and so drawn over it. At 180 against the slot's 170 the glow shows a
  // rim of 5 on each side, and the win effect at 190 a rim of 10, while the dimming covers the
  // slot exactly.
  slot->_highlightVFX = TemplateBlocks::Hidden(TemplateBlocks::Box(*root, "HighlightVFX", {180.0f, 180.0f}, {}, GB_GLOW));
  slot->_winVFX = TemplateBlocks::Hidden(TemplateBlocks::Box(*root, "WinVFX", {190.0f, 190.0f}, {}, {1.0f, 0.6f, 0.2f, 0.5f}));
  slot->_dimOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(*root, "DimOverlay", {170.0f, 170.0f}, {}, GB_DIM));
  return slot;
}

// Builds the board's middle as one button with two alternative contents of the same size: the
// currency root with an item tile, and the unit skin root, which starts hidden. The two effects
// are siblings made after both roots, so they lie over whichever content is shown.
GaranbeeTargetDisplayComponent* BuildGbTargetDisplay(engine::GameObject& parent) {
  engine::GameObject* root = TemplateBlocks::Box(parent, "TargetItemDisplay", {220.0f, 220.0f}, {}, GB_SLOT, true);
  auto* display = root->AddComponent<GaranbeeTargetDisplayComponent>();
  display->_displayButton = root->AddComponent<engine::Button>();
  engine::GameObject* currency = UITemplates::Element(*root, "CurrencyRoot", {220.0f, 220.0f});
  display->_currencyRoot = currency;
  display->_itemDisplay = WidgetTemplates::ItemTile(*currency, "ItemDisplay", {}, 1.2f);
  engine::GameObject* unit = TemplateBlocks::Hidden(UITemplates::Element(*root, "UnitSkinRoot", {220.0f, 220.0f}));
  display->_unitSkinRoot = unit;
  engine::Image* picture = UITemplates::Fill(*UITemplates::Element(*unit, "UnitSkinImage", {180.0f, 180.0f}), Color::White());
  // The picture takes no touches of its own; the button sits on the display's root.
  picture->SetRaycastTarget(false);
  display->_unitSkinImage = picture;
  display->_targetEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*root, "TargetEffect", {240.0f, 240.0f}, {}, GB_GLOW));
  display->_rouletteHighlightEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*root, "RouletteHighlightEffect", {250.0f, 250.0f}, {}, {1.0f, 1.0f, 1.0f, 0.3f}));
  return display;
}

// Builds the ring and its target under one content root and leaves the finished panel in the host.
// Everything hangs under ContentRoot, so a place is measured from the board's middle, not from the
// tab's.
void BuildGbRoulettePanel(engine::GameObject& root, GaranbeeEventPanel& host) {
  engine::GameObject* area = UITemplates::Element(root, "GaranbeeRoulettePanel", {1000.0f, 900.0f}, {0.0f, 60.0f});
  auto* panel = area->AddComponent<GaranbeeRoulettePanel>();
  engine::GameObject* content = UITemplates::Element(*area, "ContentRoot", {1000.0f, 900.0f});
  panel->_contentRoot = content;
  // The slots stand in a ring around the target, clockwise from the top.
  for (int i = 0; i < GaranbeeTemplates::BoardSlots; ++i) {
    // Sine gives x and cosine gives y, which starts the ring at the top and runs it clockwise:
    // slot 0 has angle 0 and stands at (0, 330), slot 1 has 60 degrees and stands at about (286,
    // 165).
    const float angle = 3.14159265f * 2.0f * static_cast<float>(i) / static_cast<float>(GaranbeeTemplates::BoardSlots);
    // Slots are appended in ring order, so an index into _slots is also the number of places
    // clockwise from the top.
    panel->_slots.emplace_back(
        BuildGbSlot(*content, i, {GbBoardRadius * std::sin(angle), GbBoardRadius * std::cos(angle)}));
  }
  // The target keeps the default place at the middle. Its half width of 110 stays well short of
  // the slots' inner edge at 330 - 85 = 245.
  panel->_targetItemDisplay = BuildGbTargetDisplay(*content);
  host._roulettePanel = panel;
}

// Builds the spin purchase dialog on a sheet of 1080 by 1920 and leaves it in the host.
void BuildGbPurchasePanel(engine::GameObject& root, GaranbeeEventPanel& host) {
  engine::GameObject* sheet = UITemplates::Element(root, "GaranbeePurchasePanel", {1080.0f, 1920.0f});
  auto* panel = sheet->AddComponent<GaranbeePurchasePanel>();
  // The backdrop must come before the body: made later, it would lie over the dialog and take the
  // touches meant for the buy button.
  panel->_bgCloseButton = TemplateBlocks::Box(*sheet, "BgCloseButton", {1080.0f, 1920.0f}, {}, GB_DIM, true)->AddComponent<engine::Button>();
  engine::GameObject* body = TemplateBlocks::Box(*sheet, "Body", {600.0f, 500.0f}, {}, GB_PANEL, true);
  TemplateBlocks::Caption(*body, "TitleText", {500.0f, 60.0f}, {0.0f, 190.0f}, 36.0f);
  panel->_itemDisplay = WidgetTemplates::ItemTile(*body, "ItemDisplay", {0.0f, 40.0f}, 1.0f);
  engine::Text* price = nullptr;
  // TextButton hands its label back through the last argument. The label is used on the very next
  // line, so this call has to set the pointer.
  panel->_buyButton = UITemplates::TextButton(*body, "BuyButton", {300.0f, 100.0f}, {0.0f, -160.0f}, GB_BUTTON, "", 32.0f, &price);
  price->gameObject()->SetName("BuyPriceText");
  panel->_buyPriceText = price;
  host._purchasePanel = panel;
}

// Builds the whole tab. The component is added before the children because the steps below write
// their widgets into it and the two panel builders need it as their host.
void BuildGbEventPanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* panel = root.AddComponent<GaranbeeEventPanel>();
  TemplateBlocks::Box(root, "Background", {1000.0f, 1500.0f}, {}, GB_PANEL);
  EventPopupTemplates::PanelHeaderArt(root, EEventType::Garanbee);
  TemplateBlocks::Caption(root, "TitleText", {600.0f, 60.0f}, {0.0f, 680.0f}, 40.0f,
                          LocalizationManager::GetLocalizedText("garanbee_title"));
  panel->_remainingTimeText = UITemplates::CaptionedFigure(root, "RemainingTime", "timer_ends_in_caption", {600.0f, 50.0f}, {0.0f, 625.0f}, 30.0f, 0.4f);
  // The chances door says what it opens ("Odds"), left of the title.
  panel->_probabilityButton = UITemplates::TextButton(root, "ProbabilityButton", {150.0f, 90.0f}, {-405.0f, 660.0f}, GB_BUTTON,
                                                      LocalizationManager::GetLocalizedText("gacha_odds_button"), 32.0f);
  // The board stands 60 above the middle and is 900 tall, so its lower edge is at 60 - 450 = -390.
  // The spin button below has its top at -500 + 60 = -440, which keeps the two apart.
  BuildGbRoulettePanel(root, *panel);
  panel->_spinButton = UITemplates::TextButton(root, "SpinButton", {320.0f, 120.0f}, {0.0f, -500.0f}, GB_BUTTON,
                                                     LocalizationManager::GetLocalizedText("garanbee_spin"), 36.0f);
  // What one spin costs, under its word: one jackpot ticket.
  LuckyTemplates::SpinCost(*panel->_spinButton, ECurrencyType::GaranbeeCurrency, 1);
  // The spin and daily gem badges sit in their buttons' top-right corners, clear of the captions;
  // the tab binds their nodes when it is set up.
  UITemplates::SizedBadge(*panel->_spinButton->gameObject(), EventMainUI::BADGE_SIZE);
  // The skip switch: a tick box, its tick shown while the saved setting is on, captioned "Skip".
  const UITemplates::TickBoxParts skip = UITemplates::SkipTickBox(root, "SkipToggleButton", "SkipCheckmark", {-400.0f, -500.0f});
  panel->_skipToggleButton = skip.button;
  panel->_skipCheckmark = skip.tick;
  // The day's gift stands low beside the spin button, under the foot of a reward popup opened over
  // the wheel, so such a popup covers the wheel and leaves the gift whole.
  // It stands inside the panel's right edge, its caption as wide as it and no wider.
  engine::GameObject* gems = UITemplates::Element(root, "DailyGemOffer", {260.0f, 260.0f}, {345.0f, -540.0f});
  panel->_dailyGemDisplay = WidgetTemplates::ItemTile(*gems, "DailyGemDisplay", {0.0f, 50.0f}, 0.8f);
  // Over the tile what it is, so the gems read as the day's free gift, not as one more prize.
  TemplateBlocks::Caption(*gems, "DailyGemCaption", {260.0f, 40.0f}, {0.0f, 152.0f}, 28.0f,
                          LocalizationManager::GetLocalizedText("free_reward_daily_gem"));
  // Places here count from the offer's middle, so -80 is -620 on the tab, and the button's foot at
  // -660 stays above the panel's lower edge at -750.
  panel->_dailyGemButton =
      UITemplates::TextButton(*gems, "DailyGemButton", {200.0f, 80.0f}, {0.0f, -80.0f}, GB_BUTTON, LocalizationManager::GetLocalizedText("ui_free"), 30.0f);
  UITemplates::SizedBadge(*panel->_dailyGemButton->gameObject(), EventMainUI::BADGE_SIZE);
  // Built last, so that its sheet and dimming lie over the board and the buttons made above.
  BuildGbPurchasePanel(root, *panel);
}

// The start shared by both popups here: the root gets its name and fills its parent before any
// content is added.
void GbScreen(engine::GameObject& root, const char* name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
}

// Builds the chances popup: a dimmed backdrop that doubles as a button, and over it a body with
// title, close button and a scroll list that starts without rows.
void BuildGbInfoPopup(engine::GameObject& root) {
  GbScreen(root, "GaranbeeInfoPopup");
  auto* popup = root.AddComponent<GaranbeeInfoPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundButton");
  popup->_backgroundButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {UiStyle::DIALOG_WIDTH, 1100.0f}, {}, GB_PANEL, true);
  TemplateBlocks::Caption(*body, "TitleText", {700.0f, 70.0f}, {0.0f, 490.0f}, 40.0f,
                          LocalizationManager::GetLocalizedText(EventPopupTemplates::PROBABILITY_TITLE_KEY));
  popup->_closeButton = UITemplates::TextButton(*body, "CloseButton", {100.0f, 100.0f}, {}, GB_BUTTON, "X", 36.0f);
  // The button was made at the body's middle and is moved to the corner here. The size passed must
  // stay equal to the one given to Body above, or the button lands off the corner.
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1100.0f});
  // Keeps the transform of what ScrollList returns as the parent for the rows. The list spans 410
  // down to -510, between the title's foot at 455 and the body's edge at -550.
  popup->_probabilityContentParent =
      EventShopTemplates::ScrollList(*body, "ProbabilityScroll", {860.0f, 920.0f}, {0.0f, -50.0f}, nullptr, 6.0f)->transform();
  // The popup holds a path, not a row object. EventPopupTemplates::RegisterAll registers the
  // template under that path, one reason RegisterAll below calls it.
  popup->_probabilityItemPrefab = EventPopupTemplates::PROBABILITY_ITEM_PATH;
}

}  // namespace

// Registers the shared widget, lucky and popup templates before the garanbee ones, since the
// builders here make use of those helpers and paths.
void GaranbeeTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  LuckyTemplates::RegisterAll();
  EventPopupTemplates::RegisterAll();
  // The path comes from the same EventKindTable function that EventMainUI::EnsurePanel uses for
  // its lookup, so the two agree as long as the class name does.
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath(GaranbeeEventPanel::PANEL_CLASS), BuildGbEventPanel);
  UITemplates::RegisterScreenOnce<GaranbeeInfoPopup>(BuildGbInfoPopup);
  UITemplates::RegisterScreenOnce<GaranbeeTutorialPopup>([](engine::GameObject& root) {
    // The name is set before the layout runs. The table of how-to-play texts in
    // EventPopupTemplates.cpp has its garanbee row under this very name.
    GbScreen(root, "GaranbeeTutorialPopup");
    // The popup picks the garanbee roulette as its chances source in its constructor, so the
    // shared layout needs just the root and the component.
    LuckyTemplates::TutorialPopupLayout(root, *root.AddComponent<GaranbeeTutorialPopup>());
  });
}

}  // namespace game
