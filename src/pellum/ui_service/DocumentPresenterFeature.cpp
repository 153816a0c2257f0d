/*
 * Passes the panel attachment of the document's root element on to listeners. Initialization and
 * each opening hook the root's attach event if that is not yet done, then notify at once when the
 * root is already attached; later attachments arrive through the hook.
 */
#include "pellum/ui_service/DocumentPresenterFeature.h"

namespace pellum {

void DocumentPresenterFeature::Awake() {
  if (!_document) _document.Reset(GetComponent<engine::UIDocument>());
}

engine::VisualElement* DocumentPresenterFeature::Root() const {
  engine::UIDocument* document = _document.Get();
  return document ? document->rootVisualElement() : nullptr;
}

engine::EventHandle DocumentPresenterFeature::AddVisualTreeAttachedListener(Listener callback) {
  if (!callback) return 0;
  // The original is moved into the event, so the immediate call below needs a copy.
  Listener call = callback;
  const engine::EventHandle id = _onVisualTreeReady.Add(std::move(callback));
  engine::VisualElement* root = Root();
  if (root != nullptr && root->IsAttachedToPanel()) call(root);
  return id;
}

void DocumentPresenterFeature::RemoveVisualTreeAttachedListener(engine::EventHandle listener) {
  if (listener != 0) _onVisualTreeReady.Remove(listener);
}

void DocumentPresenterFeature::OnPresenterInitialized(UiPresenter* presenter) {
  PresenterFeatureBase::OnPresenterInitialized(presenter);
  RegisterPanelCallback();
  TryNotify();
}

void DocumentPresenterFeature::OnPresenterOpened() {
  RegisterPanelCallback();
  TryNotify();
}

void DocumentPresenterFeature::RegisterPanelCallback() {
  engine::VisualElement* root = Root();
  // The flag keeps repeated openings from adding a second hook, which would notify listeners twice
  // per attachment. While there is no root it stays false, so the next opening tries again.
  if (_callbacksRegistered || root == nullptr) return;
  _panelCallback = root->onAttachToPanel.Add(this, &DocumentPresenterFeature::OnAttachToPanel);
  _callbacksRegistered = true;
}

void DocumentPresenterFeature::TryNotify() {
  engine::VisualElement* root = Root();
  if (root != nullptr && root->IsAttachedToPanel()) _onVisualTreeReady.Invoke(root);
}

void DocumentPresenterFeature::OnAttachToPanel(engine::VisualElement*) { TryNotify(); }

void DocumentPresenterFeature::OnDestroy() {
  _onVisualTreeReady.Clear();
  if (_callbacksRegistered) {
    // The hook is bound to this component, so a root that lives on must not keep it.
    if (engine::VisualElement* root = Root()) root->onAttachToPanel.Remove(_panelCallback);
    _callbacksRegistered = false;
  }
}

}  // namespace pellum
