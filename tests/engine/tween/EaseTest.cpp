/*
 * Checks easing functions and keyframe curves against values worked out by hand. The ease tests
 * evaluate single times and then sweep the whole enum for its shared end points. The curve tests
 * use ready-made shapes, keys added by hand, and keys read from JSON, which go through a data
 * record and ToCurve before they are evaluated.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/AnimationCurveAsset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownValues) {
  // InOutQuad shows how the halves mirror: 2 * 0.25^2 = 0.125 at 0.25, and 1 - 0.125 = 0.875 at
  // 0.75. The back eases leave the 0 to 1 range on purpose, and OutBack is 1 minus InBack at the
  // mirrored time: 1 + 0.0876975.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Relies on the enum values being contiguous from Linear to InOutBounce; an ease placed outside
  // that range would not be tested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.5f), 1.0f, 1e-5f) << e << " clamps beyond the end";
  }
}

TEST(Ease, ElasticOvershootsAndSettles) {
  float maxValue = 0.0f;
  // Samples 0.01 to 0.99, leaving out the ends, where the value is fixed at 0 and 1.
  for (int i = 1; i < 100; ++i) maxValue = std::max(maxValue, Evaluate(Ease::OutElastic, i / 100.0f));
  EXPECT_GT(maxValue, 1.0f);
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.99f), 1.0f, 0.01f);
  EXPECT_LT(Evaluate(Ease::InElastic, 0.9f), 0.0f + 1.0f);
}

TEST(AnimationCurve, HermiteBetweenKeysAndFlatOutside) {
  const auto linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  // The slope is 4 / 2 = 2, so time 0.5 gives 1. Outside the keys the nearest end value holds.
  EXPECT_NEAR(linear.Evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(-1.0f), 0.0f, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(3.0f), 4.0f, 1e-5f);

  const auto smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
  // With t = 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3t^2 - 2t^3

  // Keys go in out of order, so the front key has time 0 only if AddKey keeps them sorted.
  AnimationCurve keys;
  keys.AddKey({1.0f, 10.0f, 0.0f, 0.0f});
  keys.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
  keys.AddKey({2.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(keys.Evaluate(1.0f), 10.0f, 1e-5f);
  EXPECT_EQ(keys.Keys().front().time, 0.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, TheDataFormReadsKeysWithTangentsAndEvaluatesAsTheCurve) {
  json::JsonError error;
  const auto record = json::FromJsonText<AnimationCurveAssetData>(
      R"({"animationCurve":{"keys":[{"time":1,"value":3,"inTangent":0,"outTangent":0},
                                    {"time":0,"value":1,"outTangent":4}]}})",
      &error);
  ASSERT_TRUE(record.has_value()) << error.ToString();
  const AnimationCurve curve = record->animationCurve.ToCurve();
  ASSERT_EQ(curve.Keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0.0f) << "keys sorted by time";
  EXPECT_FLOAT_EQ(curve.Keys()[0].inTangent, 0.0f) << "a missing member keeps its default";
  // The first key's out tangent of 4 has no effect before it: the curve stays flat at 1 and does
  // not extrapolate.
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 3.0f);
  // Hermite at the middle: (v0 + v1) / 2 + (m0 - m1) / 8 with m0 = 4, m1 = 0.
  EXPECT_NEAR(curve.Evaluate(0.5f), 2.5f, 1e-5f);
  // No keys: the curve answers 0 everywhere.
  const auto empty = json::FromJsonText<AnimationCurveAssetData>(R"({"animationCurve":{"keys":[]}})");
  ASSERT_TRUE(empty.has_value());
  EXPECT_FALSE(empty->animationCurve.HasKeys());
  EXPECT_FLOAT_EQ(empty->animationCurve.ToCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace engine
