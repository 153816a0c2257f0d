#pragma once
// The daily quest popup: one DailyQuestItemUI per quest that DailyQuestManager offers, claimable
// quests first (the login quest until it is claimed), open ones next and claimed ones last, in a
// stable order within each group. Rows slide in from the right one after another (0.05 s apart)
// when the screen opens; on every progress, completion or claim event the rows are redrawn and
// moved to their new places, once no row is still sliding in (`_pendingReorder` remembers a
// request made meanwhile). Without the manager the screen opens empty. Each opening builds the
// rows anew; closing unsubscribes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class DailyQuestItemUI;
class DailyQuestManager;
struct DailyQuestProgressEventData;
struct DailyQuestCompletedEventData;
struct DailyQuestRewardClaimedEventData;

class DailyQuestUI : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::RectTransform> _questListParent;
  std::shared_ptr<const engine::GameObjectTemplate> _questItemPrefab;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _popupBody;

  engine::Task<> OpenedAsync(UIParams param) override;
  void Closed(const UIParams& param) override;
  engine::Task<> ClosedAsync(UIParams param) override;
  void CloseUI();

  // The order of the rows: 0 claimable (and the login quest until claimed), 2 open or without an
  // entry, 3 claimed.
  static int32_t Priority(const DailyQuestData& quest, DailyQuestManager& manager);
  static std::vector<DailyQuestData> SortedQuests(DailyQuestManager& manager);

  const std::vector<engine::Ref<DailyQuestItemUI>>& QuestItems() const { return _questItems; }
  int32_t AnimatingItemCount() const { return _animatingItemCount; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void ClearRows();
  void RefreshAll();
  void Reorder();
  engine::Task<> AnimateRowAsync(engine::Ref<DailyQuestItemUI> row, int32_t index);
  void HandleProgress(const DailyQuestProgressEventData&) { RefreshAll(); }
  void HandleCompleted(const DailyQuestCompletedEventData&) { RefreshAll(); }
  void HandleClaimed(const DailyQuestRewardClaimedEventData&) { RefreshAll(); }

  std::vector<engine::Ref<DailyQuestItemUI>> _questItems;
  int32_t _animatingItemCount = 0;
  bool _pendingReorder = false;
  bool _subscribed = false;
};

}  // namespace game
