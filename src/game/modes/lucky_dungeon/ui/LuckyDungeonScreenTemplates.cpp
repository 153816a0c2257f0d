#include "game/modes/lucky_dungeon/ui/LuckyDungeonScreenTemplates.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/lucky_dungeon/ui/BossSlotMachineController.h"
#include "game/modes/lucky_dungeon/ui/LobbyDungeonLuckyUI.h"
#include "game/modes/lucky_dungeon/ui/SlotColumnController.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color LL_PANEL_COLOR{0.09f, 0.07f, 0.13f, 1.0f};
constexpr engine::Color LL_CELL_COLOR{0.18f, 0.14f, 0.26f, 1.0f};
constexpr engine::Color LL_BUTTON_COLOR = LuckyDungeonScreenTemplates::BUTTON_COLOR;
constexpr engine::Color LL_GO_COLOR = LuckyDungeonScreenTemplates::START_COLOR;
constexpr engine::Color LL_SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.7f};
// The stage's rows under its name at even steps: its record, its information, its tickets; the
// stage's panel spans from over the stage's row down under the tickets; the start button under the
// panel.
constexpr float STAGE_RECORD_Y = -245.0f;
constexpr float STAGE_INFO_Y = -360.0f;
constexpr float STAGE_TICKETS_Y = -490.0f;
constexpr float STAGE_PANEL_TOP = -75.0f;
constexpr float STAGE_PANEL_FOOT = -580.0f;
constexpr float START_ROW_Y = -720.0f;

engine::GameObject* LlBox(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                          engine::Color color = LL_CELL_COLOR, bool raycast = false) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, color, raycast);
  return go;
}

engine::Button* LlButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         const std::string& caption, engine::Color color = LL_BUTTON_COLOR) {
  return UITemplates::TextButton(parent, name, size, position, color, caption, 30.0f);
}

// The hall's close marks wear the game's close icon in place of a bare letter.
engine::Button* LlCloseButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::Button* button = LlButton(parent, name, size, position, "");
  const float side = 0.72f * std::min(size.x, size.y);
  engine::GameObject* icon = UITemplates::Element(*button->gameObject(), "Icon", {side, side}, {});
  auto* image = UITemplates::Fill(*icon, engine::Color::White());
  image->SetSprite(ResourceUtility::LoadSprite("Sprites/UI/Common/icon_close"));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return button;
}

SlotColumnController* LlColumn(engine::GameObject& machine, const std::string& name, float x) {
  engine::GameObject* viewport = LlBox(machine, name, {170.0f, 404.0f}, {x, 0.0f}, {0.05f, 0.04f, 0.08f, 1.0f});
  // The reel's window: the images rolling past it are cut off at its edges.
  viewport->AddComponent<engine::RectMask2D>();
  auto* column = viewport->AddComponent<SlotColumnController>();
  // The strip rolls inside the window: the column puts its content back at the window's origin,
  // so the content is a layer of its own, never the window that stands in its place on the machine.
  engine::GameObject* content = engine::GameObject::Create("Content", viewport->transform());
  content->AddComponent<engine::RectTransform>()->Stretch();
  column->_contentContainer = content->GetComponent<engine::RectTransform>();
  engine::GameObject* pattern = UITemplates::Element(*content, "ImageTemplate", {144.0f, 144.0f});
  column->_imageTemplate = UITemplates::Fill(*pattern, {1.0f, 1.0f, 1.0f, 1.0f});
  pattern->SetActive(false);
  return column;
}

void LlBuildLobbyUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(root, LL_PANEL_COLOR, true);
  auto* screen = root.AddComponent<LobbyDungeonLuckyUI>();
  screen->uiPosition = eUIPosition::Popup;
  // The hall's rows fill the safe area of any phone, from the currency bar down to the start button.
  engine::GameObject& content = *SafeAreaContent::Create(root);
  screen->_topCurrencyBox = WidgetTemplates::CurrencyBar(content, {0.0f, 880.0f});
  screen->_cancelButton = LlCloseButton(content, "CancelButton", {110.0f, 90.0f}, {470.0f, 760.0f});
  screen->_ruleButton = LlButton(content, "RuleButton", {90.0f, 90.0f}, {-470.0f, 760.0f}, "?");
  // The hall's name heads it, between its rules and its close button.
  UITemplates::Label(content, "TitleText", {700.0f, 90.0f}, {0.0f, 760.0f}, 52.0f)
      ->SetText(LocalizationManager::GetLocalizedText("dungeon_slot_Lucky"));

  // The slot machine is the hall's centrepiece: it fills the width between the title row and the stage's
  // name. Under it the stage's row with its record right beneath, the stage information, the tickets and
  // the start button run down to the foot at even steps.
  engine::GameObject* machineObject = LlBox(content, "SlotMachine", {620.0f, 440.0f}, {0.0f, 305.0f});
  machineObject->transform()->SetLocalScale({1.6f, 1.6f});
  auto* machine = machineObject->AddComponent<BossSlotMachineController>();
  machine->_leftSlot = LlColumn(*machineObject, "LeftSlot", -200.0f);
  machine->_centerSlot = LlColumn(*machineObject, "CenterSlot", 0.0f);
  machine->_rightSlot = LlColumn(*machineObject, "RightSlot", 200.0f);
  screen->_slotMachineController = machine;

  // The stage's rows, from its name to its tickets, stand on one framed panel under the machine,
  // which spreads with them on a tall phone (its edges at their share of the design height).
  engine::GameObject* stagePanel = UITemplates::Element(content, "StagePanel", {});
  if (auto* rect = stagePanel->GetComponent<engine::RectTransform>()) {
    const auto share = [](float y) { return 0.5f + y / SafeAreaContent::DESIGN_SIZE.y; };
    rect->SetAnchors({0.5f, share(STAGE_PANEL_FOOT)}, {0.5f, share(STAGE_PANEL_TOP)});
    rect->SetSizeDelta({960.0f, 0.0f});
    rect->SetAnchoredPosition({});
  }
  UITemplates::PopupFrame(UITemplates::Fill(*stagePanel, engine::Color::White()));
  screen->_stageNumberText = UITemplates::Label(content, "StageNumberText", {600.0f, 80.0f}, {0.0f, -155.0f}, 44.0f);
  screen->_prevSubButton = LlButton(content, "PrevSubButton", {100.0f, 110.0f}, {-400.0f, -155.0f}, "<");
  screen->_nextSubButton = LlButton(content, "NextSubButton", {100.0f, 110.0f}, {400.0f, -155.0f}, ">");
  screen->_stageInfoButton = LlButton(content, "StageInfoButton", {240.0f, 100.0f}, {0.0f, STAGE_INFO_Y},
                                      LocalizationManager::GetLocalizedText("stage_info"));
  screen->_bestDefenseRecordText =
      UITemplates::Label(content, "BestDefenseRecordText", {700.0f, 50.0f}, {0.0f, STAGE_RECORD_Y}, 32.0f);
  screen->_clearOverlay = UITemplates::WithSprite(LlBox(content, "ClearOverlay", {50.0f, 50.0f}, {320.0f, STAGE_RECORD_Y}, engine::Color::White()),
                                                  UITemplates::CHECKMARK_SPRITE);
  // The tickets left and, beside them, the way to more of them, in words (as the other modes' lobbies
  // say it): the pair meets at the panel's middle, the count ending a gap left of it.
  screen->_remainText = UITemplates::Label(content, "RemainText", {400.0f, 60.0f}, {-220.0f, STAGE_TICKETS_Y}, 36.0f);
  screen->_remainText.Get()->SetAlignment(engine::TextAlignment::Right);
  screen->_buyEntranceButton = LlButton(content, "BuyEntranceButton", {200.0f, 100.0f}, {120.0f, STAGE_TICKETS_Y},
                                        LocalizationManager::GetLocalizedText("challenge_buy_more"));

  engine::Text* startLabel = nullptr;
  engine::Button* start = UITemplates::TextButton(content, "LuckyStartButton", {520.0f, 140.0f}, {0.0f, START_ROW_Y}, LL_GO_COLOR,
                                                  LocalizationManager::GetLocalizedText("challenge_start"), 34.0f,
                                                  &startLabel);
  screen->_gameStartButton = start;
  screen->_gameStartText = startLabel;
  // Under the word, what a run costs: one ticket and the stage's stamina.
  if (auto* rect = startLabel->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 25.0f});
  const auto cost = [&](const char* name, ECurrencyType currency, int32_t amount, float x) {
    engine::GameObject* icon = UITemplates::Element(*start->gameObject(), std::string(name) + "CostIcon", {44.0f, 44.0f}, {x, -33.0f});
    engine::Image* picture = UITemplates::Fill(*icon, engine::Color::White());
    picture->SetSprite(ResourceUtility::GetCurrencyIcon(currency));
    picture->SetPreserveAspect(true);
    engine::Text* figure =
        UITemplates::Label(*start->gameObject(), std::string(name) + "CostText", {70.0f, 44.0f}, {x + 22.0f + 8.0f + 35.0f, -33.0f}, 28.0f);
    figure->SetAlignment(engine::TextAlignment::Left);
    figure->SetText(std::to_string(amount));
    figure->SetColor(startLabel->color());
  };
  cost("Ticket", ECurrencyType::LuckyDungeonEntrance, 1, -100.0f);
  cost("Stamina", ECurrencyType::Stamina, LobbyDungeonLuckyUI::STAGE_STAMINA_COST, 20.0f);
  // The start button's badge sits inside its top corner, clear of its frame, drawn only while lit.
  engine::GameObject* dot = UITemplates::Element(*start->gameObject(), "GameStartRedDot", {36.0f, 36.0f}, {222.0f, 38.0f});
  screen->_gameStartRedDot = RedDotComponent::FitToHost(*dot, 1.0f);
  engine::GameObject* guide = LlBox(content, "GuiedPanel", {620.0f, 140.0f}, {0.0f, START_ROW_Y}, {0.2f, 0.2f, 0.2f, 1.0f});
  screen->_guiedPanel = guide;
  screen->_guiedText = UITemplates::Label(*guide, "GuiedText", {600.0f, 120.0f}, {}, 30.0f);
  guide->SetActive(false);

  // The ticket purchase dims the whole screen, whatever its height.
  engine::GameObject* panel = LlBox(root, "BuyPanel", {1080.0f, 1920.0f}, {}, LL_SHADE_COLOR, true);
  // Its shade is a veil: the gem shop opened from it lays the only one in sight.
  UITemplates::Veil(panel->GetComponent<engine::Image>());
  panel->GetComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* box = LlBox(*panel, "Box", {780.0f, 620.0f}, {}, LL_PANEL_COLOR);
  screen->_purchaseMessageText = UITemplates::Label(*box, "PurchaseMessageText", {700.0f, 120.0f}, {0.0f, 180.0f}, 32.0f);
  screen->_remainingPurchaseCountText =
      UITemplates::Label(*box, "RemainingPurchaseCountText", {700.0f, 60.0f}, {0.0f, 80.0f}, 30.0f);
  screen->_gemAmountText = UITemplates::Label(*box, "GemAmountText", {300.0f, 60.0f}, {0.0f, 0.0f}, 34.0f);
  screen->_gemPopupButton = LlButton(*box, "GemPopupButton", {200.0f, 70.0f}, {0.0f, -90.0f},
                                     LocalizationManager::GetLocalizedText("gem_shop"));
  engine::Text* confirmLabel = nullptr;
  screen->_confirmButton = UITemplates::TextButton(*box, "ConfirmButton", {420.0f, 100.0f}, {110.0f, -220.0f}, LL_GO_COLOR,
                                                   LocalizationManager::GetLocalizedText("confirm"), 26.0f, &confirmLabel);
  screen->_confirmButtonText = confirmLabel;
  screen->_exitButton = LlButton(*box, "ExitButton", {200.0f, 100.0f}, {-250.0f, -220.0f},
                                 LocalizationManager::GetLocalizedText("cancel"));
  screen->_exitButton2 = LlCloseButton(*box, "ExitButton2", {90.0f, 80.0f}, {330.0f, 260.0f});
  screen->_buyPanel = panel;
  panel->SetActive(false);
}

}  // namespace

void LuckyDungeonScreenTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  UITemplates::RegisterScreenOnce<LobbyDungeonLuckyUI>(LlBuildLobbyUI);
}

}  // namespace game
