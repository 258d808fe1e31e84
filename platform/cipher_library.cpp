#include "platform/cipher_library.h"

#include <utility>

#include "platform/cipher_loader.h"
#include "platform/file_system.h"
#include "platform/settings.h"

namespace velmora::platform {
namespace {

// A library opened here, let go unless released.
class Opened {
 public:
  Opened() = default;
  explicit Opened(void* library) : library_(library) {}
  Opened(Opened&& other) noexcept : library_(std::exchange(other.library_, nullptr)) {}
  Opened& operator=(Opened&& other) noexcept {
    std::swap(library_, other.library_);
    return *this;
  }
  ~Opened() {
    if (library_) CloseCipherLibrary(library_);
  }
  void* get() const { return library_; }
  void* Release() { return std::exchange(library_, nullptr); }

 private:
  void* library_ = nullptr;
};

std::string Quote(const std::string& text) { return "«" + text + "»"; }

std::string HowToSetIt(const std::string& settingsFile) {
  return "Indique la ruta completa de la biblioteca en la entrada " + std::string(kLibraryEntry) +
         "= de la sección [" + kCipherSection + "] del archivo de ajustes " + Quote(settingsFile) +
         " (por ejemplo con qor init --library RUTA)";
}

// "«a», «b» y «c»".
std::string QuotedList(const std::vector<std::string>& items) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += i + 1 == items.size() ? " y " : ", ";
    list += Quote(items[i]);
  }
  return list;
}

// Where the search looked, as a sentence: "junto al programa («…»), en las
// carpetas del sistema («…», «…») y en las carpetas de PATH («…»)".
std::string SearchedPlaces(const std::vector<SearchFolder>& folders) {
  constexpr std::size_t kPathFoldersNamed = 6;
  struct Group {
    SearchFolder::Kind kind;
    const char* words;
  };
  const Group groups[] = {
      {SearchFolder::Kind::kProgram, "junto al programa"},
      {SearchFolder::Kind::kInstalled, "en la carpeta de bibliotecas de la instalación"},
      {SearchFolder::Kind::kSystem, "en las carpetas del sistema"},
      {SearchFolder::Kind::kPath, "en las carpetas de PATH"},
  };
  std::vector<std::string> parts;
  for (const Group& group : groups) {
    std::vector<std::string> paths;
    for (const SearchFolder& folder : folders) {
      if (folder.kind == group.kind) paths.push_back(folder.path);
    }
    if (paths.empty()) continue;
    if (group.kind == SearchFolder::Kind::kPath && paths.size() > kPathFoldersNamed) {
      parts.push_back("en las " + std::to_string(paths.size()) + " carpetas de PATH");
    } else {
      parts.push_back(std::string(group.words) + " (" + QuotedList(paths) + ")");
    }
  }
  std::string sentence;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) sentence += i + 1 == parts.size() ? " y " : ", ";
    sentence += parts[i];
  }
  return sentence;
}

// Opens the library at `path` when it is one; `problem` is the reason when
// it is not.
Opened OpenChecked(const std::string& path, std::string& problem) {
  if (!IsFullPath(path)) {
    problem = "no es una ruta completa";
    return {};
  }
  if (Result image = CheckLibraryImage(path); !image) {
    problem = image.reason();
    return {};
  }
  return Opened(OpenCipherLibrary(path, problem));
}

// Fills `status.path` and the two flags from the open library; a missing
// entry point is the status's problem.
void FindEntries(const Opened& opened, CipherLibraryStatus& status) {
  status.loaded = true;
  status.encryptFound = CipherEntryPoint(opened.get(), "EncryptFile") != nullptr;
  status.decryptFound = CipherEntryPoint(opened.get(), "DecryptFile") != nullptr;
  if (!status.encryptFound || !status.decryptFound) {
    status.problem = "a la biblioteca de cifrado " + Quote(status.path) + " le falta la función «" +
                     (status.encryptFound ? "DecryptFile" : "EncryptFile") + "»";
  }
}

// The library the settings name, or the first one found; the failure, if
// any, in `status.problem`.
Opened Find(const std::string& testPath, CipherLibraryStatus& status) {
  status.settingsFile = SettingsFilePath();
  std::string problem;
  if (!testPath.empty()) {
    status.configured = testPath;
  } else if (Result read = ReadLibrarySetting(status.settingsFile, status.configured); !read) {
    status.problem = "no se pudo cargar la biblioteca de cifrado: " + read.reason() + ". " +
                     HowToSetIt(status.settingsFile);
    return {};
  }
  if (!status.configured.empty()) {
    status.path = status.configured;
    Opened opened = OpenChecked(status.path, problem);
    if (!opened.get()) {
      status.problem = "no se pudo cargar la biblioteca de cifrado " + Quote(status.path);
      if (testPath.empty()) {
        status.problem += ", que indica la entrada " + std::string(kLibraryEntry) +
                          "= del archivo de ajustes " + Quote(status.settingsFile);
      }
      status.problem += ": " + problem;
      if (testPath.empty()) {
        status.problem += ". Corrija esa entrada, o déjela vacía para buscar " +
                          Quote(kCipherLibraryName) + " donde la busca el programa";
      }
      return {};
    }
    FindEntries(opened, status);
    return opened;
  }
  // The first file of that name that loads, as the system's search takes
  // it; those found that do not load are named if none does.
  const std::vector<SearchFolder> folders = CipherSearchFolders();
  std::vector<std::string> refused;
  for (const SearchFolder& folder : folders) status.searched.push_back(folder.path);
  for (const SearchFolder& folder : folders) {
    const std::string candidate = JoinPath(folder.path, kCipherLibraryName);
    if (!FileExists(candidate)) continue;
    Opened opened = OpenChecked(candidate, problem);
    if (!opened.get()) {
      refused.push_back(Quote(candidate) + " " + problem);
      continue;
    }
    status.path = candidate;
    FindEntries(opened, status);
    return opened;
  }
  status.problem = "no se pudo cargar la biblioteca de cifrado " + Quote(kCipherLibraryName) +
                   ": se buscó " + SearchedPlaces(folders);
  for (const std::string& one : refused) status.problem += "; " + one;
  status.problem += ". " + HowToSetIt(status.settingsFile);
  return {};
}

// The library as loaded for the life of the process (single-threaded use).
class CipherLibrary {
 public:
  static CipherLibrary& Instance() {
    static CipherLibrary library;
    return library;
  }

  CipherLibrary(const CipherLibrary&) = delete;
  CipherLibrary& operator=(const CipherLibrary&) = delete;
  ~CipherLibrary() { Unload(); }

  void UsePath(const std::string& path) {
    Unload();
    testPath_ = path;
  }

  Result Encipher(const std::string& source, const std::string& destination,
                  const SecretText& key) {
    return Call(&CipherLibrary::encrypt_, source, destination, key);
  }

  Result Decipher(const std::string& source, const std::string& destination,
                  const SecretText& key) {
    return Call(&CipherLibrary::decrypt_, source, destination, key);
  }

 private:
  CipherLibrary() = default;

  // The value an entry point returns has no given meaning (a library may
  // return 0, -1 or whatever its register held on success), so it is not
  // looked at: callers judge a call by the files it leaves. Only a call that
  // could not be made fails here.
  Result Call(CipherEntry CipherLibrary::*entry, const std::string& source,
              const std::string& destination, const SecretText& key) {
    LibraryPaths paths;
    if (Result texts = PrepareLibraryTexts(source, destination, key, paths); !texts) return texts;
    if (Result loaded = Load(); !loaded) return loaded;
    static_cast<void>((this->*entry)(paths.source, paths.destination, key.c_str()));
    return Result::Success();
  }

  // The library counts as loaded only once both entry points are known: an
  // exception half-way (an allocation that failed) leaves it unloaded, never
  // loaded with an entry point missing.
  Result Load() {
    if (library_) return Result::Success();
    status_ = CipherLibraryStatus();
    Opened opened = Find(testPath_, status_);
    if (!status_.problem.empty()) return Result::Failure(status_.problem);
    library_ = opened.Release();
    encrypt_ = status_.encryptFound ? CipherEntryPoint(library_, "EncryptFile") : nullptr;
    decrypt_ = status_.decryptFound ? CipherEntryPoint(library_, "DecryptFile") : nullptr;
    return Result::Success();
  }

 public:
  CipherLibraryStatus State() {
    static_cast<void>(Load());
    return status_;
  }

 private:
  void Unload() {
    if (library_) CloseCipherLibrary(library_);
    library_ = nullptr;
    encrypt_ = nullptr;
    decrypt_ = nullptr;
  }

  std::string testPath_;
  CipherLibraryStatus status_;
  void* library_ = nullptr;
  CipherEntry encrypt_ = nullptr;
  CipherEntry decrypt_ = nullptr;
};

}  // namespace

Result EncipherFile(const std::string& source, const std::string& destination,
                    const SecretText& key) {
  return CipherLibrary::Instance().Encipher(source, destination, key);
}

Result DecipherFile(const std::string& source, const std::string& destination,
                    const SecretText& key) {
  return CipherLibrary::Instance().Decipher(source, destination, key);
}

CipherLibraryStatus CipherLibraryState() { return CipherLibrary::Instance().State(); }

Result CheckCipherLibrary(const std::string& path) {
  std::string problem;
  const Opened opened = OpenChecked(path, problem);
  if (!opened.get()) {
    return Result::Failure("no se pudo cargar la biblioteca de cifrado " + Quote(path) + ": " +
                           problem);
  }
  CipherLibraryStatus status;
  status.path = path;
  FindEntries(opened, status);
  return status.problem.empty() ? Result::Success() : Result::Failure(status.problem);
}

void UseCipherLibraryForTesting(const std::string& path) {
  CipherLibrary::Instance().UsePath(path);
}

}  // namespace velmora::platform
