/*
 * Builds the statements that read and count the money received for one host, and turns each row
 * read into a list element. The constructor takes the account book from the host, and both
 * statements share Where(), so the count covers the same documents as the list.
 * CreateElementFromRow leaves the kind of row to the subclass's MakeRow.
 */
#include "hosts/HostElementHostReceiveMoney.h"

#include "core/AccountBookElement.h"
#include "data/StatusWhere.h"
#include "data/VoucherScope.h"
#include "hosts/HostsLog.h"
#include "product/TavVoucherKinds.h"

const QString THostElementHostReceiveMoney::FieldList = QStringLiteral(
    "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,SalePlace_IID,Cust_IID,Cust_Name,"
    "CapitalAccount_IID,UseFor,PayStyle,Amount,BankdraftSN,PayStyleEx,AcceptDateFrom,AcceptDateToo,MoneySource,"
    "BankName,VPreReceiveIID");

THostElementHostReceiveMoney::THostElementHostReceiveMoney(const Ref<IHostElement>& host) : host_(host)
{
    if (auto syntax = query<IAccountBookSyntax>(host))
        SetAccountBook(syntax->GetAccountBook());
}

QString THostElementHostReceiveMoney::GetCaption()
{
    auto element = query<IElement>(host_);
    return QStringLiteral("%1 收款明细").arg(element ? element->GetCaption() : QString());
}

QString THostElementHostReceiveMoney::Where()
{
    // A missing host is compared as the null GUID; dropping the condition instead would list the
    // money of other hosts too.
    return TVoucherScope::Where(GetAccountBook(), TavKinds::HostReceiveMoney,
                                {StatusWhere::Valid(),
                                 QStringLiteral("Host_IID=%1").arg(GuidToSql(host_ ? host_->GetIID() : QUuid()))});
}

QString THostElementHostReceiveMoney::GetSelectSql()
{
    // EstablishTime breaks the ties of VrDate, so of two documents with the same VrDate the one
    // entered later stands first.
    return QStringLiteral("select ") + FieldList + QStringLiteral(" From ") + GetViewName() + QStringLiteral(" Where ")
        + Where() + QStringLiteral(" order by VrDate desc  ,EstablishTime desc;");
}

QString THostElementHostReceiveMoney::GetCountSql()
{
    return QStringLiteral("select Count(1) From ") + GetViewName() + QStringLiteral(" Where ") + Where()
        + QLatin1Char(';');
}

HResult THostElementHostReceiveMoney::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        // A null row ends in E_FAIL and a warning instead of being skipped, so an incomplete list
        // is not taken for the whole.
        element = MakeRow(row);
        if (element)
            return S_OK;
        qCWarning(lcHosts()) << "the money-received documents of a host cannot be listed: the rows of"
                             << GetItemTypeName() << "are not in the program yet";
        return E_FAIL;
    });
}
