/*
 * Edits one work process and the list of steps that may follow it. LoadFields keeps the process in
 * process_ and turns the stored id list into elements through its account book; AddWorkProcess
 * uses the same book to find the register to pick from. Picked steps go into the list box and
 * reach the process when SaveFields writes the list back, so leaving without saving drops them.
 */
#include "basic/FmWorkProcess.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/WorkProcessElement.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "grid/ElmentListEdit.h"
#include "product/TavAccountBookElement.h"

TFmWorkProcess::TFmWorkProcess() : TFmBaseElement(QStringLiteral("流程"), QStringLiteral("保存后,继续新增流程"))
{
    auto* grid = new QGridLayout;
    BuildNameArea(grid);
    BuildSuccessorArea(grid);
    Body()->addLayout(grid);
    BuildButtons();
}

void TFmWorkProcess::BuildNameArea(QGridLayout* grid)
{
    ESN = NewLineEdit("ESN");
    LSN = AddFieldRow(grid, 0, QStringLiteral("编码"), ESN, "LSN");
    EWorkProcessName = NewLineEdit("EWorkProcessName");
    LProductName = AddFieldRow(grid, 1, QStringLiteral("流程名称"), EWorkProcessName, "LProductName");
}

void TFmWorkProcess::BuildSuccessorArea(QGridLayout* grid)
{
    // The call fills in AcAddWorkProcess, which is null until then, so the connect has to follow
    // it. The name passed here is the action's; the button gets its own below.
    BtAddWorkProcess = NewActionButton(AcAddWorkProcess, "AcAddWorkProcess", QStringLiteral("下序流程+  "));
    BtAddWorkProcess->setObjectName(QStringLiteral("BtAddWorkProcess"));
    connect(AcAddWorkProcess, &QAction::triggered, this, [this] { AddWorkProcess(); });
    EWorkProcessList = new TElmentListEdit(this);
    EWorkProcessList->setObjectName(QStringLiteral("EWorkProcessList"));
    grid->addWidget(BtAddWorkProcess, 2, 0, Qt::AlignTop);
    grid->addWidget(EWorkProcessList, 2, 1);
    EComments = NewMemo("EComments");
    AddFieldRow(grid, 3, QStringLiteral("备注"), EComments);
}

void TFmWorkProcess::AddWorkProcess()
{
    GuardedRun(lcBasic(), [&] {
        auto program = GetProgram();
        auto book = process_ ? query<ISqlAccountBookElement>(process_->GetAccountBook()) : nullptr;
        Ref<IInterface> root;
        // Without a program, a process with an SQL account book or a register root there is
        // nothing to pick from, and the list stays as it is.
        if (!program || !book || book->GetSyntax(GUIDToString(TavRegisters::WorkProcesses), root) != S_OK || !root)
            return;
        Ref<IInterfaceList> picked;
        if (program->SelectElements(root, QString(), picked) != S_OK || !picked)
            return;
        // The picker returns plain interfaces, so those that are not work processes are left out.
        for (int i = 0; i < picked->Count(); ++i)
            if (query<IWorkProcessElement>(picked->Get(i)))
                EWorkProcessList->AddElement(picked->Get(i));
    });
}

bool TFmWorkProcess::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TWorkProcessElement>(element) != nullptr;
}

void TFmWorkProcess::LoadFields(const Ref<IInterface>& element)
{
    process_ = std::dynamic_pointer_cast<TWorkProcessElement>(element);
    if (!process_)
        return;
    const auto& f = process_->Fields();
    ESN->setText(f.SN);
    EWorkProcessName->setText(f.WorkProcessName);
    EWorkProcessList->Clear();
    // The resolver holds the book weakly, so it does not keep the book alive by itself. Once the
    // book is gone, or for another kind of book, it resolves an id to null.
    std::weak_ptr<IInterface> bookRef = process_->GetAccountBook();
    EWorkProcessList->LoadIIDListXML(f.NextAvableProcessXML, [bookRef](const QUuid& id) -> Ref<IInterface> {
        auto book = query<ITavAccountBookElement>(bookRef.lock());
        return book ? Ref<IInterface>(book->GetWorkProcess(id)) : nullptr;
    });
    EComments->setPlainText(process_->GetComments());
}

void TFmWorkProcess::SaveFields(const Ref<IInterface>& element)
{
    auto process = std::dynamic_pointer_cast<TWorkProcessElement>(element);
    if (!process)
        return;
    auto& f = process->Fields();
    f.SN = ESN->text();
    f.WorkProcessName = EWorkProcessName->text();
    // Captions and ids are both taken from the same list in one go, so the readable text and the
    // XML describe the same steps. LoadFields reads back the XML alone.
    f.NextAvableProcessTxt = EWorkProcessList->GetCaptionsText();
    f.NextAvableProcessXML = EWorkProcessList->Get_IIDListXML();
    process->SetComments(EComments->toPlainText());
}

bool TFmWorkProcess::CheckFields()
{
    const QString title = QStringLiteral("必录项");
    // Trimming serves the test only: a code of blanks is refused, but SaveFields stores the text
    // as typed. The message takes its field name from the caption, here "[编码]不能为空。".
    if (ESN->text().trimmed().isEmpty()) {
        RequireBalloon(ESN, title, QStringLiteral("[%1]不能为空。").arg(LSN->text()));
        return false;
    }
    if (EWorkProcessName->text().trimmed().isEmpty()) {
        RequireBalloon(EWorkProcessName, title, QStringLiteral("[%1]不能为空。").arg(LProductName->text()));
        return false;
    }
    return true;
}

#include "moc_FmWorkProcess.cpp"
