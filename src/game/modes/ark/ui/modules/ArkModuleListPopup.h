#pragma once
// Every module of the Ark module table (popup layer), in table order and three sections: owned,
// not owned, and banned this season (a banned module is listed there whether owned or not). An
// owned row's switch turns the module on or off; the list rebuilds on every module status change.
// Hiding saves the Ark record (the switches made) and ends the subscription.

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/modes/ark/ui/modules/ArkModuleSlot.h"
#include "game/ui/core/UIBase.h"

namespace game {

struct ArkModuleStatusChangedMessage;

class ArkModuleListPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Transform> _ownedContent;
  engine::Ref<engine::Transform> _notOwnedContent;
  engine::Ref<engine::Transform> _banContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  const std::vector<engine::Ref<ArkModuleSlot>>& SpawnedSlots() const { return _spawnedSlots; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetModuleList();
  void ClearSlots();
  void Unsubscribe();
  void OnModuleStatusChanged(const ArkModuleStatusChangedMessage&);
  void Hide();

  std::vector<engine::Ref<ArkModuleSlot>> _spawnedSlots;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
};

}  // namespace game
