// The two key texts that the framework exports with plain C names, so that code built
// without this header (or in another language) can find them as `getKey` and `getServicesKey`.
//
// Both come from deployment settings, never from the code: the environment variable
// TALVEX_CIPHER_KEY (TALVEX_SERVICES_KEY) when set, else the framework bundle's Info.json
// entry "TalvexCipherKey" ("TalvexServicesKey"). Each text is read at the first call and kept
// for the process; every call returns the same pointer to NUL-terminated UTF-8 text.
// Thread contract: safe from any thread, the first call included.
#ifndef TALVEXFRAMEWORK_CORE_BUNDLE_KEYS_H_
#define TALVEXFRAMEWORK_CORE_BUNDLE_KEYS_H_

extern "C" {

// The request cipher's key text: 16 characters whose UTF-16LE bytes are the 32-byte AES-256
// key. When the setting is missing or not 16 characters long, one line says so on standard
// output (the key itself is never printed) and the text is empty, so every encryption fails.
__attribute__((visibility("default"))) const char* getKey();

// A second key text for a service outside the framework; empty (with one line on standard
// output) when the setting is missing. The framework itself does not read it.
__attribute__((visibility("default"))) const char* getServicesKey();

}  // extern "C"

#endif  // TALVEXFRAMEWORK_CORE_BUNDLE_KEYS_H_
