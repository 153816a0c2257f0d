#pragma once
// CredentialStore: the protected store for secrets (access tokens, account keys).
//
//   auto& store = engine::CredentialStore::Default();   // <data folder>/credentials.json
//   store.Set("accessToken", token);                    // written to disk at once
//   std::optional<std::string> token = store.Get("accessToken");
//   store.Delete("accessToken");
//
// The file is readable and writable by its owner only (mode 0600) from the moment it exists:
// it is written as a temporary file created with that mode and renamed into place. A file found
// with wider permissions is narrowed (and logged). A file owned by someone else, a symbolic link
// or anything but a regular file at the store's place is not trusted: it is neither read (logged,
// the store starts empty) nor written through or replaced (each write fails, logged, and leaves
// it as it is). Values are never logged. A corrupt file is logged, moved
// aside (keeping its mode) and the store starts empty.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
 public:
  explicit CredentialStore(std::filesystem::path file);

  static CredentialStore& Default();
  // Forgets the process-wide store so the next Default() opens the current data folder. For tests.
  static void ResetDefault();

  std::optional<std::string> Get(std::string_view key) const;
  // Set, Delete and Clear persist at once; false (and a logged error) when the write failed.
  bool Set(std::string_view key, std::string_view value);
  bool Delete(std::string_view key);
  bool Clear();

  const std::filesystem::path& File() const { return _file; }

 private:
  void Load();
  bool Persist();
  std::string Untrusted() const;

  std::filesystem::path _file;
  mutable std::mutex _mutex;
  std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace engine
