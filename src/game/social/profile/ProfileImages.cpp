/*
 * Resolves an icon or frame index to a catalogue entry and puts that entry's sprite into an image.
 * The two public entry points differ only in the flag they hand to a shared path, which checks
 * services, picks the catalogue and log lines, and then shows the entry. A missing service, index
 * or sprite ends the path early with the image unchanged.
 */
#include "game/social/profile/ProfileImages.h"

#include <exception>

#include "engine/assets/Asset.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/core/managers/QuietManagerLookup.h"

namespace game {
namespace {

// An empty text is how a screen switches a log line off.
void ProfileLogIfSet(const std::string& text) {
  if (!text.empty()) RLog::LogError(text);
}

}  // namespace

const ProfileImages::LogTexts& ProfileImages::RowLogTexts() {
  // The coroutines take this by reference, so it has to outlive them; a function-local static
  // does.
  static const LogTexts texts{
      "[RankingDisplaySlot] ResourceManager를 찾을 수 없습니다",
      "[RankingDisplaySlot] ProfileIconData 로드 실패",
      "[RankingDisplaySlot] ProfileFrameData 로드 실패",
      "[RankingDisplaySlot] 프로필 아이콘 로드 중 오류: ",
      "[RankingDisplaySlot] 프로필 프레임 로드 중 오류: ",
  };
  return texts;
}

engine::Task<> ProfileImages::ShowIconAsync(engine::Ref<engine::Image> image, int32_t iconIndex,
                                            const LogTexts& texts) {
  return ShowAsync(std::move(image), iconIndex, true, texts);
}

engine::Task<> ProfileImages::ShowFrameAsync(engine::Ref<engine::Image> image, int32_t frameIndex,
                                             const LogTexts& texts) {
  return ShowAsync(std::move(image), frameIndex, false, texts);
}

engine::Task<> ProfileImages::ShowAsync(engine::Ref<engine::Image> image, int32_t index, bool icon,
                                        const LogTexts& texts) {
  if (!image) co_return;
  // With needsResourceManager set, this stops even an entry that already carries its own sprite.
  if (texts.needsResourceManager && FindManagerQuietly<ResourceManager>() == nullptr) {
    ProfileLogIfSet(texts.noResourceManager);
    co_return;
  }
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  const ProfileCatalogue* catalogue = ProfileCatalogueOf(unlocks, icon);
  if (catalogue == nullptr) {
    ProfileLogIfSet(icon ? texts.iconCatalogueMissing : texts.frameCatalogueMissing);
    co_return;
  }
  // An index the catalogue lacks (0, the stored frame of a new player, among them) keeps whatever
  // the image showed.
  engine::Task<> show = ShowEntryAsync(image, catalogue->Find(index), icon ? texts.iconError : texts.frameError);
  co_await show;
}

engine::Task<> ProfileImages::ShowEntryAsync(engine::Ref<engine::Image> image, const ProfileCatalogueEntry* entry,
                                             std::string errorText) {
  if (entry == nullptr) co_return;
  try {
    if (entry->sprite) {
      image->SetSprite(entry->sprite);
      co_return;
    }
    if (entry->path.empty()) co_return;
    // Copied because the entry belongs to the catalogue, which may be rebuilt during the load;
    // entry is not touched after the wait.
    const std::string path = entry->path;
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) co_return;
    engine::Task<std::shared_ptr<const engine::Sprite>> load = resources->LoadResourceAsync<engine::Sprite>(path);
    std::shared_ptr<const engine::Sprite> sprite = co_await load;
    // The image may have been destroyed during the load, so it is tested again.
    if (sprite && image) image->SetSprite(sprite);
  } catch (const std::exception& e) {
    // An empty prefix silences the whole line, the exception's message included.
    ProfileLogIfSet(errorText.empty() ? std::string() : errorText + e.what());
  }
}

}  // namespace game
