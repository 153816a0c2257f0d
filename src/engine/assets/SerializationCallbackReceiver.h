#pragma once
// An asset that takes part in its own loading: the asset database runs OnAfterDeserialize once a
// loader has decoded the asset from its file (name and path set), before anyone receives it, so
// the asset can build what it derives from its stored fields (a lookup map from a list).
// OnBeforeSerialize belongs to writing an asset's stored form, which the game never does.
// A failure of OnAfterDeserialize is logged and the asset is not loaded.

namespace engine {

class ISerializationCallbackReceiver {
 public:
  virtual ~ISerializationCallbackReceiver() = default;
  virtual void OnBeforeSerialize() = 0;
  virtual void OnAfterDeserialize() = 0;
};

}  // namespace engine
