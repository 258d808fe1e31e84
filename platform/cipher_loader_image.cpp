// What a file offered as the cipher library is, told from its first bytes,
// so that a wrong file is named for what it is rather than by the loader's
// one error for all of them. The loader still has the last word.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/cipher_loader.h"
#include "platform/file_snapshot.h"
#include "platform/file_system.h"

namespace velmora::platform {
namespace {

// Enough for an executable's headers: the PE signature sits within the
// first few hundred bytes of every image a linker writes.
constexpr std::size_t kHeadSize = 4096;

constexpr unsigned kProgramBits = sizeof(void*) * 8;

unsigned Little16(std::span<const char> bytes, std::size_t at) {
  const unsigned low = static_cast<unsigned char>(bytes[at]);
  const unsigned high = static_cast<unsigned char>(bytes[at + 1]);
  return low | (high << 8);
}

Result OtherWordSize(unsigned bits) {
  return Result::Failure("es una biblioteca de " + std::to_string(bits) +
                         " bits y este programa es de " + std::to_string(kProgramBits) +
                         " bits: hace falta la versión de " + std::to_string(kProgramBits) +
                         " bits");
}

Result OtherMachine() {
  return Result::Failure("es una biblioteca para otro tipo de procesador que el de este programa");
}

#ifdef _WIN32
std::uint32_t Little32(std::span<const char> bytes, std::size_t at) {
  return Little16(bytes, at) | (static_cast<std::uint32_t>(Little16(bytes, at + 2)) << 16);
}

Result CheckImage(std::span<const char> head) {
  constexpr unsigned kMachineI386 = 0x014c;
  constexpr unsigned kMachineArm = 0x01c4;
  constexpr unsigned kMachineAmd64 = 0x8664;
  constexpr unsigned kMachineArm64 = 0xaa64;
  const Result notALibrary = Result::Failure("no es una biblioteca de Windows (DLL)");
  if (head.size() < 0x40 || head[0] != 'M' || head[1] != 'Z') return notALibrary;
  const std::uint32_t pe = Little32(head, 0x3c);
  // Farther than the bytes read: the loader alone can tell.
  if (pe > head.size() - 6) return Result::Success();
  if (head[pe] != 'P' || head[pe + 1] != 'E' || head[pe + 2] != '\0' || head[pe + 3] != '\0') {
    return notALibrary;
  }
  const unsigned machine = Little16(head, pe + 4);
  const unsigned ours = kProgramBits == 32 ? kMachineI386 : kMachineAmd64;
  if (machine == ours) return Result::Success();
  if (machine == kMachineI386 || machine == kMachineArm) return OtherWordSize(32);
  if (machine == kMachineAmd64 || machine == kMachineArm64) return OtherWordSize(64);
  return OtherMachine();
}
#else
Result CheckImage(std::span<const char> head) {
  constexpr unsigned char kClass32 = 1;
  constexpr unsigned char kClass64 = 2;
  constexpr unsigned char kLittleEndian = 1;
  if (head.size() < 20 || head[0] != 0x7f || head[1] != 'E' || head[2] != 'L' || head[3] != 'F') {
    return Result::Failure("no es una biblioteca compartida (ELF)");
  }
  const auto elfClass = static_cast<unsigned char>(head[4]);
  if (elfClass == kClass32 && kProgramBits != 32) return OtherWordSize(32);
  if (elfClass == kClass64 && kProgramBits != 64) return OtherWordSize(64);
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
#if defined(__x86_64__)
  constexpr unsigned kOurMachine = 62;
#elif defined(__i386__)
  constexpr unsigned kOurMachine = 3;
#else
  constexpr unsigned kOurMachine = 183;
#endif
  if (static_cast<unsigned char>(head[5]) == kLittleEndian && Little16(head, 18) != kOurMachine) {
    return OtherMachine();
  }
#endif
  return Result::Success();
}
#endif

}  // namespace

Result CheckLibraryImage(const std::string& path) {
  if (IsFolder(path)) return Result::Failure("es una carpeta");
  if (!FileExists(path)) return Result::Failure("no existe");
  std::array<char, kHeadSize> head{};
  std::size_t got = 0;
  if (Result read = ReadFileStart(path, head, got); !read) return read;
  return CheckImage(std::span<const char>(head.data(), got));
}

}  // namespace velmora::platform
