#include "product/TavDatabaseModel.h"

#include "product/TavVoucherKinds.h"

namespace {

// Type GUID, caption, view and columns of each document kind, in registry order.
QList<TVourcherTable> TavDocumentKinds()
{
    const struct {
        const char* type;
        const char* caption;
        const char* view;
        const char* fields;
    } kinds[] = {
        {"{E70A6F42-6941-41F0-B3D3-04236103191E}", "主机入库单", "V_HostInStorage",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime, Provider_IID,Host_model_IID,Host_serial_number,Engine_model_Name,Engine_serial_number,Host_IID,completeDate,Disposition,SalePlace_IID,Location"},
        {"{F1FFD0F2-225D-4C23-A02C-0C96DFB05CF2}", "主机调拨单", "V_HostMoveStorage",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime, Host_IID,MoveStyle,MoveReason,FromLocation,FromLocIID,FromLocType,ToLocation,ToLocIID,ToLocType"},
        {"{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}", "主机交车单", "V_HostToCust",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime, Host_IID,SalePlace_IID,Cust_IID,Cust_Type,Cust_Name,Cust_Address,Cust_Phone,Cust_Linkman,WhatTrade,SaleStyle,EmployeeName,VSourceSN,VSourceIID,VSourceTypeIID"},
        {"{871492D4-C25F-4384-9D0B-0E730D556BE5}", "主机客户合同", "V_HostCustAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,Host_IID,SalePlace_IID,Cust_IID,HostPrice,ChargePrice,EmployeeName,PayStyleEx,PayStyle,Financing_Channel,Bank_IID,BankName,BeforeDate,Instalment_Xml,InitialPayDate,InitialPayment,Initial_Instalment_XML,OtherDesc,leaseMonth,WayofSecurity"},
        {"{656A19D9-C8F7-44D3-94A8-FE83106F60EE}", "主机结算调价单", "V_HostFactorExtPrice",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime, Host_IID,Amount,PriceHeadingIID,Direction,PriceType,Summary"},
        {"{1F492B35-9FF2-47C0-81F2-55099CC360A1}", "客户预收款单", "V_PreReceived",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Cust_IID,CapitalAccount_IID,PayStyle,TotalAmount,RemainAmount,BankdraftSN,UseFor,Agreement_SN,PayStyleEx,AcceptDateFrom,AcceptDateToo,MoneySource,BankName"},
        {"{DA9A45E6-1BA5-4B77-B3FD-12AEA76F7855}", "主机收款单", "V_HostReceiveMoney",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,SalePlace_IID,Cust_IID,Cust_Name,CapitalAccount_IID,UseFor,PayStyle,Amount,BankdraftSN,PayStyleEx,AcceptDateFrom,AcceptDateToo,MoneySource,BankName,VPreReceiveIID"},
        {"{D43EBEB7-5BBA-4C64-9FDB-A47E56D6A3BE}", "主机销项发票", "V_HostInVocieOut",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Host_IID,Cust_IID,PurePrice,Tax,Cust_Name,Cust_Address,Cust_Phone,Cust_taxCode,Cust_Bankofdeposit,Cust_Acount,InvoiceType"},
        {"{C8B0F7E5-AFF4-4A84-B174-C5ACFECFBEA2}", "主机结算合同", "V_HostProviderAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,EmployeeName,HostPrice,Earnestmoney,Freight,PayStyleEx,PayStyle,DelayDateNum,DelayDateNum2,BeforeDate,Instalment_XML,WareDetail,Financing_Channel,FinancingPayment,Initial_Instalment_XML,HostPriceXML"},
        {"{C65759BA-BA13-43AD-8369-622A4402BCE7}", "主机费用明细", "V_HostChargeAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,Host_IID,SalePlace_IID,Cust_IID,ChargeXml,ChargeAmount,ChargeLineCnt,ChargeSummary"},
        {"{8A0D685C-836C-4BA8-8C19-F52ECB65053F}", "预付主机款单", "V_Prepaid",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Provider_IID,PayStyle,TotalAmount,RemainAmount,BankdraftSN,UseFor,Agreement_SN,PayStyleEx,AcceptDateFrom,AcceptDateToo,CapitalAccount_IID"},
        {"{4DEAC571-6E20-425E-9EBA-C9ECCA745F31}", "主机付款单", "V_HostPayMoney",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,Provider_Name,PayStyle,Amount,BankdraftSN,UseFor,PayStyleEx,AcceptDateFrom,AcceptDateToo,CapitalAccount_IID,VPrePaidIID"},
        {"{E2E575E8-E8FD-4368-8874-B2B983A46B1E}", "主机进项发票", "V_HostInVocieReceived",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,PurePrice,Tax,Cust_Name,Cust_Address,Cust_Phone,Cust_taxCode,Cust_Bankofdeposit,Cust_Acount,InvoiceType"},
        {"{EE6DE080-F777-4E29-B406-BBFC1C83C7C7}", "运费进项发票", "V_FreightInVocieReceived",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,PurePrice,Tax,Cust_Name,Cust_Address,Cust_Phone,Cust_taxCode,Cust_Bankofdeposit,Cust_Acount,InvoiceType"},
        {"{DBF1CA02-1E4E-498D-917A-06D1F60EEEB2}", "主机资金凭证", "V_HostJournalAccount",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt, Host_IID,Organ_IID,OrganType,OrganName,Summary,PayStyle,PayStyleEx,AcceptDateFrom,AcceptDateToo,BankdraftSN,Amount,AccountHeadIID,Direction,EmployeeName,Agreement_SN,CapitalAccount_IID,VPreReceiveIID"},
        {"{C95B2E89-5EA4-4991-9D31-9112DD31B182}", "一般资金凭证", "V_CommJournalAccount",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt, Organ_IID,OrganType,OrganName,Summary,PayStyle,PayStyleEx,AcceptDateFrom,AcceptDateToo,BankdraftSN,Amount,AccountHeadIID,Direction,EmployeeName,Agreement_SN,CapitalAccount_IID,VPreReceiveIID"},
        {"{042D169E-58E6-45B5-8F45-BCCFB7335BB1}", "主机融资合同", "V_HostMortgageAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,LoanSN,Host_IID,SalePlace_IID,Bank_IID,Cust_IID,RepaymentAccount,RepaymentMethod,RepaymentDate,HostPrice,InitPayMent,LoanAmount,LoanMonth,LoanMonthRate,BackAmountPerMonth"},
        {"{9D6E391D-7785-49EA-B502-D7F3B16FFE80}", "主机交车申请", "Req_HostToCust",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Host_model_IID,Host_quantity,Host_IID,Cust_IID,Cust_Type,Cust_Name,Cust_Address,Cust_Phone,Cust_LinkMan,IDCard,WhatTrade,EmployeeName,HostPrice,PayStyleEx,PayStyle,InitialPayment,Financing_Channel,WayofSecurity,BankName,InstalMentNum,LeasingYear,OtherDesc"},
        {"{9A992A1C-33E1-4A88-A597-3D3F0F26C3EC}", "主机融资进度", "V_HostLoanStepLog",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,WorkProcessIID,BankLoanDate,DocToBankDate"},
        {"{CA6CF96A-6527-4141-8F78-94C153E0D1BB}", "融资扣款单", "V_HostMortgageReceiveMoney",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,SalePlace_IID,Cust_IID,MaturityDate,PeriodIndex,Principay,Interest,Forfeit,Leasing,MoneySource,LoanMonthRate"},
        {"{E5D35836-A88F-4ADE-AA72-CE290928BA71}", "代垫还款单", "V_HostLeasingReceived",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Cust_IID,Host_IID,PayStyle,PayStyleEx,Amount,UseFor,BankdraftSN,AcceptDateFrom,AcceptDateToo,CapitalAccount_IID,VPreReceiveIID"},
        {"{A15A83C9-3931-47A6-80BF-8DB72998BF38}", "客户业务意向", "V_CRMIntention",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,TraceStatus,TraceCnt,LastTraceVrDate,SalePlace_IID,Cust_IID,Cust_LinkMan,Cust_LinkMan_Phone,WhatTrade,InTentionAmount,InTentionSource,InTentionTxt,Employee_IID,EmployeeName"},
        {"{6A863F92-F07A-47F0-AA96-9751FAB1D5CF}", "客户债权催收", "V_CRMDebt",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,TraceStatus,TraceCnt,LastTraceVrDate,SalePlace_IID,Cust_IID,Cust_LinkMan,Cust_LinkMan_Phone,WhatTrade,DebtAmount,DebtTxt,Employee_IID,EmployeeName,CreditEmployee_IID,CreditEmployeeName,CreditRating"},
        {"{E1B6D30D-10EA-4B3D-8A53-2151A6614144}", "主机点检计划", "V_CRMHostCheck",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Host_IID,Cust_IID,Cust_Address,Cust_Linkman,Cust_LinkMan_Phone,WhatTrade,PlanCheckCnt,CheckCnt,CheckIndex,Employee_IID,EmployeeName,LastCheckVrDate,LastUseAddress,LastUseHours,TraceStatus"},
        {"{51A7D294-FD4D-4BC2-B00F-6DDDE453BB64}", "客户关系维护", "V_CRMRelationship",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,TraceStatus,TraceCnt,LastTraceVrDate,SalePlace_IID,Cust_IID,Leval,WhatTrade,Scale,BusinessDesc,Business_IID,Business_Name,Credit_IID,Credit_Name,Service_IID,Service_Name,IntentionCnt,DebtCnt,HostCheckCnt,HostCnt"},
        {"{F4FB002C-2B2F-47E8-AB5E-7CAC646D3957}", "费用报销申请", "Req_Fees",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Catalog,FeeSetXML,FeeSetSummary,FeeAmount,FeeCount,FeeLineCnt,EmployeeName,Employee_IID,FeeDesc"},
        {"{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}", "一般事项申请", "Req_Comm",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Catalog,Employee_IID,EmployeeName,Catalog,ReqTitle,ReqDesc"},
    };
    QList<TVourcherTable> rows;
    for (const auto& k : kinds)
        rows.append({QUuid(QString::fromLatin1(k.type)), QString::fromUtf8(k.caption), QString::fromLatin1(k.view),
                     QString::fromLatin1(k.fields)});
    return rows;
}

// The kinds limited by sale place, with the columns that carry it; the first
// is the place a document is entered for (a move is entered for the place the
// host leaves, and is seen from both ends). One line per kind.
const QList<std::pair<QUuid, QStringList>>& TavSalePlaceColumns()
{
    static const QString one = QStringLiteral("SalePlace_IID");
    static const QList<std::pair<QUuid, QStringList>> columns{
        {TavKinds::HostInStorage, {one}},
        {TavKinds::HostMoveStorage, {QStringLiteral("FromLocIID"), QStringLiteral("ToLocIID")}},
        {TavKinds::CommRequest, {one}},
        {TavKinds::FeesRequest, {one}},
        {TavKinds::HostToCustRequest, {one}},
        {TavKinds::HostToCust, {one}},
        {TavKinds::CRMRelationship, {one}},
        {TavKinds::CRMIntention, {one}},
        {TavKinds::CRMHostCheck, {one}},
        {TavKinds::CRMDebt, {one}},
        {TavKinds::HostCustAgreement, {one}},
        {TavKinds::HostChargeAgreement, {one}},
        {TavKinds::PreReceived, {one}},
        {TavKinds::HostReceiveMoney, {one}},
        {TavKinds::HostInVocieOut, {one}},
        {TavKinds::HostMortgageAgreement, {one}},
        {TavKinds::HostMortgageReceiveMoney, {one}},
        {TavKinds::HostLeasingReceived, {one}},
    };
    return columns;
}

QList<TVourcherTable> DeclaredTavKinds()
{
    QList<TVourcherTable> rows = TavDocumentKinds();
    for (auto& row : rows)
        for (const auto& [kind, columns] : TavSalePlaceColumns())
            if (row.TypeIID == kind)
                row.SalePlaceColumns = columns;
    return rows;
}

}  // namespace

TTavDatabaseModel::TTavDatabaseModel() : TRvDatabaseModel(DeclaredTavKinds()) {}
