#pragma once
// The module package chooser (popup layer): the owned, not banned modules for reference, then the
// selectable ones (not banned, not owned, not a paid reward of the Ark pass) each with a check
// mark, and a counter "{n}/3". Opened with, in any order, the pending selection (a list of module
// ids) and a callback taking the confirmed list. Ids that have no selectable row any more (a module
// bought or banned since) leave the selection at once. A fourth pick is refused with a toast.
// Confirm hands a copy of the selection (possibly fewer than three) to the callback and hides;
// close drops the choice. It rebuilds on a module status change and hides itself when the package
// offer stops being visible.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/modes/ark/ui/modules/ArkModulePackageSelectionSlot.h"
#include "game/ui/core/UIBase.h"

namespace game {

struct ArkModuleStatusChangedMessage;
struct ArkModulePackageVisibilityChangedMessage;

class ArkModulePackageListPopup : public UIBase {
 public:
  using ConfirmCallback = std::function<void(std::vector<int32_t>)>;
  static constexpr int32_t MAX_SELECTION = 3;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Transform> _ownedContent;
  engine::Ref<engine::Transform> _selectableContent;
  engine::Ref<engine::Text> _counterText;
  std::shared_ptr<const engine::GameObjectTemplate> _slotPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void OnSlotClicked(int32_t moduleId);
  void OnClickConfirm();
  void OnClickClose();

  const std::vector<int32_t>& SelectedModuleIds() const { return _selectedModuleIds; }
  ArkModulePackageSelectionSlot* SelectableSlot(int32_t moduleId) const;
  int32_t OwnedRowCount() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BuildModuleList();
  void ClearSlots();
  void RefreshCounterAndButton();
  void Unsubscribe();
  void OnModuleStatusChanged(const ArkModuleStatusChangedMessage&);
  void OnVisibilityChanged(const ArkModulePackageVisibilityChangedMessage&);
  void Hide();

  std::vector<int32_t> _selectedModuleIds;
  std::map<int32_t, engine::Ref<ArkModulePackageSelectionSlot>> _selectableSlotsByModuleId;
  std::vector<engine::Ref<ArkModulePackageSelectionSlot>> _spawnedSlots;
  ConfirmCallback _onConfirmed;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
};

}  // namespace game
