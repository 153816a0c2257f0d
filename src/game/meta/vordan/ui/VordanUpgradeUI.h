#pragma once
// The Vordan's progression screen, opened from the headquarter hub once `Feature_VordanUpgrade` is
// open. The upgrade tab shows the level ("Lv. {0}"), the two totals, the price and gain of the next
// level, the skills' health bonus and the skill rows; the skin tab hosts the Vordan skin panel,
// whose close action goes back to the upgrade tab.
// The stats button opens VordanStatsPopupUI.
//
// Levels are bought in batches: every tap is counted and the taps are tried one after another
// (each with its save suppressed); when the count runs dry the level record is saved once, then
// the wallet, and the batch is committed, or rolled back ("network_error") when the level save
// fails. Taps made while a batch saves are counted and bought in the next batch, after this one
// has committed or rolled back; a batch is never begun while another (of this or an earlier
// opening) is open. Each level bought counts the totals up (0.2 + 0.05 × Δ s within [0.25, 1],
// out-quad; a running count is retargeted from the value on screen), pulses the level text and
// toasts "vordan_upgrade_success". Hiding the screen stops the animations (texts show their
// targets) while the queue finishes in the background without redrawing. Plays no sounds.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CostUIComponent;
class CurrencyManager;
class RedDotComponent;
class TopCurrencyBoxComponent;
class VordanSkillItemUI;
class VordanSkinDetailPanel;
class VordanSkillManager;
class VordanUpgradeManager;

enum class EVordanTab : int32_t { Upgrade = 0, Skin = 1 };

class VordanUpgradeUI : public UIBase {
 public:
  static constexpr const char* LEVEL_RED_DOT_NODE = "Lobby.Headquarter.VordanUpgrade.Science.Level";
  static constexpr const char* SKIN_TAB_RED_DOT_NODE = "Lobby.Headquarter.VordanUpgrade.Skin";
  static constexpr const char* UPGRADE_TAB_RED_DOT_NODE = "Lobby.Headquarter.VordanUpgrade.Science";
  static constexpr const char* ITEM_NAME_PREFIX = "VordanSkillItem_";

  // One count-up on a total text.
  struct CountAnimationState {
    std::shared_ptr<engine::Tweener<float>> Tween;
    float CurrentValue = 0.0f;
    int32_t LastInt = 0;
    int32_t Target = 0;  // the value the count ends on (its latest retarget)
  };

  engine::Ref<engine::Button> _upgradeTabButton;
  engine::Ref<engine::Button> _skinTabButton;
  engine::Ref<engine::GameObject> _upgradePanel;
  // The skin tab's page and the Vordan skin panel on it (opened each time the tab is selected).
  engine::Ref<engine::GameObject> _skinPanel;
  engine::Ref<VordanSkinDetailPanel> _vordanSkinDetailPanel;
  engine::Color _activeTabColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTabColor{0.5f, 0.5f, 0.5f, 1.0f};
  // The Vordan's picture at the page's head: the worn skin's full picture, the plain Vordan's when none is worn.
  engine::Ref<engine::Image> _vordanPicture;
  std::shared_ptr<const engine::Sprite> _plainVordanSprite;
  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Text> _totalHealthIncreaseText;
  engine::Ref<engine::Text> _totalDamageReductionText;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<RedDotComponent> _upgradeButtonRedDot;
  engine::Ref<CostUIComponent> _costUIComponent;
  engine::Ref<engine::GameObject> _nextHealthIncreaseGroup;
  engine::Ref<engine::Text> _nextHealthIncreaseText;
  engine::Ref<engine::GameObject> _nextDamageReductionGroup;
  engine::Ref<engine::Text> _nextDamageReductionText;
  engine::Ref<engine::Text> _skillHealthBonusText;
  engine::Ref<engine::Transform> _skillContainerParent;
  std::shared_ptr<const engine::GameObjectTemplate> _skillItemPrefab;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _statsButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void RefreshUI();
  void SwitchTab(EVordanTab tab);
  EVordanTab CurrentTab() const { return _currentTab; }
  void OnUpgradeButtonClicked();
  void OnSkillItemClicked(EVordanSkillType skillType);
  const std::vector<engine::Ref<VordanSkillItemUI>>& SkillItems() const { return _skillItemUIs; }
  int32_t PendingUpgradeRequests() const { return _pendingUpgradeRequests; }
  bool IsProcessingUpgrades() const { return _isProcessingUpgrades; }
  bool IsClosing() const { return _isClosing; }
  // The queue of the last tap that started one (tests wait for it).
  const engine::Task<>& UpgradeSequenceTask() const { return _upgradeSequenceTask; }
  const CountAnimationState* CountStateOf(const engine::Text* text) const;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FindManagers();
  void BuildSkillItems();
  void ClearSkillItems();
  void BindBadges();
  // On the skin tab the well of skins ends a margin under its last row of icons and the panel's
  // foot follows it; on the upgrade tab the well and the panel take their built height again.
  void FitSkinWell(bool skinTab);
  // Steps after the totals: price and button, next gains, the skill bonus, the skill rows.
  void RefreshUpgradePanel();
  void SetUpgradeButton(bool interactable, const std::string& text);
  // The head picture follows the skin worn now, which the skin tab may have changed.
  void DrawVordanPicture();
  void StopForClosing();
  void KillActiveTweens();
  engine::Task<> ProcessUpgradeQueueAsync();
  engine::Task<bool> ProcessUpgradeAsync(bool suppressSave);
  engine::Task<> PlaySuccessAnimationAsync(int32_t oldHealth, int32_t newHealth, int32_t oldReduction,
                                           int32_t newReduction, engine::CancellationToken token);
  engine::Task<> CountAsync(engine::Ref<engine::Text> text, int32_t from, int32_t to, engine::CancellationToken token);
  engine::Task<> PulseLevelTextAsync(engine::CancellationToken token);
  engine::CancellationToken CloseToken() const;

  VordanUpgradeManager* _vordanUpgradeManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  VordanSkillManager* _vordanSkillManager = nullptr;
  EVordanTab _currentTab = EVordanTab::Upgrade;
  float _builtSkinWellHeight = -1.0f;
  float _builtSkinPictureHeight = -1.0f;
  bool _isClosing = false;
  int32_t _pendingUpgradeRequests = 0;
  bool _isProcessingUpgrades = false;
  engine::Task<> _upgradeSequenceTask;
  engine::Task<> _runningAnimationTask;
  std::optional<engine::CancellationTokenSource> _closeCts;
  std::map<const engine::Text*, CountAnimationState> _countAnimations;
  std::vector<engine::Ref<VordanSkillItemUI>> _skillItemUIs;
};

}  // namespace game
