#pragma once
// A screen whose template lists effects for nine occasions (start, click, pointer down, up,
// enter, exit, opening, closing and an explicit trigger). The effects of one list play one
// after another; the opening effects run before OpenedAsync, the closing effects before the UI
// manager hides the screen.

#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Template.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIBehaviors.h"

namespace game {

class UIAnimation : public UIBase {
 public:
  // An effect template instantiated at the object's position on every play, or none.
  std::shared_ptr<const engine::GameObjectTemplate> spawnVFX;

  std::vector<BehaviorFactoryData> OnStartBehaviorFactoryList;
  std::vector<BehaviorFactoryData> OnClickBehaviorFactoryList;
  std::vector<BehaviorFactoryData> OnDownBehaviorFactoryList;
  std::vector<BehaviorFactoryData> OnUpBehaviorFactoryList;
  std::vector<BehaviorFactoryData> OnEnterBehaviorFactoryList;
  std::vector<BehaviorFactoryData> OnExitBehaviorFactoryList;
  std::vector<BehaviorFactoryData> OnOpenBehaviorFactoryList;
  std::vector<BehaviorFactoryData> OnCloseBehaviorFactoryList;
  std::vector<BehaviorFactoryData> OnTriggerBehaviorFactoryList;

  bool IgnoreExitEvent = false;
  bool IgnoreEnterEvent = false;
  // True while the closing effects play.
  bool isClosing = false;

  using EffectList = std::vector<BehaviorData>;

  // Plays a runtime list; callback (may be empty) runs after its last effect.
  void PlayEffects(EffectList& effects, std::function<void()> callback);
  void OnTrigger();

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  engine::Task<> ClosedAsync(UIParams param) override;

  // How long ClosedAsync waits for a closing list before its base frame: the longest
  // effect, in whole milliseconds rounded up.
  static int32_t ClosingWaitMilliseconds(const std::vector<BehaviorFactoryData>& list);

  // The runtime list of an occasion, built on first use (tests and subclasses).
  EffectList& OpenEffects() { return Build(onOpenEffectList, OnOpenBehaviorFactoryList); }
  EffectList& CloseEffects() { return Build(onCloseEffectList, OnCloseBehaviorFactoryList); }

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  EffectList& Build(std::optional<EffectList>& runtime, const std::vector<BehaviorFactoryData>& serialised);
  void PlayChain(EffectList* effects, size_t index, std::shared_ptr<std::function<void()>> callback);
  // The end of one closing: the base closing (popup-closed notice), then isClosing cleared.
  // Runs once per closing, whether the chain completes or ClosedAsync ends first.
  void FinishClosing(int32_t closing, const UIParams& param);

  std::optional<EffectList> onStartEffectList;
  std::optional<EffectList> onClickEffectList;
  std::optional<EffectList> onDownEffectList;
  std::optional<EffectList> onUpEffectList;
  std::optional<EffectList> onEnterEffectList;
  std::optional<EffectList> onExitEffectList;
  std::optional<EffectList> onOpenEffectList;
  std::optional<EffectList> onCloseEffectList;
  std::optional<EffectList> onTriggerEffectList;

  int32_t _closingNumber = 0;
  UIParams _closingParam;
  std::vector<UIEventAction> _pointerActions;
};

}  // namespace game
