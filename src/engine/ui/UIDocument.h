#pragma once
// A retained UI document: a component holding the root of a tree of visual elements, attached to
// the screen's panel while the component is enabled. Listeners hear of each attachment through
// the root's onAttachToPanel event.

#include <memory>

#include "engine/object/Component.h"
#include "engine/util/Event.h"

namespace engine {

class VisualElement {
 public:
  bool IsAttachedToPanel() const { return _attached; }
  // Raised with the element each time it is attached to a panel.
  Event<VisualElement*> onAttachToPanel;
  // Raised with the element each time it leaves its panel.
  Event<VisualElement*> onDetachFromPanel;

  void AttachToPanel();
  void DetachFromPanel();

 private:
  bool _attached = false;
};

class UIDocument : public Component {
 public:
  UIDocument() : _root(std::make_unique<VisualElement>()) {}
  VisualElement* rootVisualElement() const { return _root.get(); }

 protected:
  void OnEnable() override { _root->AttachToPanel(); }
  void OnDisable() override { _root->DetachFromPanel(); }

 private:
  std::unique_ptr<VisualElement> _root;
};

}  // namespace engine
