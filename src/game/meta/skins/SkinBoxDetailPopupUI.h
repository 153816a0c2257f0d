#pragma once
// The detail popup of a skin box: everything the item detail popup shows, plus the list of the
// skins the box can give, each with its chance (its weight over the sum of the weights, "25.00%"),
// in slot order. Slots without a skin (-1) or with a weight below 1 are left out; a box without a
// drop row, or with no slot left, shows no list. The list is rebuilt at every redraw and destroyed
// when the popup closes. A tap on a listed skin opens the detail popup of its kind, tested in the
// order hero, weapon, unit, Vordan skin. Opened with the item detail popup's parameters.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SkinBoxDetailPopupUI : public ItemDetailPopupUI {
 public:
  static constexpr const char* MISSING_PARTS_LOG = "[SkinBoxDetailPopupUI] 스킨 아이템 프리팹 또는 스크롤 Content가 없습니다.";
  static constexpr const char* MISSING_ITEM_LOG =
      "[SkinBoxDetailPopupUI] SkinBoxItemDisplayComponent를 찾을 수 없습니다.";
  static constexpr const char* MISSING_UI_MANAGER_LOG = "UIManager를 찾을 수 없습니다";

  // ---- layout ----
  engine::Ref<engine::GameObject> _skinListContainer;
  engine::Ref<engine::Transform> _skinScrollContent;
  // An object carrying a SkinBoxItemDisplayComponent.
  std::shared_ptr<const engine::GameObjectTemplate> _skinItemPrefab;

  void UpdateItemDisplay() override;
  void Closed(const UIParams& param) override;
  // A tap on a listed skin: the detail popup of its kind with the one parameter currencyType.
  // The amount is not used.
  void ShowSkinDetailPopup(ECurrencyType currencyType, int32_t amount);

  const std::vector<engine::Ref<engine::GameObject>>& SpawnedSkinItems() const { return _spawnedSkinItems; }

 private:
  void ShowSkinDropList(ECurrencyType boxType);
  void HideSkinList();
  void ClearSkinList();
  void CreateSkinItem(ECurrencyType skin, int32_t weight, int64_t totalWeight);

  std::vector<engine::Ref<engine::GameObject>> _spawnedSkinItems;
};

}  // namespace game
