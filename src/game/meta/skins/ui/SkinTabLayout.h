#pragma once
// The layout the unit and the Vordan skin tabs share: the tab's panel (name, picture, stars, two
// bonus lines, skill image and tooltip, unlock / equip / rank-up / skill buttons, the icon row),
// one skin icon, the rank-up popup's two sides and costs, the skill equip panel's frame and one
// skill row. Each builder makes the elements and hands them back; `Wire` hands the shared ones to
// the screen's component, and the screen template sets the family's own fields.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"

namespace engine {
class ScrollRect;
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CostUIComponent;
class SimpleTooltip;
class SkinDetailPanel;
class SkinIconUI;
class SkinRankUpPopupUI;
class SkinSkillEquipPanelUI;
class SkinSkillItemUI;

namespace SkinTabLayout {

// A row of five rank stars under parent, each `size` square and unlit; every skin screen's star
// rows are built here. StarSprite is the picture a star draws lit or unlit.
engine::Transform* BuildStars(engine::GameObject& parent, const std::string& name, engine::Vector2 position, float size);
std::shared_ptr<const engine::Sprite> StarSprite(bool lit);

// The equip button's two faces, the worn skin's "unequip" and any other's "equip". EquipFace
// readies a button for them (the face's own colours, 9-sliced) and hands them back.
inline constexpr const char* EQUIP_BUTTON_SPRITE = "Sprites/UI/Skin/button_equip";
inline constexpr const char* UNEQUIP_BUTTON_SPRITE = "Sprites/UI/Skin/button_unequip";
struct EquipFaces {
  std::shared_ptr<const engine::Sprite> equip;
  std::shared_ptr<const engine::Sprite> unequip;
};
EquipFaces EquipFace(engine::Button* equipButton);
// A skill slot's two pips, one lit for each skill it holds: the star lit and unlit, in their own colours.
void SkillPips(engine::Image* first, engine::Image* second);

// A skin list's cell: the skin's frame and picture over its rank stars, large enough that the
// stars read at a glance; every skin list lays its icons out in cells of this size.
inline constexpr engine::Vector2 ICON_CELL_SIZE{200.0f, 240.0f};
inline constexpr float ICON_FRAME_SIDE = 190.0f;
inline constexpr float ICON_PICTURE_SIDE = 150.0f;
inline constexpr float ICON_PICTURE_Y = 20.0f;
inline constexpr float ICON_STARS_Y = -100.0f;
inline constexpr float ICON_STAR_SIZE = 34.0f;
// The chosen cell's glow around the picture's frame, ending above the stars.
inline constexpr float ICON_SELECTED_SIDE = 200.0f;
// The padlock of a locked skin and the tick of the worn one: one size, in the frame's top-right
// corner (relative to the frame's centre).
inline constexpr float ICON_MARK_SIDE = 44.0f;
inline constexpr engine::Vector2 ICON_MARK_AT{58.0f, 62.0f};

struct Panel {
  engine::Text* name = nullptr;
  engine::Image* picture = nullptr;
  engine::Button* prev = nullptr;
  engine::Button* next = nullptr;
  engine::Transform* stars = nullptr;
  engine::Text* bonus1Desc = nullptr;
  engine::Text* bonus1Value = nullptr;
  engine::Text* bonus2Desc = nullptr;   // only with two bonus lines
  engine::Text* bonus2Value = nullptr;  // only with two bonus lines
  engine::Image* skillImage = nullptr;
  engine::Button* tooltipButton = nullptr;
  SimpleTooltip* tooltip = nullptr;
  engine::GameObject* unlockBox = nullptr;
  engine::GameObject* unlockCostContainer = nullptr;
  CostUIComponent* unlockCost = nullptr;
  engine::Button* unlock = nullptr;
  engine::Button* equip = nullptr;
  engine::GameObject* rankBox = nullptr;
  engine::Button* rankUp = nullptr;
  engine::Button* skillEquip = nullptr;
  engine::Transform* iconContainer = nullptr;
};
// The panel's elements under root, laid out for size 880 x 1650.
Panel BuildPanel(engine::GameObject& root, bool twoBonusLines);

struct Icon {
  engine::Image* rarityFrame = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* button = nullptr;
  engine::GameObject* selected = nullptr;
  engine::GameObject* locked = nullptr;
  engine::GameObject* equipped = nullptr;
  engine::Transform* stars = nullptr;
};
// The height a well's grid of icons takes to hold `count` icons in as many columns as its width
// fits, its top padding kept above the first row and under the last (at least one row).
float IconRowsHeight(const engine::RectTransform& icons, const engine::GridLayoutGroup& grid, size_t count);
// One icon on root (one ICON_CELL_SIZE cell), named `name`.
Icon BuildIcon(engine::GameObject& root, const std::string& name);

struct RankUpSide {
  engine::Text* effect1 = nullptr;
  engine::Text* effect2 = nullptr;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Image* skillIcon = nullptr;
  engine::Text* level = nullptr;
};
struct RankUp {
  engine::Button* background = nullptr;
  engine::Button* close = nullptr;
  engine::Image* rarityFrame = nullptr;
  engine::Image* icon = nullptr;
  RankUpSide current;
  RankUpSide next;
  engine::GameObject* skinCostContainer = nullptr;
  CostUIComponent* skinCost = nullptr;
  engine::GameObject* materialCostContainer = nullptr;
  CostUIComponent* materialCost = nullptr;
  engine::Button* confirm = nullptr;
};
// The popup on root (stretched), named `name`. The sides' texts are "<Side>EffectValue1Text" and
// "<Side>EffectValue2Text" with the side "Current" or "Next".
RankUp BuildRankUp(engine::GameObject& root, const std::string& name);

// A skill list that scrolls: the view "SkillListScrollRect" (height high, centred y from the
// panel's centre, what lies past it cut off) and in it the vertical list "SkillListContainer",
// which grows with its rows from the view's top.
struct SkillList {
  engine::ScrollRect* scroll = nullptr;
  engine::Transform* list = nullptr;
};
SkillList BuildSkillList(engine::GameObject& panel, float height, float y);

struct SkillPanel {
  engine::GameObject* panel = nullptr;
  engine::Button* close = nullptr;
  engine::Button* background = nullptr;  // "CloseButton2"
  engine::Transform* list = nullptr;
  engine::ScrollRect* scroll = nullptr;
};
// The skill equip panel's frame on root (stretched), named `name`; the vertical skill list is
// listHeight high, centred listY from the panel's centre.
SkillPanel BuildSkillPanel(engine::GameObject& root, const std::string& name, float listHeight, float listY);

struct SkillRow {
  engine::Image* icon = nullptr;
  engine::Text* level = nullptr;
  engine::Text* value = nullptr;
  engine::GameObject* equippedMark = nullptr;
  engine::Button* equip = nullptr;
  engine::Button* unequip = nullptr;  // hidden
};
// One skill row on root (900 x 120), named `name`, its icon named `iconName`.
SkillRow BuildSkillRow(engine::GameObject& root, const std::string& name, const std::string& iconName);

// The shared fields of each screen from its layout (the bonus lines, the side picture, the frames,
// the effect texts, the row's icon and the slots are the family's). The rank-up popup takes the
// layout's star lists.
void Wire(SkinDetailPanel& panel, const Panel& layout);
void Wire(SkinIconUI& icon, const Icon& layout);
void Wire(SkinRankUpPopupUI& popup, RankUp& layout);
void Wire(SkinSkillEquipPanelUI& panel, const SkillPanel& layout);
void Wire(SkinSkillItemUI& item, const SkillRow& row);

}  // namespace SkinTabLayout
}  // namespace game
