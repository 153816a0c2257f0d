// The card screens' look-ups: the frame tints, the type order, the icon paths and the rank badge
// with its fall-back.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

// Badges that exist, by rank; records every path asked for.
struct Badges {
  std::map<int32_t, std::shared_ptr<const engine::Sprite>> byRank;
  // Paths are kept in the order they were asked for, misses included, so a test can check the
  // whole search and not just its result.
  std::vector<std::string> asked;
  // The loader holds a pointer to this object, so the Badges must outlive it. It builds the path
  // of each badge it has and compares, and a path that matches none gives null, as a missing file
  // would.
  CardVisualConfig::SpriteLoader Loader() {
    return [this](std::string_view path) -> CardVisualConfig::SpritePtr {
      asked.emplace_back(path);
      for (const auto& [rank, sprite] : byRank) {
        if (path == CardVisualConfig::GetRankIconPath(rank)) return sprite;
      }
      return nullptr;
    };
  }
  // Every rank gets its own sprite object, so comparing pointers tells which badge was returned.
  void Add(int32_t rank) { byRank[rank] = std::make_shared<engine::Sprite>(rank, 8, 8); }
};

TEST(CardVisualConfigTest, TintsOrdersAndPaths) {
  const engine::Color locked = CardVisualConfig::GetCardColor(ECardType::Chain, true);
  EXPECT_FLOAT_EQ(locked.r, 0.1f);
  EXPECT_FLOAT_EQ(locked.g, 0.3f);
  EXPECT_FLOAT_EQ(locked.b, 0.5f);
  EXPECT_FLOAT_EQ(locked.a, 0.7f);
  const engine::Color normal = CardVisualConfig::GetCardColor(ECardType::Chain, false);
  // One product checks all four channels at once: with none above 1, it is 1 only when each is 1.
  EXPECT_FLOAT_EQ(normal.r * normal.g * normal.b * normal.a, 1.0f);
  // A type outside the enum gets no locked tint, even when locked.
  EXPECT_FLOAT_EQ(CardVisualConfig::GetCardColor(static_cast<ECardType>(9), true).a, 1.0f);
  EXPECT_EQ(CardVisualConfig::GetCardTypeSortOrder(ECardType::Spawn), 0);
  EXPECT_EQ(CardVisualConfig::GetCardTypeSortOrder(ECardType::Combo), 4);
  // Known types run from 0 to 4, so 999 puts an unknown one after them.
  EXPECT_EQ(CardVisualConfig::GetCardTypeSortOrder(static_cast<ECardType>(9)), 999);
  EXPECT_EQ(CardVisualConfig::GetUnitIconPath(EUnitType::Marine), "Sprites/Units/Marine");
  EXPECT_EQ(CardVisualConfig::GetRankIconPath(3), "Sprites/RankIcons/icon_rank3");
}

TEST(CardVisualConfigTest, RankBadgesFallBackOnlyFromFourUp) {
  Badges badges;
  badges.Add(1);
  badges.Add(3);
  badges.Add(5);
  // A negative rank is turned away before the loader is called, which the empty list of paths
  // confirms.
  EXPECT_EQ(CardVisualConfig::LoadRankIcon(-1, badges.Loader()), nullptr);
  EXPECT_TRUE(badges.asked.empty());  // nothing loaded
  EXPECT_EQ(CardVisualConfig::LoadRankIcon(2, badges.Loader()), nullptr);  // 1 exists, no fall-back
  EXPECT_EQ(CardVisualConfig::LoadRankIcon(4, badges.Loader()), badges.byRank[3]);
  badges.asked.clear();
  // Rank 7 tries its own badge, then 4, then 3, and stops at the first that exists. Ranks 5 and 6
  // are skipped even though a badge for 5 is there.
  EXPECT_EQ(CardVisualConfig::LoadRankIcon(7, badges.Loader()), badges.byRank[3]);  // 5 is never a fall-back
  EXPECT_EQ(badges.asked, (std::vector<std::string>{"Sprites/RankIcons/icon_rank7", "Sprites/RankIcons/icon_rank4",
                                                    "Sprites/RankIcons/icon_rank3"}));
}

class CardRankIconTest : public support::EngineTest {};

TEST_F(CardRankIconTest, TheBadgeIsShownOrTheImageHidden) {
  Badges badges;
  badges.Add(2);
  auto* image = engine::GameObject::Create("Rank")->AddComponent<engine::Image>();
  CardVisualConfig::SetRankIcon(image, 2, badges.Loader());
  EXPECT_EQ(image->sprite(), badges.byRank[2]);
  EXPECT_TRUE(image->gameObject()->activeSelf());
  // Rank 3 has no badge here and is below four, so there is no fall-back and the image's object is
  // switched off.
  CardVisualConfig::SetRankIcon(image, 3, badges.Loader());
  EXPECT_FALSE(image->gameObject()->activeSelf());
  EXPECT_EQ(image->sprite(), badges.byRank[2]);  // left as it was
  // A null image is accepted and nothing happens; the test passes by getting past this call.
  CardVisualConfig::SetRankIcon(nullptr, 2, badges.Loader());
}

}  // namespace
}  // namespace game
