/*
 * Works out the unit-specific parts of a skin icon, the rarity frame, the red dot path and the
 * rank frame, straight from the row handed in, and keeps no result between calls.
 */
#include "game/meta/skins/ui/unit/UnitSkinIconUI.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/util/Enum.h"
#include "engine/util/String.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

ESkinRarity UnitSkinIconUI::RarityOfSkinId(std::string_view unitSkinId) {
  const std::string id = engine::str::ToLower(unitSkinId);
  // The order decides when an id holds both words: mythic wins. "Unit_MYTHIC_01" is lowered to
  // "unit_mythic_01" first and so matches here.
  if (id.find("mythic") != std::string::npos) return ESkinRarity::Mythic;
  if (id.find("transcend") != std::string::npos) return ESkinRarity::Transcend;
  return ESkinRarity::Legendary;
}

std::string UnitSkinIconUI::RedDotNode(const SkinSourceRow& row) const {
  // The row must carry a unit skin, since its target unit is read at once.
  const UnitSkinRow data = UnitSkinSource::RowOf(row);
  return "Lobby.Upgrade.Unit." + engine::EnumToString(data->targetUnit) + ".Skin." + row.textId;
}

void UnitSkinIconUI::DrawExtraFrame(const SkinSourceRow& row) {
  engine::Image* rankFrame = _skinRankBGImage.Get();
  auto* currencies = FindManagerQuietly<CurrencyManager>();
  if (rankFrame == nullptr || currencies == nullptr) return;
  // An unknown currency or a sprite that does not load leaves the frame's present picture.
  if (auto currency = currencies->GetCurrencyData(UnitSkinSource::RowOf(row)->costType1))
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetSkinRankFramePathForUnitSkin(currency->rarity))) rankFrame->SetSprite(sprite);
}

}  // namespace game
