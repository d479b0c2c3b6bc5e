// Ten thousand calculations through the real window, each a click on
// "Calculate Rating" followed by the window's own event handling and
// painting, must leave the process no bigger than after the first thousand.

#include "bench/memory/CountingWarnings.h"
#include "bench/memory/MemoryUse.h"
#include "platform/AddressOpener.h"
#include "platform/ErrorBox.h"
#include "platform/WarningBox.h"
#include "window/qt/uMain.h"

#include <QApplication>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

struct CountingErrors final : veldra::ErrorBox {
    long shown = 0;
    void ShowError(std::string_view) override { ++shown; }
};

struct IgnoringOpener final : veldra::AddressOpener {
    void Open(std::string_view) override {}
};

const std::array<std::array<const char*, 5>, 10> kInputs{{
    {"0", "0", "0", "10", "1"},
    {"30", "20", "20", "10", "1"},
    {"35", "10", "30", "10", "1"},
    {"25", "40", "10", "10", "1"},
    {"0", "100", "0", "10", "1"},
    {"30", "20", "20", "0", "0"},
    {"71", "0", "0", "10", "1"},
    {"0", "0", "abc", "10", "1"},
    {"0", "0", "0", "10", "1e400"},
    {"-1e11", "-1e11", "0", "10", "1"},
}};

void Calculate(veldra::TfrmMain& window, long count) {
    veldra::TEdit* edits[] = {window.Edit1, window.Edit2, window.Edit3, window.Edit4, window.Edit5};
    for (long i = 0; i < count; ++i) {
        const auto& inputs = kInputs[static_cast<std::size_t>(i) % kInputs.size()];
        for (std::size_t field = 0; field < 5; ++field) {
            edits[field]->setText(QString::fromUtf8(inputs[field]));
        }
        window.btnCalc->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    veldra::bench::CountingWarnings warnings;
    CountingErrors errors;
    IgnoringOpener opener;
    veldra::TfrmMain window(warnings, errors, opener);
    window.show();
    QCoreApplication::processEvents();

    constexpr long kWarmUp = 1'000;
    const long kCount = argc > 1 ? std::atol(argv[1]) : 10'000;
    Calculate(window, kWarmUp);
    veldra::bench::MeasureMemory(); // its own first use sets up the stream library
    const veldra::bench::MemoryUse before = veldra::bench::MeasureMemory();
    warnings.shown = 0;
    errors.shown = 0;
    Calculate(window, kCount);
    const veldra::bench::MemoryUse after = veldra::bench::MeasureMemory();

    std::printf("  (%ld warnings, %ld error boxes among them)\n", warnings.shown, errors.shown);
    // Qt's caches wobble by a kilobyte or two either way; one leaked
    // 32-byte block per calculation would be 320 KB.
    return veldra::bench::Report("Calculate Rating in the window", kCount, before, after, 64,
                                 16 * 1024)
               ? 0
               : 1;
}
