#pragma once
// An event's save record with its load state: not loaded yet, loaded from the server, or a
// stand-in (defaults) after a failed load. Readers that must have a record get GetSaveData(): the
// record held, or a fresh empty one that nobody keeps. Only a loaded record may be written back
// (CanWrite): a stand-in would overwrite the player's stored record with defaults.

#include <memory>

namespace game {

template <class T>
class EventRecordSlot {
 public:
  enum class State { NotLoaded, Loaded, StandIn };

  State GetState() const { return _state; }
  bool IsLoaded() const { return _state == State::Loaded; }
  bool CanWrite() const { return _state == State::Loaded && _record != nullptr; }

  // The record held (loaded or stand-in), or none before any load.
  const std::shared_ptr<T>& Record() const { return _record; }
  std::shared_ptr<T> GetSaveData() const { return _record != nullptr ? _record : std::make_shared<T>(); }

  void SetLoaded(std::shared_ptr<T> record) {
    _record = record != nullptr ? std::move(record) : std::make_shared<T>();
    _state = State::Loaded;
  }
  void SetStandIn() {
    _record = std::make_shared<T>();
    _state = State::StandIn;
  }
  void Reset() {
    _record.reset();
    _state = State::NotLoaded;
  }

 private:
  std::shared_ptr<T> _record;
  State _state = State::NotLoaded;
};

}  // namespace game
