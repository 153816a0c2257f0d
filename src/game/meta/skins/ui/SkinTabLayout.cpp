/*
 * Builds the widget trees of the skin tabs, rank-up popups and skill equip panels in code, then
 * hands their parts to the components that drive them. Each Build function adds elements under a
 * root and returns pointers to them in a plain struct; the matching Wire overload copies those
 * into the component's fields. Building comes first, as Wire creates no elements. Positions count
 * from the parent's centre with y upwards, so offsets in one function depend on each other.
 */
#include "game/meta/skins/ui/SkinTabLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/skins/ui/SkinDetailPanel.h"
#include "game/meta/skins/ui/SkinIconUI.h"
#include "game/meta/skins/ui/SkinRankUpPopupUI.h"
#include "game/meta/skins/ui/SkinSkillEquipPanelUI.h"
#include "game/meta/skins/ui/SkinSkillItemUI.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game::SkinTabLayout {

namespace {

using engine::Vector2;
using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

// The unlock box is 110 high and centred at -170, so it ends at -225; the well starts 20 below
// that.
constexpr float SKIN_WELL_TOP = -245.0f;
constexpr float SKIN_WELL_MARGIN = 20.0f;
constexpr engine::Color SKIN_WELL_COLOR{0.05f, 0.07f, 0.11f, 1.0f};

// Collects the images in child order, which BuildStars makes left to right, so index 0 is the
// first star. A child without an image is skipped.
std::vector<engine::Ref<engine::Image>> LayoutStarImages(engine::Transform* stars) {
  std::vector<engine::Ref<engine::Image>> images;
  for (int32_t i = 0; i < stars->childCount(); ++i)
    if (auto* image = stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()) images.emplace_back(image);
  return images;
}

}  // namespace

std::shared_ptr<const engine::Sprite> StarSprite(bool lit) {
  return engine::AssetDatabase::Default().Load<engine::Sprite>(lit ? WidgetTemplates::STAR_FULL_SPRITE
                                                                    : WidgetTemplates::STAR_EMPTY_SPRITE);
}

// Gives the two faces of an equip button and puts the equip one on it at once. A null button is
// allowed: the sprites are still returned.
EquipFaces EquipFace(engine::Button* equipButton) {
  EquipFaces faces{engine::AssetDatabase::Default().Load<engine::Sprite>(EQUIP_BUTTON_SPRITE),
                   engine::AssetDatabase::Default().Load<engine::Sprite>(UNEQUIP_BUTTON_SPRITE)};
  if (auto* face = equipButton != nullptr ? equipButton->GetComponent<engine::Image>() : nullptr) {
    // The button was built with a flat tint. White lets the sprite's own colours through, since an
    // image's colour multiplies its sprite.
    face->SetColor(engine::Color::White());
    face->SetType(engine::Image::Type::Sliced);
    // If the sprite did not load, the button keeps the one it has.
    if (faces.equip) face->SetSprite(faces.equip);
  }
  return faces;
}

// Both pips start as unlit stars in white, so the sprite shows untinted; either may be null.
void SkillPips(engine::Image* first, engine::Image* second) {
  for (engine::Image* pip : {first, second})
    if (pip != nullptr) {
      pip->SetColor(engine::Color::White());
      pip->SetSprite(StarSprite(false));
    }
}

engine::Transform* BuildStars(engine::GameObject& parent, const std::string& name, Vector2 position, float size) {
  engine::GameObject* stars = UITemplates::Element(parent, name, {size * 5.5f, size}, position);
  const auto unlit = StarSprite(false);
  for (int32_t i = 0; i < 5; ++i) {
    // Star 2 sits in the middle and the steps are 1.1 sizes wide. At size 64 the centres are
    // -140.8, -70.4, 0, 70.4 and 140.8, so the row spans 345.6 of the element's 352.
    engine::Image* star =
        ImageAt(*stars, "Star_" + std::to_string(i), {size, size}, {(static_cast<float>(i) - 2.0f) * size * 1.1f, 0.0f});
    star->SetSprite(unlit);
  }
  return stars->transform();
}

// Builds the whole page of a skin tab from top to bottom. twoBonusLines chooses between one bonus
// line and two, and with it the names of the elements; with one line the second pair of labels in
// the result stays unset.
Panel BuildPanel(engine::GameObject& root, bool twoBonusLines) {
  Panel p;
  p.name = UITemplates::Label(root, "SkinNameText", {700.0f, 70.0f}, {0.0f, 740.0f}, 44.0f);
  p.picture = ImageAt(root, "SkinIconImage", {440.0f, 440.0f}, {0.0f, 440.0f});
  p.prev = UITemplates::LabelledButton(root, "PrevButton", {90.0f, 90.0f}, {-400.0f, 400.0f}, ROW_COLOR, "<");
  p.next = UITemplates::LabelledButton(root, "NextButton", {90.0f, 90.0f}, {400.0f, 400.0f}, ROW_COLOR, ">");
  // The rank reads at a glance: stars as large as the gap under the picture allows.
  p.stars = BuildStars(root, "RankStars", {0.0f, 150.0f}, 64.0f);
  // The bonus lines stand a spacing unit clear of the stars over them and of the skill's row under them.
  const float firstLine = twoBonusLines ? 80.0f : 55.0f;
  // With two lines the first covers 105 to 55 and the second 55 to 5, between the stars' lower
  // edge at 118 and the skill button's upper edge at -15. A single line stands at 55 and covers 80
  // to 30.
  p.bonus1Desc = UITemplates::Label(root, twoBonusLines ? "CriticalDamageBonusDesc" : "MaxHpBonusDesc", {300.0f, 50.0f},
                                    {-160.0f, firstLine}, 28.0f);
  p.bonus1Value = UITemplates::Label(root, twoBonusLines ? "CriticalDamageBonusValue" : "MaxHpBonusValue", {300.0f, 50.0f},
                                     {160.0f, firstLine}, 28.0f);
  if (twoBonusLines) {
    p.bonus2Desc = UITemplates::Label(root, "RaceTypeDamageBonusDesc", {300.0f, 50.0f}, {-160.0f, firstLine - 50.0f}, 28.0f);
    p.bonus2Value = UITemplates::Label(root, "RaceTypeDamageBonusValue", {300.0f, 50.0f}, {160.0f, firstLine - 50.0f}, 28.0f);
  }
  // The way to the skill's description a margin inside the page's left edge: the skill's picture
  // stands at the head of the button, before its words, so the picture reads as what they name.
  const auto* page = root.GetComponent<engine::RectTransform>();
  // A page 1000 wide gives -500 + 20 = -480, and the 320 wide button is then centred at -320. The
  // width 1000 also stands in when the root has no rect or no width yet.
  const float left = -(page != nullptr && page->sizeDelta().x > 0.0f ? page->sizeDelta().x : 1000.0f) / 2.0f + 20.0f;
  constexpr Vector2 TOOLTIP_BUTTON_SIZE{320.0f, 90.0f};
  constexpr float SKILL_PICTURE_SIDE = 72.0f;
  p.tooltipButton =
      UITemplates::LabelledButton(root, "TooltipButton", TOOLTIP_BUTTON_SIZE, {left + TOOLTIP_BUTTON_SIZE.x / 2.0f, -60.0f},
                                  ROW_COLOR, LocalizationManager::GetLocalizedText("skin_skill_info_button"), 36.0f);
  // Measured from the button's centre: -160 + 12 + 36 = -112, which leaves 12 between the button's
  // edge and the picture.
  const float pictureX = -TOOLTIP_BUTTON_SIZE.x / 2.0f + 12.0f + SKILL_PICTURE_SIDE / 2.0f;
  p.skillImage = ImageAt(*p.tooltipButton->gameObject(), "SkillImage", {SKILL_PICTURE_SIDE, SKILL_PICTURE_SIDE}, {pictureX, 0.0f});
  if (engine::Transform* words = p.tooltipButton->transform()->Find("Text"))
    if (auto* rect = words->gameObject()->GetComponent<engine::RectTransform>()) {
      // The caption was laid out for the whole button, so it is narrowed to the room beside the
      // picture: from -112 + 36 + 8 = -68 to 160 - 16 = 144, that is 212 wide and centred at 38.
      const float wordsLeft = pictureX + SKILL_PICTURE_SIDE / 2.0f + 8.0f;
      const float wordsRight = TOOLTIP_BUTTON_SIZE.x / 2.0f - 16.0f;
      rect->SetSizeDelta({wordsRight - wordsLeft, rect->sizeDelta().y});
      rect->SetAnchoredPosition({(wordsLeft + wordsRight) / 2.0f, 0.0f});
    }
  // This box takes the same band as the equip and rank-up buttons below, so the two sets would
  // overlap if shown together.
  p.unlockBox = UITemplates::Element(root, "UnlockButtonBox", {640.0f, 110.0f}, {0.0f, -170.0f});
  // A locked skin's price (its token held over the one needed) after a caption saying so.
  engine::Text* costCaption = UITemplates::Label(*p.unlockBox, "UnlockCostCaption", {150.0f, 70.0f}, {-355.0f, 0.0f}, 32.0f);
  // The caption ends at -280, exactly where the cost container begins, and right alignment sets
  // its words against the price.
  costCaption->SetAlignment(engine::TextAlignment::Right);
  costCaption->SetText(LocalizationManager::GetLocalizedText("skin_unlock_cost_caption"));
  p.unlockCostContainer = UITemplates::Element(*p.unlockBox, "UnlockCostContainer", {300.0f, 70.0f}, {-130.0f, 0.0f});
  p.unlockCost = WidgetTemplates::CostSlot(*p.unlockCostContainer, "UnlockCostComponent", {300.0f, 64.0f}, {});
  p.unlock = UITemplates::LabelledButton(*p.unlockBox, "UnlockButton", {280.0f, 100.0f}, {170.0f, 0.0f}, ACCENT_COLOR,
                                          LocalizationManager::GetLocalizedText("skin_unlock"), 32.0f);
  p.equip = UITemplates::LabelledButton(root, "EquipButton", {280.0f, 100.0f}, {-170.0f, -170.0f}, BUTTON_COLOR, "", 32.0f);
  // The button has a box of its own, so box and button can be shown or hidden separately.
  p.rankBox = UITemplates::Element(root, "RankupButtonBox", {280.0f, 100.0f}, {170.0f, -170.0f});
  p.rankUp = UITemplates::LabelledButton(*p.rankBox, "RankUpButton", {280.0f, 100.0f}, {}, ACCENT_COLOR,
                                          LocalizationManager::GetLocalizedText("rank_up"), 32.0f);
  p.skillEquip = UITemplates::LabelledButton(root, "SkillEquipButton", {300.0f, 90.0f}, {300.0f, -60.0f}, BUTTON_COLOR,
                                               LocalizationManager::GetLocalizedText("skin_skills"), 28.0f);
  // The tooltip covers y from -50 to 170, over the bonus lines and most of the stars, so it is
  // built hidden.
  engine::GameObject* tip = UITemplates::Element(root, "SkillTooltip", {700.0f, 220.0f}, {0.0f, 60.0f});
  UITemplates::Fill(*tip, PANEL_COLOR, true);
  p.tooltip = WidgetTemplates::Tooltip(*tip);
  p.tooltip->_tooltipText = UITemplates::Label(*tip, "TooltipText", {640.0f, 170.0f}, {0.0f, -10.0f}, 24.0f);
  p.tooltip->_closeButton =
      UITemplates::LabelledButton(*tip, "TooltipCloseButton", {56.0f, 56.0f}, {320.0f, 80.0f}, ROW_COLOR, "X", 24.0f);
  tip->SetActive(false);
  // The skins lie in rows from the top of a sunken well that reaches down to the panel's foot,
  // centred: a short collection reads as a shelf with room for more, not as an empty band.
  const auto* rootRect = root.GetComponent<engine::RectTransform>();
  // The fallback size serves a root without a rect. The well's size follows from the root, so the
  // root must have its final size before this function runs.
  const Vector2 rootSize = rootRect != nullptr ? rootRect->sizeDelta() : Vector2{940.0f, 1640.0f};
  const float foot = -rootSize.y / 2.0f + SKIN_WELL_MARGIN;
  // A root 1640 high puts the foot at -800 and makes the well 555 high. On a short root the lower
  // bound still leaves room for one row of icons with a margin above and below.
  const float wellHeight = std::max(SKIN_WELL_TOP - foot, ICON_CELL_SIZE.y + 2.0f * SKIN_WELL_MARGIN);
  const Vector2 wellSize{std::min(920.0f, rootSize.x - 2.0f * SKIN_WELL_MARGIN), wellHeight};
  // The centre is half the height below the fixed top, so a taller well grows downwards only: for
  // 555 it lies at -522.5.
  const Vector2 wellCentre{0.0f, SKIN_WELL_TOP - wellHeight / 2.0f};
  // The well has the sunken frame of the game's text wells, so it reads as the shelf of skins.
  UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(root, "SkinListPanel", wellSize, wellCentre), SKIN_WELL_COLOR),
                          UITemplates::INPUT_FRAME_SPRITE)
      ->SetType(engine::Image::Type::Sliced);
  // The icons get a container of their own with the well's exact rectangle, added after the well.
  // The grid arranges the children of its own object, so the well's image stays out of it.
  engine::GameObject* icons = UITemplates::Element(root, "SkinIconContainer", wellSize, wellCentre);
  auto* grid = icons->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = ICON_CELL_SIZE;
  grid->spacing = {12.0f, 12.0f};
  grid->childAlignment = engine::Alignment::Top;
  // IconRowsHeight counts this padding twice, for top and bottom; a change here changes the height
  // it returns.
  grid->padding.top = SKIN_WELL_MARGIN;
  p.iconContainer = icons->transform();
  return p;
}

// Gives the height that count icons need in the grid, padding included. For instance, cells 160
// wide and 200 high with gaps of 12 in a width of 900 make 5 columns, so 11 icons take 3 rows;
// with a top padding of 20 that is 40 + 600 + 24 = 664.
float IconRowsHeight(const engine::RectTransform& icons, const engine::GridLayoutGroup& grid, size_t count) {
  const float across = grid.cellSize.x + grid.spacing.x;
  // One gap is added to the width because the last column has none after it. The lower bound of
  // one column keeps the division below from dividing by zero in a container narrower than a cell.
  const auto columns = static_cast<size_t>(std::max(1.0f, std::floor((icons.sizeDelta().x + grid.spacing.x) / across)));
  // Rounds up, and gives at least one row, so an empty collection still has the height of a single
  // row.
  const auto rows = static_cast<float>(std::max<size_t>((count + columns - 1) / columns, 1));
  return 2.0f * grid.padding.top + rows * grid.cellSize.y + (rows - 1.0f) * grid.spacing.y;
}

// Builds one cell of the skin grid on a bare root. The rarity frame is added first and the picture
// after it on the same centre, followed by the glow, the veil and the tick.
Icon BuildIcon(engine::GameObject& root, const std::string& name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(ICON_CELL_SIZE);
  Icon icon;
  const Vector2 frame{ICON_FRAME_SIDE, ICON_FRAME_SIDE};
  icon.rarityFrame = ImageAt(root, "SkinRarityBGImage", frame, {0.0f, ICON_PICTURE_Y}, ROW_COLOR);
  icon.icon = ImageAt(root, "SkinIconImage", {ICON_PICTURE_SIDE, ICON_PICTURE_SIDE}, {0.0f, ICON_PICTURE_Y});
  // The button sits on the picture's own object, so the picture is its target, not the stars below
  // it.
  icon.button = icon.icon->gameObject()->AddComponent<engine::Button>();
  // The chosen cell's glow rims its picture only, so the stars under it stay clear of the rim.
  icon.selected = UITemplates::WithSprite(Mark(root, "SelectedOverlay", {ICON_CELL_SIZE.x, ICON_SELECTED_SIDE},
                                               {0.0f, ICON_PICTURE_Y}, {1.0f, 0.85f, 0.2f, 0.9f}),
                                          UITemplates::GLOW_FRAME_SPRITE);
  // A locked skin is veiled with a padlock in its corner, as every locked cell of the game is.
  icon.locked = Mark(root, "LockedOverlay", frame, {0.0f, ICON_PICTURE_Y}, {0.0f, 0.0f, 0.0f, 0.5f});
  // The padlock is a child of the veil and shows and hides with it. Its place counts from the
  // veil's centre, which is already at ICON_PICTURE_Y; the tick below hangs from the root and has
  // to add that offset to reach the same corner.
  UITemplates::WithSprite(Mark(*icon.locked, "LockIcon", {ICON_MARK_SIDE, ICON_MARK_SIDE}, ICON_MARK_AT, engine::Color::White(), true),
                          UITemplates::LOCK_SPRITE);
  // The equipped tick stands inside the frame's top-right corner, not across it.
  icon.equipped = UITemplates::WithSprite(
      Mark(root, "EquippedOverlay", {ICON_MARK_SIDE, ICON_MARK_SIDE},
           {ICON_MARK_AT.x, ICON_MARK_AT.y + ICON_PICTURE_Y}, engine::Color::White()),
      UITemplates::CHECKMARK_SPRITE);
  icon.stars = BuildStars(root, "RankStars", {0.0f, ICON_STARS_Y}, ICON_STAR_SIZE);
  return icon;
}

// Builds the rank-up popup: the skin on top, the present and next rank side by side, the two costs
// and the confirm button. The background is added before the panel, so it lies behind it.
RankUp BuildRankUp(engine::GameObject& root, const std::string& name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  RankUp r;
  r.background = Background(root);
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 1100.0f});
  UITemplates::Fill(*panel, PANEL_COLOR, true);
  r.close = UITemplates::LabelledButton(*panel, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  // The button is created at the centre and placed here. The size passed must equal the panel's
  // size above, so change both together.
  UITemplates::CornerCloseButton(*r.close, {UiStyle::DIALOG_WIDTH, 1100.0f});
  // The frame is 200 wide and the picture 170 on the same centre, which leaves a rim of 15 on each
  // side.
  r.rarityFrame = ImageAt(*panel, "SkinRarityBackground", {200.0f, 200.0f}, {0.0f, 360.0f}, ROW_COLOR);
  r.icon = ImageAt(*panel, "SkinIcon", {170.0f, 170.0f}, {0.0f, 360.0f});
  // One loop builds both columns so that they stay alike. The prefix gives the element names, such
  // as "CurrentSkillIcon" and "NextSkillIcon", and the offset mirrors the columns about the
  // centre.
  const std::pair<RankUpSide*, std::pair<const char*, float>> sides[] = {{&r.current, {"Current", -210.0f}},
                                                                          {&r.next, {"Next", 210.0f}}};
  for (const auto& [side, where] : sides) {
    const std::string prefix = where.first;
    const float x = where.second;
    side->stars = LayoutStarImages(BuildStars(*panel, prefix + "RankImages", {x, 200.0f}, 30.0f));
    side->effect1 = UITemplates::Label(*panel, prefix + "EffectValue1Text", {380.0f, 60.0f}, {x, 130.0f}, 30.0f);
    side->skillIcon = ImageAt(*panel, prefix + "SkillIcon", {90.0f, 90.0f}, {x, 40.0f});
    side->level = UITemplates::Label(*panel, prefix + "SkillLevelText", {200.0f, 44.0f}, {x, -30.0f}, 26.0f);
    side->effect2 = UITemplates::Label(*panel, prefix + "EffectValue2Text", {380.0f, 140.0f}, {x, -120.0f}, 22.0f);
  }
  UITemplates::Label(*panel, "RankArrow", {60.0f, 60.0f}, {0.0f, 130.0f}, 36.0f)->SetText(">");
  r.skinCostContainer = UITemplates::Element(*panel, "SkinCostContainer", {360.0f, 70.0f}, {-200.0f, -280.0f});
  r.skinCost = WidgetTemplates::CostSlot(*r.skinCostContainer, "SkinCostComponent", {360.0f, 64.0f}, {});
  r.materialCostContainer = UITemplates::Element(*panel, "MaterialCostContainer", {360.0f, 70.0f}, {200.0f, -280.0f});
  r.materialCost = WidgetTemplates::CostSlot(*r.materialCostContainer, "MaterialCostComponent", {360.0f, 64.0f}, {});
  r.confirm = UITemplates::LabelledButton(*panel, "ConfirmButton", {380.0f, 110.0f}, {0.0f, -440.0f}, ACCENT_COLOR, "Rank up", 36.0f);
  return r;
}

// Builds the frame of a skill equip panel: background, body, close button and scrolling list. The
// slots above the list are not built here; listHeight and listY let the caller leave room for
// them.
SkillPanel BuildSkillPanel(engine::GameObject& root, const std::string& name, float listHeight, float listY) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  SkillPanel s;
  s.background = Background(root);
  // The background doubles as the second close button, so a tap beside the body closes the panel.
  // The name is the one the panel's element list gives.
  s.background->gameObject()->SetName("CloseButton2");
  s.panel = UITemplates::Element(root, "PanelContainer", {1000.0f, 1500.0f});
  UITemplates::Fill(*s.panel, PANEL_COLOR, true);
  // In a body of 1000 by 1500 the button's edges reach 480 and 730, 20 inside the corner on both
  // sides.
  s.close = UITemplates::LabelledButton(*s.panel, "CloseButton", {80.0f, 80.0f}, {440.0f, 690.0f}, ROW_COLOR, "X");
  const SkillList list = BuildSkillList(*s.panel, listHeight, listY);
  s.list = list.list;
  s.scroll = list.scroll;
  return s;
}

// Builds a vertical scroll view: a masked viewport with a list inside that grows with its rows.
// Rows go under the returned list transform, not under the viewport.
SkillList BuildSkillList(engine::GameObject& panel, float height, float y) {
  engine::GameObject* view = UITemplates::Element(panel, "SkillListScrollRect", {920.0f, height}, {0.0f, y});
  UITemplates::Fill(*view, {0.0f, 0.0f, 0.0f, 0.0f}, true);  // takes the drags between rows
  // Clips the rows that have been scrolled out of the viewport; without it they would be drawn
  // over the rest of the panel.
  view->AddComponent<engine::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* list = UITemplates::Element(*view, "SkillListContainer", {920.0f, height});
  auto* listRect = list->GetComponent<engine::RectTransform>();
  // Anchors and pivot at the top edge keep the first row in place while the list grows downwards.
  // With a centred pivot added rows would push the list out at both ends.
  listRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  listRect->SetPivot({0.5f, 1.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10.0f;
  layout->childAlignment = engine::Alignment::Top;
  // Rows keep the height they were built with instead of being stretched to share the list's
  // height.
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  // The list takes the height of its content: four rows of 120 with gaps of 10 make 510. At a
  // fixed height the scroll rect would see nothing to scroll however many rows there are.
  list->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->SetViewport(view->GetComponent<engine::RectTransform>());
  scroll->SetContent(listRect);
  return {scroll, list->transform()};
}

// Builds one row of the skill list. The caller names the icon element, since what the picture
// shows differs by family.
SkillRow BuildSkillRow(engine::GameObject& root, const std::string& name, const std::string& iconName) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 120.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, ROW_COLOR, true));
  SkillRow row;
  row.icon = ImageAt(root, iconName, {96.0f, 96.0f}, {-390.0f, 0.0f});
  row.level = UITemplates::Label(root, "SkillLevelText", {120.0f, 40.0f}, {-270.0f, 30.0f}, 24.0f);
  row.value = UITemplates::Label(root, "SkillValueText", {480.0f, 80.0f}, {20.0f, -10.0f}, 22.0f);
  // A faint tint over the entire row, added before the buttons so that it does not lie over them.
  row.equippedMark = Mark(root, "EquippedMark", {900.0f, 120.0f}, {}, {1.0f, 0.85f, 0.2f, 0.15f});
  row.equip = UITemplates::LabelledButton(root, "EquipButton", {150.0f, 70.0f}, {360.0f, 0.0f}, BUTTON_COLOR, "Equip", 24.0f);
  // Both buttons share one place, so only one may show. The row starts as not equipped, and
  // SkinSkillItemUI::UpdateDisplay swaps them later.
  row.unequip = UITemplates::LabelledButton(root, "UnequipButton", {150.0f, 70.0f}, {360.0f, 0.0f}, ACCENT_COLOR, "Unequip", 24.0f);
  row.unequip->gameObject()->SetActive(false);
  return row;
}

// Hands over the parts that every skin tab has. The bonus labels and the skill picture of the
// layout are not set here, as they are not among the shared panel's fields filled below.
void Wire(SkinDetailPanel& panel, const Panel& layout) {
  panel._skinNameText = layout.name;
  panel._skinIconImage = layout.picture;
  panel._prevButton = layout.prev;
  panel._nextButton = layout.next;
  panel._rankStarsContainer = layout.stars;
  panel._starFilledSprite = StarSprite(true);
  panel._starEmptySprite = StarSprite(false);
  panel._tooltipButton = layout.tooltipButton;
  panel._toolTipUI = layout.tooltip;
  panel._unlockButtonBox = layout.unlockBox;
  panel._unlockCostContainer = layout.unlockCostContainer;
  panel._unlockCostComponent = layout.unlockCost;
  // The panel also gets the cost slot's own icon and text, so both fields point into the same
  // widget and not at copies.
  if (layout.unlockCost != nullptr) {
    panel._unlockCostIcon = layout.unlockCost->_iconImage;
    panel._unlockCostText = layout.unlockCost->_amountText;
  }
  panel._unlockButton = layout.unlock;
  panel._equipButton = layout.equip;
  // Not just a lookup: this also puts the equip face on the button, so wiring changes how it
  // looks.
  const EquipFaces faces = EquipFace(layout.equip);
  panel._equipButtonSprite = faces.equip;
  panel._unequipButtonSprite = faces.unequip;
  panel._rankupButtonBox = layout.rankBox;
  panel._rankUpButton = layout.rankUp;
  panel._skillEquipButton = layout.skillEquip;
  panel._skinIconContainer = layout.iconContainer;
}

void Wire(SkinIconUI& icon, const Icon& layout) {
  icon._skinRarityBGImage = layout.rarityFrame;
  icon._skinIconImage = layout.icon;
  icon._iconButton = layout.button;
  icon._selectedOverlay = layout.selected;
  // Despite its name, this field takes the veil of a locked skin.
  icon._unlockedOverlay = layout.locked;
  icon._equippedOverlay = layout.equipped;
  icon._rankStarsContainer = layout.stars;
  icon._starFilledSprite = StarSprite(true);
  icon._starEmptySprite = StarSprite(false);
}

// Takes the layout by non-const reference because the star lists are moved out of it; wire a
// layout to one popup only and do not read its stars afterwards. The rarity frame and the effect
// labels are not set here.
void Wire(SkinRankUpPopupUI& popup, RankUp& layout) {
  popup._backgroundButton = layout.background;
  popup._closeButton = layout.close;
  popup.skinIcon = layout.icon;
  popup._currentRankImages = std::move(layout.current.stars);
  popup.currentSkillIcon = layout.current.skillIcon;
  popup.currentSkillLevelText = layout.current.level;
  popup._nextRankImages = std::move(layout.next.stars);
  popup.starFilledSprite = StarSprite(true);
  popup.starEmptySprite = StarSprite(false);
  popup.nextSkillIcon = layout.next.skillIcon;
  popup.nextSkillLevelText = layout.next.level;
  popup.skinCostContainer = layout.skinCostContainer;
  popup.skinCostComponent = layout.skinCost;
  popup.materialCostContainer = layout.materialCostContainer;
  popup.materialCostComponent = layout.materialCost;
  popup._confirmButton = layout.confirm;
}

// Connects the frame of the panel only; its slots and the item template are not part of the layout
// and have to be set separately before the panel is opened.
void Wire(SkinSkillEquipPanelUI& panel, const SkillPanel& layout) {
  panel.uiPosition = eUIPosition::Popup;
  panel._panelContainer = layout.panel;
  panel._closeButton = layout.close;
  // The full-screen background closes the panel just as the corner button does.
  panel._closeButton2 = layout.background;
  panel._skillListContainer = layout.list;
}

// The row's icon is left out because SkinSkillItemUI has no field for it: each family draws its
// picture through DrawIcon.
void Wire(SkinSkillItemUI& item, const SkillRow& row) {
  item._skillLevelText = row.level;
  item._skillValueText = row.value;
  item._equippedMark = row.equippedMark;
  item._equipButton = row.equip;
  item._unequipButton = row.unequip;
}

}  // namespace game::SkinTabLayout
