#pragma once
// The built-in layouts of the guild screens, named after their fields:
//  - "UI/GuildJoinPopup": "SearchComponent" ("SearchInput", "SearchButton"), "SlotContent" with one
//    "GuildJoinSlot_" + guild number row each ("FlagImage", "NameText", "LevelText", "LeaderText",
//    "MemberCountText", "ActionButton" with "Text", "DetailButton"), "QuickJoinButton",
//    "CreateButton", "CloseButton";
//  - "UI/GuildCreatePopup": "GuildIcon", "NameInput", "NameValidationText", "IntroInput",
//    "NoticeInput", "JoinTypeToggle", "CostText", "CreateButton", "CloseButton",
//    "BackGroundCloseButton";
//  - "UI/GuildIconChoicePopup": "PreviewIcon", "Content" (cells "GuildIcon_" + index),
//    "ConfirmButton", "PurchaseButton", "CostText", "CloseButton", "BackGroundCloseButton";
//  - "UI/GuildLobbyUI": "GuildIconImage", "GuildNameText", "GuildLevelText", the six buttons
//    "HallButton", "RaidButton", "MissionButton", "SupplyButton", "ShopButton",
//    "MinionCoopButton", "CloseButton", the walk area "WanderArea" (obstacles "Fountain",
//    "Bench", the shop "ShopDoor" and "ShopFront", figures "GuildLobbyMember_" + gamer id),
//    "GuildChatRoot", "ChatBackdropButton";
//  - "UI/GuildHallUI": header texts "GuildName", "CombatPowerText", "IntroText", "LevelText",
//    "ExpText", "ExpSlider", "MemberCountText", "UidText", "UidCopyButton", "SlotContent" with
//    "GuildMemberSlot_" + gamer id rows, "EmptyLabel", "OwnerControlsRoot" ("ManagementButton"),
//    "BuffRoot" ("BuffButton"), "RankingButton", "CloseButton", "BgCloseButton", "MemberPanel"
//    ("MemberInfoButton", "MemberKickButton");
//  - "UI/GuildManagementPopup": "GuildUidText", "GuildUidCopyButton", "GuildIcon",
//    "GuildIconChangeIndicator", "NameInput"/"NameEditButton", "NoticeInput"/"NoticeEditButton",
//    "IntroInput"/"IntroEditButton", "JoinTypeSection" ("FreeJoinToggle"),
//    "JoinRequestManagementButton", "LeaveButton", "CloseButton", "BackgroundButton";
//  - "UI/GuildJoinRequestManagementPopup": "SlotContent" with "GuildJoinRequestReviewSlot_" +
//    gamer id rows ("NickText", "DetailButton", "AcceptButton", "RejectButton"), "EmptyLabel",
//    "AcceptAllButton", "RejectAllButton", "CloseButton", "BackgroundCloseButton";
//  - "UI/GuildRankingPopup": "FirstButton"/"SecondButton"/"ThirdButton" podium places,
//    "RestListContent" with "GuildRankingSlot_" + rank rows, "MyGuildSlot", "CloseButton";
//  - "UI/GuildLevelDetailPopup": "LevelText", "ExpText", "ExpSlider", "PageLevelText",
//    "PrevButton", "NextButton", "SlotContent" with "GuildLevelEffectSlot_1".."_4", "CloseButton".
//  - "UI/GuildGiftBoxPopup": "ResetTimerText", "ResetTimerInfoButton", "PendingRoot" and
//    "SentRoot" of "UI/GuildGiftSlot" tiles ("BoxImage", "StatusText"), "SendSlotEmpty",
//    "ClaimAllButton", "CloseButton", "BackgroundButton";
//  - "UI/GuildGiftDetailPopup": "GradeBoxImage", "SenderIconImage", "SenderFrameImage",
//    "SenderNickText", "MyClaimedAmountText", "ClaimersProgressText", "AmountProgressText",
//    "ClaimerRoot" of "UI/GuildGiftClaimerSlot" rows, "CloseButton";
//  - "UI/GuildGiftSendConfirmPopup": "BoxImage", "RewardCurrencyImage", "RewardAmountText",
//    "MaxClaimersText", "SendButton", "CloseButton";
//  - "UI/GuildGiftRewardEffectPopup": "EffectRoot" (the opening animator) with the box images and
//    "GradeVfx_0".."_2", "BackgroundButton" (a tap ends the opening) with "TapToCloseText";
//  - "UI/GuildContributionPopup": "GuildIcon", "LevelText", "ExpText", "ExpSlider", the panel
//    "ContributionPanel" ("SlotContent", "FreeDonateButton", "AdDonateButton" with "AdDimObject",
//    "GemDonateButton", "AllRewardsClaimedObject"), "CloseButton".
// A template already registered at a path is left alone.

#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

class GuildIcon;

struct GuildScreenTemplates {
  static constexpr const char* JOIN_SLOT_PATH = "UI/GuildJoinSlot";
  static constexpr const char* MEMBER_SLOT_PATH = "UI/GuildMemberSlot";
  static constexpr const char* HISTORY_SLOT_PATH = "UI/GuildHistorySlot";
  static constexpr const char* ICON_CELL_PATH = "UI/GuildIcon";
  static constexpr const char* WANDER_SLOT_PATH = "UI/GuildLobbyMemberWanderSlot";
  static constexpr const char* REVIEW_SLOT_PATH = "UI/GuildJoinRequestReviewSlot";
  static constexpr const char* RANKING_SLOT_PATH = "UI/GuildRankingSlot";
  static constexpr const char* LEVEL_EFFECT_SLOT_PATH = "UI/GuildLevelEffectSlot";
  static constexpr const char* GIFT_SLOT_PATH = "UI/GuildGiftSlot";
  static constexpr const char* GIFT_CLAIMER_SLOT_PATH = "UI/GuildGiftClaimerSlot";
  static void RegisterAll();
  // A guild flag (frame, picture, selection overlay, tap area) under parent.
  static GuildIcon* FlagWidget(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position);
  // A column of rows at their own heights from its top (returned, named `name`), in a viewport
  // ("<name>Viewport") of `size` that scrolls it and cuts off what lies past its edges.
  static engine::GameObject* ScrollColumn(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                          engine::Vector2 position);
};

}  // namespace game
