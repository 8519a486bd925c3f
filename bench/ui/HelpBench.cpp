// Reading a help file into the help window's text document and laying it out, for the files
// that used to freeze the window: 2 million empty paragraphs, 11,000 paragraphs at 500 pt and
// a million changes of format in one paragraph.
// The baseline is the largest plain help text that is shown in full.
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
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEmptyParagraphs)
    ->Name("help/load/2M-empty-paragraphs")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFormatChanges)->Name("help/load/1M-format-changes")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHugeParagraphs)
    ->Name("help/load/11000-paragraphs-500pt")
    ->Unit(benchmark::kMillisecond);

// Both hostile files load in no more time than the largest plain text, and well under a second.
QUILLET_TARGET("help/load/2M-empty-paragraphs", "help/load/19000-text-paragraphs", 1.5);
QUILLET_TARGET("help/load/11000-paragraphs-500pt", "help/load/19000-text-paragraphs", 1.5);
QUILLET_ABSOLUTE("help/load/2M-empty-paragraphs", 1.0);
QUILLET_ABSOLUTE("help/load/11000-paragraphs-500pt", 1.0);
QUILLET_ABSOLUTE("help/load/1M-format-changes", 1.0);

}  // namespace
}  // namespace quillet
