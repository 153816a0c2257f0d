#pragma once
// The choice popup of a skin selection box (popup layer): one choice per currency of the box's
// group (ShopManager's entries in display order), each a SkinSelectionSimpleItemUI named
// "Choice_{currency name}" whose icon opens the matching skin detail popup. A tap on a choice
// selects it (a second tap clears it); confirm completes the caller's ShowAndGetSelectionAsync with
// the selected currency, cancel and the background with none. A remembered choice (the local key
// of the caller's shop for that item: "eventshop_{item id}" unless the caller names its own, as
// the time-limited shop does) preselects its currency only when the box offers it; a box that is not
// found or has no choices shows "데이터가 없습니다" and completes with none whatever is tapped.
// A new call, or the popup closing otherwise, completes a pending one with none.
//
// Elements: "ContentRoot", "ConfirmButton", "CancelButton", "Background", "TitleText".

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SkinSelectionSimpleItemUI;

class SkinSelectionPopup : public UIBase {
 public:
  static constexpr const char* REMEMBERED_CHOICE_KEY = "eventshop_{0}";

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Transform> _contentRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _optionItemPrefab;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Button> _backgroundCloseButton;

  // `rememberedChoiceKey`: the local key format ({0}: the item id) under which the calling shop
  // keeps its items' choices.
  engine::Task<std::optional<ECurrencyType>> ShowAndGetSelectionAsync(
      int32_t rewardBoxId, std::optional<int32_t> selectionItemId = std::nullopt,
      std::string rememberedChoiceKey = REMEMBERED_CHOICE_KEY);
  void OnClickSelect(ECurrencyType currency, std::optional<bool> isOn);
  void OnConfirm();
  void OnCancel();
  const std::vector<ECurrencyType>& Choices() const { return _choices; }
  std::optional<ECurrencyType> Selected() const { return _selected; }
  SkinSelectionSimpleItemUI* ItemFor(ECurrencyType currency) const;

 protected:
  void OnCreate() override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void Complete(std::optional<ECurrencyType> choice);
  void ClearChoices();
  bool BuildList();
  void RefreshMarks();
  engine::Task<> ScrollToSelectedAsync();
  void HideSelf();

  int32_t _boxId = 0;
  int32_t _groupId = 0;
  bool _hasBox = false;
  std::optional<ECurrencyType> _selected;
  std::map<ECurrencyType, engine::Ref<SkinSelectionSimpleItemUI>> _itemLookup;
  std::vector<ECurrencyType> _choices;
  std::optional<engine::TaskCompletionSource<std::optional<ECurrencyType>>> _tcs;
};

}  // namespace game
