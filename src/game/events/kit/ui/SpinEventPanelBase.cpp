/*
 * Opens screens through the screen type registry, feeds the winners ticker and draws the
 * guaranteed reward's count for a spin event panel. A missing manager, screen type, list or label
 * ends the step quietly instead of failing.
 */
#include "game/events/kit/ui/SpinEventPanelBase.h"

#include <string>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"

namespace game {

void SpinEventPanelBase::StartNoticeTextLoop() {
  const std::vector<EventRecordListItem>* list = NoticeList();
  if (list == nullptr) {
    StopNoticeTextLoop();
    return;
  }
  _noticeTicker.Start(_rewardNoticeText1, _rewardNoticeText2, *list);
}

void SpinEventPanelBase::OpenPopup(const char* typeName) {
  // The null test must stay first because the next one reads the first character. The UI manager
  // is only checked for presence here; the registry does the showing.
  if (typeName == nullptr || *typeName == '\0' || FindManagerQuietly<UIManager>() == nullptr) return;
  if (!ScreenTypeRegistry::Find(typeName)) return;
  ScreenTypeRegistry::Show(typeName);
}

void SpinEventPanelBase::OpenMenuPopup(const char* typeName) {
  AudioUtils::PlayButtonClick(1.0f);
  OpenPopup(typeName);
}

void SpinEventPanelBase::OpenExchangeShop(EEventType kind) {
  AudioUtils::PlayButtonClick(1.0f);
  if (FindManagerQuietly<UIManager>() == nullptr || !ScreenTypeRegistry::Find(ScreenNames::EVENT_SHOP_POPUP)) return;
  ScreenTypeRegistry::Show(ScreenNames::EVENT_SHOP_POPUP, UIParams{kind});
}

void SpinEventPanelBase::ShowGuaranteedSpinsRemaining(bool won, const char* key, int32_t remaining) {
  engine::Text* label = _guaranteedSpinsRemainingText.Get();
  if (label == nullptr) return;
  label->gameObject()->SetActive(!won);
  if (won) return;
  std::string text = LocalizationManager::GetLocalizedTextFormat(key, remaining);
  // An answer that is empty or merely echoes the key counts as untranslated, so with 12 spins left
  // the label then reads just "12".
  if (text.empty() || text == key) text = std::to_string(remaining);
  label->SetText(text);
}

}  // namespace game
