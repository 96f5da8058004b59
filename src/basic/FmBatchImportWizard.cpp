/*
 * Leads the user through five pages that turn a worksheet into records: welcome, file, sheet,
 * column matching and preview. BtNext triggers the action of the page in view; the steps for file,
 * sheet and matching check their input, fill the following page and call ShowPage, or show a
 * balloon and stay. workbook_ serves the sheet and matching pages, while sheet_ and sources_ are
 * kept for reading the rows afterwards. Finishing the last page merely accepts the dialog: the
 * import itself is started by Run.
 */
#include "basic/FmBatchImportWizard.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "basic/BasicLog.h"
#include "basic/ImportRow.h"
#include "core/FormAdapter.h"
#include "core/ImageListManager.h"
#include "core/Program.h"
#include "core/ViewWindow.h"
#include "grid/CellView.h"

namespace {

// The preview's view window: the wizard's history and the program.
class TImportWizardViewWindow : public TFormAdapter<TFmBatchImportWizard>, public virtual IViewWindow {
public:
    using TFormAdapter::TFormAdapter;
    Ref<IRoute> GetCurrent() override { return Forward(&TFmBatchImportWizard::History); }
    Ref<IRoute> GetForward() override { return nullptr; }
    void RefreshView() override {}
    void ShowCurrentElement() override {}
    // The preview is for looking only: opening, refreshing and messages do nothing here, and apart
    // from the history and the program the getters answer null.
    void OpenElement(const Ref<IInterface>&) override {}
    Ref<IProgram> GetProgram() override { return ::GetProgram(); }
    Ref<IProgressTaskCallback> GetProgressCallback() override { return nullptr; }
    void SetMessageText(const QString&) override {}
    void SetStatusText(const QString&) override {}
    QWidget* GetForm() override { return nullptr; }
};

const QString kNextCaption = QStringLiteral("下一步(&N)");

}  // namespace

// The order of the steps matters. The actions come first because the pages and buttons use their
// texts, the pages are added in the order of their indexes, and ShowPage needs BtNext and acBack
// to exist.
TFmBatchImportWizard::TFmBatchImportWizard(const Ref<TTavDBPathFolder>& folder, const QString& sourceHeading)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), folder_(folder),
      history_(std::make_shared<THistory>())
{
    setWindowTitle(QStringLiteral("批量数据导入向导"));
    auto* layout = new QVBoxLayout(this);
    NbWizard = new QStackedWidget(this);
    NbWizard->setObjectName(QStringLiteral("NbWizard"));
    layout->addWidget(NbWizard, 1);
    ConnectActions();
    BuildWelcomePage();
    BuildSourcePage(sourceHeading);
    BuildSheetPage();
    BuildFieldPage();
    BuildPreviewPage();
    BuildButtons();
    resize(720, 520);
    ShowPage(0);
}

// The view lets go of its cell set before the items are released. CellView1 is a child widget and
// is destroyed after this body has run, so it must not be left showing released items.
TFmBatchImportWizard::~TFmBatchImportWizard()
{
    if (CellView1)
        CellView1->SetCellSet(nullptr);
    if (collection_)
        collection_->ReleaseItems();
}

void TFmBatchImportWizard::ConnectActions()
{
    // Makes an action that runs one of the wizard's methods inside GuardedRun, with the action's
    // name supplied for the report. The name is captured as a pointer, so pass a string literal,
    // which outlives the action.
    auto make = [this](const QString& text, const char* name, void (TFmBatchImportWizard::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, slot, name] {
            GuardedRun(lcBasic(), [name] { return QString::fromLatin1(name); }, [&] {
                (this->*slot)();
            });
        });
        return action;
    };
    acBack = new QAction(QStringLiteral("< 上一步(&B)"), this);
    acBack->setObjectName(QStringLiteral("acBack"));
    // On the first page this would ask for page -1, which ShowPage ignores.
    connect(acBack, &QAction::triggered, this, [this] { ShowPage(CurrentPage() - 1); });
    AcSelectDs = new QAction(kNextCaption, this);
    AcSelectDs->setObjectName(QStringLiteral("AcSelectDs"));
    connect(AcSelectDs, &QAction::triggered, this, [this] { ShowPage(1); });
    AcSelectExcelFile = make(QStringLiteral("选择(&S)..."), "AcSelectExcelFile", &TFmBatchImportWizard::SelectExcelFile);
    AcExcelFileAnasys = make(kNextCaption, "AcExcelFileAnasys", &TFmBatchImportWizard::AnalyseFile);
    AcFdAlign = make(kNextCaption, "AcFdAlign", &TFmBatchImportWizard::AlignFields);
    AcRsToCellset = make(kNextCaption, "AcRsToCellset", &TFmBatchImportWizard::RowsToCellset);
    AcCellsetSave = make(QStringLiteral("完成(&F)"), "AcCellsetSave", &TFmBatchImportWizard::FinishWizard);
    // The position in this list is the page's index: entry 0 leaves the welcome page and entry 4
    // finishes on the preview. A page added or moved needs its action at the same position.
    pageActions_ = {AcSelectDs, AcExcelFileAnasys, AcFdAlign, AcRsToCellset, AcCellsetSave};
}

// Appends a page with one label per text, the first in bold as the heading, and returns the page's
// layout through the reference so that the caller can add its widgets below.
QWidget* TFmBatchImportWizard::AddPage(const QStringList& texts, QVBoxLayout*& layout)
{
    auto* page = new QWidget(NbWizard);
    layout = new QVBoxLayout(page);
    for (int i = 0; i < texts.size(); ++i) {
        auto* label = new QLabel(texts[i], page);
        label->setWordWrap(true);
        if (i == 0) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
        layout->addWidget(label);
    }
    NbWizard->addWidget(page);
    return page;
}

void TFmBatchImportWizard::BuildWelcomePage()
{
    QVBoxLayout* layout = nullptr;
    AddPage({QStringLiteral("欢迎使用“批量数据导入”向导"), QStringLiteral("该向导帮助你大批量导入数据,减少数据录入的工作量"),
             QStringLiteral("要继续,请单击下一步")},
            layout);
    layout->addStretch(1);
}

void TFmBatchImportWizard::BuildSourcePage(const QString& heading)
{
    QVBoxLayout* layout = nullptr;
    QWidget* page = AddPage({heading, QStringLiteral("数据源为 Microsoft Office Excel 文件")}, layout);
    auto* row = new QHBoxLayout;
    EFileName = new QLineEdit(page);
    EFileName->setObjectName(QStringLiteral("EFileName"));
    BtSelectFile = new QPushButton(AcSelectExcelFile->text(), page);
    BtSelectFile->setObjectName(QStringLiteral("BtSelectFile"));
    // The button triggers the action instead of calling the method, so both ways run through the
    // same guard.
    connect(BtSelectFile, &QPushButton::clicked, AcSelectExcelFile, &QAction::trigger);
    row->addWidget(EFileName, 1);
    row->addWidget(BtSelectFile);
    layout->addLayout(row);
    layout->addStretch(1);
}

void TFmBatchImportWizard::BuildSheetPage()
{
    QVBoxLayout* layout = nullptr;
    QWidget* page = AddPage({QStringLiteral("电子表格文件含有一个以上的工作表,选择合适工作表")}, layout);
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("工作表"), page));
    Esheets = new QListWidget(page);
    Esheets->setObjectName(QStringLiteral("Esheets"));
    Esheets->setMaximumWidth(160);
    left->addWidget(Esheets, 1);
    row->addLayout(left);
    DBGrid1 = new QTableWidget(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    row->addWidget(DBGrid1, 1);
    layout->addLayout(row, 1);
    // The signal follows the current row, so the preview changes with the keyboard as well as with
    // the mouse.
    connect(Esheets, &QListWidget::currentRowChanged, this, [this] {
        GuardedRun(lcBasic(), [&] {
            PreviewSheet();
        });
    });
}

void TFmBatchImportWizard::BuildFieldPage()
{
    AddPage({QStringLiteral("选择合适字段对应信息")}, fieldLayout_);
    // Index 3 is the page that AddPage has just appended, which holds as long as three pages are
    // built before this one.
    ValueListEditor1 = new QTableWidget(0, 2, NbWizard->widget(3));
    ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("源字段"), QStringLiteral("目标字段")});
    ValueListEditor1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ValueListEditor1->verticalHeader()->hide();
    fieldLayout_->addWidget(ValueListEditor1, 1);
}

void TFmBatchImportWizard::BuildPreviewPage()
{
    QVBoxLayout* layout = nullptr;
    QWidget* page = AddPage({QStringLiteral("数据导入预览"),
                             QStringLiteral("你已获得全部需要导入数据的信息,点击完成将进行数据导入")},
                            layout);
    CellView1 = new TCellView(page);
    CellView1->setObjectName(QStringLiteral("CellView1"));
    CellView1->setShowGrid(true);
    CellView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(CellView1, 1);
    // The view gets an adapter and not the wizard itself, which does not implement IViewWindow.
    viewWindow_ = std::make_shared<TImportWizardViewWindow>(this);
    CellView1->SetViewWindow(std::dynamic_pointer_cast<IViewWindow>(viewWindow_));
    CellView1->SetImageProvider(query<IImageListManager>(GetProgram()));
}

void TFmBatchImportWizard::BuildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    BtBack = new QPushButton(acBack->text(), this);
    BtBack->setObjectName(QStringLiteral("BtBack"));
    connect(BtBack, &QPushButton::clicked, acBack, &QAction::trigger);
    // Carries the action's enabled state over to the button, so ShowPage has to set the action
    // alone.
    connect(acBack, &QAction::changed, BtBack, [this] { BtBack->setEnabled(acBack->isEnabled()); });
    BtNext = new QPushButton(kNextCaption, this);
    BtNext->setObjectName(QStringLiteral("BtNext"));
    BtNext->setDefault(true);
    // The action is looked up at the click, not bound here, because ShowPage changes nextAction_
    // with the page.
    connect(BtNext, &QPushButton::clicked, this, [this] {
        if (nextAction_)
            nextAction_->trigger();
    });
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    connect(BtCancel, &QPushButton::clicked, this, &TFmBatchImportWizard::reject);
    row->addWidget(BtBack);
    row->addWidget(BtNext);
    row->addWidget(BtCancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

int TFmBatchImportWizard::CurrentPage() const
{
    return NbWizard->currentIndex();
}

// Switches the page and, with it, what BtNext does and says, for example "完成(&F)" on page 4. A
// page outside 0 to 4 changes nothing. The method checks no input; that is up to the step that
// calls it.
void TFmBatchImportWizard::ShowPage(int page)
{
    if (page < 0 || page >= pageActions_.size())
        return;
    NbWizard->setCurrentIndex(page);
    nextAction_ = pageActions_[page];
    BtNext->setText(nextAction_->text());
    acBack->setEnabled(page > 0);
}

void TFmBatchImportWizard::ShowBalloon(QWidget* control, const QString& title, const QString& text)
{
    if (auto program = GetProgram())
        program->ShowControlBalloon(control, title, text);
}

// ---- The steps ------------------------------------------------------------------------

void TFmBatchImportWizard::SelectExcelFile()
{
    // Preselects the Excel filter although "所有文件" stands first in the list. The text must match
    // its entry in the filter list exactly.
    QString selected = QStringLiteral("Microsoft Office Excel 文件(*.xls)");
    const QString name = QFileDialog::getOpenFileName(
        this, QString(), EFileName->text(), QStringLiteral("所有文件(*.*);;Microsoft Office Excel 文件(*.xls)"), &selected);
    // A cancelled file dialog returns an empty name, and the file chosen earlier then stays.
    if (!name.isEmpty())
        EFileName->setText(name);
}

void TFmBatchImportWizard::AnalyseFile()
{
    const QString name = EFileName->text().trimmed();
    // isFile() is false for a folder as well as for a missing path, so both get the second
    // balloon.
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        if (name.isEmpty())
            ShowBalloon(EFileName, QStringLiteral("请选择数据源文件"),
                        QStringLiteral("请选择数据源文件,点击 选择 按钮选择合适的数据源文件"));
        else
            ShowBalloon(EFileName, QStringLiteral("数据源文件不存在"),
                        QStringLiteral("请确认数据源文件正确,点击 选择 按钮选择合适的数据源文件"));
        return;
    }
    // The previous workbook is closed before the new one is opened. If opening then fails,
    // workbook_ stays null, and PreviewSheet and AlignFields both test for that.
    CloseWorkbook();
    auto workbook = std::make_unique<TXlsWorkbook>();
    QString error;
    if (!workbook->Open(name, &error)) {
        qCWarning(lcBasic()) << "TFmBatchImportWizard: cannot open" << name << error;
        ShowBalloon(EFileName, QStringLiteral("无效的Excel文件"), QStringLiteral("无效的Excel文件"));
        return;
    }
    workbook_ = std::move(workbook);
    // Filling the list would otherwise emit currentRowChanged and preview a sheet nobody chose.
    // Row -1 leaves the choice open, so AlignFields insists that the user picks a sheet.
    Esheets->blockSignals(true);
    Esheets->clear();
    Esheets->addItems(workbook_->SheetNames());
    Esheets->setCurrentRow(-1);
    Esheets->blockSignals(false);
    DBGrid1->clear();
    DBGrid1->setRowCount(0);
    DBGrid1->setColumnCount(0);
    ShowPage(2);
}

void TFmBatchImportWizard::PreviewSheet()
{
    QListWidgetItem* item = Esheets->currentItem();
    TXlsSheet sheet;
    // A limit of 20 is passed for the preview. With no sheet chosen or no workbook open nothing is
    // read, and the empty sheet clears the grid below.
    if (item && workbook_ && !workbook_->ReadSheet(item->text(), sheet, 20)) {
        // Drops whatever a failed read may have left in the sheet, so that no partial preview
        // appears.
        sheet = TXlsSheet();
        ShowBalloon(Esheets, QStringLiteral("无效的Excel文件"), QStringLiteral("无效的Excel文件"));
    }
    DBGrid1->clear();
    DBGrid1->setColumnCount(static_cast<int>(sheet.Titles.size()));
    DBGrid1->setRowCount(static_cast<int>(sheet.Rows.size()));
    DBGrid1->setHorizontalHeaderLabels(sheet.Titles);
    for (int r = 0; r < sheet.Rows.size(); ++r)
        for (int c = 0; c < sheet.Rows[r].size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(sheet.Rows[r][c].toString()));
}

void TFmBatchImportWizard::AlignFields()
{
    QListWidgetItem* item = Esheets->currentItem();
    TXlsSheet titles;
    if (!item || !workbook_) {
        ShowBalloon(Esheets, QStringLiteral("请选择工作表"), QStringLiteral("请选择工作表"));
        return;
    }
    // Just the titles are needed to match the columns, hence the limit of 0.
    if (!workbook_->ReadSheet(item->text(), titles, 0)) {
        ShowBalloon(Esheets, QStringLiteral("无效的Excel文件"), QStringLiteral("无效的Excel文件"));
        return;
    }
    // Kept for the next step: RowsToCellset reads this sheet again, and Mapping turns the chosen
    // titles into positions in sources_. Both are set only after the read has succeeded, so a
    // failure leaves the earlier values.
    sheet_ = item->text();
    sources_ = titles.Titles;
    SourcesRead(sources_);
    const auto row = NewRow();
    const int n = row->TargetCount();
    // Going through 0 rows removes the combo boxes of an earlier visit, so choices made before
    // stepping back are not kept.
    ValueListEditor1->setRowCount(0);
    ValueListEditor1->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const QString caption = row->TargetCaption(i);
        auto* key = new QTableWidgetItem(caption);
        key->setFlags(Qt::ItemIsEnabled);
        ValueListEditor1->setItem(i, 0, key);
        auto* choice = new QComboBox(ValueListEditor1);
        // The blank first entry stands for "no source column"; Mapping turns it into -1.
        choice->addItem(QString());
        choice->addItems(sources_);
        for (int s = 0; s < sources_.size(); ++s)
            if (sources_[s].compare(caption, Qt::CaseInsensitive) == 0) {
                // The blank entry shifts the titles by one. With the titles 编号 and 名称, the target
                // 名称 matches at s = 1 and selects entry 2. Case is ignored and the first match
                // wins; without a match the blank entry stays selected.
                choice->setCurrentIndex(s + 1);
                break;
            }
        ValueListEditor1->setCellWidget(i, 1, choice);
    }
    ShowPage(3);
}

// Gives one number per target, in the order of the table's rows: the position of its source
// column, or -1 if none was chosen. With the sources 编号, 名称 and 电话, the choices 名称, blank and 编号
// give 1, -1, 0.
QList<int> TFmBatchImportWizard::Mapping() const
{
    QList<int> mapping;
    for (int i = 0; i < ValueListEditor1->rowCount(); ++i) {
        auto* choice = qobject_cast<QComboBox*>(ValueListEditor1->cellWidget(i, 1));
        const QString name = choice ? choice->currentText() : QString();
        mapping << (name.isEmpty() ? -1 : static_cast<int>(sources_.indexOf(name)));
    }
    return mapping;
}

void TFmBatchImportWizard::RowsToCellset()
{
    // Nothing is read and the page stays until the matching passes.
    if (!CheckMatching())
        return;
    // The rows are read through a workbook of their own, closed once read.
    TXlsSheet sheet;
    {
        TXlsWorkbook rows;
        QString error;
        // The sheet is read only if the file opened, and either failure ends in the same balloon.
        // The path is trimmed as in AnalyseFile, so both steps open the same name.
        if (!rows.Open(EFileName->text().trimmed(), &error) || !rows.ReadSheet(sheet_, sheet, -1, &error)) {
            qCWarning(lcBasic()) << "TFmBatchImportWizard: cannot read" << sheet_ << error;
            ShowBalloon(EFileName, QStringLiteral("无效的Excel文件"), QStringLiteral("无效的Excel文件"));
            return;
        }
    }
    // The user may have come back from the preview, so an older collection can still be on show.
    // It is taken out of the view first, then released, and only then replaced.
    CellView1->SetCellSet(nullptr);
    if (collection_)
        collection_->ReleaseItems();
    collection_ = ReadCollection(sheet, Mapping());
    CellView1->SetCellSet(query<ICellSet>(collection_));
    ShowPage(4);
}

void TFmBatchImportWizard::FinishWizard()
{
    // The import has not begun yet; the workbook is closed first because the rows are already in
    // collection_.
    CloseWorkbook();
    accept();
}

void TFmBatchImportWizard::CloseWorkbook()
{
    workbook_.reset();
}

// The cancel button and the Esc key both end up here. Any answer but OK returns before anything is
// closed, so the wizard goes on with its workbook still open.
void TFmBatchImportWizard::reject()
{
    GuardedRun(lcBasic(), [&] {
        if (ProgramMessageBox(QStringLiteral("确认取消本次数据导入?"), QStringLiteral("数据导入"),
                              MsgBox::OKCancel | MsgBox::IconQuestion) != MsgBox::IdOK)
            return;
        CloseWorkbook();
        QDialog::reject();
    });
}

// Builds the closing text: a line with the counts, one line for each column whose texts were cut,
// and possibly a hint about required targets without a source.
QString TFmBatchImportWizard::ClosingMessage(TImportCollection& collection)
{
    QStringList lines{QStringLiteral("导入完成:已导入%1条记录,%2条记录不能导入,已跳过。")
                          .arg(collection.StoredCount())
                          .arg(collection.SkippedCount())};
    // The three texts go into one arg() call, which replaces the places in a single pass; a
    // caption that itself contains "%3" is therefore left as it is.
    for (const TImportCollection::TCut& cut : collection.Cuts())
        lines << QStringLiteral("%1条记录的%2超过%3个字符,超出的部分已截去。")
                     .arg(QString::number(cut.Rows), cut.Caption, QString::number(cut.Width));
    // The hint appears only when no record was stored and at least one was skipped. With 0 stored,
    // 12 skipped and 编号 and 名称 unmatched, it names “编号”、“名称”; with a single record stored it is
    // left out.
    const QStringList unmapped = collection.UnmappedRequired();
    if (collection.StoredCount() == 0 && collection.SkippedCount() > 0 && !unmapped.isEmpty())
        lines << QStringLiteral("没有为目标字段“%1”选择源字段,所有记录都不能导入。")
                     .arg(unmapped.join(QStringLiteral("”、“")));
    return lines.join(QStringLiteral("\r\n"));
}

HResult TFmBatchImportWizard::Run(TFmBatchImportWizard& wizard)
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        // Cancelling, or a wizard that ends without a collection, gives S_FALSE and no message, so
        // the caller can tell it from a failure.
        if (wizard.exec() != QDialog::Accepted || !wizard.Collection())
            return S_FALSE;
        auto collection = wizard.Collection();
        // The rows are stored here, after the dialog has closed. S_OK and E_FAIL each bring their
        // own message; another result is returned to the caller silently.
        const HResult r = collection->ImportRows();
        if (r == S_OK)
            ProgramMessageBox(ClosingMessage(*collection), QStringLiteral("数据导入"), MsgBox::IconInformation);
        else if (r == E_FAIL)
            ProgramMessageBox(QStringLiteral("数据导入失败,没有导入任何记录。"), QStringLiteral("数据导入"),
                              MsgBox::IconWarning);
        return r;
    });
}

#include "moc_FmBatchImportWizard.cpp"
