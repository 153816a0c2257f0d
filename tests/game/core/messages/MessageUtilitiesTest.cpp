/*
 * Checks the conversions and limits behind small message helpers, mostly by looping over a local
 * table of inputs and expected results and streaming the input into the failure text. Reward ids
 * are converted to text and back, audio values are sent through both ways of filling a message,
 * and icon paths are asked for with values outside the enum as well. The timestamp test needs the
 * engine fixture, because its result depends on the frames run and the time scale set before the
 * message is filled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/core/messages/AudioMessages.h"
#include "game/core/messages/EDebuffTypeComparer.h"
#include "game/core/messages/EFreeRewardIdExtensions.h"
#include "game/core/messages/HeroUpgradeParameterExtensions.h"
#include "support/EngineFixture.h"

namespace {

using game::EFreeRewardId;
using game::EFreeRewardIdExtensions;

// Ids without a text and values outside the enum, such as 99, both give the empty string, so an
// empty result does not tell a caller which of the two it had.
TEST(EFreeRewardIdExtensions, ToStringIdGivesTheTextIdOrEmpty) {
  const struct {
    EFreeRewardId id;
    std::string text;
  } cases[] = {
      {EFreeRewardId::None, ""},
      {EFreeRewardId::FirstPurchaseBenefit, "first_purchase_benefit"},
      {EFreeRewardId::ShopDailyDailyFreeGem, "shop_daily_free_gem"},
      {EFreeRewardId::ShopTimeDailyFreeGem1, ""},
      {EFreeRewardId::ShopTimeDailyFreeGem2, ""},
      {EFreeRewardId::ShopTimeDailyFreeGem3, ""},
      {static_cast<EFreeRewardId>(99), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EFreeRewardIdExtensions::ToStringId(c.id), c.text) << static_cast<int>(c.id);
  }
}

// Three spellings lead to the daily gem id, but the whole string has to match: a leading space, a
// shortened text, a numbered variant or the enum member's own name all end at None.
TEST(EFreeRewardIdExtensions, ParseIgnoresCaseAndFallsBackToNone) {
  const struct {
    std::string text;
    EFreeRewardId id;
  } cases[] = {
      {"first_purchase_benefit", EFreeRewardId::FirstPurchaseBenefit},
      {"FIRST_Purchase_Benefit", EFreeRewardId::FirstPurchaseBenefit},
      {"shop_daily_free_gem", EFreeRewardId::ShopDailyDailyFreeGem},
      {"shop_daily_daily_free_gem", EFreeRewardId::ShopDailyDailyFreeGem},
      {"SHOP_TIME_DAILY_FREE_GEM", EFreeRewardId::ShopDailyDailyFreeGem},
      {"", EFreeRewardId::None},
      {"shop_time_daily_free_gem1", EFreeRewardId::None},
      {"first_purchase", EFreeRewardId::None},
      {" first_purchase_benefit", EFreeRewardId::None},
      {"ShopDailyDailyFreeGem", EFreeRewardId::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EFreeRewardIdExtensions::Parse(c.text), c.id) << '"' << c.text << '"';
  }
}

// Walks the map itself, so an entry added there is tested without a change here and fails until
// Parse knows its text.
TEST(EFreeRewardIdExtensions, EveryTextIdParsesBackToItsId) {
  for (const auto& [id, text] : EFreeRewardIdExtensions::EnumToString()) {
    EXPECT_EQ(EFreeRewardIdExtensions::Parse(text), id) << text;
  }
}

// Volume is held to 0..1 and pitch to 0.1..3, so 0.09 passes as a volume but is raised to 0.1 as a
// pitch. NaN must end at the lower bound: comparisons with NaN are false, so a plain clamp would
// let it through.
TEST(AudioPlayData, VolumeAndPitchAreLimitedToTheirRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float volume, pitch;
    float expectedVolume, expectedPitch;
  } cases[] = {
      {1.5f, 0.0f, 1.0f, 0.1f},  {-0.2f, 5.0f, 0.0f, 3.0f}, {0.4f, 1.2f, 0.4f, 1.2f},
      {0.0f, 0.1f, 0.0f, 0.1f},  {1.0f, 3.0f, 1.0f, 3.0f},  {0.09f, 0.09f, 0.09f, 0.1f},
      {inf, inf, 1.0f, 3.0f},    {-inf, -inf, 0.0f, 0.1f},  {nan, nan, 0.0f, 0.1f},
  };
  for (const auto& c : cases) {
    const game::PlaySFXMessage built("Sfx/Hit", c.volume, c.pitch, false);
    EXPECT_FLOAT_EQ(built.Volume, c.expectedVolume) << c.volume;
    EXPECT_FLOAT_EQ(built.Pitch, c.expectedPitch) << c.pitch;

    // This object starts without values, so the limits seen below can come only from UpdateValues
    // and not from a constructor that already applied them.
    game::PlaySFXUnscaledMessage refilled;
    refilled.UpdateValues("Sfx/Hit", c.volume, c.pitch, true, game::AudioPlayData::AUDIO_TYPE_SFX);
    EXPECT_FLOAT_EQ(refilled.Volume, c.expectedVolume) << c.volume;
    EXPECT_FLOAT_EQ(refilled.Pitch, c.expectedPitch) << c.pitch;
  }
}

class AudioPlayDataStamp : public support::EngineTest {};

TEST_F(AudioPlayDataStamp, ConstructionStoresUnstampedAndRefillStampsTheGameTime) {
  // Five frames of 0.5 s bring the game time to 2.5; the two frames at time scale 0 add nothing,
  // where unscaled time would reach 3.5.
  RunFrames(5, 0.5f);
  clock().SetTimeScale(0.0f);
  RunFrames(2, 0.5f);  // stopped time does not advance the stamp

  const game::PlaySFXMessage built("Sfx/Coin", 0.5f, 1.0f, true);
  EXPECT_EQ(built.AudioPath, "Sfx/Coin");
  EXPECT_TRUE(built.Loop);
  EXPECT_EQ(built.AudioType, "SFX");
  // The clock already stands at 2.5 here, so zero shows that the constructor does not read it.
  EXPECT_EQ(built.Timestamp, 0.0f);

  game::PlayBGMMessage music("Bgm/Lobby", 0.8f, 1.0f, true, "BGM");
  music.UpdateValues("Bgm/Battle", 0.3f, 1.5f, false, "BGM");
  EXPECT_EQ(music.AudioPath, "Bgm/Battle");
  EXPECT_FALSE(music.Loop);
  EXPECT_FLOAT_EQ(music.Timestamp, 2.5f);
}

// None and the cast values 6 and -1 give an empty path instead of one built from a number.
TEST(HeroUpgradeParameterExtensions, GetIconPathNamesTheIconOrIsEmpty) {
  using P = game::EHeroUpgradeParameter;
  const struct {
    P parameter;
    std::string path;
  } cases[] = {
      {P::Damage, "Sprites/UI/Icons/Damage"},
      {P::CriticalRate, "Sprites/UI/Icons/CriticalRate"},
      {P::CriticalDamage, "Sprites/UI/Icons/CriticalDamage"},
      {P::SteampackDamage, "Sprites/UI/Icons/SteampackDamage"},
      {P::SteampackCritRate, "Sprites/UI/Icons/SteampackCritRate"},
      {P::None, ""},
      {static_cast<P>(6), ""},
      {static_cast<P>(-1), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::HeroUpgradeParameterExtensions::GetIconPath(c.parameter), c.path)
        << static_cast<int>(c.parameter);
  }
}

}  // namespace
