// The framework layer of an open account book: one login at a time (the
// user, the window, the own company, the path syntax with its module tree,
// the business date, the login's idle tasks) and the elements linked to the
// book. Derived books fill the user check, the log rows, the module tree and
// the catalogue of rights.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <vector>

#include "core/BookData.h"
#include "core/BuffPool.h"
#include "core/IdleQueue.h"
#include "core/SimpleAccountBookElement.h"

// What a login knows of itself: its identity (the key of its login row),
// the local time of the login (and of the logout afterwards), the server's
// time read at login (local time after the logout) and its idle tasks.
struct TLogInfo {
    QUuid LoginIID;
    QDateTime LoginTime;
    QDateTime ServerTime;
    std::unique_ptr<TIdleAdviseSink> OnlineTask;
    std::unique_ptr<TIdleAdviseSink> SaveTask;
    std::unique_ptr<TIdleAdviseSink> InfoTask;
};

// The login of a book: set by Login, cleared by Logout (the business date
// stays a whole date).
struct TLoginData {
    Ref<IElement> Company;
    Ref<IInterface> Window;
    Ref<IAccountElement> Account;
    Ref<ISyntaxManage> Syntax;
    Ref<IInterface> TaskBars;
    TLogInfo LogInfo;
    QDate OpNow;
};

class TOrvikAccountBookElement : public TSimpleAccountBookElement,
                                 public virtual IOrvikAccountBookElement,
                                 public virtual IPoolOwner {
public:
    TOrvikAccountBookElement();
    ~TOrvikAccountBookElement() override;

    // IOrvikAccountBookElement
    bool MustUpgradeProgram() override { return false; }
    void Reconnect() override {}
    bool IsLoginAlive() override { return true; }
    // The framework book has no quick search: the product's book searches.
    HResult BuildSearchMenu(QMenu&, const std::function<void()>&) override { return E_NOTIMPL; }
    HResult SearchElements(const QString&, const Ref<IProgressTaskCallback>&, Ref<IInterface>& result) override
    {
        result.reset();
        return E_NOTIMPL;
    }
    QString GetSearchCaption() override { return QStringLiteral("智能搜索"); }
    QDate GetOpNow() override { return login_.OpNow; }
    int ChangeOpNow() override;
    void AdviseIdleSink(const Ref<IInterface>& sink) override;
    void UnadviseIdleSink(const Ref<IInterface>& sink) override;
    void Login(const Ref<IAccountElement>& account, const Ref<IInterface>& window) override;
    void Logout() override;
    QUuid GetLoginIID() override { return login_.LogInfo.LoginIID; }
    Ref<IAccountElement> GetAccount() override { return login_.Account; }
    HResult GetAuthorityElements(Ref<IInterfaceList>& rights) override { return E_NOTIMPL; }
    Ref<IAuthoritySet> NewAuthoritySet(const QString& xml) override;
    Ref<IAuthoritySet> LoadAuthoritySet(const QString& xml) override { return NewAuthoritySet(xml); }
    HResult GetSyntax(const QString& path, Ref<IInterface>& out) override;
    HResult FindSyntax(const Ref<IInterface>& start, const QString& path, Ref<IInterface>& out) override;
    Ref<IInterfaceList> GetSyntaxList() override;
    Ref<IInterface> GetTaskBars() override { return login_.TaskBars; }
    Ref<IInterface> GetLoginWindow() override { return login_.Window; }
    Ref<IContextMenuAble> GetToolsElement() override { return query<IContextMenuAble>(SelfRef()); }
    HResult PrintHeader(QPainter* page, const QRectF& area) override;
    int GetPrintHeaderFontSize() override { return 12; }
    Ref<IElement> GetMyCompany() override { return login_.Company; }
    Ref<IInterfaceList> GetSharedList() override;
    Ref<IInterfaceList> GetLinkedElements() override;

    // The document search of the quick search: every module of the login's
    // top list that can search documents is asked for `text` (exact numbers),
    // reporting into `progress`; the documents found, in module order.
    Ref<IInterfaceList> SmartSearch(const QString& text, const Ref<IProgressTaskCallback>& progress);

    // Every module of the login that keeps a pool forgets the elements.
    void ForgetPooled(const QList<QUuid>& ids) override;

    // Ends the login (when one is running) and lets go of every element
    // linked to the book, so that book and elements can be freed.
    virtual void UnLoad();
    QDateTime GetLoginTime() const { return login_.LogInfo.LoginTime; }
    ISyntaxManage* SyntaxManager() const { return login_.Syntax.get(); }
    // The idle tasks of the current login (online status, background save,
    // information notices); null while nobody is logged in.
    TIdleAdviseSink* OnlineTask() const { return login_.LogInfo.OnlineTask.get(); }
    TIdleAdviseSink* SaveTask() const { return login_.LogInfo.SaveTask.get(); }
    TIdleAdviseSink* InfoTask() const { return login_.LogInfo.InfoTask.get(); }
    const TLogInfo& LogInfo() const { return login_.LogInfo; }

protected:
    void SetOpNow(const QDate& day) { login_.OpNow = day; }
    // The server's time of the login, read by the data layer at login.
    void SetServerTime(const QDateTime& time) { login_.LogInfo.ServerTime = time; }
    // The login's log row: 0 written, 1 nothing written, E_ACCESSDENIED
    // when the account is no longer one that may log in (deleted or
    // disabled by another program since its name and password were
    // checked; the login then does not take place), E_FAIL.
    virtual HResult WriteLoginLog(const Ref<IAccountElement>& account) { return S_FALSE; }
    virtual HResult WriteLogoutLog() { return S_FALSE; }
    virtual HResult BuildTaskBars(const Ref<IInterface>& window, const Ref<IAccountElement>& account) { return S_OK; }
    void SetTaskBars(const Ref<IInterface>& bars) { login_.TaskBars = bars; }
    virtual bool SkipLoginLog() { return false; }
    // The login's syntax manager, with the module tree and the top list of
    // the modules the user may use.
    virtual Ref<ISyntaxManage> BuildSyntax(const Ref<IAccountElement>& account);
    virtual HResult BuildModuleTree(const Ref<IAccountElement>& account, ISyntaxManage& manager);
    // Steps of the login after the syntax and before the log row (the SQL
    // layer fills its register tables before everything else).
    virtual void BeforeLogin() {}
    virtual void AfterLogin() {}

    // The information-notice task of a login.
    virtual std::unique_ptr<TIdleAdviseSink> NewInfoTask();

private:
    void AdviseLoginTasks();
    void ReleaseLoginTasks();
    void RefreshDateObjects();

    TLoginData login_;
    Ref<IInterfaceList> sharedList_;
    Ref<IInterfaceList> idleSinks_;
    Ref<TBookData> linked_;
    QStringList strings_;
    // Tasks of ended logins: a step of one may still be running when the
    // login ends, so they are freed with the book.
    std::vector<std::unique_ptr<TIdleAdviseSink>> endedTasks_;
};
