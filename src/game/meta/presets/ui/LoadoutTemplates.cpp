/*
 * Builds in code the object trees of the loadout popup, its rename popup and two slot widgets, and
 * registers a builder for each under its screen path. A builder receives a root, names it, lays
 * out the children and adds the component whose refs it fills with them. Positions are offsets
 * from the parent's centre with y growing upwards, so neighbouring parts are kept apart by the
 * numbers alone. Children made later lie over earlier ones, which makes the order of calls part of
 * the layout. Click handlers are not bound here.
 */
#include "game/meta/presets/ui/LoadoutTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/EquipmentType.h"
#include "game/meta/equipment/ui/EquipmentSlot.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/presets/PresetManager.h"
#include "game/meta/presets/ui/LoadoutCharacterModule.h"
#include "game/meta/presets/ui/LoadoutHeroSkillModule.h"
#include "game/meta/presets/ui/LoadoutMinionModule.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/meta/presets/ui/LoadoutRenamePopupUI.h"
#include "game/meta/presets/ui/LoadoutSlotButton.h"
#include "game/meta/presets/ui/LoadoutUnitSkillModule.h"
#include "game/meta/presets/ui/LoadoutVordanSkinModule.h"
#include "game/meta/presets/ui/MinionSlotButton.h"
#include "game/meta/presets/ui/SkillNotiSlot.h"
#include "game/meta/vordan/ui/VordanSkinScreenTemplates.h"
#include "game/meta/vordan/ui/VordanSkinSkillSlotUI.h"
#include "game/meta/skins/ui/SkinScreenTemplates.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"

namespace game {

namespace {

using engine::Vector2;
using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

// One button per slot the preset manager can hold; locked ones beyond the next purchasable slot stay hidden.
constexpr int32_t kLoadoutSlotButtons = PresetManager::MAX_SLOT_COUNT;
// The slots stand in two rows of five, each wide enough for its name at a size a player reads
// (a long name takes a second line).
constexpr int32_t kLoadoutSlotsPerRow = 5;
// Each pitch exceeds the button's size by 8, which leaves the gap across (188 - 180) and down (100
// - 92). A new width or height needs the same change in its pitch. Five buttons reach from -466 to
// 466, just inside the 940-wide module panels below them.
constexpr float kLoadoutSlotWidth = 180.0f;
constexpr float kLoadoutSlotHeight = 92.0f;
constexpr float kLoadoutSlotPitch = 188.0f;
constexpr float kLoadoutSlotRowPitch = 100.0f;
constexpr float kLoadoutFirstSlotRowY = 700.0f;

// Measures columns from the middle one, so a full row is centred on x = 0. Index 0 gives column 0,
// row 0: x = 188 * (0 - 2) = -376, y = 700. Index 7 gives column 2, row 1: x = 0, y = 600. Two
// rows end at y = 554, above the hero panel's top at 540; a third, centred at 500, would run into
// that panel.
Vector2 LoadoutSlotPosition(int32_t index) {
  const int32_t column = index % kLoadoutSlotsPerRow;
  const int32_t row = index / kLoadoutSlotsPerRow;
  return {kLoadoutSlotPitch * (static_cast<float>(column) - static_cast<float>(kLoadoutSlotsPerRow - 1) / 2.0f),
          kLoadoutFirstSlotRowY - kLoadoutSlotRowPitch * static_cast<float>(row)};
}

// Returns the slot with its refs filled but not initialised: a touch has no effect on the slot
// until LoadoutSlotButton::Initialize binds the click.
LoadoutSlotButton* LoadoutSlot(engine::GameObject& parent, int32_t index) {
  const Vector2 size{kLoadoutSlotWidth, kLoadoutSlotHeight};
  engine::Button* button = UITemplates::TextButton(parent, "PresetSlotButton_" + std::to_string(index), size,
                                                   LoadoutSlotPosition(index), engine::Color::White(), "", 24.0f);
  engine::GameObject& go = *button->gameObject();
  auto* slot = go.AddComponent<LoadoutSlotButton>();
  slot->_button = button;
  // The shades lie under the slot's number and name.
  slot->_unlockedOverlay = Mark(go, "UnlockedOverlay", size, {}, {0.2f, 0.45f, 0.8f, 0.25f});
  slot->_lockedOverlay = Mark(go, "LockedOverlay", size, {}, {0.0f, 0.0f, 0.0f, 0.6f});
  // The badge's centre works out as (-72, 28), which keeps the 28-wide picture 4 from the slot's
  // left and top edges.
  slot->_numberImage = ImageAt(go, "NumberImage", {28.0f, 28.0f}, {-(kLoadoutSlotWidth / 2.0f) + 18.0f, kLoadoutSlotHeight / 2.0f - 18.0f});
  slot->_nameText = UITemplates::Label(go, "NameText", {kLoadoutSlotWidth - 8.0f, kLoadoutSlotHeight - 20.0f}, {0.0f, 2.0f}, 35.0f);
  slot->_nameText->SetWordWrapping(true);
  // The centre at y = -42 puts this 8-high bar flush with the slot's bottom edge, from -46 to -38.
  slot->_selectedIndicator = Mark(go, "SelectedIndicator", {kLoadoutSlotWidth, 8.0f}, {0.0f, -(kLoadoutSlotHeight / 2.0f) + 4.0f}, MARK_COLOR);
  return slot;
}

// A module's panel: a title, a count text, and its edit and shortcut buttons.
template <class M>
M* LoadoutModulePanel(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  // M must have the four members set below. The title and count get no wording here; each caller
  // sets the title once it has the module.
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, ROW_COLOR);
  auto* module = go->AddComponent<M>();
  // The heading row is placed from the panel's edges, so it follows the size. At a width of 940
  // the title covers x from -460 to -60, the count 110 to 230, the edit button 235 to 345 and the
  // shortcut button 355 to 465. A panel much narrower than that would push the title into the
  // count.
  module->_titleText = UITemplates::Label(*go, "TitleText", {400.0f, 40.0f}, {-(size.x / 2.0f) + 210.0f, size.y / 2.0f - 24.0f}, 26.0f);
  module->_countText = UITemplates::Label(*go, "CountText", {120.0f, 40.0f}, {size.x / 2.0f - 300.0f, size.y / 2.0f - 24.0f}, 24.0f);
  module->_editButton = UITemplates::LabelledButton(*go, "EditButton", {110.0f, 44.0f}, {size.x / 2.0f - 180.0f, size.y / 2.0f - 26.0f},
                                                    BUTTON_COLOR, LocalizationManager::GetLocalizedText("loadout_edit_button"), 22.0f);
  module->_shortcutButton = UITemplates::LabelledButton(*go, "ShortcutButton", {110.0f, 44.0f},
                                                        {size.x / 2.0f - 60.0f, size.y / 2.0f - 26.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("loadout_go_button"), 22.0f);
  return module;
}

EquipmentSlot* LoadoutEquipmentSlot(engine::GameObject& parent, EquipmentType type, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, "EquipmentSlot_" + engine::EnumToString(type), {180.0f, 150.0f}, position);
  UITemplates::Fill(*go, PANEL_COLOR, true);
  auto* slot = go->AddComponent<EquipmentSlot>();
  // Top to bottom: the tier, the piece's picture, its attack; each keeps its own band of the slot.
  slot->_tierText = UITemplates::Label(*go, "TierText", {180.0f, 36.0f}, {0.0f, 55.0f}, 20.0f);
  // The 74-high square spans y from -37 to 37, and the labels span 37 to 73 and -73 to -37, so the
  // bands meet without overlapping inside the 150-high slot. The icon comes second to lie over the
  // background, which shows 6 wide around it.
  slot->_rarityBackground = ImageAt(*go, "RarityBackground", {74.0f, 74.0f}, {0.0f, 0.0f});
  slot->_equipmentIcon = ImageAt(*go, "EquipmentIcon", {62.0f, 62.0f}, {0.0f, 0.0f});
  slot->_enhancementLevelText = UITemplates::Label(*go, "SlotEnhancementText", {180.0f, 36.0f}, {0.0f, -55.0f}, 18.0f);
  return slot;
}

// The body reaches from y = 850 to -850 and its parts are stacked by hand: slot rows 746 to 554,
// hero skills 540 to 320, unit skills 320 to 200, Vordan skills 190 to 70, minions 60 to -140,
// character -180 to -700. A taller panel means moving the ones below it. The captions are looked
// up during the build, so LocalizationManager has to be able to answer by then.
void BuildLoadoutPopup(engine::GameObject& root) {
  root.SetName("LoadoutPopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* body = UITemplates::Element(root, "Body", {UiStyle::DIALOG_WIDTH, 1700.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  auto* popup = root.AddComponent<LoadoutPopupUI>();

  popup->_headerNumberImage = ImageAt(*body, "HeaderNumberImage", {60.0f, 60.0f}, {-420.0f, 790.0f});
  // Every slot's number picture, in its plain, chosen and unchosen looks.
  for (int32_t i = 0; i < PresetManager::MAX_SLOT_COUNT; ++i) {
    // File names count from 1 and slots from 0: slot 0 loads the pictures ending in 1, 1_on and
    // 1_off. The three lists grow together and each result is stored untested, since skipping an
    // entry would shift the pictures of the later slots.
    const std::string number = LoadoutTemplates::SLOT_NUMBER_SPRITE_PREFIX + std::to_string(i + 1);
    popup->_slotNumberSprites.push_back(ResourceUtility::LoadSprite(number));
    popup->_slotNumberOnSprites.push_back(ResourceUtility::LoadSprite(number + "_on"));
    popup->_slotNumberOffSprites.push_back(ResourceUtility::LoadSprite(number + "_off"));
  }
  popup->_headerNameText = UITemplates::Label(*body, "HeaderNameText", {480.0f, 60.0f}, {-120.0f, 790.0f}, 36.0f);
  popup->_dropdownButton = UITemplates::LabelledButton(*body, "DropdownButton", {120.0f, 70.0f}, {250.0f, 790.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("loadout_menu_button"), 30.0f);
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1700.0f});

  // Built in index order, so a button's place in _slotButtons equals the index that set its
  // position and name.
  for (int32_t i = 0; i < kLoadoutSlotButtons; ++i)
    popup->_slotButtons.emplace_back(LoadoutSlot(*body, i));

  auto* hero = LoadoutModulePanel<LoadoutHeroSkillModule>(*body, "HeroSkillModule", {940.0f, 220.0f}, {0.0f, 430.0f});
  hero->_titleText->SetText(LocalizationManager::GetLocalizedText("loadout_hero_skills_title"));
  // With a step of 250 the slots stand at x = -250, 0 and 250. The start value centres a row of
  // three only, so another MaxSkillSlots needs another start; the same holds for the two rows
  // below with their step of 200.
  for (int32_t i = 0; i < LoadoutHeroSkillModule::MaxSkillSlots; ++i)
    hero->_skillSlots[static_cast<size_t>(i)] =
        SkinScreenTemplates::BuildSkillSlot(*hero->gameObject(), "SkillSlotUI_" + std::to_string(i), {-250.0f + 250.0f * static_cast<float>(i), -20.0f});
  popup->_heroSkillModule = hero;

  auto* unit = LoadoutModulePanel<LoadoutUnitSkillModule>(*body, "UnitSkillModule", {940.0f, 120.0f}, {0.0f, 260.0f});
  unit->_titleText->SetText(LocalizationManager::GetLocalizedText("loadout_unit_skills_title"));
  for (int32_t i = 0; i < LoadoutUnitSkillModule::MaxSkillSlots; ++i)
    unit->_skillSlots[static_cast<size_t>(i)] = SkinScreenTemplates::BuildUnitSkinSkillSlot(
        *unit->gameObject(), "UnitSkinSkillSlotUI_" + std::to_string(i), {-200.0f + 200.0f * static_cast<float>(i), -18.0f});
  popup->_unitSkillModule = unit;
  auto* vordan = LoadoutModulePanel<LoadoutVordanSkinModule>(*body, "VordanSkinModule", {940.0f, 120.0f}, {0.0f, 130.0f});
  vordan->_titleText->SetText(LocalizationManager::GetLocalizedText("loadout_vordan_skills_title"));
  for (int32_t i = 0; i < LoadoutVordanSkinModule::MaxSkillSlots; ++i) {
    VordanSkinSkillSlotUI* slot = VordanSkinScreenTemplates::BuildSkillSlot(
        *vordan->gameObject(), "VordanSkinSkillSlotUI_" + std::to_string(i), {-200.0f + 200.0f * static_cast<float>(i), -18.0f});
    // The Vordan panel's slots are drawn at the loadout row's height.
    slot->transform()->SetLocalScale({0.4f, 0.4f});
    vordan->_skillSlots[static_cast<size_t>(i)] = slot;
  }
  popup->_vordanSkinModule = vordan;

  auto* minion = LoadoutModulePanel<LoadoutMinionModule>(*body, "MinionModule", {940.0f, 200.0f}, {0.0f, -40.0f});
  minion->_titleText->SetText(LocalizationManager::GetLocalizedText("loadout_minions_title"));
  for (int32_t i = 0; i < LoadoutMinionModule::MaxMinionSlots; ++i) {
    // x is the middle of a minion's half of the panel: -200 for the first, 200 for the second. The
    // icon sits 80 to its left and the name 70 to its right, so the first pair is centred on -280
    // and -130 with 5 between them. Both lists are filled in the same pass and share their index.
    const float x = -200.0f + 400.0f * static_cast<float>(i);
    minion->_minionIconSlots.emplace_back(ImageAt(*minion->gameObject(), "MinionIcon_" + std::to_string(i), {90.0f, 90.0f}, {x - 80.0f, -20.0f}));
    minion->_minionNameTexts.emplace_back(
        UITemplates::Label(*minion->gameObject(), "MinionName_" + std::to_string(i), {200.0f, 36.0f}, {x + 70.0f, -20.0f}, 24.0f));
  }
  // An empty minion socket shows the plate a minion's picture will sit on.
  minion->_emptySlotSprite = ResourceUtility::LoadSprite(UITemplates::CHECKBOX_SPRITE);
  popup->_minionModule = minion;

  auto* character = LoadoutModulePanel<LoadoutCharacterModule>(*body, "CharacterModule", {940.0f, 520.0f}, {0.0f, -440.0f});
  character->_titleText->SetText(LocalizationManager::GetLocalizedText("loadout_character_title"));
  size_t slotIndex = 0;
  // Slots follow the order of the enum's values. The loop ends with whichever runs out first, the
  // types or the array; types beyond the array get no widget, and spare array entries stay unset.
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
    if (slotIndex >= character->_equipmentSlots.size()) break;
    // Three columns in two rows: slotIndex 4 gives x = 0, y = -110. There is no third row, so
    // slotIndex 6 would land exactly on slot 3. The rows are 170 apart for slots 150 high, which
    // leaves 20 between them.
    const float x = -300.0f + 300.0f * static_cast<float>(slotIndex % 3);
    const float y = slotIndex < 3 ? 60.0f : -110.0f;
    character->_equipmentSlots[slotIndex] = LoadoutEquipmentSlot(*character->gameObject(), type, {x, y});
    ++slotIndex;
  }
  character->_unequipChipsButton = UITemplates::LabelledButton(*character->gameObject(), "UnequipChipsButton", {300.0f, 60.0f},
                                                               {0.0f, -220.0f}, ACCENT_COLOR, LocalizationManager::GetLocalizedText("loadout_unequip_chips_button"), 24.0f);
  popup->_characterModule = character;

  // The dropdown: a full-screen catcher that closes it, and the menu under the header.
  popup->_dropdownBackgroundButton = Background(root);
  popup->_dropdownBackgroundButton->gameObject()->SetName("DropdownBackgroundButton");
  // The catcher lies over the whole body, so left active it would take the touches meant for the
  // popup while the menu is closed.
  popup->_dropdownBackgroundButton->gameObject()->SetActive(false);
  // Made after the catcher, so the menu lies over it and its own buttons still get their touches.
  // Its top edge is 570 + 180 = 750, 5 below the dropdown button's bottom at 755, and both share x
  // = 250.
  engine::GameObject* menu = UITemplates::Element(root, "DropdownMenu", {320.0f, 360.0f}, {250.0f, 570.0f});
  engine::GameObject* content = UITemplates::Element(*menu, "Content", {320.0f, 360.0f});
  UITemplates::Fill(*content, ROW_COLOR, true);
  popup->_dropdownMenu = menu;
  popup->_dropdownContent = content->transform();
  // The four entries are 88 apart and 76 high, leaving 12 between them and 10 at the menu's top
  // and bottom. A fifth entry needs a taller menu and new positions for all.
  popup->_renameButton = UITemplates::LabelledButton(*content, "RenameButton", {300.0f, 76.0f}, {0.0f, 132.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("loadout_rename_button"), 26.0f);
  popup->_unequipAllButton =
      UITemplates::LabelledButton(*content, "UnequipAllButton", {300.0f, 76.0f}, {0.0f, 44.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("loadout_unequip_all_button"), 26.0f);
  popup->_copyButton = UITemplates::LabelledButton(*content, "CopyButton", {300.0f, 76.0f}, {0.0f, -44.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("loadout_copy_button"), 26.0f);
  // The paste entry is made with TextButton because that call hands its label back through the
  // last argument. The popup keeps the label and the number picture as refs of their own, apart
  // from the button.
  engine::Text* pasteLabel = nullptr;
  popup->_pasteButton =
      UITemplates::TextButton(*content, "PasteButton", {300.0f, 76.0f}, {0.0f, -132.0f}, BUTTON_COLOR, LocalizationManager::GetLocalizedText("loadout_paste_button"), 26.0f, &pasteLabel);
  popup->_pasteButtonText = pasteLabel;
  popup->_pasteNumberImage = ImageAt(*popup->_pasteButton->gameObject(), "PasteNumberImage", {40.0f, 40.0f}, {-120.0f, 0.0f});
  // Hides the whole menu, content included. It starts closed like its catcher, and the two have to
  // be switched together.
  menu->SetActive(false);
}

// The dimmed background comes first and the container after it, so the container lies on top and
// takes the touches within its 800 by 520 area. The guide, the counter and the placeholder are
// given no wording here, only refs through which the popup can reach them.
void BuildLoadoutRenamePopup(engine::GameObject& root) {
  root.SetName("LoadoutRenamePopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Background hands back its CanvasGroup through the second argument. The popup holds the group
  // and the container separately, so the backdrop and the panel can be animated independently.
  engine::CanvasGroup* group = nullptr;
  engine::Button* background = Background(root, &group);
  engine::GameObject* container = UITemplates::Element(root, "PopupContainer", {800.0f, 520.0f});
  UITemplates::Fill(*container, PANEL_COLOR, true);
  auto* popup = root.AddComponent<LoadoutRenamePopupUI>();
  popup->_backgroundButton = background;
  popup->_backgroundGroup = group;
  popup->_popupContainer = container->transform();
  engine::GameObject* field = UITemplates::Element(*container, "NameInputField", {640.0f, 90.0f}, {0.0f, 100.0f});
  UITemplates::Fill(*field, ROW_COLOR, true);
  auto* input = field->AddComponent<engine::InputField>();
  // The input field needs both labels attached: one for the typed text, one for the placeholder.
  // They have the same size and place, so the hint stands where the typing will appear, and the
  // grey set below tells it from a real name.
  input->SetTextComponent(UITemplates::Label(*field, "Text", {620.0f, 80.0f}, {}, 32.0f));
  engine::Text* placeholder = UITemplates::Label(*field, "Placeholder", {620.0f, 80.0f}, {}, 32.0f);
  placeholder->SetColor({0.6f, 0.6f, 0.6f, 1.0f});
  input->SetPlaceholder(placeholder);
  popup->_nameInputField = input;
  popup->_placeholderText = placeholder;
  popup->_guideText = UITemplates::Label(*container, "GuideText", {640.0f, 40.0f}, {0.0f, 20.0f}, 24.0f);
  popup->_characterCountText = UITemplates::Label(*container, "CharacterCountText", {200.0f, 40.0f}, {240.0f, 20.0f}, 24.0f);
  // The label is kept as its own ref beside the button. Confirm covers x from 20 to 280 and cancel
  // -280 to -20, so 40 lies between them.
  engine::Text* confirmLabel = nullptr;
  popup->_confirmButton =
      UITemplates::TextButton(*container, "ConfirmButton", {260.0f, 90.0f}, {150.0f, -160.0f}, BUTTON_COLOR, "", 30.0f, &confirmLabel);
  popup->_confirmButtonText = confirmLabel;
  popup->_cancelButton = UITemplates::LabelledButton(*container, "CancelButton", {260.0f, 90.0f}, {-150.0f, -160.0f}, ROW_COLOR, LocalizationManager::GetLocalizedText("cancel"), 30.0f);
}

// The slot widgets of the loadout family, on a square plate: the picture, the rarity border around
// it (a rim tinted in the rarity's colour, hidden while empty) and the empty mark over it.
struct SlotFace {
  // Borrowed pointers to parts living on or under the root. The struct only carries them from
  // BuildSlotFace to AddSlotWidget and must not be kept after the root is gone.
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* border = nullptr;
  engine::GameObject* empty = nullptr;
};
// Gives the root a fixed square size, unlike the popups, which stretch. The parts scale with side:
// 160 gives a 136-wide icon with a margin of 12 all round and an empty mark 80 wide, and 120 gives
// 96 and 60. The mark is made last so that it lies over the picture.
SlotFace BuildSlotFace(engine::GameObject& root, float side) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({side, side});
  SlotFace face;
  face.background = UITemplates::Fill(root, PANEL_COLOR, true);
  face.icon = ImageAt(root, "IconImage", {side - 24.0f, side - 24.0f}, {});
  // The icon, and the border below, let touches through to what lies under them; otherwise they
  // would cover the plate.
  face.icon->SetRaycastTarget(false);
  face.border = ImageAt(root, "RarityBorder", {side, side}, {});
  // Slicing keeps the rim's corners at their own size when the picture is stretched to side.
  UITemplates::WithSprite(face.border, LoadoutTemplates::RARITY_BORDER_SPRITE)->SetType(engine::Image::Type::Sliced);
  face.border->SetRaycastTarget(false);
  face.border->gameObject()->SetActive(false);
  face.empty = UITemplates::WithSprite(Mark(root, "EmptyIndicator", {side * 0.5f, side * 0.5f}, {}, {1.0f, 1.0f, 1.0f, 0.5f}, true),
                                       LoadoutTemplates::EMPTY_SLOT_SPRITE);
  return face;
}

// The slot widget of type S on its face.
template <class S>
S* AddSlotWidget(engine::GameObject& root, const SlotFace& face) {
  // S must have these four members. Nothing beyond the refs is set, so a new widget shows the face
  // as built: no border, and the empty mark as Mark left it.
  auto* slot = root.AddComponent<S>();
  slot->_backgroundImage = face.background;
  slot->_iconImage = face.icon;
  slot->_rarityBorder = face.border;
  slot->_emptyIndicator = face.empty;
  return slot;
}

void BuildMinionSlotButton(engine::GameObject& root) {
  root.SetName("MinionSlotButton");
  // The face is an argument, so it is complete before AddSlotWidget adds the component to the same
  // root.
  auto* slot = AddSlotWidget<MinionSlotButton>(root, BuildSlotFace(root, 160.0f));
  // The plate ends at y = -80, so the name, spanning -118 to -82, hangs just below it and may be
  // 20 wider on each side. The level, spanning 46 to 78, stays inside the plate's top edge. A grid
  // of these buttons has to leave room for the name.
  slot->_nameText = UITemplates::Label(root, "NameText", {200.0f, 36.0f}, {0.0f, -100.0f}, 24.0f);
  slot->_levelText = UITemplates::Label(root, "LevelText", {140.0f, 32.0f}, {0.0f, 62.0f}, 22.0f);
  // Both texts start hidden and have to be activated by whoever fills them. Without raycasts they
  // take no touches from the button once shown.
  for (engine::Text* text : {slot->_nameText.Get(), slot->_levelText.Get()}) {
    text->SetRaycastTarget(false);
    text->gameObject()->SetActive(false);
  }
}

// The same face on a smaller plate, without texts.
void BuildSkillNotiSlot(engine::GameObject& root) {
  root.SetName("SkillNotiSlot");
  AddSlotWidget<SkillNotiSlot>(root, BuildSlotFace(root, 120.0f));
}

}  // namespace

// Each path is derived from a widget's type, so a builder has to be paired with the type it adds
// to its root; a mismatch would register a layout without the expected component. The skin
// templates are registered first, since the popup also uses skill slots from that family.
void LoadoutTemplates::RegisterAll() {
  SkinScreenTemplates::RegisterAll();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<LoadoutPopupUI>(), BuildLoadoutPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<LoadoutRenamePopupUI>(), BuildLoadoutRenamePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<MinionSlotButton>(), BuildMinionSlotButton);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<SkillNotiSlot>(), BuildSkillNotiSlot);
}

}  // namespace game
