#pragma once
// The mailbox paths. Each account's mails live in SQLite (table mail); a new account gets the
// authored mails (ServerContent.h), expiring 30 days after its creation.
//   "/post/find"          the caller's unexpired mails, newest first: {"userMailData": [...]}
//   "/post/read"          {"mail_uuid"} marks one of the caller's mails read; answers the mail
//   "/post/receive"       {"mail_uuid"} grants one mail once: {"changedItems", "userMailData"}
//   "/post/receiveAll"    {"mail_uuid_list": [...]} the same for each listed mail of the caller
//                         that is unexpired and not yet received, the rest skipped (one
//                         transaction, as every route)
//   "/post/hasUnreadMail" {"hasUnreadMail"}: an unexpired mail of the caller is unread
// An unknown id and another account's mail are both NOT_FOUND; a received mail is CONFLICT and an
// expired one BAD_REQUEST; a refusal changes nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "devserver/RouteTable.h"
#include "devserver/ServerContent.h"

namespace devserver {

// The authored mails of a new account created at createdMs.
void SeedNewAccountMail(Database& db, const std::string& gamerId, int64_t createdMs,
                        const std::vector<ContentMail>& mails);

// Whether an unexpired mail of the account is unread.
bool HasUnreadMail(Database& db, const std::string& gamerId, int64_t nowMs);

// The ISO-8601 UTC text of Unix milliseconds ("2026-03-10T12:00:00.000Z").
std::string IsoInstant(int64_t unixMs);

void RegisterMailRoutes(RouteTable& routes);

}  // namespace devserver
