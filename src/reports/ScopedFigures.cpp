/*
 * Writes SQL text for the figures and runs no query itself. Each figure passes through Over, which
 * wraps an aggregate into a scalar subselect with the alias D, so the caller can place it as a
 * column in a larger statement. The report supplies the sale-place conditions, the connection and
 * the book; the caller's period function supplies the date condition. MoneySum and CountText hold
 * the differences between the database dialects.
 */
#include "reports/ScopedFigures.h"

#include "data/DataConn.h"
#include "data/RvDatabaseModel.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportCollection.h"

namespace {

// The kinds whose rows the figures count.
const QUuid kFigureKinds[] = {TavKinds::HostInStorage, TavKinds::HostToCust,     TavKinds::HostCustAgreement,
                              TavKinds::HostReceiveMoney, TavKinds::HostPayMoney};

// Names the alias D, so it is valid only inside a statement built by Over.
const QString kLive = StatusWhere::PostedOrRechecked(u"D.Status");

}  // namespace

// The report is kept by reference and must outlive this object.
TScopedFigures::TScopedFigures(TReportCollection& report, TPeriod period) : report_(report), period_(std::move(period)) {}

bool TScopedFigures::Limited()
{
    // The test compares text: only a condition of exactly "(1=1)" counts as no limit. One limited
    // kind is enough to answer true.
    for (const QUuid& kind : kFigureKinds)
        if (report_.KindSalePlaceCondition(kind) != QLatin1String("(1=1)"))
            return true;
    return false;
}

QString TScopedFigures::Over(const QString& what, const QUuid& kind, const QString& view, const QString& dateColumn,
                             const QString& more)
{
    // The extra condition is added only when there is one; an empty entry would leave a stray
    // "and" in the joined text.
    QStringList where;
    if (!more.isEmpty())
        where << more;
    where << period_(QStringLiteral("D.") + dateColumn) << report_.KindSalePlaceCondition(kind);
    // The three texts are filled in by one arg call, so a "%1" inside a condition is not replaced
    // again. With the period "YEAR(%1)=F.Y", DueCount gives "(select count(*) From
    // R_Detail_PeriodAgreement D where YEAR(D.MaturityDate)=F.Y and ...)".
    return QStringLiteral("(select %1 From %2 D where %3)").arg(what, view, where.join(QStringLiteral(" and ")));
}

QString TScopedFigures::MoneySum(const QString& expression)
{
    // SUM over no rows is null, hence the coalesce to 0. On SQLite the sum is moneysum, which is
    // not built in, so the connection has to provide it.
    auto conn = report_.GetDataConn();
    const bool sqlite = conn && conn->GetDbKind() == kDbKindSqlite;
    return QStringLiteral("coalesce(%1(%2),0)").arg(sqlite ? QStringLiteral("moneysum") : QStringLiteral("SUM"), expression);
}

QString TScopedFigures::CountText(const QString& count)
{
    auto conn = report_.GetDataConn();
    // Without a connection there is no dialect to quote for, so the result is an SQL empty string.
    if (!conn)
        return QStringLiteral("''");
    const QString suffix = conn->QuotedStr(QStringLiteral(" 笔"));
    if (conn->GetDbKind() == kDbKindSqlite)
        return QStringLiteral("(%1 || %2)").arg(count, suffix);
    // The cast comes first because "+" between a number and a text would make SQL Server try to
    // convert the text to a number.
    return QStringLiteral("(CAST(%1 AS nvarchar(20)) + %2)").arg(count, suffix);
}

// Instalments: the rows of R_Detail_PeriodAgreement (live agreements only),
// limited as the customer agreements are.
QString TScopedFigures::Due()
{
    return Over(MoneySum(QStringLiteral("D.PeriodPrice")), TavKinds::HostCustAgreement, QStringLiteral("R_Detail_PeriodAgreement"),
                QStringLiteral("MaturityDate"), QString());
}

QString TScopedFigures::DueCount()
{
    return Over(QStringLiteral("count(*)"), TavKinds::HostCustAgreement, QStringLiteral("R_Detail_PeriodAgreement"),
                QStringLiteral("MaturityDate"), QString());
}

QString TScopedFigures::Received()
{
    return Over(MoneySum(QStringLiteral("D.Amount")), TavKinds::HostReceiveMoney, ViewOf(TavKinds::HostReceiveMoney),
                QStringLiteral("VrDate"), kLive + QStringLiteral(" and D.MoneySource=0"));
}

QString TScopedFigures::ReceivedCount()
{
    // The conditions must stay the same as in Received, or the number would no longer belong to
    // the amount.
    return Over(QStringLiteral("count(*)"), TavKinds::HostReceiveMoney, ViewOf(TavKinds::HostReceiveMoney),
                QStringLiteral("VrDate"), kLive + QStringLiteral(" and D.MoneySource=0"));
}

QString TScopedFigures::Documents(const QUuid& kind)
{
    return Over(QStringLiteral("count(*)"), kind, ViewOf(kind), QStringLiteral("VrDate"), kLive);
}

QString TScopedFigures::AgreementAmount()
{
    // Each part has its own coalesce, as a null in either would make the whole sum null and drop
    // the row: price 5000 with a null charge counts as 5000.
    return Over(MoneySum(QStringLiteral("coalesce(D.HostPrice,0)+coalesce(D.ChargePrice,0)")), TavKinds::HostCustAgreement,
                ViewOf(TavKinds::HostCustAgreement), QStringLiteral("VrDate"), kLive);
}

QString TScopedFigures::ProviderPayments()
{
    return Over(MoneySum(QStringLiteral("D.Amount")), TavKinds::HostPayMoney, ViewOf(TavKinds::HostPayMoney),
                QStringLiteral("VrDate"), kLive);
}

QString TScopedFigures::ProviderPaymentCount()
{
    return Documents(TavKinds::HostPayMoney);
}

// Gives an empty name when the report has no book or the book no registry, so the report must be
// bound to its book before a figure is asked for.
QString TScopedFigures::ViewOf(const QUuid& kind)
{
    auto book = query<ISqlAccountBookElement>(report_.GetAccountBook());
    auto registry = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    return registry ? registry->GetViewName(kind) : QString();
}
