#include "grid/ExcelXml.h"

#include <QDateTime>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <cmath>

#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "grid/GridLog.h"
#include "core/TagScanner.h"

namespace {

const QString kNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

QString NumberText(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().ToPlainString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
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

// Writes the rows of the sheets. Rows and cells are written into the
// writer's text by hand, as QXmlStreamWriter writes them (its calls per name
// and value cost more than the rest of the export): the table's start tag is
// closed first (Begin), so that nothing of the writer is pending while rows
// are written, and the writer closes the table after them.
class TSheetWriter {
public:
    TSheetWriter(QXmlStreamWriter& w, QString& text) : w_(w), text_(text) {}

    // After the table's start element: closes its start tag.
    void Begin() { w_.writeCharacters(QString()); }
    void Break() { text_ += u'\n'; }

    // A row of `cells` cells; cells are written until EndRow.
    void StartRow(int cells)
    {
        cells_ = cells;
        text_ += cells > 0 ? QStringView(u"<Row>") : QStringView(u"<Row/>");
    }
    void EndRow()
    {
        if (cells_ > 0)
            text_ += u"</Row>";
    }

    void Cell(QStringView style, QStringView type, const QString& data)
    {
        Open(style, type);
        AppendXmlText(text_, XmlSafeText(data));
        Close();
    }

    void DataCell(quint32 flags, const QVariant& value)
    {
        if (flags & CellBit::Text) {
            const QString text = VariantToText(value);
            if (flags & CellBit::Centre)
                return Cell(u"s69", u"String", text);
            if (flags & CellBit::Right)
                return Cell(u"s70", u"String", text);
            return Cell(u"s62", u"String", text);
        }
        if (flags & CellBit::Money) {
            if (IsNumericVariant(value))
                return NumberCell(u"s66", value);
            return Cell(u"s62", u"String", VariantToText(value));
        }
        if (flags & CellBit::Number) {
            if (!IsNumericVariant(value))
                return Cell(u"s62", u"String", VariantToText(value));
            if (flags & CellBit::Percent)
                return NumberCell(u"s67", value);
            return NumberCell(u"s62", value);
        }
        if (flags & CellBit::DateTime) {
            if (!IsDateValue(value))
                return Cell(u"s62", u"String", VariantToText(value));
            const QDateTime dt = value.toDateTime();
            if (IsZeroDate(dt))
                return Cell(u"s68", u"String", QString());
            Open(dt.time() == QTime(0, 0) ? u"s64" : u"s65", u"DateTime");
            if (!AppendDateTimeText(text_, dt, TDateTimeForm::IsoStored))
                AppendXmlText(text_, XmlSafeText(DateTimeText(dt, TDateTimeForm::IsoStored)));
            return Close();
        }
        const QString text = VariantToText(value);
        if (flags & CellBit::Withheld)
            return Cell(u"s62", u"String", text.isEmpty() ? QStringLiteral("***") : QString());
        Cell(u"s62", u"String", text);
    }

private:
    void Open(QStringView style, QStringView type)
    {
        text_ += u"<Cell ss:StyleID=\"";
        text_ += style;
        text_ += u"\"><Data ss:Type=\"";
        text_ += type;
        text_ += u"\">";
    }
    void Close() { text_ += u"</Data></Cell>"; }

    // A number's text needs no escaping; integers and amounts are written
    // straight from the value held.
    void NumberCell(QStringView style, const QVariant& value)
    {
        Open(style, u"Number");
        const int type = value.metaType().id();
        if (!((type == QMetaType::Int || type == QMetaType::LongLong || value.metaType() == QMetaType::fromType<Currency>())
              && AppendFigureText(text_, value)))
            text_ += NumberText(value);
        Close();
    }

    QXmlStreamWriter& w_;
    QString& text_;
    int cells_ = 0;
};

void Borders(QXmlStreamWriter& w)
{
    w.writeStartElement(QStringLiteral("Borders"));
    for (const char* position : {"Bottom", "Left", "Right", "Top"}) {
        w.writeEmptyElement(QStringLiteral("Border"));
        w.writeAttribute(QStringLiteral("ss:Position"), QString::fromLatin1(position));
        w.writeAttribute(QStringLiteral("ss:LineStyle"), QStringLiteral("Continuous"));
        w.writeAttribute(QStringLiteral("ss:Weight"), QStringLiteral("1"));
    }
    w.writeEndElement();
}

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
    auto begin = [&w](const char* id) {
        w.writeCharacters(QStringLiteral("\n"));
        w.writeStartElement(QStringLiteral("Style"));
        w.writeAttribute(QStringLiteral("ss:ID"), QString::fromLatin1(id));
    };
    w.writeStartElement(QStringLiteral("Styles"));
    begin("Default");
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

}  // namespace

void AppendXmlText(QString& out, const QString& text)
{
    qsizetype from = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        const char* entity = u == '<' ? "&lt;" : u == '>' ? "&gt;" : u == '&' ? "&amp;" : u == '"' ? "&quot;" : nullptr;
        if (!entity)
            continue;
        out += QStringView(text).mid(from, i - from);
        out += QLatin1String(entity);
        from = i + 1;
    }
    out += QStringView(text).mid(from);
}

TExcelXmlResult TExcelXML::Write(QIODevice& device, const Ref<ICellSet>& cellSet, int from, int to,
                                 const Ref<IProgressTaskCallback>& progress, int rowsPerSheet)
{
    TExcelXmlResult outcome;
    if (!cellSet) {
        outcome.result = E_FAIL;
        outcome.error = QStringLiteral("没有可导出的数据");
        return outcome;
    }
    const qint64 perSheet = qMax(1, rowsPerSheet);
    auto rows = cellSet->GetRows();
    const int total = rows ? rows->Count() : 0;
    auto columns = cellSet->GetColumns();
    if (columns)
        columns->EnsureLoaded();
    const int visible = columns ? columns->GetVisibleCount() : 0;
    const qint64 first0 = qMax(0, from - 1);
    const qint64 count = qMax<qint64>(0, qint64(to) - qint64(from) + 1);

    device.write("\xEF\xBB\xBF");
    // The writer writes into a text that goes to the device in large UTF-8
    // pieces: written straight to the device, every name and value was a
    // write of its own. The declaration is the one a device writer makes.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    constexpr qsizetype kPiece = 64 * 1024;
    text.reserve(kPiece + 4096);
    bool written = true;
    auto flush = [&device, &text, &written](qsizetype atLeast) {
        if (text.size() < atLeast)
            return;
        const QByteArray bytes = text.toUtf8();
        written = device.write(bytes) == bytes.size() && written;
        text.resize(0);  // the buffer is kept
    };
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(false);
    w.writeCharacters(QStringLiteral("\n"));
    w.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    w.writeCharacters(QStringLiteral("\n"));
    w.writeStartElement(QStringLiteral("Workbook"));
    w.writeAttribute(QStringLiteral("xmlns"), kNs);
    w.writeAttribute(QStringLiteral("xmlns:o"), QStringLiteral("urn:schemas-microsoft-com:office:office"));
    w.writeAttribute(QStringLiteral("xmlns:x"), QStringLiteral("urn:schemas-microsoft-com:office:excel"));
    w.writeAttribute(QStringLiteral("xmlns:ss"), kNs);
    w.writeAttribute(QStringLiteral("xmlns:html"), QStringLiteral("http://www.w3.org/TR/REC-html40"));
    w.writeCharacters(QStringLiteral("\n"));
    Styles(w);
    w.writeCharacters(QStringLiteral("\n"));

    TSheetWriter sheet(w, text);
    const auto cells = cellSet->NewCellReader();
    if (progress)
        progress->BeginTask(QStringLiteral("保存"));
    bool stopped = false;
    for (qint64 k = 0; k * perSheet < count && !stopped; ++k) {
        const qint64 first = first0 + k * perSheet;
        const qint64 last = qMin(first + perSheet - 1, first0 + count - 1);
        const QString name = QStringLiteral("Sheet%1").arg(k + 1);
        if (progress)
            progress->BeginTask(QStringLiteral("%1(%2-%3)").arg(name).arg(first + 1).arg(last + 1));
        w.writeStartElement(QStringLiteral("Worksheet"));
        w.writeAttribute(QStringLiteral("ss:Name"), name);
        w.writeStartElement(QStringLiteral("Table"));
        sheet.Begin();
        sheet.StartRow(visible);
        for (int c = 0; c < visible; ++c)
            sheet.Cell(u"s63", u"String", columns->GetVisibleCaption(c));
        sheet.EndRow();
        const qint64 stop = qMin<qint64>(last, total - 1);
        for (qint64 r = first; r <= stop; ++r) {
            sheet.Break();
            sheet.StartRow(visible);
            for (int c = 0; c < visible; ++c)
                sheet.DataCell(cells->Flags(c, int(r)), cells->Value(c, int(r)));
            sheet.EndRow();
            flush(kPiece);
            if (progress) {
                progress->SetProgress(unsigned(r - first + 1), unsigned(stop - first + 1), QString::number(r + 1));
                if (progress->IsStopped()) {
                    // The note of an interrupted sheet is a row of its own.
                    sheet.Break();
                    sheet.StartRow(1);
                    const qint64 percent = total > 0 ? (r + 1) * 100 / total : 100;
                    sheet.Cell(u"s62", u"String", QStringLiteral("中断读取,%1%的数据").arg(percent));
                    sheet.EndRow();
                    stopped = true;
                    break;
                }
            }
        }
        w.writeEndElement();  // Table
        w.writeEndElement();  // Worksheet
        w.writeCharacters(QStringLiteral("\n"));
        ++outcome.sheets;
        if (progress)
            progress->EndTask();
    }
    w.writeEndElement();  // Workbook
    w.writeEndDocument();
    flush(0);
    if (progress)
        progress->EndTask();
    if (w.hasError() || !written) {
        outcome.result = E_FAIL;
        outcome.error = QStringLiteral("写入文件失败");
        return outcome;
    }
    outcome.result = stopped ? S_FALSE : S_OK;
    return outcome;
}

TExcelXmlResult TExcelXML::SaveRangeToFile(const QString& fileName, const Ref<ICellSet>& cellSet, int from, int to,
                                           const Ref<IProgressTaskCallback>& progress, int rowsPerSheet)
{
    TExcelXmlResult outcome;
    try {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) {
            outcome.result = E_FAIL;
            outcome.error = file.errorString();
            return outcome;
        }
        outcome = Write(file, cellSet, from, to, progress, rowsPerSheet);
        if (outcome.result == E_FAIL) {
            file.cancelWriting();
            return outcome;
        }
        if (!file.commit()) {
            outcome.result = E_FAIL;
            outcome.error = file.errorString();
        }
        return outcome;
    } catch (...) {
        LogCaughtException(lcGrid(), "TExcelXML::SaveRangeToFile");
        outcome.result = E_FAIL;
        outcome.error = QStringLiteral("写入文件失败");
        return outcome;
    }
}

TExcelXmlResult TExcelXML::SaveToFile(const QString& fileName, const Ref<ICellSet>& cellSet,
                                      const Ref<IProgressTaskCallback>& progress, int rowsPerSheet)
{
    auto rows = cellSet ? cellSet->GetRows() : nullptr;
    const int n = rows ? rows->Count() : 0;
    return SaveRangeToFile(fileName, cellSet, 1, n, progress, rowsPerSheet);
}
