#include "settings_init.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/error_text.h"
#include "settings_text.h"
#include "store/message_text.h"

namespace velmora::qor_tool {
namespace {

// Creates each missing folder of `folder` owner-only; existing ones stay.
bool MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string prefix = folder.substr(0, slash);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) {
      return true;
    }
  }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
}

bool WriteNewKey(int fd) {
  SettingsText content{};
  const bool written = WriteAll(fd, content.data(), NewSettingsText(content)) && ::fsync(fd) == 0;
  sodium_memzero(content.data(), content.size());
  return written;
}

}  // namespace

InitOutcome CreateSettingsFile(const std::string& path, std::string& problem) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    return InitOutcome::kAlreadyThere;
  }
  const std::string quoted = velmora::store::Quoted(path);
  if (!MakeFolders(FolderOf(path))) {
    const int error = errno;
    problem = "No se pudo crear la carpeta del archivo de ajustes " + quoted + ": " +
              velmora::platform::ErrorText(error) + ".";
    return InitOutcome::kFailed;
  }
  // O_EXCL: a file that appeared meanwhile is never overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    const int error = errno;
    if (error == EEXIST) {
      return InitOutcome::kAlreadyThere;
    }
    problem = "No se pudo crear el archivo de ajustes " + quoted + ": " +
              velmora::platform::ErrorText(error) + ".";
    return InitOutcome::kFailed;
  }
  const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteNewKey(fd);
  if (::close(fd) != 0 || !written) {
    ::unlink(path.c_str());
    problem = "No se pudo escribir el archivo de ajustes " + quoted + ".";
    return InitOutcome::kFailed;
  }
  return InitOutcome::kCreated;
}

}  // namespace velmora::qor_tool
