// The data-base base class of a basic-data record (a row of a register
// table E<Name>): the status rules (active, disabled), the rights check on
// every action, the row and page menus, the binding to the account book, the
// edit loop and the operation object that reads, saves, disables, enables
// and deletes the row. The register class supplies the statements and the
// fields; the element hands them to TSQLBaseElementOP.
#pragma once

#include <memory>

#include "core/BaseElement.h"
#include "core/HoldMenuOp.h"
#include "data/DataConn.h"
#include "data/SqlBaseElementOp.h"
#include "data/SqlCollectionOp.h"

class TInnerElementOp;
class TNoPowerBaseElementOP;

// The type GUID of basic data as the framework's lists know it.
inline const QUuid BaseElementTypeIID{QStringLiteral("{84160F0B-4244-4D50-9A48-3B1037E97C20}")};

class TDBBaseElement : public TBaseElement,
                       public virtual ISqlBaseElement,
                       public virtual IViewElement,
                       public virtual IAccountBookSyntax,
                       public virtual ITypedElement,
                       public virtual IContextMenuAble,
                       public virtual IADvEdit,
                       public virtual IDelAble {
public:
    TDBBaseElement();
    ~TDBBaseElement() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IElement (the register's texts)
    QString GetCaption() override { return QString(); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QString(); }
    QString GetDisplayCaption() override { return GetCaption(); }
    // ITypedElement
    QUuid GetTypeIID() override { return BaseElementTypeIID; }
    int GetState() override { return 0; }
    // IViewElement: the record's HTML page.
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override = 0;
    // IAccountBookSyntax: the book is held without keeping it alive; taking
    // the book away frees the operation object.
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override;

    // ISqlElement / ISqlBaseElement
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;
    int GetStatus() override { return TBaseElement::GetStatus(); }
    void SetStatus(int status) override { TBaseElement::SetStatus(status); }
    int GetAllowedActions() override;
    Ref<IEditUI> GetEditor() override { return nullptr; }
    Ref<IInterface> GetObject() override { return SelfRef(); }
    int CheckFields() override { return 0; }
    QString GetUnchangedSql() override { return QString(); }
    bool CanDoAction(int code, QString& reason) override;
    bool UserHolds(int code) override;
    const TOrvikDataView::TPathBaseElementPrem& GetCommonFields() override { return Prem(); }
    // Status -2 (no action allowed) and IsGone.
    void RowGone() override;

    // The checks BaseCheck::Action1 and Action3: true.
    virtual bool CanDoCode1(QString& reason) { return true; }
    virtual bool CanDoCode3(QString& reason) { return true; }
    // IDelAble: refused without the delete right ("没有权限进行删除操作")
    // and for a built-in row ("系统内置数据"); registers add their checks.
    bool CanDelete(QString& reason) override;
    // Deletes through the capability handed out (the rights applied); the
    // record leaves the lists and tables that hold it. 0 deleted, 1 not.
    int Delete(bool quiet) override;

    // IContextMenuAble: the row menu for a list row, the page menu otherwise.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // IADvEdit
    void ResetLoad() override;
    Ref<IInterface> CreateEditor() override { return GetEditor(); }
    // Edits with the form (as new for a null IID) and saves; `another` when
    // the user asked to enter another record.
    HResult EditAndSave(bool& another, const Ref<IInterface>& editor) override;

    // The capability (IEditable, IHideAble, IDelAble, IDisHideAble) of the
    // operation object when the state allows it: the refusal object when the
    // logged-in user lacks the right, null when the state does not allow it.
    template <class I>
    Ref<I> GetCapability();
    // Copies the record and its book to another record.
    void Assign(TDBBaseElement& destination);
    // Called once the record's row is deleted (it has left its containers).
    virtual void AfterDeleted() {}
    // "确实要作废%s吗!" for a record that may be voided.
    virtual bool ConfirmInValid();
    HResult Save();

    TSQLBaseElementOP& GetOP();
    THoldMenuOP& GetHoldMenuOP();
    // The hold-flag menu when the register answers IHoldMenuAble.
    Ref<IContextMenuAble> GetHoldContextMenu();
    Ref<ISqlDataConn> GetDataConn();
    QString GuidToSql(const QUuid& id);
    QString DateTimeToSql(const QDateTime& value);
    // The text of the book's dialect (the SQLite text for SQLite books when given).
    QString PickSqlDialect(const QString& accessText, const QString& sqlServerText, const QString& sqliteText = QString());
    // The next running code of `digits` digits: one more than the largest
    // all-digit text in the first column of `sql`. E_FAIL when it cannot be read.
    HResult GetNewCode(const QString& sql, int digits, QString& code);
    // The value 1 of the row menus' click handler runs after a command.
    void SetClickHandler(TMenuCallback handler) { clickHandler_ = std::move(handler); }
    const TMenuCallback& GetClickHandler() const { return clickHandler_; }

    // The reset hook: the record is read again at its next use.
    void Changed() override;

protected:
    void IIDChanged() override;

private:
    // The bit of each capability; -1 for others.
    template <class I>
    static int ActionBitOf();
    bool UserMayChange() { return UserHolds(2); }
    void AddRefreshItem(QMenu& menu, const QString& caption);
    void AddEditItem(QMenu& menu);
    void AddDeleteItem(QMenu& menu);
    // "启用(&S)" for a disabled record, "禁用(&S)" otherwise.
    void AddStatusItem(QMenu& menu);
    void Connect(QMenu& menu, QAction* item, const std::function<HResult()>& command, bool notifyOnSuccess);

    std::weak_ptr<IInterface> book_;
    TMenuCallback clickHandler_;
    std::unique_ptr<TSQLBaseElementOP> op_;
    std::unique_ptr<TNoPowerBaseElementOP> noPower_;
    std::unique_ptr<THoldMenuOP> holdOp_;
    std::unique_ptr<TInnerElementOp> innerOp_;
};

// Takes an element out of every list and table that holds it (its
// IInnerELement containers, the last first) and tells their grids.
void RemoveFromContainers(const Ref<IInterface>& element);

template <class I>
int TDBBaseElement::ActionBitOf()
{
    if constexpr (std::is_same_v<I, IEditable>)
        return BaseAction::Edit;
    else if constexpr (std::is_same_v<I, IHideAble>)
        return BaseAction::Hide;
    else if constexpr (std::is_same_v<I, IDelAble>)
        return BaseAction::Delete;
    else if constexpr (std::is_same_v<I, IDisHideAble>)
        return BaseAction::Show;
    else
        return -1;
}

template <class I>
Ref<I> TDBBaseElement::GetCapability()
{
    const int bit = ActionBitOf<I>();
    if (bit < 0 || !(GetAllowedActions() & bit))
        return nullptr;
    if (!UserMayChange()) {
        if (!noPower_)
            noPower_ = std::make_unique<TNoPowerBaseElementOP>(static_cast<ISqlBaseElement*>(this));
        return AggregateAs(static_cast<I*>(noPower_.get()));
    }
    return AggregateAs(static_cast<I*>(&GetOP()));
}
