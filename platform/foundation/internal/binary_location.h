// Where the binary that holds some code lies on disk, for programs and resources installed
// beside it.
//
// dladdr() names a shared library by the file the dynamic loader opened, but the executable by its
// argv[0], spelt as whoever started the program chose: a relative name, or a link they planted in a
// folder of their own, where a program or bundle of theirs would then be found in place of the
// installed one. The executable here is the file the kernel runs (/proc/self/exe), so no way of
// starting the program changes the answer.
//
// Thread contract: safe from any thread.
//
// Internal: include only from .cpp files.
#ifndef PLATFORM_FOUNDATION_INTERNAL_BINARY_LOCATION_H_
#define PLATFORM_FOUNDATION_INTERNAL_BINARY_LOCATION_H_

#include <filesystem>
#include <optional>

namespace platform::foundation {

// The file of the loaded binary (the executable or a shared library) whose image holds `address`,
// with every link resolved; nullopt when no binary holds it or its file cannot be resolved.
//
//   auto binary = binaryHolding(reinterpret_cast<const void*>(&someFunctionOfThisLibrary));
std::optional<std::filesystem::path> binaryHolding(const void* address);

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_INTERNAL_BINARY_LOCATION_H_
