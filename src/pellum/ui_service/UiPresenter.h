#pragma once
// A presenter: a screen of the UI service, a component on the root object of its layout, opened
// and closed in asynchronous processes. Features (further components on the same object derived
// from PresenterFeatureBase) are collected once by Init and told of every stage; a feature that
// is an ITransitionFeature can hold the end of an opening or closing until its own transition
// has finished. The object stays active until the close transitions have ended, so an outro can
// play on it. A presenter or feature destroyed during a wait is tolerated: the steps after the
// wait check that it still exists. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "pellum/ui_service/IUiService.h"

namespace pellum {

class PresenterFeatureBase;
class UiService;

class UiPresenter : public engine::Component {
 public:
  bool IsOpen() const;
  // The task of the current (or last) opening / closing; a completed task before the first.
  engine::Task<> OpenTransitionTask() const;
  engine::Task<> CloseTransitionTask() const;
  const std::string& InstanceAddress() const { return _instanceAddress; }
  const std::vector<engine::Ref<PresenterFeatureBase>>& Features() const { return _features; }

  // ---- within the library ----
  // Binds the presenter to its service and collects its features.
  void Init(IUiService* uiService, const std::string& instanceAddress);
  void InternalOpen();
  void InternalClose(bool destroy);
  // The processes themselves, started (not awaited) by the calls above and by the service.
  engine::Task<> OpenProcessAsync();
  engine::Task<> CloseProcessAsync(bool destroy);

 protected:
  // Asks the service to close this presenter (unloading it with destroy).
  void Close(bool destroy);

  virtual void OnInitialized() {}
  virtual void OnOpened() {}
  virtual void OnClosed() {}
  virtual void OnOpenTransitionCompleted() {}
  virtual void OnCloseTransitionCompleted() {}

 private:
  // The live service, or null once it is gone.
  IUiService* Service() const;
  engine::Task<> WaitForTransitionsAsync(bool opening);

  IUiService* _uiService = nullptr;
  std::weak_ptr<const void> _uiServiceLife;
  std::vector<engine::Ref<PresenterFeatureBase>> _features;
  std::optional<engine::TaskCompletionSource<>> _openTransitionCompletion;
  std::optional<engine::TaskCompletionSource<>> _closeTransitionCompletion;
  std::string _instanceAddress;
};

// A presenter with a data record; every write of Data calls OnSetData, an equal value included.
template <class T>
class UiPresenterWithData : public UiPresenter {
 public:
  const T& Data() const { return _data; }
  void SetData(T data) {
    _data = std::move(data);
    OnSetData();
  }

 protected:
  virtual void OnSetData() {}

 private:
  T _data{};
};

}  // namespace pellum
