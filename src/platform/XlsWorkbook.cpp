#include "platform/XlsWorkbook.h"

#include <freexl.h>

#include <QFile>
#include <cmath>

namespace {

QString FreexlErrorText(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("the file cannot be opened");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("out of memory");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX: return QStringLiteral("no such worksheet");
    default: return QStringLiteral("not a readable workbook (code %1)").arg(code);
    }
}

void SetXlsError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

TXlsWorkbook::~TXlsWorkbook()
{
    Close();
}

void TXlsWorkbook::Close()
{
    if (handle_)
        freexl_close(handle_);
    handle_ = nullptr;
    sheets_.clear();
}

bool TXlsWorkbook::Open(const QString& path, QString* error)
{
    Close();
    if (!QFile::exists(path)) {
        SetXlsError(error, QStringLiteral("the file does not exist"));
        return false;
    }
    const void* handle = nullptr;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        SetXlsError(error, FreexlErrorText(rc));
        return false;
    }
    handle_ = handle;
    unsigned int info = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        Close();
        SetXlsError(error, QStringLiteral("the workbook is protected by a password"));
        return false;
    }
    unsigned int count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        Close();
        SetXlsError(error, QStringLiteral("the workbook has no worksheets"));
        return false;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
            sheets_ << QString::fromUtf8(name);
        else
            sheets_ << QStringLiteral("Sheet%1").arg(i + 1);
    }
    return true;
}

QString TXlsWorkbook::NumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

namespace {

QVariant XlsCellValue(const void* handle, unsigned int row, unsigned short column)
{
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
        return QVariant();
    switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return TXlsWorkbook::NumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default: return QVariant();
    }
}

}  // namespace

bool TXlsWorkbook::ReadSheet(const QString& name, TXlsSheet& sheet, int maxRows, QString* error)
{
    sheet = TXlsSheet();
    const int index = sheets_.indexOf(name);
    if (!handle_ || index < 0) {
        SetXlsError(error, QStringLiteral("no such worksheet"));
        return false;
    }
    if (const int rc = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)); rc != FREEXL_OK) {
        SetXlsError(error, FreexlErrorText(rc));
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int rc = freexl_worksheet_dimensions(handle_, &rows, &columns); rc != FREEXL_OK) {
        SetXlsError(error, FreexlErrorText(rc));
        return false;
    }
    if (rows == 0)
        return true;
    for (unsigned short c = 0; c < columns; ++c) {
        const QString title = XlsCellValue(handle_, 0, c).toString().trimmed();
        sheet.Titles << (title.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : title);
    }
    unsigned int last = rows;
    if (maxRows >= 0 && static_cast<unsigned int>(maxRows) + 1 < last)
        last = static_cast<unsigned int>(maxRows) + 1;
    sheet.Rows.reserve(static_cast<qsizetype>(last) - 1);
    for (unsigned int r = 1; r < last; ++r) {
        QVariantList values;
        values.reserve(columns);
        for (unsigned short c = 0; c < columns; ++c)
            values << XlsCellValue(handle_, r, c);
        sheet.Rows << values;
    }
    return true;
}
