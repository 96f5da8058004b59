// The home page of an open account book ("我的办公室"): who is logged in to
// which book, the business date, and the navigator: the module folders with
// their lists as this login's rights allow, then the other modules the book
// offers, each a link that opens it. It is the navigator's root itself, the
// module that stands first in the tree under the root's IID, so that the
// default home path names it and the navigator task bar shows it as a tree.
#pragma once

#include <QSet>

#include <QUuid>

#include "product/RootTreeNode.h"

class THomePageElement : public TRootTreeNode {
public:
    // The navigator root's fixed IID; its text is the default home path.
    static const QUuid HomeIID;

    QString GetTypeName() override { return QStringLiteral("主页"); }

    // IViewElement: an HTML page built from the element itself.
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override;
    // IHtmlAble
    HResult GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    // IHrefElement
    QString GetHref() override;
    // ISyntax: "refresh" is the page's command that reads the navigator
    // again; "FOLDERS[<IID>]" names a module folder.
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return lastAccess_; }
    // ISynchronizationAble: the navigator is read once, when the page is
    // first shown (rights count as they were at the login); state 0 builds
    // the page again.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return syncState_; }
    void SetSyncState(int state) override { syncState_ = state; }
    bool IsChanged() override { return false; }

    // How often the navigator was read (the refresh command reads it again).
    int ReadCount() const { return readCount_; }

    // Puts the home page first in the product's module tree (idempotent).
    static void Register();

private:
    // The rows of the navigator part of the page; `captions` gets the
    // captions shown.
    QStringList NavigatorRows(QSet<QString>& captions);
    // The modules outside the navigator's folders under the heading "其他",
    // none whose caption is shown already nor one the user may not see.
    QStringList OtherModuleRows(IOrvikAccountBookElement& book, const Ref<IProgressTaskCallback>& progress,
                                QSet<QString>& captions);

    std::int64_t lastAccess_ = 0;
    int syncState_ = SyncStateNone;
    int readCount_ = 0;
    Ref<IInterface> refreshCommand_;
};
