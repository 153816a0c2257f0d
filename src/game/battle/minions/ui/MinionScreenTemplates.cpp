/*
 * Builds the minion screens, popups, rows and boxes in code and registers each builder under a
 * template path. RegisterAll and RegisterSharedBoxes are the entry points; the Build functions
 * create the elements and store pointers to them in the fields of the screen components, which
 * fill in the data later. Builders look up the templates they embed with Templates::Find while
 * they run, so smaller parts are registered before the screens that use them. PreviewRegistry adds
 * one live preview template per minion known to the manager.
 */
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/ui/core/TemplateBlocks.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/render/Animator.h"
#include "game/battle/minions/ui/MinionGachaEffectPanel.h"
#include "game/battle/minions/ui/MinionGachaShop.h"
#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/battle/minions/ui/MinionPreviewRenderer.h"
#include "game/battle/minions/MinionManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/util/Format.h"
#include "game/battle/minions/ui/MinionResultPopup.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/battle/minions/ui/MinionUpgradeUI.h"
#include "game/battle/minions/ui/MinionUpgradeWidgets.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/meta/chips/ui/ChipScreenTemplates.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/buttons/ShopButtonComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/buttons/BaseButton.h"

namespace game {

namespace minion_layout {
namespace {

using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

// Registration and lookup both go through these constants, because a path that differs in one
// place would make Templates::Find miss the template.
constexpr const char* ICON_PATH = "UI/MinionDisplayIcon";
constexpr const char* LEVEL_BOX_PATH = "UI/MinionLevelBox";
constexpr const char* STAT_BOX_PATH = MinionScreenTemplates::STAT_BOX_PATH;
constexpr const char* SKILL_BOX_PATH = "UI/MinionSkillBox";
constexpr const char* PROBABILITY_ROW_PATH = "UI/MinionGachaProbabilityItem";
// One icon for every skill of a type: its base attack and its five special tiers.
constexpr int32_t SKILLS_PER_TYPE = 6;

std::vector<engine::Ref<engine::Image>> StarRow(engine::GameObject& parent, const std::string& name, Vector2 position, float size) {
  engine::GameObject* go = UITemplates::Element(parent, name, {size * 4.6f, size}, position);
  std::vector<engine::Ref<engine::Image>> stars;
  for (int i = 0; i < 4; ++i)
    stars.emplace_back(ImageAt(*go, "Star" + std::to_string(i), {size, size}, {(static_cast<float>(i) - 1.5f) * size * 1.15f, 0.0f}));
  return stars;
}

// The badge of an element: its dot in the element's top corner, drawn only while lit.
RedDotComponent* Badge(engine::GameObject& on) {
  RedDotComponent* dot = RedDotComponent::FitToHost(on);
  // Turned off for the dots built here; the pointer goes to the component that owns the element
  // instead.
  dot->_autoRegister = false;
  return dot;
}

// A button that plays the click sound on every tap, with its frame and centred label.
BaseButton* SoundButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                        engine::Color color, const std::string& caption, float fontSize) {
  // ButtonFace hands back the frame and the label through these two pointers, and both are used
  // without a check below.
  engine::Image* face = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* go = UITemplates::ButtonFace(parent, name, size, position, color, caption, fontSize, &face, &label);
  // The label covers the frame's middle, so it must let taps through to the button's own graphic.
  label->SetRaycastTarget(false);
  auto* button = go->AddComponent<BaseButton>();
  button->SetTargetGraphic(face);
  return button;
}

constexpr Vector2 TAB_SIZE{300.0f, 90.0f};
constexpr float TAB_ICON_SIZE = 60.0f;

// Writes the frame and the label through `background` and `text`, which must not be null. The
// caller copies both before it passes the same variables for the next tab.
engine::Button* Tab(engine::GameObject& parent, const std::string& name, Vector2 position, const std::string& caption,
                    engine::Image** background, engine::Text** text) {
  // The tab frame, tinted by the screen for the chosen and the other tabs.
  engine::Button* button =
      UITemplates::Tab(UITemplates::LabelledButton(parent, name, TAB_SIZE, position, ROW_COLOR, caption, 30.0f));
  *background = button->gameObject()->GetComponent<engine::Image>();
  *text = button->GetComponentInChildren<engine::Text>(true);
  return button;
}

// A tab's icon at its left end, tinted by the screen with the tab's frame and label.
engine::Image* TabIcon(engine::Button& tab, const char* sprite) {
  // The frame reaches from -150 to 150, so a 56 wide icon centred at -112 covers -140 to -84 and
  // leaves 10 units at the left edge.
  engine::Image* icon = ImageAt(*tab.gameObject(), "Icon", {56.0f, 56.0f}, {-112.0f, 0.0f});
  icon->SetSprite(ResourceUtility::LoadSprite(sprite));
  return icon;
}

// A tab of the main screen: it clicks when tapped, and its icon stands at the frame's left end
// with the caption filling the rest.
engine::Button* IconTab(engine::GameObject& parent, const std::string& name, Vector2 position, const std::string& caption,
                        const char* iconSprite, engine::Image** background, engine::Image** icon, engine::Text** text) {
  // Builds on SoundButton and then moves the label aside for the icon. The three output pointers
  // are written without a check, so callers have to pass valid ones.
  engine::Button* button = UITemplates::Tab(SoundButton(parent, name, TAB_SIZE, position, ROW_COLOR, caption, 30.0f));
  *background = button->gameObject()->GetComponent<engine::Image>();
  *text = button->GetComponentInChildren<engine::Text>(true);
  const float inset = UITemplates::ButtonLabelInset(TAB_SIZE);
  // The icon's centre is the left edge plus the inset plus half an icon. If the inset were 20,
  // this gives -150 + 20 + 30 = -100.
  const float iconX = -TAB_SIZE.x * 0.5f + inset + TAB_ICON_SIZE * 0.5f;
  *icon = UITemplates::WithSprite(ImageAt(*button->gameObject(), "Icon", {TAB_ICON_SIZE, TAB_ICON_SIZE}, {iconX, 0.0f}), iconSprite);
  (*icon)->SetRaycastTarget(false);
  if (auto* label = (*text)->GetComponent<engine::RectTransform>()) {
    // The label takes what remains between the icon and the right inset. With an inset of 20 that
    // is -62 to 130, so it becomes 192 wide and is centred at 34.
    const float left = iconX + TAB_ICON_SIZE * 0.5f + 8.0f;
    const float right = TAB_SIZE.x * 0.5f - inset;
    label->SetSizeDelta({right - left, TAB_SIZE.y});
    label->SetAnchoredPosition({(left + right) * 0.5f, 0.0f});
  }
  return button;
}

// Makes a framed MinionPreview with no `_previewRoot`, so its instances stand under the preview
// object itself.
MinionPreview* Preview(engine::GameObject& parent, Vector2 size, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, "MinionPreview", size, position);
  UITemplates::Fill(*go, ROW_COLOR);
  auto* preview = go->AddComponent<MinionPreview>();
  // This call also registers the preview templates as a side effect, so the paths in the registry
  // can be found when a minion is chosen. Each preview gets a registry object of its own.
  preview->_prefabRegistry = MinionScreenTemplates::PreviewRegistry();
  return preview;
}

// A minion's live preview over its parent's rectangle: the raw image, the camera and the root the
// minion stands under (at the element's centre, where no other world object is drawn). The
// renderer is set to show the minion as soon as it is enabled.
void BuildMinionPreview(engine::GameObject& root, int32_t minionId) {
  root.SetName("MinionPreview_" + std::to_string(minionId));
  // Stretching makes the preview take the size of whatever it is placed in, and the image below
  // follows the same way.
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* imageGo = engine::GameObject::Create("TargetImage", root.transform());
  imageGo->AddComponent<engine::RectTransform>()->Stretch();
  auto* image = imageGo->AddComponent<engine::RawImage>();
  // The image covers the whole preview and would otherwise catch taps meant for what lies under
  // it.
  image->SetRaycastTarget(false);
  engine::GameObject* cameraGo = engine::GameObject::Create("RenderCamera", root.transform());
  auto* camera = cameraGo->AddComponent<engine::Camera>();
  engine::GameObject* previewRoot = engine::GameObject::Create("PreviewRoot", root.transform());
  auto* renderer = root.AddComponent<MinionPreviewRenderer>();
  renderer->_renderCamera = camera;
  renderer->_previewRoot = previewRoot->transform();
  // Must be assigned before ShowPreview is called: with no image set the renderer would not park
  // the request but try to create the minion right away.
  renderer->_targetImage = image;
  // With the image inactive, ShowPreview stores the id as pending and returns, so building the
  // template creates neither a texture nor a battle object. Activating the image afterwards lets
  // OnEnable or Update pick the id up.
  imageGo->SetActive(false);
  renderer->ShowPreview(minionId);
  imageGo->SetActive(true);
}

// ---------------------------------------------------------------- rows and boxes

void BuildIcon(engine::GameObject& root) {
  root.SetName("MinionDisplayIcon");
  // The cell is 30 units taller than wide; BuildManagementTab uses the same size for its grid
  // cells, so the two have to change together.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({CELL_SIZE, CELL_SIZE + 30.0f});
  auto* icon = root.AddComponent<MinionDisplayIcon>();
  // White leaves the background untinted until a rarity look is set. The same image is the
  // button's target graphic below.
  icon->_rarityBackground = UITemplates::Fill(root, engine::Color::White(), true);
  auto* button = root.AddComponent<BaseButton>();
  button->SetTargetGraphic(icon->_rarityBackground.Get());
  icon->thisIconButton = button;
  icon->_iconImage = ImageAt(root, "Icon", {CELL_SIZE - 24.0f, CELL_SIZE - 24.0f}, {0.0f, 10.0f});
  // Created after the icon so that it lies over it, and as large as the whole cell so that it dims
  // the background too.
  icon->_lockedOverlay = Mark(root, "LockedOverlay", {CELL_SIZE, CELL_SIZE + 30.0f}, {}, {0.0f, 0.0f, 0.0f, 0.55f});
  // Sits in the top right corner: its half size is 18, so it ends 2 units short of the right edge
  // and 1 unit short of the top.
  icon->_equippedOverlay = Mark(root, "EquippedOverlay", {36.0f, 36.0f}, {CELL_SIZE * 0.5f - 20.0f, CELL_SIZE * 0.5f - 4.0f}, MARK_COLOR);
  icon->_levelOverlay = Mark(root, "LevelOverlay", {CELL_SIZE, 30.0f}, {0.0f, -CELL_SIZE * 0.5f}, {0.0f, 0.0f, 0.0f, 0.5f});
  // A child of the overlay, not of the cell, so hiding the overlay hides the level with it.
  icon->_levelText = UITemplates::Label(*icon->_levelOverlay.Get(), "LevelText", {CELL_SIZE, 30.0f}, {}, 20.0f);
  icon->_starOverlay = UITemplates::Element(root, "StarOverlay", {CELL_SIZE, 24.0f}, {0.0f, CELL_SIZE * 0.5f});
  // The stars hang under the overlay for the same reason: one switch shows or hides the row.
  icon->_starImages = StarRow(*icon->_starOverlay.Get(), "Stars", {}, 22.0f);
  icon->_starSprite = ResourceUtility::LoadSprite(MinionScreenTemplates::STAR_FULL_SPRITE);
  icon->_emptyStarSprite = ResourceUtility::LoadSprite(MinionScreenTemplates::STAR_EMPTY_SPRITE);
  // Shares the bottom strip of the cell with the level overlay, and being created later it lies on
  // top where both are active.
  engine::GameObject* gauge = UITemplates::Element(root, "FragmentGauge", {CELL_SIZE, 26.0f}, {0.0f, -CELL_SIZE * 0.5f});
  UITemplates::Fill(*gauge, ROW_COLOR);
  auto* slider = gauge->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  // The range is 0 to 1, so the value set later has to be a fraction and not a fragment count.
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  icon->_fragmentSlider = slider;
  icon->_fragmentImage = ImageAt(root, "FragmentImage", {26.0f, 26.0f}, {-CELL_SIZE * 0.5f + 13.0f, -CELL_SIZE * 0.5f});
  // The picture takes the first 26 units from the left. Shifting the text by 13 and narrowing it
  // by 26 makes it start where the picture ends and stop at the cell's right edge.
  icon->_fragmentText = UITemplates::Label(root, "FragmentText", {CELL_SIZE - 26.0f, 26.0f}, {13.0f, -CELL_SIZE * 0.5f}, 18.0f);
  icon->_unlockRedDot = Badge(root);
}

// Lays out a before and after comparison in two columns centred at -200 and 200, with the texts
// above and the star rows below, so a change to one column position belongs in both rows.
void BuildLevelBox(engine::GameObject& root) {
  root.SetName("MinionLevelBox");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 250.0f});
  UITemplates::Fill(root, ROW_COLOR);
  auto* box = root.AddComponent<MinionLevelBox>();
  box->headerText = UITemplates::Label(root, "HeaderText", {800.0f, 44.0f}, {0.0f, 90.0f}, 28.0f);
  engine::GameObject* picture = UITemplates::Element(root, "UpgradeImage", {820.0f, 140.0f}, {0.0f, -20.0f});
  box->upgradeImageRect = picture->GetComponent<engine::RectTransform>();
  box->prevText = UITemplates::Label(*picture, "PrevText", {340.0f, 50.0f}, {-200.0f, 20.0f}, 32.0f);
  box->nextText = UITemplates::Label(*picture, "NextText", {340.0f, 50.0f}, {200.0f, 20.0f}, 32.0f);
  // The texts are 340 wide and end at -30 and 30, so the 50 wide arrow fits between them with 5
  // units to spare on either side.
  ImageAt(*picture, "Arrow", {50.0f, 30.0f}, {0.0f, 20.0f}, MARK_COLOR);
  engine::GameObject* starsGo = UITemplates::Element(*picture, "RankStars", {820.0f, 40.0f}, {0.0f, -40.0f});
  // Both star rows belong to one component, which gets the full and the empty sprite once and can
  // draw any rank from them.
  auto* stars = starsGo->AddComponent<MinionRankStar>();
  stars->curStarImages = StarRow(*starsGo, "CurStars", {-200.0f, 0.0f}, 32.0f);
  stars->nextStarImages = StarRow(*starsGo, "NextStars", {200.0f, 0.0f}, 32.0f);
  stars->fullStar = ResourceUtility::LoadSprite(MinionScreenTemplates::STAR_FULL_SPRITE);
  stars->emptyStar = ResourceUtility::LoadSprite(MinionScreenTemplates::STAR_EMPTY_SPRITE);
  box->starImages = stars;
}

// One stat row: the current text on the left, the next text on the right (an unlock or preview
// row uses the right side for the value it brings).
void BuildStatRow(engine::GameObject& root, const char* name) {
  // Both halves come from this one size: each label is 380 wide and they are centred at -190 and
  // 190, so they meet in the middle without overlapping.
  constexpr engine::Vector2 size{760.0f, 44.0f};
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  // The same builder serves two template paths; the object name is what differs, and the component
  // type is the same for both.
  auto* row = root.AddComponent<MinionUpgradeText>();
  row->curStatText = UITemplates::Label(root, "Current", {size.x * 0.5f, size.y}, {-size.x * 0.25f, 0.0f}, 26.0f);
  row->nextStatText = UITemplates::Label(root, "Next", {size.x * 0.5f, size.y}, {size.x * 0.25f, 0.0f}, 26.0f);
}

void BuildStatBox(engine::GameObject& root) {
  root.SetName("MinionStatBox");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 180.0f});
  UITemplates::Fill(root, ROW_COLOR);
  auto* box = root.AddComponent<MinionStatBox>();
  // The header spans y = 46 to 86 and the rows below it start at 40, which keeps 6 units between
  // them inside the 180 high box.
  box->headerText = UITemplates::Label(root, "HeaderText", {760.0f, 40.0f}, {0.0f, 66.0f}, 28.0f);
  box->textContainer = VerticalColumn(root, "Rows", {780.0f, 120.0f}, {0.0f, -20.0f});
  // Looked up when the box is built, so both row templates have to be registered by then;
  // RegisterSharedBoxes registers them ahead of the box.
  box->minionUpgradeTextPrefab = engine::Templates::Find(MinionScreenTemplates::UPGRADE_TEXT_PATH);
  box->minionUnlockPreviewTextPrefab = engine::Templates::Find(MinionScreenTemplates::UNLOCK_PREVIEW_TEXT_PATH);
}

void BuildSkillBox(engine::GameObject& root) {
  root.SetName("MinionSkillBox");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 230.0f});
  UITemplates::Fill(root, ROW_COLOR);
  auto* box = root.AddComponent<MinionSkillBox>();
  box->headerText = UITemplates::Label(root, "HeaderText", {800.0f, 40.0f}, {0.0f, 90.0f}, 28.0f);
  // Indexed by rarity in the inner loop. The list has five entries, so raising
  // MinionSkillIcon::RARITY_COUNT above five needs more colours here.
  const engine::Color effectColours[] = {{0.5f, 1.0f, 0.4f, 0.5f}, {0.4f, 0.9f, 1.0f, 0.5f}, {0.9f, 0.5f, 1.0f, 0.5f},
                                         {1.0f, 0.9f, 0.3f, 0.5f}, {1.0f, 0.3f, 0.3f, 0.5f}};
  for (int i = 0; i < SKILLS_PER_TYPE; ++i) {
    // Six icons stand 140 apart around the centre: the first is at -350 and the last at 350. Being
    // 130 wide they reach from -415 to 415 inside the 860 wide box.
    engine::GameObject* go = UITemplates::Element(root, "SkillIcon" + std::to_string(i), {130.0f, 160.0f},
                                                  {(static_cast<float>(i) - 2.5f) * 140.0f, -20.0f});
    auto* icon = go->AddComponent<MinionSkillIcon>();
    icon->BGImage = UITemplates::Fill(*go, engine::Color::White(), true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(icon->BGImage.Get());
    icon->iconBtn = button;
    icon->skillIcon = ImageAt(*go, "Icon", {100.0f, 100.0f}, {0.0f, 15.0f});
    icon->skillGradeImage = ImageAt(*go, "GradeImage", {120.0f, 34.0f}, {0.0f, -60.0f});
    icon->skillGradeText = UITemplates::Label(*go, "GradeText", {120.0f, 34.0f}, {0.0f, -60.0f}, 20.0f);
    // Follows the icon, the grade image and the grade text so that it darkens them all.
    icon->lockOverlay = Mark(*go, "LockOverlay", {130.0f, 160.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f});
    // The icon's own rectangle serves as the tooltip's root.
    icon->skillToolTipRoot = go->GetComponent<engine::RectTransform>();
    for (int r = 0; r < MinionSkillIcon::RARITY_COUNT; ++r) {
      // Preview and unlock effects are added in the same pass, so an index means the same rarity
      // in both lists. The unlock mark is 20 units larger in each direction.
      icon->unlockPreviewEffects.emplace_back(Mark(*go, "PreviewEffect" + std::to_string(r), {150.0f, 180.0f}, {}, effectColours[r]));
      icon->unlockEffects.emplace_back(Mark(*go, "UnlockEffect" + std::to_string(r), {170.0f, 200.0f}, {}, effectColours[r]));
    }
    // The order in this list is the order on screen from left to right.
    box->_skillIcons.emplace_back(icon);
  }
  // One tooltip for the row, built after the icons so it stands over them: a tap on an icon shows
  // that skill's description there.
  InputDismissTooltip* tooltip = WidgetTemplates::DismissTooltip(root, "SkillTooltip", {0.0f, 140.0f}, {600.0f, 170.0f}, 24.0f);
  // The icons share one tooltip object, so a second tap reuses it rather than opening another
  // beside it.
  for (const auto& icon : box->_skillIcons)
    if (MinionSkillIcon* skill = icon.Get()) skill->_tooltip = tooltip;
}

void BuildProbabilityRow(engine::GameObject& root) {
  root.SetName("MinionGachaProbabilityItem");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({820.0f, 60.0f});
  UITemplates::Fill(root, ROW_COLOR);
  auto* row = root.AddComponent<MinionGachaProbabilityItem>();
  row->_currencyText = UITemplates::Label(root, "CurrencyText", {560.0f, 50.0f}, {-120.0f, 0.0f}, 26.0f);
  // The name column covers -400 to 160 and the rate column 160 to 400, so they touch at 160 and
  // stay within the 820 wide row.
  row->_rateText = UITemplates::Label(root, "RateText", {240.0f, 50.0f}, {280.0f, 0.0f}, 26.0f);
}

// ---------------------------------------------------------------- screens

ShopButtonComponent* DrawButton(engine::GameObject& parent, const std::string& name, float x) {
  // The caption stays empty because the title is filled in through ShopButtonComponent. The height
  // of -640 is fixed, so two buttons made with different x values line up.
  engine::Button* button = UITemplates::LabelledButton(parent, name, {360.0f, 130.0f}, {x, -640.0f}, ACCENT_COLOR, "", 30.0f);
  auto* shop = button->gameObject()->AddComponent<ShopButtonComponent>();
  shop->_button = button;
  shop->_titleText = button->GetComponentInChildren<engine::Text>(true);
  // Raises the title to make room for the price line, whose icon and text sit at y = -30.
  shop->_titleText.Get()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 25.0f});
  engine::Image* currency = ImageAt(*button->gameObject(), "CurrencyIcon", UiStyle::INLINE_ICON_SIZE, {-66.0f, -30.0f});
  shop->_currencyIcon = currency;
  // A tap on the price's icon opens where that currency comes from, not the draw.
  currency->SetRaycastTarget(true);
  // A button of its own on the icon, nested in the draw button, so the two can have different
  // click handlers.
  auto* source = currency->gameObject()->AddComponent<engine::Button>();
  source->SetTargetGraphic(currency);
  shop->_currencyIconButton = source;
  // The text covers x from -50 to 110, which puts it right of the currency icon centred at -66.
  shop->_costText = UITemplates::Label(*button->gameObject(), "CostText", {160.0f, 44.0f}, {30.0f, -30.0f}, 28.0f);
  return shop;
}

// Idle (its event lights the idle effect) until "IsFinished", then finish (its event shows the burst).
std::shared_ptr<engine::AnimatorController> GachaAnimator() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorParameter finished;
  finished.name = "IsFinished";
  // The conditions below refer to the parameter by this hash, so both places must use the same
  // name.
  finished.nameHash = engine::Animator::StringToHash(finished.name);
  finished.type = engine::AnimatorParameterType::Bool;
  controller->parameters = {finished};
  auto clip = [](const std::string& name, bool loop, const char* event, float at) {
    // Both clips show one and the same frame. What differs is the looping and the event, so the
    // visible change comes from the effects that the events switch on.
    engine::AnimationClip c;
    c.name = name;
    c.length = 1.0f;
    c.loop = loop;
    c.frames = {MinionScreenTemplates::GACHA_MACHINE_SPRITE};
    c.events.push_back(engine::AnimationEvent{at, event, 0.0f, 0, {}});
    // Each clip carries exactly one event: at 0.05 in the idle clip and at 0.3 in the finish clip,
    // both within the length of 1.
    return c;
  };
  controller->clips = {clip("MinionGacha_Idle", true, "InitializeAnimation", 0.05f),
                       clip("MinionGacha_Finish", false, "ActivateFinishVFXByRarity", 0.3f)};
  // The position matters: state i plays clip i, and the transitions name the states by index, so a
  // new state must keep all three lists in step.
  const char* names[] = {"Idle", "Finish"};
  for (int32_t i = 0; i < 2; ++i) {
    engine::AnimatorState state;
    state.name = names[i];
    state.nameHash = engine::Animator::StringToHash(names[i]);
    state.clip = i;
    controller->states.push_back(state);
  }
  auto transition = [](int32_t from, int32_t to, engine::AnimatorCondition::Mode mode) {
    engine::AnimatorCondition condition;
    condition.parameterHash = engine::Animator::StringToHash("IsFinished");
    condition.mode = mode;
    engine::AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = {condition};
    return t;
  };
  // The flag drives both directions: setting it leads from Idle to Finish, and clearing it leads
  // back to Idle, so the controller can serve one draw after another.
  controller->transitions = {transition(0, 1, engine::AnimatorCondition::Mode::If), transition(1, 0, engine::AnimatorCondition::Mode::IfNot)};
  return controller;
}

// Assembles the draw effect on one object: animator, panel component, dark background and tap
// button together, with the effect marks as children. The object is returned inactive.
MinionGachaEffectPanel* BuildEffectPanel(engine::GameObject& parent) {
  engine::GameObject* go = UITemplates::Element(parent, "MinionGachaEffectPanel", {1000.0f, 1500.0f});
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(GachaAnimator());
  auto* panel = go->AddComponent<MinionGachaEffectPanel>();
  panel->_effectAnimator = animator;
  // Covers the panel's whole area, so it can serve both as the dimming layer and as the surface
  // that takes the tap.
  engine::Image* catcher = UITemplates::Fill(*go, {0.0f, 0.0f, 0.0f, 0.7f}, true);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(catcher);
  // Starts locked, so a tap has no effect until the button is made interactable through
  // `_tapCatcherButton`.
  button->SetInteractable(false);
  panel->_tapCatcherButton = button;
  struct Fx {
    // Points at the panel's own field, so the loop below can both create the mark and store it
    // without a separate assignment per effect.
    MinionGachaEffectPanel::GO* field;
    const char* name;
    engine::Color colour;
  };
  const engine::Color white{1, 1, 1, 0.6f}, green{0.5f, 1, 0.4f, 0.6f}, blue{0.4f, 0.7f, 1, 0.6f}, purple{0.8f, 0.4f, 1, 0.6f},
      yellow{1, 0.9f, 0.3f, 0.6f}, red{1, 0.3f, 0.3f, 0.6f}, rainbow{1, 0.6f, 0.9f, 0.6f};
  // The finish effects are named by colour, the tap and glow effects by grade, with the same
  // colour standing for the same step. The glow row ends at Mythic, while finish and tap also have
  // a rainbow entry.
  const Fx effects[] = {
      {&panel->_finishVFXWhite, "FinishWhite", white}, {&panel->_finishVFXGreen, "FinishGreen", green},
      {&panel->_finishVFXBlue, "FinishBlue", blue}, {&panel->_finishVFXPurple, "FinishPurple", purple},
      {&panel->_finishVFXYellow, "FinishYellow", yellow}, {&panel->_finishVFXRed, "FinishRed", red},
      {&panel->_finishVFXRainbow, "FinishRainbow", rainbow}, {&panel->_tapVFXCommon, "TapCommon", white},
      {&panel->_tapVFXUncommon, "TapUncommon", green}, {&panel->_tapVFXRare, "TapRare", blue}, {&panel->_tapVFXEpic, "TapEpic", purple},
      {&panel->_tapVFXLegendary, "TapLegendary", yellow}, {&panel->_tapVFXMythic, "TapMythic", red},
      {&panel->_tapVFXTrascend, "TapTranscend", rainbow}, {&panel->_glowVFXCommon, "GlowCommon", white},
      {&panel->_glowVFXUncommon, "GlowUncommon", green}, {&panel->_glowVFXRare, "GlowRare", blue},
      {&panel->_glowVFXEpic, "GlowEpic", purple}, {&panel->_glowVFXLegendary, "GlowLegendary", yellow},
      {&panel->_glowVFXMythic, "GlowMythic", red}};
  // The marks share one size and centre, so they lie on top of each other and are told apart by
  // which of them is active.
  for (const Fx& fx : effects) *fx.field = Mark(*go, fx.name, {700.0f, 700.0f}, {}, fx.colour);
  // Done last, when the fields are filled, so the panel stays out of sight until a draw activates
  // it.
  go->SetActive(false);
  return panel;
}

// Builds the draw page: the machine picture, the two draw buttons, the skip toggle, the mode
// switch and the links to odds, pass and shop, with the effect panel over them.
MinionGachaShop* BuildGachaTab(engine::GameObject& body) {
  engine::GameObject* tab = UITemplates::Element(body, "MinionGachaShop", {1000.0f, 1500.0f}, {0.0f, -120.0f});
  auto* shop = tab->AddComponent<MinionGachaShop>();
  UITemplates::WithSprite(ImageAt(*tab, "GachaMachine", {600.0f, 600.0f}, {0.0f, 200.0f}), MinionScreenTemplates::GACHA_MACHINE_ART);
  // At -220 and 220 the 360 wide buttons cover -400 to -40 and 40 to 400, leaving a gap of 80 in
  // the middle.
  shop->_recruitButton = DrawButton(*tab, "OneGachaButton", -220.0f);
  shop->_multiRecruitButton = DrawButton(*tab, "TenGachaButton", 220.0f);
  shop->_oneGachaRedDot = Badge(*shop->_recruitButton.Get()->gameObject());
  shop->_tenGachaRedDot = Badge(*shop->_multiRecruitButton.Get()->gameObject());
  // Reuses the lock toggle's structure; the name is changed right after, and the tick gets another
  // picture below.
  shop->_skipToggle = LockToggle(*tab, {-420.0f, -480.0f});
  shop->_skipToggle.Get()->gameObject()->SetName("SkipToggle");
  // Skipping is a choice to tick, not a lock.
  if (auto* tick = dynamic_cast<engine::Image*>(shop->_skipToggle.Get()->graphic())) {
    // White leaves the checkmark in its own colours instead of the tint the toggle came with.
    UITemplates::WithSprite(tick, UITemplates::CHECKMARK_SPRITE)->SetColor(engine::Color::White());
  }
  // Spans -380 to -180, directly to the right of the toggle centred at -420.
  UITemplates::Label(*tab, "SkipLabel", {200.0f, 50.0f}, {-280.0f, -480.0f}, 26.0f)->SetText(LocalizationManager::GetLocalizedText("minion_gacha_skip"));
  // The way to the draw's odds says so in words, as the chip gacha's does.
  shop->_probabilityButton = UITemplates::LabelledButton(*tab, "ProbabilityButton", {150.0f, 80.0f}, {400.0f, 640.0f}, BUTTON_COLOR,
                                                         LocalizationManager::GetLocalizedText("gacha_odds_button"), 30.0f);
  // The normal / pickup switch; draws use the one drop table in either mode.
  auto* modes = tab->AddComponent<MinionGachaToggleButtons>();
  // The two mode buttons are 200 wide at -110 and 110, so 20 units remain between them.
  modes->_normalButton = UITemplates::LabelledButton(*tab, "NormalModeButton", {200.0f, 70.0f}, {-110.0f, 730.0f}, BUTTON_COLOR,
                                                      LocalizationManager::GetLocalizedText("minion_gacha_normal"), 26.0f);
  modes->_pickupButton = UITemplates::LabelledButton(*tab, "PickupModeButton", {200.0f, 70.0f}, {110.0f, 730.0f}, BUTTON_COLOR,
                                                      LocalizationManager::GetLocalizedText("minion_gacha_pickup"), 26.0f);
  // These are the frames of the two buttons, handed over separately so that the switch can restyle
  // them.
  modes->_normalButtonImage = modes->_normalButton.Get()->gameObject()->GetComponent<engine::Image>();
  modes->_pickupButtonImage = modes->_pickupButton.Get()->gameObject()->GetComponent<engine::Image>();
  shop->_passButton = UITemplates::LabelledButton(*tab, "PassButton", {150.0f, 90.0f}, {-400.0f, 640.0f}, BUTTON_COLOR,
                                                     LocalizationManager::GetLocalizedText("minion_gacha_pass"), 28.0f);
  shop->_passRedDot = Badge(*shop->_passButton.Get()->gameObject());
  shop->_shopButton = UITemplates::LabelledButton(*tab, "ShopButton", {150.0f, 90.0f}, {-230.0f, 640.0f}, BUTTON_COLOR,
                                                     LocalizationManager::GetLocalizedText("minion_gacha_shop"), 28.0f);
  shop->_shopRedDot = Badge(*shop->_shopButton.Get()->gameObject());
  // The tab's mode animation reports its end through the relay.
  shop->_animationInvoke = tab->AddComponent<AnimationInvoke>();
  // Built last so that its dark layer covers the buttons of the tab while it is active.
  shop->_effectPanel = BuildEffectPanel(*tab);
  return shop;
}

// Builds the collection page: two slots with a preview, name and stars at the top, the edit and
// detail buttons under them, and an icon grid below.
MinionManagement* BuildManagementTab(engine::GameObject& body) {
  engine::GameObject* tab = UITemplates::Element(body, "MinionManagement", {1000.0f, 1500.0f}, {0.0f, -120.0f});
  auto* panel = tab->AddComponent<MinionManagement>();
  // Each pass adds one entry to `minionInfos` and one to `_plusObjects`, so the slot number is a
  // valid index into both lists and they must keep growing together.
  for (int slot = 0; slot < 2; ++slot) {
    const float x = slot == 0 ? -250.0f : 250.0f;
    engine::GameObject* go = UITemplates::Element(*tab, "MinionInfomation_" + std::to_string(slot), {420.0f, 420.0f}, {x, 500.0f});
    UITemplates::Fill(*go, ROW_COLOR);
    auto* info = go->AddComponent<MinionInfomation>();
    info->mpRenderer = Preview(*go, {300.0f, 300.0f}, {0.0f, 40.0f});
    info->nameText = UITemplates::Label(*go, "NameText", {400.0f, 44.0f}, {0.0f, -140.0f}, 28.0f);
    info->starImages = StarRow(*go, "Stars", {0.0f, -185.0f}, 30.0f);
    info->starSprite = ResourceUtility::LoadSprite(MinionScreenTemplates::STAR_FULL_SPRITE);
    info->emptyStarSprite = ResourceUtility::LoadSprite(MinionScreenTemplates::STAR_EMPTY_SPRITE);
    panel->minionInfos.emplace_back(info);
    // Has the same centre as the preview and is created after it, so it appears over the middle of
    // the picture.
    panel->_plusObjects.emplace_back(Mark(*go, "Plus", {120.0f, 120.0f}, {0.0f, 40.0f}, MARK_COLOR, true));
  }
  // The caption is empty because the button has two looks: the panel receives its image, its text
  // and a sprite for the normal and the editing state.
  panel->_editButton = SoundButton(*tab, "EditButton", {220.0f, 80.0f}, {-380.0f, 230.0f}, BUTTON_COLOR, "", 28.0f);
  panel->_editButtonImage = panel->_editButton.Get()->gameObject()->GetComponent<engine::Image>();
  panel->_editButtonText = panel->_editButton.Get()->GetComponentInChildren<engine::Text>(true);
  panel->_normalSprite = ResourceUtility::LoadSprite(MinionScreenTemplates::EDIT_NORMAL_SPRITE);
  panel->_editingSprite = ResourceUtility::LoadSprite(MinionScreenTemplates::EDIT_EDITING_SPRITE);
  panel->detailPopupButton = UITemplates::LabelledButton(*tab, "DetailButton", {220.0f, 80.0f}, {380.0f, 230.0f}, BUTTON_COLOR,
                                                              LocalizationManager::GetLocalizedText("minion_detail"), 28.0f);
  engine::GameObject* grid = UITemplates::Element(*tab, "Content", {980.0f, 1000.0f}, {0.0f, -320.0f});
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  // Equals the size that BuildIcon gives its root, so an icon fills its cell exactly.
  layout->cellSize = {CELL_SIZE, CELL_SIZE + 30.0f};
  layout->spacing = {16.0f, 16.0f};
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  // Six columns with 16 between them need six cells plus 80 units, so they fit the 980 wide grid
  // as long as CELL_SIZE is at most 150.
  layout->constraintCount = 6;
  layout->childAlignment = engine::Alignment::Top;
  panel->_contentRoot = grid->transform();
  // RegisterAll registers the icon before the main screen, which this lookup depends on.
  panel->_iconPrefab = engine::Templates::Find(ICON_PATH);
  return panel;
}

// Puts the two tab pages at the same place on the body and stores their parts in MinionMainUI,
// which receives the tab buttons, frames, icons, labels and badges for switching.
void BuildMainUI(engine::GameObject& root) {
  ScreenRoot(root, "MinionMainUI");
  // A page of the HQ tab over the headquarters it opens from: the tab bar stays in reach under it,
  // its rows stand on the page under the title band, drawn large enough to fill it.
  const UITemplates::TabPageParts page =
      UITemplates::TabPage(root, LocalizationManager::GetLocalizedText("headquarter_minion"), PANEL_COLOR);
  engine::GameObject* body = UITemplates::ScaledTabPageRows(page, "Body", {1040.0f, 1900.0f});
  auto* screen = root.AddComponent<MinionMainUI>();
  screen->_topCurrencyBox = WidgetTemplates::CurrencyBar(*body, {0.0f, 900.0f});
  // The zero position is a placeholder; TabPageCloseButton puts the button in its place on the
  // page.
  screen->_closeButton = SoundButton(*body, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::TabPageCloseButton(page, *screen->_closeButton);
  // Shared by both IconTab calls below, so the results of the first must be copied into the screen
  // before the second overwrites them.
  engine::Image* bg = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* text = nullptr;
  // The tabs stand a gap under the currency bar, the elite bonus a gap under them.
  screen->_GachaTab = IconTab(*body, "GachaTabButton", {-160.0f, 790.0f}, LocalizationManager::GetLocalizedText("minion_tab_gacha"),
                          MinionScreenTemplates::GACHA_MACHINE_ART, &bg, &icon, &text);
  screen->_gachaTabBgImage = bg;
  screen->_gachaTabIcon = icon;
  screen->_gachaTabText = text;
  screen->_gachaTabRedDot = Badge(*screen->_GachaTab.Get()->gameObject());
  screen->_ManagementTab = IconTab(*body, "ManagementTabButton", {160.0f, 790.0f}, LocalizationManager::GetLocalizedText("minion_tab_management"),
                               MinionScreenTemplates::MANAGEMENT_TAB_SPRITE, &bg, &icon, &text);
  screen->_managementTabBgImage = bg;
  screen->_managementTabIcon = icon;
  screen->_managementTabText = text;
  screen->_managementTabRedDot = Badge(*screen->_ManagementTab.Get()->gameObject());
  // Its top edge is at 735 and the tabs end at 745, a gap of 10. It hangs on the body rather than
  // on a tab page, so switching pages does not hide it by itself.
  engine::GameObject* bonus = UITemplates::Element(*body, "EliteBonusTotal", {400.0f, 60.0f}, {-300.0f, 705.0f});
  screen->_minionEliteBonusTotalRoot = bonus;
  screen->_gachaShop = BuildGachaTab(*body);
  MinionManagement* management = BuildManagementTab(*body);
  // The text belongs to the management panel while its root is held by the screen, so the two
  // components share this element.
  management->_eliteBonusText = UITemplates::Label(*bonus, "EliteBonusText", {400.0f, 60.0f}, {}, 28.0f);
  screen->_minionManagement = management;
  // Both pages occupy the same area; with this one inactive the screen starts on the gacha page.
  management->gameObject()->SetActive(false);
}

// Arranges the upgrade screen from top to bottom: name, grade and race, preview with arrows at its
// sides, scrolling boxes, cost, action button and the two mode tabs.
void BuildUpgradeUI(engine::GameObject& root) {
  ScreenRoot(root, "MinionUpgradeUI");
  engine::GameObject* body = PanelBody(root, "Body", {1040.0f, 1900.0f});
  auto* screen = root.AddComponent<MinionUpgradeUI>();
  screen->closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  // Needs the same size as the panel body above, since the corner is worked out from it; a resized
  // body has to be changed in both places.
  UITemplates::CornerCloseButton(*screen->closeButton, {1040.0f, 1900.0f});
  screen->minionNameText = UITemplates::Label(*body, "MinionNameText", {600.0f, 60.0f}, {0.0f, 870.0f}, 38.0f);
  screen->minionGradeBG = ImageAt(*body, "GradeFrame", {240.0f, 50.0f}, {-150.0f, 800.0f});
  // Has the same rectangle as the grade frame and is created after it, so the text lies on the
  // frame. The race pair below is built the same way.
  screen->minionGradeText = UITemplates::Label(*body, "GradeText", {240.0f, 50.0f}, {-150.0f, 800.0f}, 26.0f);
  screen->minionRaceBG = ImageAt(*body, "RaceFrame", {240.0f, 50.0f}, {150.0f, 800.0f});
  screen->minionRaceText = UITemplates::Label(*body, "RaceText", {240.0f, 50.0f}, {150.0f, 800.0f}, 26.0f);
  screen->minionDisplay = Preview(*body, {420.0f, 420.0f}, {0.0f, 540.0f});
  screen->prevMinionButton = UITemplates::LabelledButton(*body, "PreviousButton", {90.0f, 120.0f}, {-420.0f, 540.0f}, ROW_COLOR, "<", 40.0f);
  screen->nextMinionButton = UITemplates::LabelledButton(*body, "NextButton", {90.0f, 120.0f}, {420.0f, 540.0f}, ROW_COLOR, ">", 40.0f);
  engine::RectTransform* content = nullptr;
  // `content` is filled by this call and is the parent for the boxes; `_scrollRect` is the view
  // that moves it.
  screen->_scrollRect = MinionScreenTemplates::ScrollColumn(*body, {900.0f, 820.0f}, {0.0f, -60.0f}, &content);
  screen->content = content;
  // The three box templates must be registered before this screen is built, or the lookups find
  // nothing to hand over.
  screen->minionLevelBoxPrefab = engine::Templates::Find(LEVEL_BOX_PATH);
  screen->minionStatBoxPrefab = engine::Templates::Find(STAT_BOX_PATH);
  screen->minionSkillBoxPrefab = engine::Templates::Find(SKILL_BOX_PATH);

  // Covers y from -620 to -500, which leaves 30 units to the scroll view above and 20 to the
  // action button below.
  screen->_costBox = MinionScreenTemplates::CostBox(*body, {0.0f, -560.0f});

  // One button serves both modes, so it has no caption of its own and its label is handed to the
  // screen.
  engine::Button* action = UITemplates::LabelledButton(*body, "ActionButton", {420.0f, 120.0f}, {0.0f, -700.0f}, ACCENT_COLOR, "", 34.0f);
  screen->upgradeButton = action;
  screen->upButtonText = action->GetComponentInChildren<engine::Text>(true);
  screen->_upgradeButtonRedDot = Badge(*action->gameObject());
  // Reused for both tabs, so the first tab's frame and label are stored before the second Tab
  // call.
  engine::Image* bg = nullptr;
  engine::Text* text = nullptr;
  screen->upgradeTab = Tab(*body, "LevelUpTabButton", {-200.0f, -850.0f}, LocalizationManager::GetLocalizedText("minion_levelup"), &bg, &text);
  screen->upgradeTabBgImage = bg;
  screen->upgradeTabIcon = TabIcon(*screen->upgradeTab.Get(), MinionScreenTemplates::LEVEL_UP_TAB_ICON_SPRITE);
  screen->upgradeTabText = text;
  screen->rankupTab = Tab(*body, "PromotionTabButton", {200.0f, -850.0f}, LocalizationManager::GetLocalizedText("rank_up"), &bg, &text);
  screen->rankupTabBgImage = bg;
  screen->rankupTabIcon = TabIcon(*screen->rankupTab.Get(), MinionScreenTemplates::PROMOTE_TAB_ICON_SPRITE);
  screen->rankupTabText = text;
  screen->_rankupTabRedDot = Badge(*screen->rankupTab.Get()->gameObject());
}

// Builds the popup's panel, title and content column. No canvas group is set here, because
// MinionResultPopup::OnCreate finds or adds the one on the root and adds the one on the panel.
void BuildResultPopup(engine::GameObject& root) {
  ScreenRoot(root, "MinionResultPopup");
  engine::Button* background = nullptr;
  // PanelBody also returns the button behind the panel, which becomes the popup's tap area for
  // skipping and closing.
  engine::GameObject* panel = PanelBody(root, "MainPanel", {UiStyle::DIALOG_WIDTH, 900.0f}, &background);
  auto* popup = root.AddComponent<MinionResultPopup>();
  popup->_backgroundButton = background;
  popup->_mainPanel = panel->GetComponent<engine::RectTransform>();
  popup->_titleText = UITemplates::Label(*panel, "TitleText", {800.0f, 70.0f}, {0.0f, 380.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_contentRoot = VerticalColumn(*panel, "Content", {860.0f, 720.0f}, {0.0f, -40.0f});
  // Taken from the registered templates and copied into the popup's fields; the popup skips the
  // boxes for which its field is empty.
  popup->_statBoxPrefab = engine::Templates::Find(STAT_BOX_PATH);
  popup->_skillBoxPrefab = engine::Templates::Find(SKILL_BOX_PATH);
}

// Builds a dialog with a masked list whose rows are instances of the probability row template, and
// two ways to close it: the corner button and the background.
void BuildProbabilityPopup(engine::GameObject& root) {
  ScreenRoot(root, "MinionGachaProbabilityPopup");
  engine::Button* background = nullptr;
  engine::GameObject* body = PanelBody(root, "Body", {UiStyle::DIALOG_WIDTH, 1200.0f}, &background);
  auto* popup = root.AddComponent<MinionGachaProbabilityPopup>();
  popup->_backgroundCloseButton = background;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1200.0f});
  UITemplates::Label(*body, "TitleText", {700.0f, 60.0f}, {0.0f, 550.0f}, 34.0f)
      ->SetText(LocalizationManager::GetLocalizedText("minion_gacha_odds_title"));
  engine::GameObject* view = UITemplates::Element(*body, "ScrollView", {860.0f, 1000.0f}, {0.0f, -40.0f});
  // Cuts off rows that reach beyond the 1000 high view while the list scrolls.
  view->AddComponent<engine::RectMask2D>();
  engine::RectTransform* content = VerticalColumn(*view, "Content", {840.0f, 1000.0f}, {});
  auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
  // Lets the column grow with its rows. With a fixed height the scroll view would have no overflow
  // to move through.
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->SetContent(content);
  popup->_scrollRect = scroll;
  popup->_slotPrefab = engine::Templates::Find(PROBABILITY_ROW_PATH);
}

void BuildAllStatPopup(engine::GameObject& root) {
  ScreenRoot(root, "AllStatPopup");
  engine::Button* background = nullptr;
  engine::GameObject* body = PanelBody(root, "Body", {UiStyle::DIALOG_WIDTH, 1000.0f}, &background);
  auto* popup = root.AddComponent<AllStatPopup>();
  popup->_backgroundButton = background;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X", 32.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1000.0f});
  popup->_titleText = UITemplates::Label(*body, "TitleText", {700.0f, 60.0f}, {0.0f, 450.0f}, 34.0f);
  popup->_contentRoot = VerticalColumn(*body, "Content", {860.0f, 820.0f}, {0.0f, -40.0f});
  // This row comes from the chip screens, which is why RegisterSharedBoxes calls RegisterEffectRow
  // before it registers this popup.
  popup->_statItemPrefab = engine::Templates::Find(ChipScreenTemplates::EFFECT_ROW_PATH);
}

}  // namespace
}  // namespace minion_layout

using namespace minion_layout;  // NOLINT(google-build-using-namespace)

// Registers the parts that can be used without the rest of the minion screens. It is safe to
// repeat because RegisterOnce guards the paths, and RegisterAll calls it too. The order counts:
// the text rows come before the stat box that looks them up.
void MinionScreenTemplates::RegisterSharedBoxes() {
  ChipScreenTemplates::RegisterEffectRow();
  UITemplates::RegisterOnce(MinionScreenTemplates::UPGRADE_TEXT_PATH,
                            [](engine::GameObject& root) { BuildStatRow(root, "MinionUpgradeText"); });
  UITemplates::RegisterOnce(MinionScreenTemplates::UNLOCK_PREVIEW_TEXT_PATH,
                            [](engine::GameObject& root) { BuildStatRow(root, "MinionUnlockPreviewText"); });
  UITemplates::RegisterOnce(STAT_BOX_PATH, BuildStatBox);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<AllStatPopup>(), BuildAllStatPopup);
}

// Builds two cost slots side by side, covering -420 to -40 and 40 to 420, with a centred text in
// the same place for the case without a cost.
MinionCostBox* MinionScreenTemplates::CostBox(engine::GameObject& parent, engine::Vector2 position) {
  engine::GameObject* costGo = UITemplates::Element(parent, "MinionCostBox", {900.0f, 120.0f}, position);
  auto* cost = costGo->AddComponent<MinionCostBox>();
  cost->cost1Component = WidgetTemplates::CostSlot(*costGo, "Cost1", {380.0f, 80.0f}, {-230.0f, 0.0f});
  cost->cost2Component = WidgetTemplates::CostSlot(*costGo, "Cost2", {380.0f, 80.0f}, {230.0f, 0.0f});
  engine::Text* max = UITemplates::Label(*costGo, "MaxText", {600.0f, 60.0f}, {}, 32.0f);
  max->SetText("MAX");
  // Starts hidden, so the slots show first; the component gets the object in `maxTextBox` to
  // switch it on.
  max->gameObject()->SetActive(false);
  cost->maxTextBox = max->gameObject();
  return cost;
}

// Returns a vertical scroll view and, through `content`, the column to put the rows in. Callers
// that do not need the column may pass null.
engine::ScrollRect* MinionScreenTemplates::ScrollColumn(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position,
                                                        engine::RectTransform** content) {
  engine::GameObject* view = UITemplates::Element(parent, "ScrollView", size, position);
  view->AddComponent<engine::RectMask2D>();
  // The column is 20 units narrower than the view: a 900 wide view gets an 880 wide column.
  engine::RectTransform* column = VerticalColumn(*view, "Content", {size.x - 20.0f, size.y}, {});
  auto* fitter = column->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  // Clamped stops the list at its ends instead of letting it be dragged beyond them.
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll->SetContent(column);
  if (content != nullptr) *content = column;
  return scroll;
}

// Collects one entry per minion and registers the matching preview template on the way. Without a
// manager the result is an empty registry, not null, so callers can assign it without a check.
std::shared_ptr<const MinionUIPrefabRegistrySO> MinionScreenTemplates::PreviewRegistry() {
  auto registry = std::make_shared<MinionUIPrefabRegistrySO>();
  auto* manager = FindManagerQuietly<MinionManager>();
  if (manager == nullptr) return registry;
  for (const MinionManager::DataPtr& data : manager->GetAllMinionData()) {
    // Ids below 1 are left out because MinionPreview::ShowPreview takes such an id as a request to
    // hide.
    if (!data || data->id < 1) continue;
    const int32_t id = data->id;
    MinionUIPrefabEntry entry;
    entry._minionId = id;
    // The id makes the path unique, so RegisterOnce keeps one template per minion even when
    // several previews ask for a registry.
    entry._prefab = engine::Format(PREVIEW_PATH_FORMAT, id);
    // The id is captured by value, because the builder can outlive this pass of the loop.
    UITemplates::RegisterOnce(entry._prefab, [id](engine::GameObject& root) { minion_layout::BuildMinionPreview(root, id); });
    // The entry is moved only after its path was used for the registration, since it is no longer
    // usable afterwards.
    registry->_entries.push_back(std::move(entry));
  }
  return registry;
}

// Makes the minion screens available by path. Repeated calls are fine because each registration
// goes through a Once function.
void MinionScreenTemplates::RegisterAll() {
  // Rows and boxes first: the screens look their templates up as they are built.
  UITemplates::RegisterOnce(ICON_PATH, BuildIcon);
  UITemplates::RegisterOnce(LEVEL_BOX_PATH, BuildLevelBox);
  // Has to come before the upgrade screen and the result popup, which both look up the stat box.
  RegisterSharedBoxes();
  UITemplates::RegisterOnce(SKILL_BOX_PATH, BuildSkillBox);
  UITemplates::RegisterOnce(PROBABILITY_ROW_PATH, BuildProbabilityRow);
  // The headquarter hub opens the minion screen by its name.
  UITemplates::RegisterScreenOnce<MinionMainUI>(BuildMainUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<MinionUpgradeUI>(), BuildUpgradeUI);
  // Depends on the stat box and the skill box registered above.
  UITemplates::RegisterOnce(UITemplates::ScreenPath<MinionResultPopup>(), BuildResultPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<MinionGachaProbabilityPopup>(), BuildProbabilityPopup);
}

}  // namespace game
