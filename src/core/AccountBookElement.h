// The framework's account-book interfaces: the open book (identity, login
// state, business date, path syntax, idle tasks), the logged-in user and the
// own company. The SQL layer of the book (its connection, register tables and
// log statements) is declared by the data folder (data/SqlAccountBookElement.h).
#pragma once

#include <QDate>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <functional>

#include "core/AccountBookInfoElement.h"
#include "core/AccountBookSyntax.h"
#include "core/CoreInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "core/ProgressTaskCallback.h"
#include "core/SynchronizeRoutines.h"
#include "core/Syntax.h"

class QMenu;
class QPainter;
class IAuthoritySet;

// The type GUID of every account book.
inline const QUuid AccountBookTypeIID{QStringLiteral("{CD7ECA74-B24C-4EFF-B904-DE0A667D95B9}")};

class IOrvikAccountBookElement;

// Marks an element whose contents follow the business date (lists over the
// current month or year): it is read again after the date changes.
class IDateRelateObject : public virtual IInterface {
};

// A user of an account book as the framework sees it (the product's user
// interface continues this table).
class IAccountElement : public virtual IUniqueObject {
public:
    virtual Ref<IInterface> GetAccountBook() = 0;
    virtual QString GetUserName() = 0;
    virtual QString GetNikeName() = 0;
    // The login name again.
    virtual QString GetComments() = 0;
    virtual QUuid GetLinkManIID() = 0;
    // The full name when there is one, else the login name.
    virtual QString GetDisplayName() = 0;
    virtual int GetStatus() = 0;
    // The user's right items (IAuthorityELement), last item first.
    virtual Ref<IInterfaceList> GetAuthorityList() = 0;
    virtual bool HasRight(const QUuid& right) = 0;
    virtual bool CheckRight(const QUuid& right, int operation) = 0;
    virtual bool HasAnyRight(const QUuid& right) = 0;
};

// The own company of an account book: the texts of printed page headers and
// of the buyer on invoices received. Texts are returned as stored.
class IMyCompanyElement : public virtual IElement {
public:
    virtual Ref<ISynchronizationAble> GetSynchronizationAble() = 0;
    virtual QString GetCompanyName() = 0;
    virtual QString GetSpokesmanName() = 0;
    virtual QString GetPhone() = 0;
    virtual QString GetFax() = 0;
    virtual QString GetAddress() = 0;
    virtual QString GetTaxCode() = 0;
    virtual QString GetBankOfDeposit() = 0;
    virtual QString GetAccount() = 0;
    // The company's slogan; the program's maker line when it has none.
    virtual QString GetSlogan() = 0;
    // Always the null GUID.
    virtual QUuid GetReservedIID() = 0;
    // The second line of printed headers: the slogan.
    QString GetHeaderText2() { return GetSlogan(); }
};

// The first layer of an open account book.
class ISimpleAccountBookElement : public virtual IElement, public virtual IUniqueObject {
public:
    // Whether the data base is a book of this kind (false in the base layer).
    virtual bool CheckBookType() = 0;
    // Whether the book's version is the program's (true in the base layer).
    virtual bool CheckBookVersion() = 0;
    virtual Ref<IAccountBookInfoElement> GetInfoElement() = 0;
    // The locator the book was opened from.
    virtual QString GetUNC() = 0;
};

// The framework layer: login and logout, business date, idle tasks, path
// syntax, rights sets and the elements linked to the book.
class IOrvikAccountBookElement : public virtual ISimpleAccountBookElement, public virtual IAccountBookLinks {
public:
    virtual bool MustUpgradeProgram() = 0;
    virtual void Reconnect() = 0;
    virtual bool IsLoginAlive() = 0;
    // The ways of the quick search as items of `menu`; picking one calls
    // `picked`. E_NOTIMPL while the book offers none.
    virtual HResult BuildSearchMenu(QMenu& menu, const std::function<void()>& picked) = 0;
    // The element that shows what the quick search finds for `text` (null
    // when nothing was found). E_NOTIMPL while the book cannot search.
    virtual HResult SearchElements(const QString& text, const Ref<IProgressTaskCallback>& progress,
                                   Ref<IInterface>& result) = 0;
    virtual QString GetSearchCaption() = 0;
    // The business date (a whole date).
    virtual QDate GetOpNow() = 0;
    virtual int ChangeOpNow() = 0;
    virtual void AdviseIdleSink(const Ref<IInterface>& sink) = 0;
    virtual void UnadviseIdleSink(const Ref<IInterface>& sink) = 0;
    // Checks a user's name and password; 0 with the account, 1 refused, E_FAIL failed.
    virtual HResult LoginUser(const QString& userName, const QString& password, Ref<IAccountElement>& account) = 0;
    // Logs the checked account in. An account that went since it was checked
    // (deleted or disabled by another program) is not logged in: GetAccount
    // stays null.
    virtual void Login(const Ref<IAccountElement>& account, const Ref<IInterface>& window) = 0;
    virtual void Logout() = 0;
    // The null GUID while nobody is logged in.
    virtual QUuid GetLoginIID() = 0;
    virtual Ref<IAccountElement> GetAccount() = 0;
    // The book's catalogue of rights (IAuthorityELement), in order; E_NOTIMPL when it has none.
    virtual HResult GetAuthorityElements(Ref<IInterfaceList>& rights) = 0;
    virtual Ref<IAuthoritySet> NewAuthoritySet(const QString& xml) = 0;
    virtual Ref<IAuthoritySet> LoadAuthoritySet(const QString& xml) = 0;
    // Settings rows (IVarField of the data folder).
    virtual Ref<IInterface> GetVarField(const QString& name, bool create) = 0;
    virtual Ref<IInterface> GetVarFieldByIID(const QUuid& id) = 0;
    // The log row of a document by log kind (an ILogItem of the data folder); null when there is none.
    virtual Ref<IInterface> GetVoucherLog(const QUuid& document, const QUuid& kind) = 0;
    virtual HResult GetSyntax(const QString& path, Ref<IInterface>& out) = 0;
    virtual HResult FindSyntax(const Ref<IInterface>& start, const QString& path, Ref<IInterface>& out) = 0;
    virtual Ref<IInterfaceList> GetSyntaxList() = 0;
    virtual Ref<IInterface> GetTaskBars() = 0;
    virtual Ref<IInterface> GetLoginWindow() = 0;
    virtual Ref<IContextMenuAble> GetToolsElement() = 0;
    virtual HResult PrintHeader(QPainter* page, const QRectF& area) = 0;
    virtual int GetPrintHeaderFontSize() = 0;
    virtual Ref<IElement> CreateMyCompany() = 0;
    virtual Ref<IElement> GetMyCompany() = 0;
    virtual Ref<IInterfaceList> GetSharedList() = 0;
};
