/*
 * Builds the home page's to-do folder: ten lists of hosts that lack some document, and one of
 * customers. A static table describes each host list, from SQL tail and right to columns and
 * action, and the list and row classes interpret it, so most changes to a list are table changes.
 * A row fetches the host's documents when a column first needs them and keeps them. Its to-do cell
 * carries a command that creates or edits the document and then marks the row as entered. The
 * navigation bar, day count and row counting here are shared with other home page folders.
 */
#include "reports/ToDoManager.h"

#include <cstdlib>

#include "core/AccountBookElement.h"
#include "core/ActionEvent.h"
#include "core/CellBits.h"
#include "core/Guid.h"
#include "core/ShortCutBuilder.h"
#include "data/DBSimpleFolder.h"
#include "data/NowPowserViewElement.h"
#include "data/SqlAccountBookElement.h"
#include "platform/ProgramClock.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/ProviderInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/RptBuilder.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

// ---- The ten host lists ----------------------------------------------------------------

namespace ToDoLists {

// The columns a host list may show.
enum TToDoColumnId {
    // Several ids share a caption but read different documents: CProvider asks the host itself,
    // CAgreementProvider goes through the provider agreement. ColumnValue() gives each id its
    // source.
    CProvider, CAgreementProvider, CModel, CSerial, CDisposition, CEngine, CLocation,
    CToCustPlace, CToCustCust, CToCustStyle, CToCustEmployee, CToCustDate,
    CAgreementPlace, CAgreementCust, CAgreementEmployee, CAgreementDate,
    CPlaceOfAgreement, CPlaceOfMortgage, CCustOfAgreement, CCustOfMortgage,
    CPayStyle, CLoanStep, CLoanReceived, CMortgageBank, CMortgageDate, CLoanAmount, CToDo, CDays
};

// One column of a list. A hidden one keeps its index and can still be asked for its value; only
// GetColumnKind() reports it as not shown.
struct TToDoColumn {
    TToDoColumnId Id;
    bool Hidden;
};

// The documents a row keeps for its columns.
enum TKept { KToCust, KAgreement, KCharge, KMortgage, KProvider, KLoanStep };

// What the to-do cell does with its source.
enum class TToDoAction { CustAgreement, Charge, ReceiveMoney, Mortgage, ProviderAgreement, ToCust, MoveNote, InVocieOut,
                         HostInvoice, FreightInvoice };

// The document whose date the delay in days is counted from. With None the days cell stays empty.
enum class TBase { None, ToCust, Agreement };

} // namespace ToDoLists

using namespace ToDoLists;

// The full description of one host list, used by the list for its SQL and by its rows for columns,
// texts and action.
struct TToDoHostKind {
    int Place;
    QUuid IID;
    const char* Caption;
    QUuid Right;
    int Operation;
    const char* Tail;       // after the column list; %0:s the sale-place condition
    // True if Tail holds a %1 to be replaced by the sale-place condition. It has to agree with the
    // text, since the placeholder is filled only when this is set.
    bool Filtered;
    const char* CountSql;   // empty: none
    QList<TToDoColumn> Columns;
    TBase Base;
    QUuid Opens;            // the document kind a row opens
    const char* Name;       // the document the cell makes, or its fixed text
    // When set, Name is the whole cell text and stays the same after entry; otherwise a verb is
    // put in front of it.
    bool Fixed;
    TToDoAction Action;
    // Used to see whether the document exists already, and to find it for showing once the row is
    // entered.
    QUuid Made;             // the kind of the document made
};

namespace ToDoLists {

// Builds the list in the order of `shown`, then flags the hidden ones. An id given only in
// `hidden` adds no column.
QList<TToDoColumn> ToDoCols(std::initializer_list<TToDoColumnId> shown, std::initializer_list<TToDoColumnId> hidden)
{
    QList<TToDoColumn> list;
    for (auto id : shown)
        list << TToDoColumn{id, false};
    // Hidden columns keep their places among the shown ones: the callers
    // list them in place with `shown` already holding them.
    for (auto id : hidden)
        for (auto& column : list)
            if (column.Id == id)
                column.Hidden = true;
    return list;
}

const QList<TToDoHostKind>& ToDoHostKinds()
{
    using namespace HomeLists;
    // The order matters as well as the content: AddChildren() pairs entry i with its maker i.
    // Places run from 2 to 11, so place 2 sits at index 0. The table is static, which keeps
    // references to its entries valid for the rest of the program.
    static const QList<TToDoHostKind> kinds{
        {2, QUuid(QStringLiteral("{1FD8FDA3-1797-4BB2-B9FC-330D5F4D21FF}")), "待录入客户合同主机明细", ToDo1Right, 1,
         " From R_Todo_NoCustAgreementHostELement where (%1)  order by EstablishTime Asc;", true,
         "select  Count(1) From R_Todo_NoCustAgreementHostELement;",
         ToDoCols({CToCustPlace, CModel, CSerial, CDisposition, CEngine, CToCustCust, CToCustStyle, CToCustEmployee, CToCustDate, CToDo, CDays},
              {CDisposition, CEngine}),
         TBase::ToCust, TavKinds::HostToCust, "主机客户合同", false, TToDoAction::CustAgreement, TavKinds::HostCustAgreement},
        {3, QUuid(QStringLiteral("{A54BF37D-1692-45D3-BD22-68714CBBDF84}")), "待录入费用单主机明细", ToDo1Right, 2,
         " From R_Todo_NoChargeAgreementHostElement where (%1);", true, "",
         ToDoCols({CProvider, CModel, CSerial, CDisposition, CEngine, CToCustPlace, CToCustCust, CToCustDate, CToDo, CDays},
              {CDisposition, CEngine}),
         TBase::ToCust, TavKinds::HostCustAgreement, "主机费用明细", false, TToDoAction::Charge, TavKinds::HostChargeAgreement},
        {4, QUuid(QStringLiteral("{22B3A813-B9E4-4368-B547-51413E18F9C2}")), "待录入融资收款主机明细", ToDo1Right, 3,
         " From R_Todo_HasMortageAgreementButNoReceiveMoney where (%1);", true, "",
         ToDoCols({CPlaceOfMortgage, CCustOfMortgage, CModel, CSerial, CDisposition, CEngine, CMortgageBank, CMortgageDate, CPayStyle,
               CLoanAmount, CToDo, CDays},
              {CDisposition, CEngine}),
         TBase::None, TavKinds::HostMortgageAgreement, "待录入融资收款单", true, TToDoAction::ReceiveMoney, TavKinds::HostReceiveMoney},
        {5, QUuid(QStringLiteral("{46D5FE46-E45F-45FE-B11A-2049CB3769F5}")), "待录入融资合同主机明细", ToDo1Right, 3,
         " From R_Todo_NoMortgageHostElement where (%1);", true, "",
         ToDoCols({CPlaceOfAgreement, CCustOfAgreement, CModel, CSerial, CDisposition, CEngine, CToCustDate, CPayStyle, CLoanStep,
               CLoanReceived, CToDo, CDays},
              {CDisposition, CEngine}),
         TBase::None, TavKinds::HostCustAgreement, "待录入融资合同", true, TToDoAction::Mortgage, TavKinds::HostMortgageAgreement},
        {6, QUuid(QStringLiteral("{44E1F10F-26C5-4C16-AD0C-D55EF118AC80}")), "待录入结算合同主机明细", ToDo1Right, 4,
         " From R_Todo_NoProviderAgreementHostELement where (%1) order by EstablishTime Asc;", true,
         "select  Count(1) From R_Todo_NoProviderAgreementHostELement;",
         ToDoCols({CProvider, CModel, CSerial, CDisposition, CEngine, CToCustPlace, CToCustDate, CToDo, CDays}, {CEngine}),
         TBase::ToCust, TavKinds::HostToCust, "主机结算合同", false, TToDoAction::ProviderAgreement, TavKinds::HostProviderAgreement},
        {7, QUuid(QStringLiteral("{19A2ECCA-67F3-4E53-B460-D4FDC099D1BF}")), "待录入交车单主机明细", ToDo2Right, 0,
         " From R_Todo_NoToCustHostELement where (%1) ;", true, "",
         ToDoCols({CAgreementPlace, CModel, CSerial, CDisposition, CEngine, CAgreementCust, CAgreementEmployee, CAgreementDate, CToDo, CDays},
              {CEngine}),
         TBase::Agreement, TavKinds::HostCustAgreement, "主机交车单", false, TToDoAction::ToCust, TavKinds::HostToCust},
        {8, QUuid(QStringLiteral("{A5F4AA36-68ED-4010-9954-14843F3E479E}")), "待录入调拨单主机明细", ToDo2Right, 1,
         " From R_ToDo_HostMoveStorage where (%1)  order by EstablishTime Asc;", true, "select  Count(1) From R_ToDo_HostMoveStorage;",
         ToDoCols({CProvider, CModel, CSerial, CDisposition, CEngine, CLocation, CToCustPlace, CToCustDate, CToDo, CDays},
              {CDisposition, CEngine}),
         TBase::ToCust, TavKinds::HostToCust, "主机调拨单", false, TToDoAction::MoveNote, TavKinds::HostMoveStorage},
        {9, QUuid(QStringLiteral("{B740A7F7-2202-4367-A626-5A3004F4F9F6}")), "待录入销项发票主机明细", ToDo2Right, 2,
         " From R_Todo_NoInVocieOutHostELement where (%1) ;", true, "",
         ToDoCols({CAgreementPlace, CModel, CSerial, CDisposition, CEngine, CAgreementCust, CAgreementEmployee, CAgreementDate, CToDo, CDays},
              {CEngine}),
         TBase::Agreement, TavKinds::HostCustAgreement, "主机销项发票", false, TToDoAction::InVocieOut, TavKinds::HostInVocieOut},
        {10, QUuid(QStringLiteral("{27FFACF4-0ED2-4185-83BD-C5CDD3D266CE}")), "待录入进项发票主机明细", ToDo2Right, 3,
         " From R_Todo_NoInVocieReceivedHostELement ;", false, "",
         ToDoCols({CAgreementProvider, CModel, CSerial, CDisposition, CEngine, CAgreementCust, CAgreementEmployee, CAgreementDate, CToDo,
               CDays},
              {CEngine}),
         TBase::Agreement, TavKinds::HostProviderAgreement, "主机进项发票", false, TToDoAction::HostInvoice,
         TavKinds::HostInVocieReceived},
        {11, QUuid(QStringLiteral("{69597F27-0520-4F66-AB6C-3D5B59EFF2D2}")), "待录入进项运费发票明细", ToDo2Right, 4,
         " From R_Todo_NoFreightInvoiceHostElement ;", false, "",
         ToDoCols({CAgreementProvider, CModel, CSerial, CDisposition, CEngine, CAgreementCust, CAgreementEmployee, CAgreementDate, CToDo,
               CDays},
              {CEngine}),
         TBase::Agreement, TavKinds::HostProviderAgreement, "运费进项发票", false, TToDoAction::FreightInvoice,
         TavKinds::FreightInVocieReceived},
    };
    return kinds;
}

// Finds an entry by its Place. An unknown number does not fail but yields the first entry, so a
// mistyped place shows up as a copy of list 2.
const TToDoHostKind& ToDoHostKind(int place)
{
    for (const auto& kind : ToDoHostKinds())
        if (kind.Place == place)
            return kind;
    return ToDoHostKinds().first();
}

// The texts are UTF-8 and have to be converted with fromUtf8 by the caller. Ids that differ only
// in the document they read fall through to one caption.
const char* ToDoColumnCaption(TToDoColumnId id)
{
    switch (id) {
    case CProvider:
    case CAgreementProvider: return "供货商";
    case CModel: return "主机型号";
    case CSerial: return "主机号";
    case CDisposition: return "配置";
    case CEngine: return "发动机型号";
    case CLocation: return "库存网点";
    case CToCustPlace: return "交车网点";
    case CToCustCust: return "交车客户";
    case CToCustStyle: return "交车类型";
    case CToCustEmployee: return "营销代表";
    case CToCustDate: return "交车日期";
    case CAgreementPlace: return "合同网点";
    case CAgreementCust: return "合同客户";
    case CAgreementEmployee: return "我签人";
    case CAgreementDate: return "合同日期";
    case CPlaceOfAgreement:
    case CPlaceOfMortgage: return "网点";
    case CCustOfAgreement:
    case CCustOfMortgage: return "客户";
    case CPayStyle: return "销售类型";
    case CLoanStep: return "融资进度";
    case CLoanReceived: return "已收融资款";
    case CMortgageBank: return "放款银行";
    case CMortgageDate: return "融资合同日期";
    case CLoanAmount: return "融资金额";
    case CToDo: return "待办事宜";
    case CDays: return "拖办天数";
    }
    return "";
}

// Gives the cell format by kind of value. The to-do column would come out as plain text here;
// GetColumnFlags() handles it before asking.
unsigned ToDoColumnBits(TToDoColumnId id)
{
    switch (id) {
    case CToCustDate:
    case CAgreementDate:
    case CMortgageDate: return CellBit::DateTime;
    case CLoanReceived:
    case CLoanAmount: return CellBit::Money;
    case CDays: return CellBit::Number;
    default: return CellBit::Text;
    }
}

QString ToDoCaptionOf(const Ref<IInterface>& element)
{
    auto e = query<IElement>(element);
    return e ? e->GetCaption() : QString();
}

// Without a voucher the result is an empty string, not an invalid date, so that the cell shows as
// blank.
QVariant ToDoDateOf(const Ref<IInterface>& document)
{
    auto voucher = query<IVoucherElement>(document);
    return voucher ? QVariant(voucher->GetVrDate()) : QVariant(QString());
}

QString ToDoCustNameOf(const Ref<IInterface>& cust)
{
    auto c = query<ICustElement>(cust);
    return c ? c->GetCustomerName() : QString();
}

} // namespace ToDoLists

QVariant HomeLists::HomeListDays(const QDateTime& base)
{
    // No base date means an empty cell, which is different from 0 days.
    if (!base.isValid())
        return QString();
    // msecsTo is negative for a past date, hence the absolute value; a future date counts as
    // positive as well. The division drops the remainder: 2 days and 5 hours are 190800000 ms, and
    // divided by 86400000 that gives 2. These are full spans of 24 hours, not calendar days, so
    // yesterday evening is still 0 this morning.
    const qint64 ms = std::llabs(TProgramClock::Now().msecsTo(base));
    return int(ms / (24LL * 3600 * 1000));
}

void HomeLists::AddHomeListNavBars(const Ref<IInterfaceList>& list, const Ref<IInterface>& book, bool toDoPage)
{
    if (!list)
        return;
    // The shortcuts keep only a weak reference, so a navigation bar that outlives the page does
    // not hold the book open.
    std::weak_ptr<IInterface> weakBook = book;
    // The target is looked up when the shortcut is used, not when the bar is built. If the book is
    // gone by then, the result is null.
    auto lookUp = [weakBook](const QUuid& id) -> Ref<IInterface> {
        Ref<IInterface> found;
        if (auto owner = query<IOrvikAccountBookElement>(weakBook.lock()))
            owner->GetSyntax(GUIDToString(id), found);
        return found;
    };
    // This entry is added without asking for a right, unlike the links below.
    list->Add(TShortCutBuilder{QStringLiteral("审批中心"), [lookUp] { return lookUp(ApprovalCentre); }, {}}.Build());
    auto orvik = query<IOrvikAccountBookElement>(book);
    // Without an account both flags are false and the year report is left out, which leaves the
    // approval entry and the text of the current page.
    auto account = orvik ? orvik->GetAccount() : nullptr;
    const bool toDo = account && (account->HasAnyRight(ToDo1Right) || account->HasAnyRight(ToDo2Right));
    const bool toCheck = account && account->HasAnyRight(ToCheckRight);
    // The open page is named even if the user has no right to its lists; the right decides only
    // about the link from the other page.
    if (toDoPage)
        list->Add(TShortCutBuilder{QStringLiteral("待办事项"), {}, {}}.BuildText());
    else if (toDo)
        list->Add(TShortCutBuilder{QStringLiteral("待办事项"), [lookUp] { return lookUp(ToDoManager); }, {}}.Build());
    if (!toDoPage)
        list->Add(TShortCutBuilder{QStringLiteral("待查事项"), {}, {}}.BuildText());
    else if (toCheck)
        list->Add(TShortCutBuilder{QStringLiteral("待查事项"), [lookUp] { return lookUp(ToCheckManager); }, {}}.Build());
    if (account && account->CheckRight(ReportRights::BizReport, ReportRights::YearReport))
        list->Add(TShortCutBuilder{QStringLiteral("年报"),
                                   [weakBook]() -> Ref<IInterface> {
                                       // Locked once and held in `owner`, so the book cannot go
                                       // away between the query and the building of the report.
                                       auto owner = weakBook.lock();
                                       auto orvikBook = query<IOrvikAccountBookElement>(owner);
                                       // The year comes from the book's own clock at the moment of
                                       // use, so a bar built before New Year still opens the right
                                       // report.
                                       return orvikBook ? TRptBuilder::AddYearRpt(owner, orvikBook->GetOpNow().year()) : nullptr;
                                   },
                                   {}}
                      .Build());
}

// ---- The folders' page ---------------------------------------------------------------------

int THomeListFolder::CountRows(const Ref<IInterface>& list)
{
    // -1 stands for "unknown" throughout: no statement, no connection, an answer that is not a
    // number, or an error caught by the guard. Zero remains a true count.
    return ReportsGuarded(-1, [&] {
        QString sql;
        // Host lists have to be tested first. Their GetCountSql() is empty for most kinds, and
        // where it is filled it counts the whole view without the sale-place condition;
        // RowCountSql() counts what the list would show.
        if (auto host = std::dynamic_pointer_cast<TToHostList>(list))
            sql = host->RowCountSql();
        else if (auto read = query<ISqlReadAbleCollection>(list))
            sql = read->GetCountSql();
        auto book = query<ISqlAccountBookElement>(GetAccountBook());
        auto conn = book ? book->GetDataConn() : nullptr;
        if (sql.isEmpty() || !conn)
            return -1;
        bool ok = false;
        const int count = conn->QueryValue(sql).toInt(&ok);
        return ok ? count : -1;
    });
}

QString THomeListFolder::ChildNote(const Ref<IInterface>& child)
{
    // An unknown count must not look like an empty list, so it gets its own word, while 0 reads "0
    // 条".
    const int count = CountRows(child);
    return count < 0 ? QStringLiteral("未知") : QStringLiteral("%1 条").arg(count);
}

// ---- The folder --------------------------------------------------------------------------

TToDoManager::TToDoManager() : THomeListFolder(HomeLists::ToDoManager, QStringLiteral("待办事宜"), QStringLiteral("包括：\r\n")) {}

void TToDoManager::GetNavBars(const Ref<IInterfaceList>& list)
{
    // True marks the to-do page as the open one, so its entry is text and the to-check page the
    // link.
    GuardedRun(lcReports(), [&] {
        HomeLists::AddHomeListNavBars(list, GetAccountBook(), true);
    });
}

void TToDoManager::AddChildren()
{
    // Each test asks the book for the user afresh: rights changed since the
    // last load count.
    if (CheckRight(HomeLists::ToDo1Right, 0))
        Add(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToCRMRelationshipCustCollection>()));
    using Maker = Ref<IInterface> (*)();
    static const Maker makers[] = {
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostCustAgreementHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostChargeAgreementHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostReceiveMoneyHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostMortgageAgreementHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostFactorAgreementHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostToCustHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostMoveStorageHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostInVocieOutHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToHostInVocieReceivedHostCollection>())); },
        [] { return Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToFreightInVocieReceivedHostCollection>())); },
    };
    // The 10 is the length of both tables; a new list needs an entry in each and a higher bound
    // here.
    for (int i = 0; i < 10; ++i) {
        const TToDoHostKind& kind = ToDoHostKinds()[i];
        // The right is checked before the maker is called, so a list the user may not see is never
        // constructed.
        if (CheckRight(kind.Right, kind.Operation))
            Add(makers[i]());
    }
}

// ---- Host lists --------------------------------------------------------------------------

TToHostList::TToHostList(const TToDoHostKind& kind)
    : TReportCollection(kind.IID, QStringLiteral("报表"), HomeLists::ToDoManager, TLinkWord::Upper), kind_(kind)
{
}

QString TToHostList::GetCaption()
{
    return QString::fromUtf8(kind_.Caption);
}

// The columns come from THostElement::ColumnList(), in the order in which CreateElementFromRow()
// passes the values on by position.
QString TToHostList::GetSelectSql()
{
    QString tail = QString::fromUtf8(kind_.Tail);
    // Tails without a placeholder skip arg(), which would have nothing to replace.
    if (kind_.Filtered)
        tail = tail.arg(SalePlaceCondition(QStringLiteral("Organ_IID")));
    return QStringLiteral("select  ") + THostElement::ColumnList() + tail;
}

// Empty for kinds without a statement of their own, and not limited by sale place for the others.
// The folder page uses RowCountSql() instead.
QString TToHostList::GetCountSql()
{
    return QString::fromUtf8(kind_.CountSql);
}

// Turns the select's tail into a count over the same rows, keeping the sale-place condition. For
// place 2 the ending "order by EstablishTime Asc;" is cut off, and "select Count(1) From
// R_Todo_NoCustAgreementHostELement where (...);" remains.
QString TToHostList::RowCountSql()
{
    QString tail = QString::fromUtf8(kind_.Tail);
    if (kind_.Filtered)
        tail = tail.arg(SalePlaceCondition(QStringLiteral("Organ_IID")));
    // The sorting has to go: it is of no use for a single number, and databases may reject
    // ordering by a column that an aggregate query does not group by.
    const int order = tail.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    if (order >= 0)
        tail = tail.left(order);
    // Trimmed before the semicolon test so that trailing blanks do not hide it. Place 7 ends in ")
    // ;", which leaves a blank after the chop, hence the second trim below. Tails that lost their
    // sorting have no semicolon left, and the one added at the end serves both cases.
    tail = tail.trimmed();
    if (tail.endsWith(QLatin1Char(';')))
        tail.chop(1);
    return QStringLiteral("select Count(1) ") + tail.trimmed() + QLatin1Char(';');
}

HResult TToHostList::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // NewRow() supplies the row class belonging to this list, so this one method serves all ten.
    // The values are then set by position, matching THostElement::ColumnList().
    auto host = NewRow();
    host->SetAccountBook(GetAccountBook());
    for (int i = 0; i < row.size(); ++i)
        host->SetFieldValue(i, row[i]);
    element = std::static_pointer_cast<IShortCutElement>(host);
    return S_OK;
}

// Defines the constructors of a list and of its row from one number, so that both are sure to use
// the same table entry.
#define TAV_TODO_HOST_LIST_BODY(List, Row, index)                                                                          \
    Row::Row() : TToHostElement(ToDoHostKind(index)) {}                                                                       \
    List::List() : TToHostList(ToDoHostKind(index)) {}
// The numbers are Place values from the table, 2 to 11, not positions in it.
TAV_TODO_HOST_LIST_BODY(TToHostCustAgreementHostCollection, TToHostCustAgreementHostElement, 2)
TAV_TODO_HOST_LIST_BODY(TToHostChargeAgreementHostCollection, TToHostChargeAgreementHostElement, 3)
TAV_TODO_HOST_LIST_BODY(TToHostReceiveMoneyHostCollection, TToHostReceiveMoneyHostElement, 4)
TAV_TODO_HOST_LIST_BODY(TToHostMortgageAgreementHostCollection, TToHostMortgageAgreementHostElement, 5)
TAV_TODO_HOST_LIST_BODY(TToHostFactorAgreementHostCollection, TToHostFactorAgreementHostElement, 6)
TAV_TODO_HOST_LIST_BODY(TToHostToCustHostCollection, TToHostToCustHostElement, 7)
TAV_TODO_HOST_LIST_BODY(TToHostMoveStorageHostCollection, TToHostMoveStorageHostElement, 8)
TAV_TODO_HOST_LIST_BODY(TToHostInVocieOutHostCollection, TToHostInVocieOutHostElement, 9)
TAV_TODO_HOST_LIST_BODY(TToHostInVocieReceivedHostCollection, TToHostInVocieReceivedHostElement, 10)
TAV_TODO_HOST_LIST_BODY(TToFreightInVocieReceivedHostCollection, TToFreightInVocieReceivedHostElement, 11)
#undef TAV_TODO_HOST_LIST_BODY

// ---- Host rows ---------------------------------------------------------------------------

Ref<IInterface> TToHostElement::QueryInterface(const InterfaceId& id)
{
    // The row's read operation is made only when asked for, already read:
    // the host values came with the row from the view.
    if (id.Is<ISynchronizationAble>() && !loadedMarked_) {
        // Set before the call, so that a query for the same interface made while marking does not
        // enter this branch again.
        loadedMarked_ = true;
        MarkLoaded();
    }
    return THostElement::QueryInterface(id);
}

// Fetches one of the host's documents at first use and returns the kept one afterwards. `which`
// has to be a TKept value, as it indexes both arrays unchecked.
Ref<IInterface> TToHostElement::Kept(int which)
{
    // A separate flag is needed because null is a valid answer: a document the host does not have
    // is remembered as absent and not searched again for each cell.
    if (!looked_[which]) {
        looked_[which] = true;
        switch (which) {
        case KToCust: kept_[which] = GetHostToCust(); break;
        case KAgreement: kept_[which] = GetCustAgreement(); break;
        case KCharge: kept_[which] = GetChargeAgreement(); break;
        case KMortgage: kept_[which] = GetMortgageAgreement(); break;
        case KProvider: kept_[which] = GetProviderAgreement(); break;
        case KLoanStep: kept_[which] = GetLoanStep(); break;
        }
    }
    return kept_[which];
}

// Hidden columns are counted too, since the index is the position in the full list.
int TToHostElement::GetColumnCount()
{
    return int(kind_.Columns.size());
}

QString TToHostElement::GetColumnCaption(int index)
{
    return index >= 0 && index < kind_.Columns.size() ? QString::fromUtf8(ToDoColumnCaption(kind_.Columns[index].Id)) : QString();
}

// 0 for a shown column, -1 for a hidden one or an index out of range.
int TToHostElement::GetColumnKind(int index)
{
    return index >= 0 && index < kind_.Columns.size() && !kind_.Columns[index].Hidden ? 0 : -1;
}

unsigned TToHostElement::GetColumnFlags(int index)
{
    if (index < 0 || index >= kind_.Columns.size())
        return 0;
    const TToDoColumnId id = kind_.Columns[index].Id;
    if (id != CToDo)
        return ToDoColumnBits(id);
    // Entered: plain text ("已录入…") until the list is read again.
    return Entered ? CellBit::Text : CellBit::Text | CellBit::CellLink | CellBit::Red;
}

// Gives the date the delay is counted from, or an invalid one if the kind has no base or the
// document is missing; HomeListDays() turns that into an empty cell. The two received-invoice
// lists also count from the customer agreement, though their rows open the provider agreement.
QDateTime TToHostElement::BaseDate()
{
    Ref<IInterface> document;
    if (kind_.Base == TBase::ToCust)
        document = Kept(KToCust);
    else if (kind_.Base == TBase::Agreement)
        document = Kept(KAgreement);
    auto voucher = query<IVoucherElement>(document);
    return voucher ? voucher->GetVrDate() : QDateTime();
}

// For the charge list the cell reads "录入主机费用明细" while no charge agreement exists, "修改主机费用明细" if
// there is one, and "已录入主机费用明细" after entry. The order of the tests decides: a fixed text wins
// over everything, and an entered row no longer asks for the document.
QString TToHostElement::ToDoText()
{
    const QString name = QString::fromUtf8(kind_.Name);
    if (kind_.Fixed)
        return name;
    if (Entered)
        return QStringLiteral("已录入") + name;
    if (kind_.Action == TToDoAction::Charge && Kept(KCharge))
        return QStringLiteral("修改") + name;
    return QStringLiteral("录入") + name;
}

QVariant TToHostElement::GetValue(int index)
{
    // The guard's fallback is an empty string, so trouble with one document costs one cell and not
    // the whole row.
    return Guarded<QVariant>(lcReports(), QString(), [&]() -> QVariant {
        if (index < 0 || index >= kind_.Columns.size())
            return QVariant();
        return ColumnValue(kind_.Columns[index].Id);
    });
}

QVariant TToHostElement::ColumnValue(int id)
{
    // The helpers may be called several times per cell: the document itself is fetched once by
    // Kept(), and only the interface query is repeated.
    auto toCust = [this] { return query<IHostToCustElement>(Kept(KToCust)); };
    auto agreement = [this] { return query<IHostCustAgreementElement>(Kept(KAgreement)); };
    auto mortgage = [this] { return query<IHostMortgageAgreementElement>(Kept(KMortgage)); };
    switch (TToDoColumnId(id)) {
    case CProvider: {
        auto provider = GetProvider();
        return provider ? provider->GetProviderName() : QString();
    }
    case CAgreementProvider: {
        auto agreementOfProvider = query<IHostProviderAgreementElement>(Kept(KProvider));
        auto provider = agreementOfProvider ? agreementOfProvider->GetProvider() : nullptr;
        return ToDoCaptionOf(provider);
    }
    case CModel: {
        auto model = GetModel();
        return model ? model->GetModelName() : QString();
    }
    case CSerial: return GetSerialNumber();
    case CDisposition: return GetDisposition();
    case CEngine: return GetEngineModel();
    case CLocation: return GetLocation();
    // Without a delivery note the cell is blank. The cases below treat their documents the same
    // way.
    case CToCustPlace: return toCust() ? ToDoCaptionOf(toCust()->GetSalePlace()) : QString();
    case CToCustCust: return toCust() ? toCust()->GetCustName() : QString();
    case CToCustStyle: return toCust() ? toCust()->GetSaleStyle() : QString();
    case CToCustEmployee: return toCust() ? toCust()->GetEmployeeName() : QString();
    case CToCustDate: return ToDoDateOf(Kept(KToCust));
    case CAgreementPlace:
    case CPlaceOfAgreement: return agreement() ? ToDoCaptionOf(agreement()->GetSalePlace()) : QString();
    // Customer and employee are shown only if the agreement has a sale place; without one both
    // cells stay blank.
    case CAgreementCust: return agreement() && agreement()->GetSalePlace() ? agreement()->GetCustName() : QString();
    case CAgreementEmployee: return agreement() && agreement()->GetSalePlace() ? agreement()->GetEmployeeName() : QString();
    case CAgreementDate: return ToDoDateOf(Kept(KAgreement));
    case CPlaceOfMortgage: return mortgage() ? ToDoCaptionOf(mortgage()->GetSalePlace()) : QString();
    case CCustOfAgreement: return agreement() ? ToDoCustNameOf(agreement()->GetCust()) : QString();
    case CCustOfMortgage: return mortgage() ? ToDoCustNameOf(mortgage()->GetCust()) : QString();
    case CPayStyle: return agreement() ? agreement()->GetPayStyleText() : QString();
    case CLoanStep: {
        auto step = query<IHostLoanStepElement>(Kept(KLoanStep));
        // A missing loan step is reported as unknown, not as a blank like the other texts.
        return step ? step->GetProgressText() : QStringLiteral("未知");
    }
    case CLoanReceived:
        // The amount needs a flag of its own, because zero is a proper result and could not mark
        // "not read yet".
        if (!receivedRead_) {
            receivedRead_ = true;
            received_ = GetReceivedFromLoan();
        }
        return QVariant::fromValue(received_);
    case CMortgageBank: {
        // The bank is taken from the mortgage agreement; if either is missing the query gets null
        // and the cell stays empty.
        auto bank = query<IBankElement>(mortgage() ? mortgage()->GetBank() : nullptr);
        return bank ? bank->GetFullName() : QString();
    }
    case CMortgageDate: return ToDoDateOf(Kept(KMortgage));
    case CLoanAmount: return mortgage() ? QVariant::fromValue(mortgage()->GetLoanAmount()) : QVariant(QString());
    case CToDo: return ToDoText();
    // Lists 4 and 5 have no base date, so their days cell is left empty instead of showing a
    // count.
    case CDays: return kind_.Base == TBase::None ? QVariant(QString()) : HomeLists::HomeListDays(BaseDate());
    }
    return QString();
}

QVariant TToHostElement::GetDisplayValue(int column)
{
    if (column < 0 || column >= kind_.Columns.size())
        return QVariant();
    // Once the row is entered its to-do cell answers with the caption like the others, which takes
    // the command out of reach.
    if (kind_.Columns[column].Id != CToDo || Entered)
        return GetColumnCaption(column);
    // Made on first request and then reused. The lambda captures nothing: it receives the row as
    // its argument and casts it back.
    if (!action_)
        action_ = NewSelfCommand(SelfRef(), [](const Ref<IInterface>& element) {
            if (auto row = std::dynamic_pointer_cast<TToHostElement>(element))
                row->DoToDo();
        });
    return InterfaceToVariant(action_);
}

// Opens the document the list is about, which need not be the one the days are counted from: list
// 3 opens the customer agreement but counts from the delivery note.
Ref<IInterface> TToHostElement::GetTarget()
{
    return GetDocumentView(kind_.Opens);
}

// Null until the row is entered. After that the document is looked up and kept; a lookup that
// found nothing is tried again at the next call.
Ref<IInterface> TToHostElement::Made()
{
    if (!made_ && Entered)
        made_ = GetDocumentView(kind_.Made);
    return made_;
}

// Changes the state of the row only. Dropping made_ makes the next Made() look for the document
// just entered.
HResult TToHostElement::Enter()
{
    Entered = true;
    made_.reset();
    return S_OK;
}

// Carries out the to-do cell. S_OK means the document was made, edited or found to exist, and
// marks the row as entered; S_FALSE means nothing was done.
HResult TToHostElement::DoToDo()
{
    return Guarded(lcReports(), E_FAIL, [&]() -> HResult {
        if (Entered)
            return S_FALSE;
        // The list may be older than the book: a document made meanwhile
        // (by another user, or from another list) is shown, not made twice.
        const bool once = kind_.Action != TToDoAction::Charge && kind_.Action != TToDoAction::ReceiveMoney
                       && kind_.Action != TToDoAction::MoveNote;
        // Charges, money receipts and move notes skip this test and go on to their action even if
        // such a document exists; a charge agreement, for one, is then edited.
        if (once && HasDocument(kind_.Made)) {
            // Enter() has to come first, because Made() returns nothing for a row that is not
            // entered.
            Enter();
            ShowInLoginWindow(GetAccountBook(), Made());
            return S_OK;
        }
        // Stays S_FALSE if the source document is not found, so the row keeps its link.
        HResult result = S_FALSE;
        switch (kind_.Action) {
        case TToDoAction::CustAgreement:
            // The actions ask the host for the source document again and do not use the copy that
            // Kept() holds for the cells.
            if (auto note = query<IHostToCustElement>(GetHostToCust()))
                result = note->BuildCustAgreement();
            break;
        case TToDoAction::MoveNote:
            if (auto note = query<IHostToCustElement>(GetHostToCust()))
                result = note->BuildMoveNote();
            break;
        case TToDoAction::Charge:
            if (Kept(KCharge)) {
                auto charge = GetChargeAgreement();
                auto editable = query<IEditable>(charge);
                if (!query<IHostChargeAgreementElement>(charge) || !editable)
                    return S_FALSE;
                // The window opens only if editing was granted; any other result is passed on and
                // leaves the row as it was.
                result = editable->Edit();
                if (result == S_OK)
                    ShowInLoginWindow(GetAccountBook(), charge);
            } else if (auto agreement = query<IHostCustAgreementElement>(GetCustAgreement())) {
                // A new charge agreement is made from the customer agreement; without one nothing
                // happens.
                result = agreement->NewChargeAgreement();
            }
            break;
        case TToDoAction::ReceiveMoney:
            if (auto mortgage = query<IHostMortgageAgreementElement>(GetMortgageAgreement()))
                result = mortgage->NewReceiveMoney();
            break;
        case TToDoAction::Mortgage:
            if (auto agreement = query<IHostCustAgreementElement>(GetCustAgreement()))
                result = agreement->NewMortgageAgreement();
            break;
        case TToDoAction::ProviderAgreement:
            // The provider agreement starts from the host's storage receipt, although this list
            // shows and opens the delivery note.
            if (auto receipt = query<IHostInStorageElement>(GetInStorage()))
                result = receipt->CreateProviderAgreement();
            break;
        case TToDoAction::ToCust:
            if (auto agreement = query<IHostCustAgreementElement>(GetCustAgreement()))
                result = agreement->NewHostToCust();
            break;
        case TToDoAction::InVocieOut:
            if (auto agreement = query<IHostCustAgreementElement>(GetCustAgreement()))
                result = agreement->NewInVocieOut();
            break;
        case TToDoAction::HostInvoice:
            // Both kinds of received invoice are made from the provider agreement; only the method
            // called differs.
            if (auto agreement = query<IHostProviderAgreementElement>(GetProviderAgreement()))
                result = agreement->NewHostInvoice();
            break;
        case TToDoAction::FreightInvoice:
            if (auto agreement = query<IHostProviderAgreementElement>(GetProviderAgreement()))
                result = agreement->NewFreightInvoice();
            break;
        }
        // Only S_OK ends the task. After S_FALSE or an error the cell remains a red link and can
        // be used again.
        if (result == S_OK)
            Enter();
        return result;
    });
}

// ---- Customers without a relationship plan ------------------------------------------------

const QUuid TToCRMRelationshipCustCollection::ListIID{QStringLiteral("{9C8979CF-60F9-4C04-BE69-E46DCC0E9E21}")};

TToCRMRelationshipCustCollection::TToCRMRelationshipCustCollection()
    : TReportCollection(ListIID, QStringLiteral("报表"), HomeLists::ToDoManager, TLinkWord::Upper)
{
}

// Newest customers first, whereas the sorted host lists begin with the oldest. No sale-place
// condition is added here.
QString TToCRMRelationshipCustCollection::GetSelectSql()
{
    return QStringLiteral("select  ") + TCustElement::ColumnList() + QStringLiteral(" From R_ToDo_CRMRelationship   order by EstablishTime Desc;");
}

HResult TToCRMRelationshipCustCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // Values go in by position, in the order of TCustElement::ColumnList(), which the select uses
    // as well.
    auto cust = std::make_shared<TToCRMRelationshipCustElement>();
    cust->SetAccountBook(GetAccountBook());
    for (int i = 0; i < row.size(); ++i)
        cust->SetFieldFromRow(i, row[i]);
    // The row's values come from the view, not from a read of ECust.
    cust->MarkRead();
    element = std::static_pointer_cast<IPriorityListItem>(cust);
    return S_OK;
}

QString TToCRMRelationshipCustElement::GetColumnCaption(int index)
{
    // Nine captions, in step with the cases of GetValue() and GetColumnFlags(); the bound 9 below
    // has to follow the array.
    static const char* const captions[] = {"编号", "客户名称", "联系人", "电话", "地址", "身份证号", "成交台量", "待办事宜", "拖办天数"};
    return index >= 0 && index < 9 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TToCRMRelationshipCustElement::GetValue(int index)
{
    return Guarded<QVariant>(lcReports(), QString(), [&]() -> QVariant {
        switch (index) {
        case 0: return Fields().SerialCode;
        case 1: return Fields().CustomerName;
        case 2: return Fields().Spokesman_Name;
        case 3: return Fields().Phone;
        case 4: return Fields().Address;
        case 5: return Fields().IDCard;
        case 6:
            // A negative value means "not counted yet". The count is made when the cell is first
            // shown and then kept, and a customer with 0 deals is not counted again.
            if (deals_ < 0)
                deals_ = GetAgreementCount();
            return deals_;
        case 7: return QStringLiteral("录入客户关系维护");
        // The delay runs from the day the customer was established, as there is no document to
        // count from.
        case 8: return HomeLists::HomeListDays(GetEstablishTime());
        default: return QVariant();
        }
    });
}

// The link bits on column 7 match GetDisplayValue(), which returns a command for that column only.
unsigned TToCRMRelationshipCustElement::GetColumnFlags(int index)
{
    switch (index) {
    case 6:
    case 8: return CellBit::Number;
    case 7: return CellBit::Text | CellBit::CellLink | CellBit::Red;
    default: return index >= 0 && index < 9 ? CellBit::Text : 0u;
    }
}

QVariant TToCRMRelationshipCustElement::GetDisplayValue(int column)
{
    // Unlike a host row, this one has no entered state: the cell keeps its command however often
    // it is used.
    if (column != 7)
        return GetColumnCaption(column);
    if (!action_)
        action_ = NewSelfCommand(SelfRef(), [](const Ref<IInterface>& element) {
            // The element goes along as an argument too, so the new relationship is made for the
            // very object the command was given.
            if (auto row = std::dynamic_pointer_cast<TToCRMRelationshipCustElement>(element))
                row->NewCRMRelationship(element);
        });
    return InterfaceToVariant(action_);
}
