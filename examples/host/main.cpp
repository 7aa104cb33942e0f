// talvex-host: embeds the framework as a host application would. It builds the configuration record
// from its flags, presents the framework from its own screen, runs the main loop, plays a script of
// user actions (or a person's commands) and writes the transcript; `talvex-host --help` lists the flags.
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "examples/host/host_options.h"
#include "examples/host/host_run.h"

int main(int argc, char** argv) {
  using namespace talvex::host;
  auto options = parseHostFlags(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << "talvex-host: " << options.error() << "\n" << hostUsage();
    return kExitUsage;
  }
  if (options->help) {
    std::cout << "talvex-host: embeds TalvexFramework as a host application would\n" << hostUsage();
    return 0;
  }
  if (options->transcript == TranscriptFormat::json && !options->interactive) {
    // stdout carries only the JSON lines: what the framework prints on its own goes to stderr.
    std::fflush(stdout);
    const int transcriptFd = dup(STDOUT_FILENO);
    if (transcriptFd >= 0 && dup2(STDERR_FILENO, STDOUT_FILENO) >= 0) {
      __gnu_cxx::stdio_filebuf<char> buffer(transcriptFd, std::ios::out);
      std::ostream transcript(&buffer);
      return runHost(*options, transcript, std::cerr);
    }
  }
  return runHost(*options, std::cout, std::cerr);
}
