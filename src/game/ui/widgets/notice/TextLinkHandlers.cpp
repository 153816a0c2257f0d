/*
 * Makes links inside a text tappable in two steps: pointer down records whether the press landed
 * on a link, and the click acts only if that was so and the release is on a link too. The shared
 * base also switches the text's touch catching on or off according to whether it holds links. One
 * handler then opens the link's target and another shows a keyword tooltip.
 * NonLinkClickToParentButton covers the opposite case and forwards unused taps outside links to a
 * button.
 */
#include "game/ui/widgets/notice/TextLinkHandlers.h"

#include <array>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RichText.h"
#include "engine/util/String.h"
#include "game/core/localization/KeywordManager.h"
#include "game/core/managers/Managers.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/KeywordTooltipUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// The colon belongs to each entry, so "DATA:x" is matched but "dataset:x" is not.
constexpr std::array<std::string_view, 4> BLOCKED_LINK_SCHEMES = {"javascript:", "file:", "data:", "vbscript:"};

}  // namespace

// ---- the shared link state ----

void LinkTextHandlerBase::Awake() {
  // A text assigned beforehand is kept; the component's own text is only the fallback.
  if (!_text) _text = GetComponent<engine::Text>();
}

void LinkTextHandlerBase::OnEnable() { RefreshTouchStateNextFrame(); }

void LinkTextHandlerBase::RefreshTouchStateNextFrame() {
  if (!IsDestroyed()) RefreshAfterFrameAsync().Forget();
}

engine::Task<> LinkTextHandlerBase::RefreshAfterFrameAsync() {
  co_await engine::NextFrame();
  // The component can be destroyed while the frame passes.
  if (IsDestroyed()) co_return;
  RefreshTouchState();
}

void LinkTextHandlerBase::RefreshTouchState() {
  engine::Text* text = _text.Get();
  if (text == nullptr) return;
  // A text without links lets touches through to whatever lies behind it.
  text->SetRaycastTarget(!text->Parsed().links.empty());
}

std::string LinkTextHandlerBase::LinkIdAt(engine::Vector2 screen) const {
  engine::Text* text = _text.Get();
  if (text == nullptr) return {};
  const int32_t index = text->FindIntersectingLink(screen);
  const auto& links = text->Parsed().links;
  // The hit test answers a negative index for no link; the upper bound guards the access to the
  // parsed list.
  if (index < 0 || index >= static_cast<int32_t>(links.size())) return {};
  return links[static_cast<size_t>(index)].id;
}

void LinkTextHandlerBase::OnPointerDown(engine::PointerEventData& e) {
  engine::Text* text = _text.Get();
  // Every press overwrites the flag, so one left set by a press that never became a click does not
  // carry over to the next tap.
  _linkClickedThisFrame = text != nullptr && text->FindIntersectingLink(e.position) >= 0;
}

// ---- notice content ----

bool NoticeContentLinkHandler::IsBlockedScheme(std::string_view target) {
  for (std::string_view scheme : BLOCKED_LINK_SCHEMES)
    if (engine::str::StartsWithIgnoreCase(target, scheme)) return true;
  return false;
}

bool NoticeContentLinkHandler::IsOpenableTarget(std::string_view target) {
  if (target.empty() || IsBlockedScheme(target)) return false;
  // A control character or a space would let the opener read the target as something else.
  for (char c : target)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool NoticeContentLinkHandler::OpenLinkTarget(const std::string& target, std::string_view, bool playClick) {
  // Refused before the sound, so an ignored target is also silent.
  if (!IsOpenableTarget(target)) return false;
  if (playClick) AudioUtils::PlaySFXUnscaled("ButtonClick", 1.0f, 1.0f).Forget();
  engine::Application::OpenURL(target);
  return true;
}

void NoticeContentLinkHandler::OnPointerClick(engine::PointerEventData& e) {
  if (!_text || !_linkClickedThisFrame) return;
  _linkClickedThisFrame = false;
  const std::string target = LinkIdAt(e.position);
  // An empty target has two meanings. Outside all links the click is left for others; on a link
  // whose id is empty it is taken below but opens nothing.
  if (target.empty() && (_text.Get()->FindIntersectingLink(e.position) < 0)) return;
  e.Use();
  e.eligibleForClick = false;
  if (target.empty()) return;
  OpenLinkTarget(target, "NoticeContentLinkHandler");
}

// ---- keyword links ----

void RichTextLinkHandler::OnPointerClick(engine::PointerEventData& e) {
  // Copied and cleared before any check, so every way out leaves the flag reset.
  const bool pressedOnLink = _linkClickedThisFrame;
  _linkClickedThisFrame = false;
  engine::Text* text = _text.Get();
  if (!pressedOnLink || text == nullptr || text->FindIntersectingLink(e.position) < 0) return;
  e.Use();
  e.eligibleForClick = false;
  const std::string keyword = LinkIdAt(e.position);
  if (Managers::Instance() == nullptr) return;
  KeywordManager* glossary = FindRootManager<KeywordManager>();
  UIManager* ui = FindRootManager<UIManager>();
  std::shared_ptr<const KeywordDataSO> record;
  // A keyword the glossary does not know shows no tooltip, yet the tap has already been taken and
  // does not reach a button behind the text.
  if (glossary == nullptr || ui == nullptr || !glossary->TryGetKeyword(keyword, record) || record == nullptr) return;
  const engine::Vector2 point = e.position;
  if (auto* tooltip = ui->Show<KeywordTooltipUI>(UIParams{record, point})) tooltip->SetContentAndScreenPosition(record, point);
}

// ---- plain words to a button ----

void NonLinkClickToParentButton::Awake() {
  if (!_text) _text = GetComponent<engine::Text>();
}

void NonLinkClickToParentButton::OnPointerClick(engine::PointerEventData& e) {
  if (e.used) return;
  engine::Text* text = _text.Get();
  engine::Button* button = _targetButton.Get();
  if (text == nullptr || button == nullptr || !button->interactable()) return;
  // Tested as well as e.used, because this handler may run before a link handler has marked the
  // tap.
  if (text->FindIntersectingLink(e.position) >= 0) return;
  // Invoked directly, not through the button's own press handling, which is why interactable is
  // checked by hand above.
  button->onClick.Invoke();
}

}  // namespace game
