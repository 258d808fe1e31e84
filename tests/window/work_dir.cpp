#include "work_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "qor/qor.h"

namespace velmora::window::testing {
namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

WorkDir::WorkDir(const std::string& name) {
  std::string templ = ::testing::TempDir() + "velmora-window-XXXXXX";
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  root_ = buffer.data();
  scratch_ = root_ + "/scratch";
  path_ = root_ + "/" + name;
  fs::create_directory(scratch_);
  fs::create_directory(path_);
}

WorkDir::~WorkDir() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void WorkDir::WriteParameters(const std::string& plain) const { Encrypt(plain, "Qorconf.cfg"); }
void WorkDir::WriteConnections(const std::string& plain) const { Encrypt(plain, "Qorconex.cfg"); }

void WorkDir::WriteConfigIni(const std::string& user) const {
  WriteBytes(File("config.ini"), "[Config]\r\nusuario=" + user + "\r\n");
}

std::string WorkDir::Parameters() const { return Decrypt("Qorconf.cfg"); }
std::string WorkDir::Connections() const { return Decrypt("Qorconex.cfg"); }

std::map<std::string, std::string> WorkDir::Snapshot() const {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
    const std::string name = entry.path().filename().string();
    entries[name] = entry.is_directory() ? "<dir>" : ReadBytes(entry.path().string());
  }
  return entries;
}

void WorkDir::Encrypt(const std::string& plain, const std::string& name) const {
  const std::string source = scratch_ + "/in";
  WriteBytes(source, plain);
  if (EncryptFile(source.c_str(), File(name).c_str(), kKey) == 0) {
    ADD_FAILURE() << "EncryptFile failed for " << name;
  }
  fs::remove(source);
}

std::string WorkDir::Decrypt(const std::string& name) const {
  const std::string target = scratch_ + "/out";
  if (DecryptFile(File(name).c_str(), target.c_str(), kKey) == 0) {
    ADD_FAILURE() << "DecryptFile failed for " << name;
    return std::string();
  }
  std::string plain = ReadBytes(target);
  fs::remove(target);
  return plain;
}

}  // namespace velmora::window::testing
