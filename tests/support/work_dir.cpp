/*
 * Gives a test a folder of enciphered record files and reads them back in plain form. Writing goes
 * through Encrypt and reading through Decrypt, both by way of a plain file in a sibling scratch
 * folder, which Snapshot therefore does not list. Those plain files have fixed names, so calls on
 * one object must not overlap.
 */
#include "work_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "qor/qor.h"
#include "tests/support/file_contents.h"

namespace velmora::window::testing {
namespace fs = std::filesystem;
using velmora::testing::ReadText;
using velmora::testing::WriteText;

// Both paths come from root_, which is declared first and so is built first.
WorkDir::WorkDir(const std::string& name)
    : scratch_(root_.File("scratch")), path_(root_.File(name)) {
  fs::create_directory(scratch_);
  fs::create_directory(path_);
}

void WorkDir::WriteParameters(const std::string& plain) const { Encrypt(plain, "Qorconf.cfg"); }
void WorkDir::WriteConnections(const std::string& plain) const { Encrypt(plain, "Qorconex.cfg"); }

void WorkDir::WriteConfigIni(const std::string& user) const {
  WriteText(File("config.ini"), "[Config]\r\nusuario=" + user + "\r\n");
}

std::string WorkDir::Parameters() const { return Decrypt("Qorconf.cfg"); }
std::string WorkDir::Connections() const { return Decrypt("Qorconex.cfg"); }

std::map<std::string, std::string> WorkDir::Snapshot() const {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
    const std::string name = entry.path().filename().string();
    // A subfolder is only marked, not entered, so changes inside it do not show.
    entries[name] = entry.is_directory() ? "<dir>" : ReadText(entry.path().string());
  }
  return entries;
}

void WorkDir::Encrypt(const std::string& plain, const std::string& name) const {
  const std::string source = scratch_ + "/in";
  WriteText(source, plain);
  if (EncryptFile(source.c_str(), File(name).c_str(), kKey) == 0) {
    ADD_FAILURE() << "EncryptFile failed for " << name;
  }
  fs::remove(source);
}

std::string WorkDir::Decrypt(const std::string& name) const {
  const std::string target = scratch_ + "/out";
  if (DecryptFile(File(name).c_str(), target.c_str(), kKey) == 0) {
    ADD_FAILURE() << "DecryptFile failed for " << name;
    // An empty record file gives the same value; only the recorded failure tells the two apart.
    return std::string();
  }
  std::string plain = ReadText(target);
  fs::remove(target);
  return plain;
}

}  // namespace velmora::window::testing
