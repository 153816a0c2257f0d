/*
 * Builds small display widgets on fresh game objects, wires their underscore fields by hand,
 * drives them and reads back text, sprite ids, colours and active flags. Sprites are told apart by
 * id alone, and id 0 is read as no sprite. Tabs and tooltips are wired while their object is
 * switched off and then switched on, so activation finds the fields in place. Expected grade names
 * are looked up in the localization table, so no translated string is written into the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/SimpleTabUiComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/items/StarRatingComponent.h"
#include "game/ui/widgets/TabColorIgnoredImage.h"
#include "game/ui/UITestScreens.h"

namespace {

using game::EChipRarityType;
using game::EquipmentRarity;
using SpritePtr = std::shared_ptr<const engine::Sprite>;

class DisplayWidgetsTest : public test_ui::BrokerTest {
 protected:
  // Each call makes a new sprite object, so the checks compare ids and not pointers.
  static SpritePtr MakeSprite(int id) { return std::make_shared<engine::Sprite>(id, 8, 8); }
  template <class T>
  T* Child(engine::GameObject* parent, const char* name) {
    // Returns the new component, not its object. The widget under test doesn't receive it from
    // here; the caller assigns it to the field it belongs to.
    return engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
  }
  static std::string Grade(int n) {
    // Table keys count from 1 while the enum values in the cases count from 0, so value 4 is
    // expected to read Grade(5), the text under "grade_5".
    return game::LocalizationManager::GetLocalizedText("LocalizationTables", "grade_" + std::to_string(n));
  }
};

TEST_F(DisplayWidgetsTest, RarityLabelNamesAndFramesEveryGradeAndNoFramePastTheList) {
  engine::GameObject* go = engine::GameObject::Create("Rarity");
  auto* label = go->AddComponent<game::RarityLabelComponent>();
  auto* frame = Child<engine::Image>(go, "Frame");
  auto* text = Child<engine::Text>(go, "Text");
  label->_chipRarityFrame = frame;
  label->_chipRarityText = text;
  // Frame ids are 100 plus the index in the list, so an id read back tells which entry was picked:
  // 104 is entry 4.
  for (int i = 0; i < 7; ++i) label->_chipRarityFrames.push_back(MakeSprite(100 + i));

  // One integer is cast to both enums. Chips are expected to have grades for 0 to 6 and equipment
  // only for 0 to 4, so 5 and 6 give a name and frame for a chip but "Default" and no frame for
  // equipment. 7 and -1 lie outside both ranges.
  const struct {
    int value;
    std::string chipText;
    int chipFrame;
    std::string equipmentText;
    int equipmentFrame;
  } cases[] = {
      {0, Grade(1), 100, Grade(1), 100},     {4, Grade(5), 104, Grade(5), 104},
      {5, Grade(6), 105, "Default", 0},      {6, Grade(7), 106, "Default", 0},
      {7, "Default", 0, "Default", 0},       {-1, "Default", 0, "Default", 0},
  };
  for (const auto& c : cases) {
    // Sprite 1 is not among the frames 100 to 106. Putting it back before each call makes an
    // expected 0 prove that Initialize cleared the frame, and an expected 100 prove that it set
    // one.
    frame->SetSprite(MakeSprite(1));
    label->Initialize(static_cast<EChipRarityType>(c.value));
    EXPECT_EQ(text->text(), c.chipText) << "chip " << c.value;
    EXPECT_EQ(frame->spriteId(), c.chipFrame) << "chip " << c.value;
    frame->SetSprite(MakeSprite(1));
    // The type of the cast picks the overload, so the same number goes through the equipment rules
    // here.
    label->Initialize(static_cast<EquipmentRarity>(c.value));
    EXPECT_EQ(text->text(), c.equipmentText) << "equipment " << c.value;
    EXPECT_EQ(frame->spriteId(), c.equipmentFrame) << "equipment " << c.value;
  }

  // The overload for a whole chip has to end at the same result as its rarity alone: Epic gives
  // the fourth grade name and entry 3 of the list, id 103.
  game::Chip chip;
  chip.rarity = EChipRarityType::Epic;
  label->Initialize(chip);
  EXPECT_EQ(text->text(), Grade(4));
  EXPECT_EQ(frame->spriteId(), 103);

  // A layout that gives fewer frames than grades: the grade past the list gets no frame.
  label->_chipRarityFrames.resize(5);
  // Entries 100 to 104 are left. The name still has to be the seventh grade, because the text
  // doesn't depend on how many frames there are.
  label->Initialize(EChipRarityType::Transcend);
  EXPECT_EQ(text->text(), Grade(7));
  EXPECT_EQ(frame->spriteId(), 0);

  // Without the elements nothing is touched.
  label->_chipRarityFrame = nullptr;
  label->_chipRarityText = nullptr;
  // There is nothing left to read back, so the check is that this call returns without following a
  // null pointer.
  label->Initialize(EChipRarityType::Rare);
}

TEST_F(DisplayWidgetsTest, StarRatingColoursFiveStarsByRank) {
  engine::GameObject* go = engine::GameObject::Create("Stars");
  auto* stars = go->AddComponent<game::StarRatingComponent>();
  stars->_yellowStar = MakeSprite(1);
  stars->_grayStar = MakeSprite(2);
  stars->_redStar = MakeSprite(3);
  // All five children share one name, so their place in _starImages is what makes a star the first
  // or the last.
  for (int i = 0; i < 5; ++i) stars->_starImages.emplace_back(Child<engine::Image>(go, "Star"));

  // Y yellow, G gray, R red, left to right.
  const struct {
    // Up to rank 5 each rank turns one more star yellow from the left. Past 5 each rank turns one
    // yellow star red, again from the left: 7 is two beyond five, so two red and three yellow.
    int rank;
    const char* row;
  } cases[] = {{0, "GGGGG"}, {2, "YYGGG"}, {5, "YYYYY"}, {6, "RYYYY"}, {7, "RRYYY"}, {10, "RRRRR"}};
  for (const auto& c : cases) {
    stars->SetRank(c.rank);
    std::string row;
    // The sprite id is used as an index: 1 gives Y, 2 gives G, 3 gives R. A star that was left
    // without a sprite has id 0 and shows as "?" in the failure message.
    for (const auto& star : stars->_starImages) row += "?YGR"[star->spriteId()];
    EXPECT_EQ(row, c.row) << "rank " << c.rank;
  }
  // Called on the component, but the whole game object has to go inactive.
  stars->SetActive(false);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(DisplayWidgetsTest, TabsSwitchTheirLookAndCallBackOnClick) {
  struct Tab {
    game::SimpleTabUiComponent* tab;
    engine::Button* button;
    engine::Text* label;
    engine::Image* icon;
  };
  int clicked = -1;
  Tab tabs[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Tab");
    // The object stays off until button, label and icon are assigned, so whatever the tab does on
    // activation can rely on them.
    go->SetActive(false);
    Tab& t = tabs[i];
    t.button = go->AddComponent<engine::Button>();
    t.label = Child<engine::Text>(go, "Label");
    t.icon = Child<game::TabColorIgnoredImage>(go, "Icon");
    t.tab = go->AddComponent<game::SimpleTabUiComponent>();
    t.tab->_button = t.button;
    t.tab->_label = t.label;
    t.tab->_icon = t.icon;
    go->SetActive(true);
  }
  // The tabs don't know each other: the callback has to tell both whether they are selected. It
  // holds references to clicked and tabs, so it may only run while these locals live.
  auto select = [&](int index) {
    clicked = index;
    for (int i = 0; i < 2; ++i) tabs[i].tab->SetSelected(i == index);
  };
  tabs[0].tab->Setup(std::string("Event A"), [&] { select(0); });
  tabs[1].tab->Setup(std::nullopt, [&] { select(1); });
  EXPECT_EQ(tabs[0].label->text(), "Event A");
  EXPECT_EQ(tabs[1].label->text(), "") << "an absent title writes the empty text";

  const engine::Color white{1, 1, 1, 1};
  const engine::Color dim{0.7f, 0.7f, 0.7f, 1};
  // Picking 1 and then 0 takes each tab through both looks: first tab 0 is dim and tab 1 white,
  // then the other way round.
  for (int pick : {1, 0}) {
    tabs[pick].button->onClick.Invoke();
    EXPECT_EQ(clicked, pick);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(tabs[i].label->color(), i == pick ? white : dim) << pick << " " << i;
      // The icon's class carries the IIgnoreTabColorChange marker, checked below, yet
      // SimpleTabUiComponent is expected to tint it just like the label.
      EXPECT_EQ(tabs[i].icon->color(), i == pick ? white : dim) << pick << " " << i;
    }
  }
  EXPECT_NE(dynamic_cast<game::IIgnoreTabColorChange*>(tabs[0].icon), nullptr);

  // Only the tab component goes; its button stays on the object and can still be clicked. The loop
  // left clicked at 0, hence the reset to -1 before the click.
  engine::Object::DestroyImmediate(tabs[0].tab);
  clicked = -1;
  tabs[0].button->onClick.Invoke();
  EXPECT_EQ(clicked, -1) << "a destroyed tab leaves no listener behind";
}

TEST_F(DisplayWidgetsTest, SimpleTooltipWithoutAnimationShowsAndHidesAtOnce) {
  engine::GameObject* owner = engine::GameObject::Create("Owner");
  owner->SetActive(false);
  // The bubble is a child of the tooltip's object, which lets the tooltip hide the bubble while
  // its own object stays active.
  engine::GameObject* root = engine::GameObject::Create("Bubble", owner->transform());
  auto* button = Child<engine::Button>(root, "Close");
  auto* text = Child<engine::Text>(root, "Text");
  auto* tooltip = owner->AddComponent<game::SimpleTooltip>();
  tooltip->_root = root;
  tooltip->_tooltipText = text;
  tooltip->_closeButton = button;
  owner->SetActive(true);

  tooltip->Initialize("hint");
  EXPECT_EQ(text->text(), "hint");
  // Switched off first, so that the check after Show can't pass on the state left by the setup.
  root->SetActive(false);
  // The result is dropped with Forget and no frame is run before the check, so the bubble has to
  // be active by the time Show returns.
  tooltip->Show().Forget();
  EXPECT_TRUE(root->activeSelf());
  button->onClick.Invoke();
  EXPECT_FALSE(root->activeSelf()) << "the close button hides";
  EXPECT_TRUE(owner->activeSelf());
}

TEST_F(DisplayWidgetsTest, InputDismissTooltipOutlivesItsOwnTapAndFollowsItsTarget) {
  engine::GameObject* canvas = engine::CreateUIObject("Canvas");
  canvas->GetComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
  engine::GameObject* go = engine::CreateUIObject("Tooltip", canvas->transform());
  go->SetActive(false);
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* root = engine::CreateUIObject("Root", go->transform())->GetComponent<engine::RectTransform>();
  auto* text = engine::CreateUIObject("Text", root)->AddComponent<engine::Text>();
  auto* tooltip = go->AddComponent<game::InputDismissTooltip>();
  tooltip->_canvasGroup = group;
  tooltip->_text = text;
  tooltip->_root = root;
  go->SetActive(true);
  // This tooltip switches off its own object, unlike SimpleTooltip, which hides only a child.
  tooltip->HideImmediate();
  EXPECT_FALSE(go->activeSelf());

  auto* targetA = engine::CreateUIObject("A", canvas->transform())->GetComponent<engine::RectTransform>();
  auto* targetB = engine::CreateUIObject("B", canvas->transform())->GetComponent<engine::RectTransform>();
  targetA->SetAnchoredPosition({100, 50});
  targetB->SetAnchoredPosition({-200, 300});
  // Takes the target's world position to the screen and from there into the tooltip's own
  // rectangle, the space in which the root is placed. It is worked out anew on each call.
  auto expectedAt = [&](engine::RectTransform* target) {
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        go->GetComponent<engine::RectTransform>(), engine::RectTransformUtility::WorldToScreenPoint(target->position()),
        local);
    return local;
  };

  tooltip->UpdateMessage("ignored", targetA);
  EXPECT_EQ(text->text(), "") << "a hidden tooltip is not updated";

  // The tap that asked for the tooltip is seen in the frame it opens.
  ASSERT_NE(expectedAt(targetA), expectedAt(targetB));
  // Two calls before any frame: the second replaces the first, so text and place must be those of
  // B. The mouse press queued next arrives in the same frame and must not close what was just
  // opened.
  tooltip->Show("first", targetA);
  tooltip->Show("second", targetB);
  engine::Input::QueueMouseButton(0, true, {5, 5});
  RunFrame();
  EXPECT_TRUE(tooltip->_visible);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_EQ(text->text(), "second");
  EXPECT_EQ(root->anchoredPosition(), expectedAt(targetB));

  // On a shown tooltip the new text and place apply at once, with no frame in between.
  tooltip->UpdateMessage("third", targetA);
  EXPECT_EQ(text->text(), "third");
  EXPECT_EQ(root->anchoredPosition(), expectedAt(targetA));

  engine::Input::QueueMouseButton(0, false, {5, 5});
  // The opening frame is over by now, so the tooltip stays open because a release is no press, not
  // because of the grace given to the opening tap.
  RunFrames(2);
  EXPECT_TRUE(tooltip->_visible) << "a release does not close it";
  // The start of a touch closes it, now that the opening frame has passed.
  engine::Input::QueueTouch(0, engine::TouchPhase::Began, {900, 900});
  RunFrame();
  EXPECT_FALSE(tooltip->_visible);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_FALSE(group->interactable());

  // Any key closes it too: the escape key, a typed letter, or a key that types nothing (space
  // with no text input open, an arrow, a modifier, the phone's back key).
  for (int kind = 0; kind < 3; ++kind) {
    tooltip->Show("again", targetA);
    // Lets the opening frame pass before the key is queued, since input seen in that frame may be
    // ignored like the opening tap.
    RunFrame();
    ASSERT_TRUE(tooltip->_visible);
    if (kind == 0) engine::Input::QueueEditKey(engine::EditKey::Escape);
    else if (kind == 1) engine::Input::QueueTextInput("a");
    else engine::Input::QueueKeyDown();
    RunFrame();
    EXPECT_FALSE(tooltip->_visible) << kind;
  }
}

}  // namespace
