#pragma once
// The looks of the Vessel's vessels under a unit skin. Each vessel template holds a default visual
// and a list of visuals, one per skin id (child objects of the vessel). Showing an id shows
// exactly the visual of that id; no id (none equipped, or Ark mode) shows the default; an id
// without a visual shows nothing. Active flags change only where they differ. The vessels also
// collect their sound sources once, at creation, to stop the playing ones when their effects go
// off. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

struct VesselSkinVisual {
  std::string skinId;
  engine::Ref<engine::GameObject> visualObject;
};

class VesselSkinHelper {
 public:
  // The visual now shown: the last one matching the id, the default for no id, else null. A null
  // list only switches the default.
  static engine::GameObject* ApplySkinVisual(engine::GameObject* defaultVisual, const std::vector<VesselSkinVisual>* skinVisuals,
                                             const std::optional<std::string>& skinId);
  // The sound sources of the object and its children, inactive ones included.
  static std::vector<engine::Ref<engine::AudioSource>> CollectAudioSources(engine::GameObject& object);
  // Stops every source of the list that is playing.
  static void StopPlayingSounds(const std::vector<engine::Ref<engine::AudioSource>>& sources);
};

}  // namespace game
