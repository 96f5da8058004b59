// The data-view records of the documents filled by column position from real
// rows of the document tables of a new book, and the defaults those tables
// give the columns an insert leaves out.
#include <gtest/gtest.h>

#include "product/AgreementKindTables.h"
#include "product/FinancingKindTables.h"
#include "product/HostKindTables.h"
#include "product/MoneyKindTables.h"
#include "product/RequestKindTables.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavDataViewMoney.h"
#include "DataViewRecordCheck.h"
#include "support/FixtureWrites.h"

using namespace TTavDataView;

namespace {

using DocumentRecords = DataViewBookTest;

}  // namespace

// The shared document columns fill positions 0 to 6 of these rows, so the first name in each list
// below stands for column 7. The lists are written out by hand and have to follow any change of
// order in the kind tables.
TEST_F(DocumentRecords, PurchaseStockAndDeliveryRecordsFillEveryColumnOfTheirRows)
{
    // Host_IID comes sixth here, at column 12, after the model and serial number columns, whereas
    // most other documents have it at or near the front.
    CheckRecord<HostInStorage>(QStringLiteral("V_HostInStorage"), false, kDocumentColumns,
                               TRecordColumns<HostInStorage>()("Provider_IID", &HostInStorage::Provider_IID)(
                                   "Host_model_IID", &HostInStorage::Host_model_IID)(
                                   "Host_serial_number", &HostInStorage::Host_serial_number)(
                                   "Engine_model_Name", &HostInStorage::Engine_model_Name)(
                                   "Engine_serial_number", &HostInStorage::Engine_serial_number)(
                                   "Host_IID", &HostInStorage::Host_IID)("completeDate", &HostInStorage::completeDate)(
                                   "Disposition", &HostInStorage::Disposition)("SalePlace_IID", &HostInStorage::SalePlace_IID)(
                                   "Location", &HostInStorage::Location),
                               ByTable(HostKindTables::HostInStorage()));
    // The source and the target are two triples of the same shape, name, id and type, at columns
    // 10 to 12 and 13 to 15. A shift by three would swap where the host came from and where it
    // went.
    CheckRecord<HostMoveStorage>(
        QStringLiteral("V_HostMoveStorage"), false, kDocumentColumns,
        TRecordColumns<HostMoveStorage>()("Host_IID", &HostMoveStorage::Host_IID)("MoveStyle", &HostMoveStorage::MoveStyle)(
            "MoveReason", &HostMoveStorage::MoveReason)("FromLocation", &HostMoveStorage::FromLocation)(
            "FromLocIID", &HostMoveStorage::FromLocIID)("FromLocType", &HostMoveStorage::FromLocType)(
            "ToLocation", &HostMoveStorage::ToLocation)("ToLocIID", &HostMoveStorage::ToLocIID)(
            "ToLocType", &HostMoveStorage::ToLocType),
        ByTable(HostKindTables::HostMoveStorage()));
    using Q = HostToCustRequest;
    // The request has SalePlace_IID first and Host_IID fourth, at column 10, since it also carries
    // a model and a quantity. LeasingYear is column 28, which the edge value test further down
    // relies on.
    CheckRecord<Q>(QStringLiteral("Req_HostToCust"), false, kDocumentColumns,
                   TRecordColumns<Q>()("SalePlace_IID", &Q::SalePlace_IID)("Host_model_IID", &Q::Host_model_IID)(
                       "Host_quantity", &Q::Host_quantity)("Host_IID", &Q::Host_IID)("Cust_IID", &Q::Cust_IID)(
                       "Cust_Type", &Q::Cust_Type)("Cust_Name", &Q::Cust_Name)("Cust_Address", &Q::Cust_Address)(
                       "Cust_Phone", &Q::Cust_Phone)("Cust_LinkMan", &Q::Cust_LinkMan)("IDCard", &Q::IDCard)(
                       "WhatTrade", &Q::WhatTrade)("EmployeeName", &Q::EmployeeName)("HostPrice", &Q::HostPrice)(
                       "PayStyleEx", &Q::PayStyleEx)("PayStyle", &Q::PayStyle)("InitialPayment", &Q::InitialPayment)(
                       "Financing_Channel", &Q::Financing_Channel)("WayofSecurity", &Q::WayofSecurity)(
                       "BankName", &Q::BankName)("InstalMentNum", &Q::InstalMentNum)("LeasingYear", &Q::LeasingYear)(
                       "OtherDesc", &Q::OtherDesc),
                   ByTable(RequestKindTables::HostToCustRequest()));
    using T = HostToCust;
    // The delivery repeats much of the request's customer data in another order, with Host_IID
    // first, and spells the contact Cust_Linkman where the request has Cust_LinkMan. Its last
    // three columns, 18 to 20, hold the number, id and type of the source.
    CheckRecord<T>(QStringLiteral("V_HostToCust"), false, kDocumentColumns,
                   TRecordColumns<T>()("Host_IID", &T::Host_IID)("SalePlace_IID", &T::SalePlace_IID)(
                       "Cust_IID", &T::Cust_IID)("Cust_Type", &T::Cust_Type)("Cust_Name", &T::Cust_Name)(
                       "Cust_Address", &T::Cust_Address)("Cust_Phone", &T::Cust_Phone)("Cust_Linkman", &T::Cust_Linkman)(
                       "WhatTrade", &T::WhatTrade)("SaleStyle", &T::SaleStyle)("EmployeeName", &T::EmployeeName)(
                       "VSourceSN", &T::VSourceSN)("VSourceIID", &T::VSourceIID)("VSourceTypeIID", &T::VSourceTypeIID),
                   ByTable(AgreementKindTables::HostToCust()));
}

// The two shared column lists differ in length: kDocumentColumns holds seven columns and
// kAttachedDocumentColumns eight. An agreement's first own column is therefore 7 or 8, depending
// on the list it is read with, and the wrong list would move its fields by one.
TEST_F(DocumentRecords, AgreementRecordsFillEveryColumnOfTheirRows)
{
    using P = HostProviderAgreement;
    // Instalment_XML, Initial_Instalment_XML and HostPriceXML lie apart at columns 18, 22 and 23,
    // so their order has to be taken from the row and not from their likeness.
    CheckRecord<P>(QStringLiteral("V_HostProviderAgreement"), false, kDocumentColumns,
                   TRecordColumns<P>()("Host_IID", &P::Host_IID)("Provider_IID", &P::Provider_IID)(
                       "EmployeeName", &P::EmployeeName)("HostPrice", &P::HostPrice)("Earnestmoney", &P::Earnestmoney)(
                       "Freight", &P::Freight)("PayStyleEx", &P::PayStyleEx)("PayStyle", &P::PayStyle)(
                       "DelayDateNum", &P::DelayDateNum)("DelayDateNum2", &P::DelayDateNum2)("BeforeDate", &P::BeforeDate)(
                       "Instalment_XML", &P::Instalment_XML)("WareDetail", &P::WareDetail)(
                       "Financing_Channel", &P::Financing_Channel)("FinancingPayment", &P::FinancingPayment)(
                       "Initial_Instalment_XML", &P::Initial_Instalment_XML)("HostPriceXML", &P::HostPriceXML),
                   ByTable(HostKindTables::HostProviderAgreement()));
    using C = HostCustAgreement;
    // The sale agreement is read with the attached list, so Host_IID is column 8, HostPrice 11 and
    // ChargePrice 12. The member here is Instalment_Xml, while the purchase agreement has
    // Instalment_XML.
    CheckRecord<C>(QStringLiteral("V_HostCustAgreement"), false, kAttachedDocumentColumns,
                   TRecordColumns<C>()("Host_IID", &C::Host_IID)("SalePlace_IID", &C::SalePlace_IID)(
                       "Cust_IID", &C::Cust_IID)("HostPrice", &C::HostPrice)("ChargePrice", &C::ChargePrice)(
                       "EmployeeName", &C::EmployeeName)("PayStyleEx", &C::PayStyleEx)("PayStyle", &C::PayStyle)(
                       "Financing_Channel", &C::Financing_Channel)("Bank_IID", &C::Bank_IID)("BankName", &C::BankName)(
                       "BeforeDate", &C::BeforeDate)("Instalment_Xml", &C::Instalment_Xml)(
                       "InitialPayDate", &C::InitialPayDate)("InitialPayment", &C::InitialPayment)(
                       "Initial_Instalment_XML", &C::Initial_Instalment_XML)("OtherDesc", &C::OtherDesc)(
                       "leaseMonth", &C::leaseMonth)("WayofSecurity", &C::WayofSecurity),
                   ByTable(AgreementKindTables::HostCustAgreement()));
    using G = HostChargeAgreement;
    // The charge agreement shares its first three columns with the sale agreement, 8 to 10, and
    // then goes its own way with ChargeXml at 11.
    CheckRecord<G>(QStringLiteral("V_HostChargeAgreement"), false, kAttachedDocumentColumns,
                   TRecordColumns<G>()("Host_IID", &G::Host_IID)("SalePlace_IID", &G::SalePlace_IID)(
                       "Cust_IID", &G::Cust_IID)("ChargeXml", &G::ChargeXml)("ChargeAmount", &G::ChargeAmount)(
                       "ChargeLineCnt", &G::ChargeLineCnt)("ChargeSummary", &G::ChargeSummary),
                   ByTable(AgreementKindTables::HostChargeAgreement()));
    using M = HostMortgageAgreement;
    // LoanSN takes column 7 and pushes Host_IID to 8. HostPrice, InitPayMent and LoanAmount are
    // neighbours at 15 to 17, where a slip of one column would still give plausible amounts.
    CheckRecord<M>(QStringLiteral("V_HostMortgageAgreement"), false, kDocumentColumns,
                   TRecordColumns<M>()("LoanSN", &M::LoanSN)("Host_IID", &M::Host_IID)("SalePlace_IID", &M::SalePlace_IID)(
                       "Bank_IID", &M::Bank_IID)("Cust_IID", &M::Cust_IID)("RepaymentAccount", &M::RepaymentAccount)(
                       "RepaymentMethod", &M::RepaymentMethod)("RepaymentDate", &M::RepaymentDate)(
                       "HostPrice", &M::HostPrice)("InitPayMent", &M::InitPayMent)("LoanAmount", &M::LoanAmount)(
                       "LoanMonth", &M::LoanMonth)("LoanMonthRate", &M::LoanMonthRate)(
                       "BackAmountPerMonth", &M::BackAmountPerMonth),
                   ByTable<M>(FinancingKindTables::MortgageAgreement()));
}

// The money documents hold much the same fields in different orders, so one list can't be shared
// among them. PayStyle and PayStyleEx, for example, are neighbours in the leasing receipt but lie
// apart in the others that have both.
TEST_F(DocumentRecords, MoneyRecordsFillEveryColumnOfTheirRows)
{
    using R = PreReceived;
    // Among the money records here, only this one is read with the attached list. TotalAmount and
    // RemainAmount therefore sit at columns 12 and 13, against 9 and 10 in the prepaid record
    // below.
    CheckRecord<R>(QStringLiteral("V_PreReceived"), false, kAttachedDocumentColumns,
                   TRecordColumns<R>()("SalePlace_IID", &R::SalePlace_IID)("Cust_IID", &R::Cust_IID)(
                       "CapitalAccount_IID", &R::CapitalAccount_IID)("PayStyle", &R::PayStyle)(
                       "TotalAmount", &R::TotalAmount)("RemainAmount", &R::RemainAmount)("BankdraftSN", &R::BankdraftSN)(
                       "UseFor", &R::UseFor)("Agreement_SN", &R::Agreement_SN)("PayStyleEx", &R::PayStyleEx)(
                       "AcceptDateFrom", &R::AcceptDateFrom)("AcceptDateToo", &R::AcceptDateToo)(
                       "MoneySource", &R::MoneySource)("BankName", &R::BankName),
                   ByTable(MoneyKindTables::PreReceived()));
    using H = HostReceiveMoney;
    // VPreReceiveIID closes the row at column 21, behind MoneySource and BankName, which the
    // leasing receipt below does not have.
    CheckRecord<H>(QStringLiteral("V_HostReceiveMoney"), false, kDocumentColumns,
                   TRecordColumns<H>()("Host_IID", &H::Host_IID)("SalePlace_IID", &H::SalePlace_IID)(
                       "Cust_IID", &H::Cust_IID)("Cust_Name", &H::Cust_Name)("CapitalAccount_IID", &H::CapitalAccount_IID)(
                       "UseFor", &H::UseFor)("PayStyle", &H::PayStyle)("Amount", &H::Amount)("BankdraftSN", &H::BankdraftSN)(
                       "PayStyleEx", &H::PayStyleEx)("AcceptDateFrom", &H::AcceptDateFrom)(
                       "AcceptDateToo", &H::AcceptDateToo)("MoneySource", &H::MoneySource)("BankName", &H::BankName)(
                       "VPreReceiveIID", &H::VPreReceiveIID),
                   ByTable(MoneyKindTables::HostReceiveMoney()));
    using L = HostLeasingReceived;
    // SalePlace_IID and Cust_IID come before Host_IID here, the reverse of the host receipt above,
    // so copying that list would mix up three ids.
    CheckRecord<L>(QStringLiteral("V_HostLeasingReceived"), false, kDocumentColumns,
                   TRecordColumns<L>()("SalePlace_IID", &L::SalePlace_IID)("Cust_IID", &L::Cust_IID)(
                       "Host_IID", &L::Host_IID)("PayStyle", &L::PayStyle)("PayStyleEx", &L::PayStyleEx)(
                       "Amount", &L::Amount)("UseFor", &L::UseFor)("BankdraftSN", &L::BankdraftSN)(
                       "AcceptDateFrom", &L::AcceptDateFrom)("AcceptDateToo", &L::AcceptDateToo)(
                       "CapitalAccount_IID", &L::CapitalAccount_IID)("VPreReceiveIID", &L::VPreReceiveIID),
                   ByTable(MoneyKindTables::HostLeasingReceived()));
    using D = HostMortgageReceiveMoney;
    // The four parts Principay, Interest, Forfeit and Leasing follow one another at columns 12 to
    // 15. This receipt has no PayStyle, draft or account columns.
    CheckRecord<D>(QStringLiteral("V_HostMortgageReceiveMoney"), false, kDocumentColumns,
                   TRecordColumns<D>()("Host_IID", &D::Host_IID)("SalePlace_IID", &D::SalePlace_IID)(
                       "Cust_IID", &D::Cust_IID)("MaturityDate", &D::MaturityDate)("PeriodIndex", &D::PeriodIndex)(
                       "Principay", &D::Principay)("Interest", &D::Interest)("Forfeit", &D::Forfeit)(
                       "Leasing", &D::Leasing)("MoneySource", &D::MoneySource)("LoanMonthRate", &D::LoanMonthRate),
                   ByTable<D>(FinancingKindTables::MortgageReceiveMoney()));
    // The supplier side mirrors PreReceived with Provider_IID in place of the sale place and
    // customer, and moves CapitalAccount_IID from near the front to the last column, 17.
    CheckRecord<prepaid>(QStringLiteral("V_Prepaid"), false, kDocumentColumns,
                         TRecordColumns<prepaid>()("Provider_IID", &prepaid::Provider_IID)("PayStyle", &prepaid::PayStyle)(
                             "TotalAmount", &prepaid::TotalAmount)("RemainAmount", &prepaid::RemainAmount)(
                             "BankdraftSN", &prepaid::BankdraftSN)("UseFor", &prepaid::UseFor)(
                             "Agreement_SN", &prepaid::Agreement_SN)("PayStyleEx", &prepaid::PayStyleEx)(
                             "AcceptDateFrom", &prepaid::AcceptDateFrom)("AcceptDateToo", &prepaid::AcceptDateToo)(
                             "CapitalAccount_IID", &prepaid::CapitalAccount_IID),
                         ByTable(MoneyKindTables::Prepaid()));
    using Y = HostPayMoney;
    // Provider_Name at column 9 moves PayStyle to 10 and Amount to 11; the id of the prepayment
    // comes last, at 18. The edge value test feeds this same reader a bad Host_IID.
    CheckRecord<Y>(QStringLiteral("V_HostPayMoney"), false, kDocumentColumns,
                   TRecordColumns<Y>()("Host_IID", &Y::Host_IID)("Provider_IID", &Y::Provider_IID)(
                       "Provider_Name", &Y::Provider_Name)("PayStyle", &Y::PayStyle)("Amount", &Y::Amount)(
                       "BankdraftSN", &Y::BankdraftSN)("UseFor", &Y::UseFor)("PayStyleEx", &Y::PayStyleEx)(
                       "AcceptDateFrom", &Y::AcceptDateFrom)("AcceptDateToo", &Y::AcceptDateToo)(
                       "CapitalAccount_IID", &Y::CapitalAccount_IID)("VPrePaidIID", &Y::VPrePaidIID),
                   ByTable(MoneyKindTables::HostPayMoney()));
}

namespace {

// The columns every invoice ends with, after `head`.
template <class R>
TRecordColumns<R> InvoiceColumns(TRecordColumns<R> head)
{
    // Nine columns follow `head`, so their start depends on its length: after the three ids of an
    // outgoing invoice PurePrice is column 10, after the two of a received one it is 9. The
    // spellings Cust_taxCode and Cust_Acount are those of the members.
    return head("PurePrice", &R::PurePrice)("Tax", &R::Tax)("Cust_Name", &R::Cust_Name)("Cust_Address", &R::Cust_Address)(
        "Cust_Phone", &R::Cust_Phone)("Cust_taxCode", &R::Cust_taxCode)("Cust_Bankofdeposit", &R::Cust_Bankofdeposit)(
        "Cust_Acount", &R::Cust_Acount)("InvoiceType", &R::InvoiceType);
}

// The columns of the general fund voucher, after `head`.
template <class R>
TRecordColumns<R> JournalColumns(TRecordColumns<R> head)
{
    // These sixteen columns start at 9 when a Host_IID precedes them and at 8 when nothing does;
    // VPreReceiveIID then ends the row at 24 or 23.
    return head("Organ_IID", &R::Organ_IID)("OrganType", &R::OrganType)("OrganName", &R::OrganName)("Summary", &R::Summary)(
        "PayStyle", &R::PayStyle)("PayStyleEx", &R::PayStyleEx)("AcceptDateFrom", &R::AcceptDateFrom)(
        "AcceptDateToo", &R::AcceptDateToo)("BankdraftSN", &R::BankdraftSN)("Amount", &R::Amount)(
        "AccountHeadIID", &R::AccountHeadIID)("Direction", &R::Direction)("EmployeeName", &R::EmployeeName)(
        "Agreement_SN", &R::Agreement_SN)("CapitalAccount_IID", &R::CapitalAccount_IID)(
        "VPreReceiveIID", &R::VPreReceiveIID);
}

}  // namespace

// The invoices and vouchers give their first own column as a number to FromColumn, while the two
// requests go through their kind tables. That number must equal the length of the shared list
// beside it: 7 for kDocumentColumns, 8 for kAttachedDocumentColumns.
TEST_F(DocumentRecords, InvoiceVoucherAndRequestRecordsFillEveryColumnOfTheirRows)
{
    // The outgoing invoice has a sale place, a host and a customer before the common part, where
    // the received ones have a host and a provider.
    CheckRecord<HostInVocieOut>(
        QStringLiteral("V_HostInVocieOut"), false, kDocumentColumns,
        InvoiceColumns(TRecordColumns<HostInVocieOut>()("SalePlace_IID", &HostInVocieOut::SalePlace_IID)(
            "Host_IID", &HostInVocieOut::Host_IID)("Cust_IID", &HostInVocieOut::Cust_IID)),
        FromColumn<HostInVocieOut>(7));
    CheckRecord<HostInVocieReceived>(
        QStringLiteral("V_HostInVocieReceived"), false, kDocumentColumns,
        InvoiceColumns(TRecordColumns<HostInVocieReceived>()("Host_IID", &HostInVocieReceived::Host_IID)(
            "Provider_IID", &HostInVocieReceived::Provider_IID)),
        FromColumn<HostInVocieReceived>(7));
    CheckRecord<FreightInVocieReceived>(
        QStringLiteral("V_FreightInVocieReceived"), false, kDocumentColumns,
        InvoiceColumns(TRecordColumns<FreightInVocieReceived>()("Host_IID", &FreightInVocieReceived::Host_IID)(
            "Provider_IID", &FreightInVocieReceived::Provider_IID)),
        FromColumn<FreightInVocieReceived>(7));
    // The host voucher is the general voucher with one Host_IID in front. The attached list is why
    // its reader starts at 8.
    CheckRecord<HostJournalAccount>(
        QStringLiteral("V_HostJournalAccount"), false, kAttachedDocumentColumns,
        JournalColumns(TRecordColumns<HostJournalAccount>()("Host_IID", &HostJournalAccount::Host_IID)),
        FromColumn<HostJournalAccount>(8));
    // An empty column list serves as the head, so Organ_IID is itself the first own column, at 8.
    CheckRecord<CommJournalAccount>(QStringLiteral("V_CommJournalAccount"), false, kAttachedDocumentColumns,
                                    JournalColumns(TRecordColumns<CommJournalAccount>()),
                                    FromColumn<CommJournalAccount>(8));
    using F = FeesRequest;
    // EmployeeName comes before Employee_IID here, at columns 15 and 16; the general request has
    // the two the other way round.
    CheckRecord<F>(QStringLiteral("Req_Fees"), false, kAttachedDocumentColumns,
                   TRecordColumns<F>()("SalePlace_IID", &F::SalePlace_IID)("Catalog", &F::Catalog)(
                       "FeeSetXML", &F::FeeSetXML)("FeeSetSummary", &F::FeeSetSummary)("FeeAmount", &F::FeeAmount)(
                       "FeeCount", &F::FeeCount)("FeeLineCnt", &F::FeeLineCnt)("EmployeeName", &F::EmployeeName)(
                       "Employee_IID", &F::Employee_IID)("FeeDesc", &F::FeeDesc),
                   ByTable(RequestKindTables::FeesRequest()));
    // The field list of the general request names Catalog twice.
    using Q = CommRequest;
    // The second Catalog must stay in the list even though it sets the same member. Without it
    // ReqTitle would be expected at column 12 instead of 13, and ReqDesc would be off by one as
    // well.
    CheckRecord<Q>(QStringLiteral("Req_Comm"), false, kAttachedDocumentColumns,
                   TRecordColumns<Q>()("SalePlace_IID", &Q::SalePlace_IID)("Catalog", &Q::Catalog)(
                       "Employee_IID", &Q::Employee_IID)("EmployeeName", &Q::EmployeeName)("Catalog", &Q::Catalog)(
                       "ReqTitle", &Q::ReqTitle)("ReqDesc", &Q::ReqDesc),
                   ByTable(RequestKindTables::CommRequest()));
}

TEST_F(DocumentRecords, EdgeValuesOfTheDocumentRecords)
{
    // Both columns named Catalog set the one field; the later value stays.
    CommRequest request;
    // The reader is called directly, without a row, because the result hangs on the order of two
    // calls. Its column numbers count from the start of the whole row: eight shared columns come
    // first, so SalePlace_IID is 8 and the two Catalog columns are 9 and 12.
    const auto readComm = ByTable(RequestKindTables::CommRequest());
    readComm(request, 9, QStringLiteral("差旅"));
    readComm(request, 12, QStringLiteral("办公"));
    EXPECT_EQ(request.Catalog, QStringLiteral("办公"));

    // The agreement's total adds exactly; with both amounts Null it is 0.
    const QUuid withPrices = NewGUID(), withoutPrices = NewGUID();
    // Raw amounts count ten-thousandths, so 25005000 is 2500.5. Added to 100000 it makes 102500.5,
    // the raw 1025005000 expected below, with the fraction kept.
    Insert(QStringLiteral("V_HostCustAgreement"),
           {{QStringLiteral("IID"), conn->GuidToSql(withPrices)},
            {QStringLiteral("HostPrice"), conn->CurrencyToSql(Currency::FromInt(100000))},
            {QStringLiteral("ChargePrice"), conn->CurrencyToSql(Currency::FromRaw(25005000))}});
    // The NULLs are written out because a column left out of the insert takes the default of the
    // table, and the sum would then not be tried on missing amounts.
    Insert(QStringLiteral("V_HostCustAgreement"),
           {{QStringLiteral("IID"), conn->GuidToSql(withoutPrices)},
            {QStringLiteral("HostPrice"), QStringLiteral("NULL")},
            {QStringLiteral("ChargePrice"), QStringLiteral("NULL")}});
    std::vector<HostCustAgreement> agreements;
    // The expression in the order clause is 0 for the agreement with a price and 1 for the other,
    // which fixes the priced one at index 0. The select may stop at ChargePrice, since a reader by
    // position needs just the columns up to the last one it is to fill.
    ASSERT_EQ(ReadRecords<HostCustAgreement>(
                  QStringLiteral("select %1,Host_IID,SalePlace_IID,Cust_IID,HostPrice,ChargePrice from V_HostCustAgreement "
                                 "order by HostPrice is null")
                      .arg(kAttachedDocumentColumns),
                  ByTable(AgreementKindTables::HostCustAgreement()), agreements),
              S_OK);
    ASSERT_EQ(agreements.size(), 2u);
    EXPECT_EQ(agreements[0].GetSumAmount(), Currency::FromRaw(1025005000));
    EXPECT_EQ(agreements[1].GetSumAmount(), Currency());

    // A lease of one and a half years stays 1.5.
    Insert(QStringLiteral("Req_HostToCust"), {{QStringLiteral("LeasingYear"), conn->CurrencyToSql(Currency::FromRaw(15000))}});
    std::vector<HostToCustRequest> requests;
    // LeasingYear is the 22nd own column, so the 21 before it must be selected too, in the order
    // of the record, for it to arrive at column 28. Only OtherDesc, which comes after it, can be
    // left off.
    ASSERT_EQ(ReadRecords<HostToCustRequest>(QStringLiteral("select %1,SalePlace_IID,Host_model_IID,Host_quantity,Host_IID,"
                                                            "Cust_IID,Cust_Type,Cust_Name,Cust_Address,Cust_Phone,Cust_LinkMan,"
                                                            "IDCard,WhatTrade,EmployeeName,HostPrice,PayStyleEx,PayStyle,"
                                                            "InitialPayment,Financing_Channel,WayofSecurity,BankName,"
                                                            "InstalMentNum,LeasingYear from Req_HostToCust")
                                                 .arg(kDocumentColumns),
                                             ByTable(RequestKindTables::HostToCustRequest()), requests),
              S_OK);
    ASSERT_EQ(requests.size(), 1u);
    // Raw 15000 is 1.5; a reader that went through a whole number would give 1 or 2 here.
    EXPECT_EQ(requests[0].LeasingYear, Currency::FromRaw(15000));

    // A host reference that is not a GUID fails the read of the list.
    Insert(QStringLiteral("V_HostPayMoney"), {{QStringLiteral("Host_IID"), conn->QuotedStr(QStringLiteral("主机"))}});
    std::vector<HostPayMoney> payments;
    // Host_IID is the first column after the shared seven, so the select needs no more to reach
    // it. The text cannot be read as a GUID, and the whole read has to report E_FAIL instead of
    // passing on a payment with an empty host.
    EXPECT_EQ(ReadRecords<HostPayMoney>(QStringLiteral("select %1,Host_IID from V_HostPayMoney").arg(kDocumentColumns),
                                        ByTable(MoneyKindTables::HostPayMoney()), payments),
              E_FAIL);
}

// Inserts one nearly empty row into each document table and reads back what the table itself
// supplied. The readers above skip this question, as it concerns the tables' default clauses and
// not the order of their columns.
TEST_F(DocumentRecords, DocumentTablesGiveWhatTheServerGivesToColumnsAnInsertLeavesOut)
{
    QStringList tables;
    // In LIKE an underscore matches any single character, so it is escaped to keep out names that
    // merely start with V or Req. SQLite has no escape character until the escape clause names
    // one; the doubled backslash is a single one in the SQL.
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select name from sqlite_master where type='table' and "
                                                "(name like 'V\\_%' escape '\\' or name like 'Req\\_%' escape '\\') "
                                                "order by name"),
                                 tables),
              S_OK);
    // Every document kind whose record the product reads, CRM plans included.
    for (const char* kind :
         {"V_HostInStorage", "V_HostMoveStorage", "Req_HostToCust", "V_HostToCust", "V_HostProviderAgreement",
          "V_HostCustAgreement", "V_HostChargeAgreement", "V_HostMortgageAgreement", "V_HostFactorExtPrice",
          "V_PreReceived", "V_HostReceiveMoney", "V_HostLeasingReceived", "V_HostMortgageReceiveMoney", "V_Prepaid",
          "V_HostPayMoney", "V_HostInVocieOut", "V_HostInVocieReceived", "V_FreightInVocieReceived",
          "V_HostJournalAccount", "V_CommJournalAccount", "Req_Fees", "Req_Comm", "V_CRMIntention", "V_CRMDebt",
          "V_CRMHostCheck", "V_CRMRelationship"})
        EXPECT_TRUE(tables.contains(QLatin1String(kind))) << kind;
    // Two seconds of slack keep a default time that was cut to whole seconds from falling before
    // the start of the test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    // The loop runs over the tables found in the book, not over the names listed above, so a new
    // table with one of the two prefixes is held to the same defaults without a change here.
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        // SN is the one column given, so whatever else the row holds comes from the table. Each
        // table with these prefixes therefore needs an SN column.
        Insert(table, {{QStringLiteral("SN"), conn->QuotedStr(QStringLiteral("NO-1"))}});
        std::vector<TOrvikDataView::TVoucherPrem> rows;
        TSqlAdoTaskRec task;
        task.Sql = QStringLiteral("select %1 from %2").arg(kDocumentColumns, table);
        // The reader gathers the rows in `rows` through its captured reference and returns no
        // object. It must have run by the time Read returns, since the row count is checked right
        // after.
        task.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
            TOrvikDataView::TVoucherPrem prem;
            // A Null Status is never set below, so -99 would remain and fail the check; without
            // the marker, a missing default could pass as the record's own starting value.
            prem.Status = -99;
            // Null columns are skipped, which leaves the record's initial value in place. That is
            // how a missing IID shows up as a null id and an unset VrDate as an invalid date.
            for (int i = 0; i < f.Count(); ++i)
                if (!f.IsNull(i))
                    TOrvikDataView::TVoucherPrem::Columns().Set(prem, i, f.Value(i));
            rows.push_back(prem);
            return nullptr;
        };
        ASSERT_EQ(conn->Read(task, nullptr), S_OK);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FALSE(rows[0].IID.isNull());
        // A loan-step log starts as a draft (-1) until its batch posts it.
        EXPECT_EQ(rows[0].Status, table == QLatin1String("V_HostLoanStepLog") ? -1 : 0);
        EXPECT_GE(rows[0].EstablishTime, before);
        EXPECT_GE(rows[0].ModifiedTime, before);
        // The voucher date is the exception among the defaults: the table must leave it empty and
        // not fill in the current day.
        EXPECT_FALSE(rows[0].VrDate.isValid());
        // Counters and amounts start at 0, not Null.
        QStringList numeric;
        // This asks the schema and not the row, so it covers number columns that the shared list
        // does not select. SQLite reports a Null dflt_value for a column declared without a
        // default, and the names found are joined into the failure message.
        ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select name from pragma_table_info('%1') where type in "
                                                    "('INTEGER','REAL') and dflt_value is null")
                                         .arg(table),
                                     numeric),
                  S_OK);
        EXPECT_TRUE(numeric.isEmpty()) << numeric.join(QLatin1Char(' ')).toStdString();
        // Leaves the table empty again after its turn. The checks with ASSERT end the whole test
        // at the first failure, so the tables after it are then not examined, while a failed
        // EXPECT lets the loop go on.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from %1").arg(table)), S_OK);
    }
    // A host keeps an empty guarantee number rather than none.
    Insert(QStringLiteral("CHostObject"), {{QStringLiteral("Host_serial_number"), conn->QuotedStr(QStringLiteral("S1"))}});
    // In SQL a Null operand makes the whole concatenation Null, so one comparison proves that none
    // of the three columns is Null. The expected text reads as an empty guarantee number, then
    // Status 0 and OrganType 0.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select HostGuaranteSn || '|' || Status || '|' || OrganType from CHostObject")),
              QVariant(QStringLiteral("|0|0")));
}
