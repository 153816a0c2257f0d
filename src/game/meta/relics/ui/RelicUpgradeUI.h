#pragma once
// The screen of one relic: unlock (not owned), level-up and rank-up, each a module that fills the
// level box, the cost box and the stat boxes and carries its action out through RelicManager.
// Opened with [the relic's record (a placeholder with only relicId when never owned), the
// warehouse's id list for previous/next]. After a level-up or rank-up it shows RelicResultPopup with
// the stat boxes as they were before; after an unlock it moves to rank-up (Rare, or when a rank-up
// is possible) or level-up. The unlock and rank-up tabs scroll their stat list from top to bottom
// after a second unless the player touches it. A currency change refreshes costs, button and badges.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/relics/ui/RelicStatGroup.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class MinionCostBox;
class MinionStatBox;
class RedDotComponent;
class RelicIcon;
class RelicManager;
class StarRatingComponent;
class UIManager;
struct CurrencyChangedEventData;

class RelicLevelBox : public engine::Component {
 public:
  engine::Ref<engine::Text> _headerText;
  engine::Ref<engine::GameObject> _levelUpPart;
  engine::Ref<engine::Text> _currentLevelText, _nextLevelText;
  engine::Ref<engine::GameObject> _rankUpPart;
  engine::Ref<StarRatingComponent> _currentStars, _nextStars;

  void SetLevel(int32_t currentLevel, int32_t nextLevel, bool isMax);
  void SetRank(int32_t currentRank, int32_t nextRank, bool isMax);
};

class RelicUpgradeModuleBase {
 public:
  explicit RelicUpgradeModuleBase(RelicManager* manager) : _relicManager(manager) {}
  virtual ~RelicUpgradeModuleBase() = default;
  virtual void ApplyToLevelBox(RelicLevelBox& box, const RelicData& relic, const RelicSaveData& record) = 0;
  virtual void ApplyToCostBox(MinionCostBox& box, const RelicData& relic, const RelicSaveData& record) = 0;
  virtual std::vector<RelicStatGroup> GetStatGroups(const RelicData& relic, const RelicSaveData& record) = 0;
  virtual bool CanExecute(const RelicSaveData* record) = 0;
  virtual engine::Task<bool> ExecuteAsync(const RelicSaveData* record) = 0;

 protected:
  // Fills the box with up to two costs (a currency of None shows no row; a missing first cost an
  // empty box).
  static void FillCosts(MinionCostBox& box, ECurrencyType first, int32_t firstAmount, ECurrencyType second, int32_t secondAmount);
  RelicManager* _relicManager;
};

class RelicUnlockModule final : public RelicUpgradeModuleBase {
 public:
  using RelicUpgradeModuleBase::RelicUpgradeModuleBase;
  void ApplyToLevelBox(RelicLevelBox& box, const RelicData& relic, const RelicSaveData& record) override;
  void ApplyToCostBox(MinionCostBox& box, const RelicData& relic, const RelicSaveData& record) override;
  std::vector<RelicStatGroup> GetStatGroups(const RelicData& relic, const RelicSaveData& record) override;
  bool CanExecute(const RelicSaveData* record) override;
  engine::Task<bool> ExecuteAsync(const RelicSaveData* record) override;
};

class RelicLevelUpModule final : public RelicUpgradeModuleBase {
 public:
  using RelicUpgradeModuleBase::RelicUpgradeModuleBase;
  void ApplyToLevelBox(RelicLevelBox& box, const RelicData& relic, const RelicSaveData& record) override;
  void ApplyToCostBox(MinionCostBox& box, const RelicData& relic, const RelicSaveData& record) override;
  std::vector<RelicStatGroup> GetStatGroups(const RelicData& relic, const RelicSaveData& record) override;
  bool CanExecute(const RelicSaveData* record) override;
  engine::Task<bool> ExecuteAsync(const RelicSaveData* record) override;
};

class RelicRankUpModule final : public RelicUpgradeModuleBase {
 public:
  using RelicUpgradeModuleBase::RelicUpgradeModuleBase;
  void ApplyToLevelBox(RelicLevelBox& box, const RelicData& relic, const RelicSaveData& record) override;
  void ApplyToCostBox(MinionCostBox& box, const RelicData& relic, const RelicSaveData& record) override;
  std::vector<RelicStatGroup> GetStatGroups(const RelicData& relic, const RelicSaveData& record) override;
  bool CanExecute(const RelicSaveData* record) override;
  engine::Task<bool> ExecuteAsync(const RelicSaveData* record) override;
};

class RelicUpgradeUI : public UIBase {
 public:
  enum class UpgradeTab : int32_t { Unlock = 0, LevelUp = 1, RankUp = 2 };

  engine::Ref<engine::Text> _nameText;
  engine::Ref<StarRatingComponent> _starRating;
  engine::Ref<RelicIcon> _relicIcon;
  engine::Ref<RelicLevelBox> _levelBox;
  engine::Ref<MinionCostBox> _costBox;
  std::shared_ptr<const engine::GameObjectTemplate> _statBoxTemplate;
  engine::Ref<engine::RectTransform> _statBoxContainer;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<engine::Text> _upgradeButtonText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _levelUpTabButton, _rankUpTabButton;
  engine::Ref<engine::Image> _levelUpTabBackground, _rankUpTabBackground;
  engine::Ref<engine::GameObject> _orText;
  engine::Ref<engine::Button> _previousButton, _nextButton;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Color _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveColor{0.6f, 0.6f, 0.6f, 1.0f};
  std::string _unlockLabelKey = "unlock_prefix";
  std::string _levelUpLabelKey = "minion_levelup";
  std::string _rankUpLabelKey = "minion_upgrade";
  float _scrollIntroDelay = 1.0f;
  float _scrollIntroDuration = 0.6f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  // 1: rank-up, else level-up; ignored for a relic not owned (and 0 for a Rare relic).
  void ChangeTab(int32_t index);
  void SelectTab(UpgradeTab tab);
  void Refresh();
  void NavigateTo(int32_t index);
  void OnPreviousClicked();
  void OnNextClicked();
  void OnUpgradeClicked();
  engine::Task<> UpgradeAsync();

  UpgradeTab CurrentTab() const { return _currentTab; }
  const std::shared_ptr<RelicSaveData>& Record() const { return _record; }
  const RelicData* Relic() const { return _relic ? &*_relic : nullptr; }
  int32_t CurrentIndex() const { return _currentIndex; }
  const std::vector<engine::Ref<MinionStatBox>>& StatBoxes() const { return _statBoxes; }
  bool IsScrollIntroRunning() const { return _scrollCts.has_value(); }
  RedDotComponent* UpgradeBadge() const { return _upgradeBadge.Get(); }
  RedDotComponent* LevelUpBadge() const { return _levelUpBadge.Get(); }
  RedDotComponent* RankUpBadge() const { return _rankUpBadge.Get(); }

 protected:
  void OnCreate() override;

 private:
  bool Owned() const { return _record && _record->isOwned; }
  UpgradeTab ChooseTab(bool missingCountsOwned) const;
  void ReadRecord(int32_t relicId);
  void DestroyStatBoxes();
  void BindButtons(bool bind);
  void CancelScrollIntro();
  engine::Task<> ScrollIntroAsync(engine::CancellationToken token);
  void OnCurrencyChanged(const CurrencyChangedEventData&);
  void OnLevelUpTabClicked();
  void OnRankUpTabClicked();
  void OnCloseClicked();

  UpgradeTab _currentTab = UpgradeTab::LevelUp;
  std::shared_ptr<RelicSaveData> _record;
  std::optional<RelicData> _relic;
  std::optional<std::vector<int32_t>> _navigation;
  int32_t _currentIndex = 0;
  std::unique_ptr<RelicUnlockModule> _unlockModule;
  std::unique_ptr<RelicLevelUpModule> _levelUpModule;
  std::unique_ptr<RelicRankUpModule> _rankUpModule;
  RelicUpgradeModuleBase* _activeModule = nullptr;
  std::vector<engine::Ref<MinionStatBox>> _statBoxes;
  engine::Ref<RedDotComponent> _upgradeBadge, _levelUpBadge, _rankUpBadge;
  std::optional<engine::CancellationTokenSource> _scrollCts;
  bool _autoScrolling = false;
  bool _subscribed = false;
  RelicManager* _relicManager = nullptr;
  UIManager* _uiManager = nullptr;
};

}  // namespace game
