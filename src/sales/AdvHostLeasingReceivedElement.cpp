/*
 * Presents one advance repayment in two layouts: a fourteen-column list row and a ten-column line
 * of the host's advance account. Each class has its own index order, so column 5 is the amount in
 * the first and the capital account in the second. For the account line, the caller sets the index
 * and the balance before it, and the balance after follows from the record's amount.
 */
#include "sales/AdvHostLeasingReceivedElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"

QString TAdvHostLeasingReceivedElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "销售网点", "客户",   "主机型号", "主机号",   "金额",     "摘要",
                                           "票号",     "方式",     "出票日", "到期日",   "资金帐户", "付款日期", "备注"};
    return column >= 0 && column < 14 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostLeasingReceivedElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    // The two bill dates count only for payment by acceptance; for other styles their cells stay
    // blank, whatever the record holds.
    const bool bill = r.PayStyleEx == PayAcceptance;
    switch (column) {
    case 0: return GetSN();
    case 1: return SalePlaceCaption();
    case 2: return CustName();
    case 3: return GetModelName();
    case 4: return GetHostNo();
    case 5: return QVariant::fromValue(r.Amount);
    case 6: return r.UseFor;
    case 7: return r.BankdraftSN;
    case 8: return r.PayStyle;
    // Both arms are wrapped in QVariant because a conditional needs one common type. The blank is
    // an empty string, though the column is flagged DateTime.
    case 9: return bill ? QVariant(r.AcceptDateFrom) : QVariant(QString());
    case 10: return bill ? QVariant(r.AcceptDateToo) : QVariant(QString());
    case 11: return AccountName();
    case 12: return GetVrDate();
    case 13: return GetComments();
    default: return QString();
    }
}

unsigned TAdvHostLeasingReceivedElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    // In the list the amount is not Summed, while the account layout below sums its income and
    // expense columns.
    case 5: return CellBit::Money;
    case 9:
    case 10:
    case 12: return CellBit::DateTime;
    default: return CellBit::Text;
    }
}

QString TCA_HostLeasingReceivedElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"日期", "摘要", "收入", "支出", "方式", "资金帐户", "票号", "单据号", "备注", "制单"};
    return column >= 0 && column < 10 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TCA_HostLeasingReceivedElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetVrDate();
    case 1: return QStringLiteral("客户还垫款");
    // GetBalanceAfter adds this same amount: 1000 before and 250 here leave 1250, rounded to four
    // decimals.
    case 2: return QVariant::fromValue(r.Amount);
    // A repayment has no expense side, so the column gets an explicit zero, the same Currency type
    // as the income beside it.
    case 3: return QVariant::fromValue(Currency());
    case 4: return r.PayStyle;
    case 5: return AccountName();
    case 6: return r.BankdraftSN;
    case 7: return GetSN();
    case 8: return GetComments();
    case 9: return GetMakerName();
    default: return QString();
    }
}

QVariant TCA_HostLeasingReceivedElement::GetOwnColumnDisplayValue(int column)
{
    // The linked summary cell displays the document's caption, while GetOwnColumnValue keeps the
    // fixed text for it.
    if (column == 1)
        return GetCaption();
    return GetOwnColumnCaption(column);
}

unsigned TCA_HostLeasingReceivedElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 0: return CellBit::DateTime;
    case 1: return CellBit::Text | CellBit::TextLink;
    case 2:
    case 3: return CellBit::Money | CellBit::Summed;
    default: return CellBit::Text;
    }
}
