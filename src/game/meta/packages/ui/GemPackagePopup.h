#pragma once
// The popup of the one gem package on sale: one row (GemPackageItem) and the countdown to the end
// of the sale window ("{0:00}:{1:00}:{2:00}", whole hours may pass 99), redrawn every second of
// unscaled time. It closes itself without the gem-package service, without a package on sale,
// without its row container or template (logged), when the countdown reaches zero and when the
// service announces that no package is on sale; a new package rebuilds the row. Every close plays
// the click sound and ends the countdown and the package subscription.

#include <memory>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/TimeSpan.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GemPackageItem;
class GemPackageManager;
struct GemPackageSO;

class GemPackagePopup : public UIBase {
 public:
  engine::Ref<engine::Transform> _itemContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::GameObject> _emptyState;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ClosePopup();

  GemPackageItem* CurrentItem() const;
  // "26:05:09" for 26 h 5 min 9 s; negative spans read as zero.
  static std::string FormatRemainingTime(engine::TimeSpan remaining);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // False when it closed the popup.
  bool BuildItem();
  void HandlePackageChanged(const GemPackageSO* package);
  void StartCountdown();
  void StopCountdown();
  void UpdateTimerText();
  engine::Task<> RunCountdownAsync(engine::CancellationToken token);
  void Unsubscribe();

  GemPackageManager* _gemPackageManager = nullptr;
  engine::Ref<GemPackageItem> _currentItem;
  std::optional<engine::CancellationTokenSource> _countdownCts;
  bool _closing = false;
};

}  // namespace game
