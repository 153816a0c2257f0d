#pragma once
// Records of the application's own life: start-up progress, scene changes, login, pause and focus,
// saves, the daily, weekly and monthly resets, and a few lobby, mail and tutorial happenings.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/DateTime.h"
#include "game/core/messages/MessageRecord.h"
#include "game/progress/tutorial/ETutorialStep.h"
#include "game/progress/tutorial/ETutorialTarget.h"

namespace game {

// Every auto-initialised manager has been initialised.
GAME_SHARED_NOTICE(ManagersInitializedMessage);
// The title flow finished its start-up work and may wait for the tap.
GAME_SHARED_NOTICE(AllManagersInitializedMessage);
// The player tapped the title screen after a successful login.
GAME_SHARED_NOTICE(LoginSuccessMessage);
// The lobby scene has finished initialising.
GAME_SHARED_NOTICE(LobbyInitializationCompletedMessage);
// The lobby's bottom bar opened the lobby tab.
GAME_SHARED_NOTICE(LobbyTabOpenedMessage);
// A screen of the popup layer or the reward claim popup closed.
GAME_SHARED_NOTICE(RewardPopupClosedMessage);
// A mail was opened in the mail detail popup.
GAME_SHARED_NOTICE(MailCheckedMessage);
// A login or the lobby's mail check found unread mail.
GAME_SHARED_NOTICE(UnreadMailAvailableMessage);
// A like on a ranking entry was sent.
GAME_SHARED_NOTICE(RankingLikeCompletedMessage);

// One start-up progress line for the title screen; an empty key is never sent.
struct TitleLoadingProgressMessage : pellum::IMessage {
  std::string LocalizationKey;
};

// A scene has just finished loading.
struct SceneLoadMessage : pellum::IMessage {
  std::string SceneName;
};

// A scene is being left; sent before the next scene loads.
struct SceneUnloadMessage : pellum::IMessage {
  std::string SceneName;
};

// The result of one sign-in-with-Apple deep link.
struct AppleLoginEventData : pellum::IMessage, TimestampedRecord {
  std::string AppleUserId;
  std::string IdentityToken;  // the signed credential sent to the game server as the login
  bool IsSuccess = false;
  std::string ErrorMessage;
};

// The application went to the background (true) or came back (false).
struct ApplicationPauseChangedMessage : pellum::IMessage {
  bool IsPaused = false;
};

// The application gained (true) or lost (false) focus.
struct ApplicationFocusChangedMessage : pellum::IMessage {
  bool HasFocus = false;
};

// Base of the save progress records (not a message itself). `Operation` is "Save_" followed by the
// save record's key name, or "Save_Batch" for a failed batch save.
struct SaveOperationData : TimestampedRecord {
  std::string Operation;
  bool IsSuccess = false;
  std::string ErrorMessage;
};

struct SaveStartedMessage : SaveOperationData, pellum::IMessage {};
struct SaveCompletedMessage : SaveOperationData, pellum::IMessage {};
struct SaveErrorMessage : SaveOperationData, pellum::IMessage {};

// Base of the period reset records (not a message itself). Both dates start at the current UTC
// time; `ResetType` is "Daily", "Weekly" or "Monthly".
struct TimeEventData : TimestampedRecord {
  engine::DateTime ResetDateTime = engine::DateTime::UtcNow();
  engine::DateTime PreviousDateTime = engine::DateTime::UtcNow();
  std::string ResetType;
  int32_t DaysSinceLastReset = 0;

  // Sets the four fields and stamps the record with the game time.
  void UpdateValues(engine::DateTime resetDateTime, engine::DateTime previousDateTime, std::string resetType,
                    int32_t daysSinceLastReset) {
    ResetDateTime = resetDateTime;
    PreviousDateTime = previousDateTime;
    ResetType = std::move(resetType);
    DaysSinceLastReset = daysSinceLastReset;
    UpdateTimestamp();
  }
};

// A new day began on server time.
struct DailyResetMessage : TimeEventData, pellum::IMessage {};
// A new week began on server time.
struct WeeklyResetMessage : TimeEventData, pellum::IMessage {};
// A new month began on server time.
struct MonthlyResetMessage : TimeEventData, pellum::IMessage {};

// The tutorial's navigation to a target has completed.
struct TutorialNavigationCompleteEvent : pellum::IMessage {
  TutorialNavigationCompleteEvent(ETutorialTarget target, engine::Ref<engine::GameObject> clickedObject,
                                  std::string completionReason, bool logicExecuted, std::string logicResult)
      : Target(target),
        ClickedObject(std::move(clickedObject)),
        CompletionReason(std::move(completionReason)),
        LogicExecuted(logicExecuted),
        LogicResult(std::move(logicResult)) {}

  const ETutorialTarget Target;
  // The object that was touched; empty when the publisher has none.
  const engine::Ref<engine::GameObject> ClickedObject;
  const std::string CompletionReason;
  const bool LogicExecuted;
  const std::string LogicResult;
};

// A screen relevant to the tutorial was shown or hidden. No screen sends it. The lobby screen, the
// bottom tab bar and the hero upgrade screen subscribe; each keeps the tutorial state of an event
// whose UIName is its own type name ("LobbyMainUI", "BottomTabHUD", "HeroUpgradeUI"), ignores the
// others, and otherwise keeps its defaults.
struct TutorialUIActivationEvent : pellum::IMessage {
  TutorialUIActivationEvent(std::string uiName, bool isActive, ETutorialStep currentStep)
      : UIName(std::move(uiName)), IsActive(isActive), CurrentStep(currentStep) {}

  const std::string UIName;
  const bool IsActive;
  const ETutorialStep CurrentStep;
};

// A lobby request the lobby manager holds (not a message).
struct LobbyUIRequestData : TimestampedRecord {
  std::string RequestType;
  std::string StageID;
};

}  // namespace game
