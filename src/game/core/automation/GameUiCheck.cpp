#include "game/core/automation/GameUiCheck.h"

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/util/Enum.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/hub/EventMainUI.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyMainUI.h"

namespace game {

namespace {

// The Guild tab's screens (the guild list, the guild's lobby) do not light their tab themselves:
// the way in does (the tab's own tap selects it before it enters, the direct way into the lobby
// and the return from a raid select it), and any other way in leaves the bar as it was. Such a
// screen stands for its tab only while that tab is lit.
bool LeavesTheBarToTheWayIn(EBottomTabType tab) { return tab == EBottomTabType::Guild; }

}  // namespace

engine::UiCheckOptions GameUiCheck::Options() {
  engine::UiCheckOptions options;
  options.language = LocalizationManager::SelectedLocaleCode();
  // A text that is a key shows the key, unless the key reads as itself in this language (the
  // English "Rare" of the key "Rare").
  options.isLocalizationKey = [](std::string_view text) {
    return LocalizationManager::IsKey(text) && LocalizationManager::GetLocalizedText(text) != text;
  };
  // In a language other than English, a Latin word its own texts do not hold ("VIP" and "ARK" do
  // in Korean) is English left in the screen.
  if (!engine::str::StartsWithIgnoreCase(options.language, LocalizationManager::FALLBACK_LOCALE)) {
    auto own = std::make_shared<std::unordered_set<std::string>>();
    for (const std::string& text : LocalizationManager::TableTexts(options.language))
      for (std::string& word : engine::UiCheck::LatinWords(text)) own->insert(std::move(word));
    options.isOwnLatinWord = [own](std::string_view word) { return own->count(std::string(word)) != 0; };
  }
  // The outermost screen holding the element (screen parts that are screens of their own, such
  // as animated buttons, belong to it); the element's root outside any.
  options.screenOf = [](const engine::GameObject* element) -> const engine::GameObject* {
    const engine::GameObject* screen = nullptr;
    const engine::Transform* t = element->transform();
    for (;; t = t->parent()) {
      if (t->gameObject()->GetComponent<UIBase>() != nullptr) screen = t->gameObject();
      if (t->parent() == nullptr) break;
    }
    return screen != nullptr ? screen : t->gameObject();
  };
  // The event hub shows its close button beside a tab's page that carries its own (both close the
  // hub): a close button of a page inside the hub is hosted by the hub.
  options.hostOfCloseButton = [](const engine::GameObject* button) -> const engine::GameObject* {
    const engine::Transform* t = button->transform();
    while (t != nullptr && t->gameObject()->GetComponent<UIBase>() == nullptr) t = t->parent();
    if (t == nullptr || t->gameObject()->GetComponent<EventMainUI>() != nullptr) return nullptr;
    for (t = t->parent(); t != nullptr; t = t->parent())
      if (t->gameObject()->GetComponent<EventMainUI>() != nullptr) return t->gameObject();
    return nullptr;
  };
  // A screen of the popup layer.
  options.isPopup = [](const engine::GameObject* screen) {
    const auto* ui = screen->GetComponent<UIBase>();
    return ui != nullptr && ui->uiPosition == eUIPosition::Popup;
  };
  // The bar's lit tab is the tab of the screen in front a player sees (a tab's panel hidden under
  // a screen opened from it does not count, so a lobby showing behind that screen is found); no
  // count crosses its tile's edge; every dialog stands on a dim; every figure has its caption;
  // every label keeps inside the frame that holds it, and no bar is drawn across its letters.
  options.extraRule = [](const std::function<bool(const engine::GameObject*)>& seen) {
    return LitTabFindings(seen, true);
  };
  options.countsOnTiles = true;
  options.popupDims = true;
  // Every dialog dims the page behind it as deep as the others do.
  options.minDimAlpha = UITemplates::DIM_MIN_ALPHA;
  options.loneFigures = true;
  options.labelsInFrames = true;
  options.frameRoom = UiStyle::LABEL_ROOM_ON_PHONE;
  options.labelsCrossed = true;
  // No framed panel stands half empty: it is sized to what it holds, or its space carries art;
  // nor does what it holds float in its middle between two bare bands.
  options.emptyBands = true;
  options.emptyBandPairs = true;
  // No label holds a character the font draws as an empty box.
  options.missingGlyphs = true;
  // No icon beside a text is drawn under the style sheet's least icon.
  options.minIconSide = UiStyle::OnPhone(UiStyle::ICON_MIN);
  // No button stands on the edge of the frame, band, capsule or plate it sits on, or across it.
  options.buttonsOnFrames = true;
  // No reward tile fills its row to the frame: the row keeps room round it.
  options.tilesInRows = true;
  // No two lines of text stand with their letters closer than the style sheet's least line gap.
  options.minLineGap = UiStyle::OnPhone(UiStyle::LINE_INK_GAP);
  // No count reads another share than the bar it stands on or beside; no red dot covers a picture;
  // no live button shows on its face that what it needs is short; no screen draws its close
  // buttons, its red dots or the tabs of one bar in two sizes.
  options.barCounts = true;
  options.badgePictures = true;
  options.unmetButtons = true;
  options.oneSizeControls = true;
  return options;
}

std::vector<engine::UiFinding> GameUiCheck::Run() { return engine::UiCheck::Run(Options()); }

std::vector<engine::UiFinding> GameUiCheck::LitTabFindings(const std::function<bool(const engine::GameObject*)>& seen,
                                                            bool inSightOnly) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  auto* bar = ui != nullptr ? dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>()) : nullptr;
  if (bar == nullptr || !bar->gameObject()->activeInHierarchy()) return {};
  const EBottomTabType lit = bar->GetCurrentTab();
  const engine::GameObject* litButton = nullptr;
  for (const BottomTabButton& tab : bar->_bottomTabs) {
    if (tab.tabType == lit && tab.button) litButton = tab.button->gameObject();
  }
  if (litButton == nullptr || !litButton->activeInHierarchy() || !seen(litButton)) return {};
  for (UIBase* screen : ui->OpenScreensTopFirst()) {
    if (screen == bar) continue;
    EBottomTabType front = BottomTabHUD::GetPopupTabType(screen);
    if (front == EBottomTabType::Lobby && dynamic_cast<const LobbyMainUI*>(screen) == nullptr) continue;
    if (inSightOnly && !seen(screen->gameObject())) continue;
    if (front == lit) return {};
    if (LeavesTheBarToTheWayIn(front)) continue;
    return {{engine::UiFindingKind::LitTab, engine::UiCheck::PathOf(litButton),
             "the " + engine::EnumToString(lit) + " tab is lit while the screen in front is \"" +
                 screen->gameObject()->name() + "\" of the " + engine::EnumToString(front) + " tab"}};
  }
  return {};
}

}  // namespace game
