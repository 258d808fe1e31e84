// The cipher library's two entry points, built for the word size the
// program does not have (a 64-bit QOR.dll beside the 32-bit programs, or a
// 32-bit one beside the 64-bit programs), so
// that such a library is seen to be refused for what it is.
__declspec(dllexport) int EncryptFile(const char* source, const char* destination,
                                      const char* key) {
  (void)source;
  (void)destination;
  (void)key;
  return 1;
}

__declspec(dllexport) int DecryptFile(const char* source, const char* destination,
                                      const char* key) {
  (void)source;
  (void)destination;
  (void)key;
  return 1;
}
