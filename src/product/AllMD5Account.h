// The users of the account book as a list: every active and disabled user
// (a TAdvTavAccountElement per row), guarded by the user right, whose GUID
// is also the list's identity.
#pragma once

#include "data/DBCollection.h"

class TAdvTavAccountElement;

class TMD5AccountCollection : public TDBCollection, public virtual IAuthorityAble {
public:
    QString GetItemTypeName() override { return QStringLiteral("账户"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // The loaded user, else the user read from the book; none when it cannot be read.
    HResult GetElementByIID(const QUuid& id, Ref<IInterface>& element) override;
    // A user without identity, bound to the list's book.
    Ref<IInterface> CreateNewElement() override;
    // "New" waits for the form that creates users.
    bool CanCreateNew() override;

    // IAuthorityAble: the user right; the operation indexes of the users.
    QUuid GetRights() override;
    int MapOperation(int code) override;

protected:
    Ref<TAdvTavAccountElement> NewUser(const QUuid& id);
};

class TAllMD5Account : public TMD5AccountCollection {
public:
    TAllMD5Account();
    QString GetCaption() override { return QStringLiteral("用户与密码"); }
    QString GetHint() override { return QStringLiteral("所有用户"); }
    QString GetSelectSql() override;
};
