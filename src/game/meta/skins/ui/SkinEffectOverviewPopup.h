#pragma once
// The skin effect overview (popup layer): the total bonuses the player's skins give, one line per
// bonus above 0. Opened with an ESkinEffectSource: Hero lists the hero skins' critical damage and
// per-unit final damage, Weapon the weapon skins' hero final damage, Unit the unit skins' critical
// damage and per-race damage; without a source the hero lines, then the weapon line. Each opening
// rebuilds the lines from the managers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/skins/ui/ESkinEffectSource.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class SimpleStatItem;
class SkinManager;
class UnitSkinManager;

class SkinEffectOverviewPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Transform> _statContentParent;
  std::shared_ptr<const engine::GameObjectTemplate> _statItemPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void Refresh();
  // The name and value texts of the lines shown, in order.
  std::vector<std::pair<std::string, std::string>> Lines() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ClearLines();
  void AddLine(const std::string& key, float value, const std::vector<std::string>& args = {});
  void AddHeroSection();
  void AddWeaponSection();
  void AddUnitSection();

  std::optional<ESkinEffectSource> _filterSource;
  std::vector<engine::Ref<SimpleStatItem>> _statItems;
  std::vector<std::pair<std::string, std::string>> _lines;
  SkinManager* _skinManager = nullptr;
  UnitSkinManager* _unitSkinManager = nullptr;
};

}  // namespace game
