#pragma once
// The floating numbers and short words of a battle (a gameplay manager, made when the battle
// scene has loaded and cleaned up when it is left): the damage dealt to enemies, enemy heals, the
// Vordan's damage and heals at its HUD anchor, a debuff's name when it starts on an enemy, and
// the words for evasion, defence and immunity.
//
// Every show takes a world point, turns it into a point of the manager's full-screen overlay
// canvas "DamageTextCanvas" (refused behind the camera or off the screen; the edges count as on
// it) and hands the text on: numbers to the batch renderer, words (and numbers when there is no
// renderer) to pooled DamageText objects from "UI/DamageText", spread round-robin over four
// sub-canvases. The setting "DamageTextEnabled" (1 or absent: on) stops new texts only. Texts
// are ticked by the tick service on game time, so they stand still at time scale 0. After
// Cleanup every show does nothing. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/util/Event.h"
#include "game/battle/damage/DamageTextBatchRenderer.h"
#include "game/battle/damage/EDamageTextType.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/pools/CallbackObjectPool.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace pellum {
class ITickService;
}

namespace game {

class DamageText;

class DamageTextManager : public BaseManager {
 public:
  static constexpr const char* DAMAGE_TEXT_ENABLED_KEY = "DamageTextEnabled";
  static constexpr const char* PREFAB_PATH = "UI/DamageText";
  static constexpr const char* CANVAS_NAME = "DamageTextCanvas";
  static constexpr int32_t SUB_CANVAS_COUNT = 4;
  // The camera looks from this depth towards the battlefield at depth 0.
  static constexpr float CAMERA_DEPTH = -10.0f;

  // ---- set in a scene, or made at initialisation ----
  std::shared_ptr<const engine::GameObjectTemplate> _damageTextPrefab;
  engine::Ref<engine::Canvas> _damageTextCanvas;
  int32_t _poolDefaultCapacity = 80;
  int32_t _poolMaxSize = 320;

  DamageTextManager();
  ~DamageTextManager() override;
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  virtual void ShowDamageText(float damage, engine::Vector3 worldPosition, EDamageTextType damageType);
  virtual void ShowHealText(float healAmount, engine::Vector3 worldPosition);
  virtual void ShowDebuffText(const std::string& text, engine::Vector3 worldPosition, EDamageTextType damageType);
  // The localised word of the key ("enemy_defense", "enemy_evasion", "vordan_immune") as a
  // defence-type text; DefenseTextShown hears every request, shown or not.
  virtual void ShowDefenseText(const std::string& localizationKey, engine::Vector3 worldPosition);
  engine::Event<const std::string&, engine::Vector2> DefenseTextShown;

  void SetDamageTextEnabled(bool enabled) { _isDamageTextEnabled = enabled; }
  bool IsDamageTextEnabled() const { return _isDamageTextEnabled; }
  void ReturnDamageText(DamageText* damageText);
  static bool IsNumericType(EDamageTextType type) { return IsNumericDamageTextType(type); }

  // The point of the canvas (origin at its centre) under a world point; false behind the camera
  // (depth 0 or less) or outside the screen.
  bool TryGetOnScreenCanvasPosition(engine::Vector3 worldPosition, engine::Vector2& canvasPosition) const;

  // ---- state, read by the HUD and tests ----
  DamageTextBatchRenderer* BatchRenderer() const { return _batchRenderer.get(); }
  size_t ActiveDamageTextCount() const { return _activeDamageTexts.size(); }
  engine::Transform* SubCanvas(int32_t index) const;
  CallbackObjectPool<DamageText>* Pool() const { return _damageTextPool.get(); }
  // Numbers and critical numbers handed to a drawing path since initialisation.
  int32_t NumbersShown() const { return _numbersShown; }
  int32_t CriticalNumbersShown() const { return _criticalShown; }

 private:
  engine::Task<> SetupCanvasAsync();
  engine::Task<> LoadPrefabAsync();
  void CreatePool();
  void InitializeBatchRenderer();
  DamageText* CreateDamageText();
  void OnGetDamageText(DamageText* text);
  engine::Transform* AcquireSubCanvasParent();
  DamageText* TakePooled();
  void SingleTick(float deltaTime);

  std::array<engine::Ref<engine::RectTransform>, SUB_CANVAS_COUNT> _subCanvasRects;
  int32_t _subCanvasRoundRobin = 0;
  std::unique_ptr<CallbackObjectPool<DamageText>> _damageTextPool;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::RectTransform> _canvasRectTransform;
  std::vector<engine::Ref<DamageText>> _activeDamageTexts;
  std::unique_ptr<DamageTextBatchRenderer> _batchRenderer;
  pellum::ITickService* _tickService = nullptr;
  bool _isDamageTextEnabled = true;
  int32_t _numbersShown = 0;
  int32_t _criticalShown = 0;
};

}  // namespace game
