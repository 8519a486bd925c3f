// Reading a help file into the help window's text document and laying it out, for the files
// that used to freeze the window: 2 million empty paragraphs, 11,000 paragraphs at 500 pt and
// a million changes of format in one paragraph.
// The baseline is the largest plain help text that is shown in full. Timed by the CPU time of
// the whole process, as the window benchmarks all are.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <string>

#include "BenchApplication.h"
#include "BenchReport.h"
#include "help/RtfDocument.h"
#include "help/rtf/RtfReader.h"

namespace quillet {
namespace {

std::string helpFile(const std::string& start, const std::string& paragraph, int count) {
  std::string out = "{\\rtf1 " + start;
  out.reserve(out.size() + paragraph.size() * static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) out += paragraph;
  return out + "}";
}

void runLoad(benchmark::State& st, const std::string& rtf) {
  bench::application();
  for (auto _ : st) {
    QTextDocument doc;
    fillTextDocument(doc, rtf::readRtf(rtf));
    benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
  }
}

void BM_LoadPlainParagraphs(benchmark::State& st) {
  runLoad(st, helpFile("", "A line of help text.\\par ", 19'000));
}
void BM_LoadEmptyParagraphs(benchmark::State& st) {
  runLoad(st, helpFile("", "\\par ", 2'000'000));
}
void BM_LoadFormatChanges(benchmark::State& st) {
  runLoad(st, helpFile("", "\\b a\\b0 b", 500'000));
}
void BM_LoadHugeParagraphs(benchmark::State& st) {
  runLoad(st, helpFile("\\fs1000 ", "x\\par ", 11'000));
}

BENCHMARK(BM_LoadPlainParagraphs)
    ->Name("help/load/19000-text-paragraphs")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEmptyParagraphs)
    ->Name("help/load/2M-empty-paragraphs")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFormatChanges)
    ->Name("help/load/1M-format-changes")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHugeParagraphs)
    ->Name("help/load/11000-paragraphs-500pt")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The hostile files load in a part of the time of the largest plain text, each about 1.6 times
// the part it takes, and the format changes in under 60 ms (about 1.9 times what they take).
QUILLET_TARGET("help/load/2M-empty-paragraphs/process_time",
               "help/load/19000-text-paragraphs/process_time", 0.6);
QUILLET_TARGET("help/load/11000-paragraphs-500pt/process_time",
               "help/load/19000-text-paragraphs/process_time", 0.11);
QUILLET_TARGET("help/load/1M-format-changes/process_time",
               "help/load/19000-text-paragraphs/process_time", 0.36);
QUILLET_ABSOLUTE("help/load/1M-format-changes/process_time", 60e-3);

}  // namespace
}  // namespace quillet
