/*
 * Supplies the looked-up texts of a receivables row: loan progress, credit manager, salesman and
 * delivery employee. Each lookup starts from the host or customer id given by the derived row,
 * runs inside ReportsGuarded when its text is first asked for, and leaves its result in a field
 * for later calls.
 */
#include "reports/ReceiveAbleRow.h"

#include "data/LinkManInterfaces.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "product/HostInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

namespace {

// A null id is answered with an empty name without asking the account book.
QString LinkManName(ITavAccountBookElement& book, const QUuid& id)
{
    auto man = id.isNull() ? nullptr : query<ILinkManElement>(book.GetLinkMan(id));
    return man ? man->GetLinkName() : QString();
}

} // namespace

Ref<IInterface> TReceiveAbleRow::GetTarget()
{
    return HostDocumentView(HostIID(), TavKinds::HostCustAgreement);
}

QString TReceiveAbleRow::ProgressText()
{
    if (!progressRead_) {
        // Marked as read before the lookup, so an empty result is kept too and the row does not
        // ask again each time it is drawn.
        progressRead_ = true;
        progress_ = ReportsGuarded(QString(), [this] {
            auto book = Book();
            auto step = book && !HostIID().isNull() ? query<IHostLoanStepElement>(book->GetHostLoanStep(HostIID())) : nullptr;
            return step ? step->GetProgressText() : QString();
        });
    }
    return progress_;
}

// Fills both names from one query, so whichever of the two is asked for first also settles the
// other.
void TReceiveAbleRow::ReadPlan()
{
    if (planRead_)
        return;
    planRead_ = true;
    ReportsGuarded(false, [this] {
        auto book = Book();
        auto sql = query<ISqlAccountBookElement>(book);
        auto conn = sql ? sql->GetDataConn() : nullptr;
        if (!conn || !Cust(CustIID()))
            return false;
        // Both ids stay null when no live plan matches, which makes both names empty.
        QUuid credit, business;
        conn->ReadOneRow(QStringLiteral("select Credit_IID,Business_IID From V_CRMRelationship where Cust_IID=%1 and %2")
                             .arg(conn->GuidToSql(CustIID()), StatusWhere::Live()),
                         [&](const ISqlFields& f) {
                             // Either column can be NULL on its own; the other name is still
                             // found.
                             credit = f.IsNull(0) ? QUuid() : f.AsGuid(0);
                             business = f.IsNull(1) ? QUuid() : f.AsGuid(1);
                             return true;
                         });
        creditManager_ = LinkManName(*book, credit);
        salesman_ = LinkManName(*book, business);
        return true;
    });
}

QString TReceiveAbleRow::CreditManagerName()
{
    ReadPlan();
    return creditManager_;
}

QString TReceiveAbleRow::SalesmanName()
{
    ReadPlan();
    return salesman_;
}

QString TReceiveAbleRow::DeliveryEmployee()
{
    if (!deliveryRead_) {
        deliveryRead_ = true;
        deliveryEmployee_ = ReportsGuarded(QString(), [this] {
            auto host = Host(HostIID());
            auto note = host ? query<IHostToCustElement>(host->GetDocument(TavKinds::HostToCust)) : nullptr;
            return note ? note->GetEmployeeName() : QString();
        });
    }
    return deliveryEmployee_;
}
