#pragma once
// The built-in layouts of the social screens, named after their fields:
//  - "UI/RankingInfoPopup": "TopRankPanel1".."TopRankPanel3" (each with "UserNameText",
//    "LikeCountText", "LikeToggle", "LikeRedDot", "DetailButton"), "RankingScrollContent" (one row
//    per entry), "MyRankingTransform" (the own row), "RankingStatusText" over
//    "RankingStatusOverlay", "MyRankingStatusText", "RankingRulesButton", "RankingRulesPanel",
//    "CloseButton", "BackgroundCloseButton";
//  - the rows "UI/RankingDisplaySlot" and "UI/MyRankingDisplaySlot" ("UserName", "MaxClearStage",
//    "RankingText", "TopRankingImage", "ProfileIconImage", "ProfileFrameImage");
//  - "UI/RankingUserDetailPopup" (its texts, "BasicInfoTabButton", "OwnedSkinsTabButton",
//    "CloseButton");
//  - "UI/ProfilePopupUI" ("NicknameText", "UserIDText", "ChangeNicknameButton", "EquipButton",
//    "CloseButton", the tabs and lists) with the cells "UI/ProfileIconFrameItemUI";
//  - "UI/NicknameChangePopupUI" ("NicknameInputField", "ConfirmButton", "CancelButton");
//  - "UI/DailyScoreTooltip" ("DailyScoreText", "CloseButton");
//  - "UI/CouponInputPopupUI" ("CouponInputField", "ConfirmButton", "CancelButton",
//    "BackgroundButton").
// A template already registered at a path is left alone.

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class BaseTopRankSlot;

struct SocialScreenTemplates {
  static constexpr const char* RANKING_ROW_PATH = "UI/RankingDisplaySlot";
  static constexpr const char* MY_RANKING_ROW_PATH = "UI/MyRankingDisplaySlot";
  static constexpr const char* PROFILE_CELL_PATH = "UI/ProfileIconFrameItemUI";
  // The same cell, narrower, five to a row in the icon and frame chooser.
  static constexpr const char* CHOOSER_CELL_PATH = "UI/ProfileIconFrameChooserItemUI";
  static constexpr const char* OWNED_SKIN_ICON_PATH = "UI/RankingOwnedSkinIconUI";
  static void RegisterAll();
  // A top-rank showcase panel "TopRankPanel{rank}" under the parent at x (the other ranking
  // boards stand theirs the same way).
  static BaseTopRankSlot* TopRankPanel(engine::GameObject& parent, int rank, float x);
  // The medal sprite path of a first-three place (1, 2 or 3), as every board's rows and stands wear
  // it: gold, silver and bronze for the places, apart from the card ranks' badges (where more is better).
  static std::string RankMedalPath(int rank);
};

}  // namespace game
