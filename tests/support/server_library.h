// cpp-httplib as the tests' loopback servers use it. The library is a prebuilt one without ThreadSanitizer
// instrumentation: the first request it parses fills function-local statics (the set of method
// names among them) behind a guard that the sanitizer cannot see, so two worker threads parsing the
// process's first requests at the same time look like a data race on those statics.
//
// primeServerLibrary() serves one request on a throw-away server whose connection runs on its
// listening thread, and joins that thread, before it returns. Threads started afterwards are then
// ordered after the statics' first fill. Call it on the thread that then starts servers, before
// any server runs; later calls do nothing.
#ifndef TESTS_SUPPORT_SERVER_LIBRARY_H_
#define TESTS_SUPPORT_SERVER_LIBRARY_H_

namespace talvex::testing {

void primeServerLibrary();

}  // namespace talvex::testing

#endif  // TESTS_SUPPORT_SERVER_LIBRARY_H_
