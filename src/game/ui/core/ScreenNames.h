/*
 * Keeps one table of constant and class name pairs and expands it twice, once into named constants
 * and once into an array, so the two cannot drift apart. A screen is added as one row, and both
 * follow. The constants are meant for ScreenTypeRegistry's lookup, which compares the whole
 * string, so a row's text must match the registered name letter for letter; the compiler cannot
 * notice a misspelling. All values are fixed at compile time, so no set-up call is needed before a
 * constant is read.
 */
#pragma once
// Every screen the game opens by its class name (through ScreenTypeRegistry), in one list: a
// caller names the screen by its constant here, never by a string of its own, so one test opens
// the whole list after the game's template registration, and a name nothing registers fails
// there rather than on a player's tap ("화면 타입을 찾을 수 없습니다"). A caller that includes the
// screen's own header opens it by type instead, and the screen is not listed for it.

#include <array>
#include <string_view>

namespace game {

// X(CONSTANT, "ScreenClassName"), in the names' order.
#define VORDAN_SCREEN_NAMES(X) \
  X(ALL_BATTLE_PASS_UI, "AllBattlePassUI") \
  X(BURGER_PYRAMID_PACKAGE_POPUP, "BurgerPyramidPackagePopup") \
  X(BURGER_PYRAMID_PASS_POPUP, "BurgerPyramidPassPopup") \
  X(BURGER_PYRAMID_QUEST_POPUP, "BurgerPyramidQuestPopup") \
  X(BURGER_PYRAMID_REWARD_INFO_LIST_POPUP, "BurgerPyramidRewardInfoListPopup") \
  X(CURTAIN_CALL_PREV_SEASON_REWARD_POPUP, "CurtainCallPrevSeasonRewardPopup") \
  X(CURTAINCALL_EVENT_RANKING_POPUP, "CurtaincallEventRankingPopup") \
  X(CURTAINCALL_QUEST_UI, "CurtaincallQuestUI") \
  X(DUNGEON_SELECT_UI, "DungeonSelectUI") \
  X(ENEMY_BOOK_UI, "EnemyBookUI") \
  X(EVENT_BURGER_PYRAMID_TUTORIAL_POPUP, "EventBurgerPyramidTutorialPopup") \
  X(EVENT_CURTAIN_CALL_TUTORIAL_POPUP, "EventCurtainCallTutorialPopup") \
  X(EVENT_LUCKY_CAPSULE_TUTORIAL_POPUP, "EventLuckyCapsuleTutorialPopup") \
  X(EVENT_LUCKY_MINION_TUTORIAL_POPUP, "EventLuckyMinionTutorialPopup") \
  X(EVENT_LUCKY_ROLL_2_TUTORIAL_POPUP, "EventLuckyRoll2TutorialPopup") \
  X(EVENT_LUCKY_ROLL_TUTORIAL_POPUP, "EventLuckyRollTutorialPopup") \
  X(EVENT_MAIN_UI, "EventMainUI") \
  X(EVENT_SHOP_POPUP, "EventShopPopup") \
  X(FIRST_PURCHASE_BENEFIT_POPUP, "FirstPurchaseBenefitPopup") \
  X(GEM_SHOP_POPUP, "GemShopPopup") \
  X(GUILD_DISCOUNT_POPUP, "GuildDiscountPopup") \
  X(GUILD_GIFT_BOX_POPUP, "GuildGiftBoxPopup") \
  X(GUILD_GIFT_DETAIL_POPUP, "GuildGiftDetailPopup") \
  X(GUILD_GIFT_SEND_CONFIRM_POPUP, "GuildGiftSendConfirmPopup") \
  X(GUILD_HALL_UI, "GuildHallUI") \
  X(GUILD_JOIN_REQUEST_MANAGEMENT_POPUP, "GuildJoinRequestManagementPopup") \
  X(GUILD_LEVEL_DETAIL_POPUP, "GuildLevelDetailPopup") \
  X(GUILD_LOBBY_UI, "GuildLobbyUI") \
  X(GUILD_MANAGEMENT_POPUP, "GuildManagementPopup") \
  X(GUILD_MISSION_POPUP, "GuildMissionPopup") \
  X(GUILD_PERSONNEL_OFFICE_UI, "GuildPersonnelOfficeUI") \
  X(GUILD_RAID_LOBBY_UI, "GuildRaidLobbyUI") \
  X(GUILD_RAID_QUEST_POPUP, "GuildRaidQuestPopup") \
  X(GUILD_RAID_RANKING_POPUP, "GuildRaidRankingPopup") \
  X(GUILD_RANKING_POPUP, "GuildRankingPopup") \
  X(GUILD_SHOP_POPUP, "GuildShopPopup") \
  X(HORDE_DUNGEON_UI, "HordeDungeonUI") \
  X(HORDE_LEGACY_RANKING_POPUP, "HordeLegacyRankingPopup") \
  X(HORDE_RANKING_INFO_POPUP, "HordeRankingInfoPopup") \
  X(INFINITY_CRAFT_EVENT_UI, "InfinityCraftEventUI") \
  X(ITEM_DETAIL_POPUP_UI, "ItemDetailPopupUI") \
  X(LANGUAGE_SELECTION_POPUP_UI, "LanguageSelectionPopupUI") \
  X(LOBBY_DUNGEON_LUCKY_UI, "LobbyDungeonLuckyUI") \
  X(LUCKY_CAPSULE_PACKAGE_POPUP, "LuckyCapsulePackagePopup") \
  X(LUCKY_CAPSULE_REWARD_INFO_LIST_POPUP, "LuckyCapsuleRewardInfoListPopup") \
  X(LUCKY_MINION_PACKAGE_POPUP, "LuckyMinionPackagePopup") \
  X(LUCKY_MINION_PASS_POPUP, "LuckyMinionPassPopup") \
  X(LUCKY_MINION_QUEST_POPUP, "LuckyMinionQuestPopup") \
  X(LUCKY_MINION_REWARD_INFO_LIST_POPUP, "LuckyMinionRewardInfoListPopup") \
  X(LUCKY_ROLL_2_PACKAGE_POPUP, "LuckyRoll2PackagePopup") \
  X(LUCKY_ROLL_2_PASS_POPUP, "LuckyRoll2PassPopup") \
  X(LUCKY_ROLL_2_QUEST_POPUP, "LuckyRoll2QuestPopup") \
  X(LUCKY_ROLL_2_REWARD_INFO_LIST_POPUP, "LuckyRoll2RewardInfoListPopup") \
  X(LUCKY_ROLL_PACKAGE_POPUP, "LuckyRollPackagePopup") \
  X(LUCKY_ROLL_PASS_POPUP, "LuckyRollPassPopup") \
  X(LUCKY_ROLL_QUEST_POPUP, "LuckyRollQuestPopup") \
  X(LUCKY_ROLL_REWARD_INFO_LIST_POPUP, "LuckyRollRewardInfoListPopup") \
  X(MINION_MAIN_UI, "MinionMainUI") \
  X(PATROL_UI, "PatrolUI") \
  X(PUNCH_KING_LOBBY_UI, "PunchKingLobbyUI") \
  X(PUNCH_KING_RANKING_POPUP, "PunchKingRankingPopup") \
  X(PUNCH_KING_STAGE_INFO_POPUP_UI, "PunchKingStageInfoPopupUI") \
  X(RACE_TOWER_ACHIEVE_POPUP, "RaceTowerAchievePopup") \
  X(RACE_TOWER_BUFF_POPUP, "RaceTowerBuffPopup") \
  X(RACE_TOWER_EXCHANGE_POPUP, "RaceTowerExchangePopup") \
  X(RACE_TOWER_FAST_AUTO_PROGRESS_UI, "RaceTowerFastAutoProgressUI") \
  X(RACE_TOWER_LOBBY_UI, "RaceTowerLobbyUI") \
  X(RACE_TOWER_NO_REWARD_WARNING_POPUP, "RaceTowerNoRewardWarningPopup") \
  X(RACE_TOWER_RANK_REWARD_POPUP, "RaceTowerRankRewardPopup") \
  X(RACE_TOWER_RANKING_POPUP, "RaceTowerRankingPopup") \
  X(RACE_TOWER_SPECIAL_CARD_SELECTION_UI, "RaceTowerSpecialCardSelectionUI") \
  X(RACE_TOWER_SWEEP_POPUP, "RaceTowerSweepPopup") \
  X(RANKING_USER_DETAIL_POPUP, "RankingUserDetailPopup") \
  X(RELIC_GACHA_MAIN_UI, "RelicGachaMainUI") \
  X(RULE_PANEL_POPUP, "RulePanelPopup") \
  X(RULE_PANEL_POPUP_2, "RulePanelPopup2") \
  X(STAGE_INFO_POPUP, "StageInfoPopup") \
  X(STAGE_INFO_POPUP_UI, "StageInfoPopupUI")

// Holds the table's two expansions as static members, so no object is needed. For the row
// EVENT_MAIN_UI the struct gains a constant of that name equal to "EventMainUI", and ALL gains a
// string_view of the same text at the row's position. Static constexpr members are implicitly
// inline, so many sources can include the header without duplicate definitions. ALL's length is
// deduced from the rows, so no count needs updating.
struct ScreenNames {
// Turns a row into a declaration, so its constant must be a valid and unused identifier: a
// repeated one fails to compile, and so would a row called ALL, which clashes with the array. A
// class name repeated under two constants does compile and would stand twice in ALL. The helper
// macro is undefined right after use, because macros ignore namespaces and would reach every
// includer.
#define VORDAN_SCREEN_NAME_CONSTANT(constant, name) static constexpr const char* constant = name;
  // Nothing follows the expansion because each row brings its own separator: a semicolon here, a
  // comma in the array below, where a braced list allows the trailing one. In the table itself
  // every row but the last needs its closing backslash with nothing after it, or the list ends
  // early.
  VORDAN_SCREEN_NAMES(VORDAN_SCREEN_NAME_CONSTANT)
#undef VORDAN_SCREEN_NAME_CONSTANT

#define VORDAN_SCREEN_NAME_ENTRY(constant, name) std::string_view{name},
  static constexpr std::array ALL{VORDAN_SCREEN_NAMES(VORDAN_SCREEN_NAME_ENTRY)};
#undef VORDAN_SCREEN_NAME_ENTRY
};

}  // namespace game
