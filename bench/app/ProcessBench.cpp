// `quillet render` as a user runs it: one whole process per iteration (start, read the three
// files, decode, render, write the PNG, exit) on a 32 x 30 map with a 64 KiB SNES 4-bitplane
// bank and a palette file, with no display server. `quillet --version` beside it shows how much
// of that is the program's start alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchReport.h"

extern char** environ;

namespace quillet {
namespace {

namespace fs = std::filesystem;

// A folder of input files that lives as long as the program.
struct RenderInputs {
  fs::path folder;

  RenderInputs() {
    folder = fs::temp_directory_path() / ("quillet-process-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::mt19937 random(7);
    write("tiles.dat", 65536, random);
    write("level.map", 32 * 30 * 2, random);
    write("colours.pal", 512, random);
  }
  ~RenderInputs() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  void write(const char* name, std::size_t n, std::mt19937& random) const {
    std::vector<char> bytes(n);
    for (char& b : bytes) b = static_cast<char>(random());
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), bytes.size());
  }
  std::string path(const char* name) const { return (folder / name).string(); }
};

const RenderInputs& inputs() {
  static const RenderInputs scene;
  return scene;
}

// The environment of this process without a display to connect to.
std::vector<char*> displayFreeEnvironment() {
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) == 0 || std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0 ||
        std::strncmp(*e, "QT_QPA_PLATFORM=", 16) == 0) {
      continue;
    }
    env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

// Runs the program to its end; false when it could not start or did not exit with 0.
bool runProgram(std::vector<std::string> args) {
  args.insert(args.begin(), QUILLET_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  static std::vector<char*> env = displayFreeEnvironment();
  pid_t pid = 0;
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void runProcess(benchmark::State& st, std::vector<std::string> args) {
  for (auto _ : st) {
    if (!runProgram(args)) {
      st.SkipWithError("quillet did not end with status 0");
      break;
    }
  }
}

bool registerProcessBenchmarks() {
  const RenderInputs& in = inputs();
  benchmark::RegisterBenchmark("process/version", runProcess, std::vector<std::string>{"--version"})
      ->UseRealTime();
  benchmark::RegisterBenchmark(
      "process/render/32x30/snes4-64K", runProcess,
      std::vector<std::string>{"render", "--tiles", in.path("tiles.dat"), "--format", "snes4",
                               "--map", in.path("level.map"), "--palette", in.path("colours.pal"),
                               "-o", in.path("out.png")})
      ->UseRealTime();
  // Timed by the wall clock (the work is in the child), which adds "/real_time" to the names.
  bench::registerAbsoluteTarget("process/render/32x30/snes4-64K/real_time", 0.100);
  // About 1.6 times what the render takes beside the program's start alone.
  bench::registerRatioTarget("process/render/32x30/snes4-64K/real_time",
                             "process/version/real_time", 3.9);
  return true;
}

[[maybe_unused]] const bool registered = registerProcessBenchmarks();

}  // namespace
}  // namespace quillet
