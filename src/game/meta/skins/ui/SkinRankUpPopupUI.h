#pragma once
// The rank-up popup of one skin (unit and Vordan skins), opened with the skin's picked row: the
// current and the next rank side by side (the family's two effect lines and the stars), the skill
// levels and the two costs (the skin's own currency and the material). Confirm pays with the first
// currency when it is affordable, else with the second, and closes the popup on success; it is
// interactable exactly while the skin can be ranked up. Without a parameter the popup binds nothing
// and shows nothing; with a parameter that is no row of the family it binds its buttons and shows
// nothing.
//
// Elements: "ConfirmButton", "CloseButton", "BackgroundButton", "SkinCostContainer",
// "MaterialCostContainer".

#include <any>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/meta/skins/ui/ISkinSource.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class CostUIComponent;
class CurrencyManager;
class UIManager;

class SkinRankUpPopupUI : public UIBase {
 public:
  engine::Ref<engine::Image> skinIcon;
  std::vector<engine::Ref<engine::Image>> _currentRankImages;
  std::vector<engine::Ref<engine::Image>> _nextRankImages;
  engine::Ref<engine::GameObject> skinCostContainer;
  engine::Ref<CostUIComponent> skinCostComponent;
  engine::Ref<engine::GameObject> materialCostContainer;
  engine::Ref<CostUIComponent> materialCostComponent;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Image> currentSkillIcon;
  engine::Ref<engine::Text> currentSkillLevelText;
  engine::Ref<engine::Image> nextSkillIcon;
  engine::Ref<engine::Text> nextSkillLevelText;
  std::shared_ptr<const engine::Sprite> starFilledSprite;
  std::shared_ptr<const engine::Sprite> starEmptySprite;

  void Opened(const UIParams& param) override;
  const SkinSourceRow& CurrentRow() const { return _currentSkinData; }
  engine::Task<> RankUpAsync();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  // --- what the family decides ---------------------------------------------------------------
  virtual ISkinSource* Source() = 0;
  // The row the popup was opened with; no row for anything else.
  virtual SkinSourceRow RowFromParam(const std::any& param) const = 0;
  virtual void DrawFrame(const SkinSourceRow& row) = 0;
  virtual void DrawEffects(const SkinSourceRow& current, const SkinSourceRow& next) = 0;
  // Both cost slots shown always (else the material only when it is set and costs at least 1).
  virtual bool ShowsBothCosts() const { return false; }

  ISkinSource* source() const { return _source; }
  CurrencyManager* _currencyManager = nullptr;

 private:
  void UpdateDisplay();
  void FillCosts(const SkinSourceRow& row);
  void RefreshConfirmState();
  void HideSelf();

  SkinSourceRow _currentSkinData;
  ISkinSource* _source = nullptr;
  UIManager* _uiManager = nullptr;
};

}  // namespace game
