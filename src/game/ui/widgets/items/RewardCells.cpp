#include "game/ui/widgets/items/RewardCells.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

void RewardCells::Draw(const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Image>& frame, ECurrencyType type,
                       bool scaleIcon) {
  if (!icon && !frame) return;
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  const auto record = currency != nullptr ? currency->GetCurrencyData(type) : nullptr;
  if (icon) {
    if (auto sprite = ResourceUtility::GetCurrencyIcon(type)) {
      icon->SetSprite(sprite);
      icon->SetColor(engine::Color::White());
      if (scaleIcon) ResourceUtility::ApplyCurrencyIconScale(icon.Get(), record.get());
    }
  }
  if (frame && record != nullptr) {
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(record->rarity))) {
      frame->SetSprite(sprite);
      frame->SetColor(engine::Color::White());
    }
  }
}

void RewardCells::ShowDetailPopup(ECurrencyType type, int32_t amount) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  const UIParams args{type, amount};
  if (CurrencyManager::IsSkinBoxType(type)) ui->Show<SkinBoxDetailPopupUI>(args);
  else ui->Show<ItemDetailPopupUI>(args);
}

}  // namespace game
