#include "game/battle/hud/HudTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/battle/hud/GameUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/battle/cards/ui/LevelUI.h"
#include "game/battle/hud/EliteHealthBar.h"
#include "game/battle/hud/EnemyInfoUI.h"
#include "engine/ui/UiCheck.h"
#include "game/battle/hud/MarineGuideUI.h"
#include "game/battle/hud/PresentationTemplates.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/modes/horde/HordeBuffIconComponent.h"

namespace game {

namespace {

using engine::Vector2;

// Bars and counters stand on solid plates: what walks under them never shows through.
constexpr engine::Color HUD_PANEL_COLOR{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Color HUD_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
// A bar is drawn in three layers: a sunken track tinted by the bar's background colour, a tube of
// fill tinted by its colour inside the track's rim, and the rim over both, with the figure on top.
constexpr const char* BAR_TRACK_SPRITE = "Sprites/UI/Battle/bar_track";
constexpr const char* BAR_FILL_SPRITE = "Sprites/UI/Battle/bar_fill";
constexpr const char* BAR_RIM_SPRITE = "Sprites/UI/Battle/bar_rim";
// The inset of the fill inside the rim, in the HUD's units.
constexpr float BAR_FILL_INSET = 7.0f;
// The Vordan's health tube in three deep shades, so its white figure reads on every one of them.
constexpr engine::Color BASE_HEALTH_HIGH_COLOR{0.18f, 0.6f, 0.25f, 1.0f};
constexpr engine::Color BASE_HEALTH_MEDIUM_COLOR{0.78f, 0.48f, 0.04f, 1.0f};
constexpr engine::Color BASE_HEALTH_LOW_COLOR{0.8f, 0.15f, 0.15f, 1.0f};
// The plate and the glyph of the drag guide.
constexpr const char* HINT_PLATE_SPRITE = "Sprites/UI/Battle/hint_plate";
constexpr const char* DRAG_ICON_SPRITE = "Sprites/UI/Battle/icon_drag";
// The glyphs of the selected-cards button and of the priority-target switch.
constexpr const char* CARDS_ICON_SPRITE = "Sprites/UI/Battle/icon_cards";
constexpr const char* TARGET_ICON_SPRITE = "Sprites/UI/Battle/icon_target";
constexpr int32_t HORDE_ICON_COUNT = 3;
// The font of the labels on the HUD's full-width bars (health, shield, level), large enough to
// read at a glance on a phone.
constexpr float BAR_FONT_SIZE = 50.0f;
// The heart before the Vordan's health figure: a warm red that stands off its green, amber or red fill.
constexpr engine::Color HEALTH_ICON_TINT{1.0f, 0.42f, 0.5f, 1.0f};
// The shield before the shield's figure, drawn in its own steel blue.
constexpr const char* SHIELD_ICON_SPRITE = "Sprites/UI/Battle/icon_shield";
// The stopwatch before the battle's clock, in the clock's own pale blue.
constexpr const char* CLOCK_ICON_SPRITE = "Sprites/UI/Battle/icon_clock";
constexpr engine::Color CLOCK_TINT{0.8f, 0.88f, 1.0f, 1.0f};
// The pause and speed buttons carry a glyph instead of a word: two bars, and one arrow more for
// each faster speed (the speed button takes the glyph of its speed class).
constexpr const char* PAUSE_BUTTON_SPRITE = "Sprites/UI/Battle/pause";
constexpr const char* SPEED_BUTTON_SPRITE_PREFIX = "Sprites/UI/Battle/speed_";
constexpr int32_t SPEED_CLASS_COUNT = 4;
// The height of the HUD's head along the top edge (the canvas reaches 1520 above its centre) and
// the row of the horde's buff icons under the level and boss bars.
constexpr float HEAD_HEIGHT = 200.0f;
constexpr float COUNTER_Y = 1105.0f;
// The stage name's line in the head, which a mode's counter takes while it is shown.
constexpr float STAGE_NAME_Y = 1452.0f;
constexpr Vector2 COUNTER_SIZE{680.0f, 66.0f};
// The level bar hangs under the head: its height and how far its centre lies below the head.
constexpr float LEVEL_BAR_HEIGHT = 56.0f;
constexpr float LEVEL_BAR_DROP = 34.0f;


engine::Image* HudImage(engine::GameObject& object, engine::Color color) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

// A bar: a panel with its background, a slider whose fill grows with the value, and a label.
struct Bar {
  engine::GameObject* panel;
  engine::Image* background;
  engine::Slider* slider;
  engine::Image* fill;
  engine::Text* text;
};

engine::Image* SlicedHudImage(engine::GameObject& object, const char* sprite, engine::Color color) {
  engine::Image* image = HudImage(object, color);
  image->SetSprite(ResourceUtility::LoadSprite(sprite));
  image->SetType(engine::Image::Type::Sliced);
  return image;
}

engine::GameObject* StretchedChild(engine::GameObject& parent, const char* name, float inset = 0.0f) {
  engine::GameObject* child = engine::GameObject::Create(name, parent.transform());
  child->AddComponent<engine::RectTransform>()->Stretch(inset, inset, inset, inset);
  return child;
}

Bar MakeBar(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize) {
  Bar bar{};
  bar.panel = UITemplates::Element(parent, name, size, position);
  bar.background = SlicedHudImage(*bar.panel, BAR_TRACK_SPRITE, HUD_PANEL_COLOR);
  bar.slider = bar.panel->AddComponent<engine::Slider>();
  bar.slider->SetInteractable(false);
  // The fill grows inside an area inset from the rim, so an empty bar shows the track alone.
  engine::GameObject* area = StretchedChild(*bar.panel, "FillArea", BAR_FILL_INSET);
  engine::GameObject* fill = StretchedChild(*area, "Fill");
  bar.fill = SlicedHudImage(*fill, BAR_FILL_SPRITE, engine::Color::White());
  bar.slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  SlicedHudImage(*StretchedChild(*bar.panel, "Rim"), BAR_RIM_SPRITE, engine::Color::White());
  bar.text = UITemplates::Label(*bar.panel, "Text", size, {}, fontSize * 0.8f);
  return bar;
}

// A picture just before a bar's figure that says what the figure counts, the pair about the bar's
// middle; the picture takes the bar's height less a small margin.
void FigureIcon(Bar& bar, const char* name, const char* sprite, engine::Color tint) {
  const engine::RectTransform* panel = bar.panel->GetComponent<engine::RectTransform>();
  const float height = panel != nullptr ? panel->sizeDelta().y : 64.0f;
  const float side = height - 12.0f;
  engine::Image* icon = HudImage(*UITemplates::Element(*bar.panel, name, {side, side}, {-120.0f, 0.0f}), tint);
  icon->SetSprite(ResourceUtility::LoadSprite(sprite));
  icon->SetPreserveAspect(true);
  if (auto* rect = bar.text->gameObject()->GetComponent<engine::RectTransform>()) {
    rect->SetSizeDelta({400.0f, height});
    rect->SetAnchoredPosition({115.0f, 0.0f});
  }
  bar.text->SetAlignment(engine::TextAlignment::Left);
}

// The HUD's buttons wear the game's button frame, tinted the HUD's blue.
engine::Button* MakeHudButton(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position,
                           const char* label, engine::Image** image) {
  engine::Button* button = UITemplates::LabelledButton(parent, name, size, position, HUD_BUTTON_COLOR, label, 40.0f);
  *image = button->GetComponent<engine::Image>();
  return button;
}

// A glyph on a HUD button, in its own colours.
engine::Image* ButtonGlyph(engine::Button& button, const std::string& sprite, Vector2 size, Vector2 position) {
  engine::Image* glyph = HudImage(*UITemplates::Element(*button.gameObject(), "Icon", size, position), engine::Color::White());
  glyph->SetSprite(ResourceUtility::LoadSprite(sprite));
  glyph->SetPreserveAspect(true);
  return glyph;
}

constexpr Vector2 GLYPH_BUTTON_SIZE{140.0f, 112.0f};
constexpr Vector2 CAPTION_BUTTON_SIZE{200.0f, 112.0f};

// A HUD button that shows a glyph on its frame, with no caption; `glyph` is the glyph's image.
engine::Button* MakeGlyphButton(engine::GameObject& parent, const char* name, Vector2 position, const std::string& sprite,
                                engine::Image** glyph) {
  engine::Image* frame = nullptr;
  engine::Button* button = MakeHudButton(parent, name, GLYPH_BUTTON_SIZE, position, "", &frame);
  if (auto* caption = button->transform()->Find("Text")) caption->gameObject()->SetActive(false);
  *glyph = ButtonGlyph(*button, sprite, {110.0f, 88.0f}, {0.0f, 4.0f});
  return button;
}

// A HUD button with its glyph on the left and its word beside it.
engine::Button* MakeCaptionButton(engine::GameObject& parent, const char* name, Vector2 position, const std::string& sprite,
                                  const char* label, engine::Image** image) {
  engine::Button* button = MakeHudButton(parent, name, CAPTION_BUTTON_SIZE, position, label, image);
  ButtonGlyph(*button, sprite, {64.0f, 64.0f}, {-56.0f, 4.0f});
  if (auto* caption = button->transform()->Find("Text")) {
    auto* rect = caption->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({118.0f, 80.0f});
    rect->SetAnchoredPosition({34.0f, 4.0f});
    // Beside the glyph, at the least size a phone player reads.
    if (auto* text = caption->GetComponent<engine::Text>()) text->SetFontSize(UITemplates::MIN_FONT_SIZE);
  }
  return button;
}

// Shown, it takes the place of another element in the layout: that one hides while this one is
// shown and comes back when this one hides.
class StandsInPlaceOf : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _replaced;

  void OnEnable() override {
    if (engine::GameObject* replaced = _replaced.Get()) replaced->SetActive(false);
  }
  void OnDisable() override {
    if (engine::GameObject* replaced = _replaced.Get()) replaced->SetActive(true);
  }
};

// A mode's counter, on the stage name's line in the head: while it is shown it stands in the
// name's place, so it never lies over the field where enemies walk in. With a caption key the
// caption reads on the left and the figure on the right; without one the figure's own text says
// what it counts.
engine::GameObject* MakeCounterPanel(engine::GameObject& root, const char* name, engine::Text** text,
                                     engine::GameObject& stageName, const char* captionKey = nullptr) {
  engine::GameObject* panel = UITemplates::Element(root, name, COUNTER_SIZE, {0.0f, STAGE_NAME_Y});
  panel->AddComponent<StandsInPlaceOf>()->_replaced = engine::Ref<engine::GameObject>(&stageName);
  if (captionKey == nullptr) {
    *text = UITemplates::Label(*panel, "Text", COUNTER_SIZE, {}, 44.0f);
    (*text)->SetBestFit(true, 30.0f);
    return panel;
  }
  // The caption ends and the figure begins at one point, so they read as one line however long
  // the figure is.
  engine::Text* caption = UITemplates::Label(*panel, "CaptionText", {250.0f, 60.0f}, {-215.0f, 0.0f}, 34.0f);
  caption->SetText(LocalizationManager::GetLocalizedText(captionKey));
  caption->SetBestFit(true, 26.0f);
  caption->SetColor({0.75f, 0.8f, 0.9f, 1.0f});
  caption->SetAlignment(engine::TextAlignment::Right);
  // The figure's box ends short of the head's right buttons, so a long figure with its record mark
  // shrinks instead of running up to them.
  *text = UITemplates::Label(*panel, "Text", {385.0f, 60.0f}, {122.5f, 0.0f}, 42.0f);
  (*text)->SetBestFit(true, 28.0f);
  (*text)->SetAlignment(engine::TextAlignment::Left);
  return panel;
}

// The enemy information view: anchored to the screen's left edge, sliding in from outside it.
EnemyInfoUI* MakeEnemyInfo(engine::GameObject& root) {
  // A compact card along the top-left edge under the HUD's bars, framed and solid like the game's
  // popups, so what walks behind it never shows through its words.
  // Room for a description of two short sentences on three lines.
  constexpr Vector2 ENEMY_INFO_SIZE{620.0f, 200.0f};
  engine::GameObject* view = UITemplates::Element(root, "EnemyInfo", ENEMY_INFO_SIZE);
  auto* rect = view->GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  rect->SetPivot({0.0f, 0.5f});
  // Just under the head's level bar, clear over the title band of the level-up choice that opens
  // over the battle, so the card is never cut by it.
  constexpr float LEVEL_BAR_FOOT = 1520.0f - HEAD_HEIGHT - LEVEL_BAR_DROP - LEVEL_BAR_HEIGHT / 2.0f;
  rect->SetAnchoredPosition({10.0f, LEVEL_BAR_FOOT - UiStyle::SPACING - ENEMY_INFO_SIZE.y / 2.0f});
  UITemplates::PopupFrame(view->AddComponent<engine::Image>());
  auto* sprite = HudImage(*UITemplates::Element(*view, "EnemySprite", {116.0f, 116.0f}, {-222.0f, 0.0f}), engine::Color::White());
  // The words and the close button stay inside the frame's rim; the description keeps out of the
  // close button's column, so its lines stop a margin short of the card's right edge.
  engine::Text* name = UITemplates::Label(*view, "EnemyName", {400.0f, 50.0f}, {40.0f, 60.0f}, 34.0f);
  engine::Text* description = UITemplates::Label(*view, "EnemyDescription", {400.0f, 120.0f}, {30.0f, -33.0f}, 24.0f);
  engine::Image* closeImage = nullptr;
  engine::Button* close = MakeHudButton(*view, "CloseButton", {56.0f, 56.0f}, {248.0f, 46.0f}, "X", &closeImage);
  auto* info = view->AddComponent<EnemyInfoUI>();
  info->_containerRect = rect;
  info->_enemySprite = sprite;
  info->_enemyNameText = name;
  info->_enemyDescriptionText = description;
  info->_closeButton = close;
  return info;
}

void BuildGameUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // The elites' bars come first, so the HUD draws over them: the bar of an elite still walking in
  // under the head stays under it with its elite instead of lying across the head's buttons.
  engine::GameObject* eliteBars = engine::GameObject::Create("EliteHealthBars", root.transform());
  eliteBars->AddComponent<engine::RectTransform>()->Stretch();
  // The HUD's head: a slim framed bar along the top edge, edge to edge, holding the stage's name,
  // the clock and the four buttons in one row, so the field's entry under it stays open. Enemies
  // walk in under it, never across the name and the clock.
  engine::GameObject* head = UITemplates::Element(root, "TopBar", {1440.0f, HEAD_HEIGHT}, {0.0f, 1520.0f - HEAD_HEIGHT / 2.0f});
  UITemplates::PopupFrame(HudImage(*head, engine::Color::White()));
  engine::Text* stageName = UITemplates::Label(root, "StageName", COUNTER_SIZE, {0.0f, STAGE_NAME_Y}, 46.0f);
  stageName->SetBestFit(true, 30.0f);
  // The clock reads as time: a stopwatch just before its figure, the pair centred under the name.
  engine::Text* clock = UITemplates::Label(root, "GameTime", {170.0f, 56.0f}, {55.0f, 1392.0f}, 40.0f);
  clock->SetColor(CLOCK_TINT);
  clock->SetAlignment(engine::TextAlignment::Left);
  engine::Image* clockIcon =
      HudImage(*UITemplates::Element(*clock->gameObject(), "ClockIcon", {52.0f, 52.0f}, {-119.0f, 0.0f}), CLOCK_TINT);
  clockIcon->SetSprite(ResourceUtility::LoadSprite(CLOCK_ICON_SPRITE));
  clockIcon->SetPreserveAspect(true);

  // Under the head and the level bar: the boss's bar, its name and layer read inside it.
  Bar boss = MakeBar(root, "BossHealthPanel", {1100.0f, 64.0f}, {0.0f, 1185.0f}, 40.0f);
  engine::Text* bossName = UITemplates::Label(*boss.panel, "BossName", {760.0f, 50.0f}, {-120.0f, 0.0f}, 36.0f);
  engine::Text* bossPhase = UITemplates::Label(*boss.panel, "Phase", {140.0f, 50.0f}, {460.0f, 0.0f}, 38.0f);

  // Along the screen's foot, under the Vordan's outline: its health, and its shield above it.
  Bar base = MakeBar(root, "BaseHealthPanel", {960.0f, 64.0f}, {0.0f, -1300.0f}, BAR_FONT_SIZE);
  // The figure reads as health: a heart just before it.
  FigureIcon(base, "HealthIcon", UITemplates::HEART_SPRITE, HEALTH_ICON_TINT);
  engine::GameObject* immunity = UITemplates::Element(*base.panel, "ImmunityEffect", {940.0f, 80.0f});
  HudImage(*immunity, {1.0f, 0.9f, 0.3f, 0.4f});
  engine::GameObject* damageAnchor = UITemplates::Element(root, "BaseDamageTextAnchor", {10.0f, 10.0f}, {0.0f, -1200.0f});
  Bar shield = MakeBar(root, "ShieldPanel", {960.0f, 52.0f}, {0.0f, -1238.0f}, BAR_FONT_SIZE);
  // The shield's figure reads as the shield, apart from the health under it: a shield before it.
  FigureIcon(shield, "ShieldIcon", SHIELD_ICON_SPRITE, engine::Color::White());
  // The shield's fill is a near white: the figure and its picture sit on a plate of the track's dark,
  // so the white figure reads however full the shield is.
  engine::GameObject* plate = UITemplates::Element(*shield.panel, "FigureBackdrop", {340.0f, 44.0f});
  SlicedHudImage(*plate, BAR_TRACK_SPRITE, HUD_PANEL_COLOR.WithAlpha(0.85f));
  plate->transform()->SetSiblingIndex(shield.text->transform()->GetSiblingIndex());

  // The head's row: pause and the chosen cards on the left, the target switch and the speed on
  // the right, the name and the clock between them.
  const float rowY = 1520.0f - HEAD_HEIGHT / 2.0f + 4.0f;
  engine::Image* speedImage = nullptr;
  engine::Button* speed =
      MakeGlyphButton(root, "GameSpeedButton", {634.0f, rowY}, SPEED_BUTTON_SPRITE_PREFIX + std::string("1"), &speedImage);
  engine::Image* priorityImage = nullptr;
  engine::Button* priority =
      MakeCaptionButton(root, "PriorityTargetButton", {452.0f, rowY}, TARGET_ICON_SPRITE, "Target", &priorityImage);
  engine::Image* pauseImage = nullptr;
  engine::Button* pause = MakeGlyphButton(root, "PauseButton", {-634.0f, rowY}, PAUSE_BUTTON_SPRITE, &pauseImage);
  engine::Image* selectedCardsImage = nullptr;
  engine::Button* selectedCards =
      MakeCaptionButton(root, "SelectedCardsInfoButton", {-452.0f, rowY}, CARDS_ICON_SPRITE, "Cards", &selectedCardsImage);

  Bar steampack = MakeBar(root, "SteampackPanel", {200.0f, 30.0f}, {0.0f, -1000.0f}, 24.0f);

  engine::Text* arkText = nullptr;
  engine::GameObject* arkPanel = MakeCounterPanel(root, "ArkRemainingEnemyPanel", &arkText, *stageName->gameObject());
  engine::Text* pointText = nullptr;
  engine::GameObject* pointPanel =
      MakeCounterPanel(root, "PunchKingPointPanel", &pointText, *stageName->gameObject(), "damage_dealt");
  // The horde's buffs in the counters' row, left of where a counter would stand (no horde stage has
  // one).
  engine::GameObject* hordePanel = UITemplates::Element(root, "HordeBuffPanel", {330.0f, 100.0f}, {-540.0f, COUNTER_Y});
  std::vector<engine::Ref<HordeBuffIconComponent>> hordeIcons;
  for (int32_t i = 0; i < HORDE_ICON_COUNT; ++i) {
    engine::GameObject* icon = UITemplates::Element(*hordePanel, "BuffIcon", {100.0f, 100.0f}, {(i - 1) * 115.0f, 0.0f});
    auto* component = icon->AddComponent<HordeBuffIconComponent>();
    component->_iconImage = HudImage(*icon, engine::Color::White());
    component->_iconImage->SetRaycastTarget(true);  // a tap opens the buff's tooltip
    hordeIcons.emplace_back(component);
  }
  EnemyInfoUI* enemyInfo = MakeEnemyInfo(root);

  auto* hud = root.AddComponent<GameUI>();
  hud->_stageNameText = stageName;
  hud->_gameTimeText = clock;
  hud->_bossHealthPanel = boss.panel;
  hud->_bossNameText = bossName;
  hud->_bossHealthSlider = boss.slider;
  hud->_bossHealthBackgroundImage = boss.background;
  hud->_bossHealthFillImage = boss.fill;
  hud->_bossHealthPhaseText = bossPhase;
  hud->_baseHealthPanel = base.panel;
  hud->_baseHealthSlider = base.slider;
  hud->_baseHealthFillImage = base.fill;
  hud->_baseHealthText = base.text;
  hud->_baseHealthHighColor = BASE_HEALTH_HIGH_COLOR;
  hud->_baseHealthMediumColor = BASE_HEALTH_MEDIUM_COLOR;
  hud->_baseHealthLowColor = BASE_HEALTH_LOW_COLOR;
  hud->_baseDamageTextParent = damageAnchor->transform();
  hud->_baseImmunityEffect = immunity;
  hud->_shieldPanel = shield.panel;
  hud->_shieldSlider = shield.slider;
  hud->_shieldFillImage = shield.fill;
  hud->_shieldText = shield.text;
  hud->_gameSpeedButton = speed;
  hud->_gameSpeedButtonImage = speedImage;
  for (int32_t speedClass = 1; speedClass <= SPEED_CLASS_COUNT; ++speedClass)
    hud->_gameSpeedSprites.push_back(ResourceUtility::LoadSprite(SPEED_BUTTON_SPRITE_PREFIX + std::to_string(speedClass)));
  hud->_priorityTargetButton = priority;
  hud->_pauseButton = pause;
  hud->_selectedCardsInfoButton = selectedCards;
  hud->_priorityTargetButtonImage = priorityImage;
  // Without the button's art its image carries the state: lit when on, the HUD's own blue when off.
  hud->_priorityTargetActiveColor = {0.95f, 0.55f, 0.15f, 1.0f};
  hud->_priorityTargetInactiveColor = HUD_BUTTON_COLOR;
  hud->_steampackPanel = steampack.panel;
  hud->_steampackSlider = steampack.slider;
  hud->_steampackFillImage = steampack.fill;
  hud->_eliteHealthBarPrefab = engine::Templates::Find(HudTemplates::EliteHealthBarPath());
  hud->_eliteHealthBarContainer = eliteBars->transform();
  hud->_arkRemainingEnemyPanel = arkPanel;
  hud->_arkRemainingEnemyText = arkText;
  hud->_punchKingPointPanel = pointPanel;
  hud->_punchKingPointText = pointText;
  hud->_hordeBuffPanel = hordePanel;
  hud->_hordeBuffIcons = std::move(hordeIcons);
  hud->_enemyInfoUI = enemyInfo;
}

void BuildEliteHealthBar(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Wide and tall enough that its layer figure reads at a glance over a walking elite.
  Bar bar = MakeBar(root, "Panel", {300.0f, 52.0f}, {}, 44.0f);
  auto* elite = root.AddComponent<EliteHealthBar>();
  elite->_healthBarPanel = bar.panel;
  elite->_healthSlider = bar.slider;
  elite->_healthBackgroundImage = bar.background;
  elite->_healthFillImage = bar.fill;
  elite->_healthPhaseText = bar.text;
}

void BuildLevelUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Right under the HUD's head, as wide as the gap between its buttons.
  Bar bar = MakeBar(root, "ExperienceBar", {1000.0f, LEVEL_BAR_HEIGHT}, {0.0f, 1520.0f - HEAD_HEIGHT - LEVEL_BAR_DROP},
                    BAR_FONT_SIZE);
  // A deep blue, so the white "Level" figure over it stays legible where the bar has filled.
  bar.fill->SetColor({0.16f, 0.46f, 0.86f, 1.0f});
  // At the bar's right end, what it fills with: the kills that bring the next level's card pick.
  constexpr Vector2 CAPTION_SIZE{380.0f, LEVEL_BAR_HEIGHT};
  engine::Text* caption = UITemplates::Label(*bar.panel, "Caption", CAPTION_SIZE,
                                             {1000.0f / 2.0f - 44.0f - CAPTION_SIZE.x / 2.0f, 0.0f}, BAR_FONT_SIZE * 0.7f);
  caption->SetAlignment(engine::TextAlignment::Right);
  caption->SetColor({0.75f, 0.82f, 0.95f, 1.0f});
  caption->SetText(LocalizationManager::GetLocalizedText("battle_level_bar_caption"));
  auto* level = root.AddComponent<LevelUI>();
  level->_levelText = bar.text;
  level->_experienceSlider = bar.slider;
}

void BuildMarineGuide(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Along the screen's foot under the Vordan's health bar: off the field, so no hero flying over
  // it and no enemy walking in is ever under the words.
  engine::GameObject* panel = UITemplates::Element(root, "Panel", {1000.0f, 120.0f}, {0.0f, -1442.0f});
  SlicedHudImage(*panel, HINT_PLATE_SPRITE, engine::Color::White());
  HudImage(*UITemplates::Element(*panel, "Icon", {90.0f, 90.0f}, {-420.0f, 0.0f}), engine::Color::White())
      ->SetSprite(ResourceUtility::LoadSprite(DRAG_ICON_SPRITE));
  engine::Text* text = UITemplates::Label(*panel, "GuideText", {780.0f, 110.0f}, {40.0f, 0.0f}, 46.0f);
  text->SetBestFit(true, 30.0f);
  // The guide is left by doing what it says: the first drag closes it.
  text->gameObject()->AddComponent<engine::UiWayOut>();
  root.AddComponent<MarineGuideUI>()->_guideText = text;
}

}  // namespace

float HudTemplates::HeadDepth() { return HEAD_HEIGHT + LEVEL_BAR_DROP + LEVEL_BAR_HEIGHT / 2.0f; }

std::string HudTemplates::EliteHealthBarPath() { return UITemplates::ScreenPath<EliteHealthBar>(); }

void HudTemplates::RegisterAll() {
  UITemplates::RegisterOnce(EliteHealthBarPath(), BuildEliteHealthBar);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GameUI>(), BuildGameUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<LevelUI>(), BuildLevelUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<MarineGuideUI>(), BuildMarineGuide);
  PresentationTemplates::RegisterAll();
}

}  // namespace game
