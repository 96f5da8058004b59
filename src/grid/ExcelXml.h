// Writes a table as an XML spreadsheet (the Office 2003 workbook format): one
// worksheet per block of rows, a header row of captions on every sheet,
// cells typed and styled by their flags. The rows are written as UTF-8
// straight from the cells' values; the file is written under a temporary
// name and takes the chosen name only when complete.
#pragma once

#include <QIODevice>
#include <QString>

#include "core/CellSetInterfaces.h"

struct TExcelXmlResult {
    HResult result = S_OK;  // S_OK written, S_FALSE stopped (the file holds what was written), E_FAIL failed
    QString error;          // why it failed
    int sheets = 0;

    static TExcelXmlResult Failed(const QString& why) { return {E_FAIL, why, 0}; }
};

class TExcelXML {
public:
    static constexpr int DefaultRowsPerSheet = 65535;

    // All rows of the table.
    static TExcelXmlResult SaveToFile(const QString& fileName, const Ref<ICellSet>& cellSet,
                                      const Ref<IProgressTaskCallback>& progress, int rowsPerSheet);
    // Rows from..to, 1-based and inclusive.
    static TExcelXmlResult SaveRangeToFile(const QString& fileName, const Ref<ICellSet>& cellSet, int from, int to,
                                           const Ref<IProgressTaskCallback>& progress, int rowsPerSheet);
    // The same onto an open device.
    static TExcelXmlResult Write(QIODevice& device, const Ref<ICellSet>& cellSet, int from, int to,
                                 const Ref<IProgressTaskCallback>& progress, int rowsPerSheet);
};

class TUtf8Out;

// Appends `text` as character data in the bytes QXmlStreamWriter's
// writeCharacters of XmlSafeText(text) (core/TagScanner.h) gives in UTF-8:
// what XML cannot hold is dropped, '<', '>', '&' and '"' become entities,
// everything else is kept.
void AppendXmlText(TUtf8Out& out, QStringView text);
