/*
 * Keeps the old value as an optional, so a variable that was unset is unset again, not left empty.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>
#include <ctime>

namespace support {

namespace {
void SetOrUnset(const std::string& name, const char* value) {
  if (value) {
    setenv(name.c_str(), value, 1);
  } else {
    unsetenv(name.c_str());
  }
}
}  // namespace

ScopedEnv::ScopedEnv(const char* name, const char* value) : _name(name) {
  // Copied before the write, since setenv may invalidate getenv's pointer.
  if (const char* old = std::getenv(name)) _previous = old;
  SetOrUnset(_name, value);
}

ScopedEnv::~ScopedEnv() { SetOrUnset(_name, _previous ? _previous->c_str() : nullptr); }

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  _tz.emplace("TZ", zone);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  // TZ must be restored before tzset rereads it.
  _tz.reset();
  tzset();
}

}  // namespace support
