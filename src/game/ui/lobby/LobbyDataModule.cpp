/*
 * Looks managers up by type at the moment of use and builds three services on those lookups: a
 * stage check, a stamina price and a progress reset. The getters keep nothing, so a manager that
 * appears or goes between two calls is noticed by the next call. A lookup may give null, and the
 * code here then answers locked, answers the default price, or skips that manager's reset. The
 * reset is a coroutine and ends with a one-frame wait after the last manager was changed.
 */
#include "game/ui/lobby/LobbyDataModule.h"

#include <exception>

#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/CurrencyDataAssets.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

PlayerDataManager* LobbyDataModule::GetPlayerDataManager() const { return FindManagerQuietly<PlayerDataManager>(); }
StageUnlockManager* LobbyDataModule::GetStageUnlockManager() const { return FindManagerQuietly<StageUnlockManager>(); }
ContentUnlockManager* LobbyDataModule::GetContentUnlockManager() const {
  return FindManagerQuietly<ContentUnlockManager>();
}
SaveDataManager* LobbyDataModule::GetSaveDataManager() const { return FindManagerQuietly<SaveDataManager>(); }
UnitUpgradeManager* LobbyDataModule::GetUnitUpgradeManager() const { return FindManagerQuietly<UnitUpgradeManager>(); }
HeroUpgradeManager* LobbyDataModule::GetHeroUpgradeManager() const { return FindManagerQuietly<HeroUpgradeManager>(); }
CurrencyManager* LobbyDataModule::GetCurrencyManager() const { return FindManagerQuietly<CurrencyManager>(); }
PatrolManager* LobbyDataModule::GetPatrolManager() const { return FindManagerQuietly<PatrolManager>(); }
DailyShopManager* LobbyDataModule::GetDailyShopManager() const { return FindManagerQuietly<DailyShopManager>(); }
DailyQuestManager* LobbyDataModule::GetDailyQuestManager() const { return FindManagerQuietly<DailyQuestManager>(); }
GuideQuestManager* LobbyDataModule::GetGuideQuestManager() const { return FindManagerQuietly<GuideQuestManager>(); }
TutorialManager* LobbyDataModule::GetTutorialManager() const { return FindManagerQuietly<TutorialManager>(); }
TreasureBoxManager* LobbyDataModule::GetTreasureBoxManager() const { return FindManagerQuietly<TreasureBoxManager>(); }
StaminaManager* LobbyDataModule::GetStaminaManager() const { return FindManagerQuietly<StaminaManager>(); }
UIManager* LobbyDataModule::GetUIManager() const { return FindManagerQuietly<UIManager>(); }

bool LobbyDataModule::ValidateStageUnlock(int32_t stageID) const {
  StageUnlockManager* unlocks = GetStageUnlockManager();
  return unlocks != nullptr && unlocks->IsStageUnlocked(stageID);
}

// Takes the first non-null row with the matching settingID and ignores later ones: rows worth
// {other setting, cost 7, cost 9} give 7. The value is returned as it stands, so a matching row of
// 0 makes the game cost 0, not the default.
int32_t LobbyDataModule::StaminaCostFrom(const std::vector<std::shared_ptr<const StaminaSettingDataSO>>& settings) {
  for (const auto& row : settings)
    if (row != nullptr && row->settingID == EStaminaSettingID::GAME_STAMINA_COST) return row->value;
  return DEFAULT_GAME_STAMINA_COST;
}

int32_t LobbyDataModule::GetGameStaminaCost() const {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return DEFAULT_GAME_STAMINA_COST;
  // The folder load below asks for this asset type, so its loader is registered first. This runs
  // on each call, so registering again has to be harmless.
  StaminaSettingDataSOAsset::RegisterAssetLoader();
  std::vector<std::shared_ptr<const StaminaSettingDataSO>> settings;
  for (auto& asset : resources->LoadAllResourcesInFolder<StaminaSettingDataSOAsset>(STAMINA_SETTING_FOLDER))
    settings.push_back(std::move(asset));
  return StaminaCostFrom(settings);
}

// Each manager is fetched and reset on its own, so a missing one is skipped and the rest still
// run. Nothing suspends before the last line, so no other coroutine can resume between two resets
// and see half of them done.
engine::Task<> LobbyDataModule::ResetAllManagersToDefaultAsync() {
  PlayerDataManager* player = GetPlayerDataManager();
  StageUnlockManager* stages = GetStageUnlockManager();
  ContentUnlockManager* contents = GetContentUnlockManager();
  UnitUpgradeManager* units = GetUnitUpgradeManager();
  HeroUpgradeManager* heroes = GetHeroUpgradeManager();
  CurrencyManager* currencies = GetCurrencyManager();
  if (player != nullptr) player->ResetToDefaultValues();
  // Stages and contents are emptied by loading empty data, not by a reset call.
  if (stages != nullptr) stages->LoadStageUnlockData(std::vector<int32_t>{});
  if (contents != nullptr) contents->LoadUnlockData({});
  if (units != nullptr) units->ResetToDefaultLevels();
  if (heroes != nullptr) {
    const HeroUpgradeManager::CountMap none;
    // The map is a local passed by address and ends with this block, so it is there only for the
    // length of the call.
    heroes->LoadProgress(1, &none);
  }
  if (currencies != nullptr) currencies->ResetToDefault();
  if (StaminaManager* stamina = GetStaminaManager()) stamina->ResetToDefaultValues();
  if (PatrolManager* patrol = GetPatrolManager()) patrol->ResetToDefaultValues();
  if (DailyShopManager* dailyShop = GetDailyShopManager()) dailyShop->ResetToDefaultValues();
  if (DailyQuestManager* quests = GetDailyQuestManager()) quests->ResetToDefaultValues();
  if (GuideQuestManager* guide = GetGuideQuestManager()) guide->ResetToDefaultValues();
  if (TutorialManager* tutorial = GetTutorialManager()) tutorial->LoadFromSaveData(TutorialSaveDataType{});
  // A caller that awaits the reset goes on in a later frame, with all the resets above already
  // made.
  co_await engine::NextFrame();
}

}  // namespace game
