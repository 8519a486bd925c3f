/*
 * Runs the linked benchmarks and judges them against rows registered beforehand. Static
 * initialisers in the bench files fill one shared list through registerTarget before main starts;
 * main then completes the flags, and a reporter wrapped around the library's own gathers seconds
 * and byte counts by case name while the runs are printed as usual. Once the runs are over, the
 * table looks up each row's case and baseline in those maps, so a row's names must match the
 * reported ones exactly.
 */
#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace quillet::bench {
namespace {

// Joins setBytesPerIteration, which writes the counter, to ReportRuns, which looks it up by the
// same key.
constexpr const char* kBytesCounter = "bytes";

// A function-local static is built on first use, so rows can be registered from static
// initialisers of other source files, whose order is not fixed.
std::vector<Target>& targets() {
  static std::vector<Target> list;
  return list;
}

// Passes everything on to the display reporter chosen by the flags and keeps each case's
// median (or its single time when there is only one repetition), in seconds.
class MedianCollector : public benchmark::BenchmarkReporter {
 public:
  explicit MedianCollector(benchmark::BenchmarkReporter* display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The run name carries no aggregate suffix, so a single run and the median of its case share
      // one key.
      const std::string name = run.run_name.str();
      const bool processTime = run.run_name.time_type == "process_time";
      // Adjusted times are in the run's own unit: 250 us divided by 1e6 gives 0.00025 s.
      const double seconds = (processTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime()) /
                             benchmark::GetTimeUnitMultiplier(run.time_unit);
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // A single run stands in until the median of the repetitions arrives.
      if (!median && (run.run_type == Run::RT_Aggregate || medians_.count(name))) continue;
      medians_[name] = seconds;
      const auto bytes = run.counters.find(kBytesCounter);
      if (bytes != run.counters.end()) bytes_[name] = bytes->second.value;
    }
    display_->ReportRuns(runs);
  }

  void Finalize() override { display_->Finalize(); }

  const std::map<std::string, double>& medians() const { return medians_; }
  const std::map<std::string, double>& bytes() const { return bytes_; }

 private:
  benchmark::BenchmarkReporter* display_;
  std::map<std::string, double> medians_;
  std::map<std::string, double> bytes_;  // per iteration
};

// Milliseconds are the largest unit, so 2 s reads 2000.000 ms, which just fills the table's
// 11-character column.
std::string formatTime(double seconds) {
  char text[32];
  if (seconds < 1e-6) {
    std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  } else if (seconds < 1e-3) {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  }
  return text;
}

std::string formatNumber(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The rate of a baseline that moves bytes, in GB/s, or "-".
std::string rate(const std::map<std::string, double>& medians,
                 const std::map<std::string, double>& bytes, const std::string& name) {
  const auto time = medians.find(name);
  const auto moved = bytes.find(name);
  if (time == medians.end() || moved == bytes.end() || time->second <= 0) return "-";
  // 65536 bytes in 1 us are 65.5 GB/s.
  return formatNumber("%.1f", moved->second / time->second / 1e9);
}

void printTable(const std::map<std::string, double>& medians,
                const std::map<std::string, double>& bytes) {
  if (targets().empty()) return;
  std::size_t nameWidth = 4, baseWidth = 8;
  for (const Target& t : targets()) {
    nameWidth = std::max(nameWidth, t.caseName.size());
    baseWidth = std::max(baseWidth, t.baseline.size());
  }
  const int nw = static_cast<int>(nameWidth), bw = static_cast<int>(baseWidth);
  std::printf("\n%-*s  %11s  %-*s  %11s  %6s  %9s  %-16s  %s\n", nw, "case", "median", bw,
              "baseline", "median", "GB/s", "ratio", "target", "result");
  int met = 0, measured = 0;
  for (const Target& t : targets()) {
    const auto found = medians.find(t.caseName);
    const auto base = medians.find(t.baseline);
    const bool haveCase = found != medians.end();
    // An Absolute row has no baseline to find; without this exception it would read as not run.
    const bool haveBase = t.kind == TargetKind::Absolute || base != medians.end();
    std::string ratio = "-", target, verdict;
    bool ok = false;
    switch (t.kind) {
      case TargetKind::Ratio:
        target = formatNumber("<= %.3gx", t.limit);
        if (haveCase && haveBase) {
          const double r = found->second / base->second;
          ratio = formatNumber("%.3gx", r);
          ok = r <= t.limit;
        }
        break;
      case TargetKind::Speedup:
        target = formatNumber(">= %.0fx faster", t.limit);
        if (haveCase && haveBase) {
          // Inverted against Ratio: a baseline of 10 us and a case of 4 us give 2.5, which meets a
          // limit of 2.
          const double r = base->second / found->second;
          ratio = formatNumber("%.1fx fst", r);
          ok = r >= t.limit;
        }
        break;
      case TargetKind::Absolute:
        target = "< " + formatTime(t.limit);
        ok = haveCase && found->second < t.limit;
        break;
      case TargetKind::Context:
        target = "-";
        if (haveCase && haveBase) ratio = formatNumber("%.3gx", found->second / base->second);
        break;
    }
    // Tested before the kind, so a row whose case was filtered out stays out of both counts.
    if (!haveCase || !haveBase) {
      verdict = "not run";
    } else if (t.kind == TargetKind::Context) {
      verdict = "context";
    } else {
      ++measured;
      met += ok ? 1 : 0;
      verdict = ok ? "met" : "NOT MET";
    }
    if (!t.note.empty()) verdict += "  (" + t.note + ")";
    // The temporary strings behind these c_str() pointers live until the whole printf call ends.
    // The GB/s column is the baseline's rate, not the case's.
    std::printf(
        "%-*s  %11s  %-*s  %11s  %6s  %9s  %-16s  %s\n", nw, t.caseName.c_str(),
        haveCase ? formatTime(found->second).c_str() : "-", bw,
        t.baseline.empty() ? "-" : t.baseline.c_str(),
        t.kind != TargetKind::Absolute && base != medians.end() ? formatTime(base->second).c_str()
                                                                : "-",
        rate(medians, bytes, t.baseline).c_str(), ratio.c_str(), target.c_str(), verdict.c_str());
  }
  std::printf("\n%d of %d measured targets met.\n", met, measured);
}

// The character after the match must be '=' or the end, so a longer flag that merely begins the
// same does not count.
bool hasFlag(int argc, char** argv, const char* flag) {
  const std::size_t n = std::strlen(flag);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, n) == 0 && (argv[i][n] == '=' || argv[i][n] == '\0')) {
      return true;
    }
  }
  return false;
}

}  // namespace

void setBytesPerIteration(benchmark::State& st, std::size_t bytes) {
  st.counters[kBytesCounter] = static_cast<double>(bytes);
}

bool registerTarget(const Target& target) {
  targets().push_back(target);
  return true;
}

}  // namespace quillet::bench

int main(int argc, char** argv) {
  using quillet::bench::hasFlag;
  // Medians of several short repetitions, unless the command line says otherwise.
  std::vector<std::string> defaults;
  if (!hasFlag(argc, argv, "--benchmark_repetitions"))
    defaults.push_back("--benchmark_repetitions=9");
  if (!hasFlag(argc, argv, "--benchmark_report_aggregates_only") &&
      !hasFlag(argc, argv, "--benchmark_display_aggregates_only")) {
    defaults.push_back("--benchmark_report_aggregates_only=true");
  }
  if (!hasFlag(argc, argv, "--benchmark_min_time")) defaults.push_back("--benchmark_min_time=0.05");

  std::vector<char*> args(argv, argv + argc);
  // args points into the strings of defaults, so that vector must not change while args is in use.
  for (std::string& d : defaults) args.push_back(d.data());
  // Counted before the closing null pointer, which argc leaves out.
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  // Comes after Initialize because the parsed flags decide which display reporter is created.
  quillet::bench::MedianCollector collector(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&collector);
  quillet::bench::printTable(collector.medians(), collector.bytes());
  benchmark::Shutdown();
  return 0;
}
