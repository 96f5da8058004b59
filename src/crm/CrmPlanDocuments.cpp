/*
 * Creates a document from a CRM plan and records the link between the two. CrmBuildDocument makes
 * the document, copies the plan's common values, lets the caller's fill function add the rest and
 * hands over to the document's own form through NewOne. Only after a successful save does it run
 * the batch from CrmTieBackSql, because the rows name the IID and number of a stored document.
 * Failures before the save write nothing; a failure after it leaves the document in place.
 */
#include "crm/CrmPlanDocuments.h"

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/History.h"
#include "core/Program.h"
#include "core/ViewWindow.h"
#include "data/DBVoucher.h"
#include "data/FlowChoices.h"
#include "data/SQLVoucherOP.h"
#include "data/SqlAccountBookElement.h"
#include "hosts/ColumnValues.h"
#include "product/TavVoucherKinds.h"

QString CrmTieBackSql(TDBVoucher& plan, const QUuid& planKind, const QUuid& kind, const QString& caption,
                      const QUuid& document, const QString& serial)
{
    auto conn = plan.GetDataConn();
    if (!conn)
        return QString();
    auto user = plan.GetLoggedAccount();
    auto tav = query<IAccountElement>(user);
    // Made here rather than inside the row, because the work-flow row below must point to the same
    // reply-log entry.
    const QUuid reply = ::NewGUID();
    const QString path = QStringLiteral("%1.items[%2]").arg(GUIDToString(kind), GUIDToString(document));
    // Path and number are escaped because they land in HTML; the plain InfoTxt below takes the
    // number unescaped and leaves SQL quoting to QuotedStr.
    const QString link = QStringLiteral("<A href=\"zuride:%1\">%2</A>").arg(path.toHtmlEscaped(), serial.toHtmlEscaped());
    // VIID and VTypeIID name the plan, so the entry appears in the plan's log and not in the
    // document's. UserName is the display name here, while the work-flow row stores the account's
    // user name.
    const TColumnValues replyRow{
        {QStringLiteral("IID"), conn->GuidToSql(reply)},
        {QStringLiteral("VIID"), conn->GuidToSql(plan.GetIID())},
        {QStringLiteral("VTypeIID"), conn->GuidToSql(planKind)},
        {QStringLiteral("UserName"), conn->QuotedStr(tav ? tav->GetDisplayName() : QString())},
        {QStringLiteral("UserIID"), conn->GuidToSql(user ? user->GetIID() : QUuid())},
        {QStringLiteral("HandlingStatus"), conn->IntToSql(FlowReply::Abstain)},
        {QStringLiteral("Title"), conn->QuotedStr(QStringLiteral("生成") + caption)},
        {QStringLiteral("InfoTxt"), conn->QuotedStr(QStringLiteral("生成%1  %2").arg(caption, serial))},
        {QStringLiteral("InfoHtml"), conn->QuotedStr(QStringLiteral("生成%1  %2").arg(caption.toHtmlEscaped(), link))},
        {QStringLiteral("Comments"), conn->QuotedStr(QString())}};
    // The direction matters: the plan is the source and the new document the destination.
    const TColumnValues flowRow{{QStringLiteral("IID"), conn->GuidToSql(::NewGUID())},
                                {QStringLiteral("UserName"), conn->QuotedStr(user ? user->GetUserName() : QString())},
                                {QStringLiteral("UserIID"), conn->GuidToSql(user ? user->GetIID() : QUuid())},
                                {QStringLiteral("Title"), conn->QuotedStr(QStringLiteral("生成单据"))},
                                {QStringLiteral("VSourceSN"), conn->QuotedStr(plan.GetSN())},
                                {QStringLiteral("VSourceIID"), conn->GuidToSql(plan.GetIID())},
                                {QStringLiteral("VSourceTypeIID"), conn->GuidToSql(planKind)},
                                {QStringLiteral("VDestSN"), conn->QuotedStr(serial)},
                                {QStringLiteral("VDestIID"), conn->GuidToSql(document)},
                                {QStringLiteral("VDestTypeIID"), conn->GuidToSql(kind)},
                                {QStringLiteral("VReplyLogIID"), conn->GuidToSql(reply)}};
    // Joined into one text so that both inserts go to the database in a single command.
    return conn->JoinSql({InsertColumns(*conn, QStringLiteral("LVReplyLog"), replyRow),
                          InsertColumns(*conn, QStringLiteral("RWorkFlowLog"), flowRow)});
}

QDate CrmBusinessDay(const Ref<IInterface>& book)
{
    auto orvik = query<IOrvikAccountBookElement>(book);
    return orvik ? orvik->GetOpNow() : QDate::currentDate();
}

HResult CrmBuildDocument(TDBVoucher& plan, const QUuid& planKind, const QString& planName, const QUuid& kind,
                         const QString& caption, const TCrmDocumentFill& fill)
{
    auto book = plan.GetAccountBook();
    auto made = TTavVoucherClasses::NewRowElement(kind);
    auto document = std::dynamic_pointer_cast<TDBVoucher>(made);
    // Catches a kind without a registered class as well as a class that is not a TDBVoucher, since
    // casting a null pointer also gives null.
    if (!document) {
        ProgramMessageBox(QStringLiteral("“%1”尚未提供，本程序暂时还不能从%2生成它。").arg(caption, planName), caption,
                          MsgBox::IconInformation);
        return E_NOTIMPL;
    }
    document->SetAccountBook(book);
    document->InitNew();
    // The IID is set before the form opens, as the tie-back later reads it from this same object.
    // The values from here on follow InitNew, so they replace its defaults.
    document->SetIID(::NewGUID());
    document->Prem().VrDate = QDateTime(CrmBusinessDay(book), QTime(0, 0));
    document->SetSN(plan.GetSN());
    document->Prem().Comments = plan.GetComments();
    document->SetStatus(0);
    // The fill function gets the interface and finds the concrete type itself; false means that it
    // couldn't, and the user sees the same message as for an unknown kind.
    if (!fill(made)) {
        ProgramMessageBox(QStringLiteral("“%1”尚未提供，本程序暂时还不能从%2生成它。").arg(caption, planName), caption,
                          MsgBox::IconInformation);
        return E_NOTIMPL;
    }
    auto newOne = query<INewOneAble>(made);
    if (!newOne) {
        ProgramMessageBox(QStringLiteral("不支持引入建立"), QStringLiteral("不支持引入建立"), MsgBox::IconInformation);
        return S_FALSE;
    }
    // Its save checks the plan too: still standing as this copy shows it, in the user's sale places.
    document->GetSQLVoucherOP().DeriveFrom(plan.SelfRef());
    // Zero means saved. Any other value, a cancelled form included, goes back to the caller
    // unchanged and no link is written.
    const int saved = newOne->NewOne();
    if (saved != 0)
        return saved;
    auto conn = plan.GetDataConn();
    // The plan's links are written as every change of the plan is.
    const QString tie = CrmTieBackSql(plan, planKind, kind, caption, document->GetIID(), document->GetSN());
    // A missing connection or an empty batch counts as E_FAIL, so it reaches the message below
    // instead of passing as linked.
    const HResult tied = conn && !tie.isEmpty() ? plan.GetSQLVoucherOP().RunCommand(QStringList{tie}, true) : E_FAIL;
    auto orvik = query<IOrvikAccountBookElement>(book);
    auto window = query<IViewWindow>(orvik ? orvik->GetLoginWindow() : nullptr);
    // Comes before the check of the tie-back, because the document is stored either way and
    // belongs in the window's history.
    if (auto history = window ? window->GetCurrent() : nullptr)
        history->Add(made);
    if (tied != S_OK) {
        ProgramMessageBox(QStringLiteral("%1 %2 已保存,但没有能与%3 %4 关联。\r\n%5")
                              .arg(caption, document->GetSN(), planName, plan.GetSN(), conn ? conn->GetLastError() : QString()),
                          caption, MsgBox::IconStop);
        // S_FALSE is a success code by the COM convention, so it is turned into E_FAIL; a caller
        // testing for failure would otherwise miss it.
        return tied == S_FALSE ? E_FAIL : tied;
    }
    return S_OK;
}
