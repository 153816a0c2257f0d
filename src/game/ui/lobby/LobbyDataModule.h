#pragma once
// The lobby's manager lookups and shared checks: each accessor answers the manager of its type
// through the service locator or the root object, or none (no log) when it is not there; whether
// a stage may be started; the stamina cost of a game; and the reset of every manager to a new
// account's state (after the save records were reset).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/ui/lobby/LobbyModuleBase.h"

namespace game {

class ContentUnlockManager;
class CurrencyManager;
class DailyQuestManager;
class DailyShopManager;
class GuideQuestManager;
class HeroUpgradeManager;
class PatrolManager;
class PlayerDataManager;
class SaveDataManager;
class StageUnlockManager;
class StaminaManager;
class TreasureBoxManager;
class TutorialManager;
class UIManager;
class UnitUpgradeManager;
struct StaminaSettingDataSO;

class LobbyDataModule : public LobbyModuleBase {
 public:
  static constexpr int32_t DEFAULT_GAME_STAMINA_COST = 5;
  static constexpr const char* STAMINA_SETTING_FOLDER = "ScriptableObjects/StaminaSettingData";

  using LobbyModuleBase::LobbyModuleBase;

  PlayerDataManager* GetPlayerDataManager() const;
  StageUnlockManager* GetStageUnlockManager() const;
  ContentUnlockManager* GetContentUnlockManager() const;
  SaveDataManager* GetSaveDataManager() const;
  UnitUpgradeManager* GetUnitUpgradeManager() const;
  HeroUpgradeManager* GetHeroUpgradeManager() const;
  CurrencyManager* GetCurrencyManager() const;
  PatrolManager* GetPatrolManager() const;
  DailyShopManager* GetDailyShopManager() const;
  DailyQuestManager* GetDailyQuestManager() const;
  GuideQuestManager* GetGuideQuestManager() const;
  TutorialManager* GetTutorialManager() const;
  TreasureBoxManager* GetTreasureBoxManager() const;
  StaminaManager* GetStaminaManager() const;
  UIManager* GetUIManager() const;

  // False without the stage unlock manager (ids 4000–5999 never; 2001 and 3001 always).
  bool ValidateStageUnlock(int32_t stageID) const;
  // The GAME_STAMINA_COST setting of the shipped stamina settings, read on every call; 5 when
  // nothing is loaded or no setting gives it.
  int32_t GetGameStaminaCost() const;
  static int32_t StaminaCostFrom(const std::vector<std::shared_ptr<const StaminaSettingDataSO>>& settings);
  engine::Task<> ResetAllManagersToDefaultAsync();
};

}  // namespace game
