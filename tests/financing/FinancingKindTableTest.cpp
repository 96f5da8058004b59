// The financing documents' tables, declared once: the agreement's, the
// deduction's and the loan-step log's field lists and row readers (what
// their statements write is held on a real book by KindTableBookTest).
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlColumnValues.h"
#include "data/VoucherInterfaces.h"
#include "financing/HostLoanStepLogElement.h"
#include "financing/HostMortgageAgreementElement.h"
#include "financing/HostMortgageReceiveMoneyElement.h"
#include "product/FinancingKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "support/KindTableChecks.h"

namespace {

// Adds nothing to the account book it derives from; the reader test gives it a RecordingConn as
// its connection, so the documents have a book to belong to.
class TFinancingTableBook : public TTavAccountBookElement {};

// The document date handed to each new document; its time runs down to 12 milliseconds.
const QDateTime kSigned(QDate(2024, 5, 7), QTime(9, 10, 11, 12));
// The same instant as the text "2024-06-07 00:00:00.000" in the rows below, so a date column can
// be compared after it is read.
const QDateTime kFirstDue(QDate(2024, 6, 7), QTime(0, 0));

// Makes a document of the wanted kind in the given status. Its number and comments both contain an
// apostrophe, the character that ends a string in SQL unless it is doubled.
template <class T>
std::shared_ptr<T> NewFinancingDocument(const Ref<TFinancingTableBook>& book, int status)
{
    return NewKindDocument<T>(book, QStringLiteral("RZ-0'1"), QStringLiteral("融资'备注"), kSigned, status);
}

} // namespace

// The field lists are compared as exact text, order included, because the row readers find a
// column by its index in the list. All three begin with the same seven columns, from IID to
// ModifiedTime, and the kind's own columns follow.
TEST(FinancingKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    ExpectRegistryFieldLists({
        {TavKinds::HostMortgageAgreement, "V_HostMortgageAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,LoanSN,Host_IID,SalePlace_IID,Bank_IID,Cust_IID,"
         "RepaymentAccount,RepaymentMethod,RepaymentDate,HostPrice,InitPayMent,LoanAmount,LoanMonth,LoanMonthRate,"
         "BackAmountPerMonth"},
        {TavKinds::HostLoanStepLog, "V_HostLoanStepLog",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,WorkProcessIID,BankLoanDate,DocToBankDate"},
        {TavKinds::HostMortgageReceiveMoney, "V_HostMortgageReceiveMoney",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,SalePlace_IID,Cust_IID,MaturityDate,"
         "PeriodIndex,Principay,Interest,Forfeit,Leasing,MoneySource,LoanMonthRate"},
    });
}

// Each row is given by column names and matched to the declared field list, so the test fails if a
// reader and the list disagree on a position. The values come in the forms a row may carry:
// numbers, and text for ids, dates and amounts.
TEST(FinancingKindTable, TheRowReadersFillEachDeclaredColumnFromItsFieldListIndex)
{
    auto book = std::make_shared<TFinancingTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    const QUuid host = NewGUID(), bank = NewGUID(), step = NewGUID();

    auto agreement = NewFinancingDocument<THostMortgageAgreementElement>(book, VoucherStatus::Draft);
    // Set beforehand so that the null given for this column can be told from an empty text: the
    // old account must still be there after the read.
    agreement->Record().RepaymentAccount = QStringLiteral("旧帐号");
    ReadRowByNames(*agreement, FinancingKindTables::MortgageAgreement().FieldList(),
                   {{"Status", 1}, {"LoanSN", QStringLiteral("DK-7")}, {"Host_IID", GUIDToString(host)},
                    {"Bank_IID", GUIDToString(bank)}, {"RepaymentDate", QStringLiteral("2024-06-07 00:00:00.000")},
                    {"LoanAmount", QStringLiteral("30000")}, {"LoanMonth", 36}, {"BackAmountPerMonth", QStringLiteral("912.5")},
                    {"RepaymentAccount", QVariant()}});
    const auto& a = agreement->Record();
    EXPECT_EQ(agreement->GetStatus(), 1);
    EXPECT_EQ(a.LoanSN, QStringLiteral("DK-7"));
    EXPECT_EQ(a.Host_IID, host);
    EXPECT_EQ(a.Bank_IID, bank);
    EXPECT_EQ(a.RepaymentDate, kFirstDue);
    // Currency keeps four decimals in a whole number, so 30000 is 30000 x 10000 = 300000000 raw.
    EXPECT_EQ(a.LoanAmount, Currency::FromRaw(300000000));
    EXPECT_EQ(a.LoanMonth, 36);
    // A fraction of an amount survives the text form: 912.5 x 10000 = 9125000.
    EXPECT_EQ(a.BackAmountPerMonth, Currency::FromRaw(9125000));
    EXPECT_EQ(a.RepaymentAccount, QStringLiteral("旧帐号")) << "a null value leaves the field as it was";

    auto deduction = NewFinancingDocument<THostMortgageReceiveMoneyElement>(book, VoucherStatus::Draft);
    ReadRowByNames(*deduction, FinancingKindTables::MortgageReceiveMoney().FieldList(),
                   {{"Host_IID", GUIDToString(host)}, {"PeriodIndex", 4}, {"Interest", QStringLiteral("12.5")},
                    {"MoneySource", 1}, {"LoanMonthRate", QStringLiteral("4.575")}});
    const auto& m = deduction->Record();
    EXPECT_EQ(m.Host_IID, host);
    EXPECT_EQ(m.PeriodIndex, 4);
    EXPECT_EQ(m.Interest, Currency::FromRaw(125000));
    EXPECT_EQ(m.MoneySource, 1);
    // The rate is held as a Currency too, so 4.575 becomes 45750 with its third decimal intact.
    EXPECT_EQ(m.LoanMonthRate, Currency::FromRaw(45750));

    // The log is checked through its getters, where the two documents above are checked through
    // their records. Its SN is one of the seven common columns, so this also covers a value
    // outside the kind's own fields.
    auto log = NewFinancingDocument<THostLoanStepLogElement>(book, VoucherStatus::Draft);
    ReadRowByNames(*log, FinancingKindTables::LoanStepLog().FieldList(),
                   {{"SN", QStringLiteral("JD-2")}, {"Host_IID", GUIDToString(host)}, {"WorkProcessIID", GUIDToString(step)},
                    {"BankLoanDate", QStringLiteral("2024-06-07 00:00:00.000")}});
    EXPECT_EQ(log->GetSN(), QStringLiteral("JD-2"));
    EXPECT_EQ(log->GetHostIID(), host);
    EXPECT_EQ(log->GetWorkProcessIID(), step);
    EXPECT_EQ(log->GetBankLoanDate(), kFirstDue);
    book->UnLoad();
}
