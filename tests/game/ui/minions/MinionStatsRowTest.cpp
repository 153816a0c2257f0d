// A minion's battle statistics row over the shipped minion table: an owned minion's stars and
// rarity from its record, a rented one's flag, single star and table rarity, and the two number
// forms of damage and damage per second.

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/minions/MinionScreenFixture.h"
#include "game/ui/widgets/units/MinionStatsDisplayComponent.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace {

using game::MinionStatsDisplayComponent;

// Each test builds a row from its template with Row, feeds it a minion id and a Stats object
// through Setup, and reads the row's own widgets back. Row registers the widget templates before
// it instantiates one and gives null when that fails. The two number formats are also checked
// directly through the static formatters, without a row.
class MinionStatsRowTest : public test_ui::MinionScreenTest {
 protected:
  MinionStatsDisplayComponent* Row() {
    game::UnitWidgetTemplates::RegisterAll();
    engine::GameObject* go = engine::Object::Instantiate(game::UnitWidgetTemplates::MINION_STATS_PATH, Canvas(game::eUIPosition::UI));
    return go != nullptr ? go->GetComponent<MinionStatsDisplayComponent>() : nullptr;
  }
  // Compares sprites with the row's own filled-star sprite, so the count comes from what the stars
  // show and not from a rank.
  static int32_t FilledStars(const MinionStatsDisplayComponent& row) {
    int32_t filled = 0;
    for (const auto& star : row._starImages)
      if (star->sprite() == row._filledStarSprite) ++filled;
    return filled;
  }
  static std::shared_ptr<game::MinionDamageStats> Stats(int32_t id, float total, float dps) {
    auto stats = std::make_shared<game::MinionDamageStats>(id);
    stats->TotalDamage = total;
    stats->DamagePerSecond = dps;
    return stats;
  }
};

TEST_F(MinionStatsRowTest, AnOwnedMinionShowsItsRecordAndARentedOneItsTableRarityAndOneStar) {
  const auto data = minions->GetAllMinionData().front();
  const int32_t id = data->id;
  // Unlocking comes first, because the test then needs a save record to write its rank and rarity
  // into.
  minions->ForceUnlockMinion(id);
  game::MinionSaveData* record = minions->GetMinionSaveData(id);
  ASSERT_NE(record, nullptr);
  record->currentRank = 2;
  record->currentRarity = game::EMinionRarity::Legendary;

  MinionStatsDisplayComponent* owned = Row();
  ASSERT_NE(owned, nullptr);
  ASSERT_EQ(owned->_starImages.size(), 4u);
  // The two values swap places in the rented row below, so both fields meet a large and a small
  // number: 1234567 / 1000000 is 1.23, shown as 1.2M.
  owned->Setup(id, Stats(id, 1234567.0f, 999.6f));
  EXPECT_FALSE(owned->_rentalFlag->activeSelf());
  EXPECT_EQ(FilledStars(*owned), 3) << "rank 2 fills three stars";
  EXPECT_EQ(owned->_rarityBackground->sprite(), game::ResourceUtility::GetMinionBGImage(game::EMinionRarity::Legendary));
  EXPECT_NE(owned->_minionIcon->sprite(), nullptr);
  EXPECT_EQ(owned->_totalDamageText->text(), "1.2M");
  EXPECT_EQ(owned->_dpsText->text(), "999.6");

  MinionStatsDisplayComponent* rented = Row();
  // The record still holds rank 2 here, so one filled star instead of three shows that a rental
  // does not take its stars from it.
  rented->Setup(id, Stats(id, 999.6f, 1234567.0f), true);
  EXPECT_TRUE(rented->_rentalFlag->activeSelf());
  EXPECT_EQ(FilledStars(*rented), 1);
  EXPECT_EQ(rented->_rarityBackground->sprite(), game::ResourceUtility::GetMinionBGImage(data->minionRarity));
  EXPECT_EQ(rented->_totalDamageText->text(), "1000");
  EXPECT_EQ(rented->_dpsText->text(), "1.2M");
}

TEST_F(MinionStatsRowTest, DamageAndRateReadInShortNumbers) {
  const struct {
    float value;
    const char* damage;
    const char* dps;
  } cases[] = {
      {0.0f, "0", "0.0"},           {999.6f, "1000", "999.6"},      {1000.0f, "1.0K", "1.0K"},
      {1234567.0f, "1.2M", "1.2M"}, {2500000000.0f, "2.5B", "2.5B"},
  };
  for (const auto& c : cases) {
    // 999.6 pins the order of steps: the suffix is chosen from the raw value, which is below 1000,
    // so damage rounds to 1000 and not to 1.0K.
    EXPECT_EQ(MinionStatsDisplayComponent::FormatDamage(c.value), c.damage) << c.value;
    EXPECT_EQ(MinionStatsDisplayComponent::FormatDPS(c.value), c.dps) << c.value;
  }
}

}  // namespace
