// The home page of an open account book ("我的办公室"): who is logged in to
// which book, the business date, and the navigator of the modules the
// book's module tree offers this login, each a link that opens it. It is the
// module that stands first in the tree, under the navigator root's IID, so
// that the default home path names it.
#pragma once

#include <QUuid>

#include "core/AccountBookElement.h"
#include "core/SynchronizeRoutines.h"
#include "core/ViewElement.h"

class THomePageElement : public TInterfacedObject,
                         public virtual IUniqueObject,
                         public virtual IElement,
                         public virtual IViewElement,
                         public virtual IHtmlAble,
                         public virtual IHrefElement,
                         public virtual ISyntax,
                         public virtual ISynchronizationAble,
                         public virtual IAccountBookSyntax {
public:
    // The navigator root's fixed IID; its text is the default home path.
    static const QUuid HomeIID;

    // IUniqueObject, IElement
    QUuid GetIID() override { return HomeIID; }
    QString GetCaption() override { return QStringLiteral("我的办公室"); }
    QString GetHint() override { return QStringLiteral("我的办公室"); }
    QString GetTypeName() override { return QStringLiteral("主页"); }

    // IViewElement: an HTML page built from the element itself.
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override;
    // IHtmlAble
    HResult GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    // IHrefElement
    QString GetHref() override;
    // ISyntax: "refresh" is the page's command that reads the navigator again.
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return lastAccess_; }
    // ISynchronizationAble: the page is built when it is shown.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return syncState_; }
    void SetSyncState(int state) override { syncState_ = state; }
    bool IsChanged() override { return false; }
    // IAccountBookSyntax
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // How often the navigator was read (the refresh command reads it again).
    int ReadCount() const { return readCount_; }

    // Puts the home page first in the product's module tree (idempotent).
    static void Register();

private:
    std::weak_ptr<IInterface> book_;
    std::int64_t lastAccess_ = 0;
    int syncState_ = SyncStateNone;
    int readCount_ = 0;
    Ref<IInterface> refreshCommand_;
};
