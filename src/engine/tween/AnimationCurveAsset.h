#pragma once
// A curve kept as data: its keys (time, value, in and out tangents, evaluated by AnimationCurve's
// Hermite interpolation) in the JSON record form
//   {"animationCurve":{"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0}, ...]}}
// and the data asset that holds one such curve. A curve without keys evaluates to 0; a key
// missing a member keeps that member's default (0). The asset joins the database as a JSON data
// asset: AssetDatabase::RegisterJsonDataAsset<AnimationCurveAsset, AnimationCurveAssetData>().

#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tween/Ease.h"
#include "engine/util/Json.h"

namespace engine {

struct CurveKeyData {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  VORDAN_JSON_FIELDS(CurveKeyData, time, value, inTangent, outTangent)
};

struct AnimationCurveData {
  std::vector<CurveKeyData> keys;
  VORDAN_JSON_FIELDS(AnimationCurveData, keys)

  bool HasKeys() const { return !keys.empty(); }
  AnimationCurve ToCurve() const {
    std::vector<CurveKey> converted;
    converted.reserve(keys.size());
    for (const CurveKeyData& key : keys) converted.push_back({key.time, key.value, key.inTangent, key.outTangent});
    return AnimationCurve(std::move(converted));
  }
};

struct AnimationCurveAssetData {
  AnimationCurveData animationCurve;
  VORDAN_JSON_FIELDS(AnimationCurveAssetData, animationCurve)
};

class AnimationCurveAsset final : public DataAsset, public AnimationCurveAssetData {
 public:
  AnimationCurve Curve() const { return animationCurve.ToCurve(); }
};

}  // namespace engine
