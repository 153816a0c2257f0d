#pragma once
// Keeps cancellation sources per named group on one scene object and cancels them when the
// object is disabled or destroyed, as each source's flags ask.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tasks/Cancellation.h"

namespace game {

class CTSContainer : public engine::Component {
 public:
  enum class CancelFlags : uint8_t { None = 0, Destroy = 1, Disable = 2, All = 3 };

  // The object's container, added when missing.
  static CTSContainer* Get(engine::GameObject* gameObject);

  // A new source registered with its flags in the group (created when new).
  engine::CancellationTokenSource GetCTS(CancelFlags flags, const std::string& group);
  engine::CancellationToken GetCT(CancelFlags flags, const std::string& group);

  // Cancels the group's sources whose flags hold every requested bit and releases them; false
  // when there is no such group.
  bool Stop(CancelFlags flags, const std::string& group);
  void StopAll(CancelFlags flags);

  // Sources registered in a group and not yet released.
  std::size_t CountIn(const std::string& group) const;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using Entry = std::pair<engine::CancellationTokenSource, CancelFlags>;
  std::map<std::string, std::vector<Entry>> tokenMap;
};

}  // namespace game
