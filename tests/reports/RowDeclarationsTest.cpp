// The rows read by a declaration of their columns outside the document kinds
// (host records, kanbans, to-check lists, logs and flows) against the
// schema of both engines: every declared column is a column of the table or
// view the row is read from, under its name; and the statements that select
// a declared field list keep their texts and read on a real book.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/FlowElement.h"
#include "data/ReplyLogCollection.h"
#include "data/ReplyLogItem.h"
#include "data/WorkFlowLog.h"
#include "financing/HostMortgagePlan.h"
#include "financing/MortgageKanBans.h"
#include "hosts/HostElement.h"
#include "product/HostLoanStepElement.h"
#include "product/HostMortgageBackElement.h"
#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/ToCheckManager.h"
#include "support/SchemaScripts.h"

#include "ReportBookFixture.h"

namespace {

using namespace SchemaScripts;

// Ties the column lists declared in the code to the database from two sides. The first test walks
// the table of declarations and looks up each name in the schemas of both engines, without reading
// any rows. The second builds the statements on a real book and compares them letter by letter
// with the expected texts, so a changed order, blank or name shows up. A new declared row belongs
// in the table, and its statement, if it has one, among the cases.
struct TDeclaredRow {
    const char* row;
    QStringList names;
    QStringList objects;  // the tables or views it is read from
};

// The names are taken from the declarations themselves, so a column added there is checked without
// a change here. A row read from two objects, such as the reply, lists both and needs all its
// columns in each of them.
QList<TDeclaredRow> DeclaredRows()
{
    return {
        {"the host", TTavDataView::Host::Columns().Names(), {"CHostObject"}},
        {"the loan step", TTavDataView::LoanStep::Columns().Names(), {"CHostObject_LoanStep"}},
        {"the mortgage back", TTavDataView::MortgageBack::Columns().Names(), {"CHostObject_MortgageBack"}},
        {"a financed host's advances", TTavDataView::HostMortgageReceiveAble::Columns().Names(),
         {"R_Host_MortgageReceiveAble"}},
        {"the financed amount to check", TToCheckLeasingAndLoanedElement::RowColumns().Names(),
         {"R_ToCheck_LeasingNotEqualLoaned"}},
        {"the receipts to check", TToCheckReceiveMoreElement::RowColumns().Names(), {"R_ToCheck_CustAgreementReceiveMore"}},
        {"a reply", TReplyLog::Columns().Names(), {"LReqReplyLog", "LVReplyLog"}},
        {"an attachment", TAttachmentLog::Columns().Names(), {"LAttachmentLog"}},
        {"a flow turn", TFlowElement::HandledColumns().Names(), {"LFlowLog"}},
        {"a work-flow link", TOrvikDataView::WorkFlowLog::Columns().Names(), {"RWorkFlowLog"}},
        {"a request log", TOrvikDataView::ReqLog::Columns().Names(), {"LReqLog"}},
    };
}

// The column names of `object` in `schema`; empty when the script does not list them (a view's select).
QStringList ColumnNamesOf(const TSchema& schema, const QString& object)
{
    // Names are put in lower case here and by the caller, so the comparison ignores case. An
    // object the schema does not have gives an empty list too, which is why the caller first
    // checks that it exists.
    QStringList names;
    for (const TSchemaColumn& column : schema.objects.value(object.toLower()).columns)
        names << column.name.toLower();
    return names;
}

TEST(RowDeclarations, EveryDeclaredColumnIsAColumnOfItsTableOrViewOnBothEngines)
{
    QTemporaryDir dir;
    TSchema lite, server;
    // An assertion that fails inside the helper only leaves the helper; this wrapper also ends the
    // test, which would otherwise go on with half-read schemas.
    ASSERT_NO_FATAL_FAILURE(ReadBothSchemas(dir, lite, server));
    for (const TDeclaredRow& declared : DeclaredRows()) {
        // A declaration without names would pass unnoticed, as the innermost loop would have
        // nothing to compare.
        ASSERT_FALSE(declared.names.isEmpty()) << declared.row;
        for (const QString& object : declared.objects) {
            // The pairs hold pointers, so neither schema is copied; the engine's name goes into
            // the failure messages.
            for (const auto& [engine, schema] : {std::pair{"SQLite", &lite}, std::pair{"T-SQL", &server}}) {
                ASSERT_TRUE(schema->objects.contains(object.toLower()))
                    << engine << " has no " << object.toStdString() << " for " << declared.row;
                const QStringList columns = ColumnNamesOf(*schema, object);
                // Only a view may have no listed columns, and then just this engine is passed
                // over; the other is still checked. A table without columns goes on to the loop,
                // where every declared name fails.
                if (columns.isEmpty() && schema->objects.value(object.toLower()).kind == QLatin1String("view"))
                    continue;
                // The check does not stop at the first failure, so one run lists all the columns
                // that are missing.
                for (const QString& name : declared.names)
                    EXPECT_TRUE(columns.contains(name.toLower()))
                        << declared.row << ": " << engine << " " << object.toStdString() << " has no column "
                        << name.toStdString();
            }
        }
    }
}

class RowDeclarationsTest : public ReportBookFixture {};

TEST_F(RowDeclarationsTest, TheStatementsSelectingADeclaredFieldListKeepTheirTextsAndRead)
{
    // A new id that no reply or attachment has: these lists come back without rows, which is
    // enough, as their statement is what is compared.
    const QUuid document = NewGUID();
    // The id as the book's connection writes it. The expected texts are put together with it,
    // because it differs from run to run.
    const QString literal = conn->GuidToSql(document);
    // Kept in a variable because it is used twice: compared as it stands among the cases, and once
    // more below without its blanks.
    const QString leasing = Read<TToCheckLeasingAndLoanedCollection>()->GetSelectSql();
    // Each case holds a label for the message, the text the code builds and the text it must have.
    // Double blanks, the blank before a semicolon and the case of \"From\" are part of the
    // expected text; they are not slips to be tidied.
    struct TCase {
        const char* what;
        QString text;
        QString expected;
    } cases[] = {
        {"the host's columns", THostElement::ColumnList(),
         "IID,EstablishTime,ModifiedTime,Comments,Status,Provider_IID,Host_model_IID,Host_serial_number,HostGuaranteSn,"
         "Engine_model_Name,Engine_serial_number,Disposition,CompleteDate,Organ_IID,OrganType,Location"},
        {"the loan step's columns", THostLoanStepElement::ColumnList(),
         "Host_IID,EstablishTime,ModifiedTime,Comments,SalePlace_IID,Cust_IID,Bank_IID,BankName,SaleStyle,WorkProcessIID,"
         "WorkProcessVrDate,WorkProcessCompleted,DocToBankDate,BankLoanDate"},
        {"the mortgage back's columns", THostMortgageBackElement::ColumnList(),
         "Host_IID,EstablishTime,ModifiedTime,Comments,SalePlace_IID,Cust_IID,Bank_IID,LoanAmount,LoanMonth,LoanMonthRate,"
         "RepaymentDate,RepaymentAccount,RepaymentMethod,BackPeriodIndex,BackVrDate,BackPrincipayTotal,BackInterestTotal,"
         "BackForfeitTotal,LeasingTotal,LeasingCnt,BackAmountPerMonth"},
        {"the work-flow link's columns", TWorkFlowLog::ColumnList(),
         "IID,EstablishTime,UserName,UserIID,Title,VSourceSN,VSourceIID,VSourceTypeIID,VDestSN,VDestIID,VDestTypeIID,"
         "VReplyLogIID"},
        {"the mortgage receivables' columns", THostMortgageReceiveAbleCollection::ColumnList(),
         "SalePlace_IID,Cust_IID,Bank_IID,Host_IID,BackPrincipayTotal,BackInterestTotal,BackForfeitTotal,LeasingCnt,"
         "LeasingTotal,ReceivedAmount,LeasingReceiveAbleAmount"},
        {"the advance kanban", Read<THostMortgageReceiveAble>()->GetSelectSql(),
         "select  SalePlace_IID,Cust_IID,Bank_IID,Host_IID,BackPrincipayTotal,BackInterestTotal,BackForfeitTotal,LeasingCnt,"
         "LeasingTotal,ReceivedAmount,LeasingReceiveAbleAmount From R_Host_MortgageReceiveAble where "
         "LeasingReceiveAbleAmount<>0 order by SalePlace_IID desc,Bank_IID desc"},
        {"the repayment plan", THostMortgagePlan(24, nullptr).GetSelectSql(),
         "select  PeriodIndex,Principay,Forfeit,Interest,Leasing,MoneySource,MaturityDate,VIID From "
         "Fn_Host_MortgagePlan(24,'{00000000-0000-0000-0000-000000000000}') Fn_Host_MortgagePlan"},
        {"the receipts to check", Read<TToCheckReceiveMoreCollection>()->GetSelectSql(),
         "select  SalePlace_IID,Cust_IID,Host_IID,HostPrice,ChargePrice,X_CustPrice,ReceivedAmount,ChargeReceivedAmount,"
         "HostReceivedAmount,CustReceivedAmount From R_ToCheck_CustAgreementReceiveMore ;"},
        {"the financed amounts to check (blanks kept)", leasing,
         "select  SalePlace_IID,Cust_IID,Host_IID, LeasingAmount,LoanAmount, PayStyleEx, PayStyle,ChargePrice,VrDate From "
         "R_ToCheck_LeasingNotEqualLoaned order by vrdate Desc ;"},
        {"a request's replies", Read<TReqReplyCollection>(document)->GetSelectSql(),
         "Select IID,VIID,UserName,UserIID,EstablishTime,HandlingStatus,Title,InfoTxt,InfoHtml,Comments From LReqReplyLog "
         "where VIID=" + literal + " order by EstablishTime Asc;"},
        {"a document's replies", Read<TVReplyCollection>(document)->GetSelectSql(),
         "Select IID,VIID,UserName,UserIID,EstablishTime,HandlingStatus,Title,InfoTxt,InfoHtml,Comments  From LVReplyLog "
         "where VIID=" + literal + " order by EstablishTime Asc;"},
        {"a document's attachments", Read<TAttachmentCollection>(document)->GetSelectSql(),
         "Select IID,VIID,UserName,UserIID,EstablishTime,Title,Comments,AttachmentXML From LAttachmentLog where VIID="
             + literal + " order by EstablishTime Asc;"},
    };
    // All cases are compared even after one has failed, and the label tells which statement
    // changed.
    for (const TCase& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.what;

    // The financed amounts' statement keeps blanks in its field list; the names are the declared ones.
    QString spaced = leasing;
    // Removes every blank, also those around the keywords: \"select
    // SalePlace_IID,Cust_IID,Host_IID, LeasingAmount\" becomes
    // \"selectSalePlace_IID,Cust_IID,Host_IID,LeasingAmount\". That is why the expected start is
    // joined without blanks.
    spaced.remove(QLatin1Char(' '));
    // \"From\" right after the list marks its end, so an extra column in the statement fails as
    // well as a missing one; what follows it is left to the comparison above.
    EXPECT_TRUE(spaced.startsWith(QStringLiteral("select") + TToCheckLeasingAndLoanedElement::RowColumns().FieldList()
                                  + QStringLiteral("From")));
}

}  // namespace
