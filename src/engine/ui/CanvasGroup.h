#pragma once
// Alpha, interactability and raycast blocking for an element and everything below it. The
// effective values combine every group from the element up to the canvas (alpha multiplies,
// the flags must all be set) and stop at a group that ignores its parents.

#include "engine/object/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool interactable() const { return _interactable; }
  // The selectables below re-evaluate their visual state.
  void SetInteractable(bool value);
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

  // Combined over the enabled groups on the object and its ancestors.
  static float EffectiveAlpha(const GameObject* go);
  static bool EffectiveInteractable(const GameObject* go);
  static bool EffectiveBlocksRaycasts(const GameObject* go);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
