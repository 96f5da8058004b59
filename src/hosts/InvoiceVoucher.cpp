/*
 * Supplies the captions, the emptied party and the reversal SQL common to invoice kinds. It
 * reaches the record through Party() and takes view, columns and values as arguments, so a kind's
 * own table stays out of it. RedReversalSql only composes text and changes nothing itself.
 */
#include "hosts/InvoiceVoucher.h"

#include "core/FormatRoutines.h"
#include "data/StatusWhere.h"

QString TInvoiceVoucher::InvoiceTypeText(int type)
{
    static const char* const texts[] = {"增值税", "普通发票", "机动车发票"};
    return type >= 0 && type < 3 ? QString::fromUtf8(texts[type]) : QString();
}

QString TInvoiceVoucher::GetHoldCaption(int index)
{
    switch (index) {
    case AutoNumber: return QStringLiteral("自动编号");
    case KeepDate: return QStringLiteral("保持开票时间");
    case KeepThird: return ThirdHoldCaption();
    default: return QString();
    }
}

// The invoice type is not touched and keeps the value it had.
void TInvoiceVoucher::ClearParty()
{
    auto& r = Party();
    r.PurePrice = Currency();
    r.Tax = Currency();
    r.Cust_Name.clear();
    r.Cust_Address.clear();
    r.Cust_Phone.clear();
    r.Cust_taxCode.clear();
    r.Cust_Bankofdeposit.clear();
    r.Cust_Acount.clear();
}

QString TInvoiceVoucher::PriceTaxText(const Currency& total)
{
    auto& r = Party();
    return FormatMoneyShort(total) + QStringLiteral("(价 %1 + 税 %2)").arg(FormatMoneyShort(r.PurePrice), FormatMoneyShort(r.Tax));
}

QString TInvoiceVoucher::RedReversalSql(ISqlDataConn& conn, const QString& view, const QString& copyIID,
                                        const QStringList& names, const QStringList& values)
{
    TColumnValues copy;
    for (int i = 0; i < names.size(); ++i)
        copy.append({names[i], values[i]});
    // Without a logged account the log row gets an empty name and the null GUID.
    auto account = GetLoggedAccount();
    const QString original = conn.GuidToSql(GetIID());
    const QString stillLive =
        QStringLiteral("exists (select 1 from %1 where IID=%2 and %3)").arg(view, original, StatusWhere::PostedOrRechecked());
    // The order matters. The copy is inserted while the original still has a live status, the log
    // row only if the copy's IID is then found in the view, and the status changes last; changed
    // first, it would make the condition of the copy false. Repeated with a new copy IID, the
    // statements find the original at RedSource and none of them takes effect.
    return conn.JoinSql(
        {InsertColumnsWhere(view, copy, stillLive),
         InsertColumnsWhere(QStringLiteral("LNewLog"),
                            {{QStringLiteral("VIID"), copyIID},
                             {QStringLiteral("UserName"), conn.QuotedStr(account ? account->GetDisplayName() : QString())},
                             {QStringLiteral("UserIID"), conn.GuidToSql(account ? account->GetIID() : QUuid())}},
                            QStringLiteral("exists (select 1 from %1 where IID=%2)").arg(view, copyIID)),
         QStringLiteral("update  %1 set Status=%3,ModifiedTime=getdate() Where IID=%2 and %4;")
             .arg(view, original, QString::number(VoucherStatus::RedSource), StatusWhere::PostedOrRechecked())});
}
