#pragma once
// The package tab of the curtain-call shop: one row per displayed package group. Free and ad
// offers of one reset cycle that cost nothing are merged into one row (the first group of a
// cycle fills every slot it has), so the row offers the free package while it can be taken, then
// the ad, then shows sold out. Rows are rebuilt on every showing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/events/curtaincall/CurtainCallShopService.h"

namespace game {

class CurtaincallPackageItemUI;
class TopCurrencyBoxComponent;

class CurtaincallPackagePanel : public engine::Component {
 public:
  engine::Ref<engine::Transform> _slotRoot;
  std::string _slotPrefab;  // the row template's path
  engine::Ref<engine::GameObject> _emptyStateObject;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  std::vector<std::shared_ptr<const engine::Sprite>> _itemIcons;

  void SetActive(bool isActive);
  void RefreshUI();
  void BuildSlots();
  void ClearSlots();
  static std::vector<CurtainCallPackageGroup> BuildDisplayGroups(const std::vector<CurtainCallPackageGroup>& groups);
  static bool IsZeroCostFreeAdGroup(const CurtainCallPackageGroup& group, std::string& key);
  static void MergeGroupData(CurtainCallPackageGroup& target, const CurtainCallPackageGroup& source);

  const std::vector<engine::Ref<CurtaincallPackageItemUI>>& Items() const { return _items; }
  // Tests: the service in place of the manager's.
  void UseShopService(CurtainCallShopService* service) { _shopService = service; }

 private:
  std::vector<engine::Ref<CurtaincallPackageItemUI>> _items;
  CurtainCallShopService* _shopService = nullptr;
};

}  // namespace game
