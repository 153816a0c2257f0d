#pragma once
// Shared pieces of the broker records.
//
// A record is built, published and read on the main thread. The broker hands the same object to
// every handler; handlers read it and never change it. Many publishers keep one record per kind and
// refill it before each publish, so a handler copies what it needs during the call and keeps no
// reference to the record.
//
// A field that refers to a live battle object or a screen element is a non-owning pointer that is
// valid during delivery only.

#include <functional>

#include "pellum/services/IMessage.h"

namespace game {

// The game time that records stamp into their `Timestamp`: the engine's scaled time (seconds since
// the game started) at the start of the current frame. The root object binds the source to the
// running loop's clock; without a source the time reads 0.
class MessageClock {
 public:
  static float Now();
  // Replaces the source (an empty function unbinds it) and returns the previous one.
  static std::function<float()> SetSource(std::function<float()> source);
};

// Mix-in of every record that carries a game-time stamp. Records start with `Timestamp` 0.
struct TimestampedRecord {
  float Timestamp = 0.0f;

  // Sets `Timestamp` to the current game time.
  void UpdateTimestamp() { Timestamp = MessageClock::Now(); }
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
