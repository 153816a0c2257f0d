#pragma once
// The video popup: opened with the video's index as its first parameter (an int), it shows the
// record's title and plays the video in a web view (the child "YoutubeWebView") over the video
// frame, in a page built around the video site's embeddable player. A missing or unknown index
// closes it on the next frame; a tap on the background closes it at once. Showing it again with
// another index replaces the video; the same index changes nothing. The page's messages are
// ignored (they only help debugging the page); web view errors are logged.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/platform/VendorServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/services/notifications/IYoutubeVideoService.h"
#include "game/ui/core/UIBase.h"

namespace game {

class YoutubePopupUI : public UIBase {
 public:
  static constexpr const char* VIDEO_CONFIG = "Config/video.json";
  static constexpr const char* WEB_VIEW_OBJECT_NAME = "YoutubeWebView";
  static constexpr const char* MobileUserAgent =
      "Mozilla/5.0 (iPhone; CPU iPhone OS 16_6 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
      "Version/16.6 Mobile/15E148 Safari/604.1";
  // The secure base address the page is loaded under, and the player script's address (settings).
  static std::string HtmlBaseUrl();
  static std::string PlayerScriptUrl();
  // The page for one record: the id (twice), autoplay and loop as 1 or 0.
  static std::string HtmlTemplate(const YoutubeVideoData& record);
  static std::string DiagnosticScript();

  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::RectTransform> _videoFrame;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Text> _titleText;

  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void OnBackgroundClicked();
  void ScheduleClose();
  void ApplyTitle(const std::string& title);
  int32_t CurrentIndex() const { return _currentIndex; }
  bool IsClosing() const { return _isClosing; }
  engine::IWebView* WebView() const { return _webView.get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OpenWebView(const YoutubeVideoData& record);
  void ApplyVideoFrameMargins();
  void DestroyWebView();
  void InjectDiagnosticJS();
  engine::Task<> CloseNextFrame();

  std::shared_ptr<engine::IWebView> _webView;
  engine::Ref<engine::GameObject> _webViewObject;
  int32_t _currentIndex = -1;
  bool _isClosing = false;
};

}  // namespace game
