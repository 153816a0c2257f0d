#pragma once
// Behaviour added to a presenter: a component on the presenter's object that the presenter
// collects once (Init) and tells of each stage of opening and closing. A feature that is also an
// ITransitionFeature holds the end of an opening or closing until its transition task completes.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "pellum/ui_service/UiPresenter.h"

namespace pellum {


class PresenterFeatureBase : public engine::Component {
 public:
  virtual void OnPresenterInitialized(UiPresenter* presenter) { _presenter.Reset(presenter); }
  virtual void OnPresenterOpening() {}
  virtual void OnPresenterOpened() {}
  virtual void OnPresenterClosing() {}
  virtual void OnPresenterClosed() {}

 protected:
  UiPresenter* Presenter() const { return _presenter.Get(); }

 private:
  engine::Ref<UiPresenter> _presenter;
};

class ITransitionFeature {
 public:
  virtual ~ITransitionFeature() = default;
  virtual engine::Task<> OpenTransitionTask() const = 0;
  virtual engine::Task<> CloseTransitionTask() const = 0;
};

}  // namespace pellum
