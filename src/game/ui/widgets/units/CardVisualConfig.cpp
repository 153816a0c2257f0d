/*
 * Answers look-ups for card tints, sort order and rank badges. Tints and order come from one
 * table; badges go through a loader function, and the overloads without one pass in
 * ResourceUtility, so the fall-back logic exists once and works with either.
 */
#include "game/ui/widgets/units/CardVisualConfig.h"

#include <algorithm>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

namespace {
struct CardTypeLook {
  engine::Color normal;
  engine::Color locked;
  int32_t sortOrder;
};

const std::map<ECardType, CardTypeLook>& Looks() {
  // Built on the first call and shared by the later ones. A new card type needs a row here, or it
  // gets the defaults of the two getters.
  static const std::map<ECardType, CardTypeLook> looks{
      {ECardType::Spawn, {engine::Color(1, 1, 1, 1), engine::Color(0.3f, 0.5f, 0.3f, 0.7f), 0}},
      {ECardType::Common, {engine::Color(1, 1, 1, 1), engine::Color(0.5f, 0.5f, 0.5f, 0.7f), 1}},
      {ECardType::Chain, {engine::Color(1, 1, 1, 1), engine::Color(0.1f, 0.3f, 0.5f, 0.7f), 2}},
      {ECardType::Promotion, {engine::Color(1, 1, 1, 1), engine::Color(0.4f, 0.2f, 0.5f, 0.7f), 3}},
      {ECardType::Combo, {engine::Color(1, 1, 1, 1), engine::Color(0.5f, 0.3f, 0.1f, 0.7f), 4}},
  };
  return looks;
}
}  // namespace

engine::Color CardVisualConfig::GetCardColor(ECardType cardType, bool isLocked) {
  auto it = Looks().find(cardType);
  if (it == Looks().end()) return engine::Color::White();
  return isLocked ? it->second.locked : it->second.normal;
}

int32_t CardVisualConfig::GetCardTypeSortOrder(ECardType cardType) {
  auto it = Looks().find(cardType);
  return it == Looks().end() ? 999 : it->second.sortOrder;
}

CardVisualConfig::SpritePtr CardVisualConfig::LoadRankIcon(int32_t rank) {
  return LoadRankIcon(rank, [](std::string_view path) { return ResourceUtility::LoadSprite(path); });
}

CardVisualConfig::SpritePtr CardVisualConfig::LoadRankIcon(int32_t rank, const SpriteLoader& load) {
  if (rank < 0) return nullptr;
  if (SpritePtr sprite = load(GetRankIconPath(rank))) return sprite;
  if (rank < 4) return nullptr;
  // The rank's own icon has failed by now, so the search starts below it. The cap of 5 makes rank
  // 9 go on with 4, 3, 2, 1 without trying 8 to 5.
  for (int32_t r = std::min(rank, 5) - 1; r >= 1; --r) {
    if (SpritePtr sprite = load(GetRankIconPath(r))) return sprite;
  }
  return nullptr;
}

void CardVisualConfig::SetRankIcon(engine::Image* rankIconImage, int32_t rank) {
  SetRankIcon(rankIconImage, rank, [](std::string_view path) { return ResourceUtility::LoadSprite(path); });
}

void CardVisualConfig::SetRankIcon(engine::Image* rankIconImage, int32_t rank, const SpriteLoader& load) {
  if (rankIconImage == nullptr) return;
  SpritePtr sprite = LoadRankIcon(rank, load);
  if (sprite != nullptr) {
    rankIconImage->SetSprite(sprite);
    // Shows the object again, since an earlier call without a badge may have hidden it.
    rankIconImage->gameObject()->SetActive(true);
  } else {
    rankIconImage->gameObject()->SetActive(false);
  }
}

}  // namespace game
