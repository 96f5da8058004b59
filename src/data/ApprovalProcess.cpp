/*
 * Presents one request's approval flow from its CFlow row. The select's columns are stored by
 * position, then the XML is parsed into steps on first need, and stepIID_ is matched against them
 * to find the due handler. The same stepIID_ may instead hold one of the end values, which the
 * status methods test before they look for a step. Whether the user may act is not taken from the
 * snapshot but asked from LFlowLog each time.
 */
#include "data/ApprovalProcess.h"

#include <QDomDocument>

#include "core/AccountBookElement.h"
#include "core/DateRanges.h"
#include "core/InterfaceList.h"
#include "core/OrvikDataView.h"
#include "data/DataLog.h"
#include "data/FlowChoices.h"
#include "data/FlowRow.h"
#include "data/RvAccountBookElement.h"
#include "data/SqlDialect.h"
#include "data/VoucherLog.h"

namespace {

// The two pieces fit only together: the head leaves a div and a strong open, GetHtml closes the
// strong, and the body closes that div and opens the second one, which GetHtml closes at the end.
const QString kFlowBlockHead = QStringLiteral(
    "<div style=\"POSITION: relative;background: #bbb;WIDTH: 648px; HEIGHT: 25px;top: 4px;left:4px;\"><strong>");
const QString kFlowBlockBody =
    QStringLiteral("</div><Div style=\"POSITION: relative;WIDTH: 648px; HEIGHT: 30px;top: 4px;left:4px;\">");

// A book that does not offer the SQL interface has no connection here; the statement builders then
// answer an empty string and IsWaitingFor answers false.
Ref<ISqlDataConn> ProcessConn(const Ref<IInterface>& book)
{
    auto sqlBook = query<ISqlAccountBookElement>(book);
    return sqlBook ? sqlBook->GetDataConn() : nullptr;
}

} // namespace

TApprovalProcess::TApprovalProcess() = default;
TApprovalProcess::~TApprovalProcess() = default;

Ref<IInterface> TApprovalProcess::QueryInterface(const InterfaceId& id)
{
    if (id.Is<ISynchronizationAble>()) {
        // The helper is made on the first request and kept, so later queries reach the same one.
        if (!readOp_)
            readOp_ = std::make_unique<TSQLReadAbleElementOp>(static_cast<IApprovalProcess*>(this));
        return Aggregate(readOp_.get());
    }
    return TUniqueElement::QueryInterface(id);
}

// ---- Reading -----------------------------------------------------------------------------------

Ref<IAccountBookSyntax> TApprovalProcess::GetAccountBookSyntax()
{
    // The element is its own syntax object, so this is a counted reference to itself.
    return std::dynamic_pointer_cast<IAccountBookSyntax>(SelfRef());
}

QString TApprovalProcess::GetSelectSql()
{
    auto conn = ProcessConn(book_);
    if (!conn)
        return QString();
    // One flow per request (a unique index holds it); a book that still has
    // two reads the first one stored, always the same.
    const QString id = conn->GuidToSql(GetIID());
    const QString server = QStringLiteral("Select top 1 VIID,EstablishTime,ModifiedTime,StepIID,FLowXML From CFlow Where VIID=%1 "
                                          "Order by EstablishTime,IID;")
                               .arg(id);
    // The first two dialects share the text with top 1; the last one needs LIMIT 1 at the end
    // instead.
    return PickSqlDialect(conn.get(), server, server,
                          QStringLiteral("Select VIID,EstablishTime,ModifiedTime,StepIID,FLowXML From CFlow Where VIID=%1 "
                                         "Order by EstablishTime,IID LIMIT 1;")
                              .arg(id));
}

QString TApprovalProcess::GetUnchangedSql()
{
    auto conn = ProcessConn(book_);
    if (!conn)
        return QString();
    // Counts the row only while it still carries the modification time that was loaded; a result
    // of 0 means it was changed or removed since.
    return QStringLiteral("select Count(1) From CFlow where VIID=%1  and  ModifiedTime=%2;")
        .arg(conn->GuidToSql(GetIID()), conn->DateTimeToSql(modifiedTime_));
}

const TRowColumns<TApprovalProcess>& TApprovalProcess::Columns()
{
    // The order here must match the column order in GetSelectSql, because SetFieldFromRow assigns
    // by position.
    static const TRowColumns<TApprovalProcess> columns = TRowColumns<TApprovalProcess>()
        .Identity("VIID")
        ("EstablishTime", &TApprovalProcess::establishTime_)
        ("ModifiedTime", &TApprovalProcess::modifiedTime_)
        ("StepIID", &TApprovalProcess::stepIID_)
        ("FLowXML", &TApprovalProcess::flowXml_);
    return columns;
}

void TApprovalProcess::SetFieldFromRow(int column, const QVariant& value)
{
    // A Null column keeps the field's default, and one non-Null column is enough to mark the
    // element as loaded.
    if (value.isNull())
        return;
    Columns().Set(*this, column, value);
    SetLoaded(true);
}

// ---- Steps -------------------------------------------------------------------------------------

void TApprovalProcess::LoadSteps()
{
    if (steps_)
        return;
    // The list is set before parsing, so XML that does not parse leaves an empty list that is not
    // tried again. flowXml_ must therefore be filled before anything asks for the steps.
    steps_ = std::make_shared<TInterfaceList>();
    QDomDocument doc;
    if (!doc.setContent(flowXml_))
        return;
    const QDomNodeList nodes = doc.elementsByTagName(QStringLiteral("Step"));
    // Steps keep their order in the XML; the Index attribute is stored but does not sort them. A
    // missing attribute leaves the row's own default.
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement node = nodes.at(i).toElement();
        auto row = std::make_shared<TFlowRow>(book_);
        if (node.hasAttribute(QStringLiteral("IID")))
            row->SetIID(QUuid(node.attribute(QStringLiteral("IID"))));
        if (node.hasAttribute(QStringLiteral("Index")))
            row->SetIndex(node.attribute(QStringLiteral("Index")).toInt());
        if (node.hasAttribute(QStringLiteral("LinkManIID")))
            row->SetLinkManIID(QUuid(node.attribute(QStringLiteral("LinkManIID"))));
        if (node.hasAttribute(QStringLiteral("LinkManName")))
            row->SetLinkManName(node.attribute(QStringLiteral("LinkManName")));
        steps_->Add(row);
    }
}

Ref<IInterfaceList> TApprovalProcess::GetSteps()
{
    LoadSteps();
    return steps_;
}

int TApprovalProcess::CurrentIndex()
{
    LoadSteps();
    if (stepIID_.isNull())
        return -1;
    // An end value such as Approved normally matches no step, so a finished flow gives -1 and has
    // no current, next or prior step.
    for (int i = 0; i < steps_->Count(); ++i)
        if (auto step = query<IFlowRow>(steps_->Get(i)); step && step->GetIID() == stepIID_)
            return i;
    return -1;
}

Ref<IFlowRow> TApprovalProcess::StepAt(int index)
{
    LoadSteps();
    return index >= 0 && index < steps_->Count() ? query<IFlowRow>(steps_->Get(index)) : nullptr;
}

Ref<IFlowRow> TApprovalProcess::GetCurrentStep()
{
    // The flag is separate from the pointer so that a search that found nothing is remembered too.
    if (!currentLooked_) {
        current_ = StepAt(CurrentIndex());
        currentLooked_ = true;
    }
    return current_;
}

Ref<IFlowRow> TApprovalProcess::GetNextStep()
{
    const int k = CurrentIndex();
    // With three steps and the second one due, k is 1: the next step is at 2 and the prior one at
    // 0. When the third is due, StepAt(3) is out of range and gives null.
    return k < 0 ? nullptr : StepAt(k + 1);
}

Ref<IFlowRow> TApprovalProcess::GetPriorStep()
{
    const int k = CurrentIndex();
    // Rejects both -1, no due step, and 0, the first step, which has nothing before it.
    return k < 1 ? nullptr : StepAt(k - 1);
}

// ---- State and texts ---------------------------------------------------------------------------

int TApprovalProcess::GetStatusCode()
{
    if (stepIID_ == FlowStepStatus::Approved)
        return 2;
    if (stepIID_ == FlowStepStatus::Rejected)
        return 3;
    if (stepIID_.isNull())
        return 0;
    // A returned flow also answers 1, like a running one; IsFinished is what tells them apart.
    return 1;
}

bool TApprovalProcess::IsFinished()
{
    return stepIID_ == FlowStepStatus::Approved || stepIID_ == FlowStepStatus::Rejected
        || stepIID_ == FlowStepStatus::Returned;
}

QString TApprovalProcess::GetStatusText()
{
    if (stepIID_ == FlowStepStatus::Approved)
        return QStringLiteral("通过");
    if (stepIID_ == FlowStepStatus::Rejected)
        return QStringLiteral("否决");
    if (stepIID_ == FlowStepStatus::Returned)
        return QStringLiteral("退回");
    // A step id that matches no step in the XML gives 无效 here, although GetBlockStatusHtml calls
    // the same flow in progress.
    auto step = stepIID_.isNull() ? nullptr : GetCurrentStep();
    return step ? QStringLiteral("进行中 ") + step->GetLinkManName() : QStringLiteral("无效");
}

QString TApprovalProcess::GetBlockStatusHtml()
{
    if (stepIID_ == FlowStepStatus::Approved)
        return QStringLiteral("<span Style=\"color: #008000;\">审批通过</span>");
    if (stepIID_ == FlowStepStatus::Rejected)
        return QStringLiteral("<span Style=\"color: #FF0000;\">审批否决</span>");
    if (stepIID_ == FlowStepStatus::Returned)
        return QStringLiteral("<span Style=\"color: #FF0000;\">审批退回</span>");
    if (stepIID_.isNull())
        return QStringLiteral("无效审批");
    return QStringLiteral("审批进行中");
}

QString TApprovalProcess::GetStatusHtml()
{
    if (stepIID_.isNull())
        return QStringLiteral("审批无效");
    // The code test catches approved and rejected flows; IsFinished is needed as well for a
    // returned one, whose code is 1.
    if (GetStatusCode() != 1 || IsFinished())
        return GetBlockStatusHtml();
    // This runs a query, so it comes last, once the flow is known to be running. Only a user with
    // an open turn gets the link.
    if (!IsCurrentUserHandler())
        return QStringLiteral("审批进行中");
    return GetHandleLink();
}

QString TApprovalProcess::GetHandleLink()
{
    // The title is left empty and the href becomes zuride:self.handlereq.
    return QStringLiteral("<a title=\"%1\" href=\"zuride:%2\"><Span class=\"btn\">%3</span></a>")
        .arg(QString(), QStringLiteral("self.handlereq"), QStringLiteral("审批处理..."));
}

QString TApprovalProcess::GetFlowPathText()
{
    LoadSteps();
    QStringList names;
    for (int i = 0; i < steps_->Count(); ++i) {
        auto step = query<IFlowRow>(steps_->Get(i));
        if (!step)
            continue;
        // Names come from the XML and go into markup, so they are escaped before the colour span
        // is put around them.
        const QString name = step->GetLinkManName().toHtmlEscaped();
        names << (step->GetIID() == stepIID_ ? QStringLiteral("<span style=\"color:#008080\">%1</span>").arg(name)
                                             : name);
    }
    return names.join(QStringLiteral("->"));
}

QString TApprovalProcess::GetHtml()
{
    // A finished flow stops the clock at its last modification: begun at 9:00 and approved at
    // 11:30, it shows two and a half hours whenever it is viewed. A running flow is measured up to
    // now.
    const QDateTime end = IsFinished() ? modifiedTime_ : QDateTime::currentDateTime();
    return kFlowBlockHead + QStringLiteral("审批流程:</strong> ") + GetBlockStatusHtml() + QStringLiteral("  ")
        + UserDateTimeText(establishTime_).toHtmlEscaped() + QStringLiteral("  审批耗时:")
        + FormatElapsedTime(establishTime_, end) + kFlowBlockBody + GetFlowPathText() + QStringLiteral("</div>");
}

HResult TApprovalProcess::GetInnerHtml(QString& text)
{
    return Guarded(lcData(), E_FAIL, [&] {
        text = GetHtml();
        return S_OK;
    });
}

// ---- Whose turn it is --------------------------------------------------------------------------

bool TApprovalProcess::IsWaitingFor(const Ref<IInterface>& book, const QUuid& request)
{
    return Guarded(lcData(), false, [&]() -> bool {
        auto orvik = query<IOrvikAccountBookElement>(book);
        auto account = orvik ? orvik->GetAccount() : nullptr;
        auto conn = ProcessConn(book);
        // A user without a link man cannot be due, so no query is made.
        if (!account || !conn || account->GetLinkManIID().isNull())
            return false;
        const QVariant n = conn->QueryValue(
            QStringLiteral("Select Count(1) From LFlowLog  where VIID=%1 and LinkManIID=%2 and Completed=%3 and DoStatus=%4;")
                .arg(conn->GuidToSql(request), conn->GuidToSql(account->GetLinkManIID()), conn->BoolToSql(false),
                     QString::number(FlowTurn::Open)));
        // A result that is not a number, such as an empty one, counts as not waiting.
        bool numeric = false;
        const qlonglong count = n.toLongLong(&numeric);
        return numeric && count > 0;
    });
}

bool TApprovalProcess::IsCurrentUserHandler()
{
    return IsWaitingFor(book_, GetIID());
}

QString ApprovalStateWord(const Ref<IApprovalProcess>& process)
{
    return process ? process->GetStatusText() : QStringLiteral("未处理");
}

std::optional<QHash<QUuid, QString>> ApprovalStateWords(const Ref<IInterface>& book, const QList<QUuid>& requests)
{
    auto requestBook = query<IRvAccountBookElement>(book);
    const auto processes = requestBook ? requestBook->GetApprovalProcesses(requests) : std::nullopt;
    // No value means the read failed, which differs from an empty table for a read that found no
    // flows.
    if (!processes)
        return std::nullopt;
    QHash<QUuid, QString> words;
    // A request without a flow has no entry in processes, so the lookup gives null and the word
    // 未处理; each requested id thus gets a word.
    for (const QUuid& id : requests)
        words.insert(id, ApprovalStateWord(query<IApprovalProcess>(processes->value(id))));
    return words;
}
