/*
 * Draws a currency reward into a cell, names it and opens its detail popup. Draw looks up the
 * currency's record, fills the icon and frame, and finishes with NameTile, which finds the tile
 * through the icon's parent. NamedTileFace builds the layout that NameTile later writes to, so a
 * tile that should show a name has to go through it first, with the icon as a direct child of the
 * tile. Managers are looked up on each call, and a missing one leads to less being drawn, not to a
 * failure.
 */
#include "game/ui/widgets/items/RewardCells.h"

#include <algorithm>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

void RewardCells::Draw(const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Image>& frame, ECurrencyType type,
                       bool scaleIcon) {
  if (!icon && !frame) return;
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  const auto record = currency != nullptr ? currency->GetCurrencyData(type) : nullptr;
  if (record == nullptr) {
    // The naming still runs without a record, so a reused tile does not keep the name of its
    // previous reward.
    NameTile(icon.Get(), type);
    return;
  }
  // Icon and frame are handled independently: a missing icon sprite does not stop the rarity frame
  // from being drawn.
  if (icon && !record->iconPath.empty()) {
    if (auto sprite = ResourceUtility::LoadSprite(record->iconPath)) {
      icon->SetSprite(sprite);
      icon->SetColor(engine::Color::White());
      if (scaleIcon) ResourceUtility::ApplyCurrencyIconScale(icon.Get(), record.get());
    }
  }
  if (frame) {
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(record->rarity))) {
      frame->SetSprite(sprite);
      frame->SetType(engine::Image::Type::Sliced);  // its rim as thin as the art draws it, whatever the cell's size
      frame->SetColor(engine::Color::White());
    }
  }
  NameTile(icon.Get(), type);
}

void RewardCells::NameTile(engine::Image* icon, ECurrencyType type) {
  // A cell whose icon has no parent, or whose parent carries no NamedTileLayout, is a plain cell
  // and is left without a name.
  engine::Transform* tile = icon != nullptr ? icon->transform()->parent() : nullptr;
  auto* layout = tile != nullptr ? tile->GetComponent<NamedTileLayout>() : nullptr;
  if (layout == nullptr) return;
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  const auto record = currency != nullptr ? currency->GetCurrencyData(type) : nullptr;
  layout->_fullName = ItemDisplayComponent::ItemName(record.get());
  layout->_shortName = ItemDisplayComponent::ShortItemName(record.get());
  if (engine::Text* name = layout->_name.Get()) {
    name->SetText(layout->_fullName);
    // Without a record the colour falls back to that of the Common grade.
    name->SetColor(ItemDisplayComponent::GradeColor(record != nullptr ? record->rarity : EChipRarityType::Common));
  }
  // Arranging comes last because the layout needs both names in place to settle which one fits.
  layout->Arrange();
}

// Call it once per tile: each call adds a label and a layout without looking for existing ones.
// `amount` may be null, in which case the foot line is sized from the minimum font size.
NamedTileLayout* RewardCells::NamedTileFace(engine::GameObject& tile, engine::Image* icon, engine::Text* amount,
                                            float iconMaxSide) {
  constexpr float MARGIN = 6.0f;
  constexpr float ICON_MIN_SHARE = 0.3f;
  const auto* rect = tile.GetComponent<engine::RectTransform>();
  const float width = rect != nullptr ? rect->sizeDelta().x : 0.0f;
  // The name line leaves the margin free on both sides: a tile 120 wide gets a name 108 wide.
  engine::Text* name = UITemplates::Label(tile, "Name", {width - 2.0f * MARGIN, 44.0f}, {}, UITemplates::MIN_FONT_SIZE);
  name->SetRaycastTarget(false);
  // The amount keeps its own font size unless that is below the minimum, and the same figure then
  // sets the height of the foot line.
  const float footSize = std::max(amount != nullptr ? amount->fontSize() : 0.0f, UITemplates::MIN_FONT_SIZE);
  if (amount != nullptr) UITemplates::SetReadableFontSize(*amount, footSize);
  auto* layout = tile.AddComponent<NamedTileLayout>();
  layout->_icon = icon;
  layout->_foot = amount;
  layout->_name = name;
  // The foot line is 5% taller than its font: a size of 30 reserves 31.5.
  layout->_footHeight = footSize * 1.05f;
  layout->_margin = MARGIN;
  layout->_footInset = WidgetTemplates::ITEM_FRAME_RIM;
  layout->_iconMinShare = ICON_MIN_SHARE;
  layout->_iconMaxSide = iconMaxSide;
  layout->_nameMinDrawnFontSize = UITemplates::MIN_FONT_SIZE;
  layout->Arrange();
  return layout;
}

void RewardCells::ShowDetailPopup(ECurrencyType type, int32_t amount) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The popups receive the type first and the amount second; both kinds are given the same
  // parameters.
  const UIParams args{type, amount};
  if (CurrencyManager::IsSkinBoxType(type)) ui->Show<SkinBoxDetailPopupUI>(args);
  else ui->Show<ItemDetailPopupUI>(args);
}

}  // namespace game
