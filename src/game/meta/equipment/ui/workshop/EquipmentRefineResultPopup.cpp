#include "game/meta/equipment/ui/workshop/EquipmentRefineResultPopup.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

float CountStartOf(const EquipmentRefineResultPayload::StatDelta& delta) {
  return delta.TypeBefore == delta.TypeAfter ? delta.Before : 0.0f;
}

}  // namespace

void EquipmentRefineResultPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  _canvasGroup = group;
  if (engine::RectTransform* panel = _mainPanel.Get(); panel != nullptr && !_mainPanelCanvasGroup) {
    engine::CanvasGroup* panelGroup = panel->gameObject()->GetComponent<engine::CanvasGroup>();
    _mainPanelCanvasGroup = panelGroup != nullptr ? panelGroup : panel->gameObject()->AddComponent<engine::CanvasGroup>();
  }
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &EquipmentRefineResultPopup::OnBackgroundClicked);
}

void EquipmentRefineResultPopup::OnDestroy() {
  Cleanup();
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
}

void EquipmentRefineResultPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _closing = false;
  const auto* payload = param.empty() ? nullptr : std::any_cast<EquipmentRefineResultPayload>(&param[0]);
  if (payload == nullptr) {
    CloseImmediately();
    return;
  }
  _payload = *payload;
  ApplyPayload();
  PlaySequence();
}

void EquipmentRefineResultPopup::Closed(const UIParams& param) {
  Cleanup();
  UIBase::Closed(param);
}

std::string EquipmentRefineResultPopup::FormatStat(const std::string& name, EquipmentBonusType type) {
  if (type == EquipmentBonusType::None) return "-";
  if (!name.empty()) return name;
  return LocalizationManager::GetLocalizedText(engine::EnumToString(type));
}

void EquipmentRefineResultPopup::ApplyPayload() {
  if (engine::Image* icon = _powerIcon.Get(); icon != nullptr && _payload->PowerIcon) icon->SetSprite(_payload->PowerIcon);
  SetStatRow(_statBlock1Root.Get(), _prevStat1TypeText.Get(), _prevStat1ValueText.Get(), _newStat1TypeText.Get(),
             _newStat1ValueText.Get(), _payload->Stat1);
  SetStatRow(_statBlock2Root.Get(), _prevStat2TypeText.Get(), _prevStat2ValueText.Get(), _newStat2TypeText.Get(),
             _newStat2ValueText.Get(), _payload->Stat2);
  if (engine::Text* power = _powerText.Get()) power->SetText(engine::Format("{0:F0}", _payload->PowerBefore));
}

void EquipmentRefineResultPopup::SetStatRow(engine::GameObject* block, engine::Text* prevType, engine::Text* prevValue,
                                            engine::Text* newType, engine::Text* newValue,
                                            const std::optional<EquipmentRefineResultPayload::StatDelta>& delta) {
  if (block != nullptr) block->SetActive(delta.has_value());
  if (!delta) return;
  if (prevType != nullptr) prevType->SetText(FormatStat(delta->NameBefore, delta->TypeBefore));
  if (prevValue != nullptr) prevValue->SetText(engine::Format("+{0:F0}", delta->Before));
  if (newType != nullptr) newType->SetText(FormatStat(delta->NameAfter, delta->TypeAfter));
  if (newValue != nullptr) {
    newValue->SetText(engine::Format("+{0:F0}", delta->After));
    newValue->SetColor(_newStatColor);
  }
}

void EquipmentRefineResultPopup::KillTweens(bool complete) {
  for (const auto& tween : _tweens)
    if (tween) tween->Kill(complete);
  _tweens.clear();
}

void EquipmentRefineResultPopup::PlaySequence() {
  KillTweens(false);
  _animationFinished = false;
  _skipRequested = false;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    _tweens.push_back(engine::Tweens::Fade(group, 1.0f, _fadeSeconds));
  }
  PlayPanelIntro();
  auto sequence = engine::Tweens::Sequence();
  bool any = false;
  engine::Text* power = _powerText.Get();
  if (power != nullptr && _payload->PowerAfter > _payload->PowerBefore) {
    engine::Ref<engine::Text> text(power);
    auto value = std::make_shared<float>(_payload->PowerBefore);
    auto count = engine::Tweens::To<float>([value] { return *value; },
                                           [value, text](const float& v) {
                                             *value = v;
                                             if (engine::Text* t = text.Get()) t->SetText(engine::Format("{0:F0}", v));
                                           },
                                           _payload->PowerAfter, _countSeconds);
    count->SetEase(_countEase);
    sequence->Append(count);
    any = true;
  } else if (power != nullptr) {
    power->SetText(engine::Format("{0:F0}", _payload->PowerAfter));
  }
  auto first = AnimateStatText(_newStat1ValueText.Get(), _payload->Stat1);
  auto second = AnimateStatText(_newStat2ValueText.Get(), _payload->Stat2);
  if (first) {
    sequence->Append(first);
    any = true;
  }
  if (second) {
    if (first) {
      sequence->Join(second);
    } else {
      sequence->Append(second);
    }
    any = true;
  }
  if (!any) {
    sequence->Kill();
    OnSequenceFinished();
    return;
  }
  engine::Ref<EquipmentRefineResultPopup> self(this);
  sequence->OnComplete([self] {
    if (EquipmentRefineResultPopup* popup = self.Get(); popup != nullptr && !popup->_animationFinished) popup->OnSequenceFinished();
  });
  engine::Tweens::Link(*sequence, gameObject());
  _tweens.push_back(sequence);
  sequence->Play();
}

void EquipmentRefineResultPopup::PlayPanelIntro() {
  engine::RectTransform* panel = _mainPanel.Get();
  engine::CanvasGroup* group = _mainPanelCanvasGroup.Get();
  if (panel == nullptr || group == nullptr) return;
  const engine::Vector2 place = panel->anchoredPosition();
  panel->SetAnchoredPosition({place.x, place.y - _panelSlideDistance});
  group->SetAlpha(0.0f);
  auto slide = engine::Tweens::AnchorPos(panel, place, _panelSlideSeconds);
  slide->SetEase(_panelSlideEase);
  auto fade = engine::Tweens::Fade(group, 1.0f, _panelSlideSeconds);
  fade->SetEase(_panelSlideEase);
  _tweens.push_back(slide);
  _tweens.push_back(fade);
}

engine::TweenPtr EquipmentRefineResultPopup::AnimateStatText(engine::Text* text,
                                                             const std::optional<EquipmentRefineResultPayload::StatDelta>& delta) {
  if (text == nullptr) return nullptr;
  if (!delta) {
    text->gameObject()->SetActive(false);
    return nullptr;
  }
  const float start = CountStartOf(*delta);
  const float end = delta->After;
  text->gameObject()->SetActive(true);
  text->transform()->SetLocalScale({1.0f, 1.0f});
  if (NearlyEqual(start, end)) {
    text->SetText(engine::Format("+{0:F0}", end));
    return nullptr;
  }
  text->SetText(engine::Format("+{0:F0}", start));
  engine::Ref<engine::Text> ref(text);
  auto value = std::make_shared<float>(start);
  auto count = engine::Tweens::To<float>([value] { return *value; },
                                         [value, ref](const float& v) {
                                           *value = v;
                                           if (engine::Text* t = ref.Get())
                                             t->SetText(engine::Format("+{0}", static_cast<int32_t>(std::nearbyint(v))));
                                         },
                                         end, _statCountSeconds);
  count->SetEase(_countEase);
  auto sequence = engine::Tweens::Sequence();
  sequence->Append(count);
  sequence->Append(engine::Tweens::Scale(text->transform(), _valuePulseScale, _valuePulseSeconds));
  sequence->Append(engine::Tweens::Scale(text->transform(), 1.0f, _valuePulseSeconds));
  return sequence;
}

void EquipmentRefineResultPopup::OnSequenceFinished() {
  _animationFinished = true;
  StartAutoCloseTimer();
}

void EquipmentRefineResultPopup::OnBackgroundClicked() {
  if (_animationFinished) {
    CloseImmediately();
    return;
  }
  _skipRequested = true;
  FinishVisualsImmediately();
  _animationFinished = true;
  StartAutoCloseTimer();
}

void EquipmentRefineResultPopup::FinishVisualsImmediately() {
  KillTweens(false);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
  if (!_payload) return;
  if (engine::Text* power = _powerText.Get()) power->SetText(engine::Format("{0:F0}", _payload->PowerAfter));
  auto finish = [](engine::Text* text, const std::optional<EquipmentRefineResultPayload::StatDelta>& delta) {
    if (text == nullptr || !delta) return;
    text->transform()->SetLocalScale({1.0f, 1.0f});
    text->SetText(engine::Format("+{0:F0}", delta->After));
  };
  finish(_newStat1ValueText.Get(), _payload->Stat1);
  finish(_newStat2ValueText.Get(), _payload->Stat2);
}

void EquipmentRefineResultPopup::StartAutoCloseTimer() {
  if (_autoClose) _autoClose->Kill();
  engine::Ref<EquipmentRefineResultPopup> self(this);
  _autoClose = engine::Tweens::DelayedCall(_autoCloseSeconds, [self] {
    if (EquipmentRefineResultPopup* popup = self.Get()) popup->FadeOutAndClose();
  });
}

void EquipmentRefineResultPopup::FadeOutAndClose() {
  KillTweens(false);
  engine::Ref<EquipmentRefineResultPopup> self(this);
  engine::TweenPtr last;
  for (engine::CanvasGroup* group : {_canvasGroup.Get(), _mainPanelCanvasGroup.Get()})
    if (group != nullptr) {
      last = engine::Tweens::Fade(group, 0.0f, _fadeSeconds);
      _tweens.push_back(last);
    }
  if (!last) {
    ClosePopup();
    return;
  }
  last->OnComplete([self] {
    if (EquipmentRefineResultPopup* popup = self.Get()) popup->ClosePopup();
  });
}

void EquipmentRefineResultPopup::CloseImmediately() {
  if (_autoClose) _autoClose->Kill();
  _autoClose = nullptr;
  KillTweens(false);
  ClosePopup();
}

void EquipmentRefineResultPopup::ClosePopup() {
  if (_closing) return;
  _closing = true;
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void EquipmentRefineResultPopup::Cleanup() {
  KillTweens(false);
  if (_autoClose) _autoClose->Kill();
  _autoClose = nullptr;
  _animationFinished = false;
  _skipRequested = false;
}

}  // namespace game
