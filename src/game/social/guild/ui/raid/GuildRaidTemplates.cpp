/*
 * Builds the raid's screens in code: the lobby, the ranking and reward popups, the rows their
 * lists repeat and the boss figure. Each builder makes the child objects, adds the component that
 * runs them and stores the children in that component's fields. RegisterAll ties the builders to
 * template paths, and the popups look up their row templates by those same paths. Positions are
 * offsets from the parent's centre, and later children draw over earlier ones, so the order of
 * creation matters in several places.
 */
#include "game/social/guild/ui/raid/GuildRaidTemplates.h"

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/raid/GuildRaidGuildRankingPanel.h"
#include "game/social/guild/ui/raid/GuildRaidGuildRankingSlot.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/social/guild/ui/raid/GuildRaidMemberRankingPanel.h"
#include "game/social/guild/ui/raid/GuildRaidMemberRankingSlot.h"
#include "game/social/guild/ui/raid/GuildRaidQuestPanel.h"
#include "game/social/guild/ui/raid/GuildRaidQuestPopup.h"
#include "game/social/guild/ui/raid/GuildRaidQuestSlot.h"
#include "game/ui/widgets/CurvedCornerImages.h"
#include "game/social/guild/ui/raid/GuildRaidRankingPopup.h"
#include "game/ui/widgets/VacantRows.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {
namespace {

using engine::Vector2;

constexpr engine::Color RAID_PANEL{0.12f, 0.08f, 0.14f, 1.0f};
constexpr engine::Color RAID_ROW{0.2f, 0.15f, 0.24f, 1.0f};
constexpr engine::Color RAID_BUTTON{0.7f, 0.25f, 0.3f, 1.0f};
constexpr engine::Color RAID_SIDE{0.3f, 0.3f, 0.45f, 1.0f};
constexpr engine::Color RAID_ROW_TINT{0.95f, 0.78f, 1.0f, 1.0f};
// Keys the registry entry, the display's template path and the entrance path. BuildStellaDisplay
// spells the same number out in its picture path, so the two must change together.
constexpr int32_t STELLA_ID = 50101;
// The strengthen panel's lines, centre to centre; the panel is 220 high inside a frame.
constexpr float STRENGTHEN_LINE_STEP = 52.0f;
// The lobby's foot buttons: four across the 1080-wide safe area, as wide as the row allows so
// that a caption keeps clear of the rounded ends.
constexpr float FOOT_BUTTON_WIDTH = 246.0f;
// Four buttons of 246 and three gaps of 10 take 1014, which leaves 33 at each side of a 1080-wide
// row.
constexpr float FOOT_BUTTON_GAP = 10.0f;
constexpr float FOOT_BUTTON_FONT_SIZE = 30.0f;

// Returns the text as a plain string at the moment of building, so a caption set from it does not
// follow a later change of language by itself.
std::string Loc(const std::string& key) { return LocalizationManager::GetLocalizedText(key); }

// A picture the screen fills; `sprite` is what it shows before (or without) the screen's own.
engine::Image* Picture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       const char* sprite = nullptr) {
  // Filled white so that a sprite keeps its own colours, and closed to taps so that a picture
  // lying on a button or row does not swallow them.
  engine::Image* image = UITemplates::Fill(*UITemplates::Element(parent, name, size, position), engine::Color::White());
  image->SetRaycastTarget(false);
  if (sprite != nullptr) image->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(sprite));
  return image;
}

// The caption is shown as given. Callers pass translated text through Loc, or a bare sign such as
// "X" or "?".
engine::Button* Button(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       const std::string& caption, engine::Color color = RAID_SIDE) {
  return UITemplates::LabelledButton(parent, name, size, position, color, caption, 34.0f);
}

std::shared_ptr<const engine::Sprite> RankMedal(int rank) {
  return engine::AssetDatabase::Default().Load<engine::Sprite>(SocialScreenTemplates::RankMedalPath(rank));
}

// A row of the lobby drawn in the game's panel frame, tinted to the raid's violet.
engine::Image* FramedRow(engine::GameObject& row) {
  // The tint is set once more on the image PopupFrame returns, so the raid's colour holds whatever
  // colour the frame call leaves there.
  engine::Image* frame = UITemplates::PopupFrame(UITemplates::Fill(row, RAID_ROW_TINT));
  frame->SetColor(RAID_ROW_TINT);
  return frame;
}

// A popup's panel in the game's frame, tinted to the raid's violet; it takes the taps on it.
void FramedPanel(engine::GameObject& body) {
  UITemplates::PopupFrame(UITemplates::Fill(body, RAID_ROW_TINT, true))->SetColor(RAID_ROW_TINT);
}

// Rows are 96 high and 110 apart, so 14 stays free between them: index 0 stands at 0, index 1 at
// -110 and index 2 at -220. The finished slot goes into the lobby's array at the same index, which
// must therefore be within that array.
void BuildTop3Slot(engine::GameObject& parent, GuildRaidLobbyUI& lobby, size_t index) {
  engine::GameObject* row = UITemplates::Element(parent, "GuildRaidTop3RankingSlot_" + std::to_string(index + 1),
                                                 {900.0f, 96.0f}, {0.0f, -110.0f * static_cast<float>(index)});
  FramedRow(*row);
  auto* slot = row->AddComponent<GuildRaidTop3RankingSlot>();
  slot->_rank1Sprite = RankMedal(1);
  slot->_rank2Sprite = RankMedal(2);
  slot->_rank3Sprite = RankMedal(3);
  slot->_rankIconImage = Picture(*row, "RankIconImage", {68.0f, 68.0f}, {-400.0f, 0.0f});
  // Made before the portrait so that it lies behind it; at 84 against 70 it reaches 7 past the
  // portrait on each side.
  slot->_profileBorderImage = Picture(*row, "ProfileBorderImage", {84.0f, 84.0f}, {-310.0f, 0.0f}, UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  slot->_profileIconImage = Picture(*row, "ProfileIconImage", {70.0f, 70.0f}, {-310.0f, 0.0f}, UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_nickText = UITemplates::Label(*row, "NickText", {380.0f, 60.0f}, {-50.0f, 0.0f}, 30.0f);
  slot->_damageText = UITemplates::Label(*row, "DamageText", {240.0f, 60.0f}, {300.0f, 0.0f}, 30.0f);
  // Hidden from the start, so a place without data does not show the default portrait and blank
  // texts.
  row->SetActive(false);
  lobby._top3Slots[index] = slot;
}

// The lobby component is added early because the steps below store each child in its fields.
// Children go under the content object and not the root, so they keep to the area it covers, while
// the background fills the whole root.
void BuildRaidLobby(engine::GameObject& root) {
  root.SetName("GuildRaidLobbyUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(root, RAID_PANEL, true);
  auto* lobby = root.AddComponent<GuildRaidLobbyUI>();
  // The raid's rows fill the safe area of any phone, from the currency bar down to the start button.
  engine::GameObject& content = *SafeAreaContent::Create(root);
  lobby->_topCurrencyBox = WidgetTemplates::CurrencyBar(content, {0.0f, 890.0f});
  lobby->_closeButton = Button(content, "CloseButton", {100.0f, 100.0f}, {480.0f, 780.0f}, "X", RAID_ROW);

  // The boss stands in the middle of the screen, its name above it.
  lobby->_bossNameText = UITemplates::Label(content, "BossNameText", {800.0f, 80.0f}, {0.0f, 710.0f}, 48.0f);
  engine::GameObject* spawn = UITemplates::Element(content, "BossSpawnRoot", {560.0f, 560.0f}, {0.0f, 400.0f});
  lobby->_bossSpawnRoot = spawn->GetComponent<engine::RectTransform>();
  // The 560 box is drawn at 0.8, or 448 across, so around its centre at 400 it covers 176 to 624.
  // That keeps it under the boss name, whose label starts at 670. Whatever is spawned under this
  // root is scaled with it.
  spawn->transform()->SetLocalScale({0.8f, 0.8f});
  // The registry is one shared read-only object, while the entrance configuration on the next line
  // is made new for each lobby with its default values.
  lobby->_bossRegistry = GuildRaidTemplates::BossRegistry();
  lobby->_entranceConfig = std::make_shared<GuildRaidEntranceConfigSO>();

  // The countdown and the player's own damage are bare figures; each reads after its caption.
  lobby->_resetTimerText = UITemplates::CaptionedFigure(content, "ResetTimer", "guild_raid_reset_timer_label", {420.0f, 60.0f},
                                           {-290.0f, 780.0f}, 30.0f);
  lobby->_guildTotalDamageText = UITemplates::Label(content, "GuildTotalDamageText", {900.0f, 60.0f}, {0.0f, 70.0f}, 34.0f);
  // The player's own damage reads after its caption as one line, the pair centred on the axis of
  // the guild's line over it whatever the figure's length.
  engine::GameObject* daily = UITemplates::Element(content, "DailyDamage", {900.0f, 60.0f}, {0.0f, 10.0f});
  // The group places the two labels in the order they were made, so the caption must be created
  // before the figure, and neither is given a position. Without forced expansion the pair stays
  // together in the middle instead of spreading over the 900 width.
  auto* dailyRow = daily->AddComponent<engine::HorizontalLayoutGroup>();
  dailyRow->childAlignment = engine::Alignment::Center;
  dailyRow->childForceExpandWidth = false;
  dailyRow->spacing = UiStyle::LINE_GAP;
  UITemplates::Label(*daily, "DailyDamageCaption", {450.0f, 60.0f}, {}, 34.0f)
      ->SetText(LocalizationManager::GetLocalizedText("guild_raid_my_daily_damage_label"));
  lobby->_dailyDamageText = UITemplates::Label(*daily, "DailyDamageText", {450.0f, 60.0f}, {}, 34.0f);

  engine::GameObject* top3 = UITemplates::Element(content, "Top3Root", {900.0f, 320.0f}, {0.0f, -80.0f});
  // The array's own size sets how many rows are built, so no slot in it is left unset.
  for (size_t i = 0; i < lobby->_top3Slots.size(); ++i) BuildTop3Slot(*top3, *lobby, i);

  // The strengthen buff sits on one row: its stack, bonus and the time its effect still runs (a zero
  // countdown once no effect runs) beside the button that strengthens it.
  engine::GameObject* buff = UITemplates::Element(content, "StrengthenPanel", {900.0f, 220.0f}, {0.0f, -460.0f});
  // Only the frame belongs to this panel. The lines and the button are placed on the content, so
  // they repeat the panel's -460, and moving the panel means moving them too. The lines stand at
  // -408, -460 and -512, each 50 high, and so cover -383 to -537 inside a panel that runs from
  // -350 to -570. They are made after the frame, so they draw over it.
  FramedRow(*buff);
  // The three lines keep inside the frame's border (STRENGTHEN_LINE_STEP apart about the panel's middle).
  lobby->_strengthenStackText = UITemplates::Label(content, "StrengthenStackText", {380.0f, 50.0f},
                                                   {-230.0f, -460.0f + STRENGTHEN_LINE_STEP}, 30.0f);
  lobby->_strengthenBonusText = UITemplates::Label(content, "StrengthenBonusText", {380.0f, 50.0f}, {-230.0f, -460.0f}, 30.0f);
  // The effect's countdown reads after its caption ("Buff ends in"), a little wider than the lines over it.
  lobby->_strengthenEffectTimerText = UITemplates::Label(content, "StrengthenEffectTimerText", {400.0f, 50.0f},
                                                         {-220.0f, -460.0f - STRENGTHEN_LINE_STEP}, 30.0f);
  // The button is made with an empty caption, and the label handed back through this pointer
  // becomes the cooldown text, so the countdown stands on the button itself.
  engine::Text* cooldown = nullptr;
  lobby->_strengthenButton = UITemplates::TextButton(content, "StrengthenButton", {300.0f, 110.0f}, {260.0f, -460.0f},
                                                     RAID_SIDE, "", 32.0f, &cooldown);
  if (cooldown != nullptr) cooldown->gameObject()->SetName("StrengthenCooldownText");
  lobby->_strengthenCooldownText = cooldown;
  lobby->_strengthenButtonImage = lobby->_strengthenButton->GetComponent<engine::Image>();
  lobby->_strengthenCooldownSprite = ResourceUtility::LoadSprite(GuildRaidLobbyUI::STRENGTHEN_COOLDOWN_SPRITE);

  // Four buttons across the width, each wide enough for its caption ("Stage Info") with room on
  // both sides, a spacing unit apart and the row a margin in from the screen's edges.
  const auto foot = [&content](const char* name, int column, const char* caption) {
    // Columns count from 0, and taking off 1.5 centres the four. With a step of 256 they stand at
    // -384, -128, 128 and 384, and the outer edges reach 507 of the 540 on each side.
    const float step = FOOT_BUTTON_WIDTH + FOOT_BUTTON_GAP;
    return UITemplates::LabelledButton(content, name, {FOOT_BUTTON_WIDTH, 100.0f},
                                       {(static_cast<float>(column) - 1.5f) * step, -660.0f}, RAID_SIDE, Loc(caption),
                                       FOOT_BUTTON_FONT_SIZE);
  };
  lobby->_rankingButton = foot("RankingButton", 0, "guild_raid_ranking_button");
  lobby->_missionButton = foot("MissionButton", 1, "guild_raid_reward_button");
  // The rewards button's badge stands inside its top-right corner, clear of the frame and the caption.
  lobby->_missionRedDot = RedDotComponent::FitToHost(
      *UITemplates::Element(*lobby->_missionButton->gameObject(), "RedDotHolder", {32.0f, 32.0f}, {FOOT_BUTTON_WIDTH / 2.0f - 26.0f, 26.0f}), 1.0f);
  lobby->_presetButton = foot("PresetButton", 2, "guild_raid_preset_button");
  lobby->_stageInfoButton = foot("StageInfoButton", 3, "guild_raid_stage_info_button");

  // The start button's caption stands in its upper half, the entry's price (free or its gems) under it.
  engine::Text* startCaption = nullptr;
  lobby->_startButton = UITemplates::TextButton(content, "RaidStartButton", {500.0f, 150.0f}, {0.0f, -830.0f}, RAID_BUTTON,
                                                Loc("guild_raid_start_button"), 40.0f, &startCaption);
  if (startCaption != nullptr) {
    // Closed to taps so that a tap on the words reaches the button.
    startCaption->SetRaycastTarget(false);
    if (auto* place = startCaption->gameObject()->GetComponent<engine::RectTransform>()) {
      // The caption now covers -7 to 63 above the button's centre and the price boxes cover -61 to
      // -11, so 4 stays free between them and both keep inside the button's half height of 75.
      place->SetSizeDelta({480.0f, 70.0f});
      place->SetAnchoredPosition({0.0f, 28.0f});
    }
  }
  engine::GameObject* free = UITemplates::Element(*lobby->_startButton->gameObject(), "FreeEntranceBox", {260.0f, 50.0f},
                                                  {0.0f, -36.0f});
  UITemplates::Label(*free, "Text", {260.0f, 50.0f}, {}, 30.0f)->SetText(Loc("guild_raid_free_entry"));
  lobby->_freeEntranceBox = free;
  // Takes the same place as the free-entry box, so the two must be switched as a pair; both shown
  // at once would overlap.
  engine::GameObject* paid = UITemplates::Element(*lobby->_startButton->gameObject(), "GuildCurrencyBox", {260.0f, 50.0f},
                                                  {0.0f, -36.0f});
  Picture(*paid, "GemIcon", UiStyle::ICON_MIN_SIZE, {-56.0f, 0.0f}, "Sprites/Currency/Gem_Icon");
  lobby->_paidCostText = UITemplates::Label(*paid, "PaidCostText", {140.0f, 50.0f}, {34.0f, 0.0f}, 30.0f);
  // The free box is the one left showing until the lobby decides between them.
  paid->SetActive(false);
  lobby->_guildCurrencyBox = paid;
  // Made after the caption and both price boxes so that it darkens them along with the button. It
  // has the button's own size, and the two must change together.
  engine::GameObject* dim = UITemplates::Element(*lobby->_startButton->gameObject(), "StartButtonDim", {500.0f, 150.0f});
  UITemplates::Fill(*dim, {0.0f, 0.0f, 0.0f, 0.55f});
  dim->SetActive(false);
  lobby->_startButtonDim = dim;
}

// ---- the rankings

engine::GameObject* VerticalList(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* list = UITemplates::Element(parent, name, size, position);
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  // VacantPlaces passes the same 10 for its placeholder rows, so a change here has to be made
  // there as well.
  layout->spacing = 10.0f;
  layout->childAlignment = engine::Alignment::Top;
  // Rows keep their own height, stacked from the list's top; a short list is not stretched.
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  return list;
}

// The dimmed backdrop itself becomes the button, so a tap outside a panel can close it. It must be
// made before the panel it lies behind, or it would cover that panel and take its taps.
engine::Button* DimButton(engine::GameObject& root, const std::string& name) {
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName(name);
  auto* button = dim->AddComponent<engine::Button>();
  // The button reacts through the image on the object that Dim returns, so that object has to
  // carry one.
  button->SetTargetGraphic(dim->GetComponent<engine::Image>());
  return button;
}

// The board's places nobody holds yet under its rows, a board with nobody on it yet included.
void VacantPlaces(engine::GameObject& panel, engine::GameObject& list, engine::Text* status, const char* captionKey) {
  // The 130 and the 10 match the height of the ranking rows and the spacing of VerticalList, while
  // -520 is the rank column used by both kinds of row. If these drift apart, the placeholders no
  // longer line up with the real rows above them.
  VacantRows* vacant =
      VacantRows::Under(panel, list, 130.0f, 10.0f, VacantRows::FaintRow({1200.0f, 130.0f}, true, -520.0f, -40.0f, Loc(captionKey)));
  vacant->whenEmpty = true;
  vacant->statusLine = status;
}

// Lays out the columns for both the list's row template and the player's own row at the foot of
// the panel, so the two stay aligned. The caller supplies the slot component and a root 1200 wide;
// the button's right edge, at 590, keeps 10 inside the root's half width.
void MemberRankingRow(engine::GameObject& root, GuildRaidMemberRankingSlot& slot) {
  slot._rankingText = UITemplates::Label(root, "RankingText", {120.0f, 100.0f}, {-520.0f, 0.0f}, 42.0f);
  slot._topRankingImage = Picture(root, "TopRankingImage", {90.0f, 90.0f}, {-520.0f, 0.0f});
  // Appended in rank order, so index 0 holds the medal of rank 1. A second run on the same slot
  // would add the three again.
  for (int rank = 1; rank <= 3; ++rank) slot._topRankingSprites.push_back(RankMedal(rank));
  // The medal of the first three places comes with the row's rank; other places show the number.
  slot._topRankingImage->gameObject()->SetActive(false);
  slot._profileFrameImage = Picture(root, "ProfileFrameImage", {110.0f, 110.0f}, {-390.0f, 0.0f}, UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  slot._profileIconImage = Picture(root, "ProfileIconImage", {90.0f, 90.0f}, {-390.0f, 0.0f}, UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot._userName = UITemplates::Label(root, "UserName", {480.0f, 90.0f}, {-60.0f, 0.0f}, 38.0f);
  slot._damageText = UITemplates::Label(root, "DamageText", {260.0f, 90.0f}, {300.0f, 0.0f}, 38.0f);
  slot._infoButton = Button(root, "InfoButton", {150.0f, 90.0f}, {515.0f, 0.0f}, Loc("guild_raid_member_info_button"));
}

// A template's root is not made by Element, so it has to be given its own rectangle and size here
// before children are placed in it.
void BuildMemberRankingSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1200.0f, 130.0f});
  UITemplates::Fill(root, RAID_ROW, true);
  MemberRankingRow(root, *root.AddComponent<GuildRaidMemberRankingSlot>());
}

// Shared by the guild list's row template and the own-guild row, which keeps their columns alike.
// It does not set the slot's button: each caller stores the one it put on the row's root.
void GuildRankingRow(engine::GameObject& root, GuildRaidGuildRankingSlot& slot) {
  slot._rankText = UITemplates::Label(root, "RankText", {120.0f, 80.0f}, {-520.0f, 0.0f}, 40.0f);
  slot._rankIconImage = Picture(root, "RankIconImage", {90.0f, 90.0f}, {-520.0f, 0.0f});
  slot._rank1Sprite = RankMedal(1);
  slot._rank2Sprite = RankMedal(2);
  slot._rank3Sprite = RankMedal(3);
  slot._flagIcon = GuildScreenTemplates::FlagWidget(root, "FlagIcon", {110.0f, 110.0f}, {-390.0f, 0.0f});
  slot._nameText = UITemplates::Label(root, "NameText", {500.0f, 70.0f}, {-40.0f, 0.0f}, 38.0f);
  slot._damageText = UITemplates::Label(root, "DamageText", {300.0f, 70.0f}, {400.0f, 0.0f}, 36.0f);
}

void BuildGuildRankingSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1200.0f, 130.0f});
  engine::Image* background = UITemplates::Fill(root, RAID_ROW, true);
  auto* button = root.AddComponent<engine::Button>();
  // The whole row is the button, so the row's background image serves as its graphic and is made
  // open to taps.
  button->SetTargetGraphic(background);
  auto* slot = root.AddComponent<GuildRaidGuildRankingSlot>();
  slot->_button = button;
  GuildRankingRow(root, *slot);
}

void BuildMemberPanel(engine::GameObject& panel) {
  auto* member = panel.AddComponent<GuildRaidMemberRankingPanel>();
  // Within the 1900-high panel the podium covers 360 to 920, the list 350 down to -750 and the own
  // row -795 to -925. The three are placed separately, so a change to one height needs the others
  // checked.
  engine::GameObject* podium = UITemplates::Element(panel, "Top3Root", {1200.0f, 560.0f}, {0.0f, 640.0f});
  // Ordered by rank and not from left to right: first in the middle, second on the left, third on
  // the right.
  const float xs[] = {0.0f, -410.0f, 410.0f};
  for (size_t i = 0; i < 3; ++i)
    member->_top3Slots[i] = SocialScreenTemplates::TopRankPanel(*podium, static_cast<int>(i) + 1, xs[i]);
  member->_listContent = VerticalList(panel, "ListContent", {1200.0f, 1100.0f}, {0.0f, -200.0f});
  // Found by path, so the row template must be registered under exactly this path before the panel
  // is built.
  member->_slotTemplate = engine::Templates::Find(GuildRaidTemplates::MEMBER_RANKING_SLOT_PATH);
  member->_listStatusText = UITemplates::Label(panel, "ListStatusText", {1000.0f, 80.0f}, {0.0f, 200.0f}, 36.0f);
  VacantPlaces(panel, *member->_listContent.Get(), member->_listStatusText.Get(), "ranking_place_vacant");
  engine::GameObject* mine = UITemplates::Element(panel, "MySlot", {1200.0f, 130.0f}, {0.0f, -860.0f});
  UITemplates::Fill(*mine, {0.32f, 0.22f, 0.36f, 1.0f}, true);
  auto* mySlot = mine->AddComponent<GuildRaidMemberRankingSlot>();
  MemberRankingRow(*mine, *mySlot);
  member->_mySlot = mySlot;
  mine->SetActive(false);  // shown once the player's own place is known
  // Lies in the same place as the player's own row, which starts hidden, so the message and the
  // row are meant to take turns.
  member->_myRankingStatusText = UITemplates::Label(panel, "MyRankingStatusText", {1000.0f, 80.0f}, {0.0f, -860.0f}, 34.0f);
}

void BuildGuildPanel(engine::GameObject& panel) {
  auto* guilds = panel.AddComponent<GuildRaidGuildRankingPanel>();
  const char* places[] = {"First", "Second", "Third"};
  // The same podium order as on the member tab. Stands 380 wide at a distance of 410 leave 30
  // between neighbours.
  const float xs[] = {0.0f, -410.0f, 410.0f};
  for (size_t i = 0; i < 3; ++i) {
    const std::string place = places[i];
    // Each stand covers 410 to 870 in height, so 60 stays free above the list, whose top is at
    // 350.
    engine::GameObject* stand = UITemplates::Element(panel, place + "Button", {380.0f, 460.0f}, {xs[i], 640.0f});
    engine::Image* image = UITemplates::Fill(*stand, RAID_ROW, true);
    auto* button = stand->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    GuildIcon* flag = GuildScreenTemplates::FlagWidget(*stand, place + "FlagIcon", {180.0f, 180.0f}, {0.0f, 90.0f});
    engine::Text* name = UITemplates::Label(*stand, place + "NameText", {360.0f, 60.0f}, {0.0f, -60.0f}, 36.0f);
    engine::Text* damage = UITemplates::Label(*stand, place + "DamageText", {360.0f, 60.0f}, {0.0f, -140.0f}, 32.0f);
    // The panel keeps a separate set of fields for each place instead of an array, so the loop's
    // index picks the set: 0 is first, 1 second and 2 third.
    if (i == 0) {
      guilds->_firstButton = button, guilds->_firstFlagIcon = flag, guilds->_firstNameText = name, guilds->_firstDamageText = damage;
    } else if (i == 1) {
      guilds->_secondButton = button, guilds->_secondFlagIcon = flag, guilds->_secondNameText = name, guilds->_secondDamageText = damage;
    } else {
      guilds->_thirdButton = button, guilds->_thirdFlagIcon = flag, guilds->_thirdNameText = name, guilds->_thirdDamageText = damage;
    }
  }
  guilds->_listContent = VerticalList(panel, "ListContent", {1200.0f, 1100.0f}, {0.0f, -200.0f});
  guilds->_slotTemplate = engine::Templates::Find(GuildRaidTemplates::GUILD_RANKING_SLOT_PATH);
  guilds->_listStatusText = UITemplates::Label(panel, "ListStatusText", {1000.0f, 80.0f}, {0.0f, 200.0f}, 36.0f);
  VacantPlaces(panel, *guilds->_listContent.Get(), guilds->_listStatusText.Get(), "guild_ranking_place_vacant");
  engine::GameObject* mine = UITemplates::Element(panel, "MyGuildSlot", {1200.0f, 130.0f}, {0.0f, -860.0f});
  engine::Image* background = UITemplates::Fill(*mine, {0.32f, 0.22f, 0.36f, 1.0f}, true);
  auto* mineButton = mine->AddComponent<engine::Button>();
  mineButton->SetTargetGraphic(background);
  auto* myGuild = mine->AddComponent<GuildRaidGuildRankingSlot>();
  // The own-guild row has no template behind it, so its button is made and stored here just as
  // BuildGuildRankingSlot does for the list's rows.
  myGuild->_button = mineButton;
  GuildRankingRow(*mine, *myGuild);
  guilds->_myGuildSlot = myGuild;
  guilds->_myGuildStatusText = UITemplates::Label(panel, "MyGuildStatusText", {1000.0f, 80.0f}, {0.0f, -860.0f}, 34.0f);
}

void BuildRankingPopup(engine::GameObject& root) {
  root.SetName("GuildRaidRankingPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Opened from the raid lobby in its place: the lobby hides while the board stands over it.
  root.AddComponent<CoverScreenBelow>();
  UITemplates::Dim(root);
  // The size is repeated in the CornerCloseButton call below, which needs the body's true size to
  // find the corner; change both together.
  engine::GameObject* body = UITemplates::Element(root, "PopupContainer", {1260.0f, 2300.0f});
  FramedPanel(*body);
  auto* popup = root.AddComponent<GuildRaidRankingPopup>();
  // TextButton hands back each caption through these pointers, because the popup recolours the
  // captions when the tab changes.
  engine::Text* memberCaption = nullptr;
  engine::Text* guildCaption = nullptr;
  popup->_memberTabButton = UITemplates::TextButton(*body, "MemberTabButton", {400.0f, 110.0f}, {-220.0f, 1060.0f},
                                                    RAID_SIDE, Loc("guild_raid_tab_members"), 36.0f, &memberCaption);
  popup->_guildTabButton = UITemplates::TextButton(*body, "GuildTabButton", {400.0f, 110.0f}, {220.0f, 1060.0f},
                                                   RAID_SIDE, Loc("guild_raid_tab_guilds"), 36.0f, &guildCaption);
  if (memberCaption != nullptr) memberCaption->gameObject()->SetName("MemberTabText");
  if (guildCaption != nullptr) guildCaption->gameObject()->SetName("GuildTabText");
  popup->_memberTabText = memberCaption;
  popup->_guildTabText = guildCaption;
  // The two tabs reach from -420 to 420, and this picture spans exactly that, centred at 0. It has
  // to stay centred: SelectTab moves the mark by mirroring the picture about its own middle.
  popup->_tabIndicatorImage = Picture(*body, "TabIndicatorImage", {840.0f, 12.0f}, {0.0f, 995.0f});
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", RAID_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {1260.0f, 2300.0f});
  popup->_infoButton = Button(*body, "InfoButton", {110.0f, 110.0f}, {-560.0f, 1060.0f}, "?", RAID_ROW);
  engine::GameObject* member = UITemplates::Element(*body, "MemberPanel", {1240.0f, 1900.0f}, {0.0f, -80.0f});
  BuildMemberPanel(*member);
  // Read only after BuildMemberPanel has run, since that call adds the component; the other way
  // round the popup would hold no panel.
  popup->_memberPanel = member->GetComponent<GuildRaidMemberRankingPanel>();
  // Takes the same rectangle as the member panel. SelectTab keeps just one of the two active, so
  // they do not show through each other.
  engine::GameObject* guild = UITemplates::Element(*body, "GuildPanel", {1240.0f, 1900.0f}, {0.0f, -80.0f});
  BuildGuildPanel(*guild);
  popup->_guildPanel = guild->GetComponent<GuildRaidGuildRankingPanel>();
  // A child of the root and not of the body, and made last, so that it covers the whole popup, its
  // tabs and close button included.
  engine::GameObject* info = UITemplates::Element(root, "InfoPanel", {1260.0f, 2300.0f});
  popup->_infoPanelBackground = DimButton(*info, "InfoPanelBackground");
  engine::GameObject* infoBody = UITemplates::Element(*info, "InfoBody", {1000.0f, 700.0f});
  // Takes taps, so touching the text does not reach the backdrop button behind it and close the
  // panel.
  UITemplates::Fill(*infoBody, RAID_PANEL, true);
  UITemplates::Label(*infoBody, "InfoText", {900.0f, 500.0f}, {0.0f, 40.0f}, 34.0f)->SetText(Loc("guild_raid_ranking_info"));
  popup->_infoPanelCloseButton = Button(*infoBody, "InfoPanelCloseButton", {110.0f, 110.0f}, {420.0f, 280.0f}, "X", RAID_ROW);
  popup->_infoPanel = info;
  info->SetActive(false);
}

// ---- the reward tracks

void BuildQuestSlot(engine::GameObject& root) {
  // Row of 170: with the list's spacing of 10, nine rows take 1610 of the 1680 that
  // BuildQuestPopup gives a list, and a tenth would need 1790.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1180.0f, 170.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, RAID_ROW, true));
  auto* slot = root.AddComponent<GuildRaidQuestSlot>();
  // The description runs from the row's left edge to the reward, wide enough for the guild track's figures.
  // The description, the bar and its figure stack inside the row, the figure clear of its foot.
  slot->_descriptionText = UITemplates::Label(root, "DescriptionText", {700.0f, 60.0f}, {-210.0f, 48.0f}, 34.0f);
  // The description covers 18 to 78, the bar -25 to 5 and the figure -77 to -27, inside a half
  // height of 85. Only 2 lies between the bar and its figure, so a taller bar needs the figure
  // moved down.
  engine::GameObject* bar = UITemplates::Element(root, "ProgressSlider", {600.0f, 30.0f}, {-200.0f, -10.0f});
  UITemplates::Fill(*bar, RAID_SIDE);
  auto* slider = bar->AddComponent<engine::Slider>();
  // The bar only displays progress; left open to input, the player could drag it away from the
  // real figure.
  slider->SetInteractable(false);
  CurvedCornerImages::AddSliderFill(*slider, RAID_BUTTON, 15.0f);
  slot->_progressSlider = slider;
  slot->_progressText = UITemplates::Label(root, "ProgressText", {600.0f, 50.0f}, {-200.0f, -52.0f}, 28.0f);
  slot->_rewardDisplay = WidgetTemplates::ItemTile(root, "RewardDisplay", {220.0f, 0.0f}, 0.6f);
  slot->_claimButton = Button(root, "ClaimButton", {220.0f, 110.0f}, {460.0f, 0.0f}, Loc("claim"), RAID_BUTTON);
  slot->_claimRedDot = RedDotComponent::FitToHost(*slot->_claimButton->gameObject());
  // A child of the button, so it moves with it. RefreshState shows it exactly when the button
  // cannot be pressed, and it stays visible until the first refresh.
  engine::GameObject* dim = UITemplates::Element(*slot->_claimButton->gameObject(), "ClaimButtonDim", {220.0f, 110.0f});
  UITemplates::Fill(*dim, {0.0f, 0.0f, 0.0f, 0.55f});
  slot->_claimButtonDim = dim;
  // Made last and as large as the row, so it darkens everything on it. Its text is centred at 460,
  // over the claim button, where the caption would otherwise be read.
  engine::GameObject* claimed = UITemplates::Element(root, "ClaimedOverlay", {1180.0f, 170.0f});
  UITemplates::Fill(*claimed, {0.0f, 0.0f, 0.0f, 0.45f});
  UITemplates::Label(*claimed, "Text", {300.0f, 60.0f}, {460.0f, 0.0f}, 34.0f)->SetText(Loc("claimed"));
  claimed->SetActive(false);
  slot->_claimedOverlay = claimed;
}

void BuildQuestPopup(engine::GameObject& root) {
  root.SetName("GuildRaidQuestPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Opened from the raid lobby in its place: the lobby hides while the tracks stand over it.
  root.AddComponent<CoverScreenBelow>();
  auto* popup = root.AddComponent<GuildRaidQuestPopup>();
  // Made before the body, so the body lies over it and takes its own taps; only a tap beside the
  // body closes the popup.
  popup->_backGroundCloseButton = DimButton(root, "BackGroundCloseButton");
  engine::GameObject* body = UITemplates::Element(root, "PopupContainer", {1260.0f, 2000.0f});
  FramedPanel(*body);
  engine::Text* personalCaption = nullptr;
  engine::Text* guildCaption = nullptr;
  popup->_personalTabButton = UITemplates::TextButton(*body, "PersonalTabButton", {400.0f, 110.0f}, {-220.0f, 910.0f},
                                                      RAID_SIDE, Loc("guild_raid_tab_personal"), 36.0f, &personalCaption);
  popup->_guildTabButton = UITemplates::TextButton(*body, "GuildTabButton", {400.0f, 110.0f}, {220.0f, 910.0f},
                                                   RAID_SIDE, Loc("guild_raid_tab_guild"), 36.0f, &guildCaption);
  if (personalCaption != nullptr) personalCaption->gameObject()->SetName("PersonalTabText");
  if (guildCaption != nullptr) guildCaption->gameObject()->SetName("GuildTabText");
  popup->_personalTabText = personalCaption;
  popup->_guildTabText = guildCaption;
  // As wide as both tabs together, from -420 to 420, and centred between them like the mark in the
  // ranking popup.
  popup->_tabIndicatorImage = Picture(*body, "TabIndicatorImage", {840.0f, 12.0f}, {0.0f, 845.0f});
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", RAID_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {1260.0f, 2000.0f});
  // Both tabs come from the same steps, so they share size, place and row template. The flag picks
  // only the object's name and the popup field that receives the panel.
  for (bool personal : {true, false}) {
    engine::GameObject* panel = UITemplates::Element(*body, personal ? "PersonalPanel" : "GuildPanel", {1240.0f, 1700.0f},
                                                     {0.0f, -60.0f});
    auto* quests = panel->AddComponent<GuildRaidQuestPanel>();
    quests->_slotContent = VerticalList(*panel, "SlotContent", {1200.0f, 1680.0f}, {});
    quests->_slotTemplate = engine::Templates::Find(GuildRaidTemplates::QUEST_SLOT_PATH);
    (personal ? popup->_personalPanel : popup->_guildPanel) = quests;
  }
}

// Stella in the lobby: a tall figure with its two fists raised.
void BuildStellaDisplay(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({600.0f, 680.0f});
  // The picture is 640 wide on a root of 600, so it reaches 20 past the root on each side, while
  // 20 stays free above and below it.
  Picture(root, "BossImage", {640.0f, 640.0f}, {0.0f, 0.0f}, "Sprites/Enemy/50101");
}

}  // namespace

std::shared_ptr<const GuildBossUIPrefabRegistrySO> GuildRaidTemplates::BossRegistry() {
  // Built on the first call and kept for the life of the program. Later callers get the same
  // object, which is read-only through this pointer because every lobby shares it.
  static const std::shared_ptr<const GuildBossUIPrefabRegistrySO> registry = [] {
    auto made = std::make_shared<GuildBossUIPrefabRegistrySO>();
    GuildBossUIPrefabEntry stella;
    stella._guildBossId = STELLA_ID;
    // Put together just as in RegisterAll; if the two differ, the entry names a path under which
    // no display is registered.
    stella._prefab = BOSS_DISPLAY_PREFIX + std::to_string(STELLA_ID);
    stella._entrancePrefab = BossTemplates::GuildRaidEntrancePath(STELLA_ID);
    // The entry is moved into the list, so its fields must all be set before this line.
    made->_entries.push_back(std::move(stella));
    return made;
  }();
  return registry;
}

void GuildRaidTemplates::RegisterAll() {
  // Registered under the path that the registry entry carries, which is how the lobby's boss id
  // leads to this figure.
  UITemplates::RegisterOnce(BOSS_DISPLAY_PREFIX + std::to_string(STELLA_ID), BuildStellaDisplay);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildRaidLobbyUI>(), BuildRaidLobby);
  // The three row templates are registered ahead of the popups, whose builders look them up by
  // these paths.
  UITemplates::RegisterOnce(MEMBER_RANKING_SLOT_PATH, BuildMemberRankingSlot);
  UITemplates::RegisterOnce(GUILD_RANKING_SLOT_PATH, BuildGuildRankingSlot);
  UITemplates::RegisterOnce(QUEST_SLOT_PATH, BuildQuestSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildRaidRankingPopup>(), BuildRankingPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildRaidQuestPopup>(), BuildQuestPopup);
  // A screen needs both halves: the template above says how to build it, and this makes its type
  // known to the screen registry. A new screen has to be added in both places, while a row needs
  // only its template.
  ScreenTypeRegistry::Register<GuildRaidLobbyUI>();
  ScreenTypeRegistry::Register<GuildRaidRankingPopup>();
  ScreenTypeRegistry::Register<GuildRaidQuestPopup>();
}

}  // namespace game
