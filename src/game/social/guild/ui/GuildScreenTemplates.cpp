#include "game/ui/core/CoverScreenBelow.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/LayoutHelpers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCheck.h"
#include "game/social/guild/ui/chat/GuildChatPanel.h"
#include "game/social/guild/ui/chat/GuildChatSlots.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/social/guild/ui/hall/GuildContributionPanel.h"
#include "game/social/guild/ui/hall/GuildContributionPopup.h"
#include "game/social/guild/ui/management/GuildCreatePopup.h"
#include "game/social/guild/ui/chat/GuildGiftBoxPopup.h"
#include "game/social/guild/ui/chat/GuildGiftDetailPopup.h"
#include "game/social/guild/ui/chat/GuildGiftRewardEffectPopup.h"
#include "game/social/guild/ui/chat/GuildGiftSendConfirmPopup.h"
#include "game/social/guild/ui/chat/GuildGiftSlot.h"
#include "game/social/guild/ui/hall/GuildHallUI.h"
#include "game/social/guild/ui/hall/GuildHistorySlot.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/management/GuildIconChoicePopup.h"
#include "game/social/guild/ui/management/GuildJoinPopup.h"
#include "game/social/guild/ui/management/GuildJoinRequestManagementPopup.h"
#include "game/social/guild/ui/management/GuildJoinRequestReviewSlot.h"
#include "game/social/guild/ui/hall/GuildLevelDetailPopup.h"
#include "game/social/guild/ui/hall/GuildLevelEffectSlot.h"
#include "game/social/guild/ui/management/GuildManagementPopup.h"
#include "game/social/guild/ui/activities/GuildActivityTemplates.h"
#include "game/social/guild/ui/raid/GuildRaidTemplates.h"
#include "game/social/guild/ui/management/GuildRankingPopup.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/VacantRows.h"
#include "game/social/guild/ui/management/GuildRankingSlot.h"
#include "game/social/guild/ui/management/GuildJoinSlot.h"
#include "game/social/guild/ui/hall/GuildLobbyMemberWanderSlot.h"
#include "game/social/guild/ui/hall/GuildLobbyMemberWanderer.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/social/guild/ui/hall/GuildMemberSlot.h"
#include "game/social/guild/ui/management/GuildSearchComponent.h"
#include "game/social/guild/ui/chat/LobbyChatUI.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/TemplateAnimators.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"
#include "game/social/SocialScreenTemplates.h"

namespace game {
namespace {

using engine::Vector2;

constexpr const char* CHECKMARK_SPRITE = UITemplates::CHECKMARK_SPRITE;
constexpr const char* PODIUM_VACANT_SPRITE = "Sprites/UI/Guild/podium_vacant";
constexpr const char* NO_FLAG_SPRITE = "Sprites/UI/Guild/Flag/flag_none";
constexpr const char* MY_ROW_RIM_SPRITE = "Sprites/UI/Common/highlight_rim";  // 9-sliced
constexpr const char* COMBAT_POWER_SPRITE = "Sprites/UI/Guild/combat_power";
constexpr const char* MEMBER_ICON_SPRITE = "Sprites/UI/Guild/LevelEffect/icon_level_effect_member";
// The guild lobby's pictures of its six buttons and its chat strip, by name ("hall", "raid", "chat", ...).
const std::string LOBBY_BUTTON_ICON_PREFIX = "Sprites/UI/Guild/Lobby/icon_";
constexpr const char* PAGE_ARROW_LEFT_SPRITE = "Sprites/UI/Lobby/arrow_left";
constexpr const char* PAGE_ARROW_RIGHT_SPRITE = "Sprites/UI/Lobby/arrow_right";

constexpr engine::Color GUILD_PANEL{0.09f, 0.11f, 0.16f, 1.0f};  // opaque: no screen below shows through
constexpr engine::Color GUILD_ROW{0.15f, 0.18f, 0.26f, 1.0f};
constexpr engine::Color GUILD_BUTTON{0.22f, 0.5f, 0.78f, 1.0f};
constexpr engine::Color GUILD_WARN{0.78f, 0.3f, 0.25f, 1.0f};
constexpr engine::Color MY_GUILD_ROW{0.45f, 0.6f, 0.85f, 1.0f};   // tints the frame of the player's own row
constexpr engine::Color GUILD_CHOICE_GOLD{1.0f, 0.85f, 0.2f, 0.9f};  // the rim of what is the player's
// A guild experience bar: tall enough for its figure and its icon to read inside it, clear of its rims.
constexpr float EXP_BAR_HEIGHT = 88.0f;
constexpr engine::Color GUILD_CAPTION_COLOR{0.7f, 0.76f, 0.88f, 1.0f};

// A guild popup's panel: framed, its face drawn in the frame's own colours, so it stands apart
// from the dimmed screen behind it.
engine::GameObject* Body(engine::GameObject& root, Vector2 size) {
  engine::GameObject* body = UITemplates::Element(root, "PopupContainer", size);
  UITemplates::PopupFrame(UITemplates::Fill(*body, GUILD_PANEL, true))->SetColor(engine::Color::White());
  return body;
}

// Under a guild experience bar, what it fills with: the guild's experience toward its next level.
void ExpBarCaption(engine::GameObject& body, Vector2 size, Vector2 position) {
  engine::Text* caption = UITemplates::Label(body, "ExpCaption", size, position, 30.0f);
  caption->SetText(LocalizationManager::GetLocalizedText("guild_exp_bar_caption"));
  caption->SetColor(GUILD_CAPTION_COLOR);
}

// A list's "nothing here" line (named "EmptyLabel", its screen shows and hides it) in the list's
// own room, taking no place among its rows; the panel keeps to the rows the list shows, room
// for the line at least.
constexpr float EMPTY_LIST_ROOM = 120.0f;
engine::GameObject* ListEmptyLabel(engine::GameObject& body, engine::GameObject& list, const char* key) {
  engine::GameObject* empty = UITemplates::Element(list, "EmptyLabel", {800.0f, 80.0f});
  empty->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  UITemplates::Label(*empty, "Text", {800.0f, 80.0f}, {}, 36.0f)->SetText(LocalizationManager::GetLocalizedText(key));
  auto* fit = list.AddComponent<FitPanelToShownRows>();
  fit->panel = body.GetComponent<engine::RectTransform>();
  fit->rows = list.transform();
  if (const auto* layout = list.GetComponent<engine::VerticalLayoutGroup>()) fit->spacing = layout->spacing;
  fit->minHeight = EMPTY_LIST_ROOM;
  return empty;
}

engine::Button* DimButton(engine::GameObject& root, const std::string& name) {
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName(name);
  auto* button = dim->AddComponent<engine::Button>();
  button->SetTargetGraphic(dim->GetComponent<engine::Image>());
  return button;
}

// An image that shows `sprite` until its screen draws its own picture into it.
engine::Image* Picture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       std::shared_ptr<const engine::Sprite> sprite = nullptr) {
  engine::Image* image = UITemplates::Fill(*UITemplates::Element(parent, name, size, position), engine::Color::White());
  image->SetRaycastTarget(false);
  if (sprite) image->SetSprite(std::move(sprite));
  return image;
}

// A page turner: the round arrow the lobby turns its stages with, no caption.
engine::Button* PageArrow(engine::GameObject& parent, const std::string& name, Vector2 position, const char* sprite) {
  engine::GameObject* go = UITemplates::Element(parent, name, {110.0f, 110.0f}, position);
  engine::Image* face = UITemplates::WithSprite(UITemplates::Fill(*go, engine::Color::White(), true), sprite);
  face->SetPreserveAspect(true);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  return button;
}

// A guild's combat power: the crossed swords, the figure left-aligned just right of them from
// `position` (the swords' middle), so the figure reads as a power whatever its length. The swords
// stand on `iconHost` when given (at `position` less the host's own), so they hide with it.
engine::Text* CombatPower(engine::GameObject& parent, const std::string& name, Vector2 position, float fontSize,
                          engine::GameObject* iconHost = nullptr) {
  const float side = fontSize * 1.8f;
  Vector2 iconAt = position;
  if (iconHost != nullptr) {
    const Vector2 host = iconHost->GetComponent<engine::RectTransform>()->anchoredPosition();
    iconAt = {position.x - host.x, position.y - host.y};
  }
  Picture(iconHost != nullptr ? *iconHost : parent, name + "Icon", {side, side}, iconAt,
          ResourceUtility::LoadSprite(COMBAT_POWER_SPRITE));
  constexpr float width = 200.0f;
  engine::Text* figure = UITemplates::Label(parent, name + "Text", {width, fontSize * 1.8f},
                                            {position.x + side * 0.5f + 12.0f + width * 0.5f, position.y}, fontSize);
  figure->SetAlignment(engine::TextAlignment::Left);
  return figure;
}

// A gem cost: the gem beside its figure, the pair centred on `position`.
engine::Text* GemCost(engine::GameObject& parent, Vector2 position, float fontSize) {
  const float iconSide = fontSize * 2.0f;
  Picture(parent, "CostIcon", {iconSide, iconSide}, {position.x - iconSide * 0.6f, position.y},
          ResourceUtility::GetCurrencyIcon(ECurrencyType::Gem));
  // Left-aligned from just right of the gem, so the figure sits beside it whatever its length.
  engine::Text* cost = UITemplates::Label(parent, "CostText", {240.0f, fontSize * 1.7f},
                                          {position.x + 120.0f, position.y}, fontSize);
  cost->SetAlignment(engine::TextAlignment::Left);
  return cost;
}

// A guild's flag: drawn once the widget is bound to a flag of the table, nothing before.
engine::Image* FlagImage(engine::GameObject& parent, Vector2 size) {
  engine::Image* image = Picture(parent, "FlagImage", size, {});
  image->SetEnabled(false);
  return image;
}

// A check box: its frame in `color` and a check mark that shows while it is on.
engine::Toggle* CheckBox(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         float markSide, engine::Color color) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  engine::Image* box = UITemplates::Fill(*go, color, true);
  auto* toggle = go->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(box);
  toggle->SetGraphic(Picture(*go, "Checkmark", {markSide, markSide}, {}, ResourceUtility::LoadSprite(CHECKMARK_SPRITE)));
  return toggle;
}

engine::Button* Button(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       const std::string& caption, engine::Color color = GUILD_BUTTON) {
  return UITemplates::LabelledButton(parent, name, size, position, color, caption, 34.0f);
}

// A framed well with light letters, in the palette of the screens around it; a hint key, when
// given, shows its dimmed text while the field is empty.
engine::InputField* TextField(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                              const std::string& hintKey = {}) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  engine::Image* frame = UITemplates::Fill(*go, engine::Color::White(), true);
  frame->SetSprite(ResourceUtility::LoadSprite(UITemplates::INPUT_FRAME_SPRITE));
  frame->SetType(engine::Image::Type::Sliced);
  auto* field = go->AddComponent<engine::InputField>();
  const Vector2 inner{size.x - 40.0f, size.y - 24.0f};
  engine::Text* text = UITemplates::Label(*go, "Text", inner, {}, 40.0f);
  text->SetColor({0.92f, 0.93f, 0.96f, 1.0f});
  text->SetRichText(false);
  field->SetTextComponent(text);
  if (!hintKey.empty()) {
    engine::Text* hint = UITemplates::Label(*go, "Placeholder", inner, {}, 36.0f);
    hint->SetColor({0.55f, 0.6f, 0.7f, 1.0f});
    hint->SetText(LocalizationManager::GetLocalizedText(hintKey));
    field->SetPlaceholder(hint);
  }
  return field;
}

// A column of rows from its top, each row at its own height.
engine::GameObject* List(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* list = UITemplates::Element(parent, name, size, position);
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10.0f;
  layout->childAlignment = engine::Alignment::Top;
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  return list;
}

// Such a column inside a viewport of the given size that scrolls it and cuts off what lies past
// its edges; the column (returned) grows with its rows from the viewport's top.
engine::GameObject* ScrollList(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* viewport = UITemplates::Element(parent, name + "Viewport", size, position);
  UITemplates::Fill(*viewport, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  viewport->AddComponent<engine::RectMask2D>();
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* content = List(*viewport, name, size, {});
  auto* rect = content->GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->SetContent(rect);
  scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
  return content;
}

GuildIcon* Flag(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  // The flag sits in a framed tile, which stays a frame while the guild has no flag yet.
  engine::Image* frame = UITemplates::PopupFrame(UITemplates::Fill(*go, GUILD_ROW, true));
  frame->SetColor(GUILD_ROW);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  // Not tappable until a binding gives it a tap callback (the flag picker's grid).
  button->SetInteractable(false);
  engine::GameObject* overlay = UITemplates::Element(*go, "SelectOverlay", {size.x + 12.0f, size.y + 12.0f});
  UITemplates::WithSprite(UITemplates::Fill(*overlay, GUILD_CHOICE_GOLD), UITemplates::GLOW_FRAME_SPRITE);
  overlay->SetActive(false);
  auto* icon = go->AddComponent<GuildIcon>();
  // Under the guild's own flag, the medallion of a flag not chosen yet: the tile never stands
  // empty before its guild is bound.
  Picture(*go, "NoFlagImage", {size.x - 16.0f, size.y - 16.0f}, {}, ResourceUtility::LoadSprite(NO_FLAG_SPRITE));
  icon->_iconImage = FlagImage(*go, {size.x - 16.0f, size.y - 16.0f});
  icon->_selectOverlay = overlay;
  icon->_button = button;
  return icon;
}

// ---- rows

void BuildJoinSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1180.0f, 170.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, GUILD_ROW, true));
  auto* slot = root.AddComponent<GuildJoinSlot>();
  slot->_flagImage = Picture(root, "FlagImage", {130.0f, 130.0f}, {-500.0f, 0.0f});
  slot->_nameText = UITemplates::Label(root, "NameText", {420.0f, 60.0f}, {-190.0f, 35.0f}, 40.0f);
  slot->_nameText->gameObject()->AddComponent<engine::UiDataText>();
  slot->_levelText = UITemplates::Label(root, "LevelText", {150.0f, 50.0f}, {-330.0f, -40.0f}, 30.0f);
  // The leader's name after the leader's crown, as the member list marks its leader.
  engine::GameObject* crown = UITemplates::Element(root, "LeaderIcon", UiStyle::ICON_MIN_SIZE, {-240.0f, -40.0f});
  UITemplates::WithSprite(UITemplates::Fill(*crown, engine::Color::White()), UITemplates::CROWN_SPRITE);
  engine::Text* leader = UITemplates::Label(root, "LeaderText", {230.0f, 50.0f}, {-90.0f, -40.0f}, 30.0f);
  leader->SetAlignment(engine::TextAlignment::Left);
  leader->gameObject()->AddComponent<engine::UiDataText>();
  slot->_leaderNickText = leader;
  // The member count after the members' mark, so "2/12" reads as the guild's members.
  Picture(root, "MemberIcon", {52.0f, 52.0f}, {54.0f, 0.0f}, ResourceUtility::LoadSprite(MEMBER_ICON_SPRITE));
  slot->_memberCountText = UITemplates::Label(root, "MemberCountText", {100.0f, 60.0f}, {134.0f, 0.0f}, 34.0f);
  slot->_memberCountText->SetAlignment(engine::TextAlignment::Left);
  engine::Text* caption = nullptr;
  slot->_actionButton = UITemplates::TextButton(root, "ActionButton", {230.0f, 100.0f}, {295.0f, 0.0f}, GUILD_BUTTON,
                                                "", 32.0f, &caption);
  slot->_actionButtonImage = slot->_actionButton->GetComponent<engine::Image>();
  slot->_actionButtonText = caption;
  // Apply and withdraw wear faces of their own colours.
  slot->_actionButtonImage->SetColor(engine::Color::White());
  slot->_applySprite = ResourceUtility::LoadSprite(GuildJoinSlot::APPLY_SPRITE);
  slot->_cancelSprite = ResourceUtility::LoadSprite(GuildJoinSlot::CANCEL_SPRITE);
  // Opens the guild's hall: a worded button, framed apart from the join button beside it.
  slot->_showDetailButton = Button(root, "DetailButton", {160.0f, 100.0f}, {495.0f, 0.0f},
                                   LocalizationManager::GetLocalizedText("guild_visit_button"), GUILD_ROW);
}

void BuildMemberSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1180.0f, 150.0f});
  // The row's plate carries its own colours: the player's own in gold, the others in slate.
  auto* background = UITemplates::Fill(root, engine::Color::White(), true);
  background->SetType(engine::Image::Type::Sliced);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  auto* slot = root.AddComponent<GuildMemberSlot>();
  slot->_backgroundImage = background;
  slot->_normalBackgroundSprite = ResourceUtility::LoadSprite(GuildMemberSlot::NORMAL_BACKGROUND_SPRITE);
  slot->_mySelfBackgroundSprite = ResourceUtility::LoadSprite(GuildMemberSlot::MY_SELF_BACKGROUND_SPRITE);
  background->SetSprite(slot->_normalBackgroundSprite);
  slot->_onlineSprite = ResourceUtility::LoadSprite(GuildMemberSlot::ONLINE_SPRITE);
  slot->_offlineSprite = ResourceUtility::LoadSprite(GuildMemberSlot::OFFLINE_SPRITE);
  slot->_slotButton = button;
  slot->_profileBorderImage = UITemplates::WithSprite(Picture(root, "ProfileBorderImage", {120.0f, 120.0f}, {-500.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  slot->_profileIconImage = UITemplates::WithSprite(Picture(root, "ProfileIconImage", {100.0f, 100.0f}, {-500.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_onlineStatusImage = UITemplates::WithSprite(Picture(root, "OnlineStatusImage", {30.0f, 30.0f}, {-430.0f, 45.0f}), UITemplates::DOT_SPRITE);
  engine::GameObject* leader = UITemplates::Element(root, "LeaderIcon", {50.0f, 50.0f}, {-380.0f, 30.0f});
  UITemplates::WithSprite(UITemplates::Fill(*leader, engine::Color::White()), UITemplates::CROWN_SPRITE);
  slot->_leaderIcon = leader;
  slot->_nickText = UITemplates::Label(root, "NickText", {380.0f, 60.0f}, {-160.0f, 30.0f}, 38.0f);
  // The row's figures read after or under their captions: the member's level and combat power.
  slot->_levelText = UITemplates::CaptionedFigure(root, "Level", "guild_member_level_caption", {200.0f, 50.0f},
                                                  {-330.0f, -40.0f}, 30.0f, 0.35f);
  engine::Text* powerCaption = UITemplates::Label(root, "CombatPowerCaption", {220.0f, 40.0f}, {150.0f, 36.0f}, 30.0f);
  powerCaption->SetText(LocalizationManager::GetLocalizedText("guild_power_caption"));
  powerCaption->SetColor(GUILD_CAPTION_COLOR);
  slot->_combatPowerText = UITemplates::Label(root, "CombatPowerText", {220.0f, 50.0f}, {150.0f, -22.0f}, 34.0f);
  slot->_lastActiveText = UITemplates::Label(root, "LastActiveText", {300.0f, 50.0f}, {420.0f, 0.0f}, 30.0f);
  slot->_panelAnchor = UITemplates::Element(root, "PanelAnchor", {10.0f, 10.0f}, {300.0f, 0.0f})
                           ->GetComponent<engine::RectTransform>();
}

void BuildHistorySlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1180.0f, 90.0f});
  UITemplates::Fill(root, GUILD_ROW);
  auto* slot = root.AddComponent<GuildHistorySlot>();
  slot->_messageText = UITemplates::Label(root, "MessageText", {880.0f, 80.0f}, {-130.0f, 0.0f}, 32.0f);
  slot->_timeText = UITemplates::Label(root, "TimeText", {260.0f, 80.0f}, {450.0f, 0.0f}, 28.0f);
}

void BuildIconCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
  engine::Image* frame = UITemplates::Fill(root, GUILD_ROW, true);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  engine::GameObject* overlay = UITemplates::Element(root, "SelectOverlay", {212.0f, 212.0f});
  UITemplates::WithSprite(UITemplates::Fill(*overlay, GUILD_CHOICE_GOLD), UITemplates::GLOW_FRAME_SPRITE);
  overlay->SetActive(false);
  auto* icon = root.AddComponent<GuildIcon>();
  icon->_iconImage = FlagImage(root, {170.0f, 170.0f});
  icon->_selectOverlay = overlay;
  icon->_button = button;
}

// One state per clip, named after it.
void AddClipStates(engine::AnimatorController& controller) { TemplateAnimators::AddClipStates(controller); }

// The walking figure: the marine art with its idle and walk loops, and the nickname above it.
std::shared_ptr<const engine::AnimatorController> FigureController() {
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto built = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip idle;
    idle.name = GuildLobbyMemberWanderSlot::IdleState;
    idle.frames = {"Sprites/Units/Marine"};
    engine::AnimationClip walk = idle;
    walk.name = GuildLobbyMemberWanderSlot::WalkState;
    walk.length = 0.6f;
    built->clips = {idle, walk};
    AddClipStates(*built);
    return built;
  }();
  return controller;
}

// The shop door: closed, and an "Open" trigger that swings it open and shut again.
std::shared_ptr<const engine::AnimatorController> DoorController() {
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto built = std::make_shared<engine::AnimatorController>();
    engine::AnimatorParameter trigger;
    trigger.name = GuildLobbyMemberWanderer::ShopDoorTrigger;
    trigger.nameHash = engine::Animator::StringToHash(trigger.name);
    trigger.type = engine::AnimatorParameterType::Trigger;
    built->parameters.push_back(trigger);
    engine::AnimationClip closed;
    closed.name = "Door_Closed";
    engine::AnimationClip open;
    open.name = "Door_Open";
    open.length = 0.8f;
    open.loop = false;
    built->clips = {closed, open};
    AddClipStates(*built);
    engine::AnimatorTransition toOpen;
    toOpen.from = -1;
    toOpen.to = 1;
    toOpen.conditions.push_back({engine::Animator::StringToHash(GuildLobbyMemberWanderer::ShopDoorTrigger)});
    engine::AnimatorTransition back;
    back.from = 1;
    back.to = 0;
    back.hasExitTime = true;
    built->transitions = {toOpen, back};
    return built;
  }();
  return controller;
}

void BuildWanderSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({120.0f, 160.0f});
  engine::GameObject* body = UITemplates::Element(root, "Character", {110.0f, 110.0f}, {0.0f, -20.0f});
  // A soft round shadow on the lawn under the figure, not a dark plate.
  Picture(root, "Shadow", {100.0f, 28.0f}, {0.0f, -75.0f}, ResourceUtility::LoadSprite("Sprites/UI/Guild/Lobby/shadow"));
  // A small figure: a body standing on the shadow, the member's portrait as its head.
  Picture(*body, "Body", {84.0f, 72.0f}, {0.0f, -19.0f}, ResourceUtility::LoadSprite("Sprites/UI/Guild/Lobby/member_body"));
  engine::Image* figure = Picture(*body, "Figure", {66.0f, 66.0f}, {0.0f, 28.0f});
  figure->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_SPRITE));
  auto* animator = body->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(FigureController());
  auto* slot = root.AddComponent<GuildLobbyMemberWanderSlot>();
  slot->_portraitImage = figure;
  slot->_characterRoot = body->GetComponent<engine::RectTransform>();
  slot->_animator = animator;
  slot->_nicknameText = UITemplates::Label(root, "NicknameText", {240.0f, 40.0f}, {0.0f, 60.0f}, 26.0f);
}


void BuildReviewSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1080.0f, 150.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, GUILD_ROW, true));
  auto* slot = root.AddComponent<GuildJoinRequestReviewSlot>();
  slot->_profileBorderImage = UITemplates::WithSprite(Picture(root, "ProfileBorderImage", {120.0f, 120.0f}, {-450.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  slot->_profileIconImage = UITemplates::WithSprite(Picture(root, "ProfileIconImage", {100.0f, 100.0f}, {-450.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_nickText = UITemplates::Label(root, "NickText", {380.0f, 70.0f}, {-170.0f, 0.0f}, 38.0f);
  slot->_detailButton = Button(root, "DetailButton", {120.0f, 100.0f}, {110.0f, 0.0f}, LocalizationManager::GetLocalizedText("guild_review_info"), GUILD_ROW);
  slot->_acceptButton = Button(root, "AcceptButton", {170.0f, 100.0f}, {270.0f, 0.0f}, LocalizationManager::GetLocalizedText("guild_accept"));
  slot->_rejectButton = Button(root, "RejectButton", {170.0f, 100.0f}, {450.0f, 0.0f}, LocalizationManager::GetLocalizedText("guild_reject"), GUILD_WARN);
}

GuildRankingSlot* RankingRow(engine::GameObject& root) {
  auto* slot = root.AddComponent<GuildRankingSlot>();
  slot->_rankText = UITemplates::Label(root, "RankText", {120.0f, 80.0f}, {-500.0f, 0.0f}, 40.0f);
  slot->_rankIconImage = Picture(root, "RankIconImage", {90.0f, 90.0f}, {-500.0f, 0.0f});
  slot->_rank1Sprite = ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(1));
  slot->_rank2Sprite = ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(2));
  slot->_rank3Sprite = ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(3));
  slot->_flagIcon = Flag(root, "FlagIcon", {110.0f, 110.0f}, {-370.0f, 0.0f});
  slot->_nameText = UITemplates::Label(root, "NameText", {500.0f, 70.0f}, {-20.0f, 0.0f}, 38.0f);
  slot->_combatPowerText = CombatPower(root, "CombatPower", {330.0f, 0.0f}, 36.0f);
  return slot;
}

void BuildRankingSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1180.0f, 140.0f});
  engine::Image* background = TemplateBlocks::AsRowPlate(UITemplates::Fill(root, GUILD_ROW, true));
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  RankingRow(root)->_button = button;
}

void BuildLevelEffectSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 110.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, GUILD_ROW));
  root.AddComponent<engine::CanvasGroup>();
  auto* slot = root.AddComponent<GuildLevelEffectSlot>();
  slot->_effectIcon = Picture(root, "EffectIcon", {80.0f, 80.0f}, {-440.0f, 0.0f},
                               ResourceUtility::LoadSprite(GuildLevelEffectSlot::GeneralIconPath));
  slot->_buffDescText = UITemplates::Label(root, "BuffDescText", {820.0f, 90.0f}, {60.0f, 0.0f}, 36.0f);
}

void BuildManagementPopup(engine::GameObject& root) {
  root.SetName("GuildManagementPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackgroundButton");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 2100.0f});
  auto* popup = root.AddComponent<GuildManagementPopup>();
  popup->_backgroundButton = dim;
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 2100.0f});
  popup->_guildUidText = UITemplates::Label(*body, "GuildUidText", {300.0f, 60.0f}, {-200.0f, 960.0f}, 36.0f);
  popup->_guildUidCopyButton = Button(*body, "GuildUidCopyButton", {140.0f, 70.0f}, {40.0f, 960.0f}, LocalizationManager::GetLocalizedText("guild_uid_copy"), GUILD_ROW);
  popup->_guildIcon = Flag(*body, "GuildIcon", {220.0f, 220.0f}, {0.0f, 740.0f});
  engine::GameObject* indicator = UITemplates::Element(*body, "GuildIconChangeIndicator", {60.0f, 60.0f}, {100.0f, 650.0f});
  UITemplates::Fill(*indicator, {1.0f, 0.85f, 0.2f, 1.0f});
  popup->_guildIconChangeIndicator = indicator;
  popup->_nameInput = TextField(*body, "NameInput", {800.0f, 120.0f}, {-110.0f, 500.0f});
  popup->_nameEditButton = Button(*body, "NameEditButton", {180.0f, 110.0f}, {420.0f, 500.0f}, LocalizationManager::GetLocalizedText("guild_edit_button"));
  popup->_noticeInput = TextField(*body, "NoticeInput", {800.0f, 260.0f}, {-110.0f, 260.0f});
  popup->_noticeEditButton = Button(*body, "NoticeEditButton", {180.0f, 110.0f}, {420.0f, 260.0f}, LocalizationManager::GetLocalizedText("guild_edit_button"));
  popup->_introInput = TextField(*body, "IntroInput", {800.0f, 260.0f}, {-110.0f, -40.0f});
  popup->_introEditButton = Button(*body, "IntroEditButton", {180.0f, 110.0f}, {420.0f, -40.0f}, LocalizationManager::GetLocalizedText("guild_edit_button"));
  engine::GameObject* section = UITemplates::Element(*body, "JoinTypeSection", {1000.0f, 140.0f}, {0.0f, -300.0f});
  engine::Toggle* toggle = CheckBox(*section, "FreeJoinToggle", {120.0f, 120.0f}, {-400.0f, 0.0f}, 80.0f, GUILD_ROW);
  UITemplates::Label(*section, "FreeJoinLabel", {600.0f, 80.0f}, {60.0f, 0.0f}, 34.0f)->SetText(LocalizationManager::GetLocalizedText("guild_free_join_label"));
  popup->_joinTypeSection = section;
  popup->_freeJoinToggle = toggle;
  popup->_joinRequestManagementButton =
      Button(*body, "JoinRequestManagementButton", {520.0f, 120.0f}, {0.0f, -520.0f}, LocalizationManager::GetLocalizedText("guild_join_requests"));
  popup->_leaveButton = Button(*body, "LeaveButton", {520.0f, 120.0f}, {0.0f, -880.0f}, LocalizationManager::GetLocalizedText("guild_leave_button"), GUILD_WARN);
}

void BuildJoinRequestPopup(engine::GameObject& root) {
  root.SetName("GuildJoinRequestManagementPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackgroundCloseButton");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 1900.0f});
  auto* popup = root.AddComponent<GuildJoinRequestManagementPopup>();
  popup->_backgroundCloseButton = dim;
  UITemplates::Label(*body, "TitleText", {800.0f, 90.0f}, {0.0f, 860.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(LocalizationManager::GetLocalizedText("guild_join_requests"));
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 1900.0f});
  popup->_slotContent = List(*body, "SlotContent", {1100.0f, 1400.0f}, {0.0f, 60.0f});
  popup->_slotTemplate = engine::Templates::Find(GuildScreenTemplates::REVIEW_SLOT_PATH);
  engine::GameObject* empty = ListEmptyLabel(*body, *popup->_slotContent.Get(), "guild_no_requests");
  popup->_emptyLabel = empty;
  popup->_acceptAllButton = Button(*body, "AcceptAllButton", {480.0f, 120.0f}, {-270.0f, -800.0f}, LocalizationManager::GetLocalizedText("guild_accept_all"));
  popup->_rejectAllButton = Button(*body, "RejectAllButton", {480.0f, 120.0f}, {270.0f, -800.0f}, LocalizationManager::GetLocalizedText("guild_reject_all"), GUILD_WARN);
}

// A podium's flag (or its vacant badge), from the stand's centre: its foot a little behind the
// dais's front edge.
constexpr Vector2 PODIUM_FLAG_SIZE{160.0f, 160.0f};
constexpr Vector2 PODIUM_FLAG_AT{0.0f, 92.0f};
// The stands' shared floor, their height, and how much taller the first place's block stands (its
// drawing's block is as much longer: 24 of the drawing's 210 rows, two units a row).
constexpr float PODIUM_FLOOR_Y = 610.0f;
constexpr float PODIUM_HEIGHT = 420.0f;
constexpr float PODIUM_FIRST_LIFT = 48.0f;
constexpr const char* PODIUM_FIRST_TALL_SPRITE = "Sprites/UI/Common/podium_1_tall";

void BuildRankingPopup(engine::GameObject& root) {
  root.SetName("GuildRankingPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackgroundCloseButton");
  // Tall enough for the podium and a long list, short enough to leave the top bar and the tabs whole.
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 2420.0f});
  auto* popup = root.AddComponent<GuildRankingPopup>();
  // Over the dimmed guild lobby, the Guild tab's screen: the hall it opens from is hidden.
  root.AddComponent<CoverScreenBelow>()->SpareTabPanel();
  popup->_backgroundCloseButton = dim;
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 2420.0f});
  UITemplates::Label(*body, "TitleText", {800.0f, 90.0f}, {0.0f, 1140.0f}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("guild_ranking_title"));
  const char* places[] = {"First", "Second", "Third"};
  const float xs[] = {0.0f, -400.0f, 400.0f};
  for (size_t i = 0; i < 3; ++i) {
    const std::string place = places[i];
    // The three stands share one floor; the first place's block is the taller one, its dais the
    // highest, and everything on it stands that much higher.
    const float lift = i == 0 ? PODIUM_FIRST_LIFT : 0.0f;
    engine::GameObject* stand = UITemplates::Element(*body, place + "Button", {360.0f, PODIUM_HEIGHT + lift},
                                                     {xs[i], PODIUM_FLOOR_Y + (PODIUM_HEIGHT + lift) * 0.5f});
    // Each place its own stand: a dais for the flag over a gold, silver or bronze block whose
    // front carries the name and the power.
    engine::Image* image = TemplateBlocks::AsPodium(UITemplates::Fill(*stand, engine::Color::White(), true), static_cast<int>(i) + 1);
    if (i == 0) UITemplates::WithSprite(image, PODIUM_FIRST_TALL_SPRITE);
    auto* button = stand->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    GuildRankingPopup::Podium& podium = popup->_podium[i];
    podium.button = button;
    // The place's medal stands in the stand's top-left corner, beside the flag rather than on it.
    engine::Image* medal = UITemplates::Fill(*UITemplates::Element(*stand, place + "RankIcon", {80.0f, 80.0f}, {-128.0f, 160.0f + lift * 0.5f}),
                                             engine::Color::White());
    medal->SetSprite(ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(i + 1)));
    // A stand no guild holds shows the vacant badge; a guild's flag covers it.
    // The flag stands on the dais, its foot behind the dais's front edge, so the dais shows under it.
    Picture(*stand, place + "VacantImage", PODIUM_FLAG_SIZE, PODIUM_FLAG_AT + Vector2{0.0f, lift * 0.5f}, ResourceUtility::LoadSprite(PODIUM_VACANT_SPRITE));
    podium.flag = Flag(*stand, place + "FlagIcon", PODIUM_FLAG_SIZE, PODIUM_FLAG_AT + Vector2{0.0f, lift * 0.5f});
    podium.name = UITemplates::Label(*stand, place + "NameText", {340.0f, 60.0f}, {0.0f, -70.0f + lift * 0.5f}, 36.0f);
    // The swords go with the flag: a stand no guild holds shows neither.
    podium.combatPower = CombatPower(*stand, place + "CombatPower", {-70.0f, -150.0f + lift * 0.5f}, 32.0f, podium.flag->gameObject());
  }
  // What the swords count, over the list's column of them and under the podium's, as far from the
  // podium's foot as from the list's top.
  UITemplates::Label(*body, "CombatPowerCaption", {300.0f, 40.0f}, {420.0f, 560.0f}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText("guild_ranking_power_caption"));
  popup->_restListContent = ScrollList(*body, "RestListContent", {1200.0f, 1460.0f}, {0.0f, -220.0f});
  // With no guild past the podium, the list's room says so.
  engine::GameObject* restView = popup->_restListContent->transform()->parent()->gameObject();
  engine::Text* noRest = UITemplates::Label(*restView, "RestEmptyText", {1000.0f, 80.0f}, {}, 36.0f);
  noRest->SetText(LocalizationManager::GetLocalizedText("guild_ranking_rest_empty"));
  auto* restLine = restView->AddComponent<EmptyListLine>();
  restLine->list = popup->_restListContent->transform();
  restLine->line = noRest->gameObject();
  popup->_slotTemplate = engine::Templates::Find(GuildScreenTemplates::RANKING_SLOT_PATH);
  // The player's own guild stands apart from the list's flat rows: framed and rimmed in the
  // gold the guild's screens mark the player's choice with, so it reads as the player's row and
  // not as one more guild under the list.
  engine::GameObject* mine = UITemplates::Element(*body, "MyGuildSlot", {1180.0f, 140.0f}, {0.0f, -1091.0f});
  UITemplates::PopupFrame(UITemplates::Fill(*mine, MY_GUILD_ROW, true))->SetColor(MY_GUILD_ROW);
  engine::GameObject* highlight = UITemplates::Element(*mine, "MyGuildHighlight", {1180.0f, 140.0f});
  UITemplates::WithSprite(UITemplates::Fill(*highlight, GUILD_CHOICE_GOLD), MY_ROW_RIM_SPRITE)->SetType(engine::Image::Type::Sliced);
  // Its caption just over it says whose row it is, since the player's guild is also listed among
  // the others; it comes and goes with the row.
  engine::Text* caption = UITemplates::Label(*mine, "MyGuildCaption", {400.0f, 48.0f}, {-380.0f, 106.0f}, 38.0f);
  caption->SetAlignment(engine::TextAlignment::Left);
  caption->SetText(LocalizationManager::GetLocalizedText("guild_ranking_my_guild"));
  popup->_myGuildSlot = RankingRow(*mine);
}

void BuildLevelDetailPopup(engine::GameObject& root) {
  root.SetName("GuildLevelDetailPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackgroundButton");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 1090.0f});
  auto* popup = root.AddComponent<GuildLevelDetailPopup>();
  // Over the dimmed guild lobby, the Guild tab's screen: the hall it opens from is hidden.
  root.AddComponent<CoverScreenBelow>()->SpareTabPanel();
  popup->_backgroundButton = dim;
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 1090.0f});
  UITemplates::Label(*body, "TitleText", {800.0f, 90.0f}, {0.0f, 460.0f}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("guild_level_title"));
  // The guild's own level after its caption, with its experience bar: one header line.
  engine::Text* current = UITemplates::Label(*body, "CurrentLevelCaption", {260.0f, 60.0f}, {-400.0f, 360.0f}, 35.0f);
  current->SetText(LocalizationManager::GetLocalizedText("guild_level_current"));
  current->SetAlignment(engine::TextAlignment::Right);
  popup->_levelText = UITemplates::Label(*body, "LevelText", {150.0f, 70.0f}, {-190.0f, 360.0f}, 40.0f);
  // The bar ends short of the close button's column in the corner above it.
  engine::GameObject* bar = UITemplates::Element(*body, "ExpSlider", {520.0f, EXP_BAR_HEIGHT}, {200.0f, 360.0f});
  UITemplates::Fill(*bar, GUILD_ROW);
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  popup->_expSlider = slider;
  // The experience figure reads on its bar, as a gauge's figure does, not hung under its end.
  popup->_expText = UITemplates::Label(*bar, "ExpText", {500.0f, EXP_BAR_HEIGHT - 4.0f}, {}, UiStyle::INLINE_SPRITE_FONT_SIZE);
  ExpBarCaption(*body, {520.0f, 44.0f}, {200.0f, 360.0f - EXP_BAR_HEIGHT / 2.0f - 30.0f});
  // The pages stand on their own inset plate under their caption, so the level a page describes
  // reads apart from the guild's level above.
  engine::GameObject* pages = UITemplates::Element(*body, "PagePanel", {1080.0f, 730.0f}, {0.0f, -115.0f});
  UITemplates::Fill(*pages, {0.12f, 0.14f, 0.2f, 1.0f});
  UITemplates::Label(*body, "BenefitsText", {800.0f, 50.0f}, {0.0f, 200.0f}, 36.0f)
      ->SetText(LocalizationManager::GetLocalizedText("guild_level_benefits"));
  popup->_pageLevelText = UITemplates::Label(*body, "PageLevelText", {300.0f, 80.0f}, {0.0f, 105.0f}, 46.0f);
  popup->_prevButton = PageArrow(*body, "PrevButton", {-420.0f, 105.0f}, PAGE_ARROW_LEFT_SPRITE);
  popup->_nextButton = PageArrow(*body, "NextButton", {420.0f, 105.0f}, PAGE_ARROW_RIGHT_SPRITE);
  // Four benefit rows, a spacing unit apart, from under the page's level.
  popup->_slotContent = List(*body, "SlotContent", {1040.0f, 500.0f}, {0.0f, -220.0f});
  popup->_slotContent.Get()->GetComponent<engine::VerticalLayoutGroup>()->spacing = UiStyle::SPACING;
  popup->_slotTemplate = engine::Templates::Find(GuildScreenTemplates::LEVEL_EFFECT_SLOT_PATH);
}

// ---- screens

constexpr float JOIN_POPUP_WIDTH = 1390.0f;
constexpr float JOIN_POPUP_RAISE = 55.0f;

void BuildJoinPopup(engine::GameObject& root) {
  root.SetName("GuildJoinPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  DimButton(root, "BackgroundDim");
  // As wide as the lobby's two columns of side buttons with them, so the list over the lobby
  // covers each button whole rather than cutting it down the middle; raised a little, so its top
  // runs in the gap between two side buttons and its foot over the lobby's chest row rather than
  // through a label.
  engine::GameObject* body = Body(root, {JOIN_POPUP_WIDTH, 2300.0f});
  body->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, JOIN_POPUP_RAISE});
  UITemplates::Label(*body, "TitleText", {800.0f, 90.0f}, {0.0f, 1060.0f}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("guild_join_title"));
  engine::GameObject* searchRoot = UITemplates::Element(*body, "SearchComponent", {1180.0f, 130.0f}, {0.0f, 920.0f});
  auto* search = searchRoot->AddComponent<GuildSearchComponent>();
  search->_searchInput = TextField(*searchRoot, "SearchInput", {880.0f, 120.0f}, {-140.0f, 0.0f},
                                     "guild_search_placeholder");
  search->_searchButton = Button(*searchRoot, "SearchButton", {260.0f, 120.0f}, {455.0f, 0.0f},
                                  LocalizationManager::GetLocalizedText("guild_search_button"));
  // The list runs from under the search row to a short gap over the foot buttons.
  engine::GameObject* list = List(*body, "SlotContent", {1180.0f, 1660.0f}, {0.0f, 10.0f});
  auto* popup = root.AddComponent<GuildJoinPopup>();
  popup->_searchComponent = search;
  popup->_slotContent = list;
  popup->_slotTemplate = engine::Templates::Find(GuildScreenTemplates::JOIN_SLOT_PATH);
  popup->_quickJoinButton = Button(*body, "QuickJoinButton", {540.0f, 130.0f}, {-300.0f, -1000.0f},
                                   LocalizationManager::GetLocalizedText("guild_quick_join"));
  popup->_createButton = Button(*body, "CreateButton", {540.0f, 130.0f}, {300.0f, -1000.0f},
                                LocalizationManager::GetLocalizedText("guild_create_button"));
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {JOIN_POPUP_WIDTH, 2300.0f});
}

void BuildCreatePopup(engine::GameObject& root) {
  root.SetName("GuildCreatePopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackGroundCloseButton");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 1900.0f});
  UITemplates::Label(*body, "TitleText", {800.0f, 90.0f}, {0.0f, 860.0f}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("guild_create_title"));
  auto* popup = root.AddComponent<GuildCreatePopup>();
  // Over the dimmed guild list, the Guild tab's screen it opens from.
  root.AddComponent<CoverScreenBelow>()->SpareTabPanel();
  popup->_backGroundCloseButton = dim;
  popup->_guildIcon = Flag(*body, "GuildIcon", {220.0f, 220.0f}, {0.0f, 640.0f});
  popup->_nameInput = TextField(*body, "NameInput", {900.0f, 120.0f}, {0.0f, 420.0f}, "guild_name_placeholder");
  popup->_nameValidationText = UITemplates::Label(*body, "NameValidationText", {900.0f, 60.0f}, {0.0f, 330.0f}, 30.0f);
  popup->_introInput = TextField(*body, "IntroInput", {900.0f, 220.0f}, {0.0f, 140.0f}, "guild_intro_placeholder");
  popup->_noticeInput = TextField(*body, "NoticeInput", {900.0f, 220.0f}, {0.0f, -120.0f}, "guild_notice_placeholder");
  engine::Toggle* toggle = CheckBox(*body, "JoinTypeToggle", {120.0f, 120.0f}, {-380.0f, -340.0f}, 80.0f, GUILD_ROW);
  UITemplates::Label(*body, "JoinTypeLabel", {600.0f, 80.0f}, {60.0f, -340.0f}, 34.0f)
      ->SetText(LocalizationManager::GetLocalizedText("guild_free_join_label"));
  popup->_joinTypeToggle = toggle;
  popup->_costText = GemCost(*body, {0.0f, -560.0f}, 40.0f);
  popup->_createButton = Button(*body, "CreateButton", {520.0f, 130.0f}, {0.0f, -760.0f},
                                LocalizationManager::GetLocalizedText("guild_create_button"));
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 1900.0f});
}

void BuildIconChoicePopup(engine::GameObject& root) {
  root.SetName("GuildIconChoicePopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackGroundCloseButton");
  // Over the guild list it covers the list's head and sides whole, so neither the list's title nor
  // its close button shows cut or beside the chooser's own; the list's foot rim stays in sight
  // under it, naming the Guild tab's screen it opens over.
  constexpr Vector2 SIZE{JOIN_POPUP_WIDTH + 20.0f, 1318.0f};
  engine::GameObject* body = Body(root, SIZE);
  body->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, JOIN_POPUP_RAISE + 20.0f});
  constexpr float HEAD_Y = SIZE.y / 2.0f - 75.0f;
  auto* popup = root.AddComponent<GuildIconChoicePopup>();
  // Over the Guild tab's dimmed screen: the form it opens from is hidden until it closes.
  root.AddComponent<CoverScreenBelow>()->SpareTabPanel();
  popup->_backGroundCloseButton = dim;
  // Title and close button on one line, the chosen flag under them, then the flags of the table
  // three to a row about the middle, and the price with its button right under the last row.
  UITemplates::Label(*body, "TitleText", {800.0f, 90.0f}, {0.0f, HEAD_Y}, 50.0f)
      ->SetText(LocalizationManager::GetLocalizedText("guild_icon_choice_title"));
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, SIZE);
  popup->_previewIcon = Flag(*body, "PreviewIcon", {220.0f, 220.0f}, {0.0f, HEAD_Y - 180.0f});
  engine::GameObject* grid = UITemplates::Element(*body, "Content", {1000.0f, 430.0f}, {0.0f, 30.0f});
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {200.0f, 200.0f};
  layout->spacing = {30.0f, 30.0f};
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = 3;
  layout->childAlignment = engine::Alignment::Top;
  popup->_content = grid;
  popup->_iconTemplate = engine::Templates::Find(GuildScreenTemplates::ICON_CELL_PATH);
  // The price of changing the flag later, after its caption: in creation the flag is free and the
  // bare figure read as the price of the guild.
  engine::Text* costCaption = UITemplates::Label(*body, "CostCaption", {400.0f, 70.0f}, {-210.0f, -300.0f}, 40.0f);
  costCaption->SetAlignment(engine::TextAlignment::Right);
  costCaption->SetText(LocalizationManager::GetLocalizedText("guild_icon_change_cost_caption"));
  popup->_costText = GemCost(*body, {100.0f, -300.0f}, 44.0f);
  popup->_confirmButton = Button(*body, "ConfirmButton", {460.0f, 130.0f}, {0.0f, -460.0f},
                                 LocalizationManager::GetLocalizedText("guild_icon_confirm"));
  popup->_purchaseButton = Button(*body, "PurchaseButton", {460.0f, 130.0f}, {0.0f, -460.0f},
                                  LocalizationManager::GetLocalizedText("guild_icon_change"));
}

std::string ChatRowPath(const std::string& name) { return "UI/Guild/" + name; }

// A chat row: the sender's picture and name over the line and its age (a system line has its
// text only, a gift line its box with the claim and detail buttons, a separator the day only).
void BuildMemberRow(engine::GameObject& root, GuildChatMemberSlot& slot) {
  slot._profileFrameImage = Picture(root, "ProfileFrameImage", {96.0f, 96.0f}, {-610.0f, 0.0f});
  slot._profileIconImage = UITemplates::WithSprite(Picture(root, "ProfileIconImage", {80.0f, 80.0f}, {-610.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot._nickText = MembershipNameComponent::OnNickname(UITemplates::Label(root, "NickText", {900.0f, 40.0f}, {-100.0f, 30.0f}, 26.0f));
  slot._relativeTimeText = UITemplates::Label(root, "RelativeTimeText", {260.0f, 40.0f}, {520.0f, 30.0f}, 22.0f);
  slot._messageText = UITemplates::Label(root, "MessageText", {1160.0f, 60.0f}, {60.0f, -20.0f}, 32.0f);
}

void BuildGiftRow(engine::GameObject& root, GuildChatGiftSlot& slot) {
  slot._backgroundImage = Picture(root, "BackgroundImage", {1340.0f, 150.0f}, {});
  slot._profileFrameImage = Picture(root, "ProfileFrameImage", {96.0f, 96.0f}, {-610.0f, 0.0f});
  slot._profileIconImage = UITemplates::WithSprite(Picture(root, "ProfileIconImage", {80.0f, 80.0f}, {-610.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot._nickText = MembershipNameComponent::OnNickname(UITemplates::Label(root, "NickText", {600.0f, 40.0f}, {-250.0f, 45.0f}, 26.0f));
  slot._giftNameText = UITemplates::Label(root, "GiftNameText", {600.0f, 50.0f}, {-250.0f, 0.0f}, 30.0f);
  slot._sentTimeText = UITemplates::Label(root, "SentTimeText", {300.0f, 40.0f}, {-400.0f, -45.0f}, 22.0f);
  slot._expireRemainingText = UITemplates::Label(root, "ExpireRemainingText", {320.0f, 40.0f}, {-80.0f, -45.0f}, 22.0f);
  engine::GameObject* expired = UITemplates::Element(root, "ExpiredLabel", {320.0f, 40.0f}, {-80.0f, -45.0f});
  UITemplates::Label(*expired, "Text", {320.0f, 40.0f}, {}, 22.0f)->SetText(LocalizationManager::GetLocalizedText("guild_luckybox_expired"));
  expired->SetActive(false);
  slot._expiredLabel = expired;
  slot._arrowImage = Picture(root, "ArrowImage", {60.0f, 60.0f}, {300.0f, 0.0f});
  for (auto [name, field] : {std::pair{"ClaimButton", &slot._claimButton}, std::pair{"ClaimedDetailButton", &slot._claimedDetailButton}}) {
    engine::GameObject* go = UITemplates::Element(root, name, {140.0f, 140.0f}, {480.0f, 0.0f});
    engine::Image* image = UITemplates::Fill(*go, engine::Color::White(), true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    *field = button;
  }
  slot._claimedDetailButton->gameObject()->SetActive(false);
  engine::GameObject* dim = UITemplates::Element(root, "DimOverlay", {1340.0f, 150.0f});
  UITemplates::Fill(*dim, {0.0f, 0.0f, 0.0f, 0.5f});
  dim->SetActive(false);
  slot._dimOverlay = dim;
}

void BuildChatRow(engine::GameObject& root, EGuildChatSlotKind kind, engine::Color color) {
  const std::string name = GuildChatSlotTemplateName(kind);
  root.SetName(name);
  const bool gift = kind == EGuildChatSlotKind::MineGift || kind == EGuildChatSlotKind::OtherGift;
  const engine::Vector2 size{1340.0f, gift ? 150.0f : 110.0f};
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  UITemplates::Fill(root, color);
  LoopGridViewItem* item = nullptr;
  switch (kind) {
    case EGuildChatSlotKind::DateSeparator: {
      auto* slot = root.AddComponent<GuildChatDateSeparatorSlot>();
      slot->_dateText = UITemplates::Label(root, "DateText", {600.0f, 60.0f}, {}, 28.0f);
      item = slot;
      break;
    }
    case EGuildChatSlotKind::System: {
      auto* slot = root.AddComponent<GuildChatSystemSlot>();
      slot->_text = UITemplates::Label(root, "Text", {1300.0f, 80.0f}, {}, 28.0f);
      item = slot;
      break;
    }
    case EGuildChatSlotKind::MineGift:
    case EGuildChatSlotKind::OtherGift: {
      auto* slot = root.AddComponent<GuildChatGiftSlot>();
      BuildGiftRow(root, *slot);
      item = slot;
      break;
    }
    default: {
      GuildChatMemberSlot* slot = nullptr;
      if (kind == EGuildChatSlotKind::MineMember) slot = root.AddComponent<GuildChatMineSlot>();
      else if (kind == EGuildChatSlotKind::LeaderDm) slot = root.AddComponent<GuildChatLeaderDmSlot>();
      else slot = root.AddComponent<GuildChatOtherSlot>();
      BuildMemberRow(root, *slot);
      item = slot;
      break;
    }
  }
  // The chat list takes each row's own height from its item.
  item->mItemSize = size;
}

void RegisterChatRows() {
  const engine::Color colors[] = {GUILD_BUTTON, GUILD_ROW, GUILD_PANEL, {0.5f, 0.35f, 0.6f, 1.0f},
                                  {0.7f, 0.55f, 0.2f, 1.0f}, {0.6f, 0.5f, 0.25f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
  for (int32_t kind = 0; kind <= static_cast<int32_t>(EGuildChatSlotKind::DateSeparator); ++kind) {
    const auto slotKind = static_cast<EGuildChatSlotKind>(kind);
    const engine::Color color = colors[kind];
    UITemplates::RegisterOnce(ChatRowPath(GuildChatSlotTemplateName(slotKind)),
                              [slotKind, color](engine::GameObject& root) { BuildChatRow(root, slotKind, color); });
  }
}

// The guild chat inside the lobby's chat root: the preview line (the whole collapsed strip is its
// tap area) and, above it while expanded, the list, the top bar and the input row.
void BuildChatPanel(engine::GameObject& chat, GuildLobbyUI& lobby) {
  auto* panel = chat.AddComponent<GuildChatPanel>();
  lobby._chatPanel = panel;
  engine::GameObject* line = UITemplates::Element(chat, "LobbyChatUI", {1400.0f, 100.0f});
  engine::Image* strip = UITemplates::Fill(*line, GUILD_ROW, true);
  auto* expand = line->AddComponent<engine::Button>();
  expand->SetTargetGraphic(strip);
  auto* preview = line->AddComponent<LobbyChatUI>();
  preview->_previewText = UITemplates::Label(*line, "PreviewText", {1180.0f, 80.0f}, {}, 34.0f);
  // The strip reads as the chat that opens upwards: the chat's mark at its left, the opening
  // chevron at its right, the newest line between them.
  Picture(*line, "ChatIcon", {64.0f, 64.0f}, {-640.0f, 0.0f}, ResourceUtility::LoadSprite(LOBBY_BUTTON_ICON_PREFIX + "chat"));
  Picture(*line, "ExpandIcon", {56.0f, 56.0f}, {644.0f, 0.0f}, ResourceUtility::LoadSprite(LOBBY_BUTTON_ICON_PREFIX + "expand"));
  preview->_expandButton = expand;
  panel->_lobbyChatUI = preview;

  engine::GameObject* top = UITemplates::Element(chat, "TopBox", {1400.0f, 140.0f}, {0.0f, 1120.0f});
  UITemplates::Fill(*top, GUILD_ROW);
  panel->_topBox = top;
  engine::Toggle* lock = CheckBox(*top, "LockToggle", {110.0f, 110.0f}, {-620.0f, 0.0f}, 70.0f, GUILD_PANEL);
  panel->_lockToggle = lock;
  panel->_chatPanelCloseButton = Button(chat, "ChatPanelCloseButton", {110.0f, 110.0f}, {620.0f, 1120.0f}, "X", GUILD_ROW);

  LoopGridView* grid = UITemplates::VerticalLoopGrid(chat, "ChatList", {1360.0f, 1900.0f}, {0.0f, 100.0f});
  engine::GameObject* list = grid->gameObject();
  for (int32_t kind = 0; kind <= static_cast<int32_t>(EGuildChatSlotKind::DateSeparator); ++kind)
    grid->mItemPrefabDataList.push_back(
        {engine::Templates::Find(ChatRowPath(GuildChatSlotTemplateName(static_cast<EGuildChatSlotKind>(kind)))), 0});
  grid->mItemSize = {1340.0f, 110.0f};
  grid->mItemPadding = {0.0f, 10.0f};
  // A gift row stands taller than a line of talk: every row takes its own item's height.
  grid->mUseItemCurrentSize = true;
  panel->_chatListRoot = list;
  panel->_loopGridView = grid;
  engine::GameObject* loading = UITemplates::Element(chat, "LoadingMoreIndicator", {300.0f, 60.0f}, {0.0f, 1020.0f});
  UITemplates::Label(*loading, "Text", {300.0f, 60.0f}, {}, 30.0f)->SetText("...");
  loading->SetActive(false);
  panel->_loadingMoreIndicator = loading;
  panel->_jumpToBottomButton = Button(chat, "JumpToBottomButton", {120.0f, 120.0f}, {600.0f, -800.0f}, "v", GUILD_ROW);
  panel->_jumpToBottomButton->gameObject()->SetActive(false);

  engine::GameObject* input = UITemplates::Element(chat, "ChatInputRoot", {1400.0f, 140.0f}, {0.0f, -1000.0f});
  panel->_chatInputRoot = input;
  panel->_inputField = TextField(*input, "InputField", {900.0f, 110.0f}, {-170.0f, 0.0f});
  panel->_sendButton = Button(*input, "SendButton", {180.0f, 110.0f}, {390.0f, 0.0f}, LocalizationManager::GetLocalizedText("guild_chat_send"));
  panel->_giftButton = Button(*input, "GiftButton", {150.0f, 110.0f}, {590.0f, 0.0f}, LocalizationManager::GetLocalizedText("guild_chat_gift"));
  for (engine::GameObject* hidden : {top, list, input, panel->_chatPanelCloseButton->gameObject()}) hidden->SetActive(false);
}

// The guild yard takes the screen's height between the lobby's header and its buttons, never less
// than the height it is drawn at (a screen still being laid out has none yet).
class GuildYardFit : public FitToParent {
 public:
  float topInset = 0.0f;
  float footInset = 0.0f;

 protected:
  void Fit(engine::RectTransform& own, const engine::RectTransform& parent) override {
    if (_minHeight < 0.0f) _minHeight = own.sizeDelta().y;
    const float height = std::max(_minHeight, parent.size().y - topInset - footInset);
    if (height == own.sizeDelta().y && _placed) return;
    _placed = true;
    own.SetSizeDelta({own.sizeDelta().x, height});
    own.SetAnchoredPosition({own.anchoredPosition().x, (footInset - topInset) / 2.0f});
  }

 private:
  float _minHeight = -1.0f;
  bool _placed = false;
};

void BuildLobby(engine::GameObject& root) {
  root.SetName("GuildLobbyUI");
  // The Guild tab's page, as the other tabs' pages: down to the lobby's tab bar, which stays in
  // sight and in reach under it.
  root.AddComponent<engine::RectTransform>()->Stretch(0.0f, 0.0f, 0.0f, UITemplates::BOTTOM_TAB_BAR_HEIGHT);
  UITemplates::Fill(root, {0.1f, 0.12f, 0.1f, 1.0f}, true);
  auto* lobby = root.AddComponent<GuildLobbyUI>();

  // The lobby picture: a yard with a fountain and a bench to walk around and the guild shop.
  auto drawn = [](engine::GameObject& parent, const char* name, Vector2 size, Vector2 position, const char* sprite) {
    return Picture(parent, name, size, position, ResourceUtility::LoadSprite(sprite))->gameObject();
  };
  // The lobby keeps to its page's edges on any phone: the header under the top edge, the chat on
  // the foot with the buttons' two rows just over it, and the yard takes all the height between.
  constexpr float EDGE = 30.0f;
  constexpr float GAP = 30.0f;
  constexpr float HEADER_HEIGHT = 200.0f;
  constexpr float BUTTON_HEIGHT = 140.0f;
  constexpr float LOWER_ROW_Y = EDGE + GuildLobbyUI::CollapsedChatHeight + GAP + BUTTON_HEIGHT / 2.0f;
  constexpr float UPPER_ROW_Y = LOWER_ROW_Y + BUTTON_HEIGHT + GAP;
  constexpr float YARD_TOP_INSET = EDGE + HEADER_HEIGHT + GAP;
  constexpr float YARD_FOOT_INSET = UPPER_ROW_Y + BUTTON_HEIGHT / 2.0f + GAP;
  const auto pin = [](engine::GameObject& element, float anchorY, float y) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
  };
  engine::GameObject* area = drawn(root, "WanderArea", {1300.0f, 1200.0f}, {}, "Sprites/UI/Guild/Lobby/ground");
  auto* yardFit = area->AddComponent<GuildYardFit>();
  yardFit->topInset = YARD_TOP_INSET;
  yardFit->footInset = YARD_FOOT_INSET;
  engine::GameObject* fountain =
      drawn(*area, "Fountain", {220.0f, 220.0f}, {-250.0f, -100.0f}, "Sprites/UI/Guild/Lobby/fountain");
  engine::GameObject* bench = drawn(*area, "Bench", {300.0f, 80.0f}, {300.0f, -350.0f}, "Sprites/UI/Guild/Lobby/bench");
  // The shop stands near the yard's top, the way in near its foot.
  engine::GameObject* shop = drawn(*area, "Shop", {360.0f, 260.0f}, {400.0f, 0.0f}, "Sprites/UI/Guild/Lobby/shop");
  pin(*shop, 1.0f, -160.0f);
  engine::GameObject* door = drawn(*shop, "ShopDoor", {100.0f, 150.0f}, {0.0f, -55.0f}, "Sprites/UI/Guild/Lobby/shop_door");
  auto* doorAnimator = door->AddComponent<engine::Animator>();
  doorAnimator->SetRuntimeAnimatorController(DoorController());
  engine::GameObject* front = UITemplates::Element(*area, "ShopFront", {20.0f, 20.0f}, {400.0f, 0.0f});
  pin(*front, 1.0f, -360.0f);
  engine::GameObject* spawn = UITemplates::Element(*area, "SpawnPoint", {20.0f, 20.0f}, {});
  pin(*spawn, 0.0f, 150.0f);
  auto* wanderer = area->AddComponent<GuildLobbyMemberWanderer>();
  wanderer->_wanderArea = area->GetComponent<engine::RectTransform>();
  for (engine::GameObject* obstacle : {fountain, bench, shop})
    wanderer->_obstacles.emplace_back(obstacle->GetComponent<engine::RectTransform>());
  wanderer->_spawnPoint = spawn->GetComponent<engine::RectTransform>();
  wanderer->_shopDoorAnimator = doorAnimator;
  wanderer->_shopFrontPoint = front->GetComponent<engine::RectTransform>();
  wanderer->_slotTemplate = engine::Templates::Find(GuildScreenTemplates::WANDER_SLOT_PATH);
  lobby->_memberWanderer = wanderer;

  constexpr float HEADER_WIDTH = 1300.0f;
  engine::GameObject* header = UITemplates::Element(root, "Header", {HEADER_WIDTH, HEADER_HEIGHT}, {});
  pin(*header, 1.0f, -(EDGE + HEADER_HEIGHT / 2.0f));
  UITemplates::Fill(*header, GUILD_PANEL);
  lobby->_guildIconImage = Picture(*header, "GuildIconImage", {160.0f, 160.0f}, {-540.0f, 0.0f});
  // The name and the level under it read as one block from the flag's right edge, both starting
  // where the flag ends.
  lobby->_guildNameText = UITemplates::Label(*header, "GuildNameText", {700.0f, 80.0f}, {-90.0f, 30.0f}, 50.0f);
  lobby->_guildNameText->SetAlignment(engine::TextAlignment::Left);
  lobby->_guildLevelText = UITemplates::Label(*header, "GuildLevelText", {300.0f, 60.0f}, {-290.0f, -50.0f}, 36.0f);
  lobby->_guildLevelText->SetAlignment(engine::TextAlignment::Left);
  // The close button on the header's right end, as a page's on its title band.
  lobby->_closeButton = Button(*header, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE},
                               {UiStyle::CloseButtonX(HEADER_WIDTH, UiStyle::CLOSE_BUTTON_SIDE), 0.0f}, "X", GUILD_ROW);

  const char* names[] = {"HallButton", "RaidButton", "MissionButton", "SupplyButton", "ShopButton", "MinionCoopButton"};
  const char* captionKeys[] = {"guild_lobby_hall",   "guild_lobby_raid", "guild_lobby_missions",
                               "guild_lobby_supply", "guild_lobby_shop", "guild_lobby_office"};
  engine::Ref<engine::Button>* fields[] = {&lobby->_hallButton,   &lobby->_raidButton, &lobby->_missionButton,
                                           &lobby->_supplyButton, &lobby->_shopButton, &lobby->_minionCoopButton};
  // Each button shows what it opens by its picture at its left, its caption in the room right of it.
  const char* icons[] = {"hall", "raid", "missions", "supply", "shop", "office"};
  for (int i = 0; i < 6; ++i) {
    const float x = -420.0f + 420.0f * static_cast<float>(i % 3);
    *fields[i] = Button(root, names[i], {380.0f, BUTTON_HEIGHT}, {x, 0.0f}, LocalizationManager::GetLocalizedText(captionKeys[i]));
    engine::GameObject* button = (*fields[i])->gameObject();
    pin(*button, 0.0f, i / 3 == 0 ? UPPER_ROW_Y : LOWER_ROW_Y);
    Picture(*button, "Icon", {88.0f, 88.0f}, {-125.0f, 0.0f}, ResourceUtility::LoadSprite(LOBBY_BUTTON_ICON_PREFIX + icons[i]));
    if (auto* caption = button->GetComponentInChildren<engine::Text>(true))
      if (auto* rect = caption->rectTransform()) {
        rect->SetSizeDelta({260.0f, rect->sizeDelta().y});
        rect->SetAnchoredPosition({45.0f, rect->anchoredPosition().y});
      }
  }

  auto* backdrop = DimButton(root, "ChatBackdropButton");
  backdrop->gameObject()->SetActive(false);
  lobby->_chatBackdropButton = backdrop;
  engine::GameObject* chat = UITemplates::Element(root, "GuildChatRoot", {1400.0f, GuildLobbyUI::CollapsedChatHeight},
                                                  {0.0f, -1150.0f});
  UITemplates::Fill(*chat, GUILD_PANEL);
  // The chat stands on the lobby's bottom edge and grows upwards when expanded.
  auto* chatRect = chat->GetComponent<engine::RectTransform>();
  chatRect->SetPivot({0.5f, 0.0f});
  pin(*chat, 0.0f, EDGE);
  lobby->_guildChatRoot = chatRect;
  BuildChatPanel(*chat, *lobby);
}

void BuildHall(engine::GameObject& root) {
  root.SetName("GuildHallUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  DimButton(root, "BackgroundDim");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 2500.0f});
  auto* hall = root.AddComponent<GuildHallUI>();
  hall->_flagIcon = Flag(*body, "FlagIcon", {200.0f, 200.0f}, {-470.0f, 1000.0f});
  hall->_guildName = UITemplates::Label(*body, "GuildName", {640.0f, 80.0f}, {-20.0f, 1060.0f}, 50.0f);
  // The guild's combat power and its id, each after its caption.
  hall->_combatPowerText = UITemplates::CaptionedFigure(*body, "CombatPower", "guild_power_caption", {380.0f, 60.0f},
                                                        {-130.0f, 980.0f}, 34.0f, 0.45f);
  hall->_uidText = UITemplates::CaptionedFigure(*body, "Uid", "guild_uid_caption", {200.0f, 60.0f}, {180.0f, 980.0f}, 32.0f, 0.4f);
  hall->_uidCopyButton = Button(*body, "UidCopyButton", {120.0f, 70.0f}, {340.0f, 980.0f}, LocalizationManager::GetLocalizedText("guild_uid_copy"), GUILD_ROW);
  hall->_levelText = UITemplates::Label(*body, "LevelText", {200.0f, 60.0f}, {-460.0f, 850.0f}, 34.0f);
  engine::GameObject* bar = UITemplates::Element(*body, "ExpSlider", {700.0f, EXP_BAR_HEIGHT}, {0.0f, 850.0f});
  UITemplates::Fill(*bar, GUILD_ROW);
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  hall->_expSlider = slider;
  // The experience figure reads on its bar, as a gauge's figure does.
  hall->_expText = UITemplates::Label(*bar, "ExpText", {680.0f, EXP_BAR_HEIGHT - 4.0f}, {}, UiStyle::INLINE_SPRITE_FONT_SIZE);
  ExpBarCaption(*body, {700.0f, 44.0f}, {0.0f, 850.0f - EXP_BAR_HEIGHT / 2.0f - 30.0f});
  hall->_introText = UITemplates::Label(*body, "IntroText", {1180.0f, 160.0f}, {0.0f, 650.0f}, 32.0f);
  hall->_memberCountText = UITemplates::Label(*body, "MemberCountText", {400.0f, 60.0f}, {-380.0f, 520.0f}, 34.0f);
  engine::GameObject* owner = UITemplates::Element(*body, "OwnerControlsRoot", {500.0f, 100.0f}, {330.0f, 520.0f});
  hall->_ownerControlsRoot = owner;
  hall->_managementButton = Button(*owner, "ManagementButton", {240.0f, 90.0f}, {-120.0f, 0.0f}, LocalizationManager::GetLocalizedText("guild_manage_button"));
  hall->_rankingButton = Button(*body, "RankingButton", {240.0f, 90.0f}, {460.0f, 520.0f}, LocalizationManager::GetLocalizedText("guild_ranking_button"));
  engine::GameObject* buff = UITemplates::Element(*body, "BuffRoot", {240.0f, 90.0f}, {460.0f, 850.0f});
  hall->_buffRoot = buff;
  hall->_buffButton = Button(*buff, "BuffButton", {200.0f, 80.0f}, {}, LocalizationManager::GetLocalizedText("guild_buff_button"));
  hall->_slotContent = List(*body, "SlotContent", {1200.0f, 1500.0f}, {0.0f, -300.0f});
  hall->_memberSlotTemplate = engine::Templates::Find(GuildScreenTemplates::MEMBER_SLOT_PATH);
  engine::GameObject* empty = ListEmptyLabel(*body, *hall->_slotContent.Get(), "guild_no_members");
  hall->_emptyLabel = empty;
  hall->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*hall->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 2500.0f});
  auto* catcher = DimButton(root, "BgCloseButton");
  catcher->GetComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.01f});
  hall->_bgCloseButton = catcher;
  // The panel ends a margin under the members' column (built 200 under it).
  TrimPanelFoot(*body->GetComponent<engine::RectTransform>(), 130.0f);
  engine::GameObject* panel = UITemplates::Element(root, "MemberPanel", {300.0f, 240.0f});
  UITemplates::Fill(*panel, GUILD_PANEL, true);
  hall->_memberPanel = panel;
  hall->_memberInfoButton = Button(*panel, "MemberInfoButton", {260.0f, 90.0f}, {0.0f, 55.0f}, LocalizationManager::GetLocalizedText("guild_member_profile"));
  hall->_memberKickButton = Button(*panel, "MemberKickButton", {260.0f, 90.0f}, {0.0f, -55.0f}, LocalizationManager::GetLocalizedText("guild_member_remove"), GUILD_WARN);
}


// ---- gift boxes and donations

// A gift box tile: the box picture over its status.
void BuildGiftSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({220.0f, 260.0f});
  engine::Image* frame = UITemplates::Fill(root, GUILD_ROW, true);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  auto* slot = root.AddComponent<GuildGiftSlot>();
  slot->_boxImage = Picture(root, "BoxImage", {180.0f, 180.0f}, {0.0f, 30.0f});
  slot->_statusText = UITemplates::Label(root, "StatusText", {210.0f, 50.0f}, {0.0f, -100.0f}, 26.0f);
  slot->_slotButton = button;
}

engine::GameObject* TileGrid(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* grid = UITemplates::Element(parent, name, size, position);
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {220.0f, 260.0f};
  layout->spacing = {20.0f, 20.0f};
  return grid;
}

// Keeps `grid`, a tile grid of `panel`, as tall as the lines its shown tiles fill.
void FitGridToTiles(engine::GameObject& grid, engine::GameObject& panel, float minHeight) {
  const auto* layout = grid.GetComponent<engine::GridLayoutGroup>();
  const auto* rect = grid.GetComponent<engine::RectTransform>();
  if (layout == nullptr || rect == nullptr) return;
  auto* fit = grid.AddComponent<FitPanelToShownRows>();
  fit->panel = panel.GetComponent<engine::RectTransform>();
  fit->rows = grid.transform();
  fit->spacing = layout->spacing.y;
  fit->minHeight = minHeight;
  fit->columns = std::max(1, static_cast<int32_t>((rect->sizeDelta().x + layout->spacing.x) / (layout->cellSize.x + layout->spacing.x)));
}

void BuildGiftBoxPopup(engine::GameObject& root) {
  root.SetName("GuildGiftBoxPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackgroundButton");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 2000.0f});
  auto* popup = root.AddComponent<GuildGiftBoxPopup>();
  popup->_backgroundButton = dim;
  UITemplates::Label(*body, "TitleText", {800.0f, 90.0f}, {0.0f, 920.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(LocalizationManager::GetLocalizedText("guild_gift_title"));
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 2000.0f});
  popup->_resetTimerText = UITemplates::Label(*body, "ResetTimerText", {800.0f, 60.0f}, {-100.0f, 820.0f}, 32.0f);
  popup->_resetTimerInfoButton = Button(*body, "ResetTimerInfoButton", {80.0f, 80.0f}, {420.0f, 820.0f}, "?", GUILD_ROW);
  UITemplates::Label(*body, "PendingTitle", {600.0f, 60.0f}, {-300.0f, 720.0f}, 36.0f)->SetText(LocalizationManager::GetLocalizedText("guild_gift_to_send"));
  popup->_pendingRoot = TileGrid(*body, "PendingRoot", {1180.0f, 560.0f}, {0.0f, 400.0f});
  UITemplates::Label(*body, "SentTitle", {600.0f, 60.0f}, {-300.0f, 70.0f}, 36.0f)->SetText(LocalizationManager::GetLocalizedText("guild_gift_sent_title"));
  popup->_sentRoot = TileGrid(*body, "SentRoot", {1180.0f, 800.0f}, {0.0f, -380.0f});
  // Each list takes the lines its boxes fill (up to the room it was built with) and the panel
  // grows or shrinks with them; an empty sent list keeps a line's room for saying so, in its middle.
  FitGridToTiles(*popup->_pendingRoot.Get(), *body, 0.0f);
  FitGridToTiles(*popup->_sentRoot.Get(), *body, 120.0f);
  engine::GameObject* empty = UITemplates::Element(*popup->_sentRoot.Get(), "SendSlotEmpty", {800.0f, 80.0f});
  empty->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  UITemplates::Label(*empty, "Text", {800.0f, 80.0f}, {}, 34.0f)->SetText(LocalizationManager::GetLocalizedText("guild_gift_empty"));
  empty->SetActive(false);
  popup->_sendSlotEmpty = empty;
  popup->_claimAllButton = Button(*body, "ClaimAllButton", {520.0f, 130.0f}, {0.0f, -880.0f}, LocalizationManager::GetLocalizedText("guild_gift_claim_all"));
  const auto tile = engine::Templates::Find(GuildScreenTemplates::GIFT_SLOT_PATH);
  popup->_pendingSlotTemplate = tile;
  popup->_sentClaimedSlotTemplate = tile;
  popup->_sentUnclaimedSlotTemplate = tile;
}

void BuildGiftClaimerSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 100.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, GUILD_ROW));
  auto* slot = root.AddComponent<GuildGiftClaimerSlot>();
  slot->_profileBorderImage = UITemplates::WithSprite(Picture(root, "ProfileBorderImage", {90.0f, 90.0f}, {-440.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  slot->_profileIconImage = UITemplates::WithSprite(Picture(root, "ProfileIconImage", {76.0f, 76.0f}, {-440.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_nickNameText = UITemplates::Label(root, "NickNameText", {600.0f, 60.0f}, {-60.0f, 0.0f}, 32.0f);
  slot->_amountText = UITemplates::Label(root, "AmountText", {220.0f, 60.0f}, {380.0f, 0.0f}, 32.0f);
}

std::shared_ptr<const engine::Sprite> GiftSprite(int32_t grade) {
  const char* names[] = {"epic", "legendary", "mythic"};
  return ResourceUtility::LoadSprite(std::string("Sprites/UI/Guild/Gift/gift_") + names[grade] + "_closed");
}

void BuildGiftDetailPopup(engine::GameObject& root) {
  root.SetName("GuildGiftDetailPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackgroundButton");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 1600.0f});
  auto* popup = root.AddComponent<GuildGiftDetailPopup>();
  popup->_backgroundButton = dim;
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 1600.0f});
  popup->_epicBoxSprite = GiftSprite(0);
  popup->_legendaryBoxSprite = GiftSprite(1);
  popup->_mythicBoxSprite = GiftSprite(2);
  popup->_gradeBoxImage = Picture(*body, "GradeBoxImage", {240.0f, 240.0f}, {0.0f, 540.0f}, popup->_epicBoxSprite);
  // The sender's own portrait replaces the first one once their profile is known.
  popup->_senderFrameImage = Picture(*body, "SenderFrameImage", {110.0f, 110.0f}, {-380.0f, 340.0f},
                                     ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE));
  popup->_senderIconImage = Picture(*body, "SenderIconImage", {94.0f, 94.0f}, {-380.0f, 340.0f},
                                    ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_SPRITE));
  popup->_senderNickText = MembershipNameComponent::OnNickname(UITemplates::Label(*body, "SenderNickText", {600.0f, 60.0f}, {0.0f, 340.0f}, 36.0f));
  popup->_myClaimedAmountText = UITemplates::Label(*body, "MyClaimedAmountText", {600.0f, 60.0f}, {0.0f, 250.0f}, 34.0f);
  popup->_claimersProgressText = UITemplates::Label(*body, "ClaimersProgressText", {400.0f, 60.0f}, {-250.0f, 160.0f}, 32.0f);
  popup->_amountProgressText = UITemplates::Label(*body, "AmountProgressText", {400.0f, 60.0f}, {250.0f, 160.0f}, 32.0f);
  popup->_claimerRoot = List(*body, "ClaimerRoot", {1000.0f, 800.0f}, {0.0f, -340.0f});
  popup->_claimerSlotTemplate = engine::Templates::Find(GuildScreenTemplates::GIFT_CLAIMER_SLOT_PATH);
}

void BuildGiftSendConfirmPopup(engine::GameObject& root) {
  root.SetName("GuildGiftSendConfirmPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackgroundButton");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH, 1000.0f});
  auto* popup = root.AddComponent<GuildGiftSendConfirmPopup>();
  popup->_backgroundButton = dim;
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1000.0f});
  // The first grade's box and the gem the boxes hand out, until a grade is chosen.
  popup->_boxImage = Picture(*body, "BoxImage", {260.0f, 260.0f}, {0.0f, 220.0f}, GiftSprite(0));
  popup->_rewardCurrencyImage = Picture(*body, "RewardCurrencyImage", {80.0f, 80.0f}, {-120.0f, 0.0f},
                                        ResourceUtility::GetCurrencyIcon(ECurrencyType::Gem));
  popup->_rewardAmountText = UITemplates::Label(*body, "RewardAmountText", {300.0f, 70.0f}, {80.0f, 0.0f}, 40.0f);
  popup->_maxClaimersText = UITemplates::Label(*body, "MaxClaimersText", {800.0f, 60.0f}, {0.0f, -120.0f}, 32.0f);
  popup->_sendButton = Button(*body, "SendButton", {460.0f, 130.0f}, {0.0f, -350.0f}, LocalizationManager::GetLocalizedText("guild_gift_send"));
}

// The opening: the closed box shakes open in 1.6 s; the grade's sparkle comes on at 0.7 s and
// the effect reports its end at 1.5 s. The trigger "Open" restarts it from any state.
std::shared_ptr<const engine::AnimatorController> GiftOpeningController() {
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto built = std::make_shared<engine::AnimatorController>();
    engine::AnimatorParameter trigger;
    trigger.name = GuildGiftRewardEffectPopup::OpenTrigger;
    trigger.nameHash = GuildGiftRewardEffectPopup::OpenTriggerHash();
    trigger.type = engine::AnimatorParameterType::Trigger;
    built->parameters.push_back(trigger);
    engine::AnimationClip idle;
    idle.name = "GiftBox_Idle";
    engine::AnimationClip opening;
    opening.name = "GiftBox_Opening";
    opening.length = 1.6f;
    opening.loop = false;
    engine::AnimationEvent vfx;
    vfx.time = 0.7f;
    vfx.functionName = "OnGradeVfxActivate";
    engine::AnimationEvent finished;
    finished.time = 1.5f;
    finished.functionName = "OnEffectFinished";
    opening.events = {vfx, finished};
    built->clips = {idle, opening};
    AddClipStates(*built);
    engine::AnimatorTransition open;
    open.from = -1;
    open.to = 1;
    open.canTransitionToSelf = true;
    open.conditions.push_back({GuildGiftRewardEffectPopup::OpenTriggerHash()});
    engine::AnimatorTransition rest;
    rest.from = 1;
    rest.to = 0;
    rest.hasExitTime = true;
    built->transitions = {open, rest};
    return built;
  }();
  return controller;
}

void BuildGiftRewardEffectPopup(engine::GameObject& root) {
  root.SetName("GuildGiftRewardEffectPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  auto* popup = root.AddComponent<GuildGiftRewardEffectPopup>();
  engine::GameObject* stage = UITemplates::Element(root, "EffectRoot", {600.0f, 600.0f});
  popup->_boxBottomImage = Picture(*stage, "BoxBottomImage", {360.0f, 220.0f}, {0.0f, -90.0f});
  popup->_boxTopImage = Picture(*stage, "BoxTopImage", {380.0f, 160.0f}, {0.0f, 80.0f});
  popup->_lockImage = Picture(*stage, "LockImage", {110.0f, 110.0f}, {0.0f, -40.0f});
  const engine::Color glows[] = {{0.7f, 0.4f, 0.95f, 0.6f}, {1.0f, 0.75f, 0.2f, 0.6f}, {1.0f, 0.3f, 0.3f, 0.6f}};
  for (int32_t grade = 0; grade <= 2; ++grade) {
    engine::GameObject* vfx = UITemplates::Element(*stage, "GradeVfx_" + std::to_string(grade), {560.0f, 560.0f});
    UITemplates::Fill(*vfx, glows[grade]);
    vfx->SetActive(false);
    GuildGiftRewardEffectPopup::GradeVfxEntry entry;
    entry.grade = static_cast<ERelicGrade>(grade);
    entry.vfxRoot = vfx;
    popup->_gradeVfx.push_back(entry);
  }
  auto* animator = stage->AddComponent<engine::Animator>();
  animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
  animator->SetRuntimeAnimatorController(GiftOpeningController());
  popup->_effectAnimator = animator;
  stage->AddComponent<GuildGiftRewardEffectAnimRelay>()->_popup = popup;
}

void BuildContributionPopup(engine::GameObject& root) {
  root.SetName("GuildContributionPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* dim = DimButton(root, "BackgroundButton");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 1400.0f});
  auto* popup = root.AddComponent<GuildContributionPopup>();
  popup->_backgroundButton = dim;
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", GUILD_ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 1400.0f});
  popup->_guildIcon = Flag(*body, "GuildIcon", {180.0f, 180.0f}, {-420.0f, 480.0f});
  popup->_levelText = UITemplates::Label(*body, "LevelText", {240.0f, 70.0f}, {-150.0f, 520.0f}, 40.0f);
  engine::GameObject* bar = UITemplates::Element(*body, "ExpSlider", {600.0f, 40.0f}, {150.0f, 460.0f});
  UITemplates::Fill(*bar, GUILD_ROW);
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  popup->_expSlider = slider;
  // The experience figure under its bar reads after its caption.
  popup->_expText = UITemplates::CaptionedFigure(*body, "Exp", "guild_exp_caption", {700.0f, 50.0f}, {150.0f, 400.0f}, 30.0f, 0.4f);

  engine::GameObject* area = UITemplates::Element(*body, "ContributionPanel", {1080.0f, 900.0f}, {0.0f, -180.0f});
  auto* panel = area->AddComponent<GuildContributionPanel>();
  popup->_contributionPanel = panel;
  engine::GameObject* slots = UITemplates::Element(*area, "SlotContent", {900.0f, 260.0f}, {0.0f, 220.0f});
  auto* layout = slots->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 30.0f;
  layout->childAlignment = engine::Alignment::Center;
  panel->_slotContent = slots;
  panel->_itemDisplayTemplate = engine::Templates::Find("UI/ItemDisplayComponent");
  panel->_freeButton = Button(*area, "FreeDonateButton", {460.0f, 140.0f}, {0.0f, -150.0f}, LocalizationManager::GetLocalizedText("guild_donate_button"));
  panel->_adButton = Button(*area, "AdDonateButton", {460.0f, 140.0f}, {-260.0f, -150.0f}, "");
  panel->_adCountdownText = panel->_adButton->gameObject()->GetComponentInChildren<engine::Text>(true);
  engine::GameObject* shade = UITemplates::Element(*panel->_adButton->gameObject(), "AdDimObject", {460.0f, 140.0f});
  UITemplates::Fill(*shade, {0.0f, 0.0f, 0.0f, 0.55f});
  shade->SetActive(false);
  panel->_adDimObject = shade;
  panel->_gemButton = Button(*area, "GemDonateButton", {460.0f, 140.0f}, {260.0f, -150.0f}, "");
  panel->_gemCostText = panel->_gemButton->gameObject()->GetComponentInChildren<engine::Text>(true);
  engine::GameObject* done = UITemplates::Element(*area, "AllRewardsClaimedObject", {700.0f, 80.0f}, {0.0f, 220.0f});
  UITemplates::Label(*done, "Text", {700.0f, 80.0f}, {}, 36.0f)->SetText(LocalizationManager::GetLocalizedText("guild_donate_done"));
  done->SetActive(false);
  panel->_allRewardsClaimedObject = done;
}

}  // namespace

engine::GameObject* GuildScreenTemplates::ScrollColumn(engine::GameObject& parent, const std::string& name, Vector2 size,
                                                       Vector2 position) {
  return ScrollList(parent, name, size, position);
}

GuildIcon* GuildScreenTemplates::FlagWidget(engine::GameObject& parent, const std::string& name, Vector2 size,
                                            Vector2 position) {
  return Flag(parent, name, size, position);
}

void GuildScreenTemplates::RegisterAll() {
  RegisterChatRows();
  UITemplates::RegisterOnce(JOIN_SLOT_PATH, BuildJoinSlot);
  UITemplates::RegisterOnce(MEMBER_SLOT_PATH, BuildMemberSlot);
  UITemplates::RegisterOnce(HISTORY_SLOT_PATH, BuildHistorySlot);
  UITemplates::RegisterOnce(ICON_CELL_PATH, BuildIconCell);
  UITemplates::RegisterOnce(WANDER_SLOT_PATH, BuildWanderSlot);
  UITemplates::RegisterOnce(REVIEW_SLOT_PATH, BuildReviewSlot);
  UITemplates::RegisterOnce(RANKING_SLOT_PATH, BuildRankingSlot);
  UITemplates::RegisterOnce(LEVEL_EFFECT_SLOT_PATH, BuildLevelEffectSlot);
  UITemplates::RegisterOnce(GIFT_SLOT_PATH, BuildGiftSlot);
  UITemplates::RegisterOnce(GIFT_CLAIMER_SLOT_PATH, BuildGiftClaimerSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildGiftBoxPopup>(), BuildGiftBoxPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildGiftDetailPopup>(), BuildGiftDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildGiftSendConfirmPopup>(), BuildGiftSendConfirmPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildGiftRewardEffectPopup>(), BuildGiftRewardEffectPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildContributionPopup>(), BuildContributionPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildManagementPopup>(), BuildManagementPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildJoinRequestManagementPopup>(), BuildJoinRequestPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildRankingPopup>(), BuildRankingPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildLevelDetailPopup>(), BuildLevelDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildJoinPopup>(), BuildJoinPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildCreatePopup>(), BuildCreatePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildIconChoicePopup>(), BuildIconChoicePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildLobbyUI>(), BuildLobby);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildHallUI>(), BuildHall);
  // The guild list (before joining) and the guild's lobby are the Guild tab's screens.
  BottomTabHUD::RegisterPanelTab(EBottomTabType::Guild, [](const UIBase* panel) {
    return dynamic_cast<const GuildJoinPopup*>(panel) != nullptr || dynamic_cast<const GuildLobbyUI*>(panel) != nullptr;
  });
  ScreenTypeRegistry::Register<GuildJoinPopup>();
  ScreenTypeRegistry::Register<GuildCreatePopup>();
  ScreenTypeRegistry::Register<GuildIconChoicePopup>();
  ScreenTypeRegistry::Register<GuildLobbyUI>();
  ScreenTypeRegistry::Register<GuildHallUI>();
  ScreenTypeRegistry::Register<GuildManagementPopup>();
  ScreenTypeRegistry::Register<GuildJoinRequestManagementPopup>();
  ScreenTypeRegistry::Register<GuildRankingPopup>();
  ScreenTypeRegistry::Register<GuildLevelDetailPopup>();
  ScreenTypeRegistry::Register<GuildGiftBoxPopup>();
  ScreenTypeRegistry::Register<GuildGiftDetailPopup>();
  ScreenTypeRegistry::Register<GuildGiftSendConfirmPopup>();
  ScreenTypeRegistry::Register<GuildGiftRewardEffectPopup>();
  ScreenTypeRegistry::Register<GuildContributionPopup>();
  GuildRaidTemplates::RegisterAll();
  GuildActivityTemplates::RegisterAll();
}

}  // namespace game
