#pragma once
// What the Ark manager hands its services: the Ark record getter (the manager's current record
// at the moment of the call, or none) and the save request. The manager stays the record's only
// owner; a service keeps the getter, never the record.

#include <functional>

#include "game/save/SaveRecords.h"

namespace game {

using ArkSaveGetter = std::function<ArkSaveDataType*()>;
using ArkSaveRequest = std::function<void()>;

}  // namespace game
