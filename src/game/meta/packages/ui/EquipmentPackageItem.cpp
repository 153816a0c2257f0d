#include "game/meta/packages/ui/EquipmentPackageItem.h"

#include <algorithm>
#include <any>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
void EquipmentPackageClearChildren(engine::Transform* container) {
  for (int32_t i = container->childCount() - 1; i >= 0; --i)
    engine::Object::DestroyImmediate(container->GetChild(i)->gameObject());
}

void EquipmentPackageSize(engine::GameObject* made, float size) {
  if (made == nullptr) return;
  if (auto* rect = made->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({size, size});
}
}  // namespace

EquipmentRarity EquipmentPackageItem::GetHighestRarity(const EquipmentPackageData* data) {
  if (data == nullptr || data->equipmentRaritys.empty()) return EquipmentRarity::Epic;
  return *std::max_element(data->equipmentRaritys.begin(), data->equipmentRaritys.end());
}

void EquipmentPackageItem::ApplyRaritySprites(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
  if (sprites.empty()) return;
  if (engine::Image* background = _rarityBackground.Get()) background->SetSprite(sprites.front());
  for (size_t i = 0; i < _rarityImages.size(); ++i) {
    engine::Image* image = _rarityImages[i].Get();
    if (image == nullptr) continue;
    if (i >= sprites.size()) break;
    image->SetSprite(sprites[i]);
  }
}

void EquipmentPackageItem::Initialize(const EquipmentPackageData* data, EquipmentPackageManager* manager) {
  _hasData = data != nullptr;
  if (data != nullptr) _data = *data;
  _packageManager = engine::Ref<EquipmentPackageManager>(manager);
  if (!_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<IAPInitializedMessage>(this, &EquipmentPackageItem::HandleIAPInitialized);
      _subscribed = true;
    }
  }
  if (engine::Button* button = _purchaseButton.Get()) {
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnPurchaseButtonClicked(); });
  }
  Refresh();
}

void EquipmentPackageItem::Refresh() {
  if (!_hasData) return;
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText(_data.productName));
  if (engine::Text* desc = _descriptionText.Get()) desc->SetText(LocalizationManager::GetLocalizedText(_data.productDesc));
  if (engine::Text* label = _labelText.Get())
    label->SetText(LocalizationManager::GetLocalizedTextFormat("ui_benefit_2", _data.labelValue));
  if (engine::Text* price = _priceText.Get()) {
    const IAPManager* iap = FindManagerQuietly<IAPManager>();
    const std::string text = iap != nullptr ? iap->GetProductPrice(_data.productId) : std::string();
    price->SetText(text.empty() ? "N/A" : text);
  }
  const EquipmentRarity best = GetHighestRarity(&_data);
  const bool legendary = best == EquipmentRarity::Legendary;
  const bool epic = best == EquipmentRarity::Epic;
  if (legendary) ApplyRaritySprites(_legendarySprites);
  else if (epic) ApplyRaritySprites(_epicSprites);
  BuildEquipmentSlots();
  BuildCurrencyDisplay();
  if (engine::Image* icon = _mainEquipmentIcon.Get()) {
    icon->gameObject()->SetActive(_firstIcon != nullptr);
    if (_firstIcon) icon->SetSprite(_firstIcon);
  }
  if (engine::Text* desc = _descriptionText.Get(); desc != nullptr && (legendary || epic))
    desc->SetColor(legendary ? _legendaryDescColor : _epicDescColor);
  if (engine::Button* button = _purchaseButton.Get()) {
    const EquipmentPackageManager* manager = _packageManager.Get();
    button->SetInteractable(manager != nullptr && manager->CanPurchase(&_data));
  }
}

void EquipmentPackageItem::BuildEquipmentSlots() {
  engine::Transform* container = _equipmentContainer.Get();
  EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  if (container == nullptr || !_equipmentCellTemplate || equipment == nullptr) return;
  if (_data.equipmentTypes.empty() || _data.equipmentRaritys.empty() || _data.equipmentTiers.empty()) {
    RLog::LogError("[EquipmentPackageItem] 장비 리스트가 비었습니다. productId=" + _data.productId);
    return;
  }
  EquipmentPackageClearChildren(container);
  const size_t count =
      std::min({_data.equipmentTypes.size(), _data.equipmentRaritys.size(), _data.equipmentTiers.size()});
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Equipment> piece =
        equipment->CreateEquipment(_data.equipmentRaritys[i], _data.equipmentTypes[i], _data.equipmentTiers[i]);
    if (!piece) continue;
    engine::GameObject* made = engine::Object::Instantiate(*_equipmentCellTemplate, container);
    auto* cell = made != nullptr ? made->GetComponent<EquipmentInventoryItem>() : nullptr;
    if (cell == nullptr) continue;
    cell->Initialize(piece, false);
    EquipmentPackageSize(made, _itemSize);
    cell->OnItemClicked.Add(this, [](std::shared_ptr<Equipment> clicked) {
      if (UIManager* ui = FindManagerQuietly<UIManager>())
        ui->Show<EquipmentResultDetailPopup>({std::any(std::move(clicked)), std::any(true)});
    });
    if (!_firstIcon) _firstIcon = ResourceUtility::LoadSprite(piece->iconPath);
  }
}

void EquipmentPackageItem::BuildCurrencyDisplay() {
  engine::Transform* container = _currencyContainer.Get();
  if (container == nullptr) return;
  EquipmentPackageClearChildren(container);
  if (_data.currencyType == ECurrencyType::None || static_cast<int32_t>(_data.currencyType) == -1 || _data.amount < 1 ||
      !_currencyIconTemplate)
    return;
  auto* icon = engine::Object::Instantiate<ItemDisplayComponent>(*_currencyIconTemplate, container);
  if (icon == nullptr) return;
  icon->SetupItem(_data.currencyType, _data.amount);
  EquipmentPackageSize(icon->gameObject(), _itemSize);
}

void EquipmentPackageItem::OnPurchaseButtonClicked() {
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr || !_hasData) return;
  iap->PurchaseProduct(_data.productId, [](bool success, const std::string& message) {
    if (success || message.empty()) return;
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText(message), 2.0f, ToastType::Error);
  });
  AudioUtils::PlayButtonClick(1.0f);
}

void EquipmentPackageItem::OnDestroy() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<IAPInitializedMessage>(this);
  }
  if (engine::Button* button = _purchaseButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
