#pragma once
// The built-in layouts of the treasure-box list: "UI/TreasureBoxListUI" (the track tabs
// "NormalTabButton" / "EliteTabButton", the scrolling rows, "NonPerfectClearStageText" with its
// button, "MoveToStageButton" with "MoveToStageButtonText", "CloseButton") and its row
// "UI/TreasureBoxStageItem" ("StageNameText", "SelectButton", the boxes "Box0" to "Box2"). Drawn
// with plain colours; a template already registered at a path is left alone.

namespace game {

struct TreasureBoxTemplates {
  static constexpr const char* STAGE_ITEM_PATH = "UI/TreasureBoxStageItem";
  static void RegisterAll();
};

}  // namespace game
