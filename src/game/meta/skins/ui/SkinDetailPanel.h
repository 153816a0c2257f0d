#pragma once
// A skin tab (unit skins of one unit type, Vordan skins): a row of icons (one per skin, shown by
// its unlocked rank's row or else its rank-1 row) and the selected skin's picture, name, rank
// stars, bonus lines and side picture, with the buttons that unlock it (1 of its own currency),
// rank it up (the family's rank-up popup), wear or take it off ("ui_equip" / "ui_unequip"), open
// the skin-skill equip panel and show the skill's text. Opening selects the worn skin, else the
// first icon. All state lives in the family's skin manager (through ISkinSource); the panel
// redraws on its four skin events.
//
// Every refused unlock (a short currency, already unlocked, a missing row) toasts
// "error_insufficient_currency". The close button (Close) is the X of the screen the panel stands
// in, so one X leaves both: a screen shows one close button at a time.
//
// Elements: "SkinNameText", "UnlockButton", "EquipButton", "RankUpButton", "SkillEquipButton",
// "PrevButton", "NextButton", "TooltipButton", "SkinIconContainer" (icons "<prefix><skin id>").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/meta/skins/ui/ISkinSource.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CostUIComponent;
class CurrencyManager;
class RedDotManager;
class SimpleTooltip;
class SkinIconUI;
class UIManager;

class SkinDetailPanel : public engine::Component {
 public:
  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Transform> _rankStarsContainer;
  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _equipButton;
  engine::Ref<engine::Button> _unlockButton;
  engine::Ref<engine::Button> _rankUpButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _skillEquipButton;
  engine::Ref<engine::Button> _tooltipButton;
  engine::Ref<engine::GameObject> _rankupButtonBox;
  engine::Ref<engine::GameObject> _unlockButtonBox;
  engine::Ref<engine::GameObject> _unlockCostContainer;
  std::shared_ptr<const engine::Sprite> _equipButtonSprite;
  std::shared_ptr<const engine::Sprite> _unequipButtonSprite;
  std::shared_ptr<const engine::Sprite> _starFilledSprite;
  std::shared_ptr<const engine::Sprite> _starEmptySprite;
  engine::Ref<SimpleTooltip> _toolTipUI;
  engine::Ref<CostUIComponent> _unlockCostComponent;
  // The unlock cost's picture and amount: the cost component's own, which draws them.
  engine::Ref<engine::Image> _unlockCostIcon;
  engine::Ref<engine::Text> _unlockCostText;
  engine::Ref<engine::Transform> _skinIconContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skinIconTemplate;

  virtual void Close() = 0;
  void SelectSkin(int32_t index);
  void NavigateSkin(int32_t direction);
  void SelectSkinByID(int32_t id);
  void UpdateSkinUI();
  void UpdateSkinIcons();
  void UpdateButtonStates();

  engine::Task<> UnlockCurrentSkinAsync();
  engine::Task<> EquipCurrentSkinAsync();
  void ShowRankUpPopup();
  void ShowSkillEquipPanel();
  void ShowTooltip();

  const SkinSourceRow& CurrentRow() const { return _currentSkinData; }
  int32_t CurrentSkinIndex() const { return _currentSkinIndex; }
  const std::vector<SkinSourceRow>& Skins() const { return _skins; }

 protected:
  void Awake() override;
  void OnDestroy() override;

  // Opens the tab on the family's skins: the icons, the events, the skill button's red dot and the
  // first selection.
  void OpenSkins();
  void FindManagers();
  ISkinSource* source() const { return _source; }

  // --- what the family decides ---------------------------------------------------------------
  // The family's skins; null without its manager.
  virtual ISkinSource* Source() = 0;
  // The panel's name in log lines and the icons' name prefix.
  virtual const char* LogName() const = 0;
  virtual const char* IconNamePrefix() const = 0;
  // Said when the tab opens without the family's manager (nothing by default).
  virtual void LogMissingSource() {}
  // The bonus lines and the picture beside the name.
  virtual void DrawBonuses(const SkinSourceRow& row) = 0;
  virtual void DrawSideImage(const SkinSourceRow& row) = 0;
  // Buttons of the family's own, after the shared ones (none by default).
  virtual void UpdateExtraButtons(const SkinSourceRow&, bool /*unlocked*/) {}
  // After the tab opens and after an unlock or a rank-up (nothing by default).
  virtual void OnSkinsChanged() {}
  // The skill equip button's red-dot node, its check and the first-unlock key of the skill panel.
  virtual std::string SkillEquipDotNode() const = 0;
  virtual void CheckSkillEquipDot(RedDotManager& dots) const = 0;
  virtual std::string FirstUnlockKey() const = 0;
  virtual void ShowRankUpScreen(const SkinSourceRow& row) = 0;
  virtual void ShowSkillPanelScreen() = 0;

  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;

 private:
  void RebuildIcons();
  void UpdateUnlockCostUI();
  void OnSkinUnlocked(int32_t skinId);
  void OnSkinRankUp(int32_t skinId, int32_t newRank);
  void OnSkinEquipped(int32_t skinId);
  void OnSkinUnequipped();
  std::vector<engine::Button*> SharedButtons() const;

  std::vector<SkinSourceRow> _skins;
  std::vector<engine::Ref<SkinIconUI>> _skinIconUIs;
  int32_t _currentSkinIndex = 0;
  SkinSourceRow _currentSkinData;
  ISkinSource* _source = nullptr;
  std::vector<engine::EventSubscription> _subscriptions;
};

}  // namespace game
