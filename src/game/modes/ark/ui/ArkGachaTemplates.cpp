// The built-in layouts of the Ark gacha: the slot widget "UI/ArkGachaSlot", the rate popup and
// the result popup (five slots, the deck header, the units button with its sliding hero list,
// the redraw button and the selection overlay), drawn with plain colours.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/modes/ark/ui/ArkGachaRatePopup.h"
#include "game/modes/ark/ui/ArkGachaResultPopup.h"
#include "game/modes/ark/ui/ArkGachaSlotUI.h"
#include "game/modes/ark/ui/ArkScreenTemplates.h"
#include "game/ui/core/UITemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color GACHA_PANEL_COLOR{0.07f, 0.1f, 0.16f, 0.97f};
constexpr engine::Color GACHA_BACK_COLOR{0.18f, 0.26f, 0.45f, 1.0f};
constexpr engine::Color GACHA_FRONT_COLOR{0.14f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color GACHA_BUTTON_COLOR{0.2f, 0.42f, 0.75f, 1.0f};
constexpr engine::Color GACHA_AD_COLOR{0.9f, 0.55f, 0.15f, 1.0f};

// Makes a child of the given size and paints it in one colour. The object itself is returned, not
// its image, so that callers can hang labels on it, store it as a field or switch it off.
engine::GameObject* GachaBox(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                             engine::Color color) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, color);
  return go;
}

// A strip 12 high centred at y 165, so it covers 159 to 171, just inside the top edge of a slot
// whose half height is 180. The four strips made with it share that place, so they start switched
// off and the slot is meant to show one at a time.
engine::GameObject* GachaFrame(engine::GameObject& parent, const std::string& name, engine::Color color) {
  engine::GameObject* go = GachaBox(parent, name, {250.0f, 12.0f}, {0.0f, 165.0f}, color);
  go->SetActive(false);
  return go;
}

// Builds one card with two sides of equal size laid over each other. The references the widget
// needs later are stored on ArkGachaSlotUI here, so a renamed child breaks nothing, but a child
// that is not assigned to its field stays unreachable for the widget.
void BuildGachaSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({260.0f, 360.0f});
  // Fully transparent, so nothing is drawn, yet it gives the button a target graphic as large as
  // the whole card whichever side is showing.
  engine::Image* hit = UITemplates::Fill(root, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  auto* slot = root.AddComponent<ArkGachaSlotUI>();
  root.AddComponent<engine::CanvasGroup>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(hit);
  slot->_button = button;
  engine::GameObject* back = GachaBox(root, "BackSide", {260.0f, 360.0f}, {}, GACHA_BACK_COLOR);
  UITemplates::Label(*back, "Text", {200.0f, 80.0f}, {}, 60.0f)->SetText("?");
  slot->_backSide = back;
  engine::GameObject* front = UITemplates::Element(root, "FrontSide", {260.0f, 360.0f});
  UITemplates::Fill(*front, GACHA_FRONT_COLOR);
  slot->_frontSide = front;
  // This bar and the module bar after it lie in the same place: 8 high, centred at y -176,
  // covering -180 to -172 along the bottom edge. Unlike the four strips that follow, neither is
  // switched off in the template.
  slot->_cardFrame = GachaBox(*front, "CardFrame", {260.0f, 8.0f}, {0.0f, -176.0f}, {0.62f, 0.98f, 1.0f, 1.0f});
  slot->_moduleFrame = GachaBox(*front, "ModuleFrame", {260.0f, 8.0f}, {0.0f, -176.0f}, {1.0f, 0.85f, 0.3f, 1.0f});
  slot->_normalCardFrame = GachaFrame(*front, "NormalCardFrame", {0.62f, 0.98f, 1.0f, 1.0f});
  slot->_chainCardFrame = GachaFrame(*front, "ChainCardFrame", {0.69f, 0.88f, 1.0f, 1.0f});
  slot->_promotionCardFrame = GachaFrame(*front, "PromotionCardFrame", {0.88f, 0.72f, 1.0f, 1.0f});
  slot->_comboCardFrame = GachaFrame(*front, "ComboCardFrame", {1.0f, 0.6f, 0.3f, 1.0f});
  engine::GameObject* icon = UITemplates::Element(*front, "IconImage", {150.0f, 150.0f}, {0.0f, 70.0f});
  slot->_iconImage = UITemplates::Fill(*icon, engine::Color::White());
  slot->_rankText = UITemplates::Label(*front, "RankText", {60.0f, 40.0f}, {-95.0f, 140.0f}, 30.0f);
  slot->_nameText = UITemplates::Label(*front, "NameText", {240.0f, 44.0f}, {0.0f, -30.0f}, 26.0f);
  slot->_descText = UITemplates::Label(*front, "DescText", {240.0f, 110.0f}, {0.0f, -110.0f}, 20.0f);
  // The combination panel reads left to right: the condition unit's icon and rank at x -60 and
  // -20, then the main unit's at 40 and 80. It starts off, as cards without a combination have
  // nothing to put there.
  engine::GameObject* combo = UITemplates::Element(*front, "CombineInfoPanel", {240.0f, 60.0f}, {0.0f, 140.0f});
  engine::GameObject* mainIcon = UITemplates::Element(*combo, "MainUnitIcon", {50.0f, 50.0f}, {40.0f, 0.0f});
  slot->_combineMainUnitIcon = UITemplates::Fill(*mainIcon, engine::Color::White());
  slot->_combineMainRankText = UITemplates::Label(*combo, "MainRankText", {40.0f, 40.0f}, {80.0f, 0.0f}, 24.0f);
  engine::GameObject* conditionIcon = UITemplates::Element(*combo, "ConditionUnitIcon", {50.0f, 50.0f}, {-60.0f, 0.0f});
  slot->_combineConditionUnitIcon = UITemplates::Fill(*conditionIcon, engine::Color::White());
  slot->_combineConditionRankText =
      UITemplates::Label(*combo, "ConditionRankText", {40.0f, 40.0f}, {-20.0f, 0.0f}, 24.0f);
  combo->SetActive(false);
  slot->_combineInfoPanel = combo;
  // Added after the icon and the texts so that its 60% black veil and caption are drawn over them.
  // It covers the full card and starts off.
  engine::GameObject* acquired = GachaBox(*front, "AcquiredCardVisual", {260.0f, 360.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f});
  UITemplates::Label(*acquired, "Text", {240.0f, 60.0f}, {}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_gacha_acquired"));
  acquired->SetActive(false);
  slot->_acquiredCardVisual = acquired;
  // The back stays active and the front is switched off, so every new slot starts face down.
  front->SetActive(false);
}

void BuildGachaRatePopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkGachaRatePopup>();
  // The dim is created before the body, so it lies behind it. With a button on it, a tap beside
  // the body can close the popup, while the body keeps its own X button.
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = GachaBox(root, "PopupBody", {800.0f, 900.0f}, {}, GACHA_PANEL_COLOR);
  popup->_closeButton =
      UITemplates::TextButton(*body, "CloseButton", {90.0f, 90.0f}, {340.0f, 390.0f}, GACHA_BUTTON_COLOR, "X", 34.0f);
  popup->_titleText = UITemplates::Label(*body, "TitleText", {600.0f, 80.0f}, {0.0f, 320.0f}, 40.0f);
  // One table row per rate. The pointer to member lets a single loop fill five different fields of
  // the popup, so adding a rate means adding a row here and a field there.
  struct Row {
    const char* name;
    const char* key;
    engine::Ref<engine::Text> ArkGachaRatePopup::*field;
  };
  const Row rows[] = {
      {"NormalRateText", "ark_gacha_rate_common", &ArkGachaRatePopup::_normalRateText},
      {"ChainRateText", "ark_gacha_rate_chain", &ArkGachaRatePopup::_chainRateText},
      {"PromotionRateText", "ark_gacha_rate_promotion", &ArkGachaRatePopup::_promotionRateText},
      {"ComboRateText", "ark_gacha_rate_combo", &ArkGachaRatePopup::_comboRateText},
      {"ModuleRateText", "ark_gacha_rate_module", &ArkGachaRatePopup::_moduleRateText},
  };
  // Rows go down from y 180 in steps of 110: 180, 70, -40, -150 and -260. The last one ends at
  // -295, well above the body's bottom edge at -450.
  float y = 180.0f;
  for (const Row& row : rows) {
    UITemplates::Label(*body, std::string(row.name) + "Label", {380.0f, 70.0f}, {-150.0f, y}, 32.0f)
        ->SetText(LocalizationManager::GetLocalizedText(row.key));
    // Only the caption on the left gets its text here. The value label is left blank and handed to
    // the popup through the row's field.
    popup->*row.field = UITemplates::Label(*body, row.name, {260.0f, 70.0f}, {200.0f, y}, 32.0f);
    y -= 110.0f;
  }
}

void BuildGachaResultPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkGachaResultPopup>();
  UITemplates::Dim(root, 0.85f);
  UITemplates::Label(root, "TitleText", {800.0f, 80.0f}, {0.0f, 560.0f}, 44.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_gacha_result_title"));
  engine::GameObject* header = UITemplates::Element(root, "EquippedSlotContainer", {960.0f, 180.0f}, {0.0f, 760.0f});
  // With child control and forced expansion off, the group only spaces and centres the unit slots,
  // and they keep the size their own template gives them.
  auto* row = header->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12.0f;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  popup->_equippedSlotContainer = header->transform();
  // Looked up while this builder runs, so the unit slot has to be registered by then. The popup
  // keeps the template itself and not an instance.
  popup->_unitSlotPrefab = engine::Templates::Find(ArkScreenTemplates::UNIT_SLOT_PATH);
  engine::GameObject* slots = UITemplates::Element(root, "Slots", {1080.0f, 400.0f}, {0.0f, 100.0f});
  const auto slotTemplate = engine::Templates::Find(ArkScreenTemplates::GACHA_SLOT_PATH);
  // Five is the largest hand the position tables below cover. Without a template the loop ends at
  // once and the popup has no slots; a failed copy is skipped, so _slots may be shorter than five
  // and its index may then differ from the number in the object's name.
  for (int32_t i = 0; i < 5; ++i) {
    if (!slotTemplate) break;
    engine::GameObject* slot = engine::Object::Instantiate(*slotTemplate, slots->transform());
    if (slot == nullptr) continue;
    slot->SetName("ArkGachaSlot" + std::to_string(i));
    popup->_slots.emplace_back(slot->GetComponent<ArkGachaSlotUI>());
    slot->SetActive(false);
  }
  // Offsets within the Slots object. Three cards stand 300 apart, which leaves 40 between cards
  // 260 wide; five are split into three above two, with rows 400 apart for cards 360 high.
  popup->_positionsFor3Slots = {{-300.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 0.0f}};
  popup->_positionsFor4Slots = {{-420.0f, 0.0f}, {-140.0f, 0.0f}, {140.0f, 0.0f}, {420.0f, 0.0f}};
  popup->_positionsFor5Slots = {{-300.0f, 200.0f}, {0.0f, 200.0f}, {300.0f, 200.0f}, {-150.0f, -200.0f}, {150.0f, -200.0f}};
  popup->_unitsButton = UITemplates::TextButton(root, "UnitsButton", {300.0f, 100.0f}, {-200.0f, -600.0f}, GACHA_BUTTON_COLOR,
                                                LocalizationManager::GetLocalizedText("ark_gacha_units_button"), 32.0f);
  popup->_refreshButton = UITemplates::TextButton(root, "RefreshButton", {300.0f, 100.0f}, {200.0f, -600.0f}, GACHA_AD_COLOR,
                                                  LocalizationManager::GetLocalizedText("ark_gacha_refresh_button"), 32.0f);
  // Created at the popup's hidden position, so the list is out of view until it is slid in. The
  // rect and the canvas group are handed over for that movement and its fade.
  engine::GameObject* list = GachaBox(root, "UnitListPanel", {1000.0f, 700.0f}, {0.0f, ArkGachaResultPopup::HIDDEN_LIST_Y},
                                      GACHA_PANEL_COLOR);
  popup->_unitListPanel = list->GetComponent<engine::RectTransform>();
  popup->_unitListCanvasGroup = list->AddComponent<engine::CanvasGroup>();
  engine::GameObject* content = UITemplates::Element(*list, "Content", {960.0f, 560.0f}, {0.0f, -40.0f});
  // Five cells fit across the 960 width: 5 * 170 + 4 * 12 = 898, while a sixth would need 1080.
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {170.0f, 170.0f};
  grid->spacing = {12.0f, 12.0f};
  popup->_unitListContainer = content->transform();
  popup->_closeUnitsButton =
      UITemplates::TextButton(*list, "CloseUnitsButton", {90.0f, 90.0f}, {440.0f, 300.0f}, GACHA_BUTTON_COLOR, "X", 34.0f);
  // Added last so that it lies above the cards, the buttons and the list. It is invisible and
  // oversized, so its edges stay outside the screen, and the popup controls it through the canvas
  // group.
  engine::GameObject* overlay = UITemplates::Element(root, "SelectionOverlay", {4000.0f, 4000.0f});
  UITemplates::Fill(*overlay, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  popup->_selectionOverlay = overlay->AddComponent<engine::CanvasGroup>();
}

}  // namespace

// The slot goes first because the result popup's builder looks it up by path and makes no cards
// when it is not found.
void ArkScreenTemplates::RegisterGachaTemplates() {
  UITemplates::RegisterOnce(GACHA_SLOT_PATH, BuildGachaSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkGachaRatePopup>(), BuildGachaRatePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkGachaResultPopup>(), BuildGachaResultPopup);
}

}  // namespace game
