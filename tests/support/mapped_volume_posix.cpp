#include "tests/support/mapped_volume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// Runs a shell command with its output kept out of the test's; true on exit 0.
bool Run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The output of a shell command, its last newline dropped; empty on failure.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) text += chunk;
    if (::pclose(pipe) != 0) text.clear();
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool HasProgram(const std::string& name) { return Run("command -v " + name); }

// True when bytes written through a descriptor read back the same through
// it, as every file system promises. Debian 12's fusefat breaks that for
// small files (the read gives older bytes until the file is reopened):
// tests on such a mount would show that driver's fault, not the program's.
bool ReadsBackWhatItWrites(const std::string& folder) {
  const std::string path = folder + "/.prueba-de-lectura";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  std::vector<char> written(1298);
  for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<char>(i * 7 + 3);
  std::vector<char> read(written.size());
  const bool same =
      ::pwrite(fd, written.data(), written.size(), 0) == static_cast<ssize_t>(written.size()) &&
      ::pread(fd, read.data(), read.size(), 0) == static_cast<ssize_t>(read.size()) &&
      read == written;
  ::close(fd);
  ::unlink(path.c_str());
  return same;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

MappedVolume::MappedVolume(Kind kind) {
  if (::geteuid() != 0) {
    skipReason_ = "montar un volumen de prueba necesita root";
    return;
  }
  const bool vfat = kind == Kind::kVfat;
  const std::string mkfs = vfat ? "mkfs.vfat" : "mkfs.exfat";
  if (!HasProgram(mkfs)) {
    skipReason_ = mkfs + " no está instalado (" + (vfat ? "dosfstools" : "exfatprogs") + ")";
    return;
  }
  image_ = scratch_.File("volume.img");
  const std::string mountPoint = scratch_.File("mnt");
  if (::mkdir(mountPoint.c_str(), 0700) != 0 ||
      !Run("truncate -s 16M " + Quoted(image_) + " && " + mkfs + " " + Quoted(image_))) {
    skipReason_ = "no se pudo crear la imagen del volumen";
    return;
  }
  const std::string owner =
      "uid=" + std::to_string(kMappedVolumeUid) + ",gid=" + std::to_string(kMappedVolumeUid);
  const std::string type = vfat ? "vfat" : "exfat";
  if (Run("mount -t " + type + " -o loop," + owner + " " + Quoted(image_) + " " +
          Quoted(mountPoint))) {
    driver_ = type;
  } else if (vfat && HasProgram("fusefat") &&
             Run("fusefat -o rw+," + owner + " " + Quoted(image_) + " " + Quoted(mountPoint))) {
    driver_ = "fusefat";
  } else if (!vfat && HasProgram("mount.exfat-fuse")) {
    // The FUSE exFAT driver wants a block device.
    loopDevice_ = Output("losetup -f --show " + Quoted(image_));
    if (!loopDevice_.empty() && Run("mount.exfat-fuse -o " + owner + " " + Quoted(loopDevice_) +
                                    " " + Quoted(mountPoint))) {
      driver_ = "exfat-fuse";
    }
  }
  if (driver_.empty()) {
    skipReason_ = "este sistema no puede montar " + type + " (ni el núcleo ni " +
                  (vfat ? "fusefat" : "exfat-fuse") + ")";
    return;
  }
  mountPoint_ = mountPoint;
  if (!ReadsBackWhatItWrites(mountPoint_)) {
    skipReason_ = driver_ +
                  " no devuelve lo que se acaba de escribir en un archivo (un fallo de "
                  "ese controlador, no de este programa)";
    return;
  }
  folder_ = mountPoint_ + "/trabajo";
  if (::mkdir(folder_.c_str(), 0700) != 0)
    skipReason_ = "no se pudo crear una carpeta en el volumen";
}

MappedVolume::~MappedVolume() {
  if (!mountPoint_.empty()) {
    // A FUSE driver may still be finishing a write: retry briefly.
    for (int attempt = 0; attempt < 50 && !Run("umount " + Quoted(mountPoint_)); ++attempt) {
      ::usleep(100'000);
    }
  }
  if (!loopDevice_.empty()) Run("losetup -d " + Quoted(loopDevice_));
}

}  // namespace velmora::testing
