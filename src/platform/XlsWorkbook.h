// A spreadsheet workbook of the older binary format (.xls, Excel 97-2003)
// opened for reading: its worksheets by name, and a worksheet's rows with
// the first row as column titles. Cells come as text (numbers without an
// exponent or a trailing ".0", dates as "yyyy-mm-dd") or Null for an empty
// cell; a formula's cell reads as empty.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One worksheet read: the column titles (a blank title becomes "F<n>", n
// counted from 1) and the rows below them, each as long as the titles.
struct TXlsSheet {
    QStringList Titles;
    QList<QVariantList> Rows;
};

class TXlsWorkbook {
public:
    TXlsWorkbook() = default;
    ~TXlsWorkbook();
    TXlsWorkbook(const TXlsWorkbook&) = delete;
    TXlsWorkbook& operator=(const TXlsWorkbook&) = delete;

    // Opens the file; false with the reason when it is missing, not a
    // workbook or protected by a password.
    bool Open(const QString& path, QString* error = nullptr);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    QStringList SheetNames() const { return sheets_; }
    // Reads the worksheet of that name: the titles and at most `maxRows`
    // rows below them (all with -1). False with the reason on failure.
    bool ReadSheet(const QString& name, TXlsSheet& sheet, int maxRows = -1, QString* error = nullptr);
    // A number as a cell's text: no exponent, no trailing zeros.
    static QString NumberText(double value);

private:
    const void* handle_ = nullptr;
    QStringList sheets_;
};
