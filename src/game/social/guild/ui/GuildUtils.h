#pragma once
// Small operations the guild screens share: binding a button to exactly one handler, a guard that
// keeps one asynchronous action per key in flight, the number and time formats of the guild
// screens, the member order, flag look-ups, the guild level and experience display, the gift
// claim display and the copy of a guild's number.
//
// RunGuardedAsync: while an action started with a key runs, a second one with the same key is
// dropped without a word; the key is released when the action ends, also by an exception (which
// is logged and swallowed). An absent key runs every time. Main thread only.
//
// Texts players write (guild names, notices, intros, nicknames) go through SetPlainText, so a
// label shows them as typed and never interprets markup in them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/server/records/RankingRecords.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class UIManager;
struct GuildChatMessage;
struct GuildGiftBox;
struct GradeEntry;

struct GuildUtils {
  static constexpr float TOAST_DURATION = 0.1f;

  static void BindButton(engine::Button* button, std::function<void()> action);
  static void UnbindButton(engine::Button* button);
  static void RunGuardedAsync(const void* key, std::function<engine::Task<>()> action);
  static bool IsInFlight(const void* key);

  static void CopyGuildUidToClipboard(int32_t guildIdx);
  static std::string FormatCombatPower(int64_t value);
  static std::shared_ptr<const engine::Sprite> ResolveFlagSprite(int32_t iconIndex);
  static void BindFlag(int32_t iconIndex, engine::Image* image);
  // The relic grade codes -1..2 unchanged, anything else Epic (0).
  static int32_t ResolveRelicGrade(int32_t code);
  static std::string GetRelicGradeLocKey(int32_t grade);
  static std::string FormatRelativeTimeFromUtc(engine::DateTime utc, int32_t dayCap);
  // The guild name rule of founding and renaming: empty gives "guild_name_empty", a length in
  // UTF-16 units (as the server counts) outside GuildNameMinLen..GuildNameMaxLen gives
  // "guild_name_length", a text NameRegex does not match gives "guild_name_format".
  static bool IsNameValid(const std::string& name, std::string& reasonKey);
  static int32_t CompareMembers(const GuildMember& a, const GuildMember& b);
  static int32_t RankOrder(EGuildMemberRank rank);
  static int32_t ResolveGiftRewardCurrency(int32_t rewardType, const std::string& currencyKey);
  static void ShowGiftClaimErrorToast(const std::optional<ServerResponse<GuildClaimGiftResponse>>& reply);
  // The claimed currency in the reward popup, whose closing shows the gift's detail popup; the
  // detail at once when nothing was claimed or no popup could be shown.
  static void ShowGiftClaimRewardThenDetail(UIManager* ui, const GuildClaimGiftResponse* data,
                                            std::shared_ptr<GuildGiftBox> giftBox);
  static std::string FormatChatSystemText(const GuildChatMessage* line);
  static void BindLevelExp(const Guild* guild, engine::Text* levelText, engine::Text* expText, engine::Slider* slider);

  // Another player's public profile (RankingUserDetailPopup) from what a guild row knows of them:
  // the entry carries the name, the icon and frame, the level and the combat power (narrowed to
  // the entry's 32 bits); the popup fetches the rest.
  static RankingItem PlayerDetailEntry(const std::string& gamerId, const std::string& nickName, int32_t profileBorder,
                                       int32_t profileIcon, int32_t level, int64_t combatPower);
  static void ShowPlayerDetail(const RankingItem& entry);

  // The toast of a localisation key, with the guild screens' duration.
  static void Toast(const std::string& key, float duration = TOAST_DURATION);
  // The toast of a failed guild reply's resolved key.
  template <class T>
  static void ErrorToast(const std::optional<ServerResponse<T>>& reply);
  // Awaits start() behind the server loading popup with the message; the popup is hidden again on
  // every way out, and a failure goes on to the caller.
  template <class F>
  static engine::Task<> BehindLoadingPopupAsync(std::string message, F start);
  // Another guild's hall, read-only: the guild fetched by number behind the loading popup, or the
  // toast of the refusal. Nothing for a number of 0 or below or without the server facade.
  static engine::Task<> OpenOtherGuildHallAsync(int32_t guildIdx);
  // A reply that exists, has no error and carries data.
  template <class T>
  static bool Succeeded(const std::optional<ServerResponse<T>>& reply) {
    return reply && !reply->hasError && reply->data;
  }
  // A text shown without markup (player-written texts).
  static void SetPlainText(engine::Text* label, const std::string& text);
  static void SetText(engine::Text* label, const std::string& text);
  static void SetShown(engine::GameObject* object, bool shown);
  // The sprite at an asset path (none for an empty path or a missing sprite); the image is
  // enabled exactly when it has one.
  static void SetSprite(engine::Image* image, const std::string& path);
  static void SetSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite);
  // A profile icon (icon true) or frame of that index onto the image: at once when its sprite is
  // held, else loaded from its path and applied only while `stillCurrent` answers true (the
  // binding that asked is still the one shown). A missing entry leaves the image as it was.
  static void LoadProfilePicture(engine::Image* image, int32_t index, bool icon, std::function<bool()> stillCurrent);
  // The sprites of one gift grade (the grade through ResolveRelicGrade), or none.
  static const GradeEntry* GiftIconEntry(int32_t grade);
  // The closed (not yet opened) and the sent (claimed) box sprite path of one gift grade; the
  // empty text when the configuration has no entry for it.
  static std::string GiftClosedSprite(int32_t grade);
  static std::string GiftSentSprite(int32_t grade);
  static void SetInteractable(engine::Button* button, bool interactable);
  static std::string Loc(const std::string& key);
  // The now of the guild screens: the server's unscaled UTC time, else the device's UTC clock.
  static engine::DateTime NowUtc();
  // The player's gamer id, empty without a server manager.
  static std::string MyGamerId();
};

}  // namespace game

#include <exception>

#include "game/social/guild/core/GuildTextRules.h"
#include "game/ui/core/ServerLoadingPopupUI.h"

namespace game {
template <class F>
engine::Task<> GuildUtils::BehindLoadingPopupAsync(std::string message, F start) {
  ServerLoadingPopupUI::Show(message);
  std::exception_ptr failure;
  try {
    co_await start();
  } catch (...) {
    failure = std::current_exception();
  }
  ServerLoadingPopupUI::Hide();
  if (failure) std::rethrow_exception(failure);
}

template <class T>
void GuildUtils::ErrorToast(const std::optional<ServerResponse<T>>& reply) {
  Toast(GuildErrorMessage::Resolve(reply));
}
}  // namespace game
