#include "game/ui/widgets/items/ItemDisplayComponent.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/ui/widgets/TextChangeExtensions.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {
constexpr engine::Color OPAQUE_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
}

void ItemDisplayComponent::Awake() {
  if (engine::Button* button = _itemButton.Get()) {
    button->onClick.Remove(this, &ItemDisplayComponent::OnItemButtonClicked);
    button->onClick.Add(this, &ItemDisplayComponent::OnItemButtonClicked);
  }
}

void ItemDisplayComponent::OnDestroy() {
  if (engine::Button* button = _itemButton.Get()) button->onClick.Clear();
}

ItemDisplayComponent::CurrencyDataPtr ItemDisplayComponent::LoadCurrencyData(ECurrencyType type) {
  CurrencyManager* currencies = FindRootManager<CurrencyManager>();
  return currencies ? currencies->GetCurrencyData(type) : nullptr;
}

void ItemDisplayComponent::SetupItem(ECurrencyType type, int32_t amount, CurrencyDataPtr currencyData) {
  _currencyType = type;
  _amount = amount;
  _currencyData = std::move(currencyData);
  UpdateUI();
  SetDoubleRewardDisplay(false);
}

void ItemDisplayComponent::SetupItem(ECurrencyType type, int32_t amount) {
  SetupItem(type, amount, LoadCurrencyData(type));
}

void ItemDisplayComponent::UpdateUI() {
  DrawIcon();
  DrawAmount();
}

void ItemDisplayComponent::DrawIcon() {
  engine::Image* icon = _itemIcon.Get();
  if (!icon) return;
  // Without data the type's own icon by name, and without that the generic item coin.
  std::shared_ptr<const engine::Sprite> sprite =
      _currencyData ? LoadSpriteDirect(_currencyData->iconPath) : ResourceUtility::GetCurrencyIcon(_currencyType);
  if (!sprite) sprite = ItemFallbackIcon();
  if (sprite) {
    icon->SetSprite(std::move(sprite));
    icon->SetColor(OPAQUE_WHITE);
    ResourceUtility::ApplyCurrencyIconScale(icon, _currencyData.get());
  }
  // A currency the table has no record of still sits in a frame, the plainest grade's.
  const EChipRarityType rarity = _currencyData ? _currencyData->rarity : EChipRarityType::Common;
  if (auto frame = LoadSpriteDirect(ResourceUtility::GetChipRarityFramePath(rarity))) {
    if (engine::Image* background = _itemRarityBackground.Get()) {
      background->SetSprite(std::move(frame));
      background->SetColor(OPAQUE_WHITE);
    }
  }
}

void ItemDisplayComponent::DrawAmount() {
  engine::Text* text = _itemCountText.Get();
  if (!text) return;
  if (_showCountText) {
    text->SetText(std::to_string(_amount));
    text->gameObject()->SetActive(true);
  } else {
    text->gameObject()->SetActive(false);
  }
}

void ItemDisplayComponent::UpdateAmount(int32_t newAmount) {
  _amount = newAmount;
  DrawAmount();
}

void ItemDisplayComponent::UpdateAmount(int32_t newAmount, bool animate, std::optional<int32_t> previousAmount) {
  if (!animate || !_itemCountText) {
    UpdateAmount(newAmount);
    return;
  }
  UpdateAmountAnimated(newAmount, previousAmount.value_or(_amount));
}

void ItemDisplayComponent::SetInteractable(bool interactable) {
  _isInteractable = interactable;
  if (engine::Button* button = _itemButton.Get()) button->SetInteractable(interactable);
}

void ItemDisplayComponent::SetShowCountText(bool show) {
  _showCountText = show;
  DrawAmount();
}

void ItemDisplayComponent::SetDoubleRewardDisplay(bool show) {
  if (engine::GameObject* badge = _doubleRewardOverlay.Get()) badge->SetActive(show);
}

void ItemDisplayComponent::OnItemButtonClicked() {
  if (!_isInteractable) return;
  OnItemClicked.Invoke(_currencyType, _amount);
  if (_showDetailPopupOnClick) ShowItemDetailPopup(_currencyType);
}

void ItemDisplayComponent::ShowItemDetailPopup(ECurrencyType type) {
  OnItemDetailRequested.Invoke(type, _amount);
  UIManager* ui = FindRootManager<UIManager>();
  if (!ui) return;
  CurrencyManager* currencies = FindRootManager<CurrencyManager>();
  const bool skinBox = currencies && CurrencyManager::IsSkinBoxType(type);
  const UIParams param{type, _amount};
  if (skinBox)
    ui->Show<SkinBoxDetailPopupUI>(param);
  else
    ui->Show<ItemDetailPopupUI>(param);
}

engine::Task<> ItemDisplayComponent::PlayDoubleIconBounceAsync() {
  engine::GameObject* badge = _doubleRewardOverlay.Get();
  if (!badge) co_return;
  if (!badge->activeSelf()) badge->SetActive(true);
  engine::Transform* t = badge->transform();
  auto sequence = engine::Tweens::Sequence();
  sequence->Append(engine::Tweens::Scale(t, _doubleIconPopUpScale, _doubleIconPopUpDuration)->SetEase(engine::Ease::OutBack));
  sequence->Append(*engine::Tweens::Scale(t, 1.0f, _doubleIconReturnDuration));
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(sequence);
}

}  // namespace game

namespace game {

void ItemDisplayComponent::UpdateAmountAnimated(int32_t newAmount, int32_t previousAmount) {
  _amount = newAmount;
  TextChangeExtensions::PlayHeroPowerChangeAnimation(_itemCountText.Get(), previousAmount, newAmount);
}

}  // namespace game
