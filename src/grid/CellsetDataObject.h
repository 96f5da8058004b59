// The clipboard and drag data of a table, rendered only when a receiver asks:
// tab-separated text (system code page and Unicode), the clipboard HTML
// format around the spreadsheet table, OEM text, CSV, and, inside the
// program, the row elements themselves.
#pragma once

#include <QMimeData>
#include <QStringList>

#include "core/CellSetInterfaces.h"

namespace CellsetMime {
inline const QString AnsiText = QStringLiteral("text/plain;charset=GBK");
inline const QString UnicodeText = QStringLiteral("text/plain");
inline const QString HtmlFormat = QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\"");
inline const QString OemText = QStringLiteral("application/x-qt-windows-mime;value=\"OEM Text\"");
inline const QString Csv = QStringLiteral("application/x-qt-windows-mime;value=\"CSV\"");
inline const QString InterfaceList = QStringLiteral("application/x-qt-windows-mime;value=\"interfaceList Format\"");
// Plain forms for receivers outside the program.
inline const QString Html = QStringLiteral("text/html");
inline const QString CsvUtf8 = QStringLiteral("text/csv");
}  // namespace CellsetMime

// The clipboard HTML document: a "Version:1.2" header whose offsets count
// UTF-8 bytes, then the document with the fragment between its markers.
QByteArray MakeClipboardHtml(const QString& fragment, const QString& head);

class TCellsetDataObject : public QMimeData {
    Q_OBJECT
public:
    explicit TCellsetDataObject(const Ref<ICellSet>& cellSet);
    ~TCellsetDataObject() override;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;
    Ref<ICellSet> CellSet() const { return cellSet_; }
    // How many times a format was rendered (the data is made on request only).
    int RenderCount() const { return renders_; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    Ref<ICellSet> cellSet_;
    mutable int renders_ = 0;
};

// The row elements carried by data of this program, or null.
Ref<IInterfaceList> InterfaceListFromMime(const QMimeData* data);
