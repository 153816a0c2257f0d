#pragma once
// A thin RAII layer over one SQLite connection. Every value reaches SQL through a bound parameter
// of a prepared statement; SQL text is only ever a constant of this program.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

// SQL of the sum of a column of non-negative integers (a constant of this program) that is held at
// the largest int64_t instead of failing with "integer overflow"; 0 over no rows. Exact while the
// sum stays below 2^53, which the ceilings of what is summed keep it to.
inline std::string SaturatedSumSql(std::string_view column) {
  return "CAST(MIN(TOTAL(" + std::string(column) + "), 9223372036854775807.0) AS INTEGER)";
}

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;

  // Parameters are numbered from 1, as in SQLite.
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, int64_t value);
  Statement& BindNull(int index);

  // Advances to the next row; false when the statement is done.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();

  std::string ColumnText(int column) const;
  int64_t ColumnInt64(int column) const;
  bool ColumnIsNull(int column) const;

 private:
  void Check(int rc, const char* what) const;

  sqlite3* _db = nullptr;
  sqlite3_stmt* _stmt = nullptr;
};

class Database {
 public:
  // A file path, or ":memory:" for a private in-memory database. Foreign keys are on, and the
  // devserver's schema (Schema.h) is in place before the constructor returns.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Statement Prepare(std::string_view sql);
  // Runs constant SQL without parameters (schema, pragmas); may hold several statements.
  void Execute(const char* sql);
  int64_t ChangedRows() const;
  // Rows changed by every statement since the connection opened.
  int64_t TotalChanges() const;
  bool InTransaction() const;

  // Runs fn inside one transaction; rolls back when it throws. Called inside another
  // transaction it runs as a savepoint of it: a throw undoes fn's changes only, and they are kept
  // only when the outer transaction commits.
  template <typename Fn>
  auto Transaction(Fn&& fn) {
    const bool nested = InTransaction();
    Execute(nested ? "SAVEPOINT nested_transaction" : "BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(fn())>) {
        fn();
        Execute(nested ? "RELEASE nested_transaction" : "COMMIT");
      } else {
        auto result = fn();
        Execute(nested ? "RELEASE nested_transaction" : "COMMIT");
        return result;
      }
    } catch (...) {
      Execute(nested ? "ROLLBACK TO nested_transaction; RELEASE nested_transaction" : "ROLLBACK");
      throw;
    }
  }

 private:
  sqlite3* _db = nullptr;
};

}  // namespace devserver
