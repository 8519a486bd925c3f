// Feeds arbitrary bytes through the rich-text reader into the help window's text document and
// lays it out. Besides the sanitizers' checks it traps when the document breaks its bounds: no
// more blocks than the limits allow, and a laid-out height within the estimated one.
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "help/RtfDocument.h"
#include "help/rtf/RtfReader.h"
#include "help/rtf/ShowLimits.h"

namespace {

// Small limits, so that each input is laid out quickly and the bounds are reached often.
constexpr quillet::rtf::ShowLimits kLimits{.maxParagraphs = 64, .maxHeight = 20'000};
// Qt's own allowance beyond the lines: the document margin on both sides, and fonts whose
// smallest sizes are taller than their size says.
constexpr double kLayoutSlackPerBlock = 8;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Lives until the process ends: text layout needs the application's font database.
  new QGuiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  QTextDocument doc;
  quillet::fillTextDocument(doc, quillet::rtf::readRtf(input), kLimits);
  const auto blocks = static_cast<std::size_t>(doc.blockCount());
  if (blocks > kLimits.maxParagraphs) __builtin_trap();
  const double height = doc.documentLayout()->documentSize().height();
  if (height > kLimits.maxHeight + kLayoutSlackPerBlock * static_cast<double>(blocks) +
                   2 * doc.documentMargin()) {
    __builtin_trap();
  }
  return 0;
}
