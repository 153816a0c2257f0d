#pragma once
// The loadout panel of the minions: the two equipped minions (icon and name) and their count over
// 2; shown once the minion feature is unlocked. Its shortcut button takes the player to the
// minions.

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/meta/presets/ui/LoadoutModuleBase.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class AcquisitionRouteManager;
class ContentUnlockManager;
class MinionManager;

class LoadoutMinionModule : public LoadoutModuleBase {
 public:
  static constexpr int32_t MaxMinionSlots = 2;
  std::vector<engine::Ref<engine::Image>> _minionIconSlots;
  std::vector<engine::Ref<engine::Text>> _minionNameTexts;
  std::shared_ptr<const engine::Sprite> _emptySlotSprite;
  engine::Color defaultColor{0.5f, 0.5f, 0.5f, 0.3f};

  void Initialize(int32_t slotIndex) override;
  void UpdateDisplay() override;
  bool IsUnlocked() override;

 protected:
  void OnShortcutButtonClicked() override;

 private:
  MinionManager* _minionManager = nullptr;
  ContentUnlockManager* _contentUnlockManager = nullptr;
  AcquisitionRouteManager* _acquisitionRouteManager = nullptr;
};

}  // namespace game
