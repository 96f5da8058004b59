// The check of a workbook libxlsxwriter has written, before it takes the
// chosen file's place. libxlsxwriter writes each part to a temporary file
// first and looks at none of those writes: a temporary folder that fills up
// (or a file-size limit) leaves parts cut or empty in a zip it calls whole.
// Its rows' file is checked as it is written (TXlsxWorkbook); the rest is
// seen only in the zip, so each part is read back: it must unpack to the
// size the zip names, an XML part must be well formed, and a sheet must hold
// exactly the rows its rows' file held, between its "<sheetData>" and its
// "</sheetData>" (a sheet of no rows, "<sheetData/>", is whole when it is
// well formed), and end its worksheet.
#pragma once

#include <QList>
#include <QString>

class TXlsxReadBack {
public:
    // Empty when the zip `file` holds every part whole, sheet k (from 1)
    // with `sheetData[k - 1]` bytes of rows; otherwise what is wrong.
    static QString Check(const QString& file, const QList<qint64>& sheetData);
};
