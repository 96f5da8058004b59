/*
 * Gives received invoices their blank state, the SQL of their reversal and the values shown on the
 * card and in the lists. For a reversal the declared table turns a negated copy of the record into
 * column names and values, a few of these are replaced, and RedReversalSql of the base wraps them
 * in conditions. Card and list draw on the same getters and on InvoiceAmount, so they agree on
 * number and sum.
 */
#include "hosts/InvoiceReceivedElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "hosts/HostCard.h"

void TInvoiceReceivedElement::InitNew()
{
    TTavHostVoucher::InitNew();
    record_.Host_IID = QUuid();
    record_.Provider_IID = QUuid();
    ClearParty();
}

QString TInvoiceReceivedElement::GetRedSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // Made once and reused, because the copy's row and its log row must carry the same IID.
    const QString copy = conn->GuidToSql(::NewGUID());
    // The copy's columns: the invoice's with its amounts negative, then the
    // differences of a reversal.
    auto reversed = record_;
    // Only the local copy changes sign, record_ stays as it is: price 100 and tax 13 become -100
    // and -13.
    reversed.PurePrice = -record_.PurePrice;
    reversed.Tax = -record_.Tax;
    QStringList names, values;
    DeclaredTable().InsertColumns(*conn, *this, reversed, names, values);
    auto book = GetOrvikBook();
    // These differ from the original. The date is the book's business day, or the system's without
    // a book, at the start of the day.
    const QList<QPair<const char*, QString>> differences{
        {"IID", copy},
        {"Status", conn->IntToSql(VoucherStatus::RedCopy)},
        {"VrDate", conn->DateTimeToSql((book ? book->GetOpNow() : QDate::currentDate()).startOfDay())},
        {"Comments", conn->QuotedStr(QStringLiteral("红字反冲"))}};
    // Values are replaced by name, so each of these columns must be among the names InsertColumns
    // gave; indexOf returns -1 for a missing one, which is no valid position.
    for (const auto& [column, value] : differences)
        values[names.indexOf(QLatin1String(column))] = value;
    return RedReversalSql(*conn, GetViewName(), copy, names, values);
}

QStringList TInvoiceReceivedElement::CardValues()
{
    auto provider = GetProvider();
    QString status;
    GetStatusHtml(status);
    // The position of a value is its argument number in the card, so inserting one shifts the
    // numbers after it, including the 5 and 9 in GetViewData.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            GetModelName(),
            GetHostNo(),
            provider ? provider->GetLinkHtml() : QString(),
            CardKindText(),
            PriceTaxText(InvoiceAmount()),
            InvoiceTypeText(record_.InvoiceType),
            status};
}

void TInvoiceReceivedElement::GetViewData(QVariant& data)
{
    // Positions 5 and 9 are the provider's link and the status, the two values that are HTML
    // already. The layout written out here uses every argument but %2, the comments.
    data = Guarded(lcHosts(), QVariant(QString()), [&] {
        return QVariant(FillHostCard(CardTemplate(), CardValues(), {5, 9},
                                     QStringLiteral("<h3>%0:s</h3><p>%1:s %3:s %4:s %5:s</p><p>%6:s %7:s %8:s</p><p>%9:s</p>"))
                        + GetAttachmentsHtml());
    });
}

// A column's number is also its case in InvoiceColumnValue and is tested by range in
// InvoiceColumnKind and InvoiceColumnFlags; a new column touches all of them and the bound 14.
QString TInvoiceReceivedElement::InvoiceColumnCaption(int column)
{
    static const char* const captions[] = {"发票号", "出票单位", "主机型号", "主机号", "价税合计", "价", "税",
                                           "收票单位", "地址",   "税号",     "账号",   "开户行",   "开票日期", "备注"};
    return column >= 0 && column < 14 ? QString::fromUtf8(captions[column]) : QString();
}

// Amounts are returned as Currency and the date as a date-time, not as formatted text, matching
// InvoiceColumnFlags. A number outside 0 to 13 gives an invalid QVariant.
QVariant TInvoiceReceivedElement::InvoiceColumnValue(int column)
{
    const auto& r = record_;
    switch (column) {
    case 0: return GetSN();
    case 1: {
        auto provider = GetProvider();
        return provider ? provider->GetProviderName() : QString();
    }
    case 2: return GetModelName();
    case 3: return GetHostNo();
    case 4: return QVariant::fromValue(InvoiceAmount());
    case 5: return QVariant::fromValue(r.PurePrice);
    case 6: return QVariant::fromValue(r.Tax);
    case 7: return r.Cust_Name;
    case 8: return r.Cust_Address;
    case 9: return r.Cust_taxCode;
    case 10: return r.Cust_Acount;
    case 11: return r.Cust_Bankofdeposit;
    case 12: return GetVrDate();
    case 13: return GetComments();
    default: return QVariant();
    }
}

unsigned TInvoiceReceivedElement::InvoiceColumnFlags(int column)
{
    if (column >= 4 && column <= 6)
        return CellBit::Money;
    return column == 12 ? CellBit::DateTime : CellBit::Text;
}
