#pragma once
// A mixer asset: named groups in a tree (each sends to its parent, the root to the output) and
// exposed parameters in decibels. A group's volume parameter sets its gain; a sound's output
// gain is the product over its group and every group above it. -80 dB or less is silence,
// 0 dB unity. Loaded from JSON by path (the game's mixers live under "Audio/Mixers/"):
//
//   {"groups": [{"name": "Master", "volume": "MasterVolume"},
//               {"name": "SFX", "parent": "Master", "volume": "SFXVolume"}],
//    "parameters": {"MasterVolume": 0, "SFXVolume": 0}}
//
// A group's "volume" names its parameter (none: always 0 dB); "parameters" gives start values
// (0 dB where not listed). Groups are shared with the sources that use them; a group that
// outlives its mixer passes sound at unity gain.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class AudioMixer;

namespace detail {
struct MixerState;
}

class AudioMixerGroup {
 public:
  const std::string& name() const { return _name; }
  // "Master/SFX": the names from the root down.
  const std::string& path() const { return _path; }
  // Linear gain of this group and every group above it (0 when any is at -80 dB or less).
  float Gain() const;

 private:
  friend class AudioMixer;
  std::string _name;
  std::string _path;
  std::string _volumeParameter;
  int32_t _parent = -1;
  std::weak_ptr<detail::MixerState> _state;
};

class AudioMixer final : public Asset {
 public:
  static constexpr float kSilentDecibels = -80.0f;

  AudioMixer();
  // The mixer of a JSON document, or null with the reason.
  static std::shared_ptr<AudioMixer> FromJson(const nlohmann::ordered_json& json, std::string& error);

  // Groups whose path ends with, or equals, the sub-path ("" or "Master": all groups under
  // the root), in declaration order.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
  // Sets an exposed parameter (dB); false when the mixer has none of that name.
  bool SetFloat(std::string_view name, float value);
  // Reads a parameter; false when there is none of that name.
  bool GetFloat(std::string_view name, float& value) const;
  // Back to the start value.
  bool ClearFloat(std::string_view name);

  static float DecibelsToGain(float db);

 private:
  std::shared_ptr<detail::MixerState> _state;
};

namespace detail {
struct MixerState {
  struct Parameter {
    std::string name;
    float start = 0.0f;
    float value = 0.0f;
  };
  std::vector<Parameter> parameters;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups;
  Parameter* Find(std::string_view name);
};
}  // namespace detail

}  // namespace engine
