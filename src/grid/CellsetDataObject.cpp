/*
 * Renders a cell set into clipboard and drag data at the moment of the request. Every read goes
 * through retrieveData, which gets its text from CellsetText and its tables from CellsetHtml, then
 * picks the encoding the format calls for. The object holds a reference to the table and no copy
 * of its contents, so what a receiver gets is the table as it stands when it asks. Receivers
 * inside the program skip the rendering and fetch the rows through InterfaceListFromMime.
 */
#include "grid/CellsetDataObject.h"

#include "core/Program.h"
#include "core/TextRoutines.h"
#include "grid/CellsetOp.h"
#include "grid/GridLog.h"
#include "platform/GbkCodec.h"

QByteArray MakeClipboardHtml(const QString& fragment, const QString& head)
{
    const QByteArray startMark = "<!--StartFragment-->";
    const QByteArray endMark = "<!--EndFragment-->";
    QByteArray document;
    document += "<HTML>\r\n<head>\r\n";
    document += head.toUtf8();
    document += "</head>\r\n<body>\r\n";
    document += startMark + "\r\n";
    document += fragment.toUtf8();
    document += endMark + "\r\n</body>\r\n</html>";
    auto header = [](qint64 a, qint64 b, qint64 c, qint64 d) {
        return QStringLiteral("Version:1.2\r\nStartHTML:%1\r\nEndHTML:%2\r\nStartFragment:%3\r\nEndFragment:%4\r\n"
                              "SourceURL:about:blank\r\n")
            .arg(ZeroPad(a, 10), ZeroPad(b, 10), ZeroPad(c, 10), ZeroPad(d, 10))
            .toUtf8();
    };
    // The offsets stand inside the header that they count, so its length must be known first.
    // Padding to ten digits gives the header the same size for zeros as for the real numbers: 128
    // bytes, which makes StartHTML 0000000128.
    const qint64 h = header(0, 0, 0, 0).size();
    const qint64 startFragment = h + document.indexOf(startMark) + startMark.size();
    // The last end marker is taken, so a fragment that happens to hold the marker's text does not
    // cut itself short.
    const qint64 endFragment = h + document.lastIndexOf(endMark);
    return header(h, h + document.size(), startFragment, endFragment) + document;
}

TCellsetDataObject::TCellsetDataObject(const Ref<ICellSet>& cellSet) : cellSet_(cellSet) {}

TCellsetDataObject::~TCellsetDataObject() = default;

QStringList TCellsetDataObject::formats() const
{
    return {CellsetMime::AnsiText, CellsetMime::UnicodeText, CellsetMime::HtmlFormat, CellsetMime::OemText,
            CellsetMime::Csv,      CellsetMime::InterfaceList, CellsetMime::Html,     CellsetMime::CsvUtf8};
}

bool TCellsetDataObject::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QVariant TCellsetDataObject::retrieveData(const QString& mimeType, QMetaType type) const
{
    return Guarded(lcGrid(), QVariant(), [&]() -> QVariant {
        // A null table or an unlisted format gives an invalid QVariant and leaves renders_
        // unchanged.
        if (!cellSet_ || !formats().contains(mimeType))
            return QVariant();
        ++renders_;
        auto program = GetProgram();
        auto progress = program ? program->NewProgressCallback() : nullptr;
        if (mimeType == CellsetMime::UnicodeText) {
            const QString text = CellsetText(cellSet_, QLatin1Char('\t'));
            // The caller's wanted type decides between the string itself and its UTF-8 bytes.
            if (type == QMetaType::fromType<QString>())
                return text;
            return text.toUtf8();
        }
        if (mimeType == CellsetMime::AnsiText || mimeType == CellsetMime::OemText)
            return ToGbk(CellsetText(cellSet_, QLatin1Char('\t')));
        if (mimeType == CellsetMime::Csv)
            return ToGbk(CellsetText(cellSet_, QLatin1Char(',')));
        if (mimeType == CellsetMime::CsvUtf8)
            return CellsetText(cellSet_, QLatin1Char(',')).toUtf8();
        if (mimeType == CellsetMime::HtmlFormat || mimeType == CellsetMime::Html) {
            QString table;
            CellsetHtml(cellSet_, progress, true, table);
            if (mimeType == CellsetMime::Html) {
                const QString page = QStringLiteral("<html><head><meta charset=\"utf-8\">%1</head><body>%2</body></html>")
                                         .arg(GetHtmlStyleBlock(), table);
                return type == QMetaType::fromType<QString>() ? QVariant(page) : QVariant(page.toUtf8());
            }
            return MakeClipboardHtml(table, GetHtmlStyleBlock());
        }
        if (mimeType == CellsetMime::InterfaceList) {
            // Receivers in the program take the rows from the object itself.
            return QByteArray("interfaceList");
        }
        return QVariant();
    });
}

Ref<IInterfaceList> InterfaceListFromMime(const QMimeData* data)
{
    // The cast gives null for a null pointer and for mime data of another class, so foreign data
    // falls out here.
    auto* own = qobject_cast<const TCellsetDataObject*>(data);
    if (!own || !own->CellSet())
        return nullptr;
    return own->CellSet()->GetRows();
}

#include "moc_CellsetDataObject.cpp"
