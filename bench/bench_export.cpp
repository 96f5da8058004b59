// Exports the rows of a list (1,000,000, or as many as the first argument
// says: bench_export 100000) through the cell-set operations, one format
// after another, and times each against its floor: for CSV and spreadsheet
// XML the same bytes written again by a plain loop into a file saved the way
// the exports save theirs (QSaveFile: written under another name, flushed to
// the disk, renamed). A format is one row of the table in main; a format
// whose floor is no plain write (a workbook library writing the same cells)
// brings its own. Prints each format's times and its ratio to its floor.
#include <cstdio>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "core/ListItemCollection.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellsetOp.h"
#include "grid/ExcelXml.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"

#include "BenchRows.h"
#include "BenchSupport.h"

namespace {

// What an export works on.
struct TExportInput {
    Ref<TFilterCollection> list;
    Ref<ICellSet> cells;
    TCellsetOP* exporter = nullptr;
};

// One format: its export, and the floor it is held to.
struct TExportFormat {
    const char* name;          // "CSV", the start of its lines
    const char* ratio;         // the start of its ratio lines: "CSV ratio to plain bytes"
    const char* suffix;        // of its files
    double aim;                // at most this many times the floor
    const char* floorCaption;  // what the floor does
    // Writes the list into `file`; false when it failed. `note` may receive a
    // remark for the format's line ("2 sheets").
    std::function<bool(const TExportInput& in, const QString& file, QString& note)> write;
    // The floor of the output in `exported`, written into `file`.
    std::function<BenchSpan(const TExportInput& in, const QString& exported, const QString& file)> floor;
};

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The floor of a text export: the bytes of `exported` written again line by
// line with a plain loop and saved as the exports save, timed from the
// opening of the file to its commit. The lines are found before (a program
// that writes lines has them), which also brings the bytes read into memory:
// the first pass over memory fresh from the system costs several times the
// later ones on some machines.
BenchSpan PlainWrite(const TExportInput&, const QString& exported, const QString& fileName)
{
    const QByteArray bytes = ReadAll(exported);
    std::vector<qsizetype> ends;
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', from);
        from = end < 0 ? bytes.size() : end + 1;
        ends.push_back(from);
    }
    const BenchTimer timer;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    qsizetype from = 0;
    for (const qsizetype end : ends) {
        file.write(bytes.constData() + from, end - from);
        from = end;
    }
    if (!file.commit())
        return {};
    return timer.Stop();
}

// The best rounds of one format and of its floor.
struct TFormatTimes {
    BenchBest work, floor;
    qint64 bytes = 0;
    QString note;
};

}  // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program starts
    KeepFreedMemory();
    QCoreApplication app(argc, argv);
    RegisterCellSetOperations();
    const int rows = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    TExportInput in;
    in.list = MakeBenchList(rows);
    in.cells = in.list->GetCellSet();
    in.exporter = dynamic_cast<TCellsetOP*>(query<ICSVAble>(in.list).get());
    if (!in.cells || !in.exporter) {
        std::fprintf(stderr, "no cell set\n");
        return 1;
    }

    const char* const plainBytes = "the same bytes written by a plain loop and saved the same way";
    const std::vector<TExportFormat> formats{
        {"CSV", "CSV ratio to plain bytes", "csv", 4.0, plainBytes,
         [](const TExportInput& in, const QString& file, QString&) {
             return in.exporter->ExportToFile(file, TExportKind::Csv, nullptr) == S_OK;
         },
         PlainWrite},
        {"spreadsheet XML", "XML ratio to plain bytes", "xml", 3.0, plainBytes,
         [](const TExportInput& in, const QString& file, QString& note) {
             const TExcelXmlResult written = TExcelXML::SaveToFile(file, in.cells, nullptr, TExcelXML::DefaultRowsPerSheet);
             note = QStringLiteral("%1 sheets").arg(written.sheets);
             return written.result == S_OK;
         },
         PlainWrite},
    };

    // Each round exports every format once and writes its floor; the best
    // round of each counts (BENCH_ROUNDS asks for another number; BENCH_TRACE=1
    // prints every round). Each file is
    // removed once it is timed, so that the pages of the next come from
    // memory the bench has just freed rather than from memory the system
    // must first take back from others. TAV_BENCH_KEEP=<path> keeps the
    // exports of the last round as <path>.<suffix> (to compare the bytes two
    // builds write).
    const QByteArray keep = qgetenv("TAV_BENCH_KEEP");
    const int rounds = BenchRounds(5);
    std::vector<TFormatTimes> times(formats.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t f = 0; f < formats.size(); ++f) {
            const TExportFormat& format = formats[f];
            const QString file = dir.filePath(QStringLiteral("export.") + QLatin1String(format.suffix));
            const QString floorFile = dir.filePath(QStringLiteral("floor.") + QLatin1String(format.suffix));
            const BenchTimer timer;
            if (!format.write(in, file, times[f].note)) {
                std::fprintf(stderr, "the %s export failed\n", format.name);
                return 1;
            }
            const BenchSpan work = timer.Stop();
            times[f].work.Keep(work);
            times[f].bytes = QFileInfo(file).size();
            const BenchSpan floor = format.floor(in, file, floorFile);
            if (floor.wallMs >= 1e18) {
                std::fprintf(stderr, "the floor of %s failed\n", format.name);
                return 1;
            }
            times[f].floor.Keep(floor);
            if (qEnvironmentVariableIsSet("BENCH_TRACE"))
                std::printf("round %d %s: %.0f ms (%.0f wall), floor %.0f ms (%.0f wall)\n", round, format.name,
                            work.userMs + work.systemMs, work.wallMs, floor.userMs + floor.systemMs, floor.wallMs);
            if (!keep.isEmpty() && round == rounds - 1)
                QFile(file).copy(QString::fromUtf8(keep) + QLatin1Char('.') + QLatin1String(format.suffix));
            QFile::remove(file);
            QFile::remove(floorFile);
        }

    PrintPinning();
    std::printf("rows: %d\n", rows);
    for (std::size_t f = 0; f < formats.size(); ++f) {
        const TFormatTimes& t = times[f];
        std::printf("%s: %.0f ms (%.0f ms wall), %lld bytes%s%s; floor %.0f ms (%.0f ms wall): %s\n", formats[f].name,
                    t.work.processorMs, t.work.wallMs, t.bytes, t.note.isEmpty() ? "" : ", ", qPrintable(t.note),
                    t.floor.processorMs, t.floor.wallMs, formats[f].floorCaption);
    }
    std::printf("aims (wall time, the files saved to the disk):");
    for (std::size_t f = 0; f < formats.size(); ++f)
        std::printf("%s %s at most %.1f times its floor", f ? "," : "", formats[f].name, formats[f].aim);
    std::printf("\n");
    for (std::size_t f = 0; f < formats.size(); ++f) {
        const TFormatTimes& t = times[f];
        std::printf("%s: %.2f\n", formats[f].ratio, t.work.wallMs / t.floor.wallMs);
        std::printf("%s, processor time: %.2f\n", formats[f].ratio, t.work.processorMs / t.floor.processorMs);
    }
    return 0;
}
