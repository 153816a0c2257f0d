#pragma once
// The request journal of the loopback server: with a file set (VORDAN_DEVSERVER_JOURNAL, or the
// server's options), one JSON object per answered request is appended and flushed before the
// answer leaves, {"path":"/account/sessionCheck","status":200,"code":0}: the path as received,
// the HTTP status and the envelope's code (null when the answer carried no envelope). Tokens and
// bodies are never written.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class RequestJournal {
 public:
  // The environment variable that names the journal file.
  static constexpr const char* ENV_VAR = "VORDAN_DEVSERVER_JOURNAL";

  // An empty path keeps no journal. A file that cannot be opened is logged and no journal is kept.
  explicit RequestJournal(const std::string& path);
  ~RequestJournal();
  RequestJournal(const RequestJournal&) = delete;
  RequestJournal& operator=(const RequestJournal&) = delete;

  bool IsOpen() const { return _file != nullptr; }
  void Write(std::string_view path, int status, std::optional<int32_t> code);

 private:
  std::mutex _mutex;
  std::FILE* _file = nullptr;
};

}  // namespace devserver
