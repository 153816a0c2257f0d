#pragma once
// The defended structure of one battle (a gameplay manager on its own object). It loads the
// structure definitions ("ScriptableObjects/BaseData"), creates the structure of the equipped look
// at (0, -4.34), answers where it is, how far it detects and where its top edge lies, forwards
// outside damage, and turns the fall into the battle's game over: time stops, one unscaled second
// passes, then GameOverEventData goes out. ForceGameOver (the pause screen's exit) takes the same
// road as a voluntary exit.
//
// The structure's template loads only through the asset layer's path guard; a definition whose
// template is missing, refused or has no BaseController still gives a working bare structure.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/vordan/BaseController.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/VordanHealthMessages.h"

namespace game {

class BaseDataSO;

class BaseSystemManager : public BaseManager {
 public:
  static constexpr float VordanEllipseXRadius = 3.28f;
  static constexpr float VordanEllipseYRadius = 0.97f;
  static constexpr int32_t GAME_OVER_DELAY_MS = 1000;
  static constexpr const char* BASE_DATA_FOLDER = "ScriptableObjects/BaseData";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // The structure of the equipped look (1 without the skin manager), or nothing.
  engine::Task<engine::Ref<BaseController>> CreateEquippedBaseAsync();
  engine::Task<engine::Ref<BaseController>> CreateBaseAsync(int32_t baseID);

  BaseController* CurrentBase() const { return _currentBase.Get(); }
  engine::Vector2 BasePosition() const;
  float BaseDetectionRange() const;
  bool IsBaseActive() const;
  // The height of the structure's elliptic top edge above x; 0 without a structure.
  float GetVordanTopY(float x) const;
  void DamageBase(float damage, bool ignoreImmunity = false, bool ignoreDamageReduction = false,
                  float maxHealthReduction = 0.0f, bool ignoreReflectShield = false);
  void ForceGameOver();
  void NotifyCurrentBaseHealth();
  std::shared_ptr<const BaseDataSO> GetBaseData(int32_t baseID) const;
  const std::vector<std::shared_ptr<const BaseDataSO>>& BaseDataList() const { return _baseDataList; }

 protected:
  // The equipped look id (the worn Vordan skin's; 1 without a bound skin source).
  virtual int32_t EquippedVordanId();

 private:
  engine::Task<engine::GameObject*> LoadAndCreateBasePrefab(const BaseDataSO& data);
  static engine::GameObject* CreateDefaultBase(const BaseDataSO& data);
  void DestroyBaseObject();
  void HandleBaseDestroyed(BaseController* base);
  engine::Task<> DelayedGameOverAsync(engine::Ref<BaseController> base, bool isVoluntaryExit);

  engine::Ref<BaseController> _currentBase;
  engine::Vector2 _baseSpawnOffset{0.0f, -4.34f};
  std::vector<std::shared_ptr<const BaseDataSO>> _baseDataList;
  bool _isVoluntaryExit = false;
  BaseDamageEventData _baseDamageEventData;
  GameOverEventData _gameOverEventData;
};

}  // namespace game
