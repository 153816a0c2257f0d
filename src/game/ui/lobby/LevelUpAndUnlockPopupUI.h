#pragma once
// The account level-up and hero-unlock popup: a level-up page (the levels before and after and
// the level's reward items), then one page per unit that became available, each moved on by the
// confirm or background button. The pages may run as a queue (ShowContinuousPopups) that closes
// once at the end; the close callback of the entry that closes the popup runs after the hide.
// While open the lobby's bottom tab bar takes no taps; the last page's close may start the
// patrol tutorial. Opens with a fade and back-out growth, closes with the reverse (unscaled).
// A page waits for the player (IAwaitsPlayer, so the command line's autoplay answers it) from
// the end of the entrance while the panel takes taps; its one choice is the confirm button.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/data/PlainDataRecords.h"
#include "game/meta/currency/RewardMap.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ItemDisplayComponent;

class LevelUpAndUnlockPopupUI : public UIBase, public IAwaitsPlayer {
 public:
  enum class PopupMode : int32_t { LevelUp = 0, UnitUnlock = 1 };
  using Callback = std::function<void()>;
  static constexpr int32_t PATROL_CONTENT = 15;   // the content type of the patrol feature
  static constexpr int32_t TUTORIAL_MIN_LEVEL = 5;
  static constexpr int32_t TUTORIAL_DELAY_MS = 500;

  struct PopupData {
    PopupMode mode = PopupMode::LevelUp;
    LevelUpRecord levelUpRecord;
    RewardMap rewards;
    std::vector<EUnitType> unlockedUnits;
    Callback onClose;
    bool isLast = false;

    static PopupData CreateLevelUp(const LevelUpRecord& record, RewardMap rewards, Callback onClose, bool isLast);
    static PopupData CreateUnitUnlock(std::vector<EUnitType> units, Callback onClose, bool isLast);
  };

  // ---- layout ----
  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::CanvasGroup> _popupGroup;
  engine::Ref<engine::GameObject> _levelUpContainer;
  engine::Ref<engine::Text> _previousLevelText;
  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Transform> _rewardsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  engine::Ref<engine::GameObject> _unitUnlockContainer;
  engine::Ref<engine::Image> _unitIconImage;
  engine::Ref<engine::Text> _unitNameText;
  float _showDuration = 0.3f;
  float _hideDuration = 0.2f;

  // ---- state ----
  PopupMode _currentMode = PopupMode::LevelUp;
  std::optional<LevelUpRecord> _levelUpRecord;
  RewardMap _levelUpRewards;
  std::vector<EUnitType> _unlockedUnits;
  int32_t _currentUnlockIndex = 0;
  Callback _onCloseCallback;
  bool _shouldCheckTutorialOnClose = true;
  std::deque<PopupData> _popupQueue;
  bool _isProcessingQueue = false;
  std::vector<engine::Ref<ItemDisplayComponent>> _itemDisplayComponents;
  engine::SequencePtr _animationSequence;

  // A level-up page (when a record is given) and then the unit pages; onAllClose runs once,
  // after the close at the end of the last page.
  void ShowContinuousPopups(const std::optional<LevelUpRecord>& levelUpRecord, const RewardMap& rewards,
                            const std::vector<EUnitType>& unlockedUnits, Callback onAllClose);
  void ShowLevelUp(const LevelUpRecord& levelUpRecord, const RewardMap& rewards, Callback onClose,
                   bool hasFollowUpUnlockPopup);
  void ShowUnitUnlock(const std::vector<EUnitType>& unlockedUnits, Callback onClose);
  void OnConfirmButtonClicked();
  void ShowNextUnitUnlock();
  void ClosePopup();
  void CheckAndStartTutorialOnClose();

  // The unit's name from its hero data record, else its default name.
  static std::string GetUnitNameFromData(EUnitType unitType);
  static std::string GetDefaultUnitName(EUnitType unitType);

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  // ---- what the player may tap (IAwaitsPlayer) ----
  // Open, neither growing in nor closing, and the panel takes taps.
  bool IsAwaitingPlayer() const override;
  // The confirm button (else the background) while awaiting; none otherwise.
  std::vector<engine::GameObject*> PlayerChoices() const override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ProcessNextPopup();
  void UpdateLevelUpUI();
  void UpdateUnitUnlockUI();
  void PlayShowAnimation();
  void SetTouchable(bool touchable);
  void ClearRewardItems();
  void KillAnimation();
  void TellBottomTab(bool opened);
  engine::Task<> DelayedCheckAndStartTutorialAsync();
};

}  // namespace game
