/*
 * Moves the bank loan of one host on to a new step and takes that move back again. Saving joins a
 * guard on the host's present step, the log's own insert and a step-history row. Voiding and
 * deleting remove the history row by its VSourceIID, and both are refused while another history
 * row names it as its prior. The card, the list rows and the hint share one progress text, built
 * from the work process that the account book supplies. The file also holds the list of one host's
 * logs and registers the kind's classes.
 */
#include "financing/HostLoanStepLogElement.h"

#include <QMenu>

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "financing/FinancingLog.h"
#include "financing/FmHostLoanStepLog.h"
#include "financing/MortgageCards.h"
#include "product/HostLoanStepElement.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "financing/HostLoanStepLogManager.h"
#include "hosts/KindRegistration.h"

// Besides naming the kind, this GUID is written as VSourceTypeIID into the step history and serves
// as the IID of the manager's node.
const QUuid THostLoanStepLogElement::TypeIID = TavKinds::HostLoanStepLog;

namespace {

// One text for two cases, because the guard only sees that no matching loan-step row exists: the
// host has moved on, or it has no such row at all.
const char kLoanStepChangedText[] = "该主机的融资进度已经改变(可能已由他人处理),或该主机没有融资进度记录,请刷新后重试";

} // namespace

// The cached work process is not copied. GetWorkProcess compares its IID with the record's on each
// call, so one left over from before the copy is replaced.
void THostLoanStepLogElement::Assign(THostLoanStepLogElement& other)
{
    SetIID(other.GetIID());
    Prem() = other.Prem();
    record_ = other.record_;
    fromStepIID_ = other.fromStepIID_;
}

void THostLoanStepLogElement::InitNew()
{
    TTavHostVoucher::InitNew();
    record_.Host_IID = QUuid();
}

// A log is followed when some history row has as PriorIID the IID of the history row this log
// wrote. The inner select finds that row by VSourceIID, since the log does not keep the IID given
// to it. The text is set only when the answer is true.
bool THostLoanStepLogElement::IsFollowed(QString& text)
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    const QVariant count = conn->QueryValue(
        QStringLiteral("select Count(1) From RHostLoanStepWorkProcessLog where PriorIID in (select IID From "
                       "RHostLoanStepWorkProcessLog where VSourceIID=%1)")
            .arg(conn->GuidToSql(GetIID())));
    bool numeric = false;
    const int n = count.toInt(&numeric);
    if (count.isNull() || !numeric || n == 0)
        return false;
    text = QStringLiteral("请先作废后续操作");
    return true;
}

// The base is asked first and its refusal ends the check, so its text reaches the user and is not
// replaced by the one about later steps.
bool THostLoanStepLogElement::CanInValid(QString& text)
{
    if (!TTavHostVoucher::CanInValid(text))
        return false;
    return !IsFollowed(text);
}

// A draft needs the check on later steps as well: its history row is written with the insert, so
// another step can already follow it.
bool THostLoanStepLogElement::CanDelete(QString& text)
{
    if (!TTavHostVoucher::CanDelete(text))
        return false;
    return !IsFollowed(text);
}

// ---- Statements ------------------------------------------------------------------------------

QString THostLoanStepLogElement::StepGuardSql(ISqlDataConn& conn)
{
    // With no step to start from, one loan-step row of the host is enough; otherwise that row must
    // also stand on fromStepIID_. Both data bases test this same condition.
    QString where = QStringLiteral("Host_IID=%1").arg(conn.GuidToSql(record_.Host_IID));
    if (!fromStepIID_.isNull())
        where += QStringLiteral(" and WorkProcessIID=%1").arg(conn.GuidToSql(fromStepIID_));
    const QString exists = QStringLiteral("select 1 From CHostObject_LoanStep where %1").arg(where);
    // SQLite has no IF statement, so the test is an insert that selects its single 0 only when the
    // wanted row is missing. When the row is there, nothing is inserted.
    if (conn.GetDbKind() == kDbKindSqlite)
        return QStringLiteral("insert into TavLoanStepGuard(Ok) select 0 where not exists (%1);").arg(exists);
    // SQL Server takes numbers from 50000 up for errors a statement raises itself. Both texts go
    // into one arg call, so a percent sign inside the first is not taken for a place of the
    // second.
    return QStringLiteral("IF NOT EXISTS (%1) THROW 50275, %2, 1;")
        .arg(exists, conn.QuotedStr(QString::fromUtf8(kLoanStepChangedText)));
}

// The history row gets an IID of its own and is tied to the log by VSourceIID, through which
// IsFollowed, AddToVoid and GetDeleteSql find it. The IID is new on each call, so two calls never
// give the same text. Without a connection the text is empty.
QString THostLoanStepLogElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const QString iid = conn->GuidToSql(GetIID());
    const QString host = conn->GuidToSql(record_.Host_IID);
    const QString step = conn->GuidToSql(record_.WorkProcessIID);
    const QString loaned = conn->DateTimeToSql(record_.BankLoanDate);
    const QString sent = conn->DateTimeToSql(record_.DocToBankDate);
    const QString log = TKindTableDocument::GetInsertSql();
    const QString history = conn->InsertSql(
        QStringLiteral("RHostLoanStepWorkProcessLog"),
        {QStringLiteral("IID"), QStringLiteral("Host_IID"), QStringLiteral("ToWorkProcessIID"), QStringLiteral("BankLoanDate"),
         QStringLiteral("DocToBankDate"), QStringLiteral("VSN"), QStringLiteral("VSourceIID"), QStringLiteral("VSourceTypeIID"),
         QStringLiteral("VSourceVrDate")},
        {conn->GuidToSql(::NewGUID()), host, step, loaned, sent, conn->QuotedStr(GetSN()), iid, conn->GuidToSql(TypeIID),
         conn->DateTimeToSql(GetVrDate())});
    // The host's step is checked before the history row moves it: of two
    // users logging the host's next step at once only the first gets through.
    return conn->JoinSql({StepGuardSql(*conn), log, history});
}

bool THostLoanStepLogElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    statements << QStringLiteral("delete From RHostLoanStepWorkProcessLog where VSourceIID=%1;").arg(conn.GuidToSql(GetIID()));
    return TFinancingDocumentOf::AddToVoid(conn, statements);
}

QString THostLoanStepLogElement::GetDeleteSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The history row may go after the log here, because its condition holds the log's IID as a
    // literal and does not read the log's row.
    return conn->JoinSql({TTavHostVoucher::GetDeleteSql(),
                          QStringLiteral("delete From RHostLoanStepWorkProcessLog where VSourceIID=%1;")
                              .arg(conn->GuidToSql(GetIID()))});
}

Ref<IInterface> THostLoanStepLogElement::GetEditor()
{
    return EditorOf<TFmHostLoanStepLog>();
}

// ---- Own operations --------------------------------------------------------------------------

Ref<IInterface> THostLoanStepLogElement::GetWorkProcess()
{
    // The cache is checked by IID, so changing WorkProcessIID needs no reset. A step that was not
    // found is not remembered: the next call asks the book again.
    auto unique = query<IUniqueObject>(workProcess_);
    if (unique && unique->GetIID() == record_.WorkProcessIID)
        return workProcess_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    workProcess_ = book && !record_.WorkProcessIID.isNull() ? book->GetWorkProcess(record_.WorkProcessIID) : nullptr;
    return workProcess_;
}

QString THostLoanStepLogElement::GetProgressText()
{
    return Guarded<QString>(lcFinancing(), QString(), [&]() -> QString {
        auto step = query<IWorkProcessElement>(GetWorkProcess());
        if (!step)
            return QString();
        if (record_.WorkProcessIID == THostLoanStepElement::SentStep)
            return QStringLiteral("%1 %2").arg(step->GetName(), ShortDateText(record_.DocToBankDate.date()));
        if (record_.WorkProcessIID == THostLoanStepElement::LoanedStep)
            return QStringLiteral("%1 %2").arg(step->GetName(), ShortDateText(record_.BankLoanDate.date()));
        return step->GetName();
    });
}

void THostLoanStepLogElement::ResetForNew(quint32 flags)
{
    // The copy is taken before InitNew, which starts the document over; KeepDate restores the old
    // date from it. Without that flag the date stays as InitNew left it.
    auto copy = std::make_shared<THostLoanStepLogElement>();
    copy->Assign(*this);
    InitNew();
    if (HoldFlag::IsSet(flags, AutoNumber))
        TakeNewSN();
    if (HoldFlag::IsSet(flags, KeepDate))
        Prem().VrDate = copy->GetVrDate();
}

QString THostLoanStepLogElement::GetHoldCaption(int index)
{
    // Entries 1 and 2 belong to KeepDate and KeepProvinceDate, so the array follows HoldIndex, and
    // its bound of 3 must agree with GetHoldCount.
    static const char* const captions[] = {"自动编号", "保持开票时间", "保持省区时间"};
    return index >= 0 && index < 3 ? QString::fromUtf8(captions[index]) : QString();
}

// ---- Card ------------------------------------------------------------------------------------

QStringList THostLoanStepLogElement::CardValues()
{
    // The order is that of the places in the card's template. When the host or its loan-step row
    // is missing, the ID card, bank and sale style become empty entries, so the later values keep
    // their positions.
    QString status;
    GetStatusHtml(status);
    auto host = GetHost();
    auto step = query<IHostLoanStepElement>(host ? host->GetLoanStep() : nullptr);
    auto cust = step ? step->GetCust() : nullptr;
    auto custElement = query<ICustElement>(cust);
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            GetModelName(),
            GetHostNo(),
            MortgageCards::OrganLink(cust),
            custElement ? custElement->GetIDCard() : QString(),
            step ? step->GetBankName() : QString(),
            step ? step->GetSaleStyle() : QString(),
            GetProgressText(),
            status};
}

void THostLoanStepLogElement::GetViewData(QVariant& data)
{
    data = Guarded<QVariant>(lcFinancing(), QVariant(QString()), [&]() -> QVariant {
        // The number in each place is an index into CardValues: %9:s is the progress text and %2:s
        // the comments. A value added before index 10 shifts the numbers here and in the list of
        // HTML arguments.
        return MortgageCards::Card(QStringLiteral("HostLoanStepLog"),
                                   QStringLiteral("<h3>融资进度表 %0:s</h3><p>%1:s</p><p>%3:s %4:s</p><p>%5:s %6:s</p>"
                                                  "<p>%7:s %8:s</p><p>融资进度:%9:s</p><p>%2:s</p><p>%10:s</p>"),
                                   CardValues(), {5, 10});
    });
}

HResult THostLoanStepLogElement::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    const HResult r = TFinancingDocumentOf::AddMenuItems(menu, view, a, b);
    if (view.Is<IHtmlAble>() && GetCapability(InterfaceId::Of<IDelAble>())) {
        menu.addSeparator();
        // The action holds a plain pointer to this element, so it must not be triggered once the
        // element is gone.
        AddMenuAction(menu, QStringLiteral("删除(&D)"), true, [this] { return Delete(false); });
    }
    return r;
}

// ---- Rows ------------------------------------------------------------------------------------

QString TAdVHostLoanStepLogElement::GetOwnColumnCaption(int column)
{
    // The captions, the cases of GetOwnColumnValue and the 6 of GetOwnColumnCount go together by
    // index; a new column has to be added to all three.
    static const char* const captions[] = {"单据编号", "主机型号", "主机号", "进度", "制单时间", "备注"};
    return column >= 0 && column < 6 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdVHostLoanStepLogElement::GetOwnColumnValue(int column)
{
    switch (column) {
    case 0: return GetSN();
    case 1: return GetModelName();
    case 2: return GetHostNo();
    case 3: return GetProgressText();
    case 4: return Prem().EstablishTime;
    case 5: return GetComments();
    default: return QVariant();
    }
}

// Column 4 is the time the log was made. Moving it in GetOwnColumnValue means moving the number
// here too.
unsigned TAdVHostLoanStepLogElement::GetOwnColumnFlags(int column)
{
    return column == 4 ? CellBit::DateTime : CellBit::Text;
}

// Columns 6, 7 and 8 are answered with empty text before the shared host columns are asked, so
// whatever those would give there stays hidden.
QVariant TSrchHostLoanStepLogElement::GetValue(int index)
{
    if (index >= 6 && index <= 8)
        return QString();
    return GetHostColumnValue(index);
}

// ---- One host's logs -------------------------------------------------------------------------

THostHostLoanStepList::THostHostLoanStepList(const Ref<IInterface>& host) : TRvDbVoucherCollection(nullptr, ::NewGUID()), host_(host)
{
}

QString THostHostLoanStepList::GetCaption()
{
    // Made for the host's loan-step row, whose caption is its progress.
    auto step = query<IHostLoanStepElement>(host_);
    // A loan-step row is followed to its host; anything else is taken to be the host itself. If
    // neither is found, the name before the fixed words is empty.
    auto host = query<IElement>(step ? Ref<IInterface>(step->GetHost()) : host_);
    return QStringLiteral("%1 融资进度").arg(host ? host->GetCaption() : QString());
}

// The IID of host_ itself is compared with Host_IID, so a loan-step row given to the list must
// carry its host's IID. Without an IID the null GUID keeps the statement well formed.
QString THostHostLoanStepList::HostLiteral()
{
    auto unique = query<IUniqueObject>(host_);
    return GuidToSql(unique ? unique->GetIID() : QUuid());
}

// A step saved from the kanban is a draft that has moved the host already
// (its history row is written with it): the host's list shows it beside the
// posted and rechecked ones, so that it is found again to be posted, or
// deleted when it was wrong. Voided logs stay out.
QString THostHostLoanStepList::GetSelectSql()
{
    return QStringLiteral("select ") + GetFieldList()
        + QStringLiteral(" From V_HostLoanStepLog where  (%1) and Host_IID= %2 order by EstablishTime desc;")
              .arg(StatusWhere::DraftOrLive(), HostLiteral());
}

// The condition must stay the same as in GetSelectSql, or the count no longer fits the rows read.
QString THostHostLoanStepList::GetCountSql()
{
    return QStringLiteral("select Count(1) From V_HostLoanStepLog where  (%1) and Host_IID= %2;")
        .arg(StatusWhere::DraftOrLive(), HostLiteral());
}

Ref<IVoucherConvert> THostHostLoanStepList::CreateConverter()
{
    return std::make_shared<THostLoanStepLogConvert>(GetAccountBook());
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostLoanStepLogClasses(TKindClassSet::Financing, [] {
    // The registration object is local to this file and nothing else can name it, so the file has
    // to be linked in for the kind to be registered.
    RegisterKind<TAdVHostLoanStepLogElement, THostLoanStepLogConvert, THostLoanStepLogManager>(TavKinds::HostLoanStepLog, 48, "THostLoanStepLogManager");
});
