#pragma once
// The devserver's whole SQLite schema, in one place: every table of every route and store, as
// one ordered list of statements. Database applies the list once when it opens a file, so a store
// or a route finds its tables in place and creates none of its own. Every statement is "IF NOT
// EXISTS": a database file written by an earlier run keeps its tables and rows as they are.
//
// A new table (or index) is a new entry at the end of the list, never an edit of an old one: a
// changed column list would not reach a file that already holds the table. A table of an
// account's rows either references accounts(gamer_id) ON DELETE CASCADE or is named in
// AccountStore::DeleteAccount, so a withdrawal leaves nothing of the account behind.

#include <span>

namespace devserver {

std::span<const char* const> SchemaStatements();

}  // namespace devserver
