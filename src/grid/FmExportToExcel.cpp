/*
 * Asks for the target file, the rows and the sheet size of an export and checks the answers; it
 * writes no data itself. Name, folder and row count are to be set before the dialog is shown, and
 * the getters give the choices once it is accepted. The controls hold these choices, apart from
 * the row count in rowCount_, and Recount derives the sheet count from both. Next accepts only
 * after ValidateInput has found no problem and, if the file exists, after a trial opening and the
 * user's consent to overwrite it.
 */
#include "grid/FmExportToExcel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Program.h"
#include "grid/GridLog.h"

// Refusing the slash and the backslash keeps the name to one path component. A name of blanks
// alone fails too.
bool IsValidFileName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name)
        if (QStringLiteral("\"*/:<>?\\|").contains(c))
            return false;
    return true;
}

TFmExportToExcel::TFmExportToExcel(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("数据导出向导"));
    auto* band = new QLabel(QStringLiteral("<b>选择导出文件信息</b><br>保存为 Microsoft Office Xml 电子表格文件"), this);
    band->setStyleSheet(QStringLiteral("background: white; padding: 6px;"));
    // Each build method appends to this layout, so the order of the calls is the order on the page
    // from top to bottom.
    auto* page = new QVBoxLayout(this);
    page->addWidget(band);
    BuildFileArea(page);
    BuildRangeArea(page);
    BuildButtons(page);
}

// The file: its name (or "选择(&S)..."), its folder, and what follows the export.
void TFmExportToExcel::BuildFileArea(QVBoxLayout* page)
{
    EFileName = new QLineEdit(this);
    auto* pick = new QPushButton(QStringLiteral("选择(&S)..."), this);
    EFilePath = new QLineEdit(this);
    // The desktop's file manager and spreadsheet program stand in for
    // Windows Explorer and Microsoft Excel.
    ELoc = new QCheckBox(QStringLiteral("导出后在文件管理器中打开所在文件夹"), this);
    ESaveAndOpen = new QCheckBox(QStringLiteral("导出后用电子表格程序打开"), this);
    ESaveAndOpen->setChecked(true);
    auto* form = new QFormLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(EFileName, 1);
    nameRow->addWidget(pick);
    form->addRow(QStringLiteral("文件名称"), nameRow);
    form->addRow(QStringLiteral("文件路径"), EFilePath);
    page->addLayout(form);
    page->addWidget(ELoc);
    page->addWidget(ESaveAndOpen);
    connect(pick, &QPushButton::clicked, this, &TFmExportToExcel::PickFile);
}

// The rows: all of them or a range, and how many go on one sheet (the
// number of sheets follows).
void TFmExportToExcel::BuildRangeArea(QVBoxLayout* page)
{
    EAll = new QRadioButton(QStringLiteral("所有数据"), this);
    ERange = new QRadioButton(QStringLiteral("特定范围"), this);
    EAll->setChecked(true);
    EFrom = new QSpinBox(this);
    EFrom->setRange(1, 65535);
    EFrom->setValue(1);
    EToo = new QSpinBox(this);
    // The range has to be set first: a QSpinBox starts with 0 to 99 and would cut the 100 below to
    // 99.
    EToo->setRange(1, 65535);
    EToo->setValue(100);
    ENumPerPage = new QSpinBox(this);
    ENumPerPage->setRange(1, 65535);
    ENumPerPage->setValue(65535);
    EpageCnt = new QLineEdit(QStringLiteral("1"), this);
    EpageCnt->setReadOnly(true);
    auto* range = new QHBoxLayout;
    range->addWidget(EAll);
    range->addWidget(ERange);
    range->addWidget(EFrom);
    range->addWidget(EToo);
    auto* pages = new QHBoxLayout;
    pages->addWidget(new QLabel(QStringLiteral("分页"), this));
    pages->addWidget(ENumPerPage);
    pages->addWidget(new QLabel(QStringLiteral("条记录,共"), this));
    pages->addWidget(EpageCnt);
    pages->addWidget(new QLabel(QStringLiteral("页"), this));
    page->addLayout(range);
    page->addLayout(pages);
    // Hidden by hand to match EAll, which was checked before its signal had a receiver.
    EFrom->setVisible(false);
    EToo->setVisible(false);
    for (QRadioButton* b : {EAll, ERange})
        connect(b, &QRadioButton::toggled, this, [this] {
            // A switch toggles both buttons and runs this twice; it reads ERange itself and not
            // the signal's argument, so the last run leaves the right state.
            EFrom->setVisible(ERange->isChecked());
            EToo->setVisible(ERange->isChecked());
            Recount();
        });
    for (QSpinBox* s : {EFrom, EToo, ENumPerPage})
        connect(s, &QSpinBox::valueChanged, this, &TFmExportToExcel::Recount);
}

// "< 上一步(&B)" (there is no earlier page), "下一步(&N)", "取消".
void TFmExportToExcel::BuildButtons(QVBoxLayout* page)
{
    BtBack = new QPushButton(QStringLiteral("< 上一步(&B)"), this);
    BtBack->setEnabled(false);
    BtNext = new QPushButton(QStringLiteral("下一步(&N)"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtBack);
    buttons->addWidget(BtNext);
    buttons->addWidget(BtCancel);
    page->addLayout(buttons);
    connect(BtNext, &QPushButton::clicked, this, &TFmExportToExcel::Next);
    connect(BtCancel, &QPushButton::clicked, this, &TFmExportToExcel::CancelAsked);
}

void TFmExportToExcel::SetFileName(const QString& name)
{
    EFileName->setText(name);
}

void TFmExportToExcel::SetFilePath(const QString& path)
{
    EFilePath->setText(path);
}

void TFmExportToExcel::SetRowCount(int count)
{
    rowCount_ = qMax(0, count);
    Recount();
}

QString TFmExportToExcel::GetFileName() const
{
    // QDir puts the separator in only where it is missing, so a folder with or without a final
    // slash gives the same name. No extension is added.
    return QDir(EFilePath->text()).filePath(EFileName->text());
}

bool TFmExportToExcel::AllRows() const
{
    return EAll->isChecked();
}

int TFmExportToExcel::From() const
{
    return EFrom->value();
}

int TFmExportToExcel::To() const
{
    return EToo->value();
}

int TFmExportToExcel::RowsPerSheet() const
{
    return qMax(1, ENumPerPage->value());
}

bool TFmExportToExcel::OpenAfter() const
{
    return ESaveAndOpen->isChecked();
}

bool TFmExportToExcel::LocateAfter() const
{
    return ELoc->isChecked();
}

int TFmExportToExcel::SheetCount() const
{
    // A range counts both ends, so 1 to 100 is 100 rows; a reversed one counts as 0 until
    // ValidateInput refuses it.
    const qint64 rows = AllRows() ? rowCount_ : qMax(0, To() - From() + 1);
    const qint64 per = RowsPerSheet();
    // Rounds up: 250 rows at 100 a sheet give 349 / 100 = 3 sheets, 200 rows give 2 and no rows
    // give 0. The 64-bit values keep the sum from overflowing near the top of int.
    return int((rows + per - 1) / per);
}

void TFmExportToExcel::Recount()
{
    EpageCnt->setText(QString::number(SheetCount()));
}

void TFmExportToExcel::PickFile()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), GetFileName(),
                                                        QStringLiteral("XML电子表格文件(*.XML);;所有文件(*.*)"));
    // The chooser returns an empty name on cancel; both edits then keep their text.
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    EFileName->setText(info.fileName());
    EFilePath->setText(info.absolutePath() + QLatin1Char('/'));
}

QString TFmExportToExcel::ValidateInput(QWidget** at)
{
    // The first problem found wins, in the order of name, folder and range. The control is written
    // only on failure, and a caller that does not need it may pass null. Next compares it with the
    // edits to choose a title.
    auto fail = [at](QWidget* control, const QString& text) {
        if (at)
            *at = control;
        return text;
    };
    if (!IsValidFileName(EFileName->text()))
        return fail(EFileName, QStringLiteral("无效文件名称，请检查文件名是否正确"));
    if (!QFileInfo(EFilePath->text()).isDir())
        return fail(EFilePath, QStringLiteral("无效路径，请检查路径是否正确"));
    if (ERange->isChecked() && To() < From())
        return fail(EToo, QStringLiteral("数据过小"));
    return QString();
}

void TFmExportToExcel::Next()
{
    GuardedRun(lcGrid(), [&] {
        QWidget* at = nullptr;
        const QString problem = ValidateInput(&at);
        auto program = GetProgram();
        if (!problem.isEmpty()) {
            QString title = QStringLiteral("无效数据");
            if (at == EFileName)
                title = QStringLiteral("无效文件名称");
            else if (at == EFilePath)
                title = QStringLiteral("无效路径");
            // Without a program no balloon appears, but the dialog still stays open.
            if (program)
                program->ShowControlBalloon(at, title, problem);
            return;
        }
        const QString fileName = GetFileName();
        if (!QFile::exists(fileName)) {
            accept();
            return;
        }
        // ReadWrite does not truncate, so the old content survives if the user declines to
        // overwrite below. The opening can fail for a read-only file or, on Windows, for one
        // locked by another program.
        QFile probe(fileName);
        if (!probe.open(QIODevice::ReadWrite)) {
            if (program)
                program->ShowControlBalloon(EFileName, QStringLiteral("不能创建该文件"),
                                            QStringLiteral("该文件名已存在，并且已被打开，不能创建文件"));
            return;
        }
        // Closed before the question and the export, which would otherwise meet this open handle.
        probe.close();
        // Declining leaves the dialog open for another name.
        if (ProgramMessageBox(QStringLiteral("该文件名已存在，确认覆盖!"), QStringLiteral("确认覆盖"),
                              MsgBox::OKCancel | MsgBox::IconQuestion) == MsgBox::IdOK)
            accept();
    });
}

void TFmExportToExcel::CancelAsked()
{
    // Only OK closes the dialog; any other answer keeps it open with its entries.
    if (ProgramMessageBox(QStringLiteral("确认取消本次数据导出?"), QStringLiteral("数据导出"),
                          MsgBox::OKCancel | MsgBox::IconQuestion) == MsgBox::IdOK)
        reject();
}

#include "moc_FmExportToExcel.cpp"
