// The financing documents' tables, declared once: the agreement's, the
// deduction's and the loan-step log's own statements, field lists and row
// readers are, character for character, what the documents wrote column by
// column before, on both engines' dialects. The reference statements below
// are the hand-kept column lists of the documents as they were, kept here as
// the measure; each document's save batch carries its table's statement.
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

class TFinancingTableBook : public TTavAccountBookElement {};

const QDateTime kSigned(QDate(2024, 5, 7), QTime(9, 10, 11, 12));
const QDateTime kFirstDue(QDate(2024, 6, 7), QTime(0, 0));

template <class T>
std::shared_ptr<T> NewFinancingDocument(const Ref<TFinancingTableBook>& book, int status)
{
    return NewKindDocument<T>(book, QStringLiteral("RZ-0'1"), QStringLiteral("融资'备注"), kSigned, status);
}

struct FinancingStatements {
    QString insert, update, insertWas, updateWas, saved, edited;
};

QString OwnRow(ISqlDataConn& conn, const QUuid& iid)
{
    return QStringLiteral(" IID=%1").arg(conn.GuidToSql(iid));
}

FinancingStatements AgreementStatements(ISqlDataConn& conn, const Ref<TFinancingTableBook>& book)
{
    auto d = NewFinancingDocument<THostMortgageAgreementElement>(book, VoucherStatus::Draft);
    auto& r = d->Record();
    r.LoanSN = QStringLiteral("DK'9");
    r.Host_IID = NewGUID();
    r.SalePlace_IID = NewGUID();
    r.Bank_IID = NewGUID();
    r.Cust_IID = NewGUID();
    r.RepaymentAccount = QStringLiteral("6222");
    r.RepaymentMethod = 1;
    r.RepaymentDate = kFirstDue;
    r.HostPrice = Currency::FromRaw(4500000000);
    r.InitPayMent = Currency::FromRaw(1500000000);
    r.LoanAmount = Currency::FromRaw(3000000000);
    r.LoanMonth = 24;
    r.LoanMonthRate = Currency::FromRaw(45750);
    r.BackAmountPerMonth = Currency::FromRaw(131234500);
    const TSqlColumnValues terms{{QStringLiteral("Comments"), conn.QuotedStr(d->GetComments())},
                                 {QStringLiteral("SN"), conn.QuotedStr(d->GetSN())},
                                 {QStringLiteral("VrDate"), conn.DateTimeToSql(d->GetVrDate())},
                                 {QStringLiteral("LoanSN"), conn.QuotedStr(r.LoanSN)},
                                 {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                                 {QStringLiteral("Bank_IID"), conn.GuidToSql(r.Bank_IID)},
                                 {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                                 {QStringLiteral("RepaymentAccount"), conn.QuotedStr(r.RepaymentAccount)},
                                 {QStringLiteral("RepaymentMethod"), conn.IntToSql(r.RepaymentMethod)},
                                 {QStringLiteral("RepaymentDate"), conn.DateTimeToSql(r.RepaymentDate)},
                                 {QStringLiteral("HostPrice"), conn.CurrencyToSql(r.HostPrice)},
                                 {QStringLiteral("InitPayMent"), conn.CurrencyToSql(r.InitPayMent)},
                                 {QStringLiteral("LoanAmount"), conn.CurrencyToSql(r.LoanAmount)},
                                 {QStringLiteral("LoanMonth"), conn.IntToSql(r.LoanMonth)},
                                 {QStringLiteral("LoanMonthRate"), conn.CurrencyToSql(r.LoanMonthRate)},
                                 {QStringLiteral("BackAmountPerMonth"), conn.CurrencyToSql(r.BackAmountPerMonth)}};
    const auto& table = FinancingKindTables::MortgageAgreement();
    return {table.InsertSql(conn, *d, r), table.UpdateSql(conn, *d, r),
            InsertSqlOf(conn, QStringLiteral("V_HostMortgageAgreement"),
                        TSqlColumnValues{{QStringLiteral("IID"), conn.GuidToSql(d->GetIID())},
                                         {QStringLiteral("Status"), conn.IntToSql(d->GetStatus())},
                                         {QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)}}
                            + terms),
            UpdateSqlOf(conn, QStringLiteral("V_HostMortgageAgreement"),
                        TSqlColumnValues{{QStringLiteral("Status"), conn.IntToSql(d->GetStatus())},
                                         {QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")}}
                            + terms,
                        OwnRow(conn, d->GetIID())),
            d->GetInsertSql(), d->GetUpdateSql()};
}

FinancingStatements DeductionStatements(ISqlDataConn& conn, const Ref<TFinancingTableBook>& book)
{
    auto d = NewFinancingDocument<THostMortgageReceiveMoneyElement>(book, VoucherStatus::Posted);
    auto& r = d->Record();
    r.Host_IID = NewGUID();
    r.SalePlace_IID = NewGUID();
    r.Cust_IID = NewGUID();
    r.MaturityDate = kFirstDue;
    r.PeriodIndex = 3;
    r.Principay = Currency::FromRaw(120000000);
    r.Interest = Currency::FromRaw(11234500);
    r.Forfeit = Currency::FromRaw(500000);
    r.Leasing = Currency::FromRaw(131734500);
    r.MoneySource = 1;
    r.LoanMonthRate = Currency::FromRaw(45750);
    const auto& table = FinancingKindTables::MortgageReceiveMoney();
    return {table.InsertSql(conn, *d, r), table.UpdateSql(conn, *d, r),
            InsertSqlOf(conn, QStringLiteral("V_HostMortgageReceiveMoney"),
                        {{QStringLiteral("IID"), conn.GuidToSql(d->GetIID())},
                         {QStringLiteral("Comments"), conn.QuotedStr(d->GetComments())},
                         {QStringLiteral("SN"), conn.QuotedStr(d->GetSN())},
                         {QStringLiteral("VrDate"), conn.DateTimeToSql(d->GetVrDate())},
                         {QStringLiteral("Status"), conn.IntToSql(d->GetStatus())},
                         {QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                         {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                         {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                         {QStringLiteral("MaturityDate"), conn.DateTimeToSql(r.MaturityDate)},
                         {QStringLiteral("PeriodIndex"), conn.IntToSql(r.PeriodIndex)},
                         {QStringLiteral("Principay"), conn.CurrencyToSql(r.Principay)},
                         {QStringLiteral("Interest"), conn.CurrencyToSql(r.Interest)},
                         {QStringLiteral("Forfeit"), conn.CurrencyToSql(r.Forfeit)},
                         {QStringLiteral("Leasing"), conn.CurrencyToSql(r.Leasing)},
                         {QStringLiteral("MoneySource"), conn.IntToSql(r.MoneySource)},
                         {QStringLiteral("LoanMonthRate"), conn.CurrencyToSql(r.LoanMonthRate)}}),
            UpdateSqlOf(conn, QStringLiteral("V_HostMortgageReceiveMoney"),
                        {{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
                         {QStringLiteral("Status"), conn.IntToSql(d->GetStatus())},
                         {QStringLiteral("Comments"), conn.QuotedStr(d->GetComments())},
                         {QStringLiteral("VrDate"), conn.DateTimeToSql(d->GetVrDate())},
                         {QStringLiteral("Principay"), conn.CurrencyToSql(r.Principay)},
                         {QStringLiteral("Interest"), conn.CurrencyToSql(r.Interest)},
                         {QStringLiteral("Forfeit"), conn.CurrencyToSql(r.Forfeit)},
                         {QStringLiteral("Leasing"), conn.CurrencyToSql(r.Leasing)},
                         {QStringLiteral("MoneySource"), conn.IntToSql(r.MoneySource)},
                         {QStringLiteral("LoanMonthRate"), conn.CurrencyToSql(r.LoanMonthRate)}},
                        OwnRow(conn, d->GetIID())),
            d->GetInsertSql(), d->GetUpdateSql()};
}

FinancingStatements LoanStepStatements(ISqlDataConn& conn, const Ref<TFinancingTableBook>& book)
{
    auto d = NewFinancingDocument<THostLoanStepLogElement>(book, VoucherStatus::Draft);
    d->SetHostIID(NewGUID());
    d->SetWorkProcessIID(NewGUID());
    d->SetBankLoanDate(kFirstDue);
    d->SetDocToBankDate(kSigned);
    const auto& table = FinancingKindTables::LoanStepLog();
    TTavDataView::HostLoanStepLog r;
    r.Host_IID = d->GetHostIID();
    r.WorkProcessIID = d->GetWorkProcessIID();
    r.BankLoanDate = d->GetBankLoanDate();
    r.DocToBankDate = d->GetDocToBankDate();
    // Never rewritten: the declared edit writes no column of its own.
    return {table.InsertSql(conn, *d, r), QString(),
            conn.InsertSql(QStringLiteral("V_HostLoanStepLog"),
                           {QStringLiteral("IID"), QStringLiteral("Comments"), QStringLiteral("SN"),
                            QStringLiteral("VrDate"), QStringLiteral("Host_IID"), QStringLiteral("WorkProcessIID"),
                            QStringLiteral("BankLoanDate"), QStringLiteral("DocToBankDate")},
                           {conn.GuidToSql(d->GetIID()), conn.QuotedStr(d->GetComments()), conn.QuotedStr(d->GetSN()),
                            conn.DateTimeToSql(d->GetVrDate()), conn.GuidToSql(r.Host_IID),
                            conn.GuidToSql(r.WorkProcessIID), conn.DateTimeToSql(r.BankLoanDate),
                            conn.DateTimeToSql(r.DocToBankDate)}),
            QString(), d->GetInsertSql(), QString()};
}

} // namespace

TEST(FinancingKindTable, TheDeclaredStatementsAreTheOnesTheDocumentsWroteByHand)
{
    struct Case {
        const char* kind;
        FinancingStatements (*build)(ISqlDataConn&, const Ref<TFinancingTableBook>&);
    };
    const Case cases[] = {{"mortgage agreement", AgreementStatements},
                          {"deduction", DeductionStatements},
                          {"loan step", LoanStepStatements}};
    for (const Case& c : cases)
        ForEachKindTableDialect<TFinancingTableBook>([&](ISqlDataConn& conn, const Ref<TFinancingTableBook>& book) {
            SCOPED_TRACE(c.kind);
            const FinancingStatements s = c.build(conn, book);
            EXPECT_FALSE(s.insert.isEmpty());
            ExpectSameStatement(conn, s.insert, s.insertWas);
            ExpectSameStatement(conn, s.update, s.updateWas);
            // The document's batches write the declared statements.
            EXPECT_TRUE(s.saved.contains(s.insert)) << s.saved.toStdString();
            EXPECT_TRUE(s.edited.contains(s.update)) << s.edited.toStdString();
        });
}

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

TEST(FinancingKindTable, TheRowReadersFillEachDeclaredColumnFromItsFieldListIndex)
{
    auto book = std::make_shared<TFinancingTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    const QUuid host = NewGUID(), bank = NewGUID(), step = NewGUID();

    auto agreement = NewFinancingDocument<THostMortgageAgreementElement>(book, VoucherStatus::Draft);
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
    EXPECT_EQ(a.LoanAmount, Currency::FromRaw(300000000));
    EXPECT_EQ(a.LoanMonth, 36);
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
    EXPECT_EQ(m.LoanMonthRate, Currency::FromRaw(45750));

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
