/*
 * Builds the SQL, the row objects and the navigation bar of the approval centre's lists. The base
 * class turns each row into an element through the derived NewRow. The waiting and the handled
 * list share the LFlowLog statements and differ in the Completed value, while the list of own
 * requests reads LReqLog by the account logged in to the book. Rows and links find their targets
 * through the account book, so the list needs its book before rows are created or the bar is
 * built.
 */
#include "data/ReqListCollection.h"

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "data/DataLog.h"
#include "data/FlowElement.h"
#include "data/ReqLogElement.h"
#include "platform/CaughtException.h"

namespace {

// The item of a list or the centre: a label for the page shown, else a link
// found through the book when followed.
void AddCentreItem(const Ref<IInterfaceList>& list, const Ref<IInterface>& book, const QString& caption,
                   const QUuid& target, bool current)
{
    // A link stores only the target's IID as text and asks the book for the element when it is
    // followed, so building the bar loads none of the lists.
    TShortCutBuilder builder;
    builder.Caption = caption;
    if (current) {
        list->Add(builder.BuildText());
        return;
    }
    // The link holds the book weakly, so a bar that is still shown does not keep a closed book
    // alive. Once the book is gone the query gets null and the link leads to null.
    std::weak_ptr<IInterface> weakBook = book;
    const QString path = GUIDToString(target);
    builder.Target = [weakBook, path]() -> Ref<IInterface> {
        Ref<IInterface> found;
        if (auto owner = query<IOrvikAccountBookElement>(weakBook.lock()))
            owner->GetSyntax(path, found);
        return found;
    };
    list->Add(builder.Build());
}

}  // namespace

TReqListCollection::TReqListCollection(const QUuid& listIID, const QUuid& handler) : handler_(handler)
{
    // The fixed IID is what GetNavBars later compares with the centre's constants to choose the
    // label.
    SetIID(listIID);
}

QString TReqListCollection::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER_ALARM.BMP").arg(program ? program->GetResourceDllName() : QString());
}

HResult TReqListCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // A null from NewRow is reported as a failure, so no caller gets S_OK with an empty element.
    element = NewRow(row);
    return element ? S_OK : E_FAIL;
}

void TReqListCollection::AddCentreNavBars(const Ref<IInterfaceList>& list, const Ref<IInterface>& book,
                                          const QUuid& current)
{
    if (!list)
        return;
    // At most one of the four comparisons holds, because the IIDs differ. With HandedIID as
    // current, the third item is a label and the other three are links.
    AddCentreItem(list, book, QStringLiteral("主页"), ApprovalCentre::CentreIID, current == ApprovalCentre::CentreIID);
    AddCentreItem(list, book, QStringLiteral("待批复"), ApprovalCentre::ToHandingIID,
                  current == ApprovalCentre::ToHandingIID);
    AddCentreItem(list, book, QStringLiteral("已批复"), ApprovalCentre::HandedIID, current == ApprovalCentre::HandedIID);
    AddCentreItem(list, book, QStringLiteral("我发起"), ApprovalCentre::BySelfIID, current == ApprovalCentre::BySelfIID);
}

void TReqListCollection::GetNavBars(const Ref<IInterfaceList>& list)
{
    GuardedRun(lcData(), [&] {
        AddCentreNavBars(list, GetAccountBook(), GetIID());
    });
}

// The order argument is put in as SQL text and must be Asc or desc. For the waiting list the
// statement selects the handler's turns whose Completed is false, ordered by EstablishTime Asc. A
// data connection must be present, as in the two methods below.
QString TReqListCollection::FlowSelectSql(bool completed, const QString& columns, const QString& order)
{
    auto conn = GetDataConn();
    return QStringLiteral("Select ") + columns + QStringLiteral(" From LFlowLog where  LinkManIID=")
        + conn->GuidToSql(handler_) + QStringLiteral(" and (Completed=") + conn->BoolToSql(completed)
        + QStringLiteral(") order by EstablishTime ") + order + QLatin1Char(';');
}

// Keeps the same filter as FlowSelectSql; if one changes, the other must follow, or the count no
// longer fits the rows.
QString TReqListCollection::FlowCountSql(bool completed)
{
    auto conn = GetDataConn();
    return QStringLiteral("Select Count(1) From LFlowLog where LinkManIID=") + conn->GuidToSql(handler_)
        + QStringLiteral(" and (Completed=") + conn->BoolToSql(completed) + QStringLiteral(");");
}

// Max over no rows gives Null, so an empty list yields Null here and not a time.
QString TReqListCollection::FlowModifiedTimeSql(bool completed)
{
    auto conn = GetDataConn();
    return QStringLiteral("Select Max(EstablishTime) From LFlowLog where  LinkManIID=") + conn->GuidToSql(handler_)
        + QStringLiteral("  and (Completed=") + conn->BoolToSql(completed) + QStringLiteral(") ;");
}

// ---- The three lists ---------------------------------------------------------------------------------

TToHandingCollection::TToHandingCollection(const QUuid& handler)
    : TReqListCollection(ApprovalCentre::ToHandingIID, handler)
{
}

QString TToHandingCollection::GetSelectSql()
{
    // The field list comes from TFlowElement's column table, so the select follows that table when
    // a column is added or moved.
    return FlowSelectSql(false, TFlowElement::Columns().FieldList(), QStringLiteral("Asc"));
}

Ref<IInterface> TToHandingCollection::NewRow(const TRowValues& row)
{
    auto item = std::make_shared<TToHandingFlowElement>();
    item->SetAccountBook(GetAccountBook());
    item->SetFieldFromRow(row);
    return item;
}

THandedCollection::THandedCollection(const QUuid& handler) : TReqListCollection(ApprovalCentre::HandedIID, handler)
{
}

QString THandedCollection::GetSelectSql()
{
    // Uses HandledColumns and not Columns, because this list also needs the reply's status.
    return FlowSelectSql(true, TFlowElement::HandledColumns().FieldList(), QStringLiteral("desc"));
}

Ref<IInterface> THandedCollection::NewRow(const TRowValues& row)
{
    auto item = std::make_shared<THandedFlowElement>();
    item->SetAccountBook(GetAccountBook());
    item->SetFieldFromRow(row);
    return item;
}

TReqBySelfCollection::TReqBySelfCollection(const QUuid& handler)
    : TReqListCollection(ApprovalCentre::BySelfIID, handler)
{
}

// Without a book or a logged-in account this gives the null GUID, so the statements stay valid SQL
// and match only rows whose UserIID is the null GUID.
QString TReqBySelfCollection::UserLiteral()
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    auto account = book ? book->GetAccount() : nullptr;
    return GetDataConn()->GuidToSql(account ? account->GetIID() : QUuid());
}

QString TReqBySelfCollection::GetSelectSql()
{
    // The nine columns stand in the order in which TReqLogElement::SetFieldFromRow reads them.
    // Moving one here alone would put values into the wrong fields.
    return QStringLiteral("Select VrDate,EstablishTime,UserName,UserIID,VIID,VtypeIID,ReqFrom,ReqTitle,ReqEmployeeIID "
                          "From LReqLog where  UserIID=")
        + UserLiteral() + QStringLiteral(" order by EstablishTime desc;");
}

QString TReqBySelfCollection::GetCountSql()
{
    return QStringLiteral("Select Count(1) From LReqLog where UserIID=") + UserLiteral() + QStringLiteral(" ;");
}

QString TReqBySelfCollection::GetModifiedTimeSql()
{
    return QStringLiteral("Select Max(EstablishTime) From LReqLog where  UserIID=") + UserLiteral()
        + QStringLiteral(" ;");
}

Ref<IInterface> TReqBySelfCollection::NewRow(const TRowValues& row)
{
    auto item = std::make_shared<TAdvReqLogElement>();
    // The row needs the book for its kind caption, its target and its approval process, all of
    // which it looks up later.
    item->SetAccountBook(GetAccountBook());
    item->SetFieldFromRow(row);
    return item;
}
