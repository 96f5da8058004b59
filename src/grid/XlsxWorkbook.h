// Writes a table as an Office Open XML workbook (.xlsx) through
// libxlsxwriter, which Excel, LibreOffice and WPS open as they are: a bold
// header row of captions kept in view, then one row per table row with its
// cells typed by their flags (texts as texts, money and numbers as numbers
// with their formats, dates as dates). Rows beyond what one sheet holds go
// on to further sheets. The cells are written straight from the values in
// row order (the writer's constant-memory mode); the file is written under
// a temporary name and takes the chosen name only when complete. A write
// that fails (the disk full, the file-size limit reached) leaves the old
// file as it was and answers the system's reason.
#pragma once

#include <QString>

#include "core/CellSetInterfaces.h"
#include "grid/ExcelXml.h"

class TXlsxWorkbook {
public:
    // Data rows on one sheet (the header row is the sheet's first row).
    static constexpr int MaxRowsPerSheet = 1048575;

    // All rows of the table into `fileName`, the first sheet named after
    // `sheetName` (cleaned of what a sheet name cannot hold, cut to 31
    // characters; "Sheet1" when nothing is left).
    static TExcelXmlResult SaveToFile(const QString& fileName, const Ref<ICellSet>& cellSet, const QString& sheetName,
                                      const Ref<IProgressTaskCallback>& progress, int rowsPerSheet = MaxRowsPerSheet);

    // A sheet name a workbook takes.
    static QString SheetName(const QString& name);
};
