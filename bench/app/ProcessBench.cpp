// `quillet render` and `quillet import` as a user runs them: one whole process per iteration
// (start, read the three files, decode, render, write the PNG, exit) on a 32 x 30 map with a 64 KiB
// SNES 4-bitplane bank and a palette file, with no display server. `quillet --version` beside it
// shows how much of that is the program's start alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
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
#include "engine/ConversionScenes.h"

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
    writeScreenPng("screen.png", scenes::gameScreen());
    writeScreenPng("large.png", scenes::gameScreen(1024, 1024, 8));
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
  // One of the conversion benchmark's screens of 8 subpalettes, as an RGB PNG written without
  // any image library: stored (uncompressed) deflate blocks, one filter byte a row.
  void writeScreenPng(const char* name, const scenes::Scene& scene) const {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < scene.height; ++y) {
      raw.push_back(0);
      for (int x = 0; x < scene.width; ++x) {
        const Color16 c = scene.pixels[static_cast<std::size_t>(y) * scene.width + x];
        const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
        raw.push_back(static_cast<std::uint8_t>((r << 3) | (r >> 2)));
        raw.push_back(static_cast<std::uint8_t>((g << 2) | (g >> 4)));
        raw.push_back(static_cast<std::uint8_t>((b << 3) | (b >> 2)));
      }
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::uint32_t a = 1, bsum = 0;
    for (std::uint8_t v : raw) {
      a = (a + v) % 65521;
      bsum = (bsum + a) % 65521;
    }
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
      const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
      z.push_back(at + n == raw.size() ? 1 : 0);
      z.push_back(n & 0xFF);
      z.push_back(n >> 8);
      z.push_back(~n & 0xFF);
      z.push_back((~n >> 8) & 0xFF);
      z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    }
    for (int shift = 24; shift >= 0; shift -= 8) z.push_back(((bsum << 16 | a) >> shift) & 0xFF);
    std::ofstream out(folder / name, std::ios::binary);
    out.write("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
      std::vector<std::uint8_t> body(type, type + 4);
      body.insert(body.end(), data.begin(), data.end());
      std::uint32_t crc = 0xFFFFFFFFu;
      for (std::uint8_t v : body) {
        crc ^= v;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
      }
      crc ^= 0xFFFFFFFFu;
      const std::uint32_t n = static_cast<std::uint32_t>(data.size());
      const std::uint8_t head[4] = {std::uint8_t(n >> 24), std::uint8_t(n >> 16),
                                    std::uint8_t(n >> 8), std::uint8_t(n)};
      const std::uint8_t tail[4] = {std::uint8_t(crc >> 24), std::uint8_t(crc >> 16),
                                    std::uint8_t(crc >> 8), std::uint8_t(crc)};
      out.write(reinterpret_cast<const char*>(head), 4);
      out.write(reinterpret_cast<const char*>(body.data()), body.size());
      out.write(reinterpret_cast<const char*>(tail), 4);
    };
    const int w = scene.width, h = scene.height;
    chunk("IHDR", {0, 0, std::uint8_t(w >> 8), std::uint8_t(w), 0, 0, std::uint8_t(h >> 8),
                   std::uint8_t(h), 8, 2, 0, 0, 0});
    chunk("IDAT", z);
    chunk("IEND", {});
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
  benchmark::RegisterBenchmark(
      "process/import/256x240/snes4-8pal", runProcess,
      std::vector<std::string>{"import", in.path("screen.png"), "--format", "snes4", "-o",
                               in.path("screen.dat"), "--map-out", in.path("screen.map"),
                               "--cgram-out", in.path("screen.cgr")})
      ->UseRealTime();
  bench::registerAbsoluteTarget("process/import/256x240/snes4-8pal/real_time", 0.030);
  bench::registerRatioTarget("process/import/256x240/snes4-8pal/real_time",
                             "process/render/32x30/snes4-64K/real_time", 1.5);
  // A whole 1024 x 1024 picture: a map of 128 x 128 cells.
  benchmark::RegisterBenchmark(
      "process/import/1024x1024/snes4-8pal", runProcess,
      std::vector<std::string>{"import", in.path("large.png"), "--format", "snes4", "-o",
                               in.path("large.dat"), "--map-out", in.path("large.map"),
                               "--cgram-out", in.path("large.cgr")})
      ->UseRealTime();
  bench::registerRatioTarget("process/import/1024x1024/snes4-8pal/real_time",
                             "process/version/real_time", 3.0);
  return true;
}

[[maybe_unused]] const bool registered = registerProcessBenchmarks();

}  // namespace
}  // namespace quillet
