#include "product/AgreementKindTables.h"

namespace AgreementKindTables {

namespace {
using namespace KindWrite;

// The host a sale document is for (never moved to another host by an edit),
// the sale place and the customer, first in each of their views.
template <class TRecord>
TKindTable<TRecord>& WithHostSaleColumns(TKindTable<TRecord>& table)
{
    return table.Guid("Host_IID", &TRecord::Host_IID)
        .Guid("SalePlace_IID", &TRecord::SalePlace_IID, Both)
        .Guid("Cust_IID", &TRecord::Cust_IID, Both);
}
} // namespace

const TKindTable<TTavDataView::HostToCust>& HostToCust()
{
    using R = TTavDataView::HostToCust;
    // Number, host, customer type, status and request link stay as they are.
    static const auto table = [] {
        TKindTable<R> t(QStringLiteral("V_HostToCust"));
        WithHostSaleColumns(t)
            .Int("Cust_Type", &R::Cust_Type)
            .Text("Cust_Name", &R::Cust_Name, Both)
            .Text("Cust_Address", &R::Cust_Address, Both)
            .Text("Cust_Phone", &R::Cust_Phone, Both)
            .Text("Cust_Linkman", &R::Cust_Linkman, Both)
            .Text("WhatTrade", &R::WhatTrade, Both)
            .Text("SaleStyle", &R::SaleStyle, Both)
            .Text("EmployeeName", &R::EmployeeName, Both)
            .Text("VSourceSN", &R::VSourceSN)
            .Guid("VSourceIID", &R::VSourceIID)
            .Guid("VSourceTypeIID", &R::VSourceTypeIID)
            .HeadUpdate(HeadWrite::Comments | HeadWrite::VrDate);
        return t;
    }();
    return table;
}

const TKindTable<TTavDataView::HostCustAgreement>& HostCustAgreement()
{
    using R = TTavDataView::HostCustAgreement;
    // The host stays: an agreement never moves to another host. The status
    // goes in with the row, so that a draft stays a draft.
    static const auto table = [] {
        TKindTable<R> t(QStringLiteral("V_HostCustAgreement"));
        t.WithAttachmentCount();
        WithHostSaleColumns(t)
            .Money("HostPrice", &R::HostPrice, Both)
            .Money("ChargePrice", &R::ChargePrice, Both)
            .Text("EmployeeName", &R::EmployeeName, Both)
            .Int("PayStyleEx", &R::PayStyleEx, Both)
            .Int("PayStyle", &R::PayStyle, Both)
            .Text("Financing_Channel", &R::Financing_Channel, Both)
            .Guid("Bank_IID", &R::Bank_IID, Both)
            .Text("BankName", &R::BankName, Both)
            .OptionalDate("BeforeDate", &R::BeforeDate, Both)
            .Text("Instalment_Xml", &R::Instalment_Xml, Both)
            .OptionalDate("InitialPayDate", &R::InitialPayDate, Both)
            .Money("InitialPayment", &R::InitialPayment, Both)
            .Text("Initial_Instalment_XML", &R::Initial_Instalment_XML, Both)
            .Text("OtherDesc", &R::OtherDesc, Both)
            // Whole months in an integer column, which the statements write as a money literal.
            .Bound(
                "leaseMonth", TColumnKind::Int,
                [](ISqlDataConn& conn, const R& r) { return conn.CurrencyToSql(Currency::FromInt(r.leaseMonth)); },
                [](R& r, const QVariant& value) { r.leaseMonth = FieldValue::ToInt(value); }, Both)
            .Text("WayofSecurity", &R::WayofSecurity, Both)
            // What the customer pays the dealer himself, for the reports.
            .Derived(
                "X_CustPrice", TColumnKind::Money,
                [](ISqlDataConn& conn, const R& r) { return conn.CurrencyToSql(r.GetCustPrice()); }, Both)
            .HeadUpdate(HeadWrite::All);
        return t;
    }();
    return table;
}

const TKindTable<TTavDataView::HostChargeAgreement>& HostChargeAgreement()
{
    using R = TTavDataView::HostChargeAgreement;
    static const auto table = [] {
        TKindTable<R> t(QStringLiteral("V_HostChargeAgreement"));
        t.WithAttachmentCount();
        WithHostSaleColumns(t)
            .Text("ChargeXml", &R::ChargeXml, Both)
            .Money("ChargeAmount", &R::ChargeAmount, Both)
            .Int("ChargeLineCnt", &R::ChargeLineCnt, Both)
            .Text("ChargeSummary", &R::ChargeSummary, Both)
            .HeadUpdate(HeadWrite::All);
        return t;
    }();
    return table;
}

} // namespace AgreementKindTables
