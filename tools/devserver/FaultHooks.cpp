#include "devserver/FaultHooks.h"

#include <chrono>

namespace devserver {

void FaultTable::Add(std::string path, Fault fault) {
  std::lock_guard lock(_mutex);
  if (fault.times == 0) return;
  _faults[std::move(path)].push_back(std::move(fault));
}

void FaultTable::Clear() {
  std::lock_guard lock(_mutex);
  _faults.clear();
}

std::optional<Fault> FaultTable::Take(std::string_view path) {
  std::lock_guard lock(_mutex);
  auto it = _faults.find(path);
  if (it == _faults.end() || it->second.empty()) return std::nullopt;
  Fault& front = it->second.front();
  Fault taken = front;
  if (front.times > 0 && --front.times == 0) it->second.pop_front();
  if (it->second.empty()) _faults.erase(it);
  return taken;
}

bool FaultTable::Sleep(int ms) {
  std::unique_lock lock(_mutex);
  return !_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return _interrupted; });
}

void FaultTable::Interrupt() {
  {
    std::lock_guard lock(_mutex);
    _interrupted = true;
  }
  _wake.notify_all();
}

void FaultTable::Resume() {
  std::lock_guard lock(_mutex);
  _interrupted = false;
}

}  // namespace devserver
