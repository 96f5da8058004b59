// The export, clipboard, drag and menu operation of any table: tab text,
// CSV, HTML and spreadsheet HTML, the clipboard data object, the table's
// context menu and its spreadsheet commands.
#pragma once

#include <QMimeData>
#include <functional>

#include "core/AggregatedUniqueElement.h"
#include "core/DataObject.h"
#include "grid/CellsetFunc.h"

class TCellsetPrinting;
class QIODevice;

class QWidget;

// Export kinds of ExportToFile.
enum class TExportKind { Text, Csv, Html, ExcelHtml, ExcelXml };

// ---- Texts of a table ---------------------------------------------------------

// Tab-separated (separator '\t') or comma-separated (',') text: a header line
// of captions, then one line per row, CRLF after each. CSV fields holding the
// separator, a quote or a line break are quoted; tab text turns tabs and line
// breaks inside a value into blanks. A text that a spreadsheet would run as a
// formula (starting with = + - @ and not a plain number) is made inert.
QString CellsetText(const Ref<ICellSet>& cellSet, QChar separator);
// The same text handed to `put` in pieces of some thousand characters, for
// writing it out as it is made.
void ForCellsetText(const Ref<ICellSet>& cellSet, QChar separator, const std::function<void(const QString&)>& put);
// The same text written to `device` as UTF-8 while it is made, each value
// formatted straight into the bytes; false when a write failed.
bool WriteCellsetUtf8(QIODevice& device, const Ref<ICellSet>& cellSet, QChar separator);
// The text a cell exports and copies as: its value's text, or for a cell
// that shows its display value (CellBit::UseDisplay) that value's text
// without markup.
QString ExportedCellText(ICellSet& cellSet, int column, int row);
// One field as CsvText writes it.
QString CsvField(const QString& text);
QString TabField(const QString& text);
// HTML table (excel: the spreadsheet variant); values and captions are
// escaped. The display value of a cell marked CellBit::UseDisplay is the
// row's own HTML fragment: the page inserts it as it is, the spreadsheet
// table its text.
HResult CellsetHtml(const Ref<ICellSet>& cellSet, const Ref<IProgressTaskCallback>& progress, bool excel, QString& text);
// One spreadsheet-table cell by its flags.
QString FormatExcelHtmlCell(quint32 flags, const QVariant& value);
// A sheet name without ":：/?？*×[『』]", trimmed.
QString CleanSheetName(const QString& name);
// The table (whose rows the caller has read) saved as a spreadsheet workbook
// named after the cleaned `name` ("Sheet1" when that is empty), cut to a
// name the file system takes, in the user's documents folder
// (TCellsetOP::WorkbookFolder; a name no file has yet) and
// opened with the desktop's program for spreadsheets. S_OK when opened or
// on its way to the desktop; S_FALSE when it is known at once that nothing
// opens it (the user is told where the workbook is, as when that turns out
// later); E_FAIL with the program's message when it cannot be written (no
// file is left under its name).
HResult OpenInExcel(const Ref<ICellSet>& cellSet, const QString& name, const Ref<IProgressTaskCallback>& progress);
// Opens a written file with the desktop's program without waiting for the
// desktop, and tells the user where it is when nothing opens it (now or
// when the desktop answers); false when that is known at once.
bool OpenOrTellWhere(const QString& fileName, const QString& caption);

class TCellsetOP : public TAggregatedObject,
                   public virtual ICellsetFunc,
                   public virtual IContextMenuAble,
                   public virtual ICellsetMenu,
                   public virtual ITextAble,
                   public virtual ICSVAble,
                   public virtual IHtmlAble,
                   public virtual IExcelHtmlAble,
                   public virtual ICopyToClipboardAAble,
                   public virtual IDataObject,
                   public virtual IDropSource,
                   public virtual IPrintAble,
                   public virtual IPrintAble2 {
public:
    // `controller` must answer ICellSet.
    explicit TCellsetOP(IInterface* controller);
    ~TCellsetOP() override;

    // Exports
    HResult GetText(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    HResult GetCSV(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    HResult GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    HResult GetExcelHtml(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    // Writes an export to a file under a temporary name, then renames it.
    HResult ExportToFile(const QString& fileName, TExportKind kind, const Ref<IProgressTaskCallback>& progress,
                         QString* error = nullptr, int rowsPerSheet = 65535);

    // Menus
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    HResult BuildContextMenu(QMenu& menu, const InterfaceId& context, const TMenuCallback& handler) override;
    // Saves the table and opens it in the spreadsheet program.
    HResult AnalyseInExcel();
    // The export wizard, then the spreadsheet XML file.
    HResult SaveAsExcelXml();
    QString GetExportFolder();
    // "导出-<caption>.XML", cut to a name the file system takes.
    QString GetExportFileName();

    // Printing (grid/CellsetPrinting.h): the custom caption or the table's.
    QString GetPrintCaption() override;
    bool CanPrint() override { return true; }
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) override;
    Ref<ISynchronizationAble> GetPrintLayer() override;
    QWidget* GetPrintLayerFrame() override;
    HResult ShowPageSetup() override;
    HResult ApplyPageSetup(const Ref<IPrinter>& printer) override;
    // The print options and paper of the table.
    TCellsetPrinting& Printing();

    // Clipboard and drag
    bool PrepareClipboardData(const Ref<IProgressTaskCallback>& progress) override;
    HResult CopyToClipboard() override;
    // A new data object of the table (the clipboard and drags take it).
    QMimeData* NewDataObject();
    // Starts a drag of the table from `source` (copy or move); the effect
    // of the drop (DropEffect).
    int StartDrag(QWidget* source);

    // IDataObject: the table's clipboard formats (grid/CellsetDataObject.h).
    QStringList EnumFormatEtc() override;
    HResult QueryGetData(const QString& format) override;
    HResult GetData(const QString& format, QVariant& data) override;
    QMimeData* NewMimeData() override { return NewDataObject(); }
    // IDropSource: DragAnswer::Continue, Drop or Cancel.
    int QueryContinueDrag(bool escapePressed, Qt::MouseButtons buttons) override;
    int GiveFeedback(int effect) override;

    // ICellsetFunc (columns are visible positions)
    int GetAutoWidth(const QFontMetrics& metrics, int column, const TKeptTextMeasure* kept = nullptr) override;
    int GetAutoWidthMultiLine(const QFontMetrics& metrics, int column) override;
    bool SumColumn(int reserved, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum) override;
    bool SumSortColumn(int reserved, const Ref<IProgressTaskCallback>& progress, QVariant& sum) override;
    QVariant SumRange(const QRect& range) override;
    quint32 GetCellFlagsAt(const QPoint& cell) override;
    int Sort(const TIntegerArray& columns, bool descending, const Ref<IProgressTaskCallback>& progress) override;
    int SortBySortColumn(const Ref<IProgressTaskCallback>& progress) override;
    Ref<IInterface> Filter(const TCellsetFilterData& condition, const Ref<IProgressTaskCallback>& progress) override;
    void ForgetSortKeys() override;

    // Opens a file with the desktop's program, or starts to without waiting
    // for the desktop (TDesktopFiles::OpenWithHandler): false when it cannot,
    // known at once; `notOpened` is called when that turns out later. Tests
    // replace it.
    using TFileOpener = std::function<bool(const QString& fileName, std::function<void()> notOpened)>;
    static TFileOpener& FileOpener();
    // What FileOpener holds until a test replaces it.
    static bool OpenWithDesktop(const QString& fileName, std::function<void()> notOpened);
    // The folder of the workbooks made to open at once (the user's documents); tests replace it.
    static std::function<QString()>& WorkbookFolder();

private:
    Ref<ICellSet> CellSet();
    Ref<ICellsetFunc> TableFunc();

    TMenuCallback handler_;
    int dropEffect_ = DropEffect::None;
    std::unique_ptr<TCellsetPrinting> printing_;
};
