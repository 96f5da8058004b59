/*
 * Answers questions about the loan step a host has reached, from one row that the base class
 * reads. The step's IID in that row leads through the account book to the work process, which
 * gives the progress text and the next steps. Actions for a chosen step come from a maker
 * registered once for all rows, while logs are found by a query or through a list class. The next
 * steps are cached, so a fresh read should go through Reload, which drops them first.
 */
#include "product/HostLoanStepElement.h"

#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/OrvikDataView.h"
#include "platform/Registrations.h"
#include "product/ProductLog.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "product/TavVoucherKinds.h"

const QUuid THostLoanStepElement::NotSentIncompleteStep{QStringLiteral("{A28E5541-859A-43FA-B949-26BC3AB89ADC}")};
const QUuid THostLoanStepElement::NotSentCompleteStep{QStringLiteral("{28BCF4DF-EF2D-461D-B861-9EEBE7A05F8A}")};
const QUuid THostLoanStepElement::SentStep{QStringLiteral("{A629169D-977A-41F4-85BB-E79B5C079074}")};
const QUuid THostLoanStepElement::LoanedStep{QStringLiteral("{33848F06-8D4B-45C6-AB49-0DDDDD92C162}")};
const QUuid THostLoanStepElement::FirstStep{QStringLiteral("{E250AE7B-2E67-452A-9572-EE19DBB5F516}")};

namespace {
// Held inside a function so that it is constructed on first use, even when SetActionMaker is
// called while other static objects are still being set up.
THostLoanStepElement::TActionMaker& LoanStepActionMaker()
{
    static THostLoanStepElement::TActionMaker maker;
    return maker;
}
} // namespace

// FirstStep is deliberately outside the four: a null IID or FirstStep gives false, and
// GetWorkProcessAction then offers nothing.
bool THostLoanStepElement::IsLoanStep(const QUuid& step)
{
    return !step.isNull()
        && (step == NotSentIncompleteStep || step == NotSentCompleteStep || step == SentStep || step == LoanedStep);
}

void THostLoanStepElement::SetActionMaker(const TActionMaker& maker)
{
    // Keep has to come before the assignment, while the old maker is still in place.
    TRegistrations::Keep(LoanStepActionMaker());
    LoanStepActionMaker() = maker;
}

THostLoanStepElement::THostLoanStepElement() : THostRecordElement(QStringLiteral("CHostObject_LoanStep"), ColumnList())
{
}

Ref<IInterface> THostLoanStepElement::GetWorkProcess()
{
    auto book = Book();
    // A row without a step never reaches the book, so a null result covers no book, no step and a
    // step not found.
    return book && !row_.WorkProcessIID.isNull() ? book->GetWorkProcess(row_.WorkProcessIID) : nullptr;
}

QString THostLoanStepElement::GetProgressText()
{
    return Guarded(lcProduct(), QString(), [&]() -> QString {
        auto step = query<IWorkProcessElement>(GetWorkProcess());
        if (!step)
            return QString();
        // The row's own IID decides which date is shown: the day the papers went to the bank for
        // the sent step, the day of the loan for the loaned step. Both values go into one arg
        // call, so a percent sign in the step's name is not taken for a placeholder.
        if (row_.WorkProcessIID == SentStep)
            return QStringLiteral("%1 %2").arg(step->GetName(), ShortDateText(row_.DocToBankDate.date()));
        if (row_.WorkProcessIID == LoanedStep)
            return QStringLiteral("%1 %2").arg(step->GetName(), ShortDateText(row_.BankLoanDate.date()));
        return step->GetName();
    });
}

Ref<IInterface> THostLoanStepElement::GetWorkProcessAction(const Ref<IInterface>& workProcess)
{
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        auto step = query<IWorkProcessElement>(workProcess);
        if (!step || !IsLoanStep(step->GetIID()))
            return nullptr;
        const auto& maker = LoanStepActionMaker();
        if (!maker) {
            qCInfo(lcProduct()) << "the loan-step logs are not in the program: no next-step action";
            return nullptr;
        }
        // The maker receives a shared reference to this row, so an action that keeps it also keeps
        // the row alive.
        return maker(std::dynamic_pointer_cast<THostLoanStepElement>(SelfRef()), step->GetIID());
    });
}

Ref<IInterfaceList> THostLoanStepElement::GetNextProcesses()
{
    // The optional tells "not worked out yet" from "worked out and empty", so a step without
    // successors is not loaded again on each call.
    if (nextProcesses_)
        return *nextProcesses_;
    Ref<IInterfaceList> list = Guarded<Ref<IInterfaceList>>(lcProduct(), nullptr, [&]() -> Ref<IInterfaceList> {
        Ref<IInterfaceList> loaded;
        if (auto step = query<IWorkProcessElement>(GetWorkProcess()))
            if (step->LoadNextProcesses(loaded) == S_OK)
                return loaded;
        return nullptr;
    });
    // A missing step and a failed load both end as an empty list, so callers need no null check.
    // That empty list is cached too and stays until Reload. Callers share the one cached object,
    // so a change to it shows up for all of them.
    if (!list)
        list = std::make_shared<TInterfaceList>();
    nextProcesses_ = list;
    return list;
}

Ref<IInterface> THostLoanStepElement::GetLatestLog()
{
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        auto book = Book();
        auto sqlBook = query<ISqlAccountBookElement>(book);
        auto conn = sqlBook ? sqlBook->GetDataConn() : nullptr;
        if (!conn)
            return nullptr;
        // The newest step the host's list shows: a draft saved from the
        // kanban moved the host already.
        const QString top = conn->GetDbKind() == kDbKindSqlServer ? QStringLiteral("top 1 ") : QString();
        // SQL Server limits the rows before the column list, the other kinds at the end: "select
        // top 1 IID ... desc;" against "select IID ... desc limit 1;". Exactly one of the two
        // pieces is filled.
        const QString limit = conn->GetDbKind() == kDbKindSqlServer ? QString() : QStringLiteral(" limit 1");
        // The host's IID can be taken from GetIID because this row shares it. The descending
        // EstablishTime makes the single row returned the newest log.
        const QVariant id = conn->QueryValue(QStringLiteral("select %1IID  From V_HostLoanStepLog where  (%2) and "
                                                            "Host_IID= %3 order by EstablishTime desc%4;")
                                                 .arg(top, StatusWhere::DraftOrLive(), conn->GuidToSql(GetIID()), limit));
        // No log: nothing to open.
        if (id.isNull() || id.toString().isEmpty())
            return nullptr;
        const QUuid log = FieldValue::ToGuid(id);
        return log.isNull() ? nullptr : book->GetVoucher(TavKinds::HostLoanStepLog, log);
    });
}

Ref<IInterface> THostLoanStepElement::GetLogList()
{
    // The list is made by its class name, so this code does not depend on the class itself; it
    // gets this row's account book before it is handed out.
    auto list = TTavVoucherClasses::NewList(QStringLiteral("THostHostLoanStepList"), SelfRef());
    if (auto syntax = query<IAccountBookSyntax>(list))
        syntax->SetAccountBook(GetAccountBook());
    return list;
}

HResult THostLoanStepElement::Reload()
{
    // Forgotten before the read, so that successors of the old step are not served for the new
    // one, even when the read fails.
    nextProcesses_.reset();
    return GetReadOp().Synchronize(0, nullptr);
}
