#include "product/FinancingKindTables.h"

namespace FinancingKindTables {

namespace {
using namespace KindWrite;
} // namespace

const TKindTable<TTavDataView::HostMortgageAgreement>& MortgageAgreement()
{
    using R = TTavDataView::HostMortgageAgreement;
    // The host stays; the status is the one the save was asked for (posting
    // a draft sets it before saving). The statements write the status and
    // the host before the number.
    static const auto table =
        TKindTable<R>(QStringLiteral("V_HostMortgageAgreement"))
            .Text("LoanSN", &R::LoanSN, Both)
            .Guid("Host_IID", &R::Host_IID)
            .Guid("SalePlace_IID", &R::SalePlace_IID, Both)
            .Guid("Bank_IID", &R::Bank_IID, Both)
            .Guid("Cust_IID", &R::Cust_IID, Both)
            .Text("RepaymentAccount", &R::RepaymentAccount, Both)
            .Int("RepaymentMethod", &R::RepaymentMethod, Both)
            .DateTime("RepaymentDate", &R::RepaymentDate, Both)
            .Money("HostPrice", &R::HostPrice, Both)
            .Money("InitPayMent", &R::InitPayMent, Both)
            .Money("LoanAmount", &R::LoanAmount, Both)
            .Int("LoanMonth", &R::LoanMonth, Both)
            .Money("LoanMonthRate", &R::LoanMonthRate, Both)
            .Money("BackAmountPerMonth", &R::BackAmountPerMonth, Both)
            .HeadUpdate(HeadWrite::All)
            .VoidKeepsLinks();
    return table;
}

const TKindTable<TTavDataView::HostMortgageReceiveMoney>& MortgageReceiveMoney()
{
    using R = TTavDataView::HostMortgageReceiveMoney;
    // An edit keeps the host, the period and its due date (and the number).
    static const auto table = TKindTable<R>(QStringLiteral("V_HostMortgageReceiveMoney"))
                                  .Guid("Host_IID", &R::Host_IID)
                                  .Guid("SalePlace_IID", &R::SalePlace_IID)
                                  .Guid("Cust_IID", &R::Cust_IID)
                                  .DateTime("MaturityDate", &R::MaturityDate)
                                  .Int("PeriodIndex", &R::PeriodIndex)
                                  .Money("Principay", &R::Principay, Both)
                                  .Money("Interest", &R::Interest, Both)
                                  .Money("Forfeit", &R::Forfeit, Both)
                                  .Money("Leasing", &R::Leasing, Both)
                                  .Int("MoneySource", &R::MoneySource, Both)
                                  .Money("LoanMonthRate", &R::LoanMonthRate, Both)
                                  .HeadUpdate(HeadWrite::Comments | HeadWrite::VrDate | HeadWrite::Status)
                                  .VoidKeepsLinks();
    return table;
}

const TKindTable<TTavDataView::HostLoanStepLog>& LoanStepLog()
{
    using R = TTavDataView::HostLoanStepLog;
    // Never rewritten: an edit changes only the status; the insert leaves
    // the status to the data base's default.
    static const auto table = TKindTable<R>(QStringLiteral("V_HostLoanStepLog"))
                                  .WithoutInsertStatus()
                                  .HeadUpdate(HeadWrite::Status)
                                  .Guid("Host_IID", &R::Host_IID)
                                  .Guid("WorkProcessIID", &R::WorkProcessIID)
                                  .DateTime("BankLoanDate", &R::BankLoanDate)
                                  .DateTime("DocToBankDate", &R::DocToBankDate)
                                  .VoidKeepsLinks();
    return table;
}

} // namespace FinancingKindTables
