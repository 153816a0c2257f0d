#pragma once
// A skin-skill equip panel (unit and Vordan skins): the three skill slots above one item per
// unlocked skin of the family. An item's button puts the skin's skill into the slot the family
// chooses (by default the first empty one; nothing when none fits) or takes it out when it is
// equipped; tapping a slot takes out its skill in the highest place. The family's skin manager
// keeps the rules; the panel redraws on its answers and on its events, so changes made elsewhere
// (a preset, the loadout popup) show as well. Opening refreshes the list (rebuilt only when the
// number of unlocked skins changed) and shows the body.
//
// Elements: "PanelContainer", "SkillListContainer" with "SkillItem_<row id>", "CloseButton",
// "CloseButton2".

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/util/Event.h"
#include "game/meta/skins/ui/ISkinSource.h"
#include "game/meta/skins/ui/SkinSkillItemUI.h"
#include "game/meta/skins/ui/SkinSkillSlotUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UIManager;

class SkinSkillEquipPanelUI : public UIBase {
 public:
  static constexpr const char* ITEM_NAME_PREFIX = "SkillItem_";

  engine::Ref<engine::GameObject> _panelContainer;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _closeButton2;
  std::array<engine::Ref<SkinSkillSlotUI>, 3> _skillSlots;
  engine::Ref<engine::Transform> _skillListContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skillItemTemplate;

  void Opened(const UIParams& param) override;
  void HideDirect() override;
  void Initialize();
  void ShowPanel();
  void HidePanel();
  // The data, the list, the slots and the items.
  void UpdateUI();
  // The slots, then the items.
  void Refresh();
  void OnSkillItemClicked(const SkinSourceRow& row);
  engine::Task<> AutoEquipSkillAsync(int32_t skinId);
  void OnSkillSlotClicked(int32_t slotIndex);

  const std::vector<engine::Ref<SkinSkillItemUI>>& Items() const { return _skillItemUIs; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

  // --- what the family decides ---------------------------------------------------------------
  virtual ISkinSource* Source() = 0;
  // The slot the row's skill goes into; -1 for none. By default the first empty slot.
  virtual int32_t ChooseSlot(const SkinSourceRow& row);
  // After the list is refreshed on opening (nothing by default).
  virtual void OnListShown() {}
  // Whether the body scales in on showing and out before the screen hides (else it switches).
  virtual bool AnimatesBody() const { return false; }

  int32_t FirstEmptySlot() const;
  const std::vector<SkinSourceRow>& UnlockedSkins() const { return _unlockedSkillSkins; }

 private:
  void RefreshSkillData();
  void UpdateSkillList();
  void OnSkinRankUp(int32_t skinId, int32_t newRank);
  void RefreshSlots();
  void HideScreen();
  engine::Task<> UnequipFromSlotAsync(int32_t slotIndex, int32_t subIndex);

  ISkinSource* _source = nullptr;
  UIManager* _uiManager = nullptr;
  std::vector<SkinSourceRow> _unlockedSkillSkins;
  std::vector<engine::Ref<SkinSkillItemUI>> _skillItemUIs;
  std::vector<engine::EventSubscription> _subscriptions;
  engine::TweenPtr _panelTween;
  bool _isInitialized = false;
};

}  // namespace game
