// The host documents' tables, declared once: the registry's view and field
// list (what their statements write is held on a real book by
// KindTableBookTest).
#include <gtest/gtest.h>

#include "hosts/HostFactorExtPriceElement.h"
#include "hosts/HostFactorExtPriceKind.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostProviderAgreementElement.h"
#include "hosts/HostMoveStorageElement.h"
#include "product/TavVoucherKinds.h"
#include "product/DataViewRecordCheck.h"
#include "support/KindTableChecks.h"

TEST(HostKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    // The field lists as the registry wrote them out before.
    const TKindFieldListCase cases[] = {
        {TavKinds::HostInStorage, "V_HostInStorage",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Provider_IID,Host_model_IID,Host_serial_number,"
         "Engine_model_Name,Engine_serial_number,Host_IID,completeDate,Disposition,SalePlace_IID,Location"},
        {TavKinds::HostMoveStorage, "V_HostMoveStorage",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,MoveStyle,MoveReason,FromLocation,FromLocIID,"
         "FromLocType,ToLocation,ToLocIID,ToLocType"},
        {TavKinds::HostFactorExtPrice, "V_HostFactorExtPrice",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Amount,PriceHeadingIID,Direction,PriceType,"
         "Summary"},
        {TavKinds::HostProviderAgreement, "V_HostProviderAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,EmployeeName,HostPrice,"
         "Earnestmoney,Freight,PayStyleEx,PayStyle,DelayDateNum,DelayDateNum2,BeforeDate,Instalment_XML,WareDetail,"
         "Financing_Channel,FinancingPayment,Initial_Instalment_XML,HostPriceXML"},
    };
    ExpectRegistryFieldLists(cases);
}

using HostKindRecords = DataViewBookTest;

// The price adjustment's record, declared in its own folder, takes every
// column of its rows of a real book.
TEST_F(HostKindRecords, ThePriceAdjustmentRecordFillsEveryColumnOfItsRows)
{
    using E = TTavDataView::HostFactorExtPrice;
    CheckRecord<E>(QStringLiteral("V_HostFactorExtPrice"), false, kDocumentColumns,
                   TRecordColumns<E>()("Host_IID", &E::Host_IID)("Amount", &E::Amount)(
                       "PriceHeadingIID", &E::PriceHeadingIID)("Direction", &E::Direction)("PriceType", &E::PriceType)(
                       "Summary", &E::Summary),
                   ByTable(HostFactorExtPriceTable()));
}
