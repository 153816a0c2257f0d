#include "devserver/Database.h"

#include <sqlite3.h>

#include "devserver/Schema.h"

namespace devserver {

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr);
  if (rc != SQLITE_OK) {
    throw DatabaseError(std::string("prepare failed: ") + sqlite3_errmsg(db));
  }
}

Statement::~Statement() {
  if (_stmt) sqlite3_finalize(_stmt);
}

Statement::Statement(Statement&& other) noexcept : _db(other._db), _stmt(other._stmt) { other._stmt = nullptr; }

void Statement::Check(int rc, const char* what) const {
  if (rc != SQLITE_OK) throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(_db));
}

Statement& Statement::Bind(int index, std::string_view text) {
  Check(sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind text");
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  Check(sqlite3_bind_int64(_stmt, index, value), "bind integer");
  return *this;
}

Statement& Statement::BindNull(int index) {
  Check(sqlite3_bind_null(_stmt, index), "bind null");
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw DatabaseError(std::string("step failed: ") + sqlite3_errmsg(_db));
}

void Statement::Run() {
  while (Step()) {
  }
}

std::string Statement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(_stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

int64_t Statement::ColumnInt64(int column) const { return sqlite3_column_int64(_stmt, column); }

bool Statement::ColumnIsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }

Database::Database(const std::string& path) {
  int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    throw DatabaseError("cannot open database " + path + ": " + message);
  }
  sqlite3_busy_timeout(_db, 2000);
  try {
    Execute("PRAGMA foreign_keys = ON");
    // A write-ahead log, flushed to disk at its checkpoints rather than at every commit: a
    // commit survives the peer being killed, and the file stays whole after a power loss (the
    // last commits may be gone then). Each commit flushing the disk made every write request
    // wait milliseconds, and a start-up makes dozens of them.
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = NORMAL");
    // A file that is no database first fails here; the destructor will not run, so close now.
    for (const char* statement : SchemaStatements()) Execute(statement);
  } catch (...) {
    sqlite3_close(_db);
    _db = nullptr;
    throw;
  }
}

Database::~Database() {
  if (_db) sqlite3_close(_db);
}

Statement Database::Prepare(std::string_view sql) { return Statement(_db, sql); }

void Database::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError("execute failed: " + message);
  }
}

int64_t Database::ChangedRows() const { return sqlite3_changes64(_db); }

int64_t Database::TotalChanges() const { return sqlite3_total_changes64(_db); }

bool Database::InTransaction() const { return sqlite3_get_autocommit(_db) == 0; }

}  // namespace devserver
