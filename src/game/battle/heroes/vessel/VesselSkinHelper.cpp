/*
 * Switches a vessel's visuals to match a skin id, and gathers and stops its sounds. The default
 * visual and the skin list are handled separately, so either may be missing.
 */
#include "game/battle/heroes/vessel/VesselSkinHelper.h"

namespace game {

namespace {

void VesselSkinSetActive(engine::GameObject& object, bool active) {
  if (object.activeSelf() != active) object.SetActive(active);
}

}  // namespace

engine::GameObject* VesselSkinHelper::ApplySkinVisual(engine::GameObject* defaultVisual, const std::vector<VesselSkinVisual>* skinVisuals,
                                                      const std::optional<std::string>& skinId) {
  // An empty id counts as no id.
  const bool useDefault = !skinId.has_value() || skinId->empty();
  engine::GameObject* shown = nullptr;
  if (defaultVisual != nullptr) {
    VesselSkinSetActive(*defaultVisual, useDefault);
    if (useDefault) shown = defaultVisual;
  }
  if (skinVisuals == nullptr) return shown;
  for (const VesselSkinVisual& entry : *skinVisuals) {
    engine::GameObject* visual = entry.visualObject.Get();
    if (visual == nullptr) continue;
    // The useDefault test must come first: it keeps an absent skinId from being dereferenced.
    const bool active = !useDefault && entry.skinId == *skinId;
    VesselSkinSetActive(*visual, active);
    // The loop goes on after a match, because later visuals still have to be switched off.
    if (active) shown = visual;
  }
  return shown;
}

std::vector<engine::Ref<engine::AudioSource>> VesselSkinHelper::CollectAudioSources(engine::GameObject& object) {
  std::vector<engine::Ref<engine::AudioSource>> sources;
  for (engine::AudioSource* source : object.GetComponentsInChildren<engine::AudioSource>(true)) sources.emplace_back(source);
  return sources;
}

void VesselSkinHelper::StopPlayingSounds(const std::vector<engine::Ref<engine::AudioSource>>& sources) {
  for (const engine::Ref<engine::AudioSource>& source : sources) {
    // Sources are looked up again through their references, and those that give null are skipped.
    if (engine::AudioSource* playing = source.Get(); playing != nullptr && playing->isPlaying()) playing->Stop();
  }
}

}  // namespace game
