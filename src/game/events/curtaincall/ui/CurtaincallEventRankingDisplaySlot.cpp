/*
 * Fills one ranking row from the item it is handed, writing the texts at once and leaving the
 * profile images to tasks that finish on their own. Bind can be called again with another item,
 * and each text element that exists is then overwritten.
 */
#include "game/events/curtaincall/ui/CurtaincallEventRankingDisplaySlot.h"

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

engine::RectTransform* CurtaincallEventRankingDisplaySlot::Rect() {
  if (!rectTransform) rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  return rectTransform.Get();
}

void CurtaincallEventRankingDisplaySlot::Bind(const ICurtaincallItemData* item) {
  const auto* row = dynamic_cast<const CurtaincallSlotData*>(item);
  // The cast gives null for a null item and for one of another kind, such as a header. Bind does
  // not show the row again later, so the owner has to activate it.
  if (row == nullptr || !row->Entry) {
    gameObject()->SetActive(false);
    return;
  }
  const CurtainCallRankEntry& entry = *row->Entry;
  if (engine::Text* name = _userName.Get()) {
    name->SetText(entry.nick_name);
    TextUtility::ApplyNicknameColor(name, entry.applied_pass_type);
  }
  if (_rankingText) _rankingText->SetText(std::to_string(entry.rank));
  if (_pointText) _pointText->SetText(std::to_string(entry.minigame_point));
  if (_lastConnect) {
    // The dash stays when there is no time manager or GetRelativeTime returns false; otherwise the
    // key and its numbers are formatted in the player's language.
    std::string text = "-";
    std::string key;
    std::vector<int32_t> args;
    const ServerTimeManager* time = FindManagerQuietly<ServerTimeManager>();
    if (time != nullptr && time->GetRelativeTime(entry.updatedAt, key, args)) {
      std::vector<engine::FormatArg> formatArgs(args.begin(), args.end());
      text = LocalizationManager::GetLocalizedTextFormat(key, formatArgs);
    }
    _lastConnect->SetText(text);
  }
  SetTopRankingImage(entry.rank);
  // Neither load is awaited, so Bind returns before the images are sure to be in place.
  LoadProfileIconAsync(entry.profile_icon).Forget();
  LoadProfileFrameAsync(entry.profile_border).Forget();
}

}  // namespace game
