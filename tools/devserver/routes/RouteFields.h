#pragma once
// Reading the fields of a request body the way the result and mode routes do: integer fields
// (absent as 0), skin ids sent as decimal text, and the refusal of a field of the wrong kind;
// and reading the shipped tables the routes rule by.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/RouteTable.h"

namespace devserver {

RouteReply BadRequest(std::string message);

// The integer fields of `object` into `out`, each absent one as 0; the refusal of a field of
// another kind.
std::optional<RouteReply> ReadIntegers(const Json& object, std::span<const std::string_view> fields, Json& out);

// A field holding a whole number as decimal text ("1203") into out[field] as an integer (absent:
// 0); refused with BAD_REQUEST when it is not a text of digits or is past int32_t. (Its length is
// held to its cap by CheckTextCaps first.)
std::optional<RouteReply> ReadDecimalText(const Json& object, std::string_view field, Json& out);

// A snapshot's integer field, 0 when absent or of another kind.
int64_t SnapshotInt(const Json& snapshot, std::string_view field);

// The object rows of a balance table file ({"datas":[...]}); none when the file is missing or
// no such table.
std::vector<Json> ReadTableDatas(const std::filesystem::path& file);
// Every data asset (one JSON object a file) of a folder, in file-name order; none when the
// folder is missing.
std::vector<Json> ReadDataAssetFolder(const std::filesystem::path& folder);

}  // namespace devserver
