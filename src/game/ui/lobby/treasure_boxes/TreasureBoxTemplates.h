#pragma once
// The built-in layouts of the treasure-box list: "UI/TreasureBoxListUI" (the track tabs
// "NormalTabButton" / "EliteTabButton", the scrolling rows, "NonPerfectClearStageText" with its
// button, "MoveToStageButton" with "MoveToStageButtonText", "CloseButton") and its row
// "UI/TreasureBoxStageItem" ("StageNameText", "ClearStatusText", "SelectButton", "StageInfoButton",
// the overlays and a strip whose boxes are "Box0" to "Box2"), plus the list's preview bubble. Drawn
// with plain colours; a template already registered at a path is left alone.
//
// The lobby's stage panel builds two widgets of this folder in place: the strip of three boxes
// ("TreasureBoxDisplay_FirstClear", "TreasureBoxDisplay_HealthOver", "TreasureBoxDisplay_Perfect"
// and the bar "TreasureBoxProgress") and the stage-type tabs ("NormalStageTab", "EliteStageTab"
// with the lock "EliteLockButton").

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

class StageTreasureBoxSystemComponent;
class StageTypeTapComponent;
class TreasureBoxPreviewPopup;

struct TreasureBoxTemplates {
  static constexpr const char* STAGE_ITEM_PATH = "UI/TreasureBoxStageItem";
  // Each box of a strip its own chest, in the strip's order: the first clear's wooden chest, the
  // health box's steel one, the perfect clear's crowned gold one.
  static constexpr const char* BOX_SPRITE_PATHS[] = {"Sprites/UI/TreasureBox/treasure_box_0",
                                                     "Sprites/UI/TreasureBox/treasure_box_1",
                                                     "Sprites/UI/TreasureBox/treasure_box_2"};
  static void RegisterAll();
  // rowNames: the boxes are "Box0" to "Box2" (a list row) instead of the lobby strip's names.
  static StageTreasureBoxSystemComponent* BuildStrip(engine::GameObject& parent, engine::Vector2 position,
                                                     bool rowNames = false);
  static StageTypeTapComponent* BuildStageTypeTabs(engine::GameObject& parent, engine::Vector2 position);
  // The hidden preview bubble ("TreasureBoxPreviewPopup" with "PreviewBubble") over a full-screen backdrop.
  static TreasureBoxPreviewPopup* BuildPreviewPopup(engine::GameObject& parent);
};

}  // namespace game
