/*
 * Fills a drop-rate slot with an icon, a percentage and a rarity frame; both UseSlot overloads
 * settle the tier box first, then share Fill.
 */
#include "game/ui/widgets/items/ItemDropRateSlot.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

// Hiding the box clears the tier a reused slot may still show from an earlier tiered call.
void ItemDropRateSlot::UseSlot(const std::string& iconPath, float dropRate, EChipRarityType rarity) {
  if (engine::GameObject* box = _tierBox.Get()) box->SetActive(false);
  Fill(iconPath, dropRate, rarity);
}

void ItemDropRateSlot::UseSlot(int32_t tier, const std::string& iconPath, float dropRate, EChipRarityType rarity) {
  if (engine::Text* text = _tierText.Get()) text->SetText(LocalizationManager::GetLocalizedTextFormat("equipment_tier", tier));
  if (engine::GameObject* box = _tierBox.Get()) box->SetActive(true);
  Fill(iconPath, dropRate, rarity);
}

void ItemDropRateSlot::Fill(const std::string& iconPath, float dropRate, EChipRarityType rarity) {
  // A sprite that does not load leaves the image as it was.
  if (engine::Image* icon = _icon.Get())
    if (auto sprite = LoadSpriteDirect(iconPath)) icon->SetSprite(std::move(sprite));
  // The rate is a fraction of one: 0.125 reads "12.50%".
  if (engine::Text* text = _dropRateText.Get()) text->SetText(engine::Format("{0:F2}%", dropRate * 100.0f));
  if (engine::Image* background = _rarityBackground.Get())
    if (auto frame = LoadSpriteDirect(ResourceUtility::GetChipRarityFramePath(rarity))) background->SetSprite(std::move(frame));
  // Activated last, so a hidden slot appears already filled.
  gameObject()->SetActive(true);
}

}  // namespace game
