// The host documents' tables, declared once: the insert and the update they
// give are, character for character, what the documents wrote column by
// column before, on both engines' dialects, and the registry's view and field
// list are the texts it held before. The reference statements below are the
// hand-kept column lists of the documents as they were, kept as the measure.
#include <gtest/gtest.h>

#include "hosts/ColumnValues.h"
#include "hosts/HostFactorExtPriceElement.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostProviderAgreementElement.h"
#include "hosts/HostMoveStorageElement.h"
#include "product/TavVoucherKinds.h"
#include "support/KindTableChecks.h"

namespace {

const QDateTime kKindTableHostDate(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
const QDateTime kKindTableHostLater(QDate(2024, 9, 5), QTime(0, 0));

TKindStatements InStorageKindCase(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool variant)
{
    auto d = NewKindDocument<THostInStorageElement>(book, kKindTableHostDate);
    auto& r = d->Record();
    const QString text = variant ? QStringLiteral("康明斯'6BT") : QString();
    r = {NewGUID(), NewGUID(), QStringLiteral("SN-0'9"), text, text, NewGUID(), kKindTableHostLater, text, NewGUID(),
         QStringLiteral("一号库")};
    const auto literals = [&](std::initializer_list<std::pair<const char*, QString>> pairs) {
        TColumnValues values;
        for (const auto& [name, value] : pairs)
            values.append({QString::fromLatin1(name), value});
        return values;
    };
    const QString host = InsertColumns(
        conn, QStringLiteral("CHostObject"),
        literals({{"IID", conn.GuidToSql(r.Host_IID)}, {"Provider_IID", conn.GuidToSql(r.Provider_IID)},
                  {"Host_model_IID", conn.GuidToSql(r.Host_model_IID)},
                  {"Host_serial_number", conn.QuotedStr(r.Host_serial_number)},
                  {"Engine_model_Name", conn.QuotedStr(r.Engine_model_Name)},
                  {"Engine_serial_number", conn.QuotedStr(r.Engine_serial_number)},
                  {"Disposition", conn.QuotedStr(r.Disposition)}, {"Comments", conn.QuotedStr(d->GetComments())},
                  {"CompleteDate", conn.DateTimeToSql(r.completeDate)}, {"Location", conn.QuotedStr(r.Location)},
                  {"Organ_IID", conn.GuidToSql(r.SalePlace_IID)}, {"OrganType", conn.IntToSql(101)},
                  {"VrDate", conn.DateTimeToSql(d->GetVrDate())}}));
    const QString receipt = InsertColumns(
        conn, QStringLiteral("V_HostInStorage"),
        DocumentColumns(conn, *d, false)
            + literals({{"Provider_IID", conn.GuidToSql(r.Provider_IID)},
                        {"Host_model_IID", conn.GuidToSql(r.Host_model_IID)},
                        {"Host_serial_number", conn.QuotedStr(r.Host_serial_number)},
                        {"Engine_model_Name", conn.QuotedStr(r.Engine_model_Name)},
                        {"Engine_serial_number", conn.QuotedStr(r.Engine_serial_number)},
                        {"Host_IID", conn.GuidToSql(r.Host_IID)}, {"completeDate", conn.DateTimeToSql(r.completeDate)},
                        {"Disposition", conn.QuotedStr(r.Disposition)},
                        {"SalePlace_IID", conn.GuidToSql(r.SalePlace_IID)}, {"Location", conn.QuotedStr(r.Location)}}));
    const QString receiptEdit = UpdateColumns(
        conn, QStringLiteral("V_HostInStorage"),
        literals({{"ModifiedTime", QStringLiteral("GetDate()")}, {"VrDate", conn.DateTimeToSql(d->GetVrDate())},
                  {"Comments", conn.QuotedStr(d->GetComments())}, {"Provider_IID", conn.GuidToSql(r.Provider_IID)},
                  {"Engine_model_Name", conn.QuotedStr(r.Engine_model_Name)},
                  {"Engine_serial_number", conn.QuotedStr(r.Engine_serial_number)},
                  {"Disposition", conn.QuotedStr(r.Disposition)},
                  {"CompleteDate", conn.DateTimeToSql(r.completeDate)}}),
        QStringLiteral("IID=%1").arg(conn.GuidToSql(d->GetIID())));
    const QString hostEdit = UpdateColumns(
        conn, QStringLiteral("CHostObject"),
        literals({{"ModifiedTime", QStringLiteral("Getdate()")}, {"Comments", conn.QuotedStr(d->GetComments())},
                  {"Provider_IID", conn.GuidToSql(r.Provider_IID)},
                  {"Engine_model_Name", conn.QuotedStr(r.Engine_model_Name)},
                  {"Engine_serial_number", conn.QuotedStr(r.Engine_serial_number)},
                  {"Disposition", conn.QuotedStr(r.Disposition)}, {"CompleteDate", conn.DateTimeToSql(r.completeDate)},
                  {"VrDate", conn.DateTimeToSql(d->GetVrDate())}}),
        QStringLiteral("IID=%1").arg(conn.GuidToSql(r.Host_IID)));
    return {d->GetInsertSql(), d->GetUpdateSql(), conn.JoinSql({host, receipt}), conn.JoinSql({receiptEdit, hostEdit})};
}

TKindStatements MoveStorageKindCase(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool variant)
{
    auto d = NewKindDocument<THostMoveStorageElement>(book, kKindTableHostDate);
    auto& r = d->Record();
    const QString reason = variant ? QStringLiteral("调'库") : QString();
    r = {NewGUID(), 2, reason, QStringLiteral("一号库"), NewGUID(), 101, QStringLiteral("二号'库"), NewGUID(), 102};
    const QString note = InsertColumns(
        conn, QStringLiteral("V_HostMoveStorage"),
        DocumentColumns(conn, *d, false)
            + TColumnValues{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                            {QStringLiteral("MoveStyle"), conn.IntToSql(r.MoveStyle)},
                            {QStringLiteral("MoveReason"), conn.QuotedStr(r.MoveReason)},
                            {QStringLiteral("FromLocation"), conn.QuotedStr(r.FromLocation)},
                            {QStringLiteral("FromLocIID"), conn.GuidToSql(r.FromLocIID)},
                            {QStringLiteral("FromLocType"), conn.IntToSql(r.FromLocType)},
                            {QStringLiteral("ToLocation"), conn.QuotedStr(r.ToLocation)},
                            {QStringLiteral("ToLocIID"), conn.GuidToSql(r.ToLocIID)},
                            {QStringLiteral("ToLocType"), conn.IntToSql(r.ToLocType)}});
    // The move-log row written beside the note is the book's (its IID is new each time).
    const QString insert = d->GetInsertSql();
    const QString log = insert.mid(insert.indexOf(QLatin1String("insert into RHostMoveLog"))).chopped(2);
    // Never edited: both the old and the declared edit are empty.
    return {insert, d->GetUpdateSql(), conn.JoinSql({note, log}), QString()};
}

TKindStatements FactorExtPriceKindCase(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool variant)
{
    auto d = NewKindDocument<THostFactorExtPriceElement>(book, kKindTableHostDate);
    auto& r = d->Record();
    r = {NewGUID(), Currency::FromRaw(123456789), NewGUID(), variant, variant ? 3 : 0,
         variant ? QStringLiteral("运费'调整") : QString()};
    const TColumnValues columns = DocumentColumns(conn, *d, true)
        + TColumnValues{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                        {QStringLiteral("Amount"), conn.CurrencyToSql(r.Amount)},
                        {QStringLiteral("PriceHeadingIID"), conn.GuidToSql(r.PriceHeadingIID)},
                        {QStringLiteral("Direction"), conn.BoolToSql(r.Direction)},
                        {QStringLiteral("PriceType"), conn.IntToSql(r.PriceType)},
                        {QStringLiteral("Summary"), conn.QuotedStr(r.Summary)}};
    return {d->GetInsertSql(), d->GetUpdateSql(), InsertColumns(conn, QStringLiteral("V_HostFactorExtPrice"), columns),
            UpdateColumns(conn, QStringLiteral("V_HostFactorExtPrice"), UpdatedColumns(columns),
                          QStringLiteral(" IID=%1").arg(conn.GuidToSql(d->GetIID())))};
}

TKindStatements ProviderAgreementKindCase(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool variant)
{
    auto d = NewKindDocument<THostProviderAgreementElement>(book, kKindTableHostDate);
    auto& r = d->Record();
    const QString xml = variant ? QStringLiteral("<r a='1'/>") : QString();
    r = {NewGUID(), NewGUID(), QStringLiteral("张'三"), Currency::FromRaw(3000000000), Currency::FromRaw(50000000),
         Currency::FromRaw(1230000), 2, 1, 25, 30, variant ? kKindTableHostLater : QDateTime(), xml,
         QStringLiteral("随车'工具"), QStringLiteral("厂家"), Currency::FromRaw(777), xml, xml};
    const TColumnValues own{{QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
                            {QStringLiteral("HostPriceXML"), conn.QuotedStr(r.HostPriceXML)},
                            {QStringLiteral("HostPrice"), conn.CurrencyToSql(r.HostPrice)},
                            {QStringLiteral("Earnestmoney"), conn.CurrencyToSql(r.Earnestmoney)},
                            {QStringLiteral("Freight"), conn.CurrencyToSql(r.Freight)},
                            {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                            {QStringLiteral("PayStyle"), conn.IntToSql(r.PayStyle)},
                            {QStringLiteral("DelayDateNum"), conn.IntToSql(r.DelayDateNum)},
                            {QStringLiteral("DelayDateNum2"), conn.IntToSql(r.DelayDateNum2)},
                            {QStringLiteral("BeforeDate"), OptionalDateToSql(conn, r.BeforeDate)},
                            {QStringLiteral("Instalment_XML"), conn.QuotedStr(r.Instalment_XML)},
                            {QStringLiteral("WareDetail"), conn.QuotedStr(r.WareDetail)},
                            {QStringLiteral("Financing_Channel"), conn.QuotedStr(r.Financing_Channel)},
                            {QStringLiteral("FinancingPayment"), conn.CurrencyToSql(r.FinancingPayment)},
                            {QStringLiteral("Initial_Instalment_XML"), conn.QuotedStr(r.Initial_Instalment_XML)}};
    const TColumnValues provider{{QStringLiteral("Provider_IID"), conn.GuidToSql(r.Provider_IID)}};
    return {d->GetInsertSql(), d->GetUpdateSql(),
            InsertColumns(conn, QStringLiteral("V_HostProviderAgreement"),
                          DocumentColumns(conn, *d, true)
                              + TColumnValues{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)}} + provider
                              + own),
            UpdateColumns(conn, QStringLiteral("V_HostProviderAgreement"),
                          UpdatedColumns(DocumentColumns(conn, *d, true) + provider + own),
                          QStringLiteral(" IID=%1").arg(conn.GuidToSql(d->GetIID())))};
}

} // namespace

TEST(HostKindTable, TheDeclaredStatementsAreTheOnesTheDocumentsWroteByHand)
{
    const TKindStatementsCase cases[] = {{"receipt into storage", InStorageKindCase},
                                         {"move note", MoveStorageKindCase},
                                         {"price adjustment", FactorExtPriceKindCase},
                                         {"provider agreement", ProviderAgreementKindCase}};
    ExpectKindStatements(cases);
}

TEST(HostKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    // The field lists as the registry wrote them out before, blanks kept.
    const TKindFieldListCase cases[] = {
        {TavKinds::HostInStorage, "V_HostInStorage",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime, Provider_IID,Host_model_IID,Host_serial_number,"
         "Engine_model_Name,Engine_serial_number,Host_IID,completeDate,Disposition,SalePlace_IID,Location"},
        {TavKinds::HostMoveStorage, "V_HostMoveStorage",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime, Host_IID,MoveStyle,MoveReason,FromLocation,FromLocIID,"
         "FromLocType,ToLocation,ToLocIID,ToLocType"},
        {TavKinds::HostFactorExtPrice, "V_HostFactorExtPrice",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime, Host_IID,Amount,PriceHeadingIID,Direction,PriceType,"
         "Summary"},
        {TavKinds::HostProviderAgreement, "V_HostProviderAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,EmployeeName,HostPrice,"
         "Earnestmoney,Freight,PayStyleEx,PayStyle,DelayDateNum,DelayDateNum2,BeforeDate,Instalment_XML,WareDetail,"
         "Financing_Channel,FinancingPayment,Initial_Instalment_XML,HostPriceXML"},
    };
    ExpectRegistryFieldLists(cases);
}
