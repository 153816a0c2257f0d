/*
 * Turns a JSON group tree into mixer state and computes linear gains from it. The mixer owns that
 * state, which owns the groups, while each group points back weakly, so there is no ownership
 * cycle. Parameters are looked up by name at each Gain call, so a SetFloat shows in the next one.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

// The pointer goes into a vector, so adding a parameter may invalidate it.
detail::MixerState::Parameter* detail::MixerState::Find(std::string_view name) {
  for (auto& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

float AudioMixer::DecibelsToGain(float db) {
  // Written as a negated comparison so that NaN also gives silence. Above the threshold, -20 dB
  // gives 0.1.
  if (!(db > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::Gain() const {
  auto state = _state.lock();
  if (!state) return 1.0f;
  float gain = 1.0f;
  const AudioMixerGroup* g = this;
  // Multiplies gains from this group up to the root: -20 dB here and -20 dB on the parent give
  // 0.01. The guard bounds the walk by the number of groups.
  for (size_t guard = 0; g && guard <= state->groups.size(); ++guard) {
    if (!g->_volumeParameter.empty()) {
      if (auto* p = state->Find(g->_volumeParameter)) gain *= AudioMixer::DecibelsToGain(p->value);
    }
    g = g->_parent >= 0 ? state->groups[static_cast<size_t>(g->_parent)].get() : nullptr;
  }
  return gain;
}

AudioMixer::AudioMixer() : _state(std::make_shared<detail::MixerState>()) {}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::ordered_json& json, std::string& error) {
  if (!json.is_object() || !json.contains("groups") || !json["groups"].is_array() || json["groups"].empty()) {
    error = "a mixer needs a non-empty \"groups\" list";
    return nullptr;
  }
  auto mixer = std::make_shared<AudioMixer>();
  auto& state = *mixer->_state;
  if (json.contains("parameters")) {
    if (!json["parameters"].is_object()) {
      error = "\"parameters\" is not an object";
      return nullptr;
    }
    for (const auto& [name, value] : json["parameters"].items()) {
      if (!value.is_number()) {
        error = "parameter \"" + name + "\" is not a number";
        return nullptr;
      }
      // The value fills both start and current, so ClearFloat can return to it.
      state.parameters.push_back({name, value.get<float>(), value.get<float>()});
    }
  }
  for (const auto& g : json["groups"]) {
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
      error = "a group without a name";
      return nullptr;
    }
    auto group = std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup());
    group->_name = g["name"].get<std::string>();
    group->_state = mixer->_state;
    if (g.contains("volume") && g["volume"].is_string()) {
      group->_volumeParameter = g["volume"].get<std::string>();
      // Listed parameters were read first, so their start values stand; an unlisted one is added
      // at 0 dB, which lets SetFloat find it.
      if (!state.Find(group->_volumeParameter)) state.parameters.push_back({group->_volumeParameter, 0.0f, 0.0f});
    }
    group->_path = group->_name;
    if (g.contains("parent") && g["parent"].is_string()) {
      const std::string parent = g["parent"].get<std::string>();
      // Only groups already added are searched, so a parent's index is lower than its child's and
      // no cycle can form. With duplicate names the latest one wins.
      for (size_t i = 0; i < state.groups.size(); ++i) {
        if (state.groups[i]->_name == parent) group->_parent = static_cast<int32_t>(i);
      }
      if (group->_parent < 0) {
        error = "group \"" + group->_name + "\" names an unknown (or later) parent \"" + parent + "\"";
        return nullptr;
      }
      group->_path = state.groups[static_cast<size_t>(group->_parent)]->_path + "/" + group->_name;
    } else if (!state.groups.empty()) {
      error = "group \"" + group->_name + "\" has no parent; only the first group is the root";
      return nullptr;
    }
    state.groups.push_back(std::move(group));
  }
  return mixer;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  const std::string& root = _state->groups.front()->name();
  for (const auto& g : _state->groups) {
    const std::string& p = g->path();
    const bool all = subPath.empty() || subPath == root;
    // The match must begin at a path segment: "SFX" matches "Master/SFX" because index 6 is a
    // slash, while "FX" does not.
    const bool tail = p.size() >= subPath.size() && p.compare(p.size() - subPath.size(), subPath.size(), subPath) == 0 &&
                      (p.size() == subPath.size() || p[p.size() - subPath.size() - 1] == '/');
    if (all || tail) out.push_back(g);
  }
  return out;
}

// Stores the decibels as given, without clamping; DecibelsToGain applies the silence threshold
// later.
bool AudioMixer::SetFloat(std::string_view name, float value) {
  auto* p = _state->Find(name);
  if (!p) return false;
  p->value = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  auto* p = _state->Find(name);
  // On failure the caller's value is left unchanged.
  if (!p) return false;
  value = p->value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto* p = _state->Find(name);
  if (!p) return false;
  p->value = p->start;
  return true;
}

}  // namespace engine
