/*
 * Answers the caption, value, kind and flags of an agreement's own list columns, all keyed by the
 * same column number, so a column that moves in one method must move in the others. Most values
 * come from the record or the base class. The repayment state in column 19 belongs to the host's
 * mortgage-back element instead: ReadForRows fills it for a batch of rows, and a row that was not
 * in a batch looks it up when the cell is first asked for. Both ways share backText_ and the flag
 * backRead_.
 */
#include "financing/AdvHostMortgageAgreementElement.h"

#include "core/CellBits.h"
#include "data/LinkManInterfaces.h"
#include "product/LoanComputations.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"

QString TAdvHostMortgageAgreementElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "贷款协议号", "主机型号", "主机号",   "发动机型号", "发动机号",
                                           "配置",     "银行",       "销售网点", "客户名称", "主机价格",   "首付",
                                           "贷款",     "月利率",     "还款模型", "贷款月度", "还款账户",   "还款日",
                                           "首期还款", "还款情况",   "合同日期", "备注"};
    // The bound must equal the number of captions and GetOwnColumnCount; a larger one would read
    // past the array.
    return column >= 0 && column < 22 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostMortgageAgreementElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return r.LoanSN;
    case 2: return GetModelName();
    case 3: return GetHostNo();
    case 4: return GetEngineModel();
    case 5: return GetEngineNo();
    case 6: return GetConfiguration();
    case 7: {
        auto bank = query<IBankElement>(GetBank());
        return bank ? bank->GetFullName() : QString();
    }
    case 8: {
        auto place = query<IElement>(GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    case 9: {
        auto cust = query<ICustElement>(GetCust());
        return cust ? cust->GetCustomerName() : QString();
    }
    case 10: return QVariant::fromValue(r.HostPrice);
    case 11: return QVariant::fromValue(r.InitPayMent);
    case 12: return QVariant::fromValue(r.LoanAmount);
    // The monthly rate as a fraction, rounded to four decimals (4.575 ‰ is
    // 0.0046): a number, which the list sorts and exports as one. The form
    // and the card keep the rate per mille.
    case 13: return QVariant::fromValue(LoanComputations::RoundHalfEven(static_cast<long double>(r.LoanMonthRate.Raw()) / 1e7L));
    case 14: return GetRepaymentMethodText();
    case 15: return r.LoanMonth;
    case 16: return r.RepaymentAccount;
    // Shows just the day of the month: a first repayment on 15 March gives 15 here and the whole
    // date in column 18. An invalid date gives an empty cell.
    case 17: return r.RepaymentDate.isValid() ? QVariant(r.RepaymentDate.date().day()) : QVariant();
    case 18: return r.RepaymentDate;
    case 19:
        if (!backRead_) {
            // Set before the lookup and whatever it finds, so a host without a mortgage-back
            // element is not looked up again at each repaint.
            backRead_ = true;
            auto back = GetMortgageBack();
            backText_ = back ? back->GetBackStatusText() : QString();
        }
        return backText_;
    case 20: return GetVrDate();
    case 21: return GetComments();
    default: return QVariant();
    }
}

void TAdvHostMortgageAgreementElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    THostMortgageAgreementElement::ReadForRows(rows);
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    // Leaving here, or below when no result comes back, keeps backRead_ false, so each row still
    // does its own lookup later.
    if (!book)
        return;
    QList<std::shared_ptr<TAdvHostMortgageAgreementElement>> agreements;
    QList<QUuid> hosts;
    for (const auto& row : rows)
        if (auto agreement = std::dynamic_pointer_cast<TAdvHostMortgageAgreementElement>(row)) {
            // Rows of another type are skipped.
            agreements << agreement;
            hosts << agreement->record_.Host_IID;
        }
    const auto backs = book->GetHostMortgageBacks(hosts);
    if (!backs)
        return;
    for (const auto& agreement : agreements) {
        // Results are matched by the host's id and not by position, so two agreements on the same
        // host get the same state.
        auto back = query<IHostMortgageBackElement>(backs->value(agreement->record_.Host_IID));
        // Marked as read even when nothing was found; otherwise GetOwnColumnValue would repeat the
        // lookup for that row.
        agreement->backRead_ = true;
        agreement->backText_ = back ? back->GetBackStatusText() : QString();
    }
}

int TAdvHostMortgageAgreementElement::GetOwnColumnKind(int column)
{
    return column >= 4 && column <= 6 ? -1 : 0;
}

unsigned TAdvHostMortgageAgreementElement::GetOwnColumnFlags(int column)
{
    // The flags follow the type of the value: column 17 is a bare day number, while 18 is a full
    // date.
    switch (column) {
    case 10:
    case 11:
    case 12: return CellBit::Money;
    case 13:
    case 15:
    case 17: return CellBit::Number;
    case 18:
    case 20: return CellBit::DateTime;
    default: return CellBit::Text;
    }
}
