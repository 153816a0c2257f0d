#pragma once
// The templates of the lucky events' screens: the four event tabs ("UI/Event/<PanelClass>"), each
// with its spin area (an eight-slot wheel with its pins, a twelve-slot board, the capsule
// dispenser with a resting and four dispense states), the ticket shops with their slots and the
// how-to-play popups. Registered once, with the lobby's templates.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/render/Animator.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

class EventTutorialPopup;
class LuckyPackagePopup;
class LuckyPassPopup;
class LuckyRollPassItemUI;
class LuckyRollPassRewardItemUI;
class LuckyPackageSlot;
class LuckyRewardInfoListPopup;
class LuckyRollRewardInfo;

struct LuckyTemplates {
  static constexpr const char* ROLL_SLOT_PATH = "UI/Event/LuckyRollPackageSlot";
  static constexpr const char* MINION_SLOT_PATH = "UI/Event/LuckyMinionPackageSlot";
  static constexpr const char* CAPSULE_SLOT_PATH = "UI/Event/LuckyCapsulePackageSlot";
  static constexpr const char* QUEST_ROW_PATH = "UI/Event/LuckyRollQuestItemUI";
  static constexpr const char* MINION_QUEST_ROW_PATH = "UI/Event/LuckyMinionQuestItemUI";
  static constexpr const char* PASS_ROW_PATH = "UI/Event/LuckyRollPassItemUI";
  static constexpr const char* PASS_CELL_PATH = "UI/Event/LuckyRollPassRewardItemUI";
  static constexpr const char* MINION_PASS_ROW_PATH = "UI/Event/LuckyMinionPassItemUI";
  static constexpr const char* MINION_PASS_CELL_PATH = "UI/Event/LuckyMinionPassRewardItemUI";
  static constexpr const char* PROGRESS_ITEM_PATH = "UI/Event/LuckyRollProgressRewardItemUI";
  static constexpr int WheelSlots = 8;
  static constexpr int BoardSlots = 8;  // one per reward of the shipped lucky-minion table
  static constexpr int CapsuleSlots = 8;

  static void RegisterAll();
  // A spin button's face: the warm button frame (9-sliced), which the spin panels tint white
  // while a spin may start and dim while one runs.
  // A place in an event panel's row of doors (shop, quests, pass, exchange, help, rewards) across
  // its width: the help door, which wears an icon, is narrow, the worded doors share the rest, so
  // each word has room inside its frame. A row without a help door (`NO_HELP_DOOR`: the panel
  // keeps it beside its title) gives all its width to the words.
  struct DoorPlace {
    float x = 0.0f;
    float width = 0.0f;
  };
  static constexpr size_t NO_HELP_DOOR = static_cast<size_t>(-1);
  static DoorPlace DoorRowPlace(size_t index, size_t count, size_t helpIndex) {
    constexpr float ROW_WIDTH = 960.0f, GAP = 8.0f, HELP_WIDTH = 90.0f;
    if (count == 0) return {};
    const size_t helps = helpIndex < count ? 1 : 0;
    const size_t words = count - helps;
    const float worded = words > 0 ? (ROW_WIDTH - HELP_WIDTH * static_cast<float>(helps) - GAP * static_cast<float>(count - 1)) /
                                         static_cast<float>(words)
                                   : HELP_WIDTH;
    float left = -ROW_WIDTH * 0.5f;
    for (size_t i = 0; i < index && i < count; ++i) left += (i == helpIndex ? HELP_WIDTH : worded) + GAP;
    const float width = index == helpIndex ? HELP_WIDTH : worded;
    return {left + width * 0.5f, width};
  }
  static constexpr const char* SPIN_BUTTON_SPRITE = "Sprites/UI/Event/button_spin";
  static engine::Button* SpinButtonFace(engine::Button* button);
  // A spin button's price under its caption: the ticket's icon with the number of tickets beside
  // it ("CostIcon", "CostText"). `tickets` above 0 is written at once (a price the panel never
  // rewrites); the text is returned for a panel that writes its own.
  static engine::Text* SpinCost(engine::Button& button, ECurrencyType ticket, int32_t tickets = 0);
  // The family's popup layouts, for other events' kinds of the same screens: each lays out the
  // screen component the caller added to `root` (the caller names the root and stretches it;
  // these add the dim, the body and the elements).
  // An event tab's sideways progress track (named "ProgressTrack"): its content, where the items
  // go; `scroll` gets the track's scroll view.
  static engine::Transform* ProgressTrackLayout(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position,
                                                engine::ScrollRect*& scroll);
  // The skip-animation switch ("SkipAnimationToggle") with its label.
  static engine::Toggle* SkipToggleLayout(engine::GameObject& parent, engine::Vector2 position, float labelWidth = 100.0f);
  static void PackagePopupLayout(engine::GameObject& root, LuckyPackagePopup& popup, const char* slotPath);
  static void PackageSlotLayout(engine::GameObject& root, LuckyPackageSlot& slot);
  // `addRow` adds the row component of the kind to a row object; `lines` winner lines (the lucky
  // events' list length when negative).
  static void WinnersPopupLayout(engine::GameObject& root, LuckyRewardInfoListPopup& popup,
                                 const std::function<LuckyRollRewardInfo*(engine::GameObject&)>& addRow, int32_t lines = -1);
  // The pass screen: its title (the localised `titleKey`, none without one), the level header,
  // the captioned reward columns over the rows, the premium and claim-all buttons.
  static void PassPopupLayout(engine::GameObject& root, LuckyPassPopup& popup, const char* rowPath,
                              const char* titleKey = nullptr);
  static void PassRowLayout(engine::GameObject& root, LuckyRollPassItemUI& row, const char* cellPath);
  static void PassCellLayout(engine::GameObject& root, LuckyRollPassRewardItemUI& cell);
  // The how-to-play page: a dim, the "Page" with its "PageText", "CloseButton" and "ProbabilityButton".
  static void TutorialPopupLayout(engine::GameObject& root, EventTutorialPopup& popup);
  // The dispenser's animator: "Rest", then "Dispense1" … "Dispense4" on "Random_Int" 1 … 4, back
  // to "Rest" once it is 0.
  static std::shared_ptr<engine::AnimatorController> DispenserController();
};

}  // namespace game
