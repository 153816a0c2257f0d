#pragma once
// The templates of the UI core: the nine layer canvases ("UI/@UI" … "UI/@ServerLoading") and
// the common screens built here ("UI/ToastUI", "UI/ConfirmPopupUI",
// "UI/ServerLoadingPopupUI"). Templates live in the
// engine runtime's registry, so each runtime registers them; a template already registered at a
// path (a test's or a later layout's) is left alone.

namespace game {

struct UITemplates {
  static void RegisterCanvases();
  static void RegisterScreens();
  static void RegisterAll() {
    RegisterCanvases();
    RegisterScreens();
  }
  // The canvas sort order of a layer: later layers draw (and take pointers) above earlier ones.
  static constexpr int CanvasSortingOrder(int layer) { return layer * 100; }
};

}  // namespace game
