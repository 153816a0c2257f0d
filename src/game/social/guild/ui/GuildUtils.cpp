/*
 * Gives the guild screens their shared helpers for wiring widgets, formatting numbers and times,
 * checking names, ordering members and opening popups. Managers are looked up with
 * FindManagerQuietly at the moment of use, and a missing one leads to an empty result or to no
 * action. The one changing state kept here is the set of in-flight keys: RunGuardedAsync adds a
 * key before it starts the action, its wrapper coroutine removes the key once the action has
 * ended, and IsInFlight reads the set in between. Server replies end in a popup or in a toast
 * whose key goes through the localisation table.
 */
#include "game/social/guild/ui/GuildUtils.h"

#include <exception>
#include <regex>
#include <set>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageTextFormat.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// Keys are compared by address and never dereferenced, so any stable pointer will do, such as the
// screen that starts the action. The set has no lock, which is why its users must stay on the main
// thread.
std::set<const void*>& InFlightKeys() {
  static std::set<const void*> keys;
  return keys;
}

}  // namespace

// Clearing before adding means a slot bound again for another row runs the new action alone, not
// the old one as well. An empty action leaves the button without a listener.
void GuildUtils::BindButton(engine::Button* button, std::function<void()> action) {
  if (button == nullptr) return;
  button->onClick.Clear();
  if (action) button->onClick.Add(std::move(action));
}

void GuildUtils::UnbindButton(engine::Button* button) {
  if (button != nullptr) button->onClick.Clear();
}

bool GuildUtils::IsInFlight(const void* key) { return key != nullptr && InFlightKeys().contains(key); }

void GuildUtils::RunGuardedAsync(const void* key, std::function<engine::Task<>()> action) {
  if (!action) return;
  // The insert is both the test and the claim: second is false when the key is already in the set,
  // and the new action is dropped. A null key skips the set altogether.
  if (key != nullptr && !InFlightKeys().insert(key).second) return;
  // The action runs inside a coroutine of its own that owns the function and releases the key.
  auto run = [](const void* held, std::function<engine::Task<>()> body) -> engine::Task<> {
    // The exception is caught here so that control always reaches the erase below. If it left the
    // coroutine instead, the key would stay in the set and later actions with it would be dropped.
    try {
      co_await body();
    } catch (...) {
      RLog::LogException(std::current_exception());
    }
    if (held != nullptr) InFlightKeys().erase(held);
  };
  // The lambda captures nothing and takes the key and the function as parameters, because
  // parameters are kept in the coroutine's frame. Captures would live in the local closure, which
  // is gone once this method returns while the action may still be suspended.
  run(key, std::move(action)).Forget();
}

// A number of 0 or below stands for no guild here: the clipboard keeps its content and no toast
// appears.
void GuildUtils::CopyGuildUidToClipboard(int32_t guildIdx) {
  if (guildIdx <= 0) return;
  engine::Application::SetClipboardText(std::to_string(guildIdx));
  Toast("guild_uid_copied");
}

// Values up to 9999, negative ones included, are written as whole numbers. From 10000 on,
// GetScaled supplies a scaled value and a one-letter suffix, and the value is written with one
// decimal.
std::string GuildUtils::FormatCombatPower(int64_t value) {
  if (value <= 9999) return engine::Format("{0:N0}", value);
  float scaled = 0.0f;
  char suffix = 'K';
  // A float holds whole numbers exactly only up to 16,777,216, so larger powers lose their last
  // digits here. With one decimal shown after scaling, that loss does not matter.
  DamageTextFormat::GetScaled(static_cast<float>(value), scaled, suffix);
  return engine::Format("{0:F1}{1}", scaled, std::string(1, suffix));
}

// Null when the guild manager or its flag catalogue is absent. BindFlag then turns the image off
// instead of showing an empty white box.
std::shared_ptr<const engine::Sprite> GuildUtils::ResolveFlagSprite(int32_t iconIndex) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildFlagCatalogModule* flags = guild != nullptr ? guild->FlagCatalog() : nullptr;
  return flags != nullptr ? flags->GetSprite(iconIndex) : nullptr;
}

void GuildUtils::BindFlag(int32_t iconIndex, engine::Image* image) {
  if (image == nullptr) return;
  std::shared_ptr<const engine::Sprite> sprite = ResolveFlagSprite(iconIndex);
  // The null test has to come before the move below, since a moved-from shared_ptr is empty and
  // the image would always end up disabled.
  image->SetEnabled(sprite != nullptr);
  image->SetSprite(std::move(sprite));
}

int32_t GuildUtils::ResolveRelicGrade(int32_t code) { return code >= -1 && code <= 2 ? code : 0; }

// The grades -1 and 0, and any code outside the known ones, share the last key, so the result is
// never empty.
std::string GuildUtils::GetRelicGradeLocKey(int32_t grade) {
  if (grade == 2) return "grade_6";
  if (grade == 1) return "grade_5";
  return "grade_4";
}

std::string GuildUtils::FormatRelativeTimeFromUtc(engine::DateTime utc, int32_t dayCap) {
  // The minimum date stands for a time that was never set and gives an empty text, not an age of
  // some two thousand years.
  if (utc.Ticks() == engine::DateTime::MinValue().Ticks()) return {};
  int64_t ticks = (NowUtc() - utc).Ticks();
  // A time slightly ahead of our clock would give a negative age; it is shown as 0 minutes
  // instead.
  if (ticks < 0) ticks = 0;
  const engine::TimeSpan span(ticks);
  // The casts cut off fractions, so an age is never rounded up: 59 minutes 59 seconds reads as 59
  // minutes, 60 minutes as 1 hour, and 23 hours 59 minutes as 23 hours.
  if (span.TotalMinutes() < 60.0)
    return LocalizationManager::GetLocalizedTextFormat("clan_time_ago_minutes", static_cast<int32_t>(span.TotalMinutes()));
  if (span.TotalHours() < 24.0)
    return LocalizationManager::GetLocalizedTextFormat("clan_time_ago_hours", static_cast<int32_t>(span.TotalHours()));
  int64_t days = static_cast<int64_t>(span.TotalDays());
  // With a cap of 7, an age of 10 days reads as 7 days. A cap of 0 or below means no cap.
  if (dayCap > 0 && days > dayCap) days = dayCap;
  return LocalizationManager::GetLocalizedTextFormat("time_ago_days", days);
}

namespace {

// The guild name pattern: one or more ASCII letters and digits, nothing else; compiled once, on
// first use.
const std::regex& NameRegex() {
  static const std::regex pattern("^[A-Za-z0-9]+$", std::regex::ECMAScript | std::regex::optimize);
  return pattern;
}

}  // namespace

bool GuildUtils::IsNameValid(const std::string& name, std::string& reasonKey) {
  reasonKey.clear();
  if (name.empty()) {
    reasonKey = "guild_name_empty";
    return false;
  }
  // Length is judged before the characters, so the first broken rule names the reason: a name that
  // is too long and also holds a space reports the length. Accented letters within the limits pass
  // this step and fail the pattern below.
  const int32_t length = engine::InputField::Utf16Length(name);
  if (length < ClanConstDataParser::GuildNameMinLen() || length > ClanConstDataParser::GuildNameMaxLen()) {
    reasonKey = "guild_name_length";
    return false;
  }
  if (!std::regex_match(name, NameRegex())) {
    reasonKey = "guild_name_format";
    return false;
  }
  return true;
}

// Smaller numbers sort first. Ranks other than leader and sub-leader share 2, so among them
// CompareMembers goes on to the contribution.
int32_t GuildUtils::RankOrder(EGuildMemberRank rank) {
  if (rank == EGuildMemberRank::LEADER) return 0;
  if (rank == EGuildMemberRank::SUB_LEADER) return 1;
  return 2;
}

// Three-way order: negative puts a first, positive puts b first, and 0 is a full tie, so a sort
// predicate has to test for below 0. Activity outweighs rank, which places an active plain member
// above an inactive leader; within one rank the larger contribution comes first.
int32_t GuildUtils::CompareMembers(const GuildMember& a, const GuildMember& b) {
  if (a.IsActive != b.IsActive) return a.IsActive ? -1 : 1;
  const int32_t ra = RankOrder(a.Rank), rb = RankOrder(b.Rank);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (a.TotalContribution != b.TotalContribution) return a.TotalContribution > b.TotalContribution ? -1 : 1;
  return 0;
}

// The guild manager's rule, which credits the claims this displays.
int32_t GuildUtils::ResolveGiftRewardCurrency(int32_t rewardType, const std::string& currencyKey) {
  return GuildManager::ResolveGiftRewardCurrency(rewardType, currencyKey);
}

void GuildUtils::ShowGiftClaimErrorToast(const std::optional<ServerResponse<GuildClaimGiftResponse>>& reply) {
  const std::string key = GuildErrorMessage::Resolve(reply);
  // Resolve can answer with an empty key, in which case there is nothing to tell the player and no
  // toast is shown.
  if (!key.empty()) Toast(key);
}

void GuildUtils::ShowGiftClaimRewardThenDetail(UIManager* ui, const GuildClaimGiftResponse* data,
                                               std::shared_ptr<GuildGiftBox> giftBox) {
  if (ui == nullptr) return;
  // The gift box is captured by value, so the shared pointer keeps it alive until the reward popup
  // closes, which happens after this method has returned.
  auto showDetail = [giftBox] { ScreenTypeRegistry::Show(ScreenNames::GUILD_GIFT_DETAIL_POPUP, UIParams{giftBox}); };
  if (data != nullptr && data->claimedAmount > 0) {
    const int32_t currency = ResolveGiftRewardCurrency(data->rewardType, data->currencyKey);
    // A negative currency means the reward type and key match none that the popup could show, so
    // the flow falls through to the detail.
    if (currency >= 0) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
        popup->ShowAlreadyClaimedRewards({{static_cast<ECurrencyType>(currency), data->claimedAmount}},
                                         Loc("congratulations"), {}, showDetail);
        // Without this return the detail would open at once, over the reward popup, and then again
        // when that closes.
        return;
      }
    }
  }
  showDetail();
}

std::string GuildUtils::FormatChatSystemText(const GuildChatMessage* line) {
  if (line == nullptr || line->Message.empty()) return {};
  // The message names a text of ours: {0} the sender's nickname, {1} the target's. A message the
  // table does not know (the panel's own lines carry their final text) is shown as it stands and
  // never read as a pattern, so a nickname inside it keeps its braces.
  const LocalizationManager::Table table = LocalizationManager::Table(LocalizationManager::DEFAULT_TABLE);
  const std::string pattern = LocalizationManager::GetLocalizedText(table.name, line->Message);
  // A key the table lacks comes back empty or as the key itself, and both cases show the message
  // unchanged.
  if (pattern.empty() || pattern == line->Message) return line->Message;
  const std::string text =
      LocalizationManager::GetLocalizedTextFormat(table, line->Message, line->SenderNickName, line->TargetNickName);
  return text.empty() ? line->Message : text;
}

void GuildUtils::BindLevelExp(const Guild* guild, engine::Text* levelText, engine::Text* expText,
                              engine::Slider* slider) {
  // A slot reused after a guild has gone must not keep the old figures, so the texts are emptied
  // and the bar is reset to 0 of 1.
  if (guild == nullptr) {
    SetText(levelText, {});
    SetText(expText, {});
    if (slider != nullptr) {
      slider->SetMinValue(0.0f);
      slider->SetMaxValue(1.0f);
      slider->SetValueWithoutNotify(0.0f);
    }
    return;
  }
  SetText(levelText, engine::Format("Lv.{0}", guild->Level));
  GuildManager* manager = FindManagerQuietly<GuildManager>();
  GuildLevelTableModule* table = manager != nullptr ? manager->LevelTable() : nullptr;
  // The requirement is 0 without the manager or its level table. Below, anything under 1 counts as
  // no known requirement.
  const int64_t required = table != nullptr ? table->GetRequiredExp(guild->Level) : 0;
  const int64_t contribution = guild->TotalContribution;
  if (slider != nullptr) {
    slider->SetMinValue(0.0f);
    // A maximum of at least 1 keeps the slider's range from shrinking to nothing. The value is
    // capped but the text is not: 1500 of 1000 fills the bar and still reads 1,500 / 1,000. The
    // range is set before the value, and no change listener is told.
    slider->SetMaxValue(required >= 1 ? static_cast<float>(required) : 1.0f);
    slider->SetValueWithoutNotify(required >= 1 ? static_cast<float>(std::min(contribution, required)) : 0.0f);
  }
  SetText(expText, required >= 1
                       ? engine::Format("<sprite name=icon_guild_exp> {0:N0} / {1:N0}", contribution, required)
                       : engine::Format("<sprite name=icon_guild_exp> {0:N0}", contribution));
}

engine::Task<> GuildUtils::OpenOtherGuildHallAsync(int32_t guildIdx) {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (guildIdx <= 0 || server == nullptr) co_return;
  std::optional<ServerResponse<GuildGetByUidResponse>> reply;
  // The reply is captured by reference, which holds because this coroutine's frame, with reply and
  // the closure in it, stays alive while it awaits the call below.
  auto call = [&reply, server, guildIdx]() -> engine::Task<> { reply = co_await server->GetGuildByUidAsync(guildIdx); };
  co_await BehindLoadingPopupAsync({}, call);
  // A reply can succeed and still carry no guild, so both are tested, and either failure goes to
  // the toast. An exception from the call does not reach this line; it passes on to whoever awaits
  // this task.
  if (Succeeded(reply) && reply->data->guild) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::GUILD_HALL_UI, UIParams{reply->data->guild->ToModel()});
    co_return;
  }
  ErrorToast(reply);
}

void GuildUtils::Toast(const std::string& key, float duration) {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(key), duration);
}

void GuildUtils::SetPlainText(engine::Text* label, const std::string& text) {
  if (label == nullptr) return;
  // Markup is turned off before the text goes in. It stays off for the label afterwards, since
  // SetText does not turn it back on.
  label->SetRichText(false);
  label->SetText(text);
}

void GuildUtils::SetText(engine::Text* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void GuildUtils::SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void GuildUtils::SetSprite(engine::Image* image, const std::string& path) {
  if (image == nullptr) return;
  SetSprite(image, path.empty() ? nullptr : ResourceUtility::LoadSprite(path));
}

void GuildUtils::SetSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
  if (image == nullptr) return;
  image->SetEnabled(sprite != nullptr);
  image->SetSprite(std::move(sprite));
}

void GuildUtils::LoadProfilePicture(engine::Image* image, int32_t index, bool icon, std::function<bool()> stillCurrent) {
  if (image == nullptr) return;
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return;
  const ProfileCatalogueEntry* entry = nullptr;
  if (icon) {
    // The sprite is set on the image directly, so unlike SetSprite above this method leaves the
    // image's enabled state alone.
    if (const auto* catalogue = unlocks->GetProfileIconData()) entry = catalogue->GetIconByIndex(index);
  } else if (const auto* catalogue = unlocks->GetProfileFrameData()) {
    entry = catalogue->GetFrameByIndex(index);
  }
  if (entry == nullptr) return;
  if (entry->sprite) {
    // stillCurrent is not asked on this path, since nothing was awaited and the binding cannot
    // have changed.
    image->SetSprite(entry->sprite);
    return;
  }
  if (entry->path.empty()) return;
  // As in RunGuardedAsync, the coroutine takes what it needs as parameters. The image travels as a
  // Ref and not as a bare pointer, because it may be destroyed while the sprite loads.
  auto load = [](engine::Ref<engine::Image> target, std::string path, std::function<bool()> current) -> engine::Task<> {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) co_return;
    std::shared_ptr<const engine::Sprite> sprite;
    try {
      sprite = co_await resources->LoadResourceAsync<engine::Sprite>(path);
    } catch (...) {
      RLog::LogException(std::current_exception());
      co_return;
    }
    // Asked after the wait, because a list row may by then show another player, whose picture this
    // late sprite would overwrite. An empty stillCurrent counts as yes.
    if (!sprite || (current && !current())) co_return;
    if (engine::Image* live = target.Get()) live->SetSprite(std::move(sprite));
  };
  load(engine::Ref<engine::Image>(image), entry->path, std::move(stillCurrent)).Forget();
}

namespace {

// Null when the manager, its gift catalogue or the configuration is absent; the look-ups below
// turn that into no entry or an empty path.
std::shared_ptr<const ClanGiftIconConfigSO> GiftIconConfig() {
  GuildManager* manager = FindManagerQuietly<GuildManager>();
  GuildGiftCatalogModule* catalog = manager != nullptr ? manager->GiftCatalog() : nullptr;
  return catalog != nullptr ? catalog->IconConfig() : nullptr;
}

}  // namespace

const GradeEntry* GuildUtils::GiftIconEntry(int32_t grade) {
  std::shared_ptr<const ClanGiftIconConfigSO> config = GiftIconConfig();
  return config != nullptr ? config->GetEntry(static_cast<ERelicGrade>(ResolveRelicGrade(grade))) : nullptr;
}

// The path is returned as a copy, so the caller's string does not depend on how long the
// configuration lives.
std::string GuildUtils::GiftClosedSprite(int32_t grade) {
  std::shared_ptr<const ClanGiftIconConfigSO> config = GiftIconConfig();
  const std::string* path = config != nullptr ? config->GetClosedSprite(static_cast<ERelicGrade>(ResolveRelicGrade(grade))) : nullptr;
  return path != nullptr ? *path : std::string();
}

std::string GuildUtils::GiftSentSprite(int32_t grade) {
  std::shared_ptr<const ClanGiftIconConfigSO> config = GiftIconConfig();
  const std::string* path = config != nullptr ? config->GetSentSprite(static_cast<ERelicGrade>(ResolveRelicGrade(grade))) : nullptr;
  return path != nullptr ? *path : std::string();
}

void GuildUtils::SetInteractable(engine::Button* button, bool interactable) {
  if (button != nullptr) button->SetInteractable(interactable);
}

std::string GuildUtils::Loc(const std::string& key) { return LocalizationManager::GetLocalizedText(key); }

engine::DateTime GuildUtils::NowUtc() { return GuildManager::NowUtcOrFallback(); }

std::string GuildUtils::MyGamerId() {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  return server != nullptr ? server->CurrentGamerId() : std::string();
}

RankingItem GuildUtils::PlayerDetailEntry(const std::string& gamerId, const std::string& nickName, int32_t profileBorder,
                                          int32_t profileIcon, int32_t level, int64_t combatPower) {
  RankingItem item;
  item.gamerId = gamerId;
  item.nick_name = nickName;
  item.profile_border = profileBorder;
  item.profile_icon = profileIcon;
  item.user_level = level;
  // Combat power has 64 bits and atk 32, so a plain cast would wrap: 3,000,000,000 would turn into
  // -1,294,967,296.
  item.atk = engine::SaturateToInt32(combatPower);
  item.applied_pass_type = 0;
  return item;
}

void GuildUtils::ShowPlayerDetail(const RankingItem& entry) {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<RankingUserDetailPopup>(UIParams{entry});
}

}  // namespace game
