// The requests' tables, declared once: the registry's view and field list
// are the texts it held before (the general request's Catalog named twice);
// what their statements write is held on a real book by KindTableBookTest.
#include <gtest/gtest.h>

#include "crm/CommRequestElement.h"
#include "crm/FeesRequestElement.h"
#include "crm/HostToCustRequestElement.h"
#include "product/TavVoucherKinds.h"
#include "support/KindTableChecks.h"

TEST(RequestKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    // The field lists as the registry wrote them out before.
    const TKindFieldListCase cases[] = {
        {TavKinds::HostToCustRequest, "Req_HostToCust",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Host_model_IID,Host_quantity,Host_IID,"
         "Cust_IID,Cust_Type,Cust_Name,Cust_Address,Cust_Phone,Cust_LinkMan,IDCard,WhatTrade,EmployeeName,HostPrice,"
         "PayStyleEx,PayStyle,InitialPayment,Financing_Channel,WayofSecurity,BankName,InstalMentNum,LeasingYear,"
         "OtherDesc"},
        {TavKinds::FeesRequest, "Req_Fees",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Catalog,FeeSetXML,"
         "FeeSetSummary,FeeAmount,FeeCount,FeeLineCnt,EmployeeName,Employee_IID,FeeDesc"},
        {TavKinds::CommRequest, "Req_Comm",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Catalog,Employee_IID,"
         "EmployeeName,Catalog,ReqTitle,ReqDesc"},
    };
    ExpectRegistryFieldLists(cases);
}
