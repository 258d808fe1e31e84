/* The QOR cipher library: enciphers and deciphers whole files.
 *
 * Two entry points, each taking three NUL-terminated 8-bit texts (source path,
 * destination path, key text) and returning nonzero on success, 0 on failure.
 * The destination is replaced atomically; on failure it is left as it was.
 * Neither call flushes the destination's folder: a caller that needs the new
 * file to survive a power cut flushes the file and its folder itself.
 * A symbolic link at the destination is replaced, never followed. A source
 * that is not a regular file (a fifo, a device) is refused at once.
 */
#ifndef QOR_QOR_H
#define QOR_QOR_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#if defined(QOR_BUILDING_LIBRARY)
/* The library's .def file names the exports, undecorated. */
#define QOR_API
#else
#define QOR_API __declspec(dllimport)
#endif
#define QOR_CALL __stdcall
#else
#define QOR_API __attribute__((visibility("default")))
#define QOR_CALL
#endif

/* <windows.h> defines these names as macros for unrelated system calls
 * (EncryptFileA/W); they must not rename the declarations below. */
#ifdef EncryptFile
#undef EncryptFile
#endif
#ifdef DecryptFile
#undef DecryptFile
#endif

/* A result of these calls must be looked at: 0 means nothing was written. */
#if defined(__cplusplus) && __cplusplus >= 201703L
#define QOR_MUST_USE [[nodiscard]]
#elif defined(__GNUC__)
#define QOR_MUST_USE __attribute__((warn_unused_result))
#else
#define QOR_MUST_USE
#endif

/* Enciphers the file `source` into `destination` under `key`. The source must
 * be a regular file of the caller's (effective) user with a single name, named
 * directly (not through a link): the plaintext is taken from nothing that
 * someone else could swap in or change. The new content is on disk before it
 * takes the destination's name, so a power cut leaves the old file or the new
 * one, never a torn one. */
QOR_MUST_USE QOR_API int QOR_CALL EncryptFile(const char* source, const char* destination,
                                              const char* key);

/* Deciphers `source` into `destination` under `key`. Writes nothing unless the
 * whole input authenticates. A new destination is readable and writable by its
 * owner only. The plaintext is meant as a temporary and is not flushed: after a
 * power cut the destination may be cut short or empty. */
QOR_MUST_USE QOR_API int QOR_CALL DecryptFile(const char* source, const char* destination,
                                              const char* key);

/* Diagnostics for tests and benchmarks; the program itself never calls these. */

/* Number of key derivations (Argon2id runs) made by this process so far. */
QOR_API unsigned long long QOR_CALL qor_derivation_count(void);

/* Forgets every cached derived key, wiping it. */
QOR_API void QOR_CALL qor_clear_key_cache(void);

#ifdef __cplusplus
}
#endif

#endif
