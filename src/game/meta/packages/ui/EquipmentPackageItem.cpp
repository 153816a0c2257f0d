/*
 * Fills an equipment package's card from a copy of its data: texts, price, rarity art, equipment
 * tiles, a currency tile and the purchase button's state. Initialize must come first, since
 * Refresh and the purchase click do nothing without data. Refresh rebuilds the tiles from scratch,
 * equipment before the main icon because the slots supply _firstIcon. Both kinds of tile pass
 * through EquipmentPackageDressTile and so share one size and layout. A click starts the purchase
 * by product id, and a failure that carries a message becomes a toast.
 */
#include "game/meta/packages/ui/EquipmentPackageItem.h"

#include <algorithm>
#include <any>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "engine/ui/Graphic.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
// Counts down because each DestroyImmediate shortens the child list; counting up would skip the
// child that moves into the freed place.
void EquipmentPackageClearChildren(engine::Transform* container) {
  for (int32_t i = container->childCount() - 1; i >= 0; --i)
    engine::Object::DestroyImmediate(container->GetChild(i)->gameObject());
}

void EquipmentPackageSize(engine::GameObject* made, float size) {
  if (made == nullptr) return;
  if (auto* rect = made->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({size, size});
}

// A reward tile of the card at the card's size, each part inside the frame's rim: the reward's
// name across the top (room for two lines, so "Legendary Armor" wraps rather than shrinks; one line
// stands just over the picture), its picture in the middle, its own figure (the tier, the amount)
// along the foot; the frame covers the whole tile and nothing of the cell's own fill shows round it.
void EquipmentPackageDressTile(engine::GameObject& tile, float size, engine::Image* frame, engine::Image* icon,
                               engine::Text* figure, const std::string& name) {
  // Centre anchors make the box the part's real size and measure its position from the parent's
  // centre, as the sums below assume. A missing part is passed over, so a cell without an icon or
  // figure can still be dressed.
  const auto place = [](engine::Component* part, engine::Vector2 box, engine::Vector2 at) {
    auto* rect = part != nullptr ? part->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(box);
    rect->SetAnchoredPosition(at);
  };
  // As an example, a size of 200, a rim of 14 and a line of 30 give an inner width of 172 and a
  // top of 86. A one-line name then leaves a picture of 172 - 60 = 112 centred at 0, and a
  // two-line name one of 82 centred at -15. The figure sits at -71 either way.
  const float rim = WidgetTemplates::ITEM_FRAME_RIM + 4.0f;
  const float line = UITemplates::MIN_FONT_SIZE + 6.0f;
  const float inner = size - 2.0f * rim;
  const float top = size / 2.0f - rim;
  // The cell's own image is made clear only when it is not the frame itself, or the frame would
  // vanish with it.
  if (auto* fill = tile.GetComponent<engine::Image>(); fill != nullptr && fill != frame) fill->SetColor(engine::Color::Clear());
  // A frame on the tile's own object is not stretched, since that would tie the tile to its
  // container and undo the size it was given.
  if (frame != nullptr && frame->gameObject() != &tile) {
    if (auto* rect = frame->GetComponent<engine::RectTransform>()) rect->Stretch();
  }
  if (frame != nullptr) frame->SetType(engine::Image::Type::Sliced);
  // The label is made with the full inner width and room for two lines first, because its text has
  // to be laid out at that width before its height can tell whether the name wraps.
  engine::Text* label =
      UITemplates::Label(tile, "NameText", {inner, 2.0f * line}, {0.0f, top - line}, UITemplates::MIN_FONT_SIZE);
  label->SetAlignment(engine::TextAlignment::Bottom);
  label->SetRaycastTarget(false);
  label->SetText(name);
  // A name on one line ("Epic Weapon") gives its second line to the picture, so the piece is drawn
  // as large as the tile allows rather than as a small mark under an empty line.
  const float nameLines = label->PreferredHeight() <= 1.5f * line ? 1.0f : 2.0f;
  place(label, {inner, nameLines * line}, {0.0f, top - nameLines * line / 2.0f});
  // What remains of the inner height once the name's lines and the figure's single line are taken
  // off; the picture is square, so this is its width as well.
  const float picture = inner - (nameLines + 1.0f) * line;
  place(icon, {picture, picture}, {0.0f, top - nameLines * line - picture / 2.0f});
  place(figure, {inner, line}, {0.0f, -top + line / 2.0f});
  if (figure != nullptr) UITemplates::SetReadableFontSize(*figure, UITemplates::MIN_FONT_SIZE);
}
}  // namespace

// The greatest enum value wins, so the order of EquipmentRarity's values matters here. Null data
// or an empty rarity list counts as Epic, which gives the card the epic art and description
// colour.
EquipmentRarity EquipmentPackageItem::GetHighestRarity(const EquipmentPackageData* data) {
  if (data == nullptr || data->equipmentRaritys.empty()) return EquipmentRarity::Epic;
  return *std::max_element(data->equipmentRaritys.begin(), data->equipmentRaritys.end());
}

// The first sprite serves both the background and image 0, and image i takes sprite i. With two
// sprites and three images the third keeps what it had; an empty list changes nothing.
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
  // The card keeps its own copy, so it does not depend on the caller's pointer later. Null leaves
  // the old copy in place, but _hasData then bars its use.
  if (data != nullptr) _data = *data;
  _packageManager = engine::Ref<EquipmentPackageManager>(manager);
  // Initialize may run more than once on a card. The flag keeps the subscription single, and if no
  // broker was found the next call tries again.
  if (!_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<IAPInitializedMessage>(this, &EquipmentPackageItem::HandleIAPInitialized);
      _subscribed = true;
    }
  }
  if (engine::Button* button = _purchaseButton.Get()) {
    // Emptying the list first keeps a repeated Initialize from starting several purchases with one
    // click; it drops listeners added by others too.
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
    // One fallback covers both a missing IAPManager and a price that is still empty.
    price->SetText(text.empty() ? "N/A" : text);
  }
  const EquipmentRarity best = GetHighestRarity(&_data);
  const bool legendary = best == EquipmentRarity::Legendary;
  const bool epic = best == EquipmentRarity::Epic;
  // A best rarity other than these two leaves the sprites as they are, and the description colour
  // further down likewise.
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
    // Without a manager the button is disabled, so purchasing depends on CanPurchase having agreed
    // at the last refresh.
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
  // The three lists are read in parallel and the shortest sets the count: three types, three
  // rarities and two tiers make two tiles, and no index runs past an end.
  const size_t count =
      std::min({_data.equipmentTypes.size(), _data.equipmentRaritys.size(), _data.equipmentTiers.size()});
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Equipment> piece =
        equipment->CreateEquipment(_data.equipmentRaritys[i], _data.equipmentTypes[i], _data.equipmentTiers[i]);
    if (!piece) continue;
    engine::GameObject* made = engine::Object::Instantiate(*_equipmentCellTemplate, container);
    auto* cell = made != nullptr ? made->GetComponent<EquipmentInventoryItem>() : nullptr;
    if (cell == nullptr) continue;
    // The cell is initialised before it is sized and dressed, so the card's own size and layout
    // are applied last.
    cell->Initialize(piece, false);
    EquipmentPackageSize(made, _itemSize);
    EquipmentPackageDressTile(*made, _itemSize, cell->_rarityBackground.Get(), cell->_itemIcon.Get(),
                              cell->_tierText.Get(), piece->GetRarityDisplayName() + " " + piece->GetTypeDisplayName());
    cell->OnItemClicked.Add(this, [](std::shared_ptr<Equipment> clicked) {
      if (UIManager* ui = FindManagerQuietly<UIManager>())
        ui->Show<EquipmentResultDetailPopup>({std::any(std::move(clicked)), std::any(true)});
    });
    // The first piece whose icon loads provides the card's main picture; a failed load leaves the
    // pointer null and the next piece is tried.
    if (!_firstIcon) _firstIcon = ResourceUtility::LoadSprite(piece->iconPath);
  }
}

void EquipmentPackageItem::BuildCurrencyDisplay() {
  engine::Transform* container = _currencyContainer.Get();
  if (container == nullptr) return;
  EquipmentPackageClearChildren(container);
  // The container has been cleared by now, so a package without a currency or with an amount below
  // 1 ends with no currency tile rather than an old one.
  if (_data.currencyType == ECurrencyType::None || static_cast<int32_t>(_data.currencyType) == -1 || _data.amount < 1 ||
      !_currencyIconTemplate)
    return;
  auto* icon = engine::Object::Instantiate<ItemDisplayComponent>(*_currencyIconTemplate, container);
  if (icon == nullptr) return;
  // The currency's row from the card's own wallet, which also names the tile; the icon looks it
  // up itself when the card finds none.
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (ItemDisplayComponent::CurrencyDataPtr found = wallet != nullptr ? wallet->GetCurrencyData(_data.currencyType) : nullptr)
    icon->SetupItem(_data.currencyType, _data.amount, std::move(found));
  else
    icon->SetupItem(_data.currencyType, _data.amount);
  EquipmentPackageSize(icon->gameObject(), _itemSize);
  icon->SetShowNameText(false);  // the card writes the name once, over the tile's picture
  // Read back from the icon because the local pointer was moved into it, or was null and left the
  // lookup to the icon. If there is still no row, the tile gets an empty name.
  const ItemDisplayComponent::CurrencyDataPtr& row = icon->GetCurrencyData();
  EquipmentPackageDressTile(*icon->gameObject(), _itemSize, icon->_itemRarityBackground.Get(), icon->_itemIcon.Get(),
                            icon->_itemCountText.Get(),
                            row != nullptr ? LocalizationManager::GetLocalizedText(row->currencyName) : std::string());
}

void EquipmentPackageItem::OnPurchaseButtonClicked() {
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr || !_hasData) return;
  // The callback captures nothing from the card, so it can run after the card is destroyed. Its
  // message is used as a localisation key; success and a failure without a message stay silent.
  iap->PurchaseProduct(_data.productId, [](bool success, const std::string& message) {
    if (success || message.empty()) return;
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText(message), 2.0f, ToastType::Error);
  });
  AudioUtils::PlayButtonClick(1.0f);
}

void EquipmentPackageItem::OnDestroy() {
  // The subscription must not outlive the card, as the broker would then call a destroyed object.
  // The broker is resolved again and may be absent by this time.
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<IAPInitializedMessage>(this);
  }
  if (engine::Button* button = _purchaseButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
