// The shared helpers of the item screens and the generic popups: rank-range texts, action
// buttons, filters and the filter buttons, the probability popups, the flipbook and the pulse,
// safe-area padding, the reward preview and the touch guard.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/TouchInput.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/ui/core/TouchInputGuard.h"
#include "game/ui/widgets/buttons/ActionButton.h"
#include "game/ui/widgets/RankingUIHelper.h"
#include "game/ui/widgets/SafeAreaPadding.h"
#include "game/ui/widgets/animation/PulseAndFlipbook.h"
#include "game/ui/widgets/filters/FilterService.h"
#include "game/ui/widgets/popups/GachaProbabilityPopups.h"
#include "game/ui/widgets/popups/RewardPreviewPopup.h"
#include "support/EngineFixture.h"
#include "game/ui/UITestScreens.h"

namespace {

using game::EquipmentType;
using game::EUnitType;

class SupportWidgetsTest : public support::EngineTest {};

// The second argument is the first rank of the next range, so the printed end is one less: (4, 11)
// gives 4-10. When that leaves a single rank, as in (1, 2), the rank stands alone, and a 0 marks a
// range with no successor, printed as 101+.
TEST_F(SupportWidgetsTest, RankRangeTexts) {
  EXPECT_EQ(game::RankingUIHelper::GetRankRangeText(101, 0), "101+");
  EXPECT_EQ(game::RankingUIHelper::GetRankRangeText(1, 2), "1");
  EXPECT_EQ(game::RankingUIHelper::GetRankRangeText(4, 11), "4-10");
}

TEST_F(SupportWidgetsTest, AnActionButtonCallsOnlyItsLatestAction) {
  engine::GameObject* go = engine::CreateUIObject("ActionButton");
  game::ActionButton action;
  action.button = go->AddComponent<engine::Button>();
  action.text = engine::CreateUIObject("Text", go->transform())->AddComponent<engine::Text>();
  int first = 0, second = 0;
  // One payload serves both set-ups. The button hands it on as the IActionPayload base, and the
  // cast inside the second action checks that it is still a ChipPayload when it arrives.
  auto chip = std::make_shared<game::ChipPayload>(std::make_shared<game::Chip>());
  action.Initialize("Equip", [&](const std::shared_ptr<game::IActionPayload>&) { ++first; }, chip);
  // Clear has to detach the first action as well as hide the object. If it, or the second
  // Initialize, left the old listener in place, the click below would raise both counters.
  action.Clear();
  EXPECT_FALSE(go->activeSelf());
  action.Initialize("Sell", [&](const std::shared_ptr<game::IActionPayload>& p) {
    ++second;
    EXPECT_NE(dynamic_cast<game::ChipPayload*>(p.get()), nullptr);
  }, chip);
  action.button->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Disabling greys the label, and Clear puts the enabled colour back, so a button that is reused
  // after a disabled action does not start out grey.
  action.SetInteractable(false);
  EXPECT_EQ(action.text->color(), game::ActionButton::DISABLED_LABEL_COLOR);
  action.Clear();
  EXPECT_EQ(action.text->color(), game::ActionButton::ENABLED_LABEL_COLOR);
}

TEST_F(SupportWidgetsTest, TheFilterServiceKeepsWhatTheOptionsTick) {
  // Sets just the two fields that the chip filter is tested on; the rest of the chip keeps its
  // defaults.
  auto chip = [](EquipmentType slot, std::vector<EUnitType> units) {
    auto c = std::make_shared<game::Chip>();
    c->slotType = slot;
    c->targetUnits = std::move(units);
    return c;
  };
  const std::vector<std::shared_ptr<game::Chip>> chips = {chip(EquipmentType::Weapon, {EUnitType::Thor}),
                                                          chip(EquipmentType::Weapon, {EUnitType::Archon}),
                                                          chip(EquipmentType::Helmet, {EUnitType::Marine})};
  auto options = std::make_shared<game::ChipFilterOptions>();
  // Values within one option are alternatives, while the two options must both match. The first
  // chip passes as a Weapon for Thor, the second fails on Archon, and the third fits Marine but is
  // a Helmet.
  options->EquipmentTypes = {EquipmentType::Weapon};
  options->UnitTypes = {EUnitType::Marine, EUnitType::Thor};
  const auto kept = game::FilterService::ApplyChipFilter(chips, options).ToList();
  ASSERT_EQ(kept.size(), 1u);
  // Compares shared pointers, so the filter must return the very same chip and not an equal copy.
  EXPECT_EQ(kept[0], chips[0]);

  std::vector<std::shared_ptr<game::Equipment>> items;
  for (auto rarity : {game::EquipmentRarity::Common, game::EquipmentRarity::Epic}) {
    items.push_back(std::make_shared<game::Equipment>(rarity, EquipmentType::Armor, game::EquipmentTier::Tier2,
                                                      game::EquipmentBonusType::None));
  }
  // With nothing ticked the filter hands back the input itself, by address, instead of building a
  // list. The result therefore depends on the items vector staying alive.
  auto none = std::make_shared<game::EquipmentFilterOptions>();
  const auto all = game::FilterService::ApplyEquipmentFilter(items, none);
  EXPECT_TRUE(all.IsInput());
  EXPECT_EQ(all.Input(), &items);
  auto some = std::make_shared<game::EquipmentFilterOptions>();
  some->EquipmentTypes = {EquipmentType::Armor};
  // The view is lazy: each ToList walks the items again and reads the options as they are at that
  // moment. Both items are Armor, so the first walk gives 2; once Epic is ticked, the Common one
  // drops out and the same view gives 1.
  const auto view = game::FilterService::ApplyEquipmentFilter(items, some);
  EXPECT_EQ(view.ToList().size(), 2u);
  some->EquipmentRarities.insert(game::EquipmentRarity::Epic);  // seen on the next walk
  EXPECT_EQ(view.ToList().size(), 1u);
  // A value without an enumerator must still give a text, which is its number.
  EXPECT_EQ(game::EquipmentTypeExtensions::GetEquipmentTypeName(static_cast<EquipmentType>(7)), "7");
}

// A group of value controls and an "All" control, each on its own toggle.
struct FilterGroup {
  std::vector<game::UnitFilterButton*> values;
  game::UnitFilterAllButton* all = nullptr;
  // Filled by the value callbacks in the order they fire; the test compares the sequence and not
  // just the contents.
  std::vector<std::pair<EUnitType, bool>> reports;

  game::FilterButtonList<EUnitType> List() const {
    game::FilterButtonList<EUnitType> list;
    for (auto* v : values) list.emplace_back(v);
    list.emplace_back(nullptr);  // an empty entry is skipped
    return list;
  }
};

// Creates and wires the controls but initializes none of them, so each test decides which
// callback, list and All control they get. The callbacks must capture the caller's group, not the
// local one here.
FilterGroup MakeFilterGroup() {
  FilterGroup group;
  engine::GameObject* allGo = engine::CreateUIObject("All");
  group.all = allGo->AddComponent<game::UnitFilterAllButton>();
  group.all->_toggle = allGo->AddComponent<engine::Toggle>();
  group.all->_label = engine::CreateUIObject("Label", allGo->transform())->AddComponent<engine::Text>();
  // The order is relied on below: values[0] is Marine and values[1] is Turret.
  for (EUnitType unit : {EUnitType::Marine, EUnitType::Turret}) {
    engine::GameObject* go = engine::CreateUIObject(engine::EnumToString(unit));
    auto* button = go->AddComponent<game::UnitFilterButton>();
    button->_toggle = go->AddComponent<engine::Toggle>();
    button->_checkOverlay = engine::CreateUIObject("Check", go->transform())->AddComponent<engine::Image>();
    button->_label = engine::CreateUIObject("Label", go->transform())->AddComponent<engine::Text>();
    group.values.push_back(button);
  }
  return group;
}

TEST_F(SupportWidgetsTest, AllClearsTheValuesAndAValueTurnsAllOff) {
  FilterGroup group = MakeFilterGroup();
  for (auto* value : group.values) {
    // Each value receives the All control, which is how it can switch All off later. The label
    // text is passed on purpose to show that a unit button hides its label even when it is given
    // one.
    value->Initialize(value == group.values[0] ? EUnitType::Marine : EUnitType::Turret, nullptr, "shown",
                      [&](EUnitType unit, bool on) { group.reports.emplace_back(unit, on); }, group.all);
    EXPECT_FALSE(value->_label->gameObject()->activeSelf());  // the unit button shows no label
  }
  group.all->Initialize("", group.List());
  EXPECT_EQ(group.all->_label->text(), "All");

  // A toggle change runs through the button: it shows the check overlay and adds the first report.
  group.values[0]->_toggle->SetIsOn(true);
  EXPECT_TRUE(group.values[0]->_checkOverlay->gameObject()->activeSelf());
  // Turning All on must switch each value off exactly once. Marine reports a single off although
  // its toggle really changes, and Turret reports off although it was never on, so a receiver has
  // to accept an off for something already off.
  group.all->_toggle->SetIsOn(true);
  EXPECT_FALSE(group.values[0]->_toggle->isOn());
  EXPECT_FALSE(group.values[0]->_checkOverlay->gameObject()->activeSelf());
  // (Marine, on), then one (value, off) per value control.
  EXPECT_EQ(group.reports, (std::vector<std::pair<EUnitType, bool>>{
                               {EUnitType::Marine, true}, {EUnitType::Marine, false}, {EUnitType::Turret, false}}));
  // A value going on takes All off. Going off again leaves the group with nothing ticked at all, a
  // state that the controls allow.
  group.values[1]->_toggle->SetIsOn(true);
  EXPECT_FALSE(group.all->_toggle->isOn());
  group.values[1]->_toggle->SetIsOn(false);
  EXPECT_FALSE(group.all->_toggle->isOn());  // not switched back on

  // All must be on first, or the last check below would prove nothing. Switching it on adds off
  // reports of its own, so the list is emptied afterwards.
  group.all->_toggle->SetIsOn(true);
  group.reports.clear();
  group.values[0]->SetToggleState(true, false);  // on, silently, "All" stays on
  EXPECT_TRUE(group.reports.empty());
  EXPECT_TRUE(group.all->_toggle->isOn());
}

TEST_F(SupportWidgetsTest, ALabelOnlyAllControlReactsToNothing) {
  FilterGroup group = MakeFilterGroup();
  // The callback is null here, so the toggle change below also shows that a value works without a
  // receiver.
  group.values[0]->Initialize(EUnitType::Marine, nullptr, "", nullptr, group.all);
  group.values[0]->_toggle->SetIsOn(true);
  // Without a list the All control has no values to clear, so turning it on leaves Marine ticked.
  group.all->Initialize("");
  group.all->_toggle->SetIsOn(true);
  EXPECT_TRUE(group.values[0]->_toggle->isOn());
}

TEST_F(SupportWidgetsTest, FlipbookPatterns) {
  using game::PlayPattern;
  EXPECT_EQ(game::UISpriteFlipbook::SetOrder(PlayPattern::Loop, 3, true), (std::vector<int32_t>{0, 1, 2}));
  // The -1 separates the way forward from the way back. With the last argument false the way back
  // omits both end frames, leaving just 1 out of 2, 1, 0; with true it runs through all three.
  EXPECT_EQ(game::UISpriteFlipbook::SetOrder(PlayPattern::PingPongSets, 3, false), (std::vector<int32_t>{0, 1, 2, -1, 1}));
  EXPECT_EQ(game::UISpriteFlipbook::SetOrder(PlayPattern::PingPongSets, 3, true),
            (std::vector<int32_t>{0, 1, 2, -1, 2, 1, 0}));

  engine::GameObject* go = engine::CreateUIObject("Flip");
  auto* image = go->AddComponent<engine::Image>();
  // The object stays inactive during set-up, so playback begins at the later activation, with
  // frames, pattern and speed already in place.
  go->SetActive(false);
  auto* flipbook = go->AddComponent<game::UISpriteFlipbook>();
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  // Ids start at 1, so the id on the image is the frame index plus one.
  for (int32_t id = 1; id <= 3; ++id) sprites.push_back(std::make_shared<engine::Sprite>(id, 4, 4));
  flipbook->SetFrames(sprites);
  flipbook->SetPattern(PlayPattern::PingPongSets);
  flipbook->pingPongRepeatEdges = false;
  flipbook->SetFPS(0.0f);  // one frame a second
  go->SetActive(true);
  std::vector<int32_t> shown;
  // The sample is taken before time moves on, so the first entry is the frame shown at activation.
  // The order 0, 1, 2, -1, 1 gives ids 1, 2, 3, 2 and then wraps to 1, 2: the separator is neither
  // shown nor given a second of its own.
  for (int i = 0; i < 6; ++i) {
    shown.push_back(image->spriteId());
    RunFor(1.0f);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 2, 1, 2}));
  go->SetActive(false);
  EXPECT_FALSE(flipbook->IsPlaying());
}

TEST_F(SupportWidgetsTest, APulseBeatsOnItsClock) {
  // Each pass uses a new object and the same steps; just the clock that drives the pulse differs.
  for (bool unscaled : {true, false}) {
    engine::GameObject* go = engine::CreateUIObject("Pulse");
    go->SetActive(false);
    auto* pulse = go->AddComponent<game::PulseAnimationComponent>();
    pulse->loopCount = 3;
    pulse->useUnscaledTime = unscaled;
    // Time is frozen before the pulse starts. The unscaled pulse still grows to about 1.05 within
    // 0.15 s, while the scaled one has not moved from 1.
    clock().SetTimeScale(0.0f);
    go->SetActive(true);
    RunFor(0.15f);
    if (unscaled) {
      EXPECT_NEAR(go->transform()->localScale().x, 1.05f, 0.01f);
    }
    else EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    // Now the scaled pulse can run too. Three beats fit into the second that follows, after which
    // both kinds must have stopped at their original size.
    clock().SetTimeScale(1.0f);
    RunFor(1.0f);
    EXPECT_FALSE(pulse->IsPlaying());
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    // A loop count of 0 means no end: after 3 s, far longer than three beats take, it is still
    // playing. Deactivating it in mid-beat must restore the scale, or the object would reappear
    // slightly enlarged.
    pulse->loopCount = 0;
    pulse->Play();
    RunFor(3.0f);
    EXPECT_TRUE(pulse->IsPlaying());
    go->SetActive(false);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
  }
}

TEST_F(SupportWidgetsTest, SafeAreaPaddingMovesTheTopEdgeAndComesBack) {
  engine::Screen::SetResolution(1080, 1920);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* go = engine::CreateUIObject("Padded", canvas->transform());
  auto* rect = go->GetComponent<engine::RectTransform>();
  // Stretched to its parent, the rect starts with zero offsets, so the values read below come from
  // the padding alone.
  rect->Stretch();
  auto* padding = go->AddComponent<game::SafeAreaPadding>();
  // The extra 10 goes to the top edge, and it counts only when the safe area cuts something off:
  // no inset gives 0, while an inset of 90 gives 90 + 10 = 100, written as a negative top offset.
  padding->additionalPadding = {0, 0, 0, 10};
  RunFrame();
  EXPECT_EQ(game::SafeAreaPadding::OffsetMax(*rect), (engine::Vector2{0.0f, 0.0f}));  // full screen: no extra
  // The area starts at the bottom and is 90 short in height, so the cut is at the top and the
  // bottom offset must stay 0.
  engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 1920.0f - 90.0f});
  RunFrame();
  EXPECT_EQ(game::SafeAreaPadding::OffsetMax(*rect), (engine::Vector2{0.0f, -100.0f}));
  EXPECT_EQ(game::SafeAreaPadding::OffsetMin(*rect), (engine::Vector2{0.0f, 0.0f}));
  // The offset must return to exactly 0, which fails if the padding is added to its own earlier
  // result.
  engine::Screen::ClearSafeArea();
  RunFrame();
  EXPECT_EQ(game::SafeAreaPadding::OffsetMax(*rect), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(SupportWidgetsTest, TheBubbleStaysOnTheCanvas) {
  using game::RewardPreviewPopup;
  // Positions are measured from the canvas centre, so this canvas reaches 500 sideways and 1000 up
  // and down, and the panel extends 200 and 100 from its own centre.
  const engine::Vector2 panel{400, 200}, canvas{1000, 2000};
  // Top right corner: below the target, inside the right edge.
  EXPECT_EQ(RewardPreviewPopup::BubblePosition({480, 950}, panel, canvas), (engine::Vector2{300, 950 - 120}));
  // Fits neither above nor below: centred.
  EXPECT_EQ(RewardPreviewPopup::BubblePosition({0, 0}, panel, {1000, 300}), (engine::Vector2{0, 0}));
  // Fits above, but would leave the bottom.
  EXPECT_EQ(RewardPreviewPopup::BubblePosition({0, -1050}, panel, canvas), (engine::Vector2{0, -900}));
}

TEST_F(SupportWidgetsTest, TheTouchGuardSwallowsTouchFailuresAndResets) {
  // An error is swallowed only if both its type and its text fit. The next two checks change one
  // of these at a time, and each error then comes through to the caller.
  EXPECT_NO_THROW(game::SafeUIInputModule::RunGuarded([] { throw engine::InvalidOperationError("Touch is gone"); }));
  EXPECT_THROW(game::SafeUIInputModule::RunGuarded([] { throw engine::InvalidOperationError("other"); }),
               engine::InvalidOperationError);
  EXPECT_THROW(game::SafeUIInputModule::RunGuarded([] { throw std::runtime_error("Touch"); }), std::runtime_error);

  auto* handler = engine::GameObject::Create("EventSystem")->AddComponent<game::TouchErrorHandler>();
  // The second handler's object is destroyed (and freed): hold it weakly.
  const engine::Ref<engine::GameObject> second(engine::GameObject::Create("EventSystem2"));
  second->AddComponent<game::TouchErrorHandler>();
  // After this frame the later handler has removed its whole object, and the first one remains the
  // instance.
  RunFrame();
  EXPECT_FALSE(second);
  EXPECT_EQ(game::TouchErrorHandler::Instance(), handler);
  engine::EnhancedTouchSupport::Enable();
  // The counter is static and may already have moved, so the checks compare against this reading.
  const int32_t resets = engine::Touchscreen::ResetCount();
  // Same text, lower level: a warning must not reset the touch screen, while the error below does.
  engine::Log::Warning("Touch data was deallocated");
  EXPECT_EQ(engine::Touchscreen::ResetCount(), resets);
  engine::Log::Error("Touch data was deallocated");
  EXPECT_EQ(engine::Touchscreen::ResetCount(), resets + 1);
  EXPECT_EQ(engine::EnhancedTouchSupport::EnableCount(), 2);
  // The word Touch alone is not enough for a reset; the message has to say more than that.
  engine::Log::Error("Touch only");
  EXPECT_EQ(engine::Touchscreen::ResetCount(), resets + 1);
  // Both changes are handled in the one frame below and cause one reset together, not one each.
  engine::Application::QueuePause(true);
  engine::Application::QueuePause(false);
  RunFrame();
  EXPECT_EQ(engine::Touchscreen::ResetCount(), resets + 2);
}

class ProbabilityPopupTest : public test_ui::ManagersTest {};

TEST_F(ProbabilityPopupTest, TheListHandsTapsToItsSourceAndTheRelicSourceOpensTheDetail) {
  // The flag marks a highlighted slot: Epic gets the yellow tag and Rare does not. Rates are shown
  // with two decimals, so 33.333 becomes 33.33% and 7.5 becomes 7.50%.
  auto grades = std::make_shared<std::vector<game::GachaProbabilitySlotData>>(
      std::vector<game::GachaProbabilitySlotData>{{"Rare", 33.333f, false}, {"Epic", 7.5f, true}});
  // Keyed by the position of the grade in the list: 1 belongs to Epic. Rare, at 0, has no entry on
  // purpose, so its tap must open nothing.
  auto details = std::make_shared<std::map<int32_t, std::vector<game::GachaProbabilitySlotData>>>();
  (*details)[1] = {{"Relic A", 5.0f, true}, {"Relic B", 2.5f, false}};
  std::shared_ptr<game::IGachaProbabilityDataSource> source =
      std::make_shared<game::RelicGachaProbabilityDataSource>(grades, details);
  // The list gets nothing but the source, so what a tap does is decided there and not in the
  // popup.
  auto* list = ui().Show<game::GachaProbabilityListPopup>({source});
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Slots().size(), 2u);
  EXPECT_EQ(list->Slots()[0]->_probabilityText->text(), "33.33%");
  EXPECT_EQ(list->Slots()[1]->_probabilityText->text(), "<color=yellow>7.50%</color>");
  list->Slots()[0]->_button->Click();  // no detail entry for grade 0
  EXPECT_EQ(ui().IsOpened<game::GachaProbabilityDetailPopup>(), nullptr);
  list->Slots()[1]->_button->Click();
  auto* detail = dynamic_cast<game::GachaProbabilityDetailPopup*>(ui().IsOpened<game::GachaProbabilityDetailPopup>());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->_titleText->text(), "Epic");
  EXPECT_EQ(detail->Slots().size(), 2u);

  // The detail pointer from the first opening is used again after the second one, so this relies
  // on the popup object being kept when hidden. Opening it with a title alone must clear the two
  // relic slots left from before.
  ui().Hide<game::GachaProbabilityDetailPopup>();
  RunFrames(3);
  ui().Show<game::GachaProbabilityDetailPopup>({std::string("only a title")});
  EXPECT_TRUE(detail->Slots().empty());
}

}  // namespace
