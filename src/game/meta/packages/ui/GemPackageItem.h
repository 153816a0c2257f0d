#pragma once
// The row of the gem package popup: the package's picture (its index counted from 1 in the
// picture list; any other index hides it), title, description, benefit label, the store's price
// (empty while the store cannot give one) and its contents tile, and a purchase button that is
// interactable while the package's purchase limit leaves a purchase. The purchase is handed to
// the gem-package service and not awaited; the store becoming ready redraws the row.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GemPackageManager;
class IAPManager;
struct GemPackageSO;
struct IAPInitializedMessage;

class GemPackageItem : public engine::Component {
 public:
  static constexpr int32_t BENEFIT_PERCENT = 650;

  engine::Ref<engine::Image> _packageImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _packageSprites;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Text> _labelText;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Transform> _itemContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Button> _purchaseButton;
  float _itemSize = 250.0f;

  void Initialize(const GemPackageSO* package, GemPackageManager* manager);
  void Refresh();
  void OnPurchaseClicked();

 protected:
  void OnDestroy() override;

 private:
  void HandleIAPInitialized(const IAPInitializedMessage&) { Refresh(); }

  // The service's row: it outlives every popup row (the service keeps its catalogue).
  const GemPackageSO* _package = nullptr;
  GemPackageManager* _gemPackageManager = nullptr;
  IAPManager* _iapManager = nullptr;
  bool _subscribed = false;
};

}  // namespace game
