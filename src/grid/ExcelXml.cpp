/*
 * Exports a cell set as an Excel workbook in the XML spreadsheet format. SaveToFile passes the
 * whole table to SaveRangeToFile, which opens a save file and lets Write fill it; Write can also
 * serve another device. The fixed head with the styles is built once through QXmlStreamWriter,
 * while the rows go through TSheetWriter straight into the UTF-8 buffer, which is much of the work
 * on a large table. The two halves meet in the style ids: an id used for a cell has to be defined
 * in Styles. An interrupted export still ends as a complete document.
 */
#include "grid/ExcelXml.h"

#include <QDateTime>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string_view>
#include <vector>

#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/TagScanner.h"
#include "grid/GridLog.h"
#include "grid/Utf8Out.h"
#include "platform/DesktopFiles.h"
#include "platform/FailureWords.h"
#include "platform/VectorState.h"

namespace {

const QString kNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

// The spelling of a number for the cells that NumberCell does not format from the held value,
// doubles above all.
QString NumberText(const QVariant& value)
{
    // Currency is a registered type whose id is known only at run time, so it cannot be a case of
    // the switch below.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().ToPlainString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3. Infinity
        // and NaN have no spelling as a number here and become 0.
        return std::isfinite(d) ? QString::number(d, 'g', 15) : QStringLiteral("0");
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString::number(value.toLongLong());
    }
}

bool IsDateValue(const QVariant& value)
{
    const int t = value.metaType().id();
    return t == QMetaType::QDateTime || t == QMetaType::QDate;
}

// 30 December 1899 is day zero of OLE dates, so a value at its midnight stands for "no date", as
// does an invalid one. The same day at 08:00 is not zero.
bool IsZeroDate(const QDateTime& dt)
{
    if (!dt.isValid())
        return true;
    // A local value is that day's midnight by its wall time (no local time
    // needs building, which costs a zone conversion per cell).
    if (dt.timeSpec() == Qt::LocalTime)
        return dt.date() == QDate(1899, 12, 30) && dt.time() == QTime(0, 0);
    return dt == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Writes the rows of the sheets as UTF-8, tag by tag as QXmlStreamWriter
// writes them, straight from the cells' values: a text is escaped and
// encoded in one pass, figures are formatted into a buffer kept from one
// cell to the next.
class TSheetWriter {
public:
    explicit TSheetWriter(TUtf8Out& out) : out_(out) {}

    void Break() { out_.Ascii("\n"); }

    // A row of `cells` cells; cells are written until EndRow.
    void StartRow(int cells)
    {
        // Kept for EndRow: a row without cells is already closed by its single tag and must not
        // get an end tag.
        cells_ = cells;
        if (cells > 0)
            out_.Ascii("<Row>");
        else
            out_.Ascii("<Row/>");
    }
    void EndRow()
    {
        if (cells_ > 0)
            out_.Ascii("</Row>");
    }

    // Only the data is escaped. Style and type are copied as they are, so they have to be plain
    // ASCII without markup characters.
    void Cell(std::string_view style, std::string_view type, QStringView data)
    {
        Open(style, type);
        AppendXmlText(out_, data);
        Close();
    }

    // The flags are tested in a fixed order, and the first kind that matches decides. A value that
    // does not fit its kind is written as text instead: a cell flagged Number that holds "n/a"
    // becomes a String cell in s62, because Excel would not accept that text as a Number.
    void DataCell(quint32 flags, const QVariant& value)
    {
        if (flags & CellBit::Text) {
            // Centre wins when both alignment bits are set.
            const std::string_view style = flags & CellBit::Centre ? "s69" : flags & CellBit::Right ? "s70" : "s62";
            return TextCell(style, value);
        }
        if (flags & CellBit::Money) {
            if (IsNumericVariant(value))
                return NumberCell("s66", value);
            return TextCell("s62", value);
        }
        if (flags & CellBit::Number) {
            if (!IsNumericVariant(value))
                return TextCell("s62", value);
            // The value is written unscaled: 0.25 stays 0.25, and the percent style shows it as a
            // percentage.
            return NumberCell(flags & CellBit::Percent ? "s67" : "s62", value);
        }
        if (flags & CellBit::DateTime) {
            if (!IsDateValue(value))
                return TextCell("s62", value);
            const QDateTime dt = value.toDateTime();
            // A zero date becomes an empty text cell, otherwise the sheet would show a day in
            // 1899.
            if (IsZeroDate(dt))
                return Cell("s68", "String", QStringView());
            // The time of day picks the style: 1 May at midnight gets the short date s64, the same
            // day at 08:30 gets s65 with its time.
            Open(dt.time() == QTime(0, 0) ? "s64" : "s65", "DateTime");
            scratch_.resize(0);
            // When the quick formatter declines the value, the general one supplies the text,
            // which then goes through escaping.
            if (AppendDateTimeText(scratch_, dt, TDateTimeForm::IsoStored))
                out_.Append(scratch_);
            else
                AppendXmlText(out_, DateTimeText(dt, TDateTimeForm::IsoStored));
            return Close();
        }
        if (flags & CellBit::Withheld) {
            const bool empty = value.metaType() == QMetaType::fromType<QString>()
                                   ? static_cast<const QString*>(value.constData())->isEmpty()
                                   : VariantToText(value).isEmpty();
            return Cell("s62", "String", empty ? QStringView(u"***") : QStringView());
        }
        TextCell("s62", value);
    }

private:
    // The start tags of a cell and its data, in one piece.
    void Open(std::string_view style, std::string_view type)
    {
        static constexpr std::string_view cell = "<Cell ss:StyleID=\"", data = "\"><Data ss:Type=\"", end = "\">";
        // The room asked for is the exact sum of the five pieces; a piece added to the loop must
        // be added to this sum too.
        char* at = out_.Room(qsizetype(cell.size() + style.size() + data.size() + type.size() + end.size()));
        for (const std::string_view piece : {cell, style, data, type, end})
            at = std::copy(piece.begin(), piece.end(), at);
        out_.Commit(at);
    }
    void Close() { out_.Ascii("</Data></Cell>"); }

    // A string cell of the value's text (VariantToText): a text as held, a
    // figure formatted into the kept buffer (its text needs no escaping).
    void TextCell(std::string_view style, const QVariant& value)
    {
        Open(style, "String");
        if (value.metaType() == QMetaType::fromType<QString>()) {
            // The type test above makes this cast valid; reading the string in place saves a copy
            // for each cell.
            AppendXmlText(out_, *static_cast<const QString*>(value.constData()));
        } else {
            scratch_.resize(0);
            if (AppendFigureText(scratch_, value))
                out_.Append(scratch_);
            else
                AppendXmlText(out_, VariantToText(value));
        }
        Close();
    }

    // A number's text needs no escaping; integers and amounts are written
    // straight from the value held.
    void NumberCell(std::string_view style, const QVariant& value)
    {
        Open(style, "Number");
        const int type = value.metaType().id();
        scratch_.resize(0);
        // Doubles are kept out of this path on purpose: NumberText limits their digits and
        // replaces values that are not finite.
        if ((type == QMetaType::Int || type == QMetaType::LongLong || value.metaType() == QMetaType::fromType<Currency>())
            && AppendFigureText(scratch_, value))
            out_.Append(scratch_);
        else
            out_.Append(NumberText(value));
        Close();
    }

    TUtf8Out& out_;
    QString scratch_;
    int cells_ = 0;
};

void Borders(QXmlStreamWriter& w)
{
    w.writeStartElement(QStringLiteral("Borders"));
    for (const char* position : {"Bottom", "Left", "Right", "Top"}) {
        // The writer leaves an empty element's tag open until the next node, so the attributes
        // that follow still belong to it.
        w.writeEmptyElement(QStringLiteral("Border"));
        w.writeAttribute(QStringLiteral("ss:Position"), QString::fromLatin1(position));
        w.writeAttribute(QStringLiteral("ss:LineStyle"), QStringLiteral("Continuous"));
        w.writeAttribute(QStringLiteral("ss:Weight"), QStringLiteral("1"));
    }
    w.writeEndElement();
}

// The x: attribute relies on the prefix that Prologue declares on the workbook element.
void Font(QXmlStreamWriter& w, bool bold, int size = 10)
{
    w.writeEmptyElement(QStringLiteral("Font"));
    w.writeAttribute(QStringLiteral("ss:FontName"), QStringLiteral("宋体"));
    w.writeAttribute(QStringLiteral("x:CharSet"), QStringLiteral("134"));
    w.writeAttribute(QStringLiteral("ss:Size"), QString::number(size));
    if (bold)
        w.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
}

void Grey(QXmlStreamWriter& w)
{
    w.writeEmptyElement(QStringLiteral("Interior"));
    w.writeAttribute(QStringLiteral("ss:Color"), QStringLiteral("#F5F5F5"));
    w.writeAttribute(QStringLiteral("ss:Pattern"), QStringLiteral("Solid"));
}

void Align(QXmlStreamWriter& w, const QString& horizontal)
{
    w.writeEmptyElement(QStringLiteral("Alignment"));
    w.writeAttribute(QStringLiteral("ss:Horizontal"), horizontal);
    w.writeAttribute(QStringLiteral("ss:Vertical"), QStringLiteral("Center"));
}

void NumberFormat(QXmlStreamWriter& w, const QString& format)
{
    w.writeEmptyElement(QStringLiteral("NumberFormat"));
    w.writeAttribute(QStringLiteral("ss:Format"), format);
}

void Styles(QXmlStreamWriter& w)
{
    // Opens a style and leaves it open: each use has to finish with its own writeEndElement, or
    // the next style would be nested in it. The line break is written by hand because automatic
    // formatting is off.
    auto begin = [&w](const char* id) {
        w.writeCharacters(QStringLiteral("\n"));
        w.writeStartElement(QStringLiteral("Style"));
        w.writeAttribute(QStringLiteral("ss:ID"), QString::fromLatin1(id));
    };
    w.writeStartElement(QStringLiteral("Styles"));
    begin("Default");
    // Attributes of the style have to come before its first child element, which closes the start
    // tag.
    w.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Normal"));
    w.writeEmptyElement(QStringLiteral("Alignment"));
    w.writeAttribute(QStringLiteral("ss:Vertical"), QStringLiteral("Center"));
    w.writeEmptyElement(QStringLiteral("Borders"));
    w.writeEmptyElement(QStringLiteral("Font"));
    w.writeAttribute(QStringLiteral("ss:FontName"), QStringLiteral("宋体"));
    w.writeAttribute(QStringLiteral("x:CharSet"), QStringLiteral("134"));
    w.writeAttribute(QStringLiteral("ss:Size"), QStringLiteral("11"));
    w.writeAttribute(QStringLiteral("ss:Color"), QStringLiteral("#000000"));
    w.writeEmptyElement(QStringLiteral("Interior"));
    w.writeEmptyElement(QStringLiteral("NumberFormat"));
    w.writeEmptyElement(QStringLiteral("Protection"));
    w.writeEndElement();
    // The comma operator runs these calls from left to right, so the elements appear in the order
    // written here.
    begin("s62"), Borders(w), Font(w, false), w.writeEndElement();
    begin("s63"), Align(w, QStringLiteral("Center")), Borders(w), Font(w, true), Grey(w), w.writeEndElement();
    begin("s71"), Align(w, QStringLiteral("Center")), Borders(w), Font(w, true), Grey(w), w.writeEndElement();
    begin("s72"), Borders(w), NumberFormat(w, QStringLiteral("Currency")), Font(w, true), Grey(w), w.writeEndElement();
    begin("s64"), NumberFormat(w, QStringLiteral("Short Date")), Borders(w), Font(w, false), w.writeEndElement();
    begin("s65"), NumberFormat(w, QStringLiteral("General Date")), Borders(w), Font(w, false), w.writeEndElement();
    begin("s66"), NumberFormat(w, QStringLiteral("Currency")), Borders(w), Font(w, false), w.writeEndElement();
    begin("s67"), NumberFormat(w, QStringLiteral("Percent")), Borders(w), Font(w, false), w.writeEndElement();
    begin("s68"), Align(w, QStringLiteral("Left")), Borders(w), Font(w, false), w.writeEndElement();
    begin("s69"), Align(w, QStringLiteral("Center")), Borders(w), Font(w, false), w.writeEndElement();
    begin("s70"), Align(w, QStringLiteral("Right")), Borders(w), Font(w, false), w.writeEndElement();
    begin("s82"), Font(w, false), w.writeEndElement();
    begin("s80"), Align(w, QStringLiteral("Center")), Font(w, true, 16), w.writeEndElement();
    begin("s81"), Font(w, true), w.writeEndElement();
    w.writeEndElement();
}


// The declaration, the workbook's start tag and its styles, as the XML
// writer writes them (made once).
const QByteArray& Prologue()
{
    static const QByteArray bytes = [] {
        // The declaration is the one a device writer makes.
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        QXmlStreamWriter w(&text);
        w.setAutoFormatting(false);
        w.writeCharacters(QStringLiteral("\n"));
        // This instruction lets Windows open the .xml file with Excel instead of the program
        // registered for XML.
        w.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
        w.writeCharacters(QStringLiteral("\n"));
        w.writeStartElement(QStringLiteral("Workbook"));
        w.writeAttribute(QStringLiteral("xmlns"), kNs);
        w.writeAttribute(QStringLiteral("xmlns:o"), QStringLiteral("urn:schemas-microsoft-com:office:office"));
        w.writeAttribute(QStringLiteral("xmlns:x"), QStringLiteral("urn:schemas-microsoft-com:office:excel"));
        // The same namespace is bound twice: as the default it covers elements such as Row, while
        // attributes need the ss prefix because a default namespace does not apply to them.
        w.writeAttribute(QStringLiteral("xmlns:ss"), kNs);
        w.writeAttribute(QStringLiteral("xmlns:html"), QStringLiteral("http://www.w3.org/TR/REC-html40"));
        w.writeCharacters(QStringLiteral("\n"));
        Styles(w);
        w.writeCharacters(QStringLiteral("\n"));
        // The text is taken while the workbook element is still open; Write adds its end tag after
        // the last sheet.
        return text.toUtf8();
    }();
    return bytes;
}

}  // namespace

// Escapes markup characters and converts UTF-16 to UTF-8 in the same pass. What XML 1.0 does not
// allow is dropped without notice: most control characters, lone surrogates, U+FFFE and U+FFFF. As
// an example of three bytes, U+5F55 becomes E5 BD 95.
void AppendXmlText(TUtf8Out& out, QStringView text)
{
    const qsizetype n = text.size();
    const char16_t* s = text.utf16();
    // At most six bytes a character ("&quot;"; a pair of surrogates is four).
    char* at = out.Room(6 * n);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            // Each escape ends in "continue", which moves on to the next character; a "break"
            // would go on to write the raw character behind its escape.
            switch (u) {
            case u'<': std::memcpy(at, "&lt;", 4), at += 4; continue;
            case u'>': std::memcpy(at, "&gt;", 4), at += 4; continue;
            case u'&': std::memcpy(at, "&amp;", 5), at += 5; continue;
            case u'"': std::memcpy(at, "&quot;", 6), at += 6; continue;
            default: break;
            }
            // Of the control characters below 0x20 only tab, line feed and carriage return may
            // stand in XML.
            if (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D)
                *at++ = char(u);
        } else if (u < 0x800) {
            *at++ = char(0xC0 | (u >> 6));
            *at++ = char(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A pair stands for one character; a lone half is dropped.
            if (u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                // The increment inside the expression steps over the second half of the pair. D83D
                // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
                const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[++i]) - 0xDC00);
                *at++ = char(0xF0 | (c >> 18));
                *at++ = char(0x80 | ((c >> 12) & 0x3F));
                *at++ = char(0x80 | ((c >> 6) & 0x3F));
                *at++ = char(0x80 | (c & 0x3F));
            }
        } else if (u < 0xFFFE) {
            *at++ = char(0xE0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3F));
            *at++ = char(0x80 | (u & 0x3F));
        }
    }
    // The room was an upper bound; only the bytes up to this position count as written.
    out.Commit(at);
}

// Rows from and to are counted from 1 and both are included. The result is S_OK, S_FALSE when the
// user stopped the export, or E_FAIL with a message.
TExcelXmlResult TExcelXML::Write(QIODevice& device, const Ref<ICellSet>& cellSet, int from, int to,
                                 const Ref<IProgressTaskCallback>& progress, int rowsPerSheet)
{
    if (!cellSet)
        return TExcelXmlResult::Failed(QStringLiteral("没有可导出的数据"));
    TExcelXmlResult outcome;
    // At least one row for each sheet, otherwise the sheet loop would never get past its first
    // row. The 64-bit type keeps the products with the sheet number from overflowing.
    const qint64 perSheet = qMax(1, rowsPerSheet);
    auto rows = cellSet->GetRows();
    const int total = rows ? rows->Count() : 0;
    auto columns = cellSet->GetColumns();
    // The columns are loaded before their visible count is taken, since that count sizes the
    // arrays and each row.
    if (columns)
        columns->EnsureLoaded();
    const int visible = columns ? columns->GetVisibleCount() : 0;
    const qint64 first0 = qMax(0, from - 1);
    // Rows 11 to 20 give a first index of 10 and a count of 10. A range whose end lies before its
    // start gives 0, and the sheet then holds just the captions.
    const qint64 count = qMax<qint64>(0, qint64(to) - qint64(from) + 1);

    TUtf8Out out(device);
    // The UTF-8 byte order mark has to stand before the XML declaration.
    out.Ascii("\xEF\xBB\xBF");
    const QByteArray& prologue = Prologue();
    out.Ascii(prologue.constData(), prologue.size());

    TSheetWriter sheet(out);
    const auto cells = cellSet->NewCellReader();
    // Each row's cells read at once into arrays kept from row to row.
    std::vector<int> positions(static_cast<size_t>(qMax(0, visible)));
    // Positions 0, 1, 2 and so on ask for the visible columns in their order.
    std::iota(positions.begin(), positions.end(), 0);
    std::vector<quint32> flags(positions.size());
    std::vector<QVariant> values(positions.size());
    // This outer task spans the export, and each sheet opens one inside it; both need their
    // EndTask, also after a stop.
    if (progress)
        progress->BeginTask(QStringLiteral("保存"));
    bool stopped = false;
    // A table without rows still names its columns on a sheet of its own.
    for (qint64 k = 0; (k == 0 || k * perSheet < count) && !stopped; ++k) {
        // With 150 rows and 60 to a sheet, the third sheet (k = 2) runs from index 120 to min(179,
        // 149) = 149; k = 3 would start at 180 and ends the loop.
        const qint64 first = first0 + k * perSheet;
        const qint64 last = qMin(first + perSheet - 1, first0 + count - 1);
        const QString name = QStringLiteral("Sheet%1").arg(k + 1);
        // The title counts rows from 1, so that third sheet reads "Sheet3(121-150)".
        if (progress)
            progress->BeginTask(QStringLiteral("%1(%2-%3)").arg(name).arg(first + 1).arg(last + 1));
        out.Ascii("<Worksheet ss:Name=\"");
        AppendXmlText(out, name);
        out.Ascii("\"><Table>");
        sheet.StartRow(visible);
        // Without columns the visible count is 0, so the null pointer is not touched here.
        for (int c = 0; c < visible; ++c)
            sheet.Cell("s63", "String", columns->GetVisibleCaption(c));
        sheet.EndRow();
        // A range may ask for more rows than the table has. For an empty table this is -1, and the
        // row loop does not run.
        const qint64 stop = qMin<qint64>(last, total - 1);
        for (qint64 r = first; r <= stop; ++r) {
            // Each row is written with the vector state clear, whatever the
            // row's cells and the progress window left (VectorState.h).
            ClearUpperVectorState();
            sheet.Break();
            sheet.StartRow(visible);
            cells->FlagsAndValues(int(r), positions.data(), visible, flags.data(), values.data());
            for (int c = 0; c < visible; ++c) {
                // A cell showing its display leaves its value unread: the
                // sheet holds the value all the same.
                if (flags[size_t(c)] & CellBit::UseDisplay)
                    sheet.DataCell(flags[size_t(c)], cells->Value(c, int(r)));
                else
                    sheet.DataCell(flags[size_t(c)], values[size_t(c)]);
            }
            sheet.EndRow();
            out.Flush(false);
            if (progress) {
                // The bar counts within the current sheet, while the text gives the row's number
                // in the table: index 120 on the third sheet is step 1 of 30 with the text "121".
                progress->SetProgress(unsigned(r - first + 1), unsigned(stop - first + 1), QString::number(r + 1));
                if (progress->IsStopped()) {
                    // The note of an interrupted sheet is a row of its own.
                    sheet.Break();
                    sheet.StartRow(1);
                    // The share is measured against the whole table, not the range: stopping after
                    // index 49 of 200 rows gives 50 * 100 / 200 = 25.
                    const qint64 percent = total > 0 ? (r + 1) * 100 / total : 100;
                    sheet.Cell("s62", "String", QStringLiteral("中断读取,%1%的数据").arg(percent));
                    sheet.EndRow();
                    // Ends the sheet loop as well; the end tags below are still written, so the
                    // file stays well formed.
                    stopped = true;
                    break;
                }
            }
        }
        out.Ascii("</Table></Worksheet>\n");
        ++outcome.sheets;
        if (progress)
            progress->EndTask();
    }
    out.Ascii("</Workbook>\n");
    // The answer of this last flush decides between success and failure, and a failure outranks a
    // stop by the user.
    const bool written = out.Flush(true);
    if (progress)
        progress->EndTask();
    if (!written) {
        outcome.result = E_FAIL;
        outcome.error = QStringLiteral("写入文件失败");
        return outcome;
    }
    outcome.result = stopped ? S_FALSE : S_OK;
    return outcome;
}

// QSaveFile collects the output beside the target and replaces it only on commit, so an existing
// file survives a failed export. An exception ends in the general failure message, with the file
// left uncommitted.
TExcelXmlResult TExcelXML::SaveRangeToFile(const QString& fileName, const Ref<ICellSet>& cellSet, int from, int to,
                                           const Ref<IProgressTaskCallback>& progress, int rowsPerSheet)
{
    if (!cellSet)
        return TExcelXmlResult::Failed(QStringLiteral("没有可导出的数据"));
    return Guarded(lcGrid(), TExcelXmlResult::Failed(QStringLiteral("写入文件失败")), [&] {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return TExcelXmlResult::Failed(FailureWords::OfFileWrite(file.errorString()));
        TExcelXmlResult outcome = Write(file, cellSet, from, to, progress, rowsPerSheet);
        // A failed write is told with the file's own reason.
        const bool writeFailed = outcome.result == E_FAIL && file.error() != QFileDevice::NoError;
        QString why;
        // An interrupted export is committed too, because only E_FAIL withholds it. The reason
        // given here replaces the message when Write had succeeded or the file itself reported an
        // error; any other failure keeps its own message.
        if (!TDesktopFiles::CommitSaveFile(file, outcome.result != E_FAIL, &why) && (outcome.result != E_FAIL || writeFailed)) {
            outcome.result = E_FAIL;
            outcome.error = why;
        }
        return outcome;
    });
}

// A missing cell set leads to 0 rows here and is refused by SaveRangeToFile. An empty table asks
// for rows 1 to 0, which gives one sheet with the captions.
TExcelXmlResult TExcelXML::SaveToFile(const QString& fileName, const Ref<ICellSet>& cellSet,
                                      const Ref<IProgressTaskCallback>& progress, int rowsPerSheet)
{
    auto rows = cellSet ? cellSet->GetRows() : nullptr;
    const int n = rows ? rows->Count() : 0;
    return SaveRangeToFile(fileName, cellSet, 1, n, progress, rowsPerSheet);
}
