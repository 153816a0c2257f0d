#pragma once
// The Vordan skin-skill equip panel: the three slots of one skill each above one item per unlocked
// Vordan skin. An item's button puts the skin's skill into the first empty slot (nothing when all
// three are filled) or takes it out when it is equipped; tapping a filled slot empties it.
// VordanSkinManager keeps the rules; the panel redraws on its answers and its events, so changes
// made elsewhere (a preset, the loadout popup) show as well. The body opens with a scale-in
// whenever the screen is shown and scales out before the screen hides. The list is rebuilt only
// when the number of unlocked skins changed.
//
// Elements: "PanelContainer", "SkillSlot0" … "SkillSlot2", "SkillListContainer" with
// "SkillItem_<row id>", "CloseButton", "CloseButton2".

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/util/Event.h"
#include "game/meta/vordan/ui/VordanSkinSkillItemUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillSlotUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UIManager;
class VordanSkinManager;

class VordanSkinSkillEquipPanelUI : public UIBase {
 public:
  static constexpr const char* ITEM_NAME_PREFIX = "SkillItem_";

  engine::Ref<engine::GameObject> _panelContainer;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _closeButton2;
  std::array<engine::Ref<VordanSkinSkillSlotUI>, 3> _skillSlots;
  engine::Ref<engine::Transform> _skillListContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skillItemTemplate;

  void Opened(const UIParams& param) override;
  void HideDirect() override;
  void Initialize();
  void ShowPanel();
  void HidePanel();
  void UpdateUI();
  void OnSkillItemClicked(const VordanSkinSkillItemUI::Row& row);
  void OnSkillSlotClicked(int32_t slotIndex);
  engine::Task<> AutoEquipSkillAsync(int32_t skinId);

  const std::vector<engine::Ref<VordanSkinSkillItemUI>>& SkillItems() const { return _skillItemUIs; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RefreshSkillData();
  void UpdateSkillList();
  void RefreshSlotsAndItems();
  void OnSkinRankUp(int32_t skinId, int32_t newRank);
  engine::Task<> UnequipSlotAsync(int32_t slotIndex);

  VordanSkinManager* _vordanSkinManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::vector<VordanSkinSkillItemUI::Row> _unlockedSkillSkins;
  std::vector<engine::Ref<VordanSkinSkillItemUI>> _skillItemUIs;
  std::vector<engine::EventSubscription> _subscriptions;
  engine::TweenPtr _panelTween;
};

}  // namespace game
