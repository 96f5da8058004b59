/*
 * Lets the user build an ordered list of approvers and turns it into a flow. The list lives in
 * handlers_: the editing commands change it and then call Refill, which rebuilds the visible rows
 * from it, so that row numbers and indexes stay equal. Confirm only checks and closes the dialog;
 * BuildFlowXML makes the XML from the same list in a separate call. SetAccountBook and SetRequest
 * have to come before the commands that use them, since picking link men needs the book and
 * loading a recent flow needs the request.
 */
#include "data/FmDesignFlow.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QXmlStreamWriter>

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "data/DataLog.h"
#include "data/LinkManInterfaces.h"
#include "data/RaveltoRequest.h"

namespace {

QString LinkManName(const Ref<IInterface>& linkMan)
{
    auto element = query<IElement>(linkMan);
    return element ? element->GetCaption() : QString();
}

QString LinkManOrganName(const Ref<IInterface>& linkMan)
{
    auto man = query<ILinkManElement>(linkMan);
    auto organ = man ? man->GetOrgan() : nullptr;
    return organ ? organ->GetOrganName() : QString();
}

} // namespace

TFmDesignFlow::TFmDesignFlow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("设定审批流程"));
    resize(539, 385);
    main_ = new QVBoxLayout(this);
    // The handler area is built first because its three flow buttons are looked up as buttons_[0]
    // to buttons_[2]; a button added to that list earlier would shift them.
    BuildHandlerArea();
    BuildFlowTypeArea();
    BuildButtonArea();
    // "上报批复...": a command of the dialog that nothing carries out yet; it
    // stands, greyed, on the dialog's menu.
    auto* report = new QAction(QStringLiteral("上报批复..."), this);
    report->setObjectName(QStringLiteral("AcReport"));
    report->setEnabled(false);
    addAction(report);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TFmDesignFlow::BuildHandlerArea()
{
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* row = new QHBoxLayout(page);
    employees_ = new QListWidget(page);
    employees_->setObjectName(QStringLiteral("EEmployeeList"));
    row->addWidget(employees_, 1);
    side_ = new QVBoxLayout;
    // The three flow buttons get no command here because LoadRecentFlow takes an argument, which
    // the member pointer of AddButton cannot carry; the loop below connects them by index.
    AddButton(QStringLiteral("审批流程1"), nullptr);
    AddButton(QStringLiteral("审批流程2"), nullptr);
    AddButton(QStringLiteral("审批流程3"), nullptr);
    AddButton(QStringLiteral("插入审批人"), &TFmDesignFlow::InsertHandlers);
    AddButton(QStringLiteral("删除审批人"), &TFmDesignFlow::DeleteHandler);
    AddButton(QStringLiteral("清空流程"), &TFmDesignFlow::ClearFlow);
    AddButton(QStringLiteral("向上"), &TFmDesignFlow::MoveUp);
    AddButton(QStringLiteral("向下"), &TFmDesignFlow::MoveDown);
    for (int i = 0; i < 3; ++i)
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { LoadRecentFlow(i); });
    side_->addStretch();
    row->addLayout(side_);
    tabs->addTab(page, QStringLiteral("设定审批流程"));
    main_->addWidget(tabs, 1);
}

void TFmDesignFlow::BuildFlowTypeArea()
{
    auto* box = new QGroupBox(QStringLiteral("设置为默认流程"), this);
    box->setObjectName(QStringLiteral("EFlowType"));
    auto* row = new QHBoxLayout(box);
    flowType_ = new QButtonGroup(box);
    const QStringList items{QStringLiteral("审批流程1"), QStringLiteral("审批流程2"), QStringLiteral("审批流程3"),
                            QStringLiteral("自定义")};
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        // The button's id is its index, so checkedId gives the flow type directly: 0 to 2 for the
        // default flows and 3 for custom.
        flowType_->addButton(radio, i);
        row->addWidget(radio);
    }
    flowType_->button(3)->setChecked(true);
    main_->addWidget(box);
}

void TFmDesignFlow::BuildButtonArea()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BtOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    buttons_ << ok << cancel;
    main_->addLayout(row);
}

QPushButton* TFmDesignFlow::AddButton(const QString& caption, void (TFmDesignFlow::*command)())
{
    auto* button = new QPushButton(caption, this);
    side_->addWidget(button);
    buttons_ << button;
    if (command)
        connect(button, &QPushButton::clicked, this, [this, command] {
            GuardedRun(lcData(), [&] {
                (this->*command)();
            });
        });
    return button;
}

QPushButton* TFmDesignFlow::Button(const QString& caption) const
{
    for (auto* button : buttons_)
        if (button->text() == caption)
            return button;
    return nullptr;
}

int TFmDesignFlow::GetFlowType() const
{
    return flowType_->checkedId();
}

void TFmDesignFlow::SetFlowType(int type)
{
    // An id outside 0 to 3 has no button and leaves the choice as it is.
    if (auto* button = flowType_->button(type))
        button->setChecked(true);
}

QString TFmDesignFlow::HandlerText(int index, const Ref<IInterface>& linkMan)
{
    // Positions count from 1 and are padded to two characters, so index 0 starts with a space and
    // "1.". Both names go in through one arg call, so a percent sign in the first is not taken for
    // the second's placeholder.
    return QStringLiteral("%1. %2 %3").arg(index + 1, 2).arg(LinkManName(linkMan), LinkManOrganName(linkMan));
}

void TFmDesignFlow::Refill(int selected)
{
    employees_->clear();
    for (int i = 0; i < handlers_.size(); ++i) {
        auto* item = new QListWidgetItem(HandlerText(i, handlers_[i]), employees_);
        item->setSizeHint(QSize(0, 28));
    }
    employees_->setCurrentRow(selected);
}

void TFmDesignFlow::Balloon(const QString& title, const QString& text)
{
    if (auto program = GetProgram())
        program->ShowControlBalloon(employees_, title, text);
}

// ---- Commands -----------------------------------------------------------------------------------

void TFmDesignFlow::InsertLinkMen(const QList<Ref<IInterface>>& linkMen)
{
    const int selected = employees_->currentRow();
    // Insertion goes before the selected row, and at++ keeps the picked order: with A, B, C and B
    // selected, adding X and Y gives A, X, Y, B, C. The row number stays selected, so the mark is
    // then on X.
    int at = selected >= 0 && selected < handlers_.size() ? selected : handlers_.size();
    for (const auto& man : linkMen)
        if (query<ILinkManElement>(man))
            handlers_.insert(at++, man);
    Refill(selected);
}

void TFmDesignFlow::InsertHandlers()
{
    auto book = query<IOrvikAccountBookElement>(book_);
    auto program = GetProgram();
    if (!book || !program)
        return;
    Ref<IInterface> source;
    book->GetSyntax(GUIDToString(LinkManRegisterIID), source);
    Ref<IInterfaceList> picked;
    if (program->SelectElements(source, QString(), picked) != S_OK || !picked)
        return;
    QList<Ref<IInterface>> men;
    for (int i = 0; i < picked->Count(); ++i)
        men << picked->Get(i);
    InsertLinkMen(men);
}

void TFmDesignFlow::DeleteHandler()
{
    const int k = employees_->currentRow();
    if (k < 0 || k >= handlers_.size())
        return;
    handlers_.removeAt(k);
    // The selection stays at the same position or moves to the new last row. Deleting the only
    // handler gives qMin(0, -1) = -1, so nothing is selected.
    Refill(qMin(k, int(handlers_.size()) - 1));
}

void TFmDesignFlow::ClearFlow()
{
    handlers_.clear();
    Refill(-1);
}

void TFmDesignFlow::MoveUp()
{
    const int k = employees_->currentRow();
    if (k <= 0 || k >= handlers_.size())
        return;
    handlers_.swapItemsAt(k, k - 1);
    Refill(k - 1);
}

void TFmDesignFlow::MoveDown()
{
    const int k = employees_->currentRow();
    if (k < 0 || k >= handlers_.size() - 1)
        return;
    handlers_.swapItemsAt(k, k + 1);
    Refill(k + 1);
}

void TFmDesignFlow::LoadRecentFlow(int flowType)
{
    // The list is emptied before the search, so when no earlier flow of this type is found the
    // user gets an empty list, not the old one.
    handlers_.clear();
    Ref<IApprovalProcess> process;
    if (request_ && request_->FindLatestFlow(flowType, process) == S_OK && process)
        if (auto steps = process->GetSteps())
            for (int i = 0; i < steps->Count(); ++i)
                if (auto step = query<IFlowRow>(steps->Get(i)))
                    if (auto man = step->GetLinkMan())
                        handlers_ << man;
    Refill(-1);
}

void TFmDesignFlow::Confirm()
{
    GuardedRun(lcData(), [&] {
        // Asked at this point because a flow may have been set while the dialog was open. The
        // dialog then stays open and shows a balloon.
        if (request_ && request_->HasFlow()) {
            Balloon(QStringLiteral("无法设定审批流程"), QStringLiteral("系统发现已设定审批流程"));
            return;
        }
        if (handlers_.isEmpty()) {
            Balloon(QStringLiteral("无效的审批流程"), QStringLiteral("请设定设定审批流程"));
            return;
        }
        accept();
    });
}

void TFmDesignFlow::BuildFlowXML(TFlowDesign& design) const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("Flow"));
    QStringList captions;
    int n = 0;
    for (const auto& man : handlers_) {
        auto id = query<IUniqueObject>(man);
        // n counts only the handlers written, not the loop position, so a skipped entry leaves no
        // gap in Index.
        if (!query<ILinkManElement>(man) || !id)
            continue;
        // Each call makes new step ids, so two calls on the same list give different flows;
        // FirstStep and FlowXML belong together only when they come from the same call.
        const QUuid step = NewGUID();
        writer.writeEmptyElement(QStringLiteral("Step"));
        writer.writeAttribute(QStringLiteral("IID"), GUIDToString(step));
        writer.writeAttribute(QStringLiteral("Index"), QString::number(n));
        writer.writeAttribute(QStringLiteral("LinkManIID"), GUIDToString(id->GetIID()));
        writer.writeAttribute(QStringLiteral("LinkManName"), LinkManName(man));
        // Only the first step written sets these two. With no handlers they keep the caller's
        // values and FlowXML is an empty Flow element. FlowType is not touched by this method.
        if (n == 0) {
            design.FirstStep = step;
            design.FirstHandler = id->GetIID();
        }
        captions << QStringLiteral("%1[%2]").arg(LinkManName(man), LinkManOrganName(man));
        ++n;
    }
    writer.writeEndElement();
    design.FlowXML = xml;
    design.Caption = captions.join(QStringLiteral("->"));
}

#include "moc_FmDesignFlow.cpp"
