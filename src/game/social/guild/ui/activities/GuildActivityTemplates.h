#pragma once
// The built-in layouts of the guild's daily activity popups, named after their fields:
//  - "UI/GuildDiscountPopup": "ResetTimerText", "RewardContent" (rows "UI/GuildDiscountRewardSlot"
//    with "ItemDisplay"), "OriginalPriceText", "DiscountedPriceRoot" with "DiscountedPriceText",
//    "BadgeObject", "ParticipantCountText", "ParticipantRoot" (rows "UI/GuildDiscountParticipantSlot"
//    with "NickText", "DiscountText"), "ActionButton" with "ActionButtonText" and "ActionButtonDim",
//    "CloseButton";
//  - "UI/GuildShopPopup": "TopCurrencyBox", "SlotContent" (rows "UI/GuildShopItemSlot" with
//    "RewardDisplay", "RewardNameText", "RemainCountText", "CostAmountText", "BuyButton",
//    "SoldOutOverlay"), "LoadingOverlay", "CloseButton";
//  - "UI/GuildPersonnelOfficeUI": "RentalCountText", "RefreshButton", "SlotContent" (rows
//    "UI/GuildRentalCandidateSlot" with "ProfileIconImage", "ProfileBorderImage", "NickText",
//    "CombatPowerText", "MinionIcon1".."3", "SelectedHighlight", "AlreadyRentedLockOverlay",
//    "DetailButton"), "EmptyLabel", "LoadingIndicator", "MoveToLobbyButton" with
//    "MoveToLobbyDimOverlay", "CloseButton";
//  - "UI/GuildMissionPopup": "QuestPanel" ("ProgressSlider", "ProgressNodeContent" with nodes
//    "UI/GuildQuestProgressNode", "SlotContent" with rows "UI/GuildQuestSlot" ("DescText",
//    "ProgressText", "ProgressSlider", "Reward1Display", "Reward2Display", "ActionButton" with
//    "ActionLabel", "ClaimedOverlay")), "RewardPanel" ("RewardSlot1", "RewardSlot2",
//    "BackdropButton"), "OpenContributionButton", "CloseButton", "BackGroundCloseButton".
// A template already registered at a path is left alone.

namespace game {

struct GuildActivityTemplates {
  static constexpr const char* DISCOUNT_REWARD_SLOT_PATH = "UI/GuildDiscountRewardSlot";
  static constexpr const char* DISCOUNT_PARTICIPANT_SLOT_PATH = "UI/GuildDiscountParticipantSlot";
  static constexpr const char* SHOP_ITEM_SLOT_PATH = "UI/GuildShopItemSlot";
  static constexpr const char* RENTAL_CANDIDATE_SLOT_PATH = "UI/GuildRentalCandidateSlot";
  static constexpr const char* MISSION_SLOT_PATH = "UI/GuildQuestSlot";
  static constexpr const char* MISSION_NODE_PATH = "UI/GuildQuestProgressNode";
  static void RegisterAll();
};

}  // namespace game
