#pragma once
// The skin tab of the Vordan upgrade screen: a row of icons (one per Vordan skin, unlocked first)
// and the selected skin's picture, name, rank stars, maximum-health bonus and skill icon, with the
// buttons that unlock it (1 of its own currency), rank it up (VordanSkinRankUpPopupUI), wear or
// take it off ("ui_equip" / "ui_unequip"), open the skin-skill equip panel and show the skill's
// text. Opening selects the worn skin (none counts in the Ark mode), else the first icon. All
// state lives in VordanSkinManager; the panel redraws on its four skin events.
//
// An unlock refused for want of the skin's currency toasts "error_insufficient_currency"; any other
// refusal (already unlocked, a missing row) is logged and shows no currency message.
//
// Elements: "SkinNameText", "UnlockButton", "EquipButton", "RankUpButton", "SkillEquipButton",
// "PrevButton", "NextButton", "TooltipButton", "MaxHpBonusValue", "SkinIconContainer" (icons
// "VordanSkinIcon_<skin id>").

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct VordanSkinDataSO;
class CostUIComponent;
class CurrencyManager;
class SimpleTooltip;
class UIManager;
class VordanSkinIconUI;
class VordanSkinManager;

class VordanSkinDetailPanel : public engine::Component {
 public:
  using Row = std::shared_ptr<const VordanSkinDataSO>;
  static constexpr const char* SKILL_EQUIP_RED_DOT_NODE = "Lobby.Headquarter.VordanSkin.SkillEquip";
  static constexpr const char* ICON_NAME_PREFIX = "VordanSkinIcon_";

  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Transform> _rankStarsContainer;
  engine::Ref<engine::Text> _maxHpBonusDesc;
  engine::Ref<engine::Text> _maxHpBonusValue;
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
  engine::Ref<engine::Image> _skillImage;
  engine::Ref<CostUIComponent> _unlockCostComponent;
  engine::Ref<engine::Transform> _skinIconContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skinIconTemplate;

  void Initialize(std::function<void()> onCloseCallback) { _onCloseCallback = std::move(onCloseCallback); }
  void Open();
  void Close();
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

  const Row& CurrentSkinData() const { return _currentSkinData; }
  int32_t CurrentSkinIndex() const { return _currentSkinIndex; }
  const std::vector<Row>& Skins() const { return _vordanSkins; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FindManagers();
  void RebuildIcons();
  void UpdateUnlockCostUI();
  void OnSkinUnlocked(int32_t skinId);
  void OnSkinRankUp(int32_t skinId, int32_t newRank);
  void OnSkinEquipped(int32_t skinId);
  void OnSkinUnequipped();

  std::vector<Row> _vordanSkins;
  std::vector<engine::Ref<VordanSkinIconUI>> _skinIconUIs;
  int32_t _currentSkinIndex = 0;
  Row _currentSkinData;
  std::function<void()> _onCloseCallback;
  VordanSkinManager* _vordanSkinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::vector<engine::EventSubscription> _subscriptions;
};

}  // namespace game
