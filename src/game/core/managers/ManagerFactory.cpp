/*
 * Builds managers from a table of definitions and hands them to the registry. CreateAll walks the
 * rows in order, CreateAndRegister finds each class in ManagerCatalog, builds it as a scene
 * component or a plain object, configures it and registers it, and a final sort puts the registry
 * in priority order. Errors travel as exceptions from CreateAndRegister to CreateAll, which logs
 * them and goes on to the next row. Classes must have joined the catalog before CreateAll runs.
 */
#include "game/core/managers/ManagerFactory.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"

namespace game {

// Row order is creation order, and the number is the initialisation priority, so the two can
// differ: CardManager (324) is built before SaveDataManager (290) but sorts after it. Among equal
// numbers the row order decides, as the sort keeps registration order: CardManager, GemShopManager
// and BattlePassManager, all 324, stay in that sequence. Moving a row can therefore change
// start-up even when its number stays the same. The name must match the one given to
// REGISTER_MANAGER exactly, and DEFINITION_COUNT must change with the number of rows.
constexpr std::array<ManagerFactory::ManagerDefinition, ManagerFactory::DEFINITION_COUNT>
    ManagerFactory::MANAGER_DEFINITIONS = {{
    {"ResourceManager", 100, "System", true, true},
    {"UIManager", 120, "System", true, true},
    {"DeepLinkManager", 120, "System", true, true},
    {"CameraResolutionManager", 120, "System", true, true},
    {"AudioManager", 165, "System", true, true},
    {"RankingManager", 165, "System", true, true},
    {"FirebaseRemoteConfigManager", 165, "System", true, true},
    {"ServerManager", 165, "System", true, true},
    {"BalanceDataManager", 171, "System", true, true, false},
    {"ServerTimeManager", 171, "System", true, true, false},
    {"BalanceValueManager", 172, "System", true, true, false},
    {"TimeManager", 172, "System", true, true},
    {"DamageCalculationManager", 176, "System", true, true},
    {"CooldownAccelerationManager", 176, "System", true, true, false},
    {"KeywordManager", 176, "System", true, true, false},
    {"SceneManager", 176, "System", true, true, false},
    {"YoutubeVideoManager", 178, "System", true, true, false},
    {"ToastManager", 180, "System", true, true},
    {"TutorialManager", 181, "System", true, true, false},
    {"CardManager", 324, "Lobby", true, true, false},
    {"SaveDataManager", 290, "Lobby", true, true, false},
    {"DropDataManager", 292, "Lobby", true, true, false},
    {"CurrencyManager", 295, "Lobby", true, true, false},
    {"StaminaManager", 296, "Lobby", true, true, false},
    {"EnemyBookManager", 297, "Lobby", true, true, false},
    {"MembershipManager", 298, "Lobby", true, true, false},
    {"FreeRewardManager", 299, "Lobby", true, true, false},
    {"StageUnlockManager", 300, "Lobby", true, true, false},
    {"PlayerDataManager", 301, "Lobby", true, true, false},
    {"ContentUnlockManager", 321, "Lobby", true, true, false},
    {"VordanUpgradeManager", 322, "System", true, true, false},
    {"VordanSkillManager", 323, "System", true, true, false},
    {"ArkManager", 323, "Lobby", true, true, false},
    {"GemShopManager", 324, "Lobby", true, true},
    {"BattlePassManager", 324, "Lobby", true, true, false},
    {"NewbiePackageManager", 325, "Lobby", true, true},
    {"ClearPackageManager", 325, "Lobby", true, true},
    {"LimitedPackageManager", 325, "Lobby", true, true},
    {"EquipmentPackageManager", 325, "Lobby", true, true},
    {"NewbieTrainingManager", 325, "Lobby", true, true},
    {"GemPackageManager", 325, "Lobby", true, true},
    {"SpecialPriceShopManager", 325, "Lobby", true, true},
    {"HeroUpgradeManager", 327, "Lobby", true, true, false},
    {"MinionManager", 330, "Lobby", true, true, false},
    {"DailyShopManager", 327, "Lobby", true, true, false},
    {"TimeLimitedShopManager", 328, "Lobby", true, true, false},
    {"MaterialShopManager", 328, "Lobby", true, true},
    {"GoldShopManager", 328, "Lobby", true, true},
    {"ShopManager", 329, "Lobby", true, true, false},
    {"GachaManager", 329, "Lobby", true, true},
    {"DailyQuestManager", 330, "Lobby", true, true, false},
    {"GuildManager", 330, "Lobby", true, true, false},
    {"ContentsContinueManager", 330, "Lobby", true, true, false},
    {"GuideQuestManager", 330, "Lobby", true, true, false},
    {"UnitUpgradeManager", 331, "Lobby", true, true, false},
    {"EquipmentManager", 332, "Lobby", true, true, false},
    {"ChipManager", 332, "Lobby", true, true},
    {"ChipEffectManager", 333, "Lobby", true, true, false},
    {"RelicManager", 334, "Lobby", true, true, false},
    {"PresetManager", 333, "Lobby", true, true, false},
    {"SkinManager", 333, "Lobby", true, true},
    {"UnitSkinManager", 333, "Lobby", true, true},
    {"VordanSkinManager", 333, "Lobby", true, true},
    {"RankingProfileSaveManager", 334, "Lobby", true, true, false},
    {"TreasureBoxManager", 334, "Lobby", true, true},
    {"PatrolManager", 334, "Lobby", true, true, false},
    {"HordeDungeonManager", 335, "Lobby", true, true, false},
    {"RaceTowerManager", 335, "Lobby", true, true},
    {"LuckyDungeonManager", 336, "Lobby", true, true, false},
    {"LuckyCardPityManager", 337, "Lobby", true, true, false},
    {"PunchKingDungeonManager", 338, "Lobby", true, true},
    {"LobbyUIManager", 340, "Lobby", true, true, false},
    {"LocalPushNotificationManager", 350, "Lobby", true, true},
    {"AcquisitionRouteManager", 352, "Lobby", true, true, false},
    {"RedDotManager", 355, "Lobby", true, true},
    {"EventScheduleManager", 356, "Lobby", true, true, false},
    {"StoreReviewManager", 357, "Lobby", true, true, false},
    {"EventZerglingManager", 358, "Lobby", true, true, false},
    {"WastelandRevivalManager", 359, "Lobby", true, true, false},
    {"CurtainCallManager", 359, "Lobby", true, true, false},
    {"LuckyRollManager", 359, "Lobby", true, true, false},
    {"LuckyMinionManager", 359, "Lobby", true, true, false},
    {"LuckyCapsuleManager", 359, "Lobby", true, true, false},
    {"GaranbeeManager", 359, "Lobby", true, true, false},
    {"BurgerPyramidManager", 359, "Lobby", true, true},
    {"InfinityCraftManager", 359, "Lobby", true, true, false},
    {"EventShopManager", 360, "Lobby", true, true},
    {"ObjectPoolManager", 195, "Gameplay", false, true},
    {"BaseSystemManager", 200, "Gameplay", false, true},
    {"StageManager", 210, "System", true, true},
    {"EnemyManager", 220, "Gameplay", false, true},
    {"EnemyEncounterManager", 225, "Gameplay", false, true, false},
    {"DetectionManager", 230, "Gameplay", false, true, false},
    {"UnitRangeDisplayManager", 233, "Gameplay", false, true},
    {"CameraShakeManager", 234, "Gameplay", false, true},
    {"EffectManager", 235, "Gameplay", false, true},
    {"DamageTextManager", 237, "Gameplay", false, true},
    {"UnitSpawnManager", 240, "Gameplay", false, true},
    {"LevelManager", 250, "Gameplay", false, true, false},
    {"GameStatisticsManager", 265, "Gameplay", false, true, false},
    {"PerformanceManager", 266, "Gameplay", false, true, false},
    {"AppLovinManager", 360, "Lobby", false, true},
    {"AirBridgeMMPController", 361, "System", true, true},
}};

// Searches the built-in table only, so a row passed to CreateAll in another span is not found
// here. The pointer refers to static data and stays valid; an unknown name gives nullptr.
const ManagerFactory::ManagerDefinition* ManagerFactory::FindDefinition(std::string_view managerType) {
  for (const auto& definition : MANAGER_DEFINITIONS) {
    if (definition.ManagerType == managerType) return &definition;
  }
  return nullptr;
}

void ManagerFactory::CreateAll(engine::Transform* parent, IManagerRegistry& registry,
                               std::span<const ManagerDefinition> definitions) const {
  for (const auto& definition : definitions) {
    const std::string name(definition.ManagerType);
    try {
      // The try block is inside the loop, so one failing row costs only its own manager.
      CreateAndRegister(definition, parent, registry);
    } catch (...) {
      RLog::LogError("매니저 생성 실패: " + name + " - " + RLog::MessageOf(std::current_exception()));
      // Essential adds a second log line and nothing more: creation still goes on, and the caller
      // gets no exception.
      if (definition.Essential) RLog::LogError("필수 매니저 생성 실패로 인한 치명적 오류: " + name);
    }
  }
  // Sorting waits until every row has been tried, because until then the registry lists managers
  // in registration order. It also places managers that were registered before this call.
  registry.SortByPriority();
}

void ManagerFactory::CreateAndRegister(const ManagerDefinition& definition, engine::Transform* parent,
                                       IManagerRegistry& registry) const {
  const std::string name(definition.ManagerType);
  const ManagerCatalog::Entry* entry = ManagerCatalog::Find(name);
  if (entry == nullptr) throw std::runtime_error(name + ": 클래스가 등록되지 않았습니다");
  // Checked before anything is built, so a second CreateAll makes no duplicate objects. The
  // manager already there keeps its priority and auto-initialise setting, as this row is not
  // applied to it. The key is the class, so two names for one class give one manager.
  if (registry.Has(entry->type)) return;
  const std::string notAManager = name + "이 IBaseManager를 구현하지 않습니다";

  IBaseManager* manager = nullptr;
  if (definition.IsSceneComponent) {
    // The row and the catalog must agree on the kind: MakeEntry fills addComponent for components
    // and construct for plain classes, leaving the other empty. Failing before the object is
    // created means there is nothing to undo.
    if (!entry->isSceneComponent) throw std::runtime_error(name + ": 씬 컴포넌트가 아닙니다");
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    try {
      manager = entry->addComponent(*object);
    } catch (...) {
      // The object already exists in the scene, so it is destroyed here before the original
      // exception goes on to CreateAll; otherwise an unregistered object would remain.
      engine::Object::DestroyImmediate(object);
      throw;
    }
    // Null means the class is a component but no IBaseManager. The component has been added by
    // then, so its object has to go too.
    if (manager == nullptr) {
      engine::Object::DestroyImmediate(object);
      throw std::runtime_error(notAManager);
    }
    // Configured before registration, so the registry never holds a manager from this factory with
    // its default priority. A class built on BaseManager starts at 100; with the UIManager row it
    // would sort at 120.
    manager->ConfigureManager(definition.Priority, definition.AutoInitialize);
    // The raw-pointer overload leaves ownership with the scene object, so the registry does not
    // keep the manager alive.
    registry.Register(manager);
    return;
  }

  if (entry->isSceneComponent) throw std::runtime_error(name + ": 씬 컴포넌트는 일반 객체로 만들 수 없습니다");
  std::shared_ptr<IBaseManager> service = entry->construct();
  // Nothing to clean up here: the catalog's construct has already dropped its temporary instance
  // when it returns null.
  if (service == nullptr) throw std::runtime_error(notAManager);
  service->ConfigureManager(definition.Priority, definition.AutoInitialize);
  // The registry becomes the owner, and the service is freed when it is unregistered unless
  // something else, such as a running coroutine's pin, still shares it.
  registry.Register(std::move(service));
}

}  // namespace game
