#pragma once
// Draws a player's profile icon or frame into an image from the catalogues ContentUnlockManager
// holds: the entry's loaded sprite, else the sprite loaded by the entry's path. An id missing
// from the catalogue, or a load that finds nothing, leaves the image as it was. Each screen
// names its own log lines (LogTexts); a screen that is quiet about missing services leaves
// those lines empty. Never throws; main thread only.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"

namespace game {

struct ProfileCatalogueEntry;
class ProfileCatalogue;

struct ProfileImages {
  struct LogTexts {
    std::string noResourceManager;  // empty: say nothing
    std::string iconCatalogueMissing;
    std::string frameCatalogueMissing;
    std::string iconError;  // followed by the failure's message
    std::string frameError;
    // Without a resource manager nothing is shown (after noResourceManager); when false, an
    // entry's own sprite is still shown and only a load by path needs the resource manager.
    bool needsResourceManager = true;
  };
  // The ranking row's lines.
  static const LogTexts& RowLogTexts();

  static engine::Task<> ShowIconAsync(engine::Ref<engine::Image> image, int32_t iconIndex, const LogTexts& texts);
  static engine::Task<> ShowFrameAsync(engine::Ref<engine::Image> image, int32_t frameIndex, const LogTexts& texts);

 private:
  static engine::Task<> ShowAsync(engine::Ref<engine::Image> image, int32_t index, bool icon, const LogTexts& texts);
  static engine::Task<> ShowEntryAsync(engine::Ref<engine::Image> image, const ProfileCatalogueEntry* entry,
                                       std::string errorText);
};

}  // namespace game
