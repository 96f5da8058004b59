/*
 * Keeps one user account as an element of an account book: its record, its rights and its sale
 * places, and the SQL, menu and card built from them. Rows arrive column by column through
 * SetFieldValue into two copies: user_, which edits change, and read_, which CheckWrite compares
 * with the stored row before a write. The right elements come from the book and take their bits
 * from the record's XML, so book and record may arrive in either order. QueryInterface decides
 * which commands exist from the account's status and the logged-in user's rights, and the commands
 * run in the helper that Op() creates. What is derived from the record, such as the rights bits
 * and the cached sale place list, must be refreshed whenever the record changes.
 */
#include "product/TavAccountElement.h"

#include <QDebug>
#include <QDomDocument>
#include <QMenu>
#include <QRegularExpression>

#include "core/AuthorityElement.h"
#include "core/AuthoritySet.h"
#include "core/BaseElement.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/MD5.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "data/RvAccountBookElement.h"
#include "data/SqlDialect.h"
#include "platform/Registrations.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountSql.h"
#include "product/TavAuthority.h"
#include "product/ProductLog.h"

// Identity of the built-in administrator. GetCapabilities withholds Disable from it and
// GetRefCountSql counts it as used, so both rules hold only while this value equals the identity
// of that account's row.
const QUuid TTavAccountElement::AdministratorIID{QStringLiteral("{FE1EAC36-498F-4F8C-BF06-47A5D6746E51}")};

namespace {

// The name a rights refusal gives an operation on users (by its code).
QString AccountOperationName(int code)
{
    // Code 14, which editing and password resets ask for, has no case of its own: it takes the
    // default name, as does any other code not listed.
    switch (code) {
    case 1: return QStringLiteral("新建");
    case 9: return QStringLiteral("删除");
    case 11: return QStringLiteral("停用");
    case 12: return QStringLiteral("启用");
    default: return QStringLiteral("编辑");
    }
}

// The factory is a function-local static, created on first use, so a registration made during
// static initialisation finds it already constructed.
TTavAccountElement::TEditorFactory& EditorFactory()
{
    static TTavAccountElement::TEditorFactory factory;
    return factory;
}

// A command of a user's menu that runs the capability I; while the user
// does not offer I the command is hidden or disabled. After a run that
// answered 0 the element's click handler hears of the command.
template <class I>
void AddAccountCommand(QMenu& menu, const QString& caption, const Ref<IInterface>& self, int (I::*run)(),
                       bool hideWhenAbsent, const TMenuCallback& clicked)
{
    QAction* item = menu.addAction(caption);
    // This test only sets how the item looks when the menu is built. Rights or status may change
    // before the click, so the handler queries the capability again.
    const bool offered = query<I>(self) != nullptr;
    if (hideWhenAbsent)
        item->setVisible(offered);
    else
        item->setEnabled(offered);
    // The menu is the connection's context, so the handler goes away with the menu. Until then the
    // captured self holds a reference to the element, and run and clicked are captured by value
    // because this function has returned long before a click.
    QObject::connect(item, &QAction::triggered, &menu, [self, item, run, clicked] {
        GuardedRun(lcProduct(), [&] { return QStringLiteral("a user account command ") + item->text(); }, [&] {
            auto able = query<I>(self);
            if (able && ((*able).*run)() == S_OK && clicked)
                clicked(item);
        });
    });
}

// The name in a sale place's row; null when the book has no such row.
QVariant SalePlaceNameOf(ISqlDataConn& conn, const QUuid& id)
{
    return conn.QueryValue(QStringLiteral("select SalePlaceName From ESalePlace where IID=%1").arg(conn.GuidToSql(id)));
}

// A listed sale place that the register does not offer as an element: its
// identity and the name of its row.
class TAccountRangeSalePlace : public TInterfacedElement, public virtual IElement, public virtual IUniqueObject {
public:
    TAccountRangeSalePlace(const QUuid& id, QString name) : id_(id), name_(std::move(name)) {}
    QUuid GetIID() override { return id_; }
    QString GetCaption() override { return name_; }
    QString GetHint() override { return name_; }
    QString GetTypeName() override { return QStringLiteral("销售网点"); }

private:
    QUuid id_;
    QString name_;
};

// The card when the resource library has no template of its own.
const QString kBuiltInAccountCard = QStringLiteral(
    "<table width=\"648\" cellpadding=\"4\"><tr><td width=\"120\">用户名</td><td>%1</td></tr>"
    "<tr><td>使用者</td><td>%2</td></tr><tr><td valign=\"top\">操作网点与权限</td><td>%3</td></tr></table>");

} // namespace

QString TTavAccountElement::FieldList()
{
    return TTavAccountSql::FieldList();
}

void TTavAccountElement::SetEditorFactory(TEditorFactory factory)
{
    TRegistrations::Keep(EditorFactory());
    EditorFactory() = std::move(factory);
}

bool TTavAccountElement::HasEditorFactory()
{
    return static_cast<bool>(EditorFactory());
}

TTavAccountElement::TTavAccountElement() = default;

TTavAccountElement::~TTavAccountElement() = default;

TSQLAccountElementOP& TTavAccountElement::Op()
{
    // Created on first use and then kept, since the capabilities handed out by QueryInterface are
    // interfaces of this one object.
    if (!op_)
        op_ = std::make_unique<TSQLAccountElementOP>(static_cast<ISqlAccountElement*>(this));
    return *op_;
}

Ref<ISqlDataConn> TTavAccountElement::Conn()
{
    // Null without a book or when the book offers no SQL side. Callers test for this and answer
    // with an empty statement, -1, false or E_FAIL, according to their return type.
    auto book = query<ISqlAccountBookElement>(book_);
    return book ? book->GetDataConn() : nullptr;
}

// ---- Capabilities ----------------------------------------------------------------

int TTavAccountElement::GetCapabilities()
{
    // The status decides first, before any right is asked. A user in use can be edited, disabled
    // and deleted; a disabled one can only be enabled or deleted; any other status offers nothing.
    switch (user_.Status) {
    case BaseStatus::InUse:
        // The administrator keeps Delete among its capabilities; what holds a deletion back is the
        // usage count in GetRefCountSql.
        return GetIID() == AdministratorIID ? AccountCap::Edit | AccountCap::Delete
                                            : AccountCap::Edit | AccountCap::Disable | AccountCap::Delete;
    case BaseStatus::Disabled: return AccountCap::Enable | AccountCap::Delete;
    default: return 0;
    }
}

QUuid TTavAccountElement::GetRights()
{
    return TavRights::Accounts;
}

// Turns an operation code into a position in a right's operation list. Disabling, enabling and
// editing (11, 12, 14) share position 2. Code 9 gives position 4, which CheckRight tests as the
// bit of value 16. An unknown code gives -1, which CheckRight refuses.
int TTavAccountElement::OperationIndex(int code)
{
    switch (code) {
    case 0: return 0;
    case 1: return 1;
    case 9: return 4;
    case 11:
    case 12:
    case 14: return 2;
    case 13: return 3;
    default: return -1;
    }
}

// Asks the account the book reports as logged in, not this element, which is the user being worked
// on. Without a book or a logged-in account the answer is no.
bool TTavAccountElement::LoggedUserMay(int code)
{
    auto book = query<IOrvikAccountBookElement>(book_);
    auto account = book ? book->GetAccount() : nullptr;
    return account && account->CheckRight(GetRights(), MapOperation(code));
}

template <class I>
Ref<IInterface> TTavAccountElement::Offered(int capability, int code)
{
    // Both conditions must hold: the account's status allows the command and the logged-in user
    // has the right to it. A null answer is what disables or hides the matching menu item.
    if ((GetCapabilities() & capability) == 0 || !LoggedUserMay(code))
        return nullptr;
    return Aggregate(static_cast<I*>(&Op()));
}

Ref<IInterface> TTavAccountElement::QueryInterface(const InterfaceId& id)
{
    // Synchronization is offered whatever the status or the rights, unlike the commands below.
    if (id.Is<ISynchronizationAble>())
        return Aggregate(static_cast<ISynchronizationAble*>(&Op()));
    if (id.Is<IEditable>())
        return Offered<IEditable>(AccountCap::Edit, 14);
    if (id.Is<IResetPassAble>())
        return Offered<IResetPassAble>(AccountCap::Edit, 14);
    if (id.Is<IHideAble>())
        return Offered<IHideAble>(AccountCap::Disable, 11);
    if (id.Is<IDisHideAble>())
        return Offered<IDisHideAble>(AccountCap::Enable, 12);
    if (id.Is<IDelAble>())
        return Offered<IDelAble>(AccountCap::Delete, 9);
    // Users change their own password knowing the old one.
    if (id.Is<IChangePassAble>())
        return user_.Status == BaseStatus::InUse ? Aggregate(static_cast<IChangePassAble*>(&Op())) : nullptr;
    // Identities not handled above go to the base class. A command refused above returns null at
    // once and does not reach it.
    return TAggregateParentUniqueElement::QueryInterface(id);
}

// ---- Book, record and rights ---------------------------------------------------------

void TTavAccountElement::SetAccountBook(const Ref<IInterface>& book)
{
    // Setting the same book again must not fetch the rights anew, which would replace the elements
    // already in use.
    if (book.get() == book_.get())
        return;
    book_ = book;
    // Rights and contact person were obtained from the former book, so both are dropped before the
    // new one is asked. If it gives no rights, rights_ stays null and ApplyRights does nothing.
    rights_.reset();
    linkMan_.reset();
    if (auto orvik = query<IOrvikAccountBookElement>(book_)) {
        Ref<IInterfaceList> items;
        if (orvik->GetAuthorityElements(items) == S_OK)
            rights_ = items;
    }
    ApplyRights();
}

HResult TTavAccountElement::Load()
{
    return Op().Load();
}

void TTavAccountElement::SetFieldValue(int index, const QVariant& value)
{
    // A null column leaves the field as it is. CheckWrite skips nulls in the same way when it
    // reads the stored row, so a null column compares equal on both sides.
    if (value.isNull())
        return;
    // Column 0 is the identity, which the base element holds; it is not part of the record.
    if (index == 0) {
        SetIID(FieldValue::ToGuid(value));
        return;
    }
    user_.SetRowColumn(index, value);
    read_.SetRowColumn(index, value);
    // Marks the account as one that exists in the book. CheckWrite then compares rows instead of
    // looking for a duplicate name.
    readFromBook_ = true;
    // Column 9 feeds the right elements, columns 10 and 11 the sale place range; whatever was
    // derived from the old value is renewed or dropped here.
    if (index == 9)
        ApplyRights();
    else if (index == 10 || index == 11)
        rangeList_.reset();
}

void TTavAccountElement::ApplyRights()
{
    if (!rights_)
        return;
    for (int i = 0; i < rights_->Count(); ++i) {
        auto right = query<IAuthorityELement>(rights_->Get(i));
        if (!right)
            continue;
        QVariant value;
        // Each right looks for a tag named after its own GUID. A right without such a tag, or with
        // a value that is not an integer, keeps the bits it already has.
        if (!ExtractXmlTagValue(GUIDToString(right->GetIID()), user_.AuthorityXML, value))
            continue;
        bool ok = false;
        const int bits = value.toString().trimmed().toInt(&ok);
        if (ok)
            right->SetRights(bits);
    }
}

Ref<IInterfaceList> TTavAccountElement::GetAuthorityList()
{
    // Builds a new list on each call, in the reverse of the book's order. Without rights the list
    // is empty, not null.
    auto list = std::make_shared<TInterfaceList>();
    if (rights_)
        for (int i = rights_->Count() - 1; i >= 0; --i)
            list->Add(rights_->Get(i));
    return list;
}

Ref<IAuthorityELement> TTavAccountElement::FindRight(const QUuid& right)
{
    if (!rights_)
        return nullptr;
    for (int i = 0; i < rights_->Count(); ++i)
        if (auto item = query<IAuthorityELement>(rights_->Get(i)); item && item->GetIID() == right)
            return item;
    return nullptr;
}

bool TTavAccountElement::CheckRight(const QUuid& right, int operation)
{
    // Order matters here: the negative and over-31 tests keep the shift at the end within the 32
    // bits of the value. A right missing from the list, or an operation beyond that right's own
    // list, counts as not restricted and is granted.
    if (operation < 0)
        return false;
    auto item = FindRight(right);
    if (!item)
        return true;
    if (operation > item->GetOperations().size() - 1)
        return true;
    if (operation > 31)
        return false;
    // Bit n stands for operation n. Rights of 18 (binary 10010) grant operations 1 and 4 and
    // refuse 0, 2 and 3. The cast to unsigned makes -1 a value with all 32 bits set, so it grants
    // each operation.
    return (static_cast<quint32>(item->GetRights()) >> operation) & 1u;
}

bool TTavAccountElement::HasRight(const QUuid& right)
{
    // Operation 1 is the position OperationIndex gives to creating. Only the two kinds below have
    // a second way to be granted.
    if (CheckRight(right, 1))
        return true;
    // The delivery flow's "生成交车" and "生成合同" make delivery notes and customer agreements.
    if (right == TavKinds::HostToCust)
        return CheckRight(TavRights::HostToCustRequestFlow, 3);
    if (right == TavKinds::HostCustAgreement)
        return CheckRight(TavRights::HostToCustRequestFlow, 4);
    return false;
}

bool TTavAccountElement::HasAnyRight(const QUuid& right)
{
    // Any operation granted: a right stored as -1 grants them all.
    auto item = FindRight(right);
    // A right missing from the list answers false here, whereas CheckRight grants it.
    return item && item->GetRights() != 0;
}

Ref<IInterface> TTavAccountElement::GetLinkMan()
{
    if (user_.LinkMan_IID.isNull())
        return nullptr;
    auto unique = query<IUniqueObject>(linkMan_);
    // The cached person is checked against the record's current identity. That is why SetRecord
    // and ResetLoad can change LinkMan_IID without clearing linkMan_. A person the book did not
    // find is asked for again on the next call.
    if (!unique || unique->GetIID() != user_.LinkMan_IID) {
        auto book = query<ITavAccountBookElement>(book_);
        linkMan_ = book ? book->GetLinkMan(user_.LinkMan_IID) : nullptr;
    }
    return linkMan_;
}

// ---- Statements ------------------------------------------------------------------------

QString TTavAccountElement::GetInsertSql()
{
    auto conn = Conn();
    if (!conn)
        return QString();
    // Building the statement also changes the record: the establish time is stamped at each call,
    // so the time in memory matches the statement built last.
    user_.EstablishTime = QDateTime::currentDateTime();
    return TTavAccountSql::GetInsertSQL(*conn, GetIID(), user_);
}

QString TTavAccountElement::GetUpdateSql()
{
    auto conn = Conn();
    return conn ? TTavAccountSql::GetUpdateSQL(*conn, GetIID(), user_) : QString();
}

QString TTavAccountElement::GetSelectSql()
{
    auto conn = Conn();
    return conn ? TTavAccountSql::GetSelectSQL(*conn, GetIID()) : QString();
}

QString TTavAccountElement::GetDeleteSql()
{
    auto conn = Conn();
    return conn ? TTavAccountSql::GetDeleteSQL(*conn, GetIID()) : QString();
}

QString TTavAccountElement::GetDisableSql()
{
    auto conn = Conn();
    return conn ? TTavAccountSql::GetHideSQL(*conn, GetIID()) : QString();
}

QString TTavAccountElement::GetEnableSql()
{
    auto conn = Conn();
    return conn ? TTavAccountSql::GetUnHideSQL(*conn, GetIID()) : QString();
}

QString TTavAccountElement::GetRefCountSql()
{
    // The built-in administrator always counts as in use: it is never deleted.
    if (GetIID() == AdministratorIID)
        return QStringLiteral("select 1");
    auto conn = Conn();
    return conn ? TTavAccountSql::GetUsageSQL(*conn, GetIID()) : QString();
}

QString TTavAccountElement::GetExistsSql()
{
    auto conn = Conn();
    return conn ? TTavAccountSql::GetExistsSQL(*conn, GetIID()) : QString();
}

QString TTavAccountElement::GetResetPassSql(const QString& newPassword)
{
    auto conn = Conn();
    return conn ? TTavAccountSql::GetResetPasswordSQL(*conn, GetIID(), newPassword) : QString();
}

QString TTavAccountElement::GetChangePassSql(const QString& oldPassword, const QString& newPassword)
{
    auto conn = Conn();
    return conn ? TTavAccountSql::GetChangePasswordSQL(*conn, GetIID(), oldPassword, newPassword) : QString();
}

bool TTavAccountElement::IsAsRead(const TTavDataView::Account& stored) const
{
    // User name, password hash and establish time are not compared, so a password changed in the
    // meantime does not block a write to the other fields.
    return stored.Status == read_.Status && stored.Comments == read_.Comments && stored.NikeName == read_.NikeName
           && stored.LinkMan_IID == read_.LinkMan_IID && stored.AuthorityXML == read_.AuthorityXML
           && stored.ARangeSet == read_.ARangeSet && stored.ARangeXML == read_.ARangeXML;
}

HResult TTavAccountElement::CheckWrite(ISqlDataConn& conn, int code, TAccountRefusal& refusal)
{
    // S_OK lets the write go on, S_FALSE refuses it with the text and caption filled in, and
    // E_FAIL means a query failed and leaves the refusal empty. The right is checked first, so a
    // user without it costs no query.
    refusal = TAccountRefusal();
    if (!LoggedUserMay(code)) {
        auto book = query<IOrvikAccountBookElement>(book_);
        auto account = book ? book->GetAccount() : nullptr;
        refusal.text = QStringLiteral("用户 %1 没有权限进行 %2 操作,操作取消!\r\n\r\n请联系管理员调整权限或以其他用户登陆。")
                           .arg(account ? account->GetUserName() : QString(), AccountOperationName(code));
        refusal.caption = ProgramTitle();
        return S_FALSE;
    }
    if (!readFromBook_) {
        // A new user: its name, which the form found free, is free still.
        QVariant others;
        if (conn.QueryScalar(TTavAccountSql::DuplicateNameInWrite(conn, user_.UserName, GetIID()), others) == E_FAIL)
            return E_FAIL;
        // An empty answer converts to 0 and so counts as a free name.
        if (others.toLongLong() == 0)
            return S_OK;
        refusal.text = DuplicateNameText();
        refusal.caption = QStringLiteral("数据无效");
        // Only the duplicate name is marked mendable, since another name typed in the form can
        // cure it; a missing right or a row changed elsewhere cannot be cured there.
        refusal.mendable = true;
        return S_FALSE;
    }
    TTavDataView::Account stored;
    const HResult r = conn.ReadOneRow(GetSelectSql(), [&stored](const ISqlFields& f) {
        // Starts at 1 because column 0 is the identity, which the statement already selects by.
        for (int i = 1; i < f.Count(); ++i)
            if (!f.IsNull(i))
                stored.SetRowColumn(i, f.Value(i));
        return true;
    });
    if (r == E_FAIL)
        return E_FAIL;
    // Any answer other than S_OK, such as no row found, falls through to the refusal below
    // together with a row that differs.
    if (r == S_OK && IsAsRead(stored))
        return S_OK;
    // Another program changed or deleted the account since this copy was read.
    refusal.text = QStringLiteral("该用户帐户%1已被其它操作员更改\r\n操作已被中止!").arg(GetCaption());
    refusal.caption = QStringLiteral("操作被中止");
    return S_FALSE;
}

QString TTavAccountElement::DuplicateNameText()
{
    return QStringLiteral("[用户名]不能为重复。");
}

QString TTavAccountElement::GetDuplicateNameSql(const QString& name)
{
    auto conn = Conn();
    return conn ? TTavAccountSql::DuplicateName(*conn, name, GetIID()) : QString();
}

int TTavAccountElement::CountOtherUsersNamed(const QString& name)
{
    // -1 means the count could not be made (no connection or a failed query) and must not be taken
    // for a free name, which is 0. An answer that is not a number counts as 0.
    return Guarded(lcProduct(), -1, [&]() -> int {
        auto conn = Conn();
        if (!conn)
            return -1;
        QVariant count;
        if (conn->QueryScalar(GetDuplicateNameSql(name), count) == E_FAIL)
            return -1;
        bool ok = false;
        const int n = count.toInt(&ok);
        return ok ? n : 0;
    });
}

// ---- Passwords ---------------------------------------------------------------------

HResult TTavAccountElement::ChangePassword(const QString& oldPassword, const QString& newPassword)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto conn = Conn();
        if (!conn)
            return E_FAIL;
        // The user's own password: knowing the old one is the check.
        int rows = 0;
        const HResult hr = Op().WritePassword(GetChangePassSql(oldPassword, newPassword), false, &rows);
        if (hr != S_OK)
            return hr;
        // The statement ran but changed no row, so the old password did not match: S_FALSE sets
        // this apart from a failed write.
        if (rows == 0)
            return S_FALSE;
        // Updated only after the book took the new password, so that CheckPasswordSafe judges the
        // password actually stored.
        user_.MD5PassWrd = MD5OfText(newPassword);
        return S_OK;
    });
}

HResult TTavAccountElement::SetPassWrd(const QString& text)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto conn = Conn();
        if (!conn)
            return E_FAIL;
        // Set without the old one: the administrator's reset, and its right.
        const HResult r = Op().WritePassword(TTavAccountSql::SetPassWrdSQL(*conn, GetIID(), text), true);
        if (r == S_OK)
            user_.MD5PassWrd = MD5OfText(text);
        return r;
    });
}

int TTavAccountElement::ChangePasswordDialog()
{
    // The dialog's outcome is not passed on: the caller gets 0 even when the user cancels.
    Op().ChangePassword();
    return 0;
}

bool TTavAccountElement::CheckPasswordSafe(QString& warning)
{
    // True means there is something to warn about and warning holds the text. False means no
    // warning, which includes the case where there is no connection to ask.
    return Guarded(lcProduct(), false, [&]() -> bool {
        if (user_.MD5PassWrd.compare(MD5OfText(QString()), Qt::CaseInsensitive) == 0) {
            warning = QStringLiteral("登陆密码为空");
            return true;
        }
        auto conn = Conn();
        if (!conn)
            return false;
        const QString id = conn->GuidToSql(GetIID());
        // One statement for SQL Server and one for SQLite, both counting calendar days instead of
        // full 24 hours: a change at 23:00 yesterday is 1 day old at 01:00 today.
        const QString sql = SelectBySqlKind(
            conn->GetDbKind(), QString(),
            QStringLiteral("select DateDiff(d,ModifiedTime,getdate()) from Audit where IID=%1 ").arg(id),
            QStringLiteral("select CAST(julianday(date('now','localtime')) - julianday(date(ModifiedTime)) AS INTEGER) "
                           "from Audit where IID=%1 ")
                .arg(id));
        const QVariant days = conn->QueryValue(sql);
        // 90 days still pass and 91 give the warning. Without an audit date there is nothing to
        // count and no warning.
        if (!days.isNull() && days.toLongLong() > 90) {
            warning = QStringLiteral("已%1天未更改过登陆密码").arg(days.toLongLong());
            return true;
        }
        return false;
    });
}

// ---- Sale places ------------------------------------------------------------------

void TTavAccountElement::SetRange(quint32 rangeSet, const QString& rangeXml)
{
    // Only user_ changes; read_ keeps the values from the book, as CheckWrite needs them for its
    // comparison. The cached list must go, or GetSalePlaceCondition would still filter by the old
    // range.
    user_.ARangeSet = rangeSet;
    user_.ARangeXML = rangeXml;
    rangeList_.reset();
}

void TTavAccountElement::SetRecord(const TTavDataView::Account& record)
{
    user_ = record;
    rangeList_.reset();
    ApplyRights();
}

QList<QUuid> TTavAccountElement::RangeSalePlaces() const
{
    QList<QUuid> places;
    QDomDocument doc;
    // XML that cannot be parsed gives an empty list, which GetSalePlaceCondition turns into a
    // condition that matches nothing.
    if (!doc.setContent(user_.ARangeXML))
        return places;
    const QDomNodeList rows = doc.elementsByTagName(QStringLiteral("Row"));
    for (int i = 0; i < rows.count(); ++i) {
        const QDomElement row = rows.at(i).toElement();
        // The search finds Row elements at any depth, so those under another parent than
        // SalePlaceList are passed over. Rows whose IID is not a GUID are skipped as well;
        // duplicates are kept.
        if (row.parentNode().nodeName() != QStringLiteral("SalePlaceList"))
            continue;
        QUuid id;
        if (TryStringToGUID(row.attribute(QStringLiteral("IID")), id))
            places.append(id);
    }
    return places;
}

Ref<IInterfaceList> TTavAccountElement::RangeSalePlaceElements()
{
    auto list = std::make_shared<TInterfaceList>();
    auto book = query<ITavAccountBookElement>(book_);
    auto conn = Conn();
    for (const QUuid& id : RangeSalePlaces()) {
        if (auto place = book ? book->GetSalePlace(id) : nullptr) {
            list->Add(place);
            continue;
        }
        const QVariant name = conn ? SalePlaceNameOf(*conn, id) : QVariant();
        if (!name.isNull())
            list->Add(std::make_shared<TAccountRangeSalePlace>(id, name.toString()));
    }
    return list;
}

QString TTavAccountElement::RangeXmlOf(const QList<QUuid>& salePlaces)
{
    // Writes the form RangeSalePlaces reads back. No sale places still give well-formed XML, with
    // an empty SalePlaceList.
    QString rows;
    for (const QUuid& id : salePlaces)
        rows += QStringLiteral("<Row IID=\"%1\"/>").arg(GUIDToString(id));
    return QStringLiteral("<ARangeXML>%1</ARangeXML> ").arg(QStringLiteral("<SalePlaceList>%1</SalePlaceList>").arg(rows));
}

QString TTavAccountElement::GetSalePlaceCondition(const QStringList& columns)
{
    if (IsAllSalePlace())
        return QStringLiteral("(1=1)");
    // An unset cache differs from an empty one: a range without places is cached as an empty
    // string and is not parsed again. The cache is dropped wherever the range changes.
    if (!rangeList_) {
        auto conn = Conn();
        QStringList literals;
        // Without a connection the GUID is written as a plain quoted literal instead of in the
        // database's own form.
        for (const QUuid& id : RangeSalePlaces())
            literals << (conn ? conn->GuidToSql(id) : QStringLiteral("'%1'").arg(GUIDToString(id)));
        rangeList_ = literals.join(QLatin1Char(','));
    }
    // An empty range matches nothing (and stays valid SQL).
    if (rangeList_->isEmpty() || columns.isEmpty())
        return QStringLiteral("(1=0)");
    QStringList parts;
    for (const QString& column : columns)
        parts << QStringLiteral("(%1 in (%2))").arg(column, *rangeList_);
    // With columns A and B and places x and y this gives (A in (x,y)) Or (B in (x,y)). There are
    // no brackets around the whole, so a caller that adds an And must put them there.
    return parts.join(QStringLiteral(" Or "));
}

bool TTavAccountElement::InSalePlaceRange(const QUuid& salePlace)
{
    // Parses the range XML on each call instead of using the cached list, which matters when many
    // rows are tested in a loop.
    return IsAllSalePlace() || RangeSalePlaces().contains(salePlace);
}

QString TTavAccountElement::GetSalePlaceRangeText()
{
    if (IsAllSalePlace())
        return QStringLiteral("所有网点");
    QStringList names;
    auto conn = Conn();
    // Names are read straight from the sale place rows, without asking the register. A place
    // without a row is left out, and without a connection the text is empty.
    for (const QUuid& id : RangeSalePlaces()) {
        if (!conn)
            break;
        const QVariant name = SalePlaceNameOf(*conn, id);
        if (!name.isNull())
            names << name.toString();
    }
    return names.join(QLatin1Char(','));
}

// ---- Menu ---------------------------------------------------------------------------

HResult TTavAccountElement::AddMenuItems(QMenu& menu, const InterfaceId&, int, int)
{
    return Guarded(lcProduct(), E_FAIL, [&] {
        const Ref<IInterface> self = SelfRef();
        AddAccountCommand(menu, QStringLiteral("重置用户密码(&P)"), self, &IResetPassAble::ResetPassword, false, clickHandler_);
        AddAccountCommand(menu, QStringLiteral("更改用户权限(&M)"), self, &IEditable::Edit, false, clickHandler_);
        menu.addSeparator();
        // Disable and Enable belong to different statuses, so hiding the absent one leaves at most
        // one of the pair visible. The two commands above stay visible and are only greyed out.
        AddAccountCommand(menu, QStringLiteral("禁用该用户(&L)"), self, &IHideAble::Hide, true, clickHandler_);
        AddAccountCommand(menu, QStringLiteral("启用该用户(&A)"), self, &IDisHideAble::DisHide, true, clickHandler_);
        return S_OK;
    });
}

// ---- Card ----------------------------------------------------------------------------

QString TTavAccountElement::CardRangeText()
{
    if (IsAllSalePlace())
        return QStringLiteral("所有网点");
    auto book = query<ITavAccountBookElement>(book_);
    auto conn = Conn();
    QStringList parts;
    for (const QUuid& id : RangeSalePlaces()) {
        if (auto place = query<ISalePlaceElement>(book ? book->GetSalePlace(id) : nullptr)) {
            parts << place->GetLinkHtml();
            continue;
        }
        // A sale place the register does not offer as an element: its name as text.
        const QVariant name = conn ? SalePlaceNameOf(*conn, id) : QVariant();
        // This text goes into the card's HTML, so the name is escaped here; GetSalePlaceRangeText
        // returns the same names unescaped.
        if (!name.isNull())
            parts << name.toString().toHtmlEscaped();
    }
    return parts.join(QLatin1Char(','));
}

QString TTavAccountElement::CardRightsHtml()
{
    auto book = query<IOrvikAccountBookElement>(book_);
    // The rights are drawn from a set made from the record's XML, not from the elements in
    // rights_.
    auto set = book ? book->NewAuthoritySet(user_.AuthorityXML) : nullptr;
    QString html;
    if (auto able = query<IHtmlAble>(set))
        if (able->GetHtml(nullptr, html) != S_OK)
            html.clear();
    // The view was only made for the card: let the book forget it.
    if (auto link = query<IAccountBookSyntax>(set))
        link->SetAccountBook(nullptr);
    // Each label of the rights stays whole on its line; the card scrolls
    // sideways instead of breaking "主机结算调价单" in two.
    static const QRegularExpression cell(QStringLiteral("<(td|th)\\b"), QRegularExpression::CaseInsensitiveOption);
    // The word boundary in the pattern keeps thead from being taken for th, and the captured name
    // is put back as it was written.
    html.replace(cell, QStringLiteral("<\\1 style=\"white-space: nowrap\""));
    return html;
}

QString TTavAccountElement::GetDocHtml()
{
    const auto place = [&] { return QStringLiteral("the card of user ") + user_.UserName; };
    return Guarded(lcProduct(), place, QString(), [&]() -> QString {
        // Loading the template has its own guard that answers with an empty string, so a failure
        // there leads to the built-in card and not to an empty page.
        QString tpl = Guarded(lcProduct(), QString(), [] {
            QString loaded;
            if (auto program = GetProgram())
                program->LoadHtmlResource(QStringLiteral("Account.htm"), loaded);
            return loaded;
        });
        if (tpl.isEmpty())
            tpl = kBuiltInAccountCard;
        QString who;
        if (auto linkMan = query<ILinkManElement>(GetLinkMan()))
            who = linkMan->GetLinkHtml();
        else
            who = user_.NikeName.toHtmlEscaped();
        // All three values are filled in by one arg call. Chained calls would scan text already
        // inserted, and a user name containing %2 would then be replaced by the next value.
        return tpl.arg(user_.UserName.toHtmlEscaped(), who, CardRangeText() + CardRightsHtml());
    });
}

// ---- Editing -----------------------------------------------------------------------

Ref<IEditUI> TTavAccountElement::GetEditUI()
{
    // Null until a factory is registered; EditAndSave answers a null editor with E_NOTIMPL.
    const auto& factory = EditorFactory();
    return factory ? factory() : nullptr;
}

void TTavAccountElement::ResetLoad()
{
    // Prepares the record for entering another user. Fields not named here, such as status,
    // comments and sale places, keep their values.
    user_.UserName.clear();
    user_.NikeName.clear();
    user_.MD5PassWrd.clear();
    user_.AuthorityXML.clear();
    // The person behind the last user is not the next one's; the sale
    // places he may enter for stay, as for a colleague.
    user_.LinkMan_IID = QUuid();
}

HResult TTavAccountElement::EditAndSave(bool& another, const Ref<IInterface>& editor)
{
    // Set before the guard, so that each early exit leaves it false.
    another = false;
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto form = query<IEditUI>(editor);
        if (!form)
            return E_NOTIMPL;
        const Ref<IInterface> self = SelfRef();
        if (form->ReadFrom(self) != S_OK)
            return E_FAIL;
        int result = 0;
        // A null identity tells RunForm that the user is new. The form's answer comes back in
        // result, separately from the outcome of saving, and decides whether the caller should
        // open the form for one more user.
        const HResult saved = Op().RunForm(*form, self, GetIID().isNull(), result);
        another = EditAnswer::AddsAnother(result);
        return saved;
    });
}
