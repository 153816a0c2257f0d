#include "game/events/infinity_craft/ui/InfinityCraftTemplates.h"

#include <string>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/infinity_craft/ui/InfinityCraftConveyorController.h"
#include "game/events/infinity_craft/ui/InfinityCraftEventUI.h"
#include "game/events/infinity_craft/ui/InfinityCraftSlotItemUI.h"
#include "game/events/infinity_craft/ui/InfinityProgressRewardItemUI.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

const Color CRAFT_PANEL{0.10f, 0.14f, 0.18f, 1.0f};
const Color CRAFT_BELT{0.18f, 0.20f, 0.22f, 1.0f};
const Color CRAFT_BOX{0.45f, 0.32f, 0.20f, 1.0f};
const Color CRAFT_BUTTON{0.20f, 0.60f, 0.45f, 1.0f};
const Color CRAFT_CLOSE{0.2f, 0.45f, 0.8f, 1.0f};
const Color CRAFT_PAID{0.85f, 0.55f, 0.15f, 1.0f};
const Color CRAFT_GLOW{1.0f, 0.9f, 0.3f, 0.45f};

// The places of the belt in its own rectangle, one box's step apart and centred on the belt: the
// top row left to right (the first beyond the belt's left edge, hidden by its mask), then the
// bottom row right to left. The belt stands inside the screen's frame.
constexpr float CRAFT_STEP = 300.0f;
constexpr Vector2 CRAFT_BELT_SIZE{900.0f, 700.0f};
// The belt and the claim buttons under it stand clear of the edges of a reward popup opened over
// the screen: the popup covers the belt whole and leaves the buttons whole.
constexpr float CRAFT_BELT_Y = 40.0f;
constexpr float CRAFT_CLAIM_Y = -540.0f;
constexpr Vector2 CRAFT_PLACES[7] = {{-2.0f * CRAFT_STEP, 180.0f}, {-CRAFT_STEP, 180.0f}, {0.0f, 180.0f},  {CRAFT_STEP, 180.0f},
                                     {CRAFT_STEP, -170.0f},        {0.0f, -170.0f},      {-CRAFT_STEP, -170.0f}};

// A box's rewards side by side, InfinityCraftSlotItemUI::REWARD_STEP apart, each tile narrower
// than the step so neighbours never overlap; the box centres the shown ones. A tile is wide enough
// for a three-figure amount at the readable size with room at its sides, and the box for a row of
// three such tiles.
constexpr float CRAFT_REWARD_SCALE = 0.44f;
constexpr float CRAFT_BOX_SIDE = 250.0f;

void CraftRewardRow(engine::GameObject& group, const std::string& prefix, std::vector<engine::Ref<ItemDisplayComponent>>& out) {
  constexpr float step = InfinityCraftSlotItemUI::REWARD_STEP;
  for (int i = 0; i < InfinityCraftTemplates::REWARDS_PER_BOX; ++i)
    out.emplace_back(WidgetTemplates::ItemTile(group, prefix + std::to_string(i), {-step + step * static_cast<float>(i), 0.0f},
                                               CRAFT_REWARD_SCALE));
}

void BuildCraftBox(engine::GameObject& go, InfinityCraftSlotItemUI& slot) {
  UITemplates::WithSprite(UITemplates::Fill(go, engine::Color::White()), "Sprites/UI/Event/InfinityCraft/craft_box");
  auto* animator = go.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(InfinityCraftTemplates::BoxController());
  animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
  slot._conveyorBoxAnimator = animator;
  go.AddComponent<InfinityCraftAnimEventReceiver>();
  engine::GameObject* normal = UITemplates::Element(go, "LabelsNormal", {CRAFT_BOX_SIDE, 90.0f}, {0.0f, 20.0f});
  slot._labelsNormal = normal;
  CraftRewardRow(*normal, "ItemDisplayNormal_", slot._itemDisplaysNormal);
  engine::GameObject* action = UITemplates::Element(go, "LabelsAction", {CRAFT_BOX_SIDE, 90.0f}, {0.0f, 20.0f});
  slot._labelsAction = action;
  UITemplates::WithSprite(TemplateBlocks::Box(*action, "ActionGlow", {CRAFT_BOX_SIDE + 10.0f, CRAFT_BOX_SIDE + 10.0f}, {0.0f, -20.0f}, CRAFT_GLOW), UITemplates::GLOW_FRAME_SPRITE);
  CraftRewardRow(*action, "ItemDisplayAction_", slot._itemDisplaysAction);
  slot._freeLabel = TemplateBlocks::Caption(go, "FreeLabel", {200.0f, 40.0f}, {0.0f, -70.0f}, 26.0f, LocalizationManager::GetLocalizedText("ui_free"))->gameObject();
  // The price's plate is a margin taller and wider than its words.
  engine::GameObject* paid = TemplateBlocks::Box(go, "PaidLabel", {200.0f, 66.0f}, {0.0f, -70.0f}, CRAFT_PAID);
  TemplateBlocks::AsTag(paid->GetComponent<engine::Image>());
  slot._paidLabel = paid;
  slot._paidAmountText = TemplateBlocks::ClearOfTagPoint(TemplateBlocks::Caption(*paid, "PaidAmountText", {180.0f, 62.0f}, {}, 24.0f));
}

void BuildCraftScreen(engine::GameObject& root) {
  root.SetName("InfinityCraftEventUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* screen = root.AddComponent<InfinityCraftEventUI>();
  UITemplates::Dim(root);
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {UiStyle::DIALOG_WIDTH, 1500.0f}, {}, CRAFT_PANEL, true);
  TemplateBlocks::Caption(*body, "TitleText", {600.0f, 60.0f}, {0.0f, 700.0f}, 40.0f,
                          LocalizationManager::GetLocalizedText("infinitycraft_title"));
  screen->_remainingTimeText = UITemplates::CaptionedFigure(*body, "RemainingTime", "timer_ends_in_caption", {600.0f, 44.0f}, {0.0f, 645.0f}, 28.0f, 0.4f);
  // The way out wears the plate every other window's close button wears, not the belt's green.
  screen->_closeButton = UITemplates::TextButton(*body, "CloseButton", {100.0f, 100.0f}, {430.0f, 690.0f}, CRAFT_CLOSE, "X", 36.0f);
  for (int i = 0; i < InfinityCraftTemplates::SIRENS; ++i) {
    // A siren reads as a lit lamp in its own halo, not as a loose smear of colour.
    const engine::Color light{1.0f, 0.25f + 0.3f * static_cast<float>(i), 0.2f, 1.0f};
    engine::GameObject* siren =
        UITemplates::Element(*body, "SirenVfx_" + std::to_string(i), {110.0f, 110.0f}, {-260.0f + 160.0f * static_cast<float>(i), 560.0f});
    UITemplates::WithSprite(TemplateBlocks::Box(*siren, "Halo", {110.0f, 110.0f}, {}, {light.r, light.g, light.b, 0.5f}),
                            UITemplates::SOFT_GLOW_SPRITE);
    UITemplates::WithSprite(TemplateBlocks::Box(*siren, "Lamp", {50.0f, 50.0f}, {}, light), UITemplates::DOT_SPRITE);
    siren->SetActive(false);
    screen->_sirenVfxObjects.emplace_back(siren);
  }
  // "Final reward" ends just left of the tile it names, clear of the last siren; the tile is drawn
  // as a quest's reward tile, large enough to name the reward over its amount inside its frame,
  // under the close button.
  engine::Text* targetLabel = TemplateBlocks::Caption(*body, "TargetLabel", {190.0f, 96.0f}, {225.0f, 548.0f}, 36.0f,
                                                      LocalizationManager::GetLocalizedText("infinitycraft_final"));
  targetLabel->SetAlignment(engine::TextAlignment::Right);
  targetLabel->SetWordWrapping(true);
  screen->_targetItem = WidgetTemplates::QuestRewardTile(*body, "TargetItem", {400.0f, 548.0f});
  // The belt: a masked rectangle that hides the places off its ends.
  engine::GameObject* belt = TemplateBlocks::Box(*body, "Belt", CRAFT_BELT_SIZE, {0.0f, CRAFT_BELT_Y}, CRAFT_BELT);
  belt->AddComponent<engine::RectMask2D>();
  auto* conveyor = belt->AddComponent<InfinityCraftConveyorController>();
  for (int i = 0; i < InfinityCraftConveyorController::SLOT_COUNT; ++i) {
    engine::GameObject* go = UITemplates::Element(*belt, "Slot_" + std::to_string(i), {CRAFT_BOX_SIDE, CRAFT_BOX_SIDE}, CRAFT_PLACES[i]);
    auto* slot = go->AddComponent<InfinityCraftSlotItemUI>();
    BuildCraftBox(*go, *slot);
    conveyor->_slots.emplace_back(slot);
  }
  screen->_conveyorController = conveyor;
  screen->_freeClaimButton =
      UITemplates::TextButton(*body, "FreeClaimButton", {360.0f, 130.0f}, {0.0f, CRAFT_CLAIM_Y}, CRAFT_BUTTON,
                                LocalizationManager::GetLocalizedText("claim"), 36.0f);
  screen->_freeClaimIndicator = UITemplates::WithSprite(
      TemplateBlocks::Box(*body, "FreeClaimIndicator", {380.0f, 150.0f}, {0.0f, CRAFT_CLAIM_Y}, CRAFT_GLOW), UITemplates::GLOW_FRAME_SPRITE);
  screen->_freeClaimIndicator->SetActive(false);
  engine::Text* price = nullptr;
  screen->_paidClaimButton =
      UITemplates::TextButton(*body, "PaidClaimButton", {360.0f, 130.0f}, {0.0f, CRAFT_CLAIM_Y}, CRAFT_PAID, "", 32.0f, &price);
  price->gameObject()->SetName("PaidPriceText");
  screen->_paidPriceText = price;
  screen->_paidClaimIndicator = UITemplates::WithSprite(
      TemplateBlocks::Box(*body, "PaidClaimIndicator", {380.0f, 150.0f}, {0.0f, CRAFT_CLAIM_Y}, CRAFT_GLOW), UITemplates::GLOW_FRAME_SPRITE);
  screen->_paidClaimIndicator->SetActive(false);
  const UITemplates::TickBoxParts skip = UITemplates::SkipTickBox(*body, "SkipToggleButton", "SkipCheckmark", {-420.0f, -640.0f});
  screen->_skipToggleButton = skip.button;
  screen->_skipCheckmark = skip.tick;
}

void BuildCraftProgressItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 130.0f});
  auto* item = root.AddComponent<InfinityProgressRewardItemUI>();
  item->_rarityBackground = UITemplates::Fill(root, CRAFT_BOX, true);
  item->_touchButton = root.AddComponent<engine::Button>();
  engine::Image* icon = UITemplates::Fill(*UITemplates::Element(root, "RewardIcon", {60.0f, 60.0f}, {0.0f, 15.0f}), Color::White());
  icon->SetRaycastTarget(false);
  item->_rewardIcon = icon;
  item->_rewardAmountText = TemplateBlocks::Caption(root, "RewardAmountText", {100.0f, 26.0f}, {0.0f, -25.0f}, 20.0f);
  item->_requiredTicketsText = TemplateBlocks::Caption(root, "RequiredTicketsText", {100.0f, 26.0f}, {0.0f, 52.0f}, 20.0f);
  engine::GameObject* line = UITemplates::Element(root, "ProgressSlider", {100.0f, 12.0f}, {0.0f, -58.0f});
  item->_progressSlider = line->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*line->GetComponent<engine::Slider>());
  for (const auto& [name, field, color] :
       {std::tuple{"UnavailableOverlay", &InfinityProgressRewardItemUI::_unavailableOverlay, Color{0.0f, 0.0f, 0.0f, 0.35f}},
        std::tuple{"AvailableOverlay", &InfinityProgressRewardItemUI::_availableOverlay, CRAFT_GLOW},
        std::tuple{"ClaimedOverlay", &InfinityProgressRewardItemUI::_claimedOverlay, Color{0.0f, 0.0f, 0.0f, 0.6f}}}) {
    engine::GameObject* overlay = TemplateBlocks::Box(root, name, {100.0f, 130.0f}, {}, color);
    overlay->SetActive(false);
    (item->*field) = overlay;
  }
}

}  // namespace

std::shared_ptr<engine::AnimatorController> InfinityCraftTemplates::BoxController() {
  static std::shared_ptr<engine::AnimatorController> shared = [] {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorParameter open;
    open.name = InfinityCraftSlotItemUI::ANIM_OPEN_TRIGGER;
    open.nameHash = engine::Animator::StringToHash(open.name);
    open.type = engine::AnimatorParameterType::Trigger;
    controller->parameters.push_back(open);
    const struct {
      const char* name;
      float length;
      bool loop;
    } states[] = {{InfinityCraftSlotItemUI::ANIM_IDLE_STATE, 1.0f, true},
                  {"InfinityCraftConveyorSlot_Open", 0.6f, false},
                  {InfinityCraftSlotItemUI::ANIM_END_STATE, 1.0f, true}};
    for (int32_t i = 0; i < 3; ++i) {
      engine::AnimationClip clip;
      clip.name = states[i].name;
      clip.length = states[i].length;
      clip.loop = states[i].loop;
      controller->clips.push_back(clip);
      engine::AnimatorState state;
      state.name = states[i].name;
      state.nameHash = engine::Animator::StringToHash(states[i].name);
      state.clip = i;
      controller->states.push_back(state);
    }
    engine::AnimatorTransition opening;
    opening.from = -1;
    opening.to = 1;
    opening.conditions.push_back({open.nameHash, engine::AnimatorCondition::Mode::If, 0.0f});
    controller->transitions.push_back(opening);
    engine::AnimatorTransition opened;
    opened.from = 1;
    opened.to = 2;
    opened.hasExitTime = true;
    opened.exitTime = 1.0f;
    controller->transitions.push_back(opened);
    controller->defaultState = 0;
    return controller;
  }();
  return shared;
}

void InfinityCraftTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  UITemplates::RegisterScreenOnce<InfinityCraftEventUI>(BuildCraftScreen);
  UITemplates::RegisterOnce(PROGRESS_ITEM_PATH, BuildCraftProgressItem);
}

}  // namespace game
