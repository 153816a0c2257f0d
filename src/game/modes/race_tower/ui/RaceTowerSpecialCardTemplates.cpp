#include "game/modes/race_tower/ui/RaceTowerSpecialCardTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/ui/core/TemplateAnimators.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/modes/race_tower/ui/RaceTowerSpecialCardSelectionUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color SC_PANEL_COLOR{0.07f, 0.08f, 0.14f, 1.0f};
constexpr engine::Color SC_REEL_COLOR{0.04f, 0.05f, 0.09f, 1.0f};
constexpr engine::Color SC_FACE_COLOR{0.2f, 0.24f, 0.36f, 1.0f};
constexpr int32_t SC_FACES_PER_REEL = 4;
constexpr float SC_FACE_HEIGHT = RaceTowerSpecialCardSelectionUI::DEFAULT_ITEM_HEIGHT;
// A face and the gaps to its neighbours, which stay outside.
constexpr float SC_WINDOW_HEIGHT = SC_FACE_HEIGHT + 20.0f;
// The reel row stands just under the unit slots, the counts and buttons just under it, and the
// box takes this off the foot it was framed with.
constexpr float SC_REEL_ROW_Y = 200.0f;
constexpr float SC_FOOT_TRIM = 260.0f;
// The heroes a reel shows at rest (EUnitType 0 to 12).
constexpr int32_t SC_RESTING_HEROES = 13;

// Face `index` of reel `reel`, laid out as the reel's first spin lays it (the faces stacked down
// from the centre line, `step` apart); until a spin gives it a card it shows a hero of its own,
// as a slot machine's symbols stand before the first pull.
RaceTowerRouletteItemUI* ScFace(engine::GameObject& content, int32_t reel, int32_t index, float step) {
  engine::GameObject* go = UITemplates::Element(content, "Face" + std::to_string(index), {170.0f, SC_FACE_HEIGHT},
                                                {0.0f, -step * static_cast<float>(index)});
  auto* face = go->AddComponent<RaceTowerRouletteItemUI>();
  face->_backgroundImage = UITemplates::Fill(*go, SC_FACE_COLOR, true);
  face->_clickButton = go->AddComponent<engine::Button>();
  engine::GameObject* frame = UITemplates::Element(*go, "Frame", {170.0f, SC_FACE_HEIGHT});
  face->_frameImage = UITemplates::Fill(*frame, {1.0f, 1.0f, 1.0f, 0.25f});
  engine::GameObject* icon = UITemplates::Element(*go, "UnitIcon", {130.0f, 130.0f});
  face->_unitIconImage = UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f});
  const auto hero = static_cast<EUnitType>((reel + index) % SC_RESTING_HEROES);
  if (const auto path = RaceTowerRouletteItemUI::GetUnitIconPath(hero))
    face->_unitIconImage->SetSprite(ResourceUtility::LoadSprite(*path));
  engine::GameObject* spinning = UITemplates::Element(*go, "SpinningEffect", {170.0f, SC_FACE_HEIGHT});
  UITemplates::Fill(*spinning, {1.0f, 1.0f, 1.0f, 0.15f});
  spinning->SetActive(false);
  face->_spinningEffect = spinning;
  face->_defaultFrameSprite = ResourceUtility::LoadSprite("Sprites/UI/Reel/DefaultFrame");
  face->_comboFrameSprite = ResourceUtility::LoadSprite("Sprites/UI/Reel/ComboFrame");
  face->_defaultBackground = ResourceUtility::LoadSprite("Sprites/UI/Reel/DefaultBackground");
  face->_chainBackground = ResourceUtility::LoadSprite("Sprites/UI/Reel/ChainBackground");
  face->_promotionBackground = ResourceUtility::LoadSprite("Sprites/UI/Reel/PromotionBackground");
  face->_backgroundImage->SetSprite(face->_defaultBackground);
  face->_frameImage->SetSprite(face->_defaultFrameSprite);
  return face;
}

// The reel row's reroll pulse: at rest, and a short pulse on "Next" that returns to rest. It runs
// on unscaled time, since the game stands still while the screen is open.
std::shared_ptr<const engine::AnimatorController> ScReelRowController() {
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto built = std::make_shared<engine::AnimatorController>();
    const int32_t next = TemplateAnimators::AddTrigger(*built, RaceTowerSpecialCardSelectionUI::NEXT_TRIGGER);
    engine::AnimationClip rest;
    rest.name = "Reels_Idle";
    engine::AnimationClip pulse;
    pulse.name = "Reels_Next";
    pulse.length = 0.3f;
    pulse.loop = false;
    built->clips = {rest, pulse};
    TemplateAnimators::AddClipStates(*built);
    engine::AnimatorTransition toPulse;
    toPulse.from = -1;
    toPulse.to = 1;
    toPulse.conditions.push_back({next});
    engine::AnimatorTransition back;
    back.from = 1;
    back.to = 0;
    back.hasExitTime = true;
    built->transitions = {toPulse, back};
    return built;
  }();
  return controller;
}

void ScBuildScreen(engine::GameObject& root) {
  root.SetName("RaceTowerSpecialCardSelectionUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  auto* screen = root.AddComponent<RaceTowerSpecialCardSelectionUI>();
  screen->uiPosition = eUIPosition::Popup;
  screen->_emptySlotSprite = ResourceUtility::LoadSprite("Sprites/UI/Reel/EmptySlot");
  engine::GameObject* box = UITemplates::Element(root, "Box", {1040.0f, 1500.0f});
  UITemplates::PopupFrame(UITemplates::Fill(*box, SC_PANEL_COLOR, true));
  screen->_title = UITemplates::Label(*box, "TitleText", {800.0f, 90.0f}, {0.0f, 660.0f}, UiStyle::TITLE_FONT_SIZE);
  screen->_title->SetText(LocalizationManager::GetLocalizedText(RaceTowerSpecialCardSelectionUI::OPENING_TITLE_KEY));

  engine::GameObject* units = UITemplates::Element(*box, "UnitSlotsContainer", {1000.0f, 200.0f}, {0.0f, 460.0f});
  screen->_unitSlotsContainer = units;
  for (int32_t k = 0; k < RaceTowerSpecialCardSelectionUI::REEL_COUNT; ++k) {
    engine::GameObject* slot = engine::Object::Instantiate(UnitWidgetTemplates::UNIT_SLOT_PATH, units->transform());
    if (slot == nullptr) continue;
    slot->SetName("UnitSlot" + std::to_string(k));
    if (auto* rect = slot->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({-400.0f + 200.0f * static_cast<float>(k), 0.0f});
    screen->_unitSlotComponents[static_cast<size_t>(k)] = slot->GetComponent<UnitSlotComponent>();
  }

  for (int32_t k = 0; k < RaceTowerSpecialCardSelectionUI::REEL_COUNT; ++k) {
    // The reel's window, one face high: the faces rolling past it are cut off at its edges.
    engine::GameObject* reel = UITemplates::Element(*box, "Reel" + std::to_string(k), {180.0f, SC_WINDOW_HEIGHT},
                                                    {-400.0f + 200.0f * static_cast<float>(k), SC_REEL_ROW_Y});
    UITemplates::Fill(*reel, SC_REEL_COLOR);
    reel->AddComponent<engine::RectMask2D>();
    reel->AddComponent<engine::UiViewport>();
    engine::GameObject* content = UITemplates::Element(*reel, "Content", {180.0f, SC_WINDOW_HEIGHT});
    RaceTowerSpecialCardSelectionUI::SlotMachineItemUI& item = screen->_slotItems[static_cast<size_t>(k)];
    item.root = reel;
    item.content = content->GetComponent<engine::RectTransform>();
    const float step = SC_FACE_HEIGHT + screen->_itemSpacing;
    for (int32_t i = 0; i < SC_FACES_PER_REEL; ++i) item.items.emplace_back(ScFace(*content, k, i, step));
  }
  auto* animator = box->AddComponent<engine::Animator>();
  animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
  animator->SetRuntimeAnimatorController(ScReelRowController());
  screen->_slotAnimator = animator;
  // The reel row's glows, a little larger than the windows.
  const Vector2 glow{1000.0f, SC_WINDOW_HEIGHT + 40.0f};
  engine::GameObject* allVfx = UITemplates::Element(*box, "AllSpinningVfx", glow, {0.0f, SC_REEL_ROW_Y});
  UITemplates::Fill(*allVfx, {1.0f, 0.85f, 0.2f, 0.12f});
  allVfx->SetActive(false);
  screen->_VFX_onAllSlotSpinning = allVfx;
  engine::GameObject* endVfx = UITemplates::Element(*box, "SpinEndVfx", glow, {0.0f, SC_REEL_ROW_Y});
  UITemplates::Fill(*endVfx, {1.0f, 1.0f, 1.0f, 0.1f});
  endVfx->SetActive(false);
  screen->_VFX_onSpinEnd = endVfx;

  screen->_refreshFixCountText = UITemplates::Label(*box, "RefreshFixCountText", {900.0f, 60.0f}, {0.0f, -120.0f}, 30.0f);
  screen->_adRemainingText = UITemplates::Label(*box, "AdRemainingText", {420.0f, 60.0f}, {-230.0f, -210.0f}, 28.0f);
  screen->_watchAdButton = UITemplates::TextButton(*box, "WatchAdButton", {380.0f, 120.0f}, {-230.0f, -320.0f},
                                                   {0.25f, 0.45f, 0.8f, 1.0f}, LocalizationManager::GetLocalizedText("race_tower_watch_ad"), 34.0f);
  screen->_confirmButton = UITemplates::TextButton(*box, "ConfirmButton", {380.0f, 120.0f}, {230.0f, -320.0f},
                                                   {0.95f, 0.6f, 0.1f, 1.0f},
                                                   LocalizationManager::GetLocalizedText("confirm"), 34.0f);

  // The box ends a margin under the buttons.
  TrimPanelFoot(*box->GetComponent<engine::RectTransform>(), SC_FOOT_TRIM);

  engine::GameObject* panelObject = UITemplates::Element(root, "CardDetailPanel", {1080.0f, 1920.0f});
  auto* panel = panelObject->AddComponent<RaceTowerCardDetailPanelView>();
  engine::GameObject* dim = UITemplates::Element(*panelObject, "Dim", {1080.0f, 1920.0f});
  panel->_dimBackground = UITemplates::Fill(*dim, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  panel->_dimButton = dim->AddComponent<engine::Button>();
  engine::GameObject* panelRoot = UITemplates::Element(*panelObject, "PanelRoot", {320.0f, 440.0f});
  panel->_panelRoot = panelRoot->GetComponent<engine::RectTransform>();
  panel->_panelCanvasGroup = panelRoot->AddComponent<engine::CanvasGroup>();
  engine::GameObject* card = UITemplates::Element(*panelRoot, "CardView", {300.0f, 420.0f});
  panel->_cardChoiceUI = CardViewTemplates::BuildCardChoice(*card);
  screen->_cardDetailPanel = panel;
}

}  // namespace

void RaceTowerSpecialCardTemplates::RegisterAll() {
  UnitWidgetTemplates::RegisterAll();
  // The card a confirmed pick sends flying to its slot is a copy of the shared card view.
  CardViewTemplates::RegisterAll();
  UITemplates::RegisterScreenOnce<RaceTowerSpecialCardSelectionUI>(ScBuildScreen);
}

}  // namespace game
