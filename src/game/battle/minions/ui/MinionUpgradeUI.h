#pragma once
// The screen on which one minion is unlocked, levelled up or promoted. Opened with the minion's
// MinionSaveData (a copy; the screen re-reads the manager's record by id); without one it shows
// the previous minion again. Modes: Unlock for a locked minion (tabs hidden, column scrolled to
// its bottom), LevelUp and RankUp for an unlocked one. Previous / next wrap through every minion
// of the sorted list, locked ones included. Every currency change rebuilds the column; the stat
// rows are cached per shown minion and rebuilt after a step, an unlock, a level-up or a promotion.
// A level-up or promotion opens MinionResultPopup with its MinionResultPayload.
// Elements: "ActionButton", "LevelUpTabButton", "PromotionTabButton", "PreviousButton",
// "NextButton", "MinionNameText", "CloseButton".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/battle/minions/ui/MinionResultPopup.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/battle/minions/ui/MinionUpgradeWidgets.h"
#include "game/data/PlainDataRecords.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CurrencyManager;
class MinionManager;
class RedDotComponent;
class RedDotManager;
struct CurrencyChangedEventData;

class MinionUpgradeUI : public UIBase {
 public:
  enum class UpgradeMode : int32_t { LevelUp = 0, RankUp = 1, Unlock = 2 };
  using StatRows = std::vector<std::pair<std::string, MinionResultPayload::StatMap>>;

  engine::Ref<MinionPreview> minionDisplay;
  engine::Ref<engine::Text> minionNameText, minionGradeText;
  engine::Ref<engine::Image> minionGradeBG, minionRaceBG;
  engine::Ref<engine::Text> minionRaceText;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Transform> content;
  std::shared_ptr<const engine::GameObjectTemplate> minionLevelBoxPrefab;
  engine::Ref<MinionCostBox> _costBox;
  std::shared_ptr<const engine::GameObjectTemplate> minionStatBoxPrefab, minionSkillBoxPrefab;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Text> upButtonText;
  engine::Ref<RedDotComponent> _upgradeButtonRedDot;
  engine::Ref<engine::Button> closeButton, upgradeTab, rankupTab;
  engine::Ref<RedDotComponent> _rankupTabRedDot;
  engine::Ref<engine::Button> prevMinionButton, nextMinionButton;
  engine::Ref<engine::Image> upgradeTabBgImage, upgradeTabIcon;
  engine::Ref<engine::Text> upgradeTabText;
  engine::Ref<engine::Image> rankupTabBgImage, rankupTabIcon;
  engine::Ref<engine::Text> rankupTabText;
  engine::Color _activeBgColor{1.0f, 1.0f, 1.0f, 1.0f}, _inactiveBgColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color _activeIconColor{1.0f, 1.0f, 1.0f, 1.0f}, _inactiveIconColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Color _activeTextColor{1.0f, 1.0f, 1.0f, 1.0f}, _inactiveTextColor{0.7f, 0.7f, 0.7f, 1.0f};
  std::string maxRankupToastKey = "minion_overspec";
  std::string maxLevelupToastKey = "minion_overspec";
  std::string successionKey = "minion_succession";
  std::string uiAttackKey = "ui_attack";
  std::string eliteBossDmgBonusKey = "elite_boss_damage_bonus";
  std::string levelUpButtonKey = "minion_levelup";
  std::string rankUpButtonKey = "minion_upgrade";
  std::string unlockButtonKey = "unlock_prefix";
  std::string passiveATKKey = "minion_passive_atk";
  std::string uiMaxKey = "ui_max";

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ChangeTab(int32_t mode);

  void OnUpgradeTabClicked();
  void OnRankupTabClicked();
  void OnUpgradeButtonClicked();
  void OnCloseButtonClicked();
  void OnPrevMinionButtonClicked();
  void OnNextMinionButtonClicked();
  void OnCurrencyChanged(const CurrencyChangedEventData& data);

  engine::Task<> TryUpgrade();
  engine::Task<> TryUnlock();
  engine::Task<> TryLevelUp();
  engine::Task<> TryRankUp();

  UpgradeMode Mode() const { return _upgradeMode; }
  int32_t _currentMinionId() const { return _curMinionData ? _curMinionData->minionId : 0; }
  MinionLevelBox* LevelBox() const { return _activeLevelBox.Get(); }
  std::vector<MinionStatBox*> StatBoxes() const;
  MinionSkillBox* SkillBox() const { return _activeSkillBox.Get(); }

 private:
  void RefreshUI();
  void ClearContent();
  void ClearCache();
  void SetMinionInfo();
  void UpdateBottomTabVisuals();
  void SetupUnlockUI();
  void SetupRankUpUI();
  void SetupLevelUpUI();
  void UpdateUpgradeButtonRedDot();
  void SetButtonVisual(engine::Image* bg, engine::Image* icon, engine::Text* text, bool isActive) const;
  std::optional<MinionSaveData> GetPreviousUnlockedMinion();
  std::optional<MinionSaveData> GetNextUnlockedMinion();
  std::optional<MinionSaveData> Neighbour(int step);
  void StepTo(std::optional<MinionSaveData> record);
  engine::Task<> SetScrollPositionAsync();
  MinionLevelBox* AddLevelBox();
  MinionStatBox* AddStatBox();
  MinionSkillBox* AddSkillBox();
  void TakeCachedRows();
  // The manager's current record of the shown minion (refreshes the kept copy).
  const MinionSaveData* Record();

  MinionManager* _minionManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  RedDotManager* _redDotManager = nullptr;
  std::optional<MinionSaveData> _curMinionData;
  UpgradeMode _upgradeMode = UpgradeMode::LevelUp;
  engine::Ref<MinionLevelBox> _activeLevelBox;
  std::vector<engine::Ref<MinionStatBox>> _activeStatBoxes;
  engine::Ref<MinionSkillBox> _activeSkillBox;
  std::optional<StatRows> _cachedLevelUpData, _cachedRankUpData;
  bool _cacheInvalidated = true;
};

}  // namespace game
