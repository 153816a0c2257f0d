#pragma once

namespace pellum {

// Marker base of every broker record. The broker's typed operations accept only types derived
// from it; delivery matches the exact static type named at the call.
struct IMessage {};

}  // namespace pellum
