// The capital accounts as one list: TCapitalAccountCollection reads the
// accounts and makes them (from a row, by IID, blank for "new") under the
// register's right; TAllCapitalAccount ("资金账户") is the list the module
// tree holds, which resolves "items[<IID>]" below it and stores the order
// its table shows.
#pragma once

#include <cstdint>

#include "core/ListItemInterfaces.h"
#include "core/Syntax.h"
#include "data/DBCollection.h"

class TCapitalAccountElement;

class TCapitalAccountCollection : public TDBCollection, public virtual IAuthorityAble {
public:
    TCapitalAccountCollection();

    QString GetItemTypeName() override { return QStringLiteral("资金账户"); }
    // A list row: an account marked as read.
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // The loaded account, else the account read from the book; S_FALSE when
    // there is none.
    HResult GetElementByIID(const QUuid& id, Ref<IInterface>& element) override;
    Ref<IInterface> CreateNewElement() override;

    // IAuthorityAble: the register's right; codes 1, 2, 9 map to the operations 0, 1, 2.
    QUuid GetRights() override;
    int MapOperation(int code) override;

protected:
    Ref<TCapitalAccountElement> NewAccount(bool listRow);
};

class TAllCapitalAccount : public TCapitalAccountCollection,
                           public virtual IPriorityListItem,
                           public virtual ISyntax {
public:
    QString GetCaption() override { return QStringLiteral("资金账户"); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return GetCaption(); }
    // Frequency descending, then the order they were made.
    QString GetSelectSql() override;
    // "<register>.folders[<register>]".
    QString GetHref() override;

    // IPriorityListItem: "名称" and "类型", both shown.
    int GetColumnCount() override { return 2; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return index == 0 || index == 1 ? 0 : -1; }
    unsigned GetColumnFlags(int index) override;

    // ISyntax: "items[<IID>]" gives an account; "folders[<its IID>]" (its
    // own link) the list itself; it has no other folders.
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return lastAccess_; }

    // Gives every account row its position, so that the list reads back in
    // the order its table shows. 0 done, 1 refused or stopped.
    HResult SaveOrder();

protected:
    // The list menu, then "-" and "保存当前目录顺序(&Q)".
    void AddOwnMenuItems(QMenu& menu) override;

private:
    std::int64_t lastAccess_ = 0;
};
