#pragma once
// Shared pieces of the broker records.
//
// A record is built, published and read on the main thread. The broker hands the same object to
// every handler; handlers read it and never change it. Many publishers keep one record per kind and
// refill it before each publish, so a handler copies what it needs during the call and keeps no
// reference to the record.
//
// A field that refers to a live battle object or a screen element is an `engine::Ref`: it reads as
// empty once that object is destroyed, so a kept record never points at freed memory.

#include "engine/time/Clock.h"
#include "pellum/services/IMessage.h"

namespace game {

// Mix-in of every record that carries a game-time stamp. Records start with `Timestamp` 0.
struct TimestampedRecord {
  float Timestamp = 0.0f;

  // Sets `Timestamp` to the game time: the engine's scaled time (seconds since the game started)
  // at the start of the current frame; it stands still while time is stopped.
  void UpdateTimestamp() { Timestamp = engine::Time::time(); }
};

// Base of a notice without payload: there is exactly one record of each such kind, created on first
// use; publishers always publish `Instance()`. Nothing else can construct one.
//   struct GamePauseMessage final : SharedNotice<GamePauseMessage> { using SharedNotice::SharedNotice; };
template <class T>
class SharedNotice : public pellum::IMessage {
 public:
  static const T& Instance() {
    static const T instance{Key{}};
    return instance;
  }

  SharedNotice(const SharedNotice&) = delete;
  SharedNotice& operator=(const SharedNotice&) = delete;

 protected:
  struct Key {
    explicit Key() = default;
  };
  explicit SharedNotice(Key) {}
};

}  // namespace game

// Declares a notice kind with one shared instance.
#define GAME_SHARED_NOTICE(Name)                  \
  struct Name final : ::game::SharedNotice<Name> { \
    using SharedNotice::SharedNotice;             \
  }
