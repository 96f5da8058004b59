// Exports the rows of a list (1,000,000, or as many as the first argument
// says: bench_export 100000) through the cell-set operations, one format
// after another, and times each against its floor: for CSV and spreadsheet
// XML the same bytes written again by a plain loop into a file saved the way
// the exports save theirs (QSaveFile: written under another name, flushed to
// the disk, renamed); for the .xlsx workbook libxlsxwriter writing the same
// cells, found before the timing, in a plain loop. A format is one row of
// the table in main. Prints each format's times and its ratio to its floor,
// and the first round's: it starts as a user's first export does, the
// program started and its window shown (BenchUserSession.h), then the list
// opened.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "core/FormatRoutines.h"
#include "core/ListItemCollection.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellsetOp.h"
#include "grid/ExcelXml.h"
#include "grid/XlsxWorkbook.h"
#include "platform/VectorState.h"

#include "BenchRows.h"
#include "BenchSupport.h"
#include "BenchUserSession.h"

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

// The cells of a list as a program that has them hands them to
// libxlsxwriter: each typed and formatted as the .xlsx export types and
// formats it, texts already in UTF-8. Found once, before any timing.
class TXlsxFloorCells {
public:
    enum Kind : quint8 { Blank, String, Number, DateTime };
    // The formats of the export's cells, made in the same order.
    enum Format : quint8 { Header, Text, TextCentre, TextRight, Money, Plain, Percent, Date, DateAndTime, Formats };
    struct Cell {
        Kind kind;
        Format format;
        quint32 at;  // into texts_, numbers_ or times_
    };

    const std::vector<Cell>& Of(const TExportInput& in)
    {
        if (cells_.empty())
            Find(*in.cells);
        return cells_;
    }
    int Columns() const { return int(captions_.size()); }
    const std::vector<std::string>& Captions() const { return captions_; }
    const char* TextAt(quint32 at) const { return texts_.data() + at; }
    double NumberAt(quint32 at) const { return numbers_[at]; }
    lxw_datetime* TimeAt(quint32 at) { return &times_[at]; }

private:
    void Find(ICellSet& cellSet)
    {
        auto columns = cellSet.GetColumns();
        columns->EnsureLoaded();
        for (int c = 0; c < columns->GetVisibleCount(); ++c)
            captions_.push_back(columns->GetVisibleCaption(c).toStdString());
        const int rows = cellSet.GetRows()->Count();
        const auto reader = cellSet.NewCellReader();
        cells_.reserve(std::size_t(rows) * captions_.size());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Columns(); ++c)
                cells_.push_back(Typed(cellSet, *reader, c, r));
    }

    Cell Typed(ICellSet& cellSet, ICellReader& reader, int c, int r)
    {
        const quint32 flags = reader.Flags(c, r);
        if (flags & CellBit::UseDisplay)
            return TextCell(ExportedCellText(cellSet, c, r), Text);
        const QVariant value = reader.Value(c, r);
        if (flags & CellBit::Text)
            return TextCell(VariantToText(value), flags & CellBit::Centre ? TextCentre : flags & CellBit::Right ? TextRight : Text);
        if ((flags & (CellBit::Money | CellBit::Number)) && IsNumericVariant(value)) {
            numbers_.push_back(value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().ToDouble()
                                                                                    : value.toDouble());
            return {Number, flags & CellBit::Money ? Money : flags & CellBit::Percent ? Percent : Plain,
                    quint32(numbers_.size() - 1)};
        }
        if ((flags & CellBit::DateTime) && value.metaType().id() == QMetaType::QDateTime) {
            const QDateTime when = value.toDateTime();
            const QTime time = when.time();
            times_.push_back({when.date().year(), when.date().month(), when.date().day(), time.hour(), time.minute(),
                              time.second() + time.msec() / 1000.0});
            return {DateTime, time == QTime(0, 0) ? Date : DateAndTime, quint32(times_.size() - 1)};
        }
        return TextCell(VariantToText(value), Text);
    }

    Cell TextCell(const QString& text, Format format)
    {
        if (text.isEmpty())
            return {Blank, Text, 0};
        const quint32 at = quint32(texts_.size());
        texts_ += text.toStdString();
        texts_.push_back('\0');
        return {String, format, at};
    }

    std::vector<std::string> captions_;
    std::vector<Cell> cells_;
    std::string texts_;
    std::vector<double> numbers_;
    std::vector<lxw_datetime> times_;
};

// The floor of the .xlsx export: libxlsxwriter writing the cells of the list
// (TXlsxFloorCells) in a plain loop into `fileName`, with the export's sheet
// (header row kept in view, column widths) and workbook options (constant
// memory), timed from the making of the workbook to its closing.
BenchSpan XlsxPlainWrite(TXlsxFloorCells& floorCells, const TExportInput& in, const QString& fileName)
{
    const std::vector<TXlsxFloorCells::Cell>& cells = floorCells.Of(in);
    const int columns = floorCells.Columns();
    const QByteArray name = QFile::encodeName(fileName);
    const BenchTimer timer;
    lxw_workbook_options options = {LXW_TRUE, nullptr, LXW_TRUE};
    lxw_workbook* book = workbook_new_opt(name.constData(), &options);
    if (!book)
        return {};
    lxw_format* formats[TXlsxFloorCells::Formats];
    const char* numberFormats[TXlsxFloorCells::Formats] = {nullptr, nullptr, nullptr, nullptr, "#,##0.00;[Red]-#,##0.00",
                                                          "General", "0.00%", "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss"};
    for (int f = 0; f < TXlsxFloorCells::Formats; ++f) {
        formats[f] = workbook_add_format(book);
        format_set_border(formats[f], LXW_BORDER_THIN);
        format_set_align(formats[f], LXW_ALIGN_VERTICAL_CENTER);
        if (numberFormats[f])
            format_set_num_format(formats[f], numberFormats[f]);
    }
    format_set_bold(formats[TXlsxFloorCells::Header]);
    format_set_bg_color(formats[TXlsxFloorCells::Header], 0xF2F2F2);
    format_set_align(formats[TXlsxFloorCells::Header], LXW_ALIGN_CENTER);
    format_set_align(formats[TXlsxFloorCells::TextCentre], LXW_ALIGN_CENTER);
    format_set_align(formats[TXlsxFloorCells::TextRight], LXW_ALIGN_RIGHT);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "bench");
    for (int c = 0; c < columns; ++c) {
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), 16, nullptr);
        worksheet_write_string(sheet, 0, lxw_col_t(c), floorCells.Captions()[std::size_t(c)].c_str(),
                               formats[TXlsxFloorCells::Header]);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    lxw_row_t row = 1;
    lxw_col_t column = 0;
    for (const TXlsxFloorCells::Cell& cell : cells) {
        lxw_format* format = formats[cell.format];
        switch (cell.kind) {
        case TXlsxFloorCells::Blank: worksheet_write_blank(sheet, row, column, format); break;
        case TXlsxFloorCells::String: worksheet_write_string(sheet, row, column, floorCells.TextAt(cell.at), format); break;
        case TXlsxFloorCells::Number: worksheet_write_number(sheet, row, column, floorCells.NumberAt(cell.at), format); break;
        case TXlsxFloorCells::DateTime: worksheet_write_datetime(sheet, row, column, floorCells.TimeAt(cell.at), format); break;
        }
        if (++column == lxw_col_t(columns)) {
            column = 0;
            ++row;
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    return timer.Stop();
}

// The best rounds of one format and of its floor.
struct TFormatTimes {
    BenchBest work, floor;
    // The first round's ratios, processor and wall time: the export a user makes once.
    double firstRatio = 0, firstWallRatio = 0;
    qint64 bytes = 0, floorBytes = 0;
    QString note;
};

}  // namespace

int main(int argc, char** argv)
{
    BenchStartAsTheProgramStarts();
    QApplication app(argc, argv);
    RegisterCellSetOperations();
    const int rows = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    // The program started and its window shown; then the user opens the
    // list he exports.
    const TBenchUserSession session;
    TExportInput in;
    in.list = MakeBenchList(rows);
    in.cells = in.list->GetCellSet();
    in.exporter = dynamic_cast<TCellsetOP*>(query<ICSVAble>(in.list).get());
    if (!in.cells || !in.exporter) {
        std::fprintf(stderr, "no cell set\n");
        return 1;
    }

    TXlsxFloorCells xlsxCells;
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
        {"xlsx", "xlsx ratio to libxlsxwriter", "xlsx", 1.5, "libxlsxwriter writing the same cells in a plain loop",
         [](const TExportInput& in, const QString& file, QString& note) {
             const TExcelXmlResult written = TXlsxWorkbook::SaveToFile(file, in.cells, QStringLiteral("bench"), nullptr);
             note = QStringLiteral("%1 sheets").arg(written.sheets);
             return written.result == S_OK;
         },
         [&xlsxCells](const TExportInput& in, const QString&, const QString& file) {
             return XlsxPlainWrite(xlsxCells, in, file);
         }},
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
    // BENCH_FORMATS=CSV,xlsx times only the formats named (to profile one).
    const QList<QByteArray> only = qgetenv("BENCH_FORMATS").split(',');
    auto chosen = [&only](const TExportFormat& format) {
        return only.size() == 1 && only[0].isEmpty() ? true : only.contains(QByteArray(format.name));
    };
    for (int round = 0; round < rounds; ++round)
        for (std::size_t f = 0; f < formats.size(); ++f) {
            const TExportFormat& format = formats[f];
            if (!chosen(format))
                continue;
            const QString file = dir.filePath(QStringLiteral("export.") + QLatin1String(format.suffix));
            const QString floorFile = dir.filePath(QStringLiteral("floor.") + QLatin1String(format.suffix));
            // As a user starts it: the vector state as a shown window leaves it.
            LeaveVectorStateAsAWindowDoes();
            const BenchTimer timer;
            if (!format.write(in, file, times[f].note)) {
                std::fprintf(stderr, "the %s export failed\n", format.name);
                return 1;
            }
            const BenchSpan work = timer.Stop();
            // The floor starts with the state clear, as a program of its own does.
            ClearUpperVectorState();
            times[f].work.Keep(work);
            times[f].bytes = QFileInfo(file).size();
            const BenchSpan floor = format.floor(in, file, floorFile);
            if (floor.wallMs >= 1e18) {
                std::fprintf(stderr, "the floor of %s failed\n", format.name);
                return 1;
            }
            times[f].floor.Keep(floor);
            if (round == 0) {
                times[f].firstRatio = (work.userMs + work.systemMs) / (floor.userMs + floor.systemMs);
                times[f].firstWallRatio = work.wallMs / floor.wallMs;
            }
            times[f].floorBytes = QFileInfo(floorFile).size();
            if (qEnvironmentVariableIsSet("BENCH_TRACE"))
                std::printf("round %d %s: %.0f ms (%.0f user, %.0f system; %.0f wall), floor %.0f ms (%.0f user, %.0f system; "
                            "%.0f wall)\n",
                            round, format.name, work.userMs + work.systemMs, work.userMs, work.systemMs, work.wallMs,
                            floor.userMs + floor.systemMs, floor.userMs, floor.systemMs, floor.wallMs);
            if (!keep.isEmpty() && round == rounds - 1)
                QFile(file).copy(QString::fromUtf8(keep) + QLatin1Char('.') + QLatin1String(format.suffix));
            QFile::remove(file);
            QFile::remove(floorFile);
        }

    PrintPinning();
    session.Print();
    std::printf("rows: %d\n", rows);
    for (std::size_t f = 0; f < formats.size(); ++f) {
        const TFormatTimes& t = times[f];
        if (!chosen(formats[f]))
            continue;
        std::printf("%s: %.0f ms (%.0f ms wall), %lld bytes%s%s; floor %.0f ms (%.0f ms wall), %lld bytes: %s\n",
                    formats[f].name, t.work.processorMs, t.work.wallMs, t.bytes, t.note.isEmpty() ? "" : ", ",
                    qPrintable(t.note), t.floor.processorMs, t.floor.wallMs, t.floorBytes, formats[f].floorCaption);
    }
    std::printf("aims (wall time, the files saved to the disk):");
    for (std::size_t f = 0; f < formats.size(); ++f)
        std::printf("%s %s at most %.1f times its floor", f ? "," : "", formats[f].name, formats[f].aim);
    std::printf("\n");
    for (std::size_t f = 0; f < formats.size(); ++f) {
        const TFormatTimes& t = times[f];
        if (!chosen(formats[f]))
            continue;
        std::printf("%s: %.2f\n", formats[f].ratio, t.work.wallMs / t.floor.wallMs);
        std::printf("%s, first round: %.2f\n", formats[f].ratio, t.firstWallRatio);
        std::printf("%s, processor time: %.2f\n", formats[f].ratio, t.work.processorMs / t.floor.processorMs);
        std::printf("%s, processor time, first round: %.2f\n", formats[f].ratio, t.firstRatio);
    }
    return 0;
}
