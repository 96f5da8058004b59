// A user of the account book (a row of Audit) as the product sees it: rights
// checks by right GUID and operation, the sale-place range and its SQL
// condition, the password change and the password-safety check, the user's
// statements and capabilities for the SQL operation object, its context menu
// and its HTML card.
#pragma once

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

#include "core/AccountBookElement.h"
#include "core/AggregateParentUniqueElement.h"
#include "core/AuthorityElement.h"
#include "data/DBCollection.h"
#include "data/DataConn.h"
#include "data/SqlAccountElementOp.h"
#include "data/SqlCollectionOp.h"
#include "product/TavDataView.h"

class ITavAccountElement : public virtual IAccountElement {
public:
    // 0 changed, 1 the old password was wrong, E_FAIL failed.
    virtual HResult ChangePassword(const QString& oldPassword, const QString& newPassword) = 0;
    // Asks the old and the new password and tells the outcome; 0.
    virtual int ChangePasswordDialog() = 0;
    // True with a warning when the password is empty or older than 90 days.
    virtual bool CheckPasswordSafe(QString& warning) = 0;
    // "(1=1)" for every sale place; else one "(column in (list))" per column, joined by " Or ".
    virtual QString GetSalePlaceCondition(const QStringList& columns) = 0;
    virtual bool InSalePlaceRange(const QUuid& salePlace) = 0;
    virtual bool IsAllSalePlace() = 0;
    virtual QString GetSalePlaceRangeText() = 0;
    // The link man who is this user (ILinkManElement); null when none is found.
    virtual Ref<IInterface> GetLinkMan() = 0;
    // Sets the password as its digest in one batch (the text is never stored); the batch's result.
    virtual HResult SetPassWrd(const QString& text) = 0;
    // Copies the link man's identity into `iid`.
    virtual void CopyLinkManIID(QUuid& iid) = 0;
};

// The capability set of a user: which operations its element offers.
namespace AccountCap {
inline constexpr int Edit = 1;     // edit rights and reset the password
inline constexpr int Disable = 2;
inline constexpr int Enable = 4;
inline constexpr int Delete = 8;
}  // namespace AccountCap

class TTavAccountElement : public TAggregateParentUniqueElement,
                           public virtual ITavAccountElement,
                           public virtual ISqlAccountElement,
                           public virtual IAuthorityAble,
                           public virtual IAccountBookSyntax,
                           public virtual ITypedElement,
                           public virtual IContextMenuAble,
                           public virtual IDoc,
                           public virtual IViewElement,
                           public virtual IADvEdit {
public:
    // The built-in administrator.
    static const QUuid AdministratorIID;
    // ARangeSet flag: the user works only at the listed sale places.
    static constexpr quint32 SalePlaceRangeFlag = 8;
    // The columns read for a user.
    static QString FieldList();
    // The form that creates and edits users; until one is registered the
    // users offer no "new" and their edit answers E_NOTIMPL.
    using TEditorFactory = std::function<Ref<IEditUI>()>;
    static void SetEditorFactory(TEditorFactory factory);
    static bool HasEditorFactory();

    TTavAccountElement();
    ~TTavAccountElement() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    // Reads the user's row; 0 read, 1 no such row, E_FAIL failed.
    HResult Load();

    // IElement
    QString GetCaption() override { return GetDisplayName(); }
    QString GetTypeName() override { return QStringLiteral("帐户"); }

    // IAccountElement
    Ref<IInterface> GetAccountBook() override { return book_; }
    QString GetUserName() override { return user_.UserName; }
    QString GetNikeName() override { return user_.NikeName; }
    QString GetComments() override { return user_.UserName; }
    QUuid GetLinkManIID() override { return user_.LinkMan_IID; }
    QString GetDisplayName() override { return user_.NikeName.isEmpty() ? user_.UserName : user_.NikeName; }
    int GetStatus() override { return user_.Status; }
    Ref<IInterfaceList> GetAuthorityList() override;
    bool HasRight(const QUuid& right) override;
    bool CheckRight(const QUuid& right, int operation) override;
    bool HasAnyRight(const QUuid& right) override;

    // ITavAccountElement
    HResult ChangePassword(const QString& oldPassword, const QString& newPassword) override;
    int ChangePasswordDialog() override;
    bool CheckPasswordSafe(QString& warning) override;
    QString GetSalePlaceCondition(const QStringList& columns) override;
    bool InSalePlaceRange(const QUuid& salePlace) override;
    bool IsAllSalePlace() override { return (RangeFlags() & SalePlaceRangeFlag) == 0; }
    QString GetSalePlaceRangeText() override;
    Ref<IInterface> GetLinkMan() override;
    HResult SetPassWrd(const QString& text) override;
    void CopyLinkManIID(QUuid& iid) override { iid = user_.LinkMan_IID; }
    // Does nothing; 0.
    int NoOperation() { return 0; }

    // ISqlAccountElement
    void SetIID(const QUuid& id) override { TAggregateParentUniqueElement::SetIID(id); }
    // Binds the user to a book; the right items are refilled from a different book's catalogue.
    void SetAccountBook(const Ref<IInterface>& book) override;
    void SetStatus(int status) override { user_.Status = status; }
    bool IsEditable() override { return (GetCapabilities() & AccountCap::Edit) != 0; }
    Ref<IEditUI> GetEditUI() override;
    Ref<IInterface> GetEditTarget() override { return SelfRef(); }
    HResult BeforeSave() override { return CheckBeforeSave(); }
    // A user has nothing to check before it is saved: 0.
    HResult CheckBeforeSave() { return S_OK; }
    void SetFieldValue(int index, const QVariant& value) override;
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    QString GetSelectSql() override;
    QString GetDeleteSql() override;
    QString GetDisableSql() override;
    QString GetEnableSql() override;
    QString GetRefCountSql() override;
    QString GetExistsSql() override;
    QString GetResetPassSql(const QString& newPassword) override;
    QString GetChangePassSql(const QString& oldPassword, const QString& newPassword) override;
    bool IsReadFromBook() override { return readFromBook_; }
    // The user right's operation of the logged-in user, and the stored row
    // against the copy as read: the columns the update writes and the status;
    // for a new user, that no other user has its name (counted inside the
    // write, so that of two administrators making one name the second is
    // refused: mendable in the form).
    HResult CheckWrite(ISqlDataConn& conn, int code, TAccountRefusal& refusal) override;

    // AccountCap bits by status: 11 active, 9 the active administrator, 12 disabled, 0 otherwise.
    int GetCapabilities();
    // The duplicate-name test of `name` against the other users.
    QString GetDuplicateNameSql(const QString& name);
    // How many other active or disabled users log in as `name`; -1 when the book cannot tell.
    int CountOtherUsersNamed(const QString& name);
    // What a new user's name that another user has is refused with.
    static QString DuplicateNameText();

    // IAuthorityAble: the user right guards every operation on users.
    QUuid GetRights() override;
    int MapOperation(int code) override { return OperationIndex(code); }
    // The operation index of the user right for an operation code; -1 none.
    static int OperationIndex(int code);
    // ITypedElement
    QUuid GetTypeIID() override { return GetRights(); }

    // IContextMenuAble: reset password, edit rights, disable, enable.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // Called with the clicked item when its operation answered 0.
    void SetClickHandler(TMenuCallback handler) { clickHandler_ = std::move(handler); }

    // IDoc and IViewElement: the HTML card.
    QString GetDocHtml() override;
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override { data = GetDocHtml(); }

    // IADvEdit
    void ResetLoad() override;
    Ref<IInterface> CreateEditor() override { return GetEditUI(); }
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    HResult EditAndSave(bool& another, const Ref<IInterface>& editor) override;

    const TTavDataView::Account& Record() const { return user_; }
    TTavDataView::Account& Record() { return user_; }
    QString GetMD5PassWrd() const { return user_.MD5PassWrd; }
    QString GetAuthorityXML() const { return user_.AuthorityXML; }
    QDateTime GetEstablishTime() const { return user_.EstablishTime; }
    QDateTime GetModifiedTime() const { return user_.ModifiedTime; }
    void SetRange(quint32 rangeSet, const QString& rangeXml);
    // Takes over a whole record (an editor's): the rights and the sale places follow it.
    void SetRecord(const TTavDataView::Account& record);
    // The sale places listed in the range text, in document order; malformed entries are skipped.
    QList<QUuid> RangeSalePlaces() const;
    // The listed sale places as elements (IElement, IUniqueObject), in order:
    // the register's element, else one named after the sale place's row;
    // sale places the book does not know are skipped.
    Ref<IInterfaceList> RangeSalePlaceElements();
    // The range text of the sale places with these identities.
    static QString RangeXmlOf(const QList<QUuid>& salePlaces);
    // The operation object (made on first use).
    TSQLAccountElementOP& Op();

protected:
    Ref<ISqlDataConn> Conn();

private:
    quint32 RangeFlags() const { return static_cast<quint32>(user_.ARangeSet & 0xFFFFFFFF); }
    void ApplyRights();
    Ref<IAuthorityELement> FindRight(const QUuid& right);
    // Whether the logged-in user of the book holds the operation with that code on users.
    bool LoggedUserMay(int code);
    // The operation object as interface I when the capability is offered.
    template <class I>
    Ref<IInterface> Offered(int capability, int code);
    QString CardRangeText();
    QString CardRightsHtml();

    // Whether the stored row is as `read_` shows it (the columns an edit writes, and the status).
    bool IsAsRead(const TTavDataView::Account& stored) const;

    Ref<IInterface> book_;
    Ref<IInterfaceList> rights_;
    TTavDataView::Account user_;
    // The row as it was last read from the book (see CheckWrite).
    TTavDataView::Account read_;
    bool readFromBook_ = false;
    std::optional<QString> rangeList_;
    Ref<IInterface> linkMan_;
    std::unique_ptr<TSQLAccountElementOP> op_;
    TMenuCallback clickHandler_;
};
