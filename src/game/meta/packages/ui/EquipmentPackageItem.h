#pragma once
// The equipment package card: the package's name, description (coloured by its best piece, Epic or
// Legendary), label ("ui_benefit_2"), price, the rarity artwork of its best piece (background and
// decorations, Epic or Legendary; a lower best piece leaves them as they are), the large icon of the first
// piece, one cell per piece (display pieces never added to the inventory; a tap opens
// EquipmentResultDetailPopup with the package overlay), at most one currency icon, and the
// purchase button, usable exactly when the manager's CanPurchase holds. It refreshes when the
// store's prices arrive. Children reached by drive scripts: "PurchaseButton".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/PackageTableRecords.h"

namespace game {

class EquipmentPackageManager;
struct IAPInitializedMessage;

class EquipmentPackageItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Text> _labelText;
  engine::Ref<engine::Text> _priceText;
  engine::Color _epicDescColor{0.984f, 0.776f, 1.0f, 1.0f};
  engine::Color _legendaryDescColor{1.0f, 0.975f, 0.682f, 1.0f};
  engine::Ref<engine::Image> _rarityBackground;
  // Images decorated by rarity: the i-th takes the i-th sprite of the rarity's list (whose first
  // sprite is the background's).
  std::vector<engine::Ref<engine::Image>> _rarityImages;
  std::vector<std::shared_ptr<const engine::Sprite>> _epicSprites;
  std::vector<std::shared_ptr<const engine::Sprite>> _legendarySprites;
  engine::Ref<engine::Image> _mainEquipmentIcon;
  engine::Ref<engine::Transform> _equipmentContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _equipmentCellTemplate;
  engine::Ref<engine::Transform> _currencyContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _currencyIconTemplate;
  engine::Ref<engine::Button> _purchaseButton;
  float _itemSize = 250.0f;

  void Initialize(const EquipmentPackageData* data, EquipmentPackageManager* manager);
  void Refresh();
  void OnPurchaseButtonClicked();
  // The best rarity of the pieces; Epic without pieces.
  static EquipmentRarity GetHighestRarity(const EquipmentPackageData* data);
  // The background takes the first sprite; then the decorated images in order (unset ones skipped)
  // take the sprite of their position, up to the first set image past the list's end.
  void ApplyRaritySprites(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites);
  const std::string& ProductId() const { return _data.productId; }

 protected:
  void OnDestroy() override;

 private:
  void BuildEquipmentSlots();
  void BuildCurrencyDisplay();
  void HandleIAPInitialized(const IAPInitializedMessage&) { Refresh(); }

  EquipmentPackageData _data;
  bool _hasData = false;
  engine::Ref<EquipmentPackageManager> _packageManager;
  std::shared_ptr<const engine::Sprite> _firstIcon;
  bool _subscribed = false;
};

}  // namespace game
