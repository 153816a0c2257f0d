#pragma once
// Colours a nickname by the player's membership tier (MembershipManager::GetAppliedPassType, handed
// over by TextUtility::ApplyNicknameColor): 1 silver and 2 gold as a vertical two-tone, 4 the
// rainbow gradient with a moving shine (gold two-tone until the gradient has loaded, then the
// rainbow); any other tier clears the colouring. For silver and gold a change of the text re-colours
// it while `applyOnTextChanged` is set; the rainbow keeps its preset through text changes.
// Sits on the nickname's object; its text's base colour becomes white when it is created.

#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIShiny.h"
#include "engine/util/Event.h"

namespace game {

class MembershipNameComponent : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;
  engine::Color silverTopColor{0.75f, 0.75f, 0.8f, 1.0f};
  engine::Color silverBottomColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color topColor{1.0f, 0.84f, 0.0f, 1.0f};
  engine::Color bottomColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool applyOnTextChanged = true;
  engine::Ref<engine::UIShiny> _shinyEffect;

  // The widget of a label, added to its object when missing, with the shine it switches on
  // for the rainbow (off until then).
  static MembershipNameComponent* Of(engine::Text& label);
  // For nickname templates: puts the widget on the label, marks it as showing the server's data
  // (the name is its owner's, not the screen's language) and returns the label.
  static engine::Text* OnNickname(engine::Text* label);

  void Initialize(int32_t membershipIndex);
  void ApplyColor();
  void ApplyTwoTone(const engine::Color& top, const engine::Color& bottom);
  void ClearColor();
  int32_t ActiveMembershipType() const { return _activeMembershipType; }
  bool IsListeningToTextChanges() const { return _subscribed; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FindReferences();
  void UpdateSubscription();
  void Unsubscribe();
  void OnTextChanged(engine::Text* changed);
  void SubscribeRainbowLoaded();
  void UnsubscribeRainbowLoaded();
  void HandleRainbowLoaded();
  void SetShine(bool on);

  int32_t _activeMembershipType = 0;
  bool _subscribed = false;
  bool _isApplying = false;
  bool _referencesFound = false;
  engine::EventHandle _rainbowHandle = 0;
};

}  // namespace game
