#include "devserver/routes/AccountRoutes.h"

#include <cctype>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <variant>

#include "devserver/DevServer.h"
#include "devserver/Envelope.h"
#include "devserver/routes/MailRoutes.h"
#include "devserver/routes/RankingRoutes.h"
#include "devserver/routes/SaveOrdering.h"
#include "devserver/Database.h"
#include "devserver/PlatformIdentity.h"
#include "engine/net/NicknameRule.h"
#include "engine/net/SaveOrdering.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

// Every text the account routes store, with its cap (see AccountRoutes.h).
constexpr TextCap STORED_TEXT_CAPS[] = {
    {"platform_type", 32}, {"platform_data", 2048}, {"platform_user_email", 320}, {"deviceUniqId", 128},
    {"nick_name", 64},
};

// The region of a culture code ("ko-KR" -> "KR"); empty when there is none.
std::string CountryFromCulture(const std::string& culture) {
  size_t sep = culture.find_first_of("-_");
  if (sep == std::string::npos || culture.size() - sep - 1 != 2) return {};
  std::string region = culture.substr(sep + 1);
  for (char& c : region) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return region;
}

Json LinkJson(const PlatformLink& link) {
  Json j = Json::object();
  j["_id"] = link.id;
  j["platform_user_id"] = link.platformUserId;
  j["platform_user_email"] = link.platformUserEmail;
  j["platform_type"] = link.platformType;
  j["gamerId"] = link.gamerId;
  j["active"] = link.active;
  j["reg_date"] = FormatIsoUtc(link.registeredMs);
  j["last_login_date"] = FormatIsoUtc(link.lastLoginMs);
  j["createdAt"] = FormatIsoUtc(link.registeredMs);
  j["updatedAt"] = FormatIsoUtc(link.updatedMs);
  j["__v"] = 0;
  return j;
}

// The platform login a request names: platform_type and platform_data, both required. A guest
// login names its device id; every other platform sends its identity token, and the login is the
// user id (and e-mail) the verified token names, never a bare id.
constexpr const char* MISSING_PLATFORM_LOGIN = "Platform type or data is empty";
constexpr const char* UNVERIFIED_PLATFORM_LOGIN = "Platform credential is not valid";
struct PlatformLogin {
  std::string type;
  std::string data;   // the device id or the verified platform user id
  std::string email;  // the verified e-mail; the request's own for a guest
};

std::variant<PlatformLogin, RouteReply> ReadPlatformLogin(RequestContext& request, const PlatformIdentity& identity) {
  PlatformLogin login{request.Text("platform_type"), request.Text("platform_data"), request.Text("platform_user_email")};
  if (login.type.empty() || login.data.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, MISSING_PLATFORM_LOGIN);
  if (login.type == AccountStore::GUEST_PLATFORM) return login;
  std::optional<VerifiedIdentity> verified = identity.Verify(login.type, login.data, request.nowMs);
  if (!verified) return RouteReply::Error(ReplyCode::FORBIDDEN, UNVERIFIED_PLATFORM_LOGIN);
  login.data = verified->userId;
  login.email = verified->email;
  return login;
}

// What a login reply tells of the account's saves: an account none of whose records was ever
// written is still a new one (its first login's reply may have been lost, so that a later login
// finds it made), and the sequence of its last applied save write.
void AddSaveState(Json& userData, Database& db, const std::string& gamerId) {
  if (HoldsNoSaveRecords(db, gamerId)) userData["isNewAccount"] = true;
  userData[std::string(engine::net::LAST_SAVE_SEQ_FIELD)] = LastAppliedSaveSeq(db, gamerId);
}

Json LinksJson(AccountStore& accounts, const std::string& gamerId) {
  Json list = Json::array();
  for (const PlatformLink& link : accounts.Links(gamerId)) list.push_back(LinkJson(link));
  return list;
}

class AccountRoutes {
 public:
  AccountRoutes(AccountStore& accounts, const DevServerOptions& options, std::shared_ptr<const PlatformIdentity> identity,
                std::vector<ContentMail> newAccountMails)
      : _accounts(accounts), _options(options), _identity(std::move(identity)), _newAccountMails(std::move(newAccountMails)) {}

  // UserData: the account, its links, the session-wide flags and the state of its saves.
  Json UserData(RequestContext& request, const AccountRecord& account, const std::string& token, bool isNew) {
    Json info = Json::object();
    info["gamerId"] = account.gamerId;
    info["countryCode"] = account.countryCode;
    info["access_token"] = token;
    info["nick_name"] = account.nickName;
    info["nick_name_change_count"] = account.nickNameChangeCount;
    const std::vector<std::string> likedToday = LikesOfToday(*request.db, account.gamerId, request.nowMs);
    info["claimed_daily_like_reward"] = !likedToday.empty();
    info["daily_ranking_like_gamer_id"] = likedToday;
    info["hasUnReceivedArkReward"] = false;

    Json data = Json::object();
    data["userData"] = std::move(info);
    data["linkAccountData"] = LinksJson(_accounts, account.gamerId);
    data["isNewAccount"] = isNew;
    data["hasUnreadMail"] = HasUnreadMail(*request.db, account.gamerId, request.nowMs);
    data["maintenance"] = _options.maintenance;
    data["maintenance_endTime"] = _options.maintenanceEndTime;
    data["maintenance_startTime"] = _options.maintenanceStartTime;
    AddSaveState(data, *request.db, account.gamerId);
    return data;
  }

  // The account fixture's records, as if the client had saved them, in one transaction.
  void SeedFixtureRecords(Database& db, const std::string& gamerId, int64_t nowMs) {
    db.Transaction([&] {
      for (const auto& [key, text] : _options.accountFixtureRecords) {
        db.Prepare("INSERT OR REPLACE INTO game_data (gamer_id, data_key, text, updated_ms) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, gamerId)
            .Bind(2, key)
            .Bind(3, text)
            .Bind(4, nowMs)
            .Run();
      }
    });
  }

  RouteReply CreateAccountOrLogin(RequestContext& request) {
    auto read = ReadPlatformLogin(request, *_identity);
    if (RouteReply* refused = std::get_if<RouteReply>(&read)) return std::move(*refused);
    const PlatformLogin* platform = &std::get<PlatformLogin>(read);
    PlatformLoginResult login =
        _accounts.LoginByPlatform(platform->type, platform->data, platform->email,
                                  request.Text("deviceUniqId"), CountryFromCulture(request.Text("language")),
                                  request.nowMs);
    bool isNew = login.isNew;
    if (isNew) SeedNewAccountMail(*request.db, login.account.gamerId, request.nowMs, _newAccountMails);
    if (isNew && platform->type == AccountStore::GUEST_PLATFORM && !_options.accountFixtureRecords.empty()) {
      SeedFixtureRecords(*request.db, login.account.gamerId, request.nowMs);
      isNew = false;
    }
    return RouteReply::Ok(UserData(request, login.account, login.token, isNew));
  }

  RouteReply LoginByToken(RequestContext& request) {
    std::string token = request.Text("token");
    std::optional<std::string> gamerId = _accounts.GamerIdForToken(token, request.nowMs);
    std::optional<AccountRecord> account = gamerId ? _accounts.FindAccount(*gamerId) : std::nullopt;
    if (!account) return RouteReply::Error(ReplyCode::UNAUTHORIZED, "Invalid token");
    _accounts.TouchLogin(account->gamerId, request.Text("deviceUniqId"), request.nowMs);
    _accounts.RecordTokenLogin(account->gamerId, request.Text("deviceUniqId"), token);
    return RouteReply::Ok(UserData(request, *account, token, false));
  }

  // Only the device the account was made on, holding a token of it still within its lifetime,
  // may log in by the gamer id alone.
  RouteReply LoginByGamerId(RequestContext& request) {
    std::string gamerId = request.Text("gamerId");
    std::string device = request.Text("deviceUniqId");
    std::optional<AccountRecord> account = gamerId.empty() ? std::nullopt : _accounts.FindAccount(gamerId);
    if (!account || !_accounts.WasMadeOn(gamerId, device) || !_accounts.HoldsLiveToken(gamerId, device, request.nowMs)) {
      return RouteReply::Error(ReplyCode::NOT_FOUND, "Account not found");
    }
    _accounts.TouchLogin(gamerId, device, request.nowMs);
    return RouteReply::Ok(UserData(request, *account, _accounts.IssueToken(gamerId, request.nowMs), false));
  }

  RouteReply SessionCheck(RequestContext& request) {
    std::optional<AccountRecord> account = _accounts.FindAccount(request.gamerId);
    if (!account) return RouteReply::Error(ReplyCode::NOT_FOUND, "Account not found");
    return RouteReply::Ok(UserData(request, *account, request.token, false));
  }

  // A verified platform login that belongs to another account moves to the caller: the player
  // proved it is theirs and chose to keep this account's data.
  RouteReply LinkOtherPlatformAccount(RequestContext& request) {
    auto read = ReadPlatformLogin(request, *_identity);
    if (RouteReply* refused = std::get_if<RouteReply>(&read)) return std::move(*refused);
    const PlatformLogin* platform = &std::get<PlatformLogin>(read);
    if (platform->type == AccountStore::GUEST_PLATFORM)
      return RouteReply::Error(ReplyCode::BAD_REQUEST, "A guest login cannot be linked");
    switch (_accounts.Link(request.gamerId, platform->type, platform->data, platform->email, request.nowMs,
                           /*moveFromOtherAccount=*/true)) {
      case LinkOutcome::Linked:
      case LinkOutcome::AlreadyLinked:
        break;
      case LinkOutcome::TakenByOtherAccount:
        return RouteReply::Error(ReplyCode::CONFLICT, "Platform account is linked to another account");
      case LinkOutcome::TypeAlreadyLinked:
        return RouteReply::Error(ReplyCode::CONFLICT, "Account already has a login of this platform");
    }
    Json data = Json::object();
    data["linkAccountData"] = LinksJson(_accounts, request.gamerId);
    data["changedItems"] = Json::array();
    data["access_token"] = request.token;
    return RouteReply::Ok(std::move(data));
  }

  // Answers the owner's access token only for a verified credential (an unverified one is refused
  // above), and never for the caller's own account.
  RouteReply SearchPlatformLoginData(RequestContext& request) {
    auto read = ReadPlatformLogin(request, *_identity);
    if (RouteReply* refused = std::get_if<RouteReply>(&read)) return std::move(*refused);
    const PlatformLogin* platform = &std::get<PlatformLogin>(read);
    std::optional<std::string> owner = platform->type == AccountStore::GUEST_PLATFORM
                                           ? std::nullopt
                                           : _accounts.FindGamerIdByPlatform(platform->type, platform->data);
    if (owner && *owner == request.gamerId) owner.reset();
    const Json currency = owner ? StoredCurrency(request, *owner) : Json::object();
    Json data = Json::object();
    data["hasData"] = owner.has_value();
    data["userLevel"] = 0;
    data["lastSavedTime"] = "";
    data["gold"] = currency.value("gold", int64_t{0});
    data["gem"] = currency.value("gem", int64_t{0});
    data["lastStage"] = 0;
    data["accessToken"] = owner ? _accounts.IssueToken(*owner, request.nowMs) : std::string();
    return RouteReply::Ok(std::move(data));
  }

  // The name rule first; a later change takes its gems from the stored currency record, all or
  // nothing (the rename and the charge are one transaction of the route table).
  RouteReply UpdateNickName(RequestContext& request) {
    const std::string nickName = request.Text("nick_name");
    if (!engine::net::IsValidNickname(nickName))
      return RouteReply::Error(engine::net::NICKNAME_REFUSED_CODE, "Nickname must be 2-12 letters or digits");
    std::optional<AccountRecord> before = _accounts.FindAccount(request.gamerId);
    if (!before) return RouteReply::Error(ReplyCode::NOT_FOUND, "Account not found");
    Json currency = StoredCurrency(request, request.gamerId);
    if (before->nickNameChangeCount > 0) {
      const int64_t gems = currency.is_object() && currency.contains("gem") && currency["gem"].is_number_integer()
                               ? currency["gem"].get<int64_t>()
                               : 0;
      if (gems < engine::net::NICKNAME_CHANGE_COST)
        return RouteReply::Error(ReplyCode::BAD_REQUEST, "Not enough gems to change the nickname");
      currency["gem"] = gems - engine::net::NICKNAME_CHANGE_COST;
      request.db->Prepare("UPDATE game_data SET text = ?1 WHERE gamer_id = ?2 AND data_key = 'currency'")
          .Bind(1, currency.dump())
          .Bind(2, request.gamerId)
          .Run();
    }
    _accounts.UpdateNickName(request.gamerId, nickName);
    std::optional<AccountRecord> account = _accounts.FindAccount(request.gamerId);
    Json data = Json::object();
    data["nick_name"] = account->nickName;
    data["nick_name_change_count"] = account->nickNameChangeCount;
    data["updatedUserCurrencyData"] = Json{{"gem", currency.value("gem", int64_t{0})}, {"gold", currency.value("gold", int64_t{0})}};
    return RouteReply::Ok(std::move(data));
  }

  // The account's stored currency record, or an empty object.
  static Json StoredCurrency(RequestContext& request, const std::string& gamerId) {
    auto statement = request.db->Prepare("SELECT text FROM game_data WHERE gamer_id = ?1 AND data_key = 'currency'");
    statement.Bind(1, gamerId);
    if (!statement.Step()) return Json::object();
    auto parsed = engine::json::Parse(statement.ColumnText(0));
    return parsed && parsed->is_object() ? *parsed : Json::object();
  }

  RouteReply WithdrawAccount(RequestContext& request) {
    if (!_accounts.DeleteAccount(request.gamerId)) return RouteReply::Error(ReplyCode::NOT_FOUND, "Account not found");
    return RouteReply::Ok();
  }

 private:
  AccountStore& _accounts;
  const DevServerOptions& _options;
  std::shared_ptr<const PlatformIdentity> _identity;
  std::vector<ContentMail> _newAccountMails;
};

}  // namespace

void RegisterAccountRoutes(RouteTable& routes, AccountStore& accounts, const DevServerOptions& options,
                           std::shared_ptr<const PlatformIdentity> identity, std::vector<ContentMail> newAccountMails) {
  auto self = std::make_shared<AccountRoutes>(accounts, options, std::move(identity), std::move(newAccountMails));
  auto bind = [self](RouteReply (AccountRoutes::*member)(RequestContext&)) {
    return [self, member](RequestContext& request) {
      if (std::optional<RouteReply> tooLong = CheckTextCaps(request, STORED_TEXT_CAPS)) return std::move(*tooLong);
      return ((*self).*member)(request);
    };
  };
  routes.Add("/account/createAccountOrLogin", bind(&AccountRoutes::CreateAccountOrLogin));
  routes.Add("/account/loginAccountByToken", bind(&AccountRoutes::LoginByToken));
  if constexpr (SERVES_LOGIN_BY_GAMER_ID) routes.Add("/account/loginByGamerId", bind(&AccountRoutes::LoginByGamerId));
  routes.Add("/account/sessionCheck", bind(&AccountRoutes::SessionCheck));
  routes.Add("/account/linkOtherPlatformAccount", bind(&AccountRoutes::LinkOtherPlatformAccount));
  routes.Add("/account/searchPlatformLoginData", bind(&AccountRoutes::SearchPlatformLoginData));
  // A nickname is shown to every player: no control character reaches the name rule. Its length
  // is the stored-text cap's and the name rule's.
  routes.Add("/account/updateNickName", bind(&AccountRoutes::UpdateNickName),
             {TextRule{"nick_name", std::numeric_limits<size_t>::max(), 0, engine::net::NICKNAME_REFUSED_CODE, {}}});
  routes.Add("/account/withdrawAccount", bind(&AccountRoutes::WithdrawAccount));
}

}  // namespace devserver
