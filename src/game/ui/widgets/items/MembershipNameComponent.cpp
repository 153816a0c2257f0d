/*
 * Paints a nickname label by the tier handed to Initialize and keeps the paint up to date through
 * two shared events, one for text changes and one for the rainbow gradient finishing its load.
 * Initialize, OnTextChanged and HandleRainbowLoaded all end in ApplyColor, which picks the look
 * from _activeMembershipType. Both subscriptions are tracked (_subscribed, _rainbowHandle) so that
 * disabling or destroying the widget detaches it, and _isApplying keeps the colouring steps from
 * re-entering themselves.
 */
#include "game/ui/widgets/items/MembershipNameComponent.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UiCheck.h"
#include "game/core/text/TextUtility.h"
#include "game/core/text/TextVertexColors.h"

namespace game {

MembershipNameComponent* MembershipNameComponent::Of(engine::Text& label) {
  if (auto* existing = label.gameObject()->GetComponent<MembershipNameComponent>()) return existing;
  // The shine has to be on the object before FindReferences runs, because that is where
  // _shinyEffect is looked up and switched off.
  if (label.gameObject()->GetComponent<engine::UIShiny>() == nullptr)
    label.gameObject()->AddComponent<engine::UIShiny>();
  auto* added = label.gameObject()->AddComponent<MembershipNameComponent>();
  added->_text = &label;
  added->FindReferences();
  return added;
}

engine::Text* MembershipNameComponent::OnNickname(engine::Text* label) {
  if (label == nullptr) return label;
  Of(*label);
  if (label->gameObject()->GetComponent<engine::UiDataText>() == nullptr)
    label->gameObject()->AddComponent<engine::UiDataText>();
  return label;
}

void MembershipNameComponent::FindReferences() {
  if (!_text) _text = gameObject()->GetComponent<engine::Text>();
  if (!_shinyEffect) _shinyEffect = gameObject()->GetComponent<engine::UIShiny>();
  // The white base colour and the shine reset happen once, since Initialize comes through here on
  // each call. With no text found the flag stays false, so a later call can still finish the
  // setup.
  if (_referencesFound || !_text) return;
  _referencesFound = true;
  _text->SetColor(engine::Color::White());
  SetShine(false);
}

void MembershipNameComponent::Awake() { FindReferences(); }

void MembershipNameComponent::OnEnable() { UpdateSubscription(); }

void MembershipNameComponent::OnDisable() {
  Unsubscribe();
  UnsubscribeRainbowLoaded();
}

void MembershipNameComponent::OnDestroy() {
  Unsubscribe();
  UnsubscribeRainbowLoaded();
}

void MembershipNameComponent::Initialize(int32_t membershipIndex) {
  FindReferences();
  _activeMembershipType = membershipIndex;
  // The tier is stored first, because both the subscription and the colouring read it.
  UpdateSubscription();
  ApplyColor();
}

// Brings the subscription in line with the current state and can be called at any time. Silver and
// gold listen while the widget is active and applyOnTextChanged is set; a switch to any other tier
// drops the listener.
void MembershipNameComponent::UpdateSubscription() {
  const bool listen = applyOnTextChanged && isActiveAndEnabled() &&
                      (_activeMembershipType == TextUtility::PASS_SILVER || _activeMembershipType == TextUtility::PASS_GOLD);
  // Leaving when nothing changed prevents a second Add, which would make one text change colour
  // the label twice.
  if (listen == _subscribed) return;
  if (!listen) {
    Unsubscribe();
    return;
  }
  engine::Text::TextChanged().Add(this, &MembershipNameComponent::OnTextChanged);
  _subscribed = true;
}

void MembershipNameComponent::Unsubscribe() {
  if (_subscribed) engine::Text::TextChanged().RemoveAll(this);
  _subscribed = false;
}

// A change of this widget's own text re-colours it.
void MembershipNameComponent::OnTextChanged(engine::Text* changed) {
  // The event is shared by all texts, so changes of other labels are filtered out here.
  if (changed != nullptr && changed == _text.Get()) ApplyColor();
}

void MembershipNameComponent::SetShine(bool on) {
  if (engine::UIShiny* shine = _shinyEffect.Get()) shine->SetEffectEnabled(on);
}

void MembershipNameComponent::ApplyColor() {
  engine::Text* text = _text.Get();
  if (text == nullptr) return;
  // The shine goes off up front, and just the branch with a loaded gradient turns it on again, so
  // leaving the rainbow tier needs no cleanup of its own.
  SetShine(false);
  TextVertexColors* colors = TextVertexColors::Of(*text);
  switch (_activeMembershipType) {
    case TextUtility::PASS_RAINBOW:
      if (colors == nullptr) return;
      if (auto gradient = TextUtility::RainbowGradient()) {
        colors->enableVertexGradient = true;
        colors->colorGradientPreset = std::move(gradient);
        SetShine(true);
      } else {
        colors->colorGradientPreset.reset();
        // The handler is registered before the load starts, so the completion cannot be raised
        // with nobody listening. The gold two-tone below fills the wait.
        SubscribeRainbowLoaded();
        TextUtility::LoadRainbowGradientAsync();
        ApplyTwoTone(topColor, bottomColor);
      }
      break;
    case TextUtility::PASS_GOLD:
      if (colors != nullptr) colors->colorGradientPreset.reset();
      ApplyTwoTone(topColor, bottomColor);
      break;
    case TextUtility::PASS_SILVER:
      if (colors != nullptr) colors->colorGradientPreset.reset();
      ApplyTwoTone(silverTopColor, silverBottomColor);
      break;
    default:
      ClearColor();
      break;
  }
}

void MembershipNameComponent::ApplyTwoTone(const engine::Color& top, const engine::Color& bottom) {
  engine::Text* text = _text.Get();
  // Should the colouring itself raise a text change, OnTextChanged would lead back here through
  // ApplyColor; _isApplying ends that loop. Tier 0 is the state before Initialize and gets no
  // two-tone.
  if (text == nullptr || _activeMembershipType == 0 || _isApplying) return;
  _isApplying = true;
  TextUtility::ApplyMembershipColor(text, top, bottom);
  _isApplying = false;
}

void MembershipNameComponent::ClearColor() {
  engine::Text* text = _text.Get();
  if (text == nullptr || _isApplying) return;
  TextVertexColors* colors = TextVertexColors::Of(*text);
  if (colors == nullptr) return;
  _isApplying = true;
  // The preset and the gradient switch are cleared before the mesh is rebuilt, so the rebuild no
  // longer sees them; UpdateVertexData follows once the corners are final.
  colors->colorGradientPreset.reset();
  colors->enableVertexGradient = false;
  colors->RebuildMesh(*text);  // every corner back in the text's own colour
  colors->UpdateVertexData();
  _isApplying = false;
  SetShine(false);
}

void MembershipNameComponent::SubscribeRainbowLoaded() {
  // ApplyColor may run several times while the gradient is loading; dropping the earlier handle
  // first keeps it to one handler.
  UnsubscribeRainbowLoaded();
  _rainbowHandle = TextUtility::OnRainbowGradientLoaded().Add(this, [this] { HandleRainbowLoaded(); });
}

void MembershipNameComponent::UnsubscribeRainbowLoaded() {
  if (_rainbowHandle != 0) TextUtility::OnRainbowGradientLoaded().Remove(_rainbowHandle);
  // Zero means no handler is registered, which makes repeated calls harmless.
  _rainbowHandle = 0;
}

void MembershipNameComponent::HandleRainbowLoaded() {
  // One load needs one reaction, so the handler removes itself first. ApplyColor then reads the
  // current tier: a label switched to silver during the load is redrawn silver, not rainbow.
  UnsubscribeRainbowLoaded();
  if (isActiveAndEnabled()) ApplyColor();
}

}  // namespace game
