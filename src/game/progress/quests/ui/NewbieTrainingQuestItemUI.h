#pragma once
// One quest row of the newbie training screen: the quest's description (its key formatted with
// the required value), a bar and "{current}/{required}", the points "+{passExp}", and either the
// claim button (completed, not claimed), the shortcut button (in progress) or the claimed mark.
// A claim goes through NewbieTrainingManager.ClaimQuestReward; the points arrive through the
// training's progress message, whose refresh re-sorts the list.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/meta/currency/EAcquisitionRouteType.h"

namespace game {

class NewbieTrainingManager;
struct NewbieTrainingQuestProgress;

class NewbieTrainingQuestItemUI : public engine::Component {
 public:
  static constexpr engine::Color CLAIMED_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color CLAIMABLE_COLOR{253.0f / 255.0f, 249.0f / 255.0f, 118.0f / 255.0f, 1.0f};

  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Slider> _progressBar;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Button> _shortcutButton;
  engine::Ref<engine::Text> _expText;
  engine::Color _incompleteColor = engine::Color::White();
  engine::Ref<engine::GameObject> _claimOverlay;
  engine::Ref<engine::GameObject> _alreadyClaimedOverlay;

  engine::Task<> Initialize(std::shared_ptr<const NewbieTrainingDataSO> questData, NewbieTrainingManager* trainingManager);
  void RefreshUI();
  const std::shared_ptr<const NewbieTrainingDataSO>& QuestData() const { return _questData; }
  void OnClaimButtonClicked();
  void OnShortcutClicked();
  // Where a quest of the condition can be done; none for a condition without a place.
  static std::optional<EAcquisitionRouteType> GetRouteByCondition(EDailyQuestCondition condition);

 private:
  std::shared_ptr<const NewbieTrainingDataSO> _questData;
  engine::Ref<NewbieTrainingManager> _trainingManager;
};

}  // namespace game
