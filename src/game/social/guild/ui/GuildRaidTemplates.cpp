/*
 * Builds the raid lobby screen and a boss figure in code and registers the two builders by name.
 * Each builder receives a root object and adds its elements; the lobby's builder also hands them
 * to the GuildRaidLobbyUI component, whose fields are the only link between layout and behaviour.
 * The boss figure is tied to the lobby by its name alone, which is written into the lobby's boss
 * registry and used again at registration.
 */
#include "game/social/guild/ui/GuildRaidTemplates.h"

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/social/guild/ui/GuildRaidLobbyUI.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {
namespace {

using engine::Vector2;

constexpr engine::Color RAID_PANEL{0.12f, 0.08f, 0.14f, 0.98f};
constexpr engine::Color RAID_ROW{0.2f, 0.15f, 0.24f, 1.0f};
constexpr engine::Color RAID_BUTTON{0.7f, 0.25f, 0.3f, 1.0f};
constexpr engine::Color RAID_SIDE{0.3f, 0.3f, 0.45f, 1.0f};
// Used for the registry entry and for the registered name, so both follow a change made here.
constexpr int32_t STELLA_ID = 50101;

engine::Image* Picture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::Image* image = UITemplates::Fill(*UITemplates::Element(parent, name, size, position), engine::Color::White());
  // Pictures are decoration: with raycasts on, they would take presses meant for what lies under
  // them.
  image->SetRaycastTarget(false);
  return image;
}

engine::Button* Button(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       const std::string& caption, engine::Color color = RAID_SIDE) {
  return UITemplates::LabelledButton(parent, name, size, position, color, caption, 34.0f);
}

// The index must be below the size of _top3Slots. It counts from 0 and the names from 1: index 2
// becomes GuildRaidTop3RankingSlot_3 at y -260. Steps of 130 with rows 110 high leave gaps of 20.
void BuildTop3Slot(engine::GameObject& parent, GuildRaidLobbyUI& lobby, size_t index) {
  engine::GameObject* row = UITemplates::Element(parent, "GuildRaidTop3RankingSlot_" + std::to_string(index + 1),
                                                 {1100.0f, 110.0f}, {0.0f, -130.0f * static_cast<float>(index)});
  UITemplates::Fill(*row, RAID_ROW);
  auto* slot = row->AddComponent<GuildRaidTop3RankingSlot>();
  slot->_rankIconImage = Picture(*row, "RankIconImage", {80.0f, 80.0f}, {-490.0f, 0.0f});
  slot->_profileBorderImage = Picture(*row, "ProfileBorderImage", {96.0f, 96.0f}, {-380.0f, 0.0f});
  // Shares the border's centre and is added after it, so it lies on top; 80 inside 96 leaves a rim
  // of 8 on each side.
  slot->_profileIconImage = Picture(*row, "ProfileIconImage", {80.0f, 80.0f}, {-380.0f, 0.0f});
  slot->_nickText = UITemplates::Label(*row, "NickText", {460.0f, 60.0f}, {-60.0f, 0.0f}, 34.0f);
  slot->_damageText = UITemplates::Label(*row, "DamageText", {300.0f, 60.0f}, {360.0f, 0.0f}, 34.0f);
  // Rows start hidden, so no empty places show before there is a ranking to fill them.
  row->SetActive(false);
  lobby._top3Slots[index] = slot;
}

void BuildRaidLobby(engine::GameObject& root) {
  root.SetName("GuildRaidLobbyUI");
  // The root stretches over its parent, while the elements added below have fixed sizes and
  // offsets.
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(root, RAID_PANEL, true);
  auto* lobby = root.AddComponent<GuildRaidLobbyUI>();
  lobby->_topCurrencyBox = WidgetTemplates::CurrencyBar(root, {0.0f, 1180.0f});
  lobby->_closeButton = Button(root, "CloseButton", {120.0f, 120.0f}, {580.0f, 1060.0f}, "X", RAID_ROW);

  // The boss stands in the middle of the screen, its name above it.
  lobby->_bossNameText = UITemplates::Label(root, "BossNameText", {900.0f, 90.0f}, {0.0f, 1000.0f}, 54.0f);
  engine::GameObject* spawn = UITemplates::Element(root, "BossSpawnRoot", {700.0f, 700.0f}, {0.0f, 560.0f});
  lobby->_bossSpawnRoot = spawn->GetComponent<engine::RectTransform>();
  // The boss registry is made here with a single entry, so a boss id other than STELLA_ID finds
  // nothing in it. The entry holds the template's name, not an object, and that name has to be
  // registered for the figure to appear.
  auto registry = std::make_shared<GuildBossUIPrefabRegistrySO>();
  GuildBossUIPrefabEntry stella;
  stella._guildBossId = STELLA_ID;
  stella._prefab = GuildRaidTemplates::BOSS_DISPLAY_PREFIX + std::to_string(STELLA_ID);
  registry->_entries.push_back(stella);
  lobby->_bossRegistry = registry;
  // Left as constructed, so the entrance settings are the defaults of their class.
  lobby->_entranceConfig = std::make_shared<GuildRaidEntranceConfigSO>();

  lobby->_resetTimerText = UITemplates::Label(root, "ResetTimerText", {500.0f, 60.0f}, {-330.0f, 1060.0f}, 34.0f);
  lobby->_guildTotalDamageText = UITemplates::Label(root, "GuildTotalDamageText", {1100.0f, 60.0f}, {0.0f, 150.0f}, 38.0f);
  lobby->_dailyDamageText = UITemplates::Label(root, "DailyDamageText", {600.0f, 60.0f}, {0.0f, 80.0f}, 38.0f);

  engine::GameObject* top3 = UITemplates::Element(root, "Top3Root", {1100.0f, 400.0f}, {0.0f, -80.0f});
  // The array's own size drives the loop, so each slot gets a row. Three rows of 110 with two gaps
  // of 20 take 370 of the root's 400.
  for (size_t i = 0; i < lobby->_top3Slots.size(); ++i) BuildTop3Slot(*top3, *lobby, i);

  lobby->_strengthenStackText = UITemplates::Label(root, "StrengthenStackText", {500.0f, 60.0f}, {-300.0f, -430.0f}, 32.0f);
  lobby->_strengthenBonusText = UITemplates::Label(root, "StrengthenBonusText", {500.0f, 60.0f}, {-300.0f, -490.0f}, 32.0f);
  lobby->_strengthenEffectTimerText =
      UITemplates::Label(root, "StrengthenEffectTimerText", {500.0f, 60.0f}, {-300.0f, -550.0f}, 32.0f);
  // TextButton returns the button and passes its caption back through this pointer. The caption
  // starts empty and serves as the cooldown text, hence the new name; the null start makes the
  // test below meaningful.
  engine::Text* cooldown = nullptr;
  lobby->_strengthenButton = UITemplates::TextButton(root, "StrengthenButton", {360.0f, 130.0f}, {330.0f, -490.0f},
                                                     RAID_SIDE, "", 32.0f, &cooldown);
  if (cooldown != nullptr) cooldown->gameObject()->SetName("StrengthenCooldownText");
  lobby->_strengthenCooldownText = cooldown;
  lobby->_strengthenButtonImage = lobby->_strengthenButton->GetComponent<engine::Image>();

  lobby->_rankingButton = Button(root, "RankingButton", {300.0f, 120.0f}, {-420.0f, -700.0f}, "Ranking");
  lobby->_missionButton = Button(root, "MissionButton", {300.0f, 120.0f}, {-100.0f, -700.0f}, "Rewards");
  // Placed on the button's own object, so hiding the button hides the dot with it.
  lobby->_missionRedDot = lobby->_missionButton->gameObject()->AddComponent<RedDotComponent>();
  lobby->_presetButton = Button(root, "PresetButton", {300.0f, 120.0f}, {220.0f, -700.0f}, "Presets");
  lobby->_stageInfoButton = Button(root, "StageInfoButton", {140.0f, 120.0f}, {480.0f, -700.0f}, "i");

  lobby->_startButton = Button(root, "RaidStartButton", {620.0f, 170.0f}, {0.0f, -900.0f}, "Start", RAID_BUTTON);
  // The free and paid boxes sit at the same place on the start button, so just one should be
  // active at a time. The screen starts with the free one showing and the paid one off.
  engine::GameObject* free = UITemplates::Element(*lobby->_startButton->gameObject(), "FreeEntranceBox", {300.0f, 50.0f},
                                                  {0.0f, -60.0f});
  // A fixed text that is not handed to the lobby, unlike the paid cost, which is kept in
  // _paidCostText.
  UITemplates::Label(*free, "Text", {300.0f, 50.0f}, {}, 28.0f)->SetText("Free");
  lobby->_freeEntranceBox = free;
  engine::GameObject* paid = UITemplates::Element(*lobby->_startButton->gameObject(), "GuildCurrencyBox", {300.0f, 50.0f},
                                                  {0.0f, -60.0f});
  Picture(*paid, "GemIcon", {44.0f, 44.0f}, {-60.0f, 0.0f})->SetColor({0.4f, 0.8f, 1.0f, 1.0f});
  lobby->_paidCostText = UITemplates::Label(*paid, "PaidCostText", {160.0f, 50.0f}, {40.0f, 0.0f}, 28.0f);
  paid->SetActive(false);
  lobby->_guildCurrencyBox = paid;
  // Added last and as large as the button, 620 by 170, so when switched on it covers the caption
  // and both cost boxes.
  engine::GameObject* dim = UITemplates::Element(*lobby->_startButton->gameObject(), "StartButtonDim", {620.0f, 170.0f});
  UITemplates::Fill(*dim, {0.0f, 0.0f, 0.0f, 0.55f});
  dim->SetActive(false);
  lobby->_startButtonDim = dim;
}

// Stella in the lobby: a tall figure with its two fists raised.
void BuildStellaDisplay(engine::GameObject& root) {
  // A fixed size that stays within the 700 by 700 of the lobby's BossSpawnRoot.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({600.0f, 680.0f});
  engine::GameObject* body = UITemplates::Element(root, "Body", {300.0f, 520.0f}, {0.0f, -60.0f});
  UITemplates::Fill(*body, {0.55f, 0.45f, 0.85f, 1.0f});
  engine::GameObject* head = UITemplates::Element(root, "Head", {180.0f, 180.0f}, {0.0f, 260.0f});
  UITemplates::Fill(*head, {0.85f, 0.8f, 1.0f, 1.0f});
  // The sign picks both name and place: -1 gives FistLeft at x -240, and 1 gives FistRight at x
  // 240.
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject* fist = UITemplates::Element(root, side < 0 ? "FistLeft" : "FistRight", {140.0f, 140.0f},
                                                    {side * 240.0f, 120.0f});
    UITemplates::Fill(*fist, {0.95f, 0.75f, 0.3f, 1.0f});
  }
}

}  // namespace

// Must run before the lobby is shown. The figure's name is put together exactly as BuildRaidLobby
// writes it into the registry entry; if the two strings differed, the entry would lead to no
// template.
void GuildRaidTemplates::RegisterAll() {
  UITemplates::RegisterOnce(BOSS_DISPLAY_PREFIX + std::to_string(STELLA_ID), BuildStellaDisplay);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildRaidLobbyUI>(), BuildRaidLobby);
  ScreenTypeRegistry::Register<GuildRaidLobbyUI>();
}

}  // namespace game
