#pragma once
// The stage ranking board (Popup layer, kept between openings): every opening reloads the
// stage ranking through RankingManager under a fresh cancellation source, fills the three
// showcase panels with ranks 1-3 (panels without an entry keep their state), adds one row per
// ranked player (the first three included) and the player's own row. Closing (and destruction)
// cancels the load, destroys the rows and empties the manager's stage list, which the popup holds
// itself. A load that ends with no entries shows "ranking_data_failed" in the status text,
// visibly, on every opening. A rules panel opens and closes on its buttons. Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/server/records/RankingRecords.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {

class BaseTopRankSlot;

class RankingInfoPopup : public UIBase {
 public:
  static constexpr const char* LOG_TAG = "[RankingInfoPopup] ";

  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Button> _rankingRulesButton;
  engine::Ref<engine::GameObject> _rankingRulesPanel;
  engine::Ref<engine::Button> _rankingRulesPanelCloseButton;
  engine::Ref<engine::Button> _rankingRulesPanelBackground;
  engine::Ref<engine::Text> _rankingStatusText;
  engine::Ref<engine::GameObject> _rankingStatusOverlay;
  std::vector<engine::Ref<BaseTopRankSlot>> topRankPanel;  // index 0 for rank 1
  engine::Ref<engine::Transform> _rankingScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _rankDisplaySlotPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _myRankDisplaySlotPrefab;
  engine::Ref<engine::Transform> _myRankingTransform;
  engine::Ref<engine::Text> _myRankingStatusText;

  void ClosePopup();
  void OpenRankingRulesPanel();
  void CloseRankingRulesPanel();

  // The list the manager holds (the same object), or none before a load.
  const std::shared_ptr<std::vector<RankingItem>>& RankingItems() const { return rankingItems; }
  size_t CreatedSlotCount() const;
  // The running load of this opening (a finished task when none runs).
  engine::Task<> PendingLoad() const { return _pendingLoad; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void InitializeUI();
  void RegisterEvents();
  void UnregisterEvents();
  engine::Task<> CashingData(engine::CancellationToken token);
  void SetTopRankerPanel(const RankingItem& item, const std::vector<std::string>& likedIds);
  void SetRankingSlotToScrollContent(const RankingItem& item);
  void SetMyRankingSlot(const std::optional<RankingItem>& myItem);
  // A row made from the template under the parent and filled; false when it has no row widget.
  bool CreateRow(const engine::GameObjectTemplate& prefab, engine::Transform* parent, const RankingItem& item);
  void ShowStatus(engine::Text* text, engine::GameObject* overlay, const std::string& message);
  void CancelAsyncOperation();
  void CleanupUI();

  std::shared_ptr<std::vector<RankingItem>> rankingItems;
  std::vector<engine::Ref<engine::GameObject>> _createdSlots;
  std::optional<engine::CancellationTokenSource> _cts;
  engine::Task<> _pendingLoad;
};

}  // namespace game
