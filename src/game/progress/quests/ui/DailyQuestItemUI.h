#pragma once
// One row of the daily quest screen: the quest's text, its reward, a progress bar with a count
// ("{current}/{target}", counts from 1000 up as "1.5k" / "2k"; the count is not clamped) and the
// claim button. The row reads its quest's live entry from DailyQuestManager on every refresh; a
// tap claims through the manager and, when the manager grants, shows the granted rewards. The
// login quest shows its button from the start; a tap does nothing until it is completed.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/data/progress/ProgressTableRecords.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class ItemDisplayComponent;
class DailyQuestManager;
struct DailyQuestProgress;

class DailyQuestItemUI : public engine::Component {
 public:
  // The opaque highlight of a claimable row's text (#FDF976).
  static constexpr engine::Color HIGHLIGHT_COLOR{253.0f / 255.0f, 249.0f / 255.0f, 118.0f / 255.0f, 1.0f};
  static constexpr float PROGRESS_TWEEN_SECONDS = 0.3f;

  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<ItemDisplayComponent> _rewardDisplay;
  engine::Ref<engine::Slider> _progressBar;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Image> _buttonImage;
  std::shared_ptr<const engine::Sprite> _claimedSprite;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::GameObject> _unClaimedOverlay;
  engine::Color _incompleteColor = engine::Color::White();
  engine::Color _claimedColor{0.5f, 0.5f, 0.5f, 1.0f};

  engine::Task<> Initialize(const DailyQuestData& questData, DailyQuestManager* manager);
  void RefreshUI();
  const DailyQuestData& QuestData() const { return _questData; }

  // "999", "1k", "1.2k", "12k".
  static std::string FormatCount(int32_t value);

 protected:
  void OnDestroy() override;

 private:
  DailyQuestProgress* LiveEntry() const;
  void OnClaimClicked();

  DailyQuestData _questData;
  bool _initialized = false;
};

}  // namespace game
