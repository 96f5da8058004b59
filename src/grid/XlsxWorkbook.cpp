#include "grid/XlsxWorkbook.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <vector>
#include <xlsxwriter.h>

#include "core/FormatRoutines.h"
#include "grid/CellsetOp.h"
#include "grid/GridLog.h"
#include "grid/XlsxReadBack.h"
#include "platform/DesktopFiles.h"
#include "platform/FailureWords.h"
#include "platform/FileSizeSignal.h"
#include "platform/TextCut.h"
#include "platform/VectorState.h"

namespace {

// The longest text a cell holds.
constexpr qsizetype kXlsxCellChars = 32767;
// Rows looked at for the widths of the columns.
constexpr int kXlsxWidthRows = 200;

// `text` as UTF-8 into `out` (kept from one cell to the next): characters
// a workbook cannot hold (controls other than tab and line breaks, lone
// surrogate halves) are dropped, and a text is cut at a cell's length.
void XlsxUtf8(QStringView text, std::string& out)
{
    out.clear();
    const qsizetype n = qMin(text.size(), kXlsxCellChars);
    const char16_t* s = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            if (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D)
                out.push_back(char(u));
        } else if (u < 0x800) {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            if (u <= 0xDBFF && i + 1 < text.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[++i]) - 0xDC00);
                out.push_back(char(0xF0 | (c >> 18)));
                out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
                out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(char(0x80 | (c & 0x3F)));
            }
        } else if (u < 0xFFFE) {
            out.push_back(char(0xE0 | (u >> 12)));
            out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
}

// Width of a text in a sheet's character units: a wide (CJK) character
// counts two.
int XlsxTextWidth(QStringView text)
{
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

struct TXlsxFormats {
    lxw_format* header = nullptr;
    lxw_format* text = nullptr;
    lxw_format* textCentre = nullptr;
    lxw_format* textRight = nullptr;
    lxw_format* money = nullptr;
    lxw_format* number = nullptr;
    lxw_format* percent = nullptr;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
    bool made = true;  // false when the workbook could not make one of them

    explicit TXlsxFormats(lxw_workbook* book)
    {
        // A ruled cell centred upright, with its alignment across, number
        // format and look; null when the workbook could not make it.
        auto cell = [this, book](uint8_t align, const char* numberFormat, bool header = false) -> lxw_format* {
            lxw_format* f = workbook_add_format(book);
            if (!f) {
                made = false;
                return nullptr;
            }
            format_set_border(f, LXW_BORDER_THIN);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            if (align != LXW_ALIGN_NONE)
                format_set_align(f, align);
            if (numberFormat)
                format_set_num_format(f, numberFormat);
            if (header) {
                format_set_bold(f);
                format_set_bg_color(f, 0xF2F2F2);
            }
            return f;
        };
        header = cell(LXW_ALIGN_CENTER, nullptr, true);
        text = cell(LXW_ALIGN_NONE, nullptr);
        textCentre = cell(LXW_ALIGN_CENTER, nullptr);
        textRight = cell(LXW_ALIGN_RIGHT, nullptr);
        money = cell(LXW_ALIGN_NONE, "#,##0.00;[Red]-#,##0.00");
        number = cell(LXW_ALIGN_NONE, "General");
        percent = cell(LXW_ALIGN_NONE, "0.00%");
        date = cell(LXW_ALIGN_NONE, "yyyy-mm-dd");
        dateTime = cell(LXW_ALIGN_NONE, "yyyy-mm-dd hh:mm:ss");
    }
};

// Why the workbook refused a cell, in the user's words.
QString XlsxRefusal(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("超出了工作表的范围(一张工作表最多%1行、%2列)").arg(LXW_ROW_MAX).arg(LXW_COL_MAX);
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("文字超过了一个单元格能容纳的%1个字符").arg(kXlsxCellChars);
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("内存不足");
    default:
        return QString::fromUtf8(lxw_strerror(error));
    }
}

// Writes the cells of one workbook sheet by sheet, row by row. Every call
// of the workbook is checked: the first one refused stops the writer
// (Failed) and says where and why (Error).
class TXlsxSheetWriter {
public:
    TXlsxSheetWriter(lxw_workbook* book, ICellSet& cellSet, ICellReader& cells, const QList<QString>& captions)
        : book_(book), formats_(book), cellSet_(cellSet), cells_(cells), captions_(captions)
    {
        if (!formats_.made)
            error_ = QStringLiteral("工作簿不能建立单元格格式:%1").arg(XlsxRefusal(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }

    bool Failed() const { return !error_.isEmpty(); }
    QString Error() const { return error_; }
    const std::vector<lxw_worksheet*>& Sheets() const { return sheets_; }

    // The rows of every sheet written out to its rows' file (libxlsxwriter
    // holds a sheet's last row until the workbook closes) and that file
    // flushed; the bytes of each, or false with the system's reason when a
    // write to one of them failed.
    bool FinishRows(QList<qint64>& bytes)
    {
        for (lxw_worksheet* sheet : sheets_) {
            if (Failed())
                return false;
            errno = 0;
            if (sheet->optimize_row)
                lxw_worksheet_write_single_row(sheet);
            if (fflush(sheet->optimize_tmpfile) != 0 || ferror(sheet->optimize_tmpfile)) {
                RowsFileFailed(errno);
                return false;
            }
            bytes << qint64(ftello(sheet->optimize_tmpfile));
        }
        return !Failed();
    }

    // A new sheet with the header row; false when the workbook refused it.
    bool StartSheet(const QString& name, const QList<double>& widths)
    {
        if (Failed())
            return false;
        sheetName_ = name;
        XlsxUtf8(name, utf8_);
        sheet_ = workbook_add_worksheet(book_, utf8_.c_str());
        if (sheet_)
            sheets_.push_back(sheet_);
        if (sheet_ && !sheet_->optimize_tmpfile) {
            error_ = QStringLiteral("工作簿不能建立临时文件");
            return false;
        }
        if (!sheet_) {
            const lxw_error why = workbook_validate_sheet_name(book_, utf8_.c_str());
            error_ = QStringLiteral("工作簿不能加入工作表“%1”:%2")
                         .arg(name, XlsxRefusal(why != LXW_NO_ERROR ? why : LXW_ERROR_MEMORY_MALLOC_FAILED));
            return false;
        }
        for (int c = 0; c < captions_.size() && !Failed(); ++c)
            Check(worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), widths.value(c, 10), nullptr), 0, c);
        for (int c = 0; c < captions_.size() && !Failed(); ++c) {
            XlsxUtf8(captions_[c], utf8_);
            Check(worksheet_write_string(sheet_, 0, lxw_col_t(c), utf8_.c_str(), formats_.header), 0, c);
        }
        if (Failed())
            return false;
        worksheet_freeze_panes(sheet_, 1, 0);
        return true;
    }

    // False when the workbook refused a cell of the row, or a write to the
    // sheet's rows' file failed (libxlsxwriter looks at none of those: the
    // file's error mark is looked at here, after every row, while the
    // system's reason is still at hand).
    bool Row(lxw_row_t at, int row)
    {
        errno = 0;
        for (int c = 0; c < captions_.size() && !Failed(); ++c)
            Cell(at, lxw_col_t(c), cells_.Flags(c, row), c, row);
        if (!Failed() && ferror(sheet_->optimize_tmpfile))
            RowsFileFailed(errno);
        return !Failed();
    }

    // The note of a stopped export on row `at`, when the sheet has room for it.
    bool Note(lxw_row_t at, const QString& text)
    {
        if (at >= LXW_ROW_MAX) {
            qCInfo(lcGrid()) << "no row left on the sheet for the note" << text;
            return !Failed();
        }
        XlsxUtf8(text, utf8_);
        Check(worksheet_write_string(sheet_, at, 0, utf8_.c_str(), formats_.text), at, 0);
        return !Failed();
    }

private:
    void RowsFileFailed(int why)
    {
        error_ = why != 0 ? FailureWords::OfFileWrite(QString::fromLocal8Bit(std::strerror(why)), why)
                          : QStringLiteral("写入临时文件失败");
        qCWarning(lcGrid()) << "a write to the workbook's rows failed:" << error_;
    }

    // Keeps the first refusal with its place (0-based row and column).
    void Check(lxw_error error, lxw_row_t at, int column)
    {
        if (error == LXW_NO_ERROR || Failed())
            return;
        error_ = QStringLiteral("工作表“%1”第%2行第%3列不能写入:%4")
                     .arg(sheetName_)
                     .arg(qint64(at) + 1)
                     .arg(column + 1)
                     .arg(XlsxRefusal(error));
        qCWarning(lcGrid()) << "the workbook refused a cell:" << error_;
    }

    void Cell(lxw_row_t at, lxw_col_t column, quint32 flags, int c, int row)
    {
        if (flags & CellBit::UseDisplay)
            return Text(at, column, ExportedCellText(cellSet_, c, row), formats_.text);
        const QVariant value = cells_.Value(c, row);
        if (flags & CellBit::Text)
            return TextOf(at, column, value,
                          flags & CellBit::Centre  ? formats_.textCentre
                          : flags & CellBit::Right ? formats_.textRight
                                                   : formats_.text);
        if (flags & (CellBit::Money | CellBit::Number)) {
            if (!IsNumericVariant(value))
                return TextOf(at, column, value, formats_.text);
            const double number = value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().ToDouble()
                                                                                      : value.toDouble();
            if (!std::isfinite(number))
                return TextOf(at, column, value, formats_.text);
            lxw_format* format = flags & CellBit::Money     ? formats_.money
                                 : flags & CellBit::Percent ? formats_.percent
                                                            : formats_.number;
            Check(worksheet_write_number(sheet_, at, column, number, format), at, column);
            return;
        }
        if (flags & CellBit::DateTime) {
            const int type = value.metaType().id();
            if (type != QMetaType::QDateTime && type != QMetaType::QDate)
                return TextOf(at, column, value, formats_.text);
            const QDateTime dt = value.toDateTime();
            if (!dt.isValid() || dt.date() == QDate(1899, 12, 30))
                return Blank(at, column);
            const QDate day = dt.date();
            if (day.year() < 1900 || day.year() > 9999)
                return TextOf(at, column, value, formats_.text);
            const QTime time = dt.time();
            lxw_datetime when = {day.year(), day.month(), day.day(), time.hour(), time.minute(),
                                 time.second() + time.msec() / 1000.0};
            Check(worksheet_write_datetime(sheet_, at, column, &when, time == QTime(0, 0) ? formats_.date : formats_.dateTime),
                  at, column);
            return;
        }
        if (flags & CellBit::Withheld) {
            const bool empty = VariantToText(value).isEmpty();
            return Text(at, column, empty ? QStringLiteral("***") : QString(), formats_.text);
        }
        TextOf(at, column, value, formats_.text);
    }

    void TextOf(lxw_row_t at, lxw_col_t column, const QVariant& value, lxw_format* format)
    {
        if (value.metaType() == QMetaType::fromType<QString>())
            return Text(at, column, *static_cast<const QString*>(value.constData()), format);
        scratch_.resize(0);
        if (!AppendFigureText(scratch_, value))
            scratch_ = VariantToText(value);
        Text(at, column, scratch_, format);
    }

    void Text(lxw_row_t at, lxw_col_t column, QStringView text, lxw_format* format)
    {
        if (text.isEmpty())
            return Blank(at, column);
        XlsxUtf8(text, utf8_);
        Check(worksheet_write_string(sheet_, at, column, utf8_.c_str(), format), at, column);
    }

    // An empty cell keeps the ruling of its column.
    void Blank(lxw_row_t at, lxw_col_t column)
    {
        Check(worksheet_write_blank(sheet_, at, column, formats_.text), at, column);
    }

    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    TXlsxFormats formats_;
    ICellSet& cellSet_;
    ICellReader& cells_;
    const QList<QString>& captions_;
    std::string utf8_;
    QString scratch_;
    QString sheetName_;
    QString error_;
    std::vector<lxw_worksheet*> sheets_;
};

// Why a workbook came out cut: the system's reason as far as it shows
// (libxlsxwriter kept none), the file-size limit or a full disk, then what
// the read-back found.
QString CutWorkbookReason(const QString& cut, const QString& folder)
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return FailureWords::OfFileWrite(QString::fromLocal8Bit(std::strerror(EFBIG)) + QStringLiteral("(%1)").arg(cut), EFBIG);
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 && disk.f_bavail == 0)
        return FailureWords::OfFileWrite(QString::fromLocal8Bit(std::strerror(ENOSPC)) + QStringLiteral("(%1)").arg(cut), ENOSPC);
    return FailureWords::OfFileWrite(cut);
}

// Column widths in character units from the captions and the first rows.
QList<double> XlsxColumnWidths(const QList<QString>& captions, ICellReader& cells, int rows)
{
    QList<double> widths;
    for (int c = 0; c < captions.size(); ++c) {
        int width = XlsxTextWidth(captions[c]) + 2;
        for (int r = 0; r < qMin(rows, kXlsxWidthRows); ++r) {
            ClearUpperVectorState();  // each cell read with the vector state clear (VectorState.h)
            const QVariant value = cells.Value(c, r);
            const quint32 flags = cells.Flags(c, r);
            const QString text = flags & CellBit::Money ? FormatCellText(flags, value) : VariantToText(value);
            width = qMax(width, XlsxTextWidth(text) + 2);
        }
        widths << qBound(6, width, 60);
    }
    return widths;
}

}  // namespace

QString TXlsxWorkbook::SheetName(const QString& name)
{
    QString cleaned = CleanSheetName(name);
    for (const QChar bad : QStringLiteral("[]:*?/\\'"))
        cleaned.remove(bad);
    cleaned = CutToLength(cleaned.trimmed(), 31);
    return cleaned.isEmpty() ? QStringLiteral("Sheet1") : cleaned;
}

TExcelXmlResult TXlsxWorkbook::SaveToFile(const QString& fileName, const Ref<ICellSet>& cellSet, const QString& sheetName,
                                          const Ref<IProgressTaskCallback>& progress, int rowsPerSheet)
{
    if (!cellSet)
        return TExcelXmlResult::Failed(QStringLiteral("没有可导出的数据"));
    TExcelXmlResult outcome;
    // Written beside the chosen name, renamed when complete.
    QTemporaryFile part(QFileInfo(fileName).absolutePath() + QStringLiteral("/.XXXXXX.xlsx.part"));
    if (!part.open()) {
        outcome.result = E_FAIL;
        outcome.error = FailureWords::OfFileWrite(part.errorString());
        return outcome;
    }
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());
    // libxlsxwriter's temporary files (the rows, then each part before it
    // goes into the zip) go beside the workbook too, not to the system's
    // temporary folder: a full or unusable one of those does not stop the
    // export, and what is written is checked (below) wherever it goes.
    QByteArray tmpFolder = QFile::encodeName(QFileInfo(part.fileName()).absolutePath());
    lxw_workbook_options options = {LXW_TRUE, tmpFolder.data(), LXW_TRUE};
    lxw_workbook* book = workbook_new_opt(partName.constData(), &options);
    if (!book) {
        outcome.result = E_FAIL;
        outcome.error = QStringLiteral("不能创建工作簿");
        return outcome;
    }
    bool stopped = false;
    QList<qint64> sheetData;  // the bytes of each sheet's rows
    const unsigned cutsBefore = FileSizeSignals();
    // The first cell the workbook refused, or a failure while reading the
    // table, spoils the file: it never takes the chosen name.
    QString refusal = QStringLiteral("写入文件失败");
    const bool refused = Guarded(lcGrid(), true, [&] {
        auto rows = cellSet->GetRows();
        const int total = rows ? rows->Count() : 0;
        auto columns = cellSet->GetColumns();
        if (columns)
            columns->EnsureLoaded();
        QList<QString> captions;
        for (int c = 0; columns && c < columns->GetVisibleCount(); ++c)
            captions << columns->GetVisibleCaption(c);
        const auto cells = cellSet->NewCellReader();
        const QList<double> widths = XlsxColumnWidths(captions, *cells, total);
        TXlsxSheetWriter writer(book, *cellSet, *cells, captions);
        const int perSheet = qBound(1, rowsPerSheet, MaxRowsPerSheet);
        const QString first = SheetName(sheetName);
        if (progress)
            progress->BeginTask(QStringLiteral("保存"));
        for (int k = 0; !stopped && !writer.Failed() && (k == 0 || qint64(k) * perSheet < total); ++k) {
            const QString name = k == 0 ? first : QStringLiteral("%1(%2)").arg(CutToLength(first, 26)).arg(k + 1);
            if (!writer.StartSheet(name, widths))
                break;
            ++outcome.sheets;
            const int from = k * perSheet, to = int(qMin<qint64>(qint64(from) + perSheet, total));
            for (int r = from; r < to; ++r) {
                // Each row with the vector state clear (VectorState.h).
                ClearUpperVectorState();
                if (!writer.Row(lxw_row_t(r - from + 1), r))
                    break;
                if (progress) {
                    progress->SetProgress(unsigned(r + 1), unsigned(total), QString::number(r + 1));
                    if (progress->IsStopped()) {
                        const qint64 percent = total > 0 ? qint64(r + 1) * 100 / total : 100;
                        writer.Note(lxw_row_t(r - from + 2), QStringLiteral("中断读取,%1%的数据").arg(percent));
                        stopped = true;
                        break;
                    }
                }
            }
        }
        if (progress)
            progress->EndTask();
        if (!writer.Failed())
            writer.FinishRows(sheetData);
        if (writer.Failed())
            refusal = writer.Error();
        return writer.Failed();
    });
    // The zip's writes happen here; the system's reason of a failed one is
    // left in errno.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int closedWhy = errno;
    // libxlsxwriter writes its temporary files (the rows, each part before
    // it goes into the zip) without looking at the result: one cut at the
    // file-size limit leaves a cut part in a workbook it calls whole. Such a
    // write was counted.
    const bool cut = FileSizeSignals() != cutsBefore;
    if (refused || closed != LXW_NO_ERROR || cut) {
        outcome.result = E_FAIL;
        outcome.error = refused                 ? refusal
                        : closed == LXW_NO_ERROR ? FailureWords::OfFileWrite(QString::fromLocal8Bit(std::strerror(EFBIG)), EFBIG)
                        : closedWhy != 0         ? FailureWords::OfFileWrite(QString::fromLocal8Bit(std::strerror(closedWhy)), closedWhy)
                                                 : FailureWords::OfFileWrite(QString::fromUtf8(lxw_strerror(closed)));
        if (!refused)
            qCWarning(lcGrid()) << "the workbook could not be written:" << outcome.error;
        return outcome;
    }
    // The parts libxlsxwriter wrote to temporary files without looking:
    // each read back from the zip and held against what went in.
    if (const QString cut = TXlsxReadBack::Check(part.fileName(), sheetData); !cut.isEmpty()) {
        outcome.result = E_FAIL;
        outcome.error = CutWorkbookReason(cut, QFileInfo(part.fileName()).absolutePath());
        qCWarning(lcGrid()) << "the workbook was written cut:" << cut;
        return outcome;
    }
    // The finished workbook takes the old file's place in one step, with
    // the permissions a file the user saves gets (the part file was made
    // private).
    QString why;
    if (!TDesktopFiles::ReplaceWith(part.fileName(), fileName, &why)) {
        outcome.result = E_FAIL;
        outcome.error = why;
        return outcome;
    }
    part.setAutoRemove(false);
    outcome.result = stopped ? S_FALSE : S_OK;
    return outcome;
}
