// Exports 100,000 rows of a list to CSV and to spreadsheet XML through the
// cell-set operations, then writes the same bytes again with a plain loop
// into a file saved the way the exports save theirs (QSaveFile: written
// under another name, flushed to the disk, renamed), and prints both times
// and their ratio.
#include <cstdio>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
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

constexpr int kRows = 100000;

// Writes `bytes` again line by line with a plain loop and saves the file as
// the exports do; the seconds it took.
double PlainWrite(const QString& fileName, const QByteArray& bytes)
{
    const auto start = BenchClock::now();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end + 1;
        file.write(bytes.constData() + from, end - from);
        from = end;
    }
    if (!file.commit())
        return 0;
    return SecondsSince(start);
}

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program starts
    KeepFreedMemory();
    QCoreApplication app(argc, argv);
    RegisterCellSetOperations();
    QTemporaryDir dir;
    auto list = MakeBenchList(kRows);
    auto cells = list->GetCellSet();
    auto* exporter = dynamic_cast<TCellsetOP*>(query<ICSVAble>(list).get());
    if (!cells || !exporter) {
        std::fprintf(stderr, "no cell set\n");
        return 1;
    }

    // The best of five runs of each (the machine may be busy; BENCH_ROUNDS
    // asks for more).
    const QString csv = dir.filePath(QStringLiteral("export.csv"));
    const QString xml = dir.filePath(QStringLiteral("export.xml"));
    double csvTime = 1e18, csvPlain = 1e18, xmlTime = 1e18, xmlPlain = 1e18;
    QByteArray csvBytes, xmlBytes;
    TExcelXmlResult written;
    for (int round = 0; round < BenchRounds(5); ++round) {
        auto start = BenchClock::now();
        if (exporter->ExportToFile(csv, TExportKind::Csv, nullptr) != S_OK)
            return 1;
        csvTime = std::min(csvTime, SecondsSince(start));
        csvBytes = ReadAll(csv);
        csvPlain = std::min(csvPlain, PlainWrite(dir.filePath(QStringLiteral("plain.csv")), csvBytes));

        start = BenchClock::now();
        written = TExcelXML::SaveToFile(xml, cells, nullptr, TExcelXML::DefaultRowsPerSheet);
        if (written.result != S_OK)
            return 1;
        xmlTime = std::min(xmlTime, SecondsSince(start));
        xmlBytes = ReadAll(xml);
        xmlPlain = std::min(xmlPlain, PlainWrite(dir.filePath(QStringLiteral("plain.xml")), xmlBytes));
    }

    // TAV_BENCH_KEEP=<path> keeps the exports as <path>.csv and <path>.xml
    // (to compare the bytes two builds write).
    if (const QByteArray keep = qgetenv("TAV_BENCH_KEEP"); !keep.isEmpty()) {
        QFile(csv).copy(QString::fromUtf8(keep) + QStringLiteral(".csv"));
        QFile(xml).copy(QString::fromUtf8(keep) + QStringLiteral(".xml"));
    }
    std::printf("rows: %d\n", kRows);
    std::printf("CSV:             %.3f s, %lld bytes; plain loop %.3f s; ratio %.1f\n", csvTime, qint64(csvBytes.size()), csvPlain,
                csvPlain > 0 ? csvTime / csvPlain : 0.0);
    std::printf("spreadsheet XML: %.3f s, %lld bytes, %d sheets; plain loop %.3f s; ratio %.1f\n", xmlTime, qint64(xmlBytes.size()),
                written.sheets, xmlPlain, xmlPlain > 0 ? xmlTime / xmlPlain : 0.0);
    std::printf("aims: CSV at most 4 times the plain bytes, spreadsheet XML at most 3 times\n");
    PrintRatioLine("CSV ratio to plain bytes:", csvPlain > 0 ? csvTime / csvPlain : 0.0);
    PrintRatioLine("XML ratio to plain bytes:", xmlPlain > 0 ? xmlTime / xmlPlain : 0.0);
    return 0;
}
