/*
 * Keeps a customer's contact persons in LCustLinkManLog and numbers them "prefix-001",
 * "prefix-002" and so on. The list's menu runs AddLoop, which proposes a number, shows the form
 * and passes the record to the save callback; WriteNew settles the number, inserts the row and
 * then raises the customer's mark in DbValue. NextNumber reads both the stored numbers and that
 * mark, so the two must stay in step. Editing goes through the row itself and shares its column
 * list with the insert.
 */
#include "crm/LinkManLog.h"

#include <QMenu>
#include <QRegularExpression>

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "crm/CrmLog.h"
#include "crm/FmCRMRelationShipLinkMan.h"
#include "data/LinkManInterfaces.h"
#include "hosts/ColumnValues.h"
#include "platform/TextCut.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavImageListManager.h"

const QUuid TLinkManList::ListIID{QStringLiteral("{69ED870B-DE83-4689-A482-1A8BFFD78FE0}")};

namespace {

QUuid IIDOf(const Ref<ICustElement>& cust)
{
    auto unique = query<IUniqueObject>(cust);
    return unique ? unique->GetIID() : QUuid();
}

// Gives null when the book has no SQL side; AddLoop then stops before showing a form.
Ref<ISqlDataConn> ConnOf(const Ref<IInterface>& book)
{
    auto sql = query<ISqlAccountBookElement>(book);
    return sql ? sql->GetDataConn() : nullptr;
}

// The eleven columns that the insert and the update write from the form.
TColumnValues PersonColumns(ISqlDataConn& conn, const TLinkManLog::TRecord& r)
{
    // The key, the customer and the recording user are left out on purpose of sharing: an edit
    // uses this same list and must not change them. InsertSql adds them for a new row.
    return {{QStringLiteral("Comments"), conn.QuotedStr(r.Comments)},
            {QStringLiteral("SN"), conn.QuotedStr(r.SN)},
            {QStringLiteral("LinkName"), conn.QuotedStr(r.LinkName)},
            {QStringLiteral("Mobile"), conn.QuotedStr(r.Mobile)},
            {QStringLiteral("Phone"), conn.QuotedStr(r.Phone)},
            {QStringLiteral("QQ"), conn.QuotedStr(r.QQ)},
            {QStringLiteral("Email"), conn.QuotedStr(r.Email)},
            {QStringLiteral("Address"), conn.QuotedStr(r.Address)},
            {QStringLiteral("ZIP"), conn.QuotedStr(r.ZIP)},
            {QStringLiteral("IdCard"), conn.QuotedStr(r.IDCard)},
            {QStringLiteral("Duties"), conn.QuotedStr(r.Duties)}};
}

} // namespace

// ---- The row ---------------------------------------------------------------------------

QUuid TLinkManLog::GetTypeIID()
{
    return TTavImageListManager::CustLinkManRowType;
}

QString TLinkManLog::GetColumnCaption(int index)
{
    // Captions, the cases of GetValue and the date column 12 in GetColumnFlags share one order;
    // moving a column means changing all three. The 13 in the bound is the array's length.
    static const char* const captions[] = {"编号",   "姓名", "职务", "部门", "移动电话", "办公电话", "身份证号",
                                           "地址",   "邮编", "QQ",   "备注", "记录人",   "记录时间"};
    return index >= 0 && index < 13 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TLinkManLog::GetValue(int index)
{
    const auto& r = record_;
    switch (index) {
    case 0: return r.SN;
    case 1: return r.LinkName;
    case 2: return r.Duties;
    case 3: return r.Department;
    case 4: return r.Mobile;
    case 5: return r.Phone;
    case 6: return r.IDCard;
    case 7: return r.Address;
    case 8: return r.ZIP;
    case 9: return r.QQ;
    case 10: return r.Comments;
    case 11: return r.UserName;
    case 12: return r.EstablishTime;
    default: return QVariant();
    }
}

unsigned TLinkManLog::GetColumnFlags(int index)
{
    return index == 12 ? CellBit::DateTime : CellBit::Text;
}

HResult TLinkManLog::Edit()
{
    return Guarded(lcCrm(), E_FAIL, [&]() -> HResult {
        if (const HResult may = Ask(QStringLiteral("修改记录")); may != S_OK)
            return may;
        TFmCRMRelationShipLinkMan form(nullptr);
        form.SetAccountBook(Book());
        form.Load(record_);
        return EditThrough(
            form, [&] { return EditAnswer::Of(form.exec() == QDialog::Accepted); },
            [&] {
                // Working on a copy keeps record_ at its loaded values until WriteEdit has been
                // given the edited ones.
                TRecord edited = record_;
                form.Save(edited);
                return WriteEdit(edited, &PersonColumns);
            },
            QStringLiteral("联系人"));
    });
}

// ---- Statements and numbers ------------------------------------------------------------

QString TLinkManLog::InsertSql(ISqlDataConn& conn, const TRecord& r, const Ref<IAccountElement>& user)
{
    // A fresh IID is made on each call and r.IID is ignored, so the caller does not learn the new
    // row's key from the record. Without a user the name is stored empty and the user's IID null.
    TColumnValues values{{QStringLiteral("IID"), conn.GuidToSql(::NewGUID())}};
    values += PersonColumns(conn, r);
    values += TColumnValues{{QStringLiteral("Organ_IID"), conn.GuidToSql(r.Organ_IID)},
                            {QStringLiteral("OrganType"), conn.IntToSql(OrganTypeCode::Cust)},
                            {QStringLiteral("UserName"), conn.QuotedStr(user ? user->GetUserName() : QString())},
                            {QStringLiteral("UserIID"), conn.GuidToSql(user ? user->GetIID() : QUuid())}};
    return InsertColumns(conn, QStringLiteral("LCustLinkManLog"), values);
}

namespace {

// The customer's highest number handed out so far is kept in the settings
// table (one row per customer, its IID made from the customer's), so that
// deleting the person with the largest number does not hand it out again.
const QUuid kLinkManNumbersSpace{QStringLiteral("{6F0C2D8A-5B1E-4E7A-9D43-2A8C7B1F0E65}")};

QString LinkManMarkRow(ISqlDataConn& conn, const QUuid& cust)
{
    // A version 5 UUID is computed from the namespace and the text, so the same customer leads to
    // the same row without a search. The text is hashed byte by byte: changing the braces, the
    // upper case or the namespace would point to other rows, and the marks already stored would no
    // longer be found.
    return conn.GuidToSql(QUuid::createUuidV5(kLinkManNumbersSpace, cust.toString(QUuid::WithBraces).toUpper()));
}

// The number after "<prefix>-" in `number`; -1 when it is not of that form.
qint64 LinkManSuffix(const QString& number, const QString& prefix)
{
    // The prefix comes from a customer's name and may hold pattern characters, hence the escape:
    // unescaped, "A.B" would also accept "AxB-001". With prefix "ABC", "ABC-012" gives 12, while
    // "ABC-12x" and "XYZ-012" give -1.
    const QRegularExpression own(QStringLiteral("^%1-(\\d+)$").arg(QRegularExpression::escape(prefix)));
    const auto match = own.match(number);
    bool ok = false;
    // ok stays false without a match and turns false when the digits overflow 64 bits, so both
    // cases end as -1.
    const qint64 n = match.hasMatch() ? match.captured(1).toLongLong(&ok) : -1;
    return ok ? n : -1;
}

} // namespace

QString TLinkManLog::NextNumber(ISqlDataConn& conn, const QUuid& cust, const QString& prefix)
{
    // An empty result means that a read failed; WriteNew relies on this, since a number that was
    // worked out is never empty.
    QStringList numbers;
    if (conn.ReadIntoList(QStringLiteral("select SN From LCustLinkManLog where Organ_IID=%1").arg(conn.GuidToSql(cust)),
                          numbers)
        != S_OK)
        return QString();
    QVariant mark;
    // Only E_FAIL stops here. With any other result a mark left null counts as 0, as for a
    // customer who has none yet.
    if (conn.QueryScalar(QStringLiteral("select StrValue From DbValue where IID=%1").arg(LinkManMarkRow(conn, cust)), mark)
        == E_FAIL)
        return QString();
    // Takes the larger of the mark and the stored suffixes. With mark 7 and the numbers "ABC-003",
    // "ABC-005" and "XYZ-020", prefix "ABC" gives 8: the XYZ number yields -1 and drops out, and 7
    // remembers a deleted person. The mark holds no prefix, so it still counts after the
    // customer's name changes.
    qint64 largest = mark.isNull() ? 0 : qMax<qint64>(0, mark.toString().toLongLong());
    for (const QString& number : numbers)
        largest = qMax(largest, LinkManSuffix(number, prefix));
    // Three digits are a minimum width, not a limit: 8 becomes "008" and 1000 stays "1000".
    return QStringLiteral("%1-%2").arg(prefix).arg(largest + 1, 3, 10, QLatin1Char('0'));
}

// Builds the statements only. The comparison with the old mark is made by WriteNew before it calls
// this, and any other caller must do the same or the mark could fall. A number outside the prefix
// pattern gives an empty string, meaning nothing to store.
QString TLinkManLog::MarkNumberSql(ISqlDataConn& conn, const QUuid& cust, const QString& prefix, const QString& number)
{
    const qint64 n = LinkManSuffix(number, prefix);
    if (n < 0)
        return QString();
    const QString row = LinkManMarkRow(conn, cust);
    // Only ever raised: a number typed lower than the mark leaves it.
    const QString keep = QStringLiteral("delete From DbValue where IID=%1;").arg(row);
    // Delete followed by insert serves the first mark and later ones alike, with no need to know
    // whether the row exists. Only the suffix is stored, as plain digits: "ABC-012" leaves "12".
    const QString insert = conn.InsertSql(QStringLiteral("DbValue"),
                                          {QStringLiteral("IID"), QStringLiteral("FdName"), QStringLiteral("IIDValue"),
                                           QStringLiteral("StrValue")},
                                          {row, conn.QuotedStr(QStringLiteral("LinkManSN")), conn.GuidToSql(cust),
                                           conn.QuotedStr(QString::number(n))});
    return conn.JoinSql({keep, insert});
}

QString TLinkManLog::PrefixOf(const Ref<ICustElement>& cust)
{
    // An empty name gives an empty prefix and numbers such as "-001", which LinkManSuffix still
    // reads back.
    return cust ? CutToLength(cust->GetCustomerName(), 3) : QString();
}

HResult TLinkManLog::WriteNew(ISqlDataConn& conn, TRecord& record, const QString& prefix, const QString& proposed,
                              const Ref<IAccountElement>& user)
{
    // Only a proposal left untouched is renumbered; a number typed by the user is stored as typed.
    // If "ABC-004" was proposed and someone else has stored it since, this person gets "ABC-005".
    // The record is passed by reference, so the caller sees the final number.
    if (!proposed.isEmpty() && record.SN == proposed) {
        // The number proposed is settled here: another user may have
        // taken it since, or a person deleted meanwhile held a higher one.
        const QString next = NextNumber(conn, record.Organ_IID, prefix);
        if (next.isEmpty())
            return E_FAIL;
        record.SN = next;
    }
    // The row goes in before the mark, so a failed insert leaves the mark where it was.
    if (conn.ExecuteNoRecords(InsertSql(conn, record, user)) != S_OK)
        return E_FAIL;
    // The mark is read afresh, and a missing one reads as 0. With mark 12, a typed "ABC-005"
    // changes nothing, while "ABC-020" raises it to 20 and the next proposal is "ABC-021". A
    // number of another form gives -1 and leaves the mark alone.
    const QString previous =
        conn.QueryValue(QStringLiteral("select StrValue From DbValue where IID=%1").arg(LinkManMarkRow(conn, record.Organ_IID)))
            .toString();
    const QString mark = LinkManSuffix(record.SN, prefix) > previous.toLongLong()
        ? MarkNumberSql(conn, record.Organ_IID, prefix, record.SN)
        : QString();
    if (!mark.isEmpty() && conn.ExecuteNoRecords(mark) != S_OK)
        return E_FAIL;
    return S_OK;
}

HResult TLinkManLog::AddLoop(const Ref<IInterface>& book, const Ref<ICustElement>& cust, const TSave& save,
                             const std::function<void()>& saved)
{
    auto conn = ConnOf(book);
    // S_FALSE tells the caller that nothing was shown or stored.
    if (!cust || !conn || !save)
        return S_FALSE;
    // One form serves all passes, while the record is rebuilt for each person.
    TFmCRMRelationShipLinkMan form(nullptr);
    form.SetAccountBook(book);
    form.SetPrefix(PrefixOf(cust));
    TRecord record;
    HResult result = S_OK;
    do {
        // Each pass starts from the customer: what the last contact person
        // had of his own (his duty, numbers, identity card) does not carry over.
        record = TRecord();
        record.Organ_IID = IIDOf(cust);
        record.Address = cust->GetAddress();
        record.Mobile = cust->GetPhone();
        form.Load(record);
        // The proposal follows Load, whose record has an empty number, and is kept apart from the
        // record so that the save can tell an untouched number from a typed one.
        const QString proposed = form.NextNumber();
        form.SetNumber(proposed);
        // A save that fails is told and keeps the form open; a refusal is
        // told by the save.
        bool tried = false;
        // The record is filled only when the store step runs, and the connection's last error
        // supplies the text for a failure.
        const HResult stored = RunStoringForm(
            form, [&] { return EditAnswer::Of(form.exec() == QDialog::Accepted); },
            [&] {
                tried = true;
                form.Save(record);
                return save(record, form.Prefix(), proposed);
            },
            QStringLiteral("联系人"), [&conn] { return conn->GetLastError(); });
        // The store step never ran, so the form was left without saving. result is still S_OK
        // here, since a further pass follows only a successful one; leaving the form at once
        // therefore also returns S_OK.
        if (!tried)
            return result;
        if ((result = stored) != S_OK)
            return result;
        // Called after each stored person, so the list can show him while the form goes on to the
        // next.
        if (saved)
            saved();
    } while (form.Continues());
    return result;
}

// ---- The list --------------------------------------------------------------------------

TLinkManList::TLinkManList(const Ref<ICustElement>& cust, TLinkManLog::TSave save, TCustRowEntry entry)
    : TCustLogList(ListIID, QStringLiteral("LCustLinkManLog"), QStringLiteral("Organ_IID"), TLinkManLog::FieldList(), cust,
                   std::move(entry)),
      save_(std::move(save))
{
}

HResult TLinkManList::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element = std::static_pointer_cast<ICustLinkManElement>(NewRow<TLinkManLog>(row));
    return S_OK;
}

void TLinkManList::AddOwnMenuItems(QMenu& menu)
{
    menu.addSeparator();
    auto self = SelfRef();
    // The captured self keeps the list alive as long as the menu's action can fire, and naming the
    // menu as context ends the connection with it. completion_ runs only on S_OK, not after a
    // refusal or a failed save.
    QObject::connect(menu.addAction(QStringLiteral("新建 联系人(&N)...")), &QAction::triggered, &menu, [this, self] {
        if (AddLinkMen() == S_OK && completion_)
            completion_(nullptr);
    });
}

HResult TLinkManList::AddLinkMen()
{
    return Guarded(lcCrm(), E_FAIL, [&]() -> HResult {
        // Asking is optional: an entry without the callback goes straight to the form.
        if (entry_.ask)
            if (const HResult may = entry_.ask(QStringLiteral("添加记录")); may != S_OK)
                return may;
        // The callback holds the list weakly, so it does not prolong its life; if the list is
        // gone, the refresh is skipped and the stored person remains.
        std::weak_ptr<IInterface> weak = SelfRef();
        return TLinkManLog::AddLoop(GetAccountBook(), cust_, save_, [weak] {
            if (auto list = std::dynamic_pointer_cast<TLinkManList>(weak.lock()))
                list->RefreshAndNotify();
        });
    });
}
