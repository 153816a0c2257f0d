#pragma once
// The built-in layouts of the clear guide: "UI/ClearGuidePopup" ("ExitButton", the box list
// "ScrollView" with its "BoxParent", the background "BgImage") and its box "UI/ClearGuideBox"
// ("GuideButton", "Icon", "DescriptionText"). Drawn with plain colours; a template already
// registered at a path is left alone.

namespace game {

struct ClearGuideTemplates {
  static constexpr const char* BOX_PATH = "UI/ClearGuideBox";
  static void RegisterAll();
};

}  // namespace game
