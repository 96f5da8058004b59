// The framework layer of an open account book: one login at a time (the
// user, the window, the own company, the path syntax with its module tree,
// the business date, the login's idle tasks) and the elements linked to the
// book. Derived books fill the user check, the log rows, the module tree and
// the catalogue of rights.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <vector>

#include "core/IdleQueue.h"
#include "core/SimpleAccountBookElement.h"

class TOrvikAccountBookElement : public TSimpleAccountBookElement, public virtual IOrvikAccountBookElement {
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
    QDate GetOpNow() override { return opNow_; }
    int ChangeOpNow() override;
    void AdviseIdleSink(const Ref<IInterface>& sink) override;
    void UnadviseIdleSink(const Ref<IInterface>& sink) override;
    void Login(const Ref<IAccountElement>& account, const Ref<IInterface>& window) override;
    void Logout() override;
    QUuid GetLoginIID() override { return loginIID_; }
    Ref<IAccountElement> GetAccount() override { return account_; }
    HResult GetAuthorityElements(Ref<IInterfaceList>& rights) override { return E_NOTIMPL; }
    Ref<IAuthoritySet> NewAuthoritySet(const QString& xml) override;
    Ref<IAuthoritySet> LoadAuthoritySet(const QString& xml) override { return NewAuthoritySet(xml); }
    HResult GetSyntax(const QString& path, Ref<IInterface>& out) override;
    HResult FindSyntax(const Ref<IInterface>& start, const QString& path, Ref<IInterface>& out) override;
    Ref<IInterfaceList> GetSyntaxList() override;
    Ref<IInterface> GetTaskBars() override { return taskBars_; }
    Ref<IInterface> GetLoginWindow() override { return window_; }
    Ref<IContextMenuAble> GetContextMenu() override { return query<IContextMenuAble>(SelfRef()); }
    HResult PrintHeader(QPainter* page, const QRectF& area) override;
    int GetPrintHeaderFontSize() override { return 12; }
    Ref<IElement> GetMyCompany() override { return company_; }
    Ref<IInterfaceList> GetSharedList() override;
    Ref<IInterfaceList> GetLinkedElements() override;

    // The document search of the quick search: every module of the login's
    // top list that can search documents is asked for `text` (exact numbers),
    // reporting into `progress`; the documents found, in module order.
    Ref<IInterfaceList> SmartSearch(const QString& text, const Ref<IProgressTaskCallback>& progress);

    // Ends the login (when one is running) and lets go of every element
    // linked to the book, so that book and elements can be freed.
    virtual void UnLoad();
    QDateTime GetLoginTime() const { return loginTime_; }
    ISyntaxManage* SyntaxManager() const { return syntax_.get(); }
    // The idle tasks of the current login (online status, background save,
    // information notices); null while nobody is logged in.
    TIdleAdviseSink* OnlineTask() const { return onlineTask_.get(); }
    TIdleAdviseSink* SaveTask() const { return saveTask_.get(); }
    TIdleAdviseSink* InfoTask() const { return infoTask_.get(); }

protected:
    void SetOpNow(const QDate& day) { opNow_ = day; }
    virtual HResult WriteLoginLog(const Ref<IAccountElement>& account) { return S_FALSE; }
    virtual HResult WriteLogoutLog() { return S_FALSE; }
    virtual HResult CreateTaskBars(const Ref<IInterface>& window, const Ref<IAccountElement>& account) { return S_OK; }
    void SetTaskBars(const Ref<IInterface>& bars) { taskBars_ = bars; }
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

    QDate opNow_;
    QUuid loginIID_;
    QDateTime loginTime_;
    Ref<IAccountElement> account_;
    Ref<IInterface> window_;
    Ref<IElement> company_;
    Ref<ISyntaxManage> syntax_;
    Ref<IInterface> taskBars_;
    Ref<IInterfaceList> sharedList_;
    Ref<IInterfaceList> idleSinks_;
    Ref<IInterfaceList> linked_;
    QStringList strings_;
    std::unique_ptr<TIdleAdviseSink> onlineTask_;
    std::unique_ptr<TIdleAdviseSink> saveTask_;
    std::unique_ptr<TIdleAdviseSink> infoTask_;
    // Tasks of ended logins: a step of one may still be running when the
    // login ends, so they are freed with the book.
    std::vector<std::unique_ptr<TIdleAdviseSink>> endedTasks_;
};
