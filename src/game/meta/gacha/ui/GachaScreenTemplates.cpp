/*
 * Builds the object trees for the gacha screens in code: the shop section, the draw effect, the
 * draw result, the odds list with its rows, the chip list with its sections, and the single chip
 * card. RegisterAll ties a path to each builder, and a builder names its root, adds the screen's
 * component, then creates child elements and stores references to them in that component's fields.
 * Builders that need another template for repeated cells look it up by path, so that path has to
 * be registered before the builder runs. Positions are offsets from the parent's centre, y
 * pointing up.
 */
#include "game/meta/gacha/ui/GachaScreenTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/chips/ui/ChipGachaDetailPopup.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/gacha/ui/ChipDetailForGachaPopup.h"
#include "game/meta/gacha/ui/ChipGachaDescriptionUI.h"
#include "game/meta/gacha/ui/GachaEffectPopup.h"
#include "game/meta/gacha/ui/GachaProbabilityPopup.h"
#include "game/meta/gacha/ui/GachaResultPopup.h"
#include "game/meta/gacha/ui/GachaUI.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/buttons/DimButton.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"

namespace game {

namespace gacha_layout {
namespace {

using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

// Both paths are looked up by builders below. The section path is also the one RegisterAll
// registers, so sharing the constant keeps the two ends equal; the effect line path is only looked
// up here.
constexpr const char* kGachaSectionPath = "UI/ChipGachaDescriptionUI";
constexpr const char* kGachaEffectLinePath = "UI/ChipEffectDescSlot";

// The reveal's animator parameters: the finish flag and the step trigger.
std::shared_ptr<const engine::AnimatorController> GachaRevealController() {
  // Built on the first call and shared from then on: a function's static is initialised once, so
  // each reveal popup's animator points at the same controller. A change made to it later would
  // reach all of them.
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto built = std::make_shared<engine::AnimatorController>();
    built->defaultState = -1;  // parameters only, no states
    for (const auto& [name, type] : {std::pair{"IsFinished", engine::AnimatorParameterType::Bool},
                                     std::pair{"IsUpgrade", engine::AnimatorParameterType::Trigger}}) {
      engine::AnimatorParameter parameter;
      parameter.name = name;
      // The hash comes from the Animator's own StringToHash, so a hash made the same way from
      // "IsFinished" or "IsUpgrade" finds this entry. The names must stay spelled as the code that
      // sets them spells them.
      parameter.nameHash = engine::Animator::StringToHash(name);
      parameter.type = type;
      built->parameters.push_back(parameter);
    }
    return built;
  }();
  return controller;
}

// Names a full-screen popup's root and stretches its rect over the parent. Builders call it first,
// so the rect exists before any child is placed against it. The returned pointer is the root that
// was passed in.
engine::GameObject* GachaRoot(engine::GameObject& root, const std::string& name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  return &root;
}

// Makes the popup's body, centred on the root. Builders with a corner close button pass the same
// size again to CornerCloseButton, so a panel that is resized needs both places changed.
engine::GameObject* GachaPanel(engine::GameObject& root, const std::string& name, Vector2 size) {
  engine::GameObject* body = UITemplates::Element(root, name, size);
  UITemplates::Fill(*body, PANEL_COLOR, true);
  return body;
}

// Makes an empty column whose children are stacked from the top, 8 units apart. It returns the
// rect because the screens keep that as the parent for the rows they add at run time.
engine::RectTransform* GachaList(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  auto* layout = go->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 8.0f;
  layout->childAlignment = engine::Alignment::Top;
  return go->GetComponent<engine::RectTransform>();
}

// ---------------------------------------------------------------- the shop section

struct GachaPanelRefs {
  // Pointers to the shop section's own fields, which lets one builder fill either the rare or the
  // epic set. BuildGachaPanel writes through each of them without a null check, so none may be
  // left out. The initialisers are positional: two fields of the same type that swap places still
  // compile, but wire the wrong control.
  engine::Ref<engine::Button>*single, *ten, *ad, *probability;
  engine::Ref<engine::Text>*singleText, *tenText, *singleCost, *tenCost, *guaranteed, *countdownText, *name;
  engine::Ref<engine::Image>*singleIcon, *tenIcon;
  engine::Ref<engine::GameObject>* countdownPanel;
  engine::Ref<engine::RectTransform>* guaranteedBox;
};

// The odds button stands in the banner's top-right corner, clear of the banner's rim.
constexpr engine::Vector2 ODDS_BUTTON_SIZE{170.0f, 74.0f};

// Builds one grade's banner with its controls, centred at height y. The prefix starts the names of
// most children and, in lower case, picks the sprites. The panel is 1000 by 460, so the 500 and
// 230 in the odds button's position are its right and top edges; they have to follow any change of
// the panel's size.
void BuildGachaPanel(engine::GameObject& parent, const std::string& prefix, float y, const GachaPanelRefs& refs) {
  engine::GameObject* panel = UITemplates::Element(parent, prefix + "GachaPanel", {1000.0f, 460.0f}, {0.0f, y});
  // The draw stands on its banner: a field of its grade's colour lit from where its chips stand.
  const std::string grade = engine::str::ToLower(prefix);
  // For the prefix "Rare" the sprite name ends in chip_gacha_banner_rare. A new prefix therefore
  // needs a banner and a picture named after its lower-case form.
  UITemplates::WithSprite(UITemplates::Fill(*panel, engine::Color::White()), ("Sprites/UI/Shop/ChipGacha/chip_gacha_banner_" + grade).c_str());
  // The name centred over the banner like the lines under it, its box ending short of the odds button.
  *refs.name = UITemplates::Label(*panel, prefix + "GachaNameText", {600.0f, 60.0f}, {0.0f, 180.0f}, 36.0f);
  *refs.probability = UITemplates::LabelledButton(*panel, prefix + "ProbabilityButton", ODDS_BUTTON_SIZE,
                                                    {500.0f - UiStyle::CLOSE_BUTTON_INSET - ODDS_BUTTON_SIZE.x / 2.0f, 230.0f - UiStyle::SPACING - ODDS_BUTTON_SIZE.y / 2.0f}, BUTTON_COLOR,
                                                    LocalizationManager::GetLocalizedText("gacha_odds_button"), 26.0f);
  // The promise text is a child of this box, so switching the box off hides the text as well. The
  // box covers heights 90 to 140, and the picture below it ends at 82, which leaves 8 units
  // between them.
  engine::GameObject* box = UITemplates::Element(*panel, prefix + "GuaranteedBox", {900.0f, 50.0f}, {0.0f, 115.0f});
  *refs.guaranteedBox = box->GetComponent<engine::RectTransform>();
  *refs.guaranteed = UITemplates::Label(*box, prefix + "GuaranteedText", {900.0f, 50.0f}, {}, 28.0f);
  // The draw's picture fills the band between its promise and its buttons, clear of both: chips of
  // its grade, large enough to read as the chips the draw gives.
  engine::Image* picture = ImageAt(*panel, prefix + "GachaImage", {270.0f, 116.0f}, {0.0f, 24.0f});
  UITemplates::WithSprite(picture, ("Sprites/UI/Shop/ChipGacha/chip_gacha_" + grade).c_str());
  // The picture is decoration only, so it stays out of pointer hits.
  picture->SetRaycastTarget(false);
  // The buttons' row stands a little under the picture, so the chips keep a gap above the buttons.
  constexpr float BUTTON_ROW_Y = -127.0f;
  // Builds one paid draw button: caption in the upper half, currency icon and price in the lower
  // half. It writes through the given pointers into the shop section. With a width of 300 and
  // centres at -320, 0 and 320, the row keeps 20 units between neighbours, the ad button included.
  const auto draw = [&](const std::string& name, float x, engine::Ref<engine::Button>* button, engine::Ref<engine::Text>* label,
                        engine::Ref<engine::Text>* cost, engine::Ref<engine::Image>* icon) {
    // Filled by TextButton as an out parameter and used right after, since the caption has to move
    // up from the button's middle to make room for the price line.
    engine::Text* caption = nullptr;
    *button = UITemplates::TextButton(*panel, prefix + name, {300.0f, 150.0f}, {x, BUTTON_ROW_Y}, BUTTON_COLOR, "", 28.0f, &caption);
    // Icon and price become children of the button's object, so they move and hide together with
    // it.
    engine::GameObject* go = button->Get()->gameObject();
    if (auto* rect = caption->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 30.0f});
    *label = caption;
    *icon = ImageAt(*go, "CostIcon", UiStyle::INLINE_ICON_SIZE, {-60.0f, -35.0f});
    *cost = UITemplates::Label(*go, "CostText", {140.0f, 40.0f}, {30.0f, -35.0f}, 26.0f);
  };
  draw("SingleGachaButton", -320.0f, refs.single, refs.singleText, refs.singleCost, refs.singleIcon);
  draw("TenGachaButton", 0.0f, refs.ten, refs.tenText, refs.tenCost, refs.tenIcon);
  *refs.ad = UITemplates::LabelledButton(*panel, prefix + "AdGachaButton", {300.0f, 150.0f}, {320.0f, BUTTON_ROW_Y}, ACCENT_COLOR,
                                         LocalizationManager::GetLocalizedText("gacha_ad_free_button"), 28.0f);
  // While the free draw waits, its place shows the ad button's frame in the face of a button that
  // cannot be pressed yet, saying what the countdown counts down to.
  engine::GameObject* countdown = UITemplates::Element(*panel, prefix + "AdCountdownPanel", {300.0f, 150.0f}, {320.0f, BUTTON_ROW_Y});
  // The frame is drawn sliced, so its border keeps its thickness when stretched to 300 by 150.
  UITemplates::WithSprite(UITemplates::Fill(*countdown, DisabledButtonFace::FACE_COLOR), UITemplates::BUTTON_FRAME_SPRITE)
      ->SetType(engine::Image::Type::Sliced);
  *refs.countdownPanel = countdown;
  UITemplates::Label(*countdown, prefix + "AdCountdownCaption", {280.0f, 50.0f}, {0.0f, 30.0f}, 26.0f)
      ->SetText(LocalizationManager::GetLocalizedText("gacha_ad_next_free"));
  *refs.countdownText = UITemplates::Label(*countdown, prefix + "AdCountdownText", {280.0f, 50.0f}, {0.0f, -30.0f}, 30.0f);
  // The countdown has the same place and size as the ad button, so the two are meant to show in
  // turn. It starts hidden, which leaves the ad button visible until the section decides
  // otherwise; the stored references stay usable while it is inactive.
  countdown->SetActive(false);
}

// Stacks the two banners in a 1000 by 980 section. At heights 245 and -245, each 460 tall, they
// cover 15 to 475 and -475 to -15: a gap of 30 between them and 15 at the outer edges. The
// component is added before the panels because they write straight into its fields.
void BuildChipGachaShopSection(engine::GameObject& root) {
  root.SetName("GachaUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 980.0f});
  auto* section = root.AddComponent<GachaUI>();
  BuildGachaPanel(root, "Rare", 245.0f,
                  {&section->_rareSingleGachaButton, &section->_rareTenGachaButton, &section->_rareAdGachaButton,
                   &section->_rareProbabilityButton, &section->_rareSingleButtonText, &section->_rareTenButtonText,
                   &section->_rareSingleCostText, &section->_rareTenCostText, &section->_rareGuaranteedText,
                   &section->_rareAdCountdownText, &section->_rareGachaNameText, &section->_rareSingleCostIcon,
                   &section->_rareTenCostIcon, &section->_rareAdCountdownPanel, &section->_rareGuaranteedBox});
  // The same order of fields as for the rare banner above; the order is what matches each field to
  // its role in GachaPanelRefs.
  BuildGachaPanel(root, "Epic", -245.0f,
                  {&section->_epicSingleGachaButton, &section->_epicTenGachaButton, &section->_epicAdGachaButton,
                   &section->_epicProbabilityButton, &section->_epicSingleButtonText, &section->_epicTenButtonText,
                   &section->_epicSingleCostText, &section->_epicTenCostText, &section->_epicGuaranteedText,
                   &section->_epicAdCountdownText, &section->_epicGachaNameText, &section->_epicSingleCostIcon,
                   &section->_epicTenCostIcon, &section->_epicAdCountdownPanel, &section->_epicGuaranteedBox});
}

// ---------------------------------------------------------------- the draw effect and the result

void BuildGachaEffectPopup(engine::GameObject& root) {
  // The rect has to be there before the veil and the other children are laid on the root.
  GachaRoot(root, "GachaEffectPopup");
  // The reveal's veil; the result popup hides the reveal while the drawn chips show.
  UITemplates::Dim(root);
  auto* popup = root.AddComponent<GachaEffectPopup>();
  // The tap area and the rarity lights hang from this element, so whatever moves or scales it
  // carries them along. The guide, the skip and close buttons and the bottom bar hang from the
  // root and stay where they are.
  engine::GameObject* zoom = UITemplates::Element(root, "ZoomTarget", {1080.0f, 1920.0f});
  popup->_zoomTarget = zoom->GetComponent<engine::RectTransform>();
  popup->_animator = zoom->AddComponent<engine::Animator>();
  // The controller has parameters but no states, so it plays no motion of its own; it gives the
  // popup a flag and a trigger to set and read.
  popup->_animator.Get()->SetRuntimeAnimatorController(GachaRevealController());
  // Placed on the root, the group covers everything in the popup, the buttons and the bar as well
  // as the lights.
  popup->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
  // A fully clear image, there only to receive taps over the whole 1080 by 1920 area. The button
  // needs a graphic that accepts raycasts, which is why the flag is set on it explicitly.
  engine::Image* tap = ImageAt(*zoom, "TapCatcher", {1080.0f, 1920.0f}, {}, engine::Color::Clear());
  tap->SetRaycastTarget(true);
  auto* tapButton = tap->gameObject()->AddComponent<engine::Button>();
  tapButton->SetTargetGraphic(tap);
  popup->_tapCatcherButton = tapButton;
  // These names and the three arrays after them run in parallel, lowest rarity first. Index 2, for
  // example, gives "rareVFX" and "rareFinishVFX", the blue colour, and the popup's rareVFX and
  // rareFinishVFX fields. An entry added or moved in one array has to be added or moved in all
  // four.
  const char* names[] = {"common", "uncommon", "rare", "epic", "legendary", "mythic", "transcend"};
  const engine::Color colours[] = {{0.8f, 0.8f, 0.8f, 0.6f}, {0.2f, 0.8f, 0.2f, 0.6f}, {0.2f, 0.4f, 1.0f, 0.6f},
                                   {0.8f, 0.2f, 0.8f, 0.6f}, {1.0f, 0.85f, 0.2f, 0.6f}, {1.0f, 0.4f, 0.4f, 0.6f},
                                   {0.9f, 0.1f, 0.1f, 0.6f}};
  engine::Ref<engine::GameObject>* steps[] = {&popup->commonVFX, &popup->uncommonVFX, &popup->rareVFX, &popup->epicVFX,
                                              &popup->legendaryVFX, &popup->mythicVFX, &popup->transcendVFX};
  engine::Ref<engine::GameObject>* finishes[] = {&popup->commonFinishVFX, &popup->uncommonFinishVFX, &popup->rareFinishVFX,
                                                 &popup->epicFinishVFX, &popup->legendaryFinishVFX, &popup->mythicFinishVFX,
                                                 &popup->transcendFinishVFX};
  // The bound is written out, so it must equal the length of all four arrays; a larger one would
  // read past their ends.
  for (size_t i = 0; i < 7; ++i) {
    // Each rarity's light around the chip as it is revealed, and its burst at the end.
    *steps[i] = UITemplates::WithSprite(Mark(*zoom, std::string(names[i]) + "VFX", {500.0f, 500.0f}, {}, colours[i]), UITemplates::SOFT_GLOW_SPRITE);
    *finishes[i] =
        UITemplates::WithSprite(Mark(*zoom, std::string(names[i]) + "FinishVFX", {900.0f, 900.0f}, {}, colours[i]), UITemplates::SOFT_GLOW_SPRITE);
  }
  engine::Text* guide = UITemplates::Label(root, "GuideText", {900.0f, 60.0f}, {0.0f, -700.0f}, 30.0f);
  guide->SetText(LocalizationManager::GetLocalizedText("gacha_tap_to_reveal"));
  // The popup keeps the object rather than the text component: the wording is fixed here, and what
  // remains is to show or hide the whole line.
  popup->_guideText = guide->gameObject();
  popup->_skipButton = UITemplates::LabelledButton(root, "SkipButton", {200.0f, 80.0f}, {400.0f, 860.0f}, ROW_COLOR,
                                                        LocalizationManager::GetLocalizedText("gacha_skip_button"), 30.0f);
  // Hidden until the popup shows it. The reference is stored first, so the popup can still reach
  // the inactive button.
  popup->_skipButton.Get()->gameObject()->SetActive(false);
  popup->_closeButton = UITemplates::LabelledButton(root, "CloseButton", {80.0f, 80.0f}, {-470.0f, 860.0f}, ROW_COLOR, "X", 32.0f);
  // Centred at -880 and 160 tall, the bar covers -960 to -800, flush with the bottom of a 1920
  // tall screen. The guide line, whose box ends at -730, stays 70 units above it.
  engine::GameObject* bar = UITemplates::Element(root, "ButtomTab", {1080.0f, 160.0f}, {0.0f, -880.0f});
  UITemplates::TitleBand(UITemplates::Fill(*bar, ROW_COLOR));
  popup->_buttomTab = bar;
}

void BuildGachaResultPopup(engine::GameObject& root) {
  GachaRoot(root, "GachaResultPopup");
  auto* popup = root.AddComponent<GachaResultPopup>();
  // The drawn chips stand over the dimmed shop they were bought in: the reveal under them is
  // hidden until the result closes.
  root.AddComponent<CoverScreenBelow>()->SpareTabPanel();
  // Added before the panel, so the panel is drawn over it and only the area around the panel is
  // left for background taps.
  popup->_backgroundButton = Background(root);
  // A framed, opaque panel: the gacha screen under it does not show through; the title sits on
  // its band and the drawn chips stand in the middle of their area. Its top stays under the shop's
  // rare gacha title and odds button, which keep whole behind the dim.
  engine::GameObject* body = GachaPanel(root, "MainPanel", {UiStyle::DIALOG_WIDTH, 1100.0f});
  // The panel was filled with the panel colour; the white tint replaces it, so that the frame's
  // sprite shows in its own colours.
  UITemplates::PopupFrame(body->GetComponent<engine::Image>())->SetColor(engine::Color::White());
  // The height given here, the panel's height and the one passed to CornerCloseButton are the same
  // 1100 and have to change together, or the title band and the close button leave the panel's
  // edge.
  const float headY = UiStyle::TitleBandY(1100.0f);
  // The close button stands beside the band's end, not on it.
  const float bandWidth = UiStyle::TitleBandWidthBesideClose(UiStyle::DIALOG_WIDTH, 90.0f);
  engine::GameObject* band = UITemplates::Element(*body, "TitleBand", {bandWidth, UiStyle::TITLE_BAND_HEIGHT}, {0.0f, headY});
  UITemplates::TitleBand(UITemplates::Fill(*band, engine::Color::White()));
  // The title shares the band's height and centre and is one spacing narrower at each end, so long
  // text does not reach the band's ends.
  popup->_titleText =
      UITemplates::Label(*body, "TitleText", {bandWidth - 2.0f * UiStyle::SPACING, 90.0f}, {0.0f, headY}, UiStyle::TITLE_FONT_SIZE);
  // Created at the panel's centre for the moment; CornerCloseButton then places it from the
  // panel's size.
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {},
                                                   ROW_COLOR, "X", 36.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1100.0f});
  // The drawn chips stand in the warm light the game's reward popups show their rewards in.
  engine::Image* glow = ImageAt(*body, "RevealGlow", {640.0f, 640.0f}, {0.0f, 40.0f});
  UITemplates::WithSprite(glow, "Sprites/UI/Common/reward_burst")->SetColor({1.0f, 1.0f, 1.0f, 0.7f});
  // The glow is created before the chip area so that it lies behind the chips, and it takes no
  // pointer hits.
  glow->SetRaycastTarget(false);
  // Covers heights -310 to 390. The draw-again buttons below reach up to -345, so 35 units stay
  // free between the chips and the buttons.
  engine::GameObject* area = UITemplates::Element(*body, "ChipDisplayArea", {940.0f, 700.0f}, {0.0f, 40.0f});
  auto* grid = area->AddComponent<engine::GridLayoutGroup>();
  // Cells are 60 units taller than wide. Five columns with four gaps of 16 take 5 x CELL_SIZE +
  // 64, so CELL_SIZE can be at most 175 before a row outgrows the 940 wide area.
  grid->cellSize = {CELL_SIZE, CELL_SIZE + 60.0f};
  grid->spacing = {16.0f, 16.0f};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = 5;
  // Centring puts a single chip in the middle of the area, while ten chips fill two rows of five.
  grid->childAlignment = engine::Alignment::Center;
  popup->_chipDisplayArea = area->GetComponent<engine::RectTransform>();
  // Looked up when this builder runs, so the chip cell has to be registered by then; RegisterAll
  // sees to that by registering the equipment templates first.
  popup->_chipItemPrefab = engine::Templates::Find("UI/ChipInventoryItem");
  // Builds one draw-again button in the same arrangement as the shop's draw buttons, but takes the
  // popup's fields by reference. At -200 and 200 with a width of 360, the two buttons stand 40
  // units apart.
  const auto again = [&](const std::string& name, float x, engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& desc,
                         engine::Ref<engine::Text>& cost, engine::Ref<engine::Image>& icon) {
    engine::Text* caption = nullptr;
    button = UITemplates::TextButton(*body, name, {360.0f, 150.0f}, {x, -420.0f}, BUTTON_COLOR, "", 28.0f, &caption);
    engine::GameObject* go = button.Get()->gameObject();
    if (auto* rect = caption->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 30.0f});
    desc = caption;
    icon = ImageAt(*go, "CostIcon", UiStyle::INLINE_ICON_SIZE, {-60.0f, -35.0f});
    cost = UITemplates::Label(*go, "CostText", {140.0f, 40.0f}, {30.0f, -35.0f}, 26.0f);
  };
  again("SingleGachaButton", -200.0f, popup->_singleGachaButton, popup->_singleGachaDescText, popup->_singleGachaCostText,
        popup->_singleGachaCostIcon);
  again("TenGachaButton", 200.0f, popup->_tenGachaButton, popup->_tenGachaDescText, popup->_tenGachaCostText,
        popup->_tenGachaCostIcon);
}

// ---------------------------------------------------------------- odds and chip lists

void BuildGachaProbabilityRow(engine::GameObject& root) {
  // One line of the odds list, 860 wide. From the centre, the name covers -400 to 20, the
  // probability 60 to 260 and the button 280 to 420, so a wider text box would soon run into its
  // neighbour.
  root.SetName("GachaProbabilityItemUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 90.0f});
  UITemplates::Fill(root, ROW_COLOR);
  auto* row = root.AddComponent<GachaProbabilityItemUI>();
  row->_nameText = UITemplates::Label(root, "NameText", {420.0f, 60.0f}, {-190.0f, 0.0f}, 30.0f);
  row->_probabilityText = UITemplates::Label(root, "ProbabilityText", {200.0f, 60.0f}, {160.0f, 0.0f}, 30.0f);
  row->_detailButton = UITemplates::LabelledButton(root, "DetailButton", {140.0f, 64.0f}, {350.0f, 0.0f}, BUTTON_COLOR, "List", 24.0f);
}

void BuildGachaProbabilityPopup(engine::GameObject& root) {
  GachaRoot(root, "GachaProbabilityPopup");
  auto* popup = root.AddComponent<GachaProbabilityPopup>();
  popup->_backgroundCloseButton = Background(root);
  engine::GameObject* body = GachaPanel(root, "MainPanel", {UiStyle::DIALOG_WIDTH, 1000.0f});
  popup->_titleText = UITemplates::Label(*body, "TitleText", {700.0f, 60.0f}, {0.0f, 440.0f}, 36.0f);
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1000.0f});
  popup->_guideText = UITemplates::Label(*body, "GuideText", {860.0f, 50.0f}, {0.0f, 370.0f}, 24.0f);
  // The column is 760 tall and does not scroll. At 90 per row and 8 between rows, seven rows take
  // 678 and fit, while eight would take 776 and run past its bottom.
  popup->_probabilityContainer = GachaList(*body, "ProbabilityContainer", {880.0f, 760.0f}, {0.0f, -60.0f});
  // The path is derived from the row's type, the same way RegisterAll derives it, so the two
  // cannot drift apart.
  popup->_probabilityItemPrefab = engine::Templates::Find(UITemplates::ScreenPath<GachaProbabilityItemUI>());
}

// A foldable block of the chip list: a header, with a box for effect lines under it. The root's
// vertical layout places both, so the box always follows the header, 4 units below.
void BuildChipGachaSection(engine::GameObject& root) {
  root.SetName("ChipGachaDescriptionUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 100.0f});
  auto* layout = root.AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 4.0f;
  layout->childAlignment = engine::Alignment::Top;
  auto* section = root.AddComponent<ChipGachaDescriptionUI>();
  engine::GameObject* header = UITemplates::Element(root, "Header", {860.0f, 90.0f});
  UITemplates::Fill(*header, ROW_COLOR);
  section->equipmentImage = ImageAt(*header, "EquipmentImage", {70.0f, 70.0f}, {-380.0f, 0.0f});
  section->equipTypeText = UITemplates::Label(*header, "EquipTypeText", {500.0f, 60.0f}, {-60.0f, 0.0f}, 30.0f);
  // The drop-down's mark stays dim while the section is folded and lights up while it is open.
  engine::Image* face = nullptr;
  // ButtonFace returns a plain object and hands back its image and its label through these two
  // pointers. The button component is added separately below, because this one has to be a
  // DimButton.
  engine::Text* mark = nullptr;
  engine::GameObject* dropDown = UITemplates::ButtonFace(*header, "DropDownButton", {90.0f, 70.0f}, {370.0f, 0.0f},
                                                         BUTTON_COLOR, "v", 30.0f, &face, &mark);
  // The mark lies on top of the face; without raycasts it leaves the press to the face, which is
  // the button's target graphic.
  mark->SetRaycastTarget(false);
  auto* dimmed = dropDown->AddComponent<DimButton>();
  dimmed->SetTargetGraphic(face);
  section->dropDownButton = dimmed;
  // Starts empty and only 10 units tall; the effect lines are added to it as children at run time.
  section->contentBoxTransform = GachaList(root, "ContentBox", {840.0f, 10.0f}, {});
  section->chipEffectDescSlotPrefab = engine::Templates::Find(kGachaEffectLinePath);
}

void BuildChipGachaDetailPopup(engine::GameObject& root) {
  GachaRoot(root, "ChipGachaDetailPopup");
  auto* popup = root.AddComponent<ChipGachaDetailPopup>();
  popup->_backgroundCloseButton = Background(root);
  engine::GameObject* body = GachaPanel(root, "MainPanel", {UiStyle::DIALOG_WIDTH, 1400.0f});
  popup->_titleText = UITemplates::Label(*body, "TitleText", {700.0f, 60.0f}, {0.0f, 640.0f}, 36.0f);
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1400.0f});
  // The viewport covers heights -640 to 560 of the 1400 tall panel, which leaves 50 units between
  // it and the title's box.
  engine::GameObject* view = UITemplates::Element(*body, "ScrollView", {880.0f, 1200.0f}, {0.0f, -40.0f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  view->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  // The content has to be a child of the viewport, since the mask cuts off only what lies beneath
  // its own object. It starts at the viewport's size, with the sections stacked from its top.
  engine::GameObject* content = UITemplates::Element(*view, "ContentBox", {880.0f, 1200.0f});
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 8.0f;
  layout->childAlignment = engine::Alignment::Top;
  // The scroll view moves the content inside the viewport, so it needs both rects; the viewport is
  // the same object that carries the scroll component and the mask.
  scroll->SetContent(content->GetComponent<engine::RectTransform>());
  scroll->SetViewport(view->GetComponent<engine::RectTransform>());
  popup->_scrollView = scroll;
  popup->_contentBox = content->GetComponent<engine::RectTransform>();
  popup->_sectionPrefab = engine::Templates::Find(kGachaSectionPath);
}

// The card for a single chip. Its panel has no close button, so the background button is the only
// one this popup is given.
void BuildChipGachaCard(engine::GameObject& root) {
  GachaRoot(root, "ChipDetailForGachaPopup");
  auto* popup = root.AddComponent<ChipDetailForGachaPopup>();
  popup->_backgroundButton = Background(root);
  engine::GameObject* panel = GachaPanel(root, "PopupPanel", {700.0f, 500.0f});
  popup->_popupPanel = panel->GetComponent<engine::RectTransform>();
  // Created before the icon, so it is drawn behind it. Both share a centre, and 180 against 150
  // leaves a rim of 15 units around the icon.
  popup->_chipIconBackground = ImageAt(*panel, "ChipIconBackground", {180.0f, 180.0f}, {0.0f, 110.0f});
  popup->_chipIcon = ImageAt(*panel, "ChipIcon", {150.0f, 150.0f}, {0.0f, 110.0f});
  popup->_chipNameText = UITemplates::Label(*panel, "ChipNameText", {640.0f, 50.0f}, {0.0f, -40.0f}, 32.0f);
  popup->_chipEffectText = UITemplates::Label(*panel, "ChipEffectText", {640.0f, 120.0f}, {0.0f, -150.0f}, 26.0f);
}

}  // namespace
}  // namespace gacha_layout

using namespace gacha_layout;  // NOLINT(google-build-using-namespace)

// Has to run before any of these screens is looked up by path. The equipment templates come first
// because the result popup and the chip sections look up cells from them.
void GachaScreenTemplates::RegisterAll() {
  // The chip cells and effect lines come with the equipment screens.
  EquipmentScreenTemplates::RegisterAll();
  // The row and the section are registered ahead of the popups that look them up, so the lookups
  // succeed even if a builder runs as soon as it is registered.
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GachaProbabilityItemUI>(), BuildGachaProbabilityRow);
  UITemplates::RegisterOnce(kGachaSectionPath, BuildChipGachaSection);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GachaUI>(), BuildChipGachaShopSection);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GachaEffectPopup>(), BuildGachaEffectPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GachaResultPopup>(), BuildGachaResultPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GachaProbabilityPopup>(), BuildGachaProbabilityPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipGachaDetailPopup>(), BuildChipGachaDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ChipDetailForGachaPopup>(), BuildChipGachaCard);
}

}  // namespace game
