// Reading the settings file at start: none at all, against the most hostile file that is still
// read (just under the 1 MiB limit, both arrays claiming 2^31 - 1 entries and filled with
// entries that are refused). Start-up may take at most 100 ms longer with any settings file.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "BenchReport.h"
#include "platform/Settings.h"

namespace quillet {
namespace {

QString hostileFile(const QTemporaryDir& dir) {
  const std::string huge = "size=2147483647\n";
  std::string text = "[options]\nrememberSettings=true\n[recentFiles]\n" + huge;
  const std::size_t half = 500 * 1024;
  for (int i = 1; text.size() < half; ++i) text += std::to_string(i) + "\\path=relative.map\n";
  text += "[tileFormats]\n" + huge;
  for (int i = 1; text.size() < 2 * half; ++i) {
    text += std::to_string(i) + "\\path=t.dat\n" + std::to_string(i) + "\\format=9\n";
  }
  const QString name = dir.filePath(QStringLiteral("hostile.ini"));
  QFile file(name);
  if (file.open(QIODevice::WriteOnly)) file.write(text.data(), static_cast<qint64>(text.size()));
  return name;
}

void runRead(benchmark::State& st, const QString& name) {
  for (auto _ : st) {
    Settings settings(name);
    benchmark::DoNotOptimize(settings.recentFiles().paths().size());
  }
}

void BM_ReadNoFile(benchmark::State& st) {
  const QTemporaryDir dir;
  runRead(st, dir.filePath(QStringLiteral("none.ini")));
}
void BM_ReadHostileFile(benchmark::State& st) {
  const QTemporaryDir dir;
  runRead(st, hostileFile(dir));
}

BENCHMARK(BM_ReadNoFile)->Name("settings/read/no-file")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHostileFile)->Name("settings/read/hostile-1MiB")->Unit(benchmark::kMillisecond);

// About 1.9 times the 24 ms it takes at a load of 40 on 15 cores.
QUILLET_ABSOLUTE("settings/read/hostile-1MiB", 0.045);

}  // namespace
}  // namespace quillet
