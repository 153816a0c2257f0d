#pragma once
// The checks every request passes in the route table before its route runs (RouteTable::Serve),
// so a route gets them by being registered. The first rule a body breaks refuses the whole
// request, before anything is stored:
//  - no integer anywhere in the body lies outside int64_t (a route's get<int64_t>() would wrap
//    2^63 to -2^63): OUT_OF_RANGE;
//  - the body's fields keep the rules of its path (RecordRules.h): BAD_REQUEST for a value of
//    another kind, OUT_OF_RANGE for one outside its range;
//  - every save record the body carries ("key" and "data" of "/gameData/save", each element
//    {key: text} of "allData" of "/gameData/saveAll") is stored under a key of the save catalogue
//    (engine/net/SaveKeys.h; UNKNOWN_SAVE_KEY), its text is a whole JSON object
//    (MALFORMED_RECORD), and its members keep the rules of its key (MALFORMED_RECORD for a
//    member of another kind, OUT_OF_RANGE). Each record's text in the body is then replaced by
//    its object written again (compact, a repeated member once), so a route stores only text
//    the client reads back as it was checked.
// A body whose shape a check does not know (no "allData" list, a "data" that is no text, an empty
// key) is left to its route, which refuses it.
//
// After the route, the route table holds the caller's account to its cap on stored bytes
// (StoredBytesOf).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "devserver/RouteTable.h"

namespace devserver {

class Database;

// The refusal of the first rule the request's body breaks; nothing when it keeps them all (its
// save records then hold their checked texts).
std::optional<RouteReply> CheckRequest(RequestContext& request);

// Checks one save record (a key of the shared catalogue, a JSON object within its rules); on
// success `text` holds the record written again. `label` names the record in a refusal
// ("currency", "allData[2] (currency)").
std::optional<RouteReply> CheckSaveRecord(std::string_view key, std::string& text, const std::string& label);

// The refusal of the first text of the body that breaks its rule (RouteTable.h TextRule).
std::optional<RouteReply> CheckTexts(const RequestContext& request, std::span<const TextRule> rules);

// The bytes an account keeps in its save records (key and text), its result records (the stage,
// horde and Ark clears), the log records it sent (type and data) and its mode scores and event
// records (ModeBoards.h).
int64_t StoredBytesOf(Database& db, const std::string& gamerId);

}  // namespace devserver
