/*
 * Runs a popup that plays one video at a time in a web view. Opened checks the index, the video
 * service and the record in turn; the first that fails logs an error and schedules a close,
 * otherwise the title is set and a web view is built and loaded with a page filled in from a text
 * template. When the page has loaded, a diagnostic script is injected into it. Both ways of
 * closing share the _isClosing flag, so one close request at a time goes through, and every
 * teardown ends in DestroyWebView.
 */
#include "game/ui/widgets/popups/YoutubePopupUI.h"

#include <any>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPath.h"
#include "engine/object/GameObject.h"
#include "engine/platform/DataDirectory.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// Used in place of a setting that is missing, is not a string or sits in a file that cannot be
// read or parsed.
constexpr const char* VIDEO_BASE_FALLBACK = "https://www.youtube.com";
constexpr const char* VIDEO_SCRIPT_FALLBACK = "https://www.youtube.com/iframe_api";

// The parser is told not to throw: broken text gives a discarded value, and a missing file gives a
// null one. Neither is an object, so both end in the logged fallback, as does a key that is absent
// or holds a number.
std::string VideoSetting(const char* key, const char* fallback) {
  const auto text = engine::ReadWholeFile(engine::DefaultAssetsRoot() / YoutubePopupUI::VIDEO_CONFIG);
  auto json = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
  if (json.is_object() && json.contains(key) && json[key].is_string()) return json[key].get<std::string>();
  RLog::LogError(std::string("[YoutubePopupUI] 영상 설정을 읽을 수 없습니다: ") + key);
  return fallback;
}

// The search resumes behind the inserted value, so a value that contains its own token is not
// replaced again and the loop ends. The token must not be empty.
void ReplaceAllTokens(std::string& text, const std::string& token, const std::string& value) {
  for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
}

// The upper-case names between double underscores are the tokens HtmlTemplate replaces. The player
// script is loaded last, after onYouTubeIframeAPIReady is defined, because the YouTube API calls
// that global function once it has arrived. The id is also passed as the playlist, since the
// embedded player loops a single video only with a playlist naming it. Playback is muted because
// mobile browsers commonly block autoplay with sound. If the API has not arrived after 5 seconds
// the page reports it, and the player's state is polled once a second, ten times.
constexpr const char* PAGE_TEMPLATE = R"HTML(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no">
<style>
html, body { margin: 0; padding: 0; background: #000; width: 100%; height: 100%; overflow: hidden; }
#player { position: absolute; top: 0; left: 0; width: 100%; height: 100%; }
</style>
</head>
<body>
<div id="player"></div>
<script>
function postToGame(text) {
  if (window.webViewBridge && window.webViewBridge.postMessage) { window.webViewBridge.postMessage(String(text)); }
}
var player = null;
var apiArrived = false;
function onYouTubeIframeAPIReady() {
  apiArrived = true;
  postToGame("YT_API_READY");
  player = new YT.Player("player", {
    videoId: "__VIDEO_ID__",
    playerVars: { playsinline: 1, rel: 0, autoplay: __AUTOPLAY__, mute: 1, loop: __LOOP__, playlist: "__VIDEO_ID__", enablejsapi: 1 },
    events: {
      onReady: function () {
        postToGame("YT_READY");
        setTimeout(function () {
          try { player.playVideo(); postToGame("PLAY_CALLED"); } catch (e) { postToGame("PLAY_ERR:" + e.message); }
        }, 500);
      },
      onError: function (e) { postToGame("YT_ERROR_CODE:" + e.data); },
      onStateChange: function (e) { postToGame("YT_STATE:" + e.data); }
    }
  });
}
setTimeout(function () { if (!apiArrived) { postToGame("YT_API_LOAD_FAIL"); } }, 5000);
var pollCount = 0;
var poll = setInterval(function () {
  var n = pollCount++;
  try {
    if (!player || !player.getPlayerState) {
      postToGame("POLL[" + n + "]: NO_PLAYER");
    } else {
      postToGame("POLL[" + n + "]: state=" + player.getPlayerState() + " time=" + player.getCurrentTime().toFixed(2) +
                 " loaded=" + player.getVideoLoadedFraction().toFixed(2));
    }
  } catch (e) { postToGame("POLL_ERR:" + e.message); }
  if (pollCount >= 10) { clearInterval(poll); }
}, 1000);
</script>
<script src="__SCRIPT_URL__" referrerpolicy="strict-origin-when-cross-origin"></script>
</body>
</html>
)HTML";

// Runs inside its own function, so the page gains no globals but postToGame, which is added when
// the page has none. The listeners hear only what happens after the injection. Window messages are
// passed on when their origin contains "youtube", cut to 600 characters. The iframe is measured
// after 800 ms, which gives the player time to create it.
constexpr const char* DIAGNOSTIC_SCRIPT = R"JS((function () {
  if (typeof window.postToGame !== "function") {
    window.postToGame = function (text) {
      if (window.webViewBridge && window.webViewBridge.postMessage) { window.webViewBridge.postMessage(String(text)); }
    };
  }
  window.addEventListener("error", function (e) {
    postToGame("PAGE_ERROR: " + e.message + " @ " + e.filename + ":" + e.lineno);
  });
  window.addEventListener("unhandledrejection", function (e) { postToGame("UNHANDLED_REJECTION: " + e.reason); });
  window.addEventListener("message", function (e) {
    if (String(e.origin).indexOf("youtube") < 0) { return; }
    try {
      var data = typeof e.data === "string" ? e.data : JSON.stringify(e.data);
      postToGame("YT_MSG: " + String(data).substring(0, 600));
    } catch (err) { postToGame("YT_MSG_PARSE_ERR: " + err.message); }
  });
  setTimeout(function () {
    var frame = document.querySelector("iframe");
    if (!frame) { postToGame("IFRAME_MISSING"); return; }
    var r = frame.getBoundingClientRect();
    postToGame("IFRAME_RECT: w=" + Math.round(r.width) + " h=" + Math.round(r.height) + " x=" + Math.round(r.left) +
               " y=" + Math.round(r.top));
    postToGame("VIEWPORT: w=" + window.innerWidth + " h=" + window.innerHeight);
  }, 800);
  postToGame("JS_INJECT_OK");
})();)JS";

// The int index of the first parameter, or none.
std::optional<int32_t> IndexParameter(const UIParams& param) {
  if (param.empty()) return std::nullopt;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type must
  // match exactly: a 3 stored as int32_t is accepted, a 3 stored as size_t or int64_t counts as no
  // index.
  if (const auto* index = std::any_cast<int32_t>(&param[0])) return *index;
  return std::nullopt;
}

}  // namespace

std::string YoutubePopupUI::HtmlBaseUrl() {
  // Read on the first call and kept for the life of the process, so a later change to the config
  // file has no effect until a restart, and a failed read is logged once.
  static const std::string url = VideoSetting("htmlBaseUrl", VIDEO_BASE_FALLBACK);
  return url;
}

std::string YoutubePopupUI::PlayerScriptUrl() {
  static const std::string url = VideoSetting("playerScriptUrl", VIDEO_SCRIPT_FALLBACK);
  return url;
}

std::string YoutubePopupUI::HtmlTemplate(const YoutubeVideoData& record) {
  std::string page = PAGE_TEMPLATE;
  // The id was checked when the list was read: 11 letters, digits, "-" or "_".
  ReplaceAllTokens(page, "__VIDEO_ID__", record.videoId);
  // The flags go into the script as bare numbers: a record with autoPlay set yields "autoplay: 1".
  ReplaceAllTokens(page, "__AUTOPLAY__", record.autoPlay ? "1" : "0");
  ReplaceAllTokens(page, "__LOOP__", record.loop ? "1" : "0");
  ReplaceAllTokens(page, "__SCRIPT_URL__", PlayerScriptUrl());
  return page;
}

std::string YoutubePopupUI::DiagnosticScript() { return DIAGNOSTIC_SCRIPT; }

void YoutubePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* background = _backgroundButton.Get()) {
    // Dropping this popup's own listeners first keeps a tap from being handled twice, whatever was
    // added before.
    background->onClick.RemoveAll(this);
    background->onClick.Add(this, &YoutubePopupUI::OnBackgroundClicked);
  }
  // A canvas that is already assigned is kept; otherwise the nearest one up the hierarchy is
  // taken.
  if (!_canvas) _canvas.Reset(GetComponentInParent<engine::Canvas>());
}

void YoutubePopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // A previous close left the flag set and the background button disabled. Without resetting both,
  // a reopened popup would ignore taps and could not schedule a close.
  _isClosing = false;
  if (engine::Button* background = _backgroundButton.Get()) background->SetInteractable(true);
  const std::optional<int32_t> index = IndexParameter(param);
  if (!index) {
    RLog::LogError("[YoutubePopupUI] index 매개변수가 필요합니다.");
    ScheduleClose();
    return;
  }
  // Stored before the record is looked up, so an index without a record also counts as the current
  // one, and OnShowWhileOpen does not try it again.
  _currentIndex = *index;
  IYoutubeVideoService* videos = nullptr;
  ServiceAccessor::TryGet<IYoutubeVideoService>(videos);
  if (videos == nullptr) {
    RLog::LogError("[YoutubePopupUI] IYoutubeVideoService를 찾을 수 없습니다.");
    ScheduleClose();
    return;
  }
  YoutubeVideoData record;
  if (!videos->TryGetByIndex(*index, record)) {
    RLog::LogError("[YoutubePopupUI] index=" + std::to_string(*index) + " 영상 데이터를 찾을 수 없습니다.");
    ScheduleClose();
    return;
  }
  ApplyTitle(record.title);
  OpenWebView(record);
}

void YoutubePopupUI::OnShowWhileOpen(const UIParams& param) {
  // Unlike in Opened, a missing index is ignored here and the running video stays. A new index
  // goes through the whole of Opened again, where OpenWebView removes the old view.
  const std::optional<int32_t> index = IndexParameter(param);
  if (index && *index != _currentIndex) Opened(param);
}

void YoutubePopupUI::Closed(const UIParams& param) {
  DestroyWebView();
  // -1 stands for no video.
  _currentIndex = -1;
  UIBase::Closed(param);
}

// Covers a popup destroyed while still open. After a normal close there is nothing left to tear
// down and the call does nothing.
void YoutubePopupUI::OnDestroy() { DestroyWebView(); }

void YoutubePopupUI::OnBackgroundClicked() {
  // Stops a second tap, and also a tap made while a scheduled close is waiting for its frame.
  if (_isClosing) return;
  _isClosing = true;
  if (engine::Button* background = _backgroundButton.Get()) background->SetInteractable(false);
  UIManager* ui = nullptr;
  ServiceAccessor::TryGet<UIManager>(ui);
  if (ui != nullptr) ui->Hide(this);
}

// Opened fails through here instead of hiding at once, so the opening call can finish before the
// popup is hidden. Nobody waits for the task, hence Forget.
void YoutubePopupUI::ScheduleClose() {
  if (_isClosing) return;
  _isClosing = true;
  CloseNextFrame().Forget();
}

engine::Task<> YoutubePopupUI::CloseNextFrame() {
  co_await engine::NextFrame();
  // The popup may have been destroyed during the wait, in which case there is nothing to hide.
  if (IsDestroyed()) co_return;
  UIManager* ui = nullptr;
  ServiceAccessor::TryGet<UIManager>(ui);
  if (ui != nullptr) ui->Hide(this);
}

void YoutubePopupUI::ApplyTitle(const std::string& title) {
  engine::Text* text = _titleText.Get();
  if (text == nullptr) return;
  // An empty title hides the text object, and the next record with a title shows it again.
  text->gameObject()->SetActive(!title.empty());
  if (!title.empty()) text->SetText(title);
}

void YoutubePopupUI::OpenWebView(const YoutubeVideoData& record) {
  // The old view goes first, so two videos never play side by side when the index changes.
  DestroyWebView();
  engine::GameObject* holder = engine::GameObject::Create(WEB_VIEW_OBJECT_NAME, transform());
  _webViewObject.Reset(holder);
  _webView = engine::WebViewServices::Create();
  engine::WebViewOptions options;
  options.transparent = true;
  options.zoom = true;
  options.userAgent = MobileUserAgent;
  options.radius = 0;
  options.followSystemDarkMode = true;
  engine::WebViewCallbacks callbacks;
  callbacks.message = [](const std::string&) {};  // the page's messages only serve its debugging
  callbacks.error = [](const std::string& text) { RLog::LogError("[YoutubePopupUI][WebView Error] " + text); };
  callbacks.httpError = [](const std::string& text) { RLog::LogError("[YoutubePopupUI][WebView HTTP Error] " + text); };
  callbacks.loadStarted = [](const std::string&) {};
  // The callback can arrive after the popup is gone. The handle then gives null, where a captured
  // this would dangle.
  engine::Ref<YoutubePopupUI> self(this);
  callbacks.loadFinished = [self](const std::string&) {
    if (YoutubePopupUI* popup = self.Get()) popup->InjectDiagnosticJS();
  };
  // The callbacks are handed over before the load starts so that its events reach them, and the
  // margins are set before the view is shown, so it does not appear in the wrong place.
  _webView->Initialize(options, std::move(callbacks));
  ApplyVideoFrameMargins();
  _webView->LoadHtml(HtmlTemplate(record), HtmlBaseUrl());
  _webView->SetVisible(true);
}

void YoutubePopupUI::ApplyVideoFrameMargins() {
  engine::RectTransform* frame = _videoFrame.Get();
  if (!_webView || frame == nullptr) return;
  // Every canvas of this game draws as a screen overlay: world corners are screen pixels
  // (origin bottom-left), so no camera is involved.
  const auto corners = frame->GetWorldCorners();
  // The corners run clockwise from the bottom left, so index 2 is the top right.
  const engine::Vector2 bottomLeft = corners[0];
  const engine::Vector2 topRight = corners[2];
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
  const auto left = static_cast<int32_t>(std::nearbyint(bottomLeft.x));
  const auto bottom = static_cast<int32_t>(std::nearbyint(bottomLeft.y));
  // The right and top margins are measured from the far screen edges. On a 1080 x 1920 screen, a
  // frame whose top right corner is at (1040, 1500) gets a right margin of 40 and a top margin of
  // 420.
  const auto right = static_cast<int32_t>(std::nearbyint(width - topRight.x));
  const auto top = static_cast<int32_t>(std::nearbyint(height - topRight.y));
  _webView->SetMargins(left, top, right, bottom);
}

void YoutubePopupUI::InjectDiagnosticJS() {
  // The view can already have been torn down when the load event arrives.
  if (_webView) _webView->EvaluateJavaScript(DiagnosticScript());
}

void YoutubePopupUI::DestroyWebView() {
  // The view is shared, so another holder could keep it alive after the reset; hiding it first
  // takes it off the screen in any case.
  if (_webView) _webView->SetVisible(false);
  _webView.reset();
  if (engine::GameObject* holder = _webViewObject.Get()) engine::Object::Destroy(holder);
  _webViewObject.Reset(nullptr);
}

}  // namespace game
