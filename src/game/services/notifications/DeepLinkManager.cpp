/*
 * Checks links that open the game and publishes the outcome of a sign-in as an event.
 * InitializeAsync registers a handler and also feeds in the launch link; both routes end in
 * OnDeepLinkActivated, which parses the URI, filters by scheme and host, and compares the link's
 * state with the nonce from BeginPendingSignIn. That nonce and its start time are the state shared
 * between the two halves. Each accepted or refused sign-in link leaves through PublishResult.
 */
#include "game/services/notifications/DeepLinkManager.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include "engine/crypto/SecureRandom.h"
#include "engine/platform/VendorServices.h"
#include "engine/time/Clock.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/AppMessages.h"

namespace game {

REGISTER_MANAGER(DeepLinkManager);

namespace {

// Holds only what the handler reads; the path, fragment, user info and port are discarded during
// parsing.
struct ParsedLinkUri {
  std::string scheme;  // lower case
  std::string host;    // as written
  std::string query;   // without the "?"
};

std::string LowerAscii(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char above 0x7F may have.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An absolute URI "scheme:[//authority]path[?query][#fragment]"; throws std::invalid_argument.
ParsedLinkUri ParseAbsoluteLinkUri(const std::string& text) {
  const size_t colon = text.find(':');
  if (text.empty() || colon == std::string::npos || colon == 0)
    throw std::invalid_argument("Invalid URI: the format of the URI could not be determined.");
  if (!std::isalpha(static_cast<unsigned char>(text[0])))
    throw std::invalid_argument("Invalid URI: the URI scheme is not valid.");
  for (size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
      throw std::invalid_argument("Invalid URI: the URI scheme is not valid.");
  }
  // Looping over unsigned char keeps bytes from 0x80 up out of the control range, so UTF-8 text
  // passes.
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7F) throw std::invalid_argument("Invalid URI: the URI contains a space or a control character.");
  }
  ParsedLinkUri uri;
  uri.scheme = LowerAscii(text.substr(0, colon));
  std::string rest = text.substr(colon + 1);
  // The fragment is cut before the query is sought, because a "?" after "#" belongs to the
  // fragment: "a:b#c?d" has no query.
  if (const size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
  if (const size_t question = rest.find('?'); question != std::string::npos) {
    uri.query = rest.substr(question + 1);
    rest.resize(question);
  }
  // Without "//" there is no authority; the host stays empty and the handler drops the link.
  if (rest.rfind("//", 0) == 0) {
    const size_t slash = rest.find('/', 2);
    std::string authority = slash == std::string::npos ? rest.substr(2) : rest.substr(2, slash - 2);
    // User info goes before the port, since it may contain a colon itself: "u:p@host:80" becomes
    // "host:80", then "host". Cutting at the first colon straight away would leave "u".
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (const size_t port = authority.find(':'); port != std::string::npos) authority.resize(port);
    uri.host = authority;
  }
  return uri;
}

// Returns -1 for anything that is not a hexadecimal digit, which lets PercentDecode keep a broken
// sequence.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string DeepLinkManager::PercentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: in "%41" the last index is 2 and the size 3, so it
    // decodes to 4 * 16 + 1 = 65, "A". A trailing "%4" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        // Together with the loop's own step this passes the whole sequence. Decoded output is not
        // scanned again, so "%2541" yields "%41".
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::map<std::string, std::string> DeepLinkManager::ParseQueryString(const std::string& query) {
  std::map<std::string, std::string> result;
  if (query.empty()) return result;
  std::string rest = query[0] == '?' ? query.substr(1) : query;
  size_t start = 0;
  // The last piece sets start to size + 1, which ends the loop: "a=1&b=2" has size 7 and finishes
  // with start at 8. A trailing "&" gives one more, empty piece, which is skipped.
  while (start <= rest.size()) {
    size_t end = rest.find('&', start);
    if (end == std::string::npos) end = rest.size();
    const std::string piece = rest.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const size_t equals = piece.find('=');
    // A piece needs exactly one "=", so "a" and "a=b=c" are ignored, while "a=" gives an empty
    // value.
    if (equals == std::string::npos || piece.find('=', equals + 1) != std::string::npos) continue;
    // Decoding follows the splitting, so an encoded "%26" or "%3D" stays part of its value. When a
    // key repeats, the last value wins.
    result[PercentDecode(piece.substr(0, equals))] = PercentDecode(piece.substr(equals + 1));
  }
  return result;
}

engine::Task<> DeepLinkManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  if (!_isDeepLinkHandlerRegistered) {
    // The handler captures this, so Cleanup has to remove it before the manager goes away.
    _handlerId = engine::DeepLinkServices::Source().AddHandler([this](const std::string& url) { OnDeepLinkActivated(url); });
    _isDeepLinkHandlerRegistered = true;
    const std::string launchUrl = engine::DeepLinkServices::Source().LaunchUrl();
    if (!launchUrl.empty()) OnDeepLinkActivated(launchUrl);
  }
  co_await BaseManager::InitializeAsync();
}

void DeepLinkManager::Cleanup() {
  // Registration has its own flag because it happens before the base initialization completes; a
  // cleanup in between must still remove the handler.
  if (!IsInitialized() && !_isDeepLinkHandlerRegistered) return;
  if (_isDeepLinkHandlerRegistered) {
    engine::DeepLinkServices::Source().RemoveHandler(_handlerId);
    _isDeepLinkHandlerRegistered = false;
  }
  _pendingState.reset();
  BaseManager::Cleanup();
}

std::string DeepLinkManager::BeginPendingSignIn() {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string nonce;
  // Each byte becomes two digits, high half first: 0xA7 is written as "a7", and 16 bytes give 32
  // digits.
  for (uint8_t byte : engine::crypto::RandomBytes(16)) {
    nonce.push_back(HEX[byte >> 4]);
    nonce.push_back(HEX[byte & 0x0F]);
  }
  _pendingState = nonce;
  _pendingSince = engine::Time::realtimeSinceStartupAsDouble();
  return nonce;
}

bool DeepLinkManager::HasPendingSignIn() const {
  // The limit itself is excluded: a sign-in is pending at 599.9 seconds and no longer at 600.
  return _pendingState.has_value() &&
         engine::Time::realtimeSinceStartupAsDouble() - _pendingSince < PENDING_SIGN_IN_SECONDS;
}

void DeepLinkManager::PublishResult(std::string appleUserId, bool isSuccess, std::string errorMessage,
                                    std::string identityToken) {
  AppleLoginEventData data;
  data.AppleUserId = std::move(appleUserId);
  data.IdentityToken = std::move(identityToken);
  data.IsSuccess = isSuccess;
  data.ErrorMessage = std::move(errorMessage);
  data.UpdateTimestamp();
  // TryResolve lets the result be dropped quietly when no broker is bound.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(data);
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) {
  try {
    const ParsedLinkUri uri = ParseAbsoluteLinkUri(url);
    if (uri.scheme != SCHEME || LowerAscii(uri.host) != APPLE_LOGIN_HOST) return;
    // The pending check and the copy of the nonce must precede the reset, after which both would
    // be lost.
    const bool pending = HasPendingSignIn();
    const std::optional<std::string> expected = _pendingState;
    _pendingState.reset();  // one link per sign-in
    if (!pending) {
      PublishResult({}, false, "no sign-in is pending");
      return;
    }
    const auto parameters = ParseQueryString(uri.query);
    const auto state = parameters.find(STATE_KEY);
    // Dereferencing expected relies on the pending check above, which holds only when a nonce was
    // stored.
    if (state == parameters.end() || state->second != *expected) {
      PublishResult({}, false, "sign-in state mismatch");
      return;
    }
    const auto id = parameters.find(APPLE_USER_ID_KEY);
    if (id == parameters.end() || id->second.empty()) {
      RLog::LogError("[DeepLinkManager] appleUserId 파라미터를 찾을 수 없습니다.");
      PublishResult({}, false, "appleUserId parameter not found");
      return;
    }
    // The id alone proves nothing: without the server's signed token the link is refused.
    const auto identityToken = parameters.find(IDENTITY_TOKEN_KEY);
    if (identityToken == parameters.end() || identityToken->second.empty()) {
      PublishResult({}, false, "identityToken parameter not found");
      return;
    }
    PublishResult(id->second, true, {}, identityToken->second);
  } catch (...) {
    // A malformed URL throws before the nonce is touched, so the pending sign-in survives it and
    // can still be completed by a proper link.
    const std::string message = RLog::MessageOf(std::current_exception());
    RLog::LogError("[DeepLinkManager] DeepLink 처리 중 오류 발생: " + message);
    PublishResult({}, false, message);
  }
}

}  // namespace game
