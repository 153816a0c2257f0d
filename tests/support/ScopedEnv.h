#pragma once
// Scoped changes of process environment that tests make, each put back when the scope ends.
//
//   support::ScopedEnv env("VORDAN_CIPHER_PASSPHRASE", nullptr);  // unset for this scope
//   support::ScopedTimeZone zone("KST-9");  // POSIX form of +09:00: needs no zone database

#include <optional>
#include <string>

namespace support {

// Sets (or, with nullptr, unsets) one environment variable.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string _name;
  std::optional<std::string> _previous;
};

// Pins the C library's local time zone (TZ).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<ScopedEnv> _tz;
};

}  // namespace support
