#pragma once
// A presenter feature that tells listeners when the presenter's UI document is attached to its
// panel and ready: at once for a listener added while it is attached, and again at every later
// attachment and opening.

#include <functional>

#include "engine/object/Ref.h"
#include "engine/ui/UIDocument.h"
#include "engine/util/Event.h"
#include "pellum/ui_service/PresenterFeatureBase.h"

namespace pellum {

class DocumentPresenterFeature : public PresenterFeatureBase {
 public:
  using Listener = std::function<void(engine::VisualElement*)>;

  // The document; when unset, the one on the same object is taken at creation.
  engine::Ref<engine::UIDocument> _document;

  engine::UIDocument* Document() const { return _document.Get(); }
  engine::VisualElement* Root() const;

  // Returns an id for RemoveVisualTreeAttachedListener; 0 (nothing added) for an empty callback.
  engine::EventHandle AddVisualTreeAttachedListener(Listener callback);
  void RemoveVisualTreeAttachedListener(engine::EventHandle listener);

  void OnPresenterInitialized(UiPresenter* presenter) override;
  void OnPresenterOpened() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RegisterPanelCallback();
  void TryNotify();
  void OnAttachToPanel(engine::VisualElement* element);

  engine::Event<engine::VisualElement*> _onVisualTreeReady;
  bool _callbacksRegistered = false;
  engine::EventHandle _panelCallback = 0;
};

}  // namespace pellum
