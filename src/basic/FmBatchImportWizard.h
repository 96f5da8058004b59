// The five-page wizard of the spreadsheet import ("批量数据导入向导"),
// shared by customers and link men: a welcome page, the workbook file
// (.xls), the worksheet with a preview of its first 20 rows, the matching of
// the sheet's columns to the register's import targets, and the preview of
// the candidate rows with their state and reasons. It closes with OK at
// "完成(&F)"; storing is left to the caller (Run). Nothing is written to the
// data base before that.
//
// A register's wizard (TFmCustBatchImportWizard, TFmLinkManBatchImportWizard)
// supplies its candidate rows and collection and may add to the matching page.
#pragma once

#include <QDialog>
#include <memory>

#include "basic/ImportCollection.h"
#include "core/History.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class TCellView;
class TImportRowBase;

class TFmBatchImportWizard : public QDialog {
    Q_OBJECT
public:
    explicit TFmBatchImportWizard(const Ref<TTavDBPathFolder>& folder, const QString& sourceHeading);
    ~TFmBatchImportWizard() override;

    // Shows the wizard modally; with OK stores the accepted rows into the
    // folder and tells the user how it went (ClosingMessage).
    // 0 imported, 1 cancelled or stopped, E_FAIL failed.
    static HResult Run(TFmBatchImportWizard& wizard);
    // What the import tells the user at its end: how many rows were stored
    // and skipped, which texts were cut to their columns in how many rows,
    // and, when no row could be stored, the targets a row cannot do without
    // that no sheet column was chosen for.
    static QString ClosingMessage(TImportCollection& collection);

    Ref<TImportCollection> Collection() const { return collection_; }
    QStringList SourceNames() const { return sources_; }
    int CurrentPage() const;
    // Asks "确认取消本次数据导入?"; closes with Cancel on OK.
    void reject() override;

    // IViewWindow of the preview: the history made with the form, the program.
    Ref<IRoute> History() const { return history_; }

    QStackedWidget* NbWizard = nullptr;
    QPushButton* BtBack = nullptr;
    QPushButton* BtNext = nullptr;
    QPushButton* BtCancel = nullptr;
    QAction* acBack = nullptr;
    QAction* AcSelectDs = nullptr;
    QAction* AcSelectExcelFile = nullptr;
    QAction* AcExcelFileAnasys = nullptr;
    QAction* AcFdAlign = nullptr;
    QAction* AcRsToCellset = nullptr;
    QAction* AcCellsetSave = nullptr;
    QLineEdit* EFileName = nullptr;
    QPushButton* BtSelectFile = nullptr;
    QListWidget* Esheets = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* ValueListEditor1 = nullptr;
    TCellView* CellView1 = nullptr;

protected:
    // A fresh candidate row (its targets name the matching lines).
    virtual std::unique_ptr<TImportRowBase> NewRow() = 0;
    // Called with the sheet's column names before the matching lines are made.
    virtual void SourcesRead(const QStringList& sources) {}
    // False (after a balloon) when the matching page lacks something.
    virtual bool CheckMatching() { return true; }
    // The collection of the sheet's rows by the mapping (per target the
    // sheet column or -1).
    virtual Ref<TImportCollection> ReadCollection(const TXlsSheet& sheet, const QList<int>& mapping) = 0;
    // The matching page's layout, for the register's own boxes below the editor.
    QVBoxLayout* FieldPageLayout() const { return fieldLayout_; }
    Ref<TTavDBPathFolder> Folder() const { return folder_; }
    void ShowBalloon(QWidget* control, const QString& title, const QString& text);

private:
    void BuildWelcomePage();
    void BuildSourcePage(const QString& heading);
    void BuildSheetPage();
    void BuildFieldPage();
    void BuildPreviewPage();
    void BuildButtons();
    void ConnectActions();
    QWidget* AddPage(const QStringList& texts, QVBoxLayout*& layout);

    void ShowPage(int page);
    void SelectExcelFile();
    void AnalyseFile();
    void PreviewSheet();
    void AlignFields();
    void RowsToCellset();
    void FinishWizard();
    void CloseWorkbook();
    QList<int> Mapping() const;

    Ref<TTavDBPathFolder> folder_;
    Ref<TImportCollection> collection_;
    std::unique_ptr<TXlsWorkbook> workbook_;
    QString sheet_;
    QStringList sources_;
    QList<QAction*> pageActions_;
    QAction* nextAction_ = nullptr;
    QVBoxLayout* fieldLayout_ = nullptr;
    Ref<THistory> history_;
    Ref<IInterface> viewWindow_;
};
