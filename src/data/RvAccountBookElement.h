// The account book that checks its users against the table Audit and writes
// the login and logout rows of LLoginLog. The product's account book derives
// from it and supplies the user element and the sale-place conditions.
#pragma once

#include "data/AdoAccountBookElement.h"

class IRvAccountBookElement : public virtual ISqlAccountBookElement {
public:
    // The logged-in user's sale-place condition for lists of a document kind;
    // false when lists of that kind are not limited.
    virtual bool GetSalePlaceCondition(const QUuid& kind, QString& condition) = 0;
    // The text of the user's sale-place range for a kind; false when the user sees every sale place.
    virtual bool GetSalePlaceRangeText(const QUuid& kind, QString& text) = 0;
};

class TRvAccountBookElement : public TAdoAccountBookElement, public virtual IRvAccountBookElement {
public:
    // ISimpleAccountBookElement: the data base's type row is the program's book type.
    bool CheckBookType() override;
    // IOrvikAccountBookElement
    bool IsLoginAlive() override;
    HResult LoginUser(const QString& userName, const QString& password, Ref<IAccountElement>& account) override;
    // IRvAccountBookElement: not limited in this layer.
    bool GetSalePlaceCondition(const QUuid&, QString&) override { return false; }
    bool GetSalePlaceRangeText(const QUuid&, QString&) override { return false; }

    // The IID of the active user with that name and password; null when none.
    virtual QUuid CheckUser(const QString& userName, const QString& password);
    // The machine's processor identification as the GUID of the login rows.
    static QUuid ComputerIID();
    static QString ComputerCode();

protected:
    Ref<IAccountBookInfoElement> CreateInfoElement() override;
    // The user element of a checked user; null when it cannot be made.
    virtual Ref<IAccountElement> CreateAccount(const QUuid& userIID) = 0;
    HResult WriteLoginLog(const Ref<IAccountElement>& account) override;
    HResult WriteLogoutLog() override;
    // The values of the columns IID .. Client of a log row.
    QStringList LogRowValues(const QUuid& rowIID, const Ref<IAccountElement>& account, const QString& action);
    // The logout row of the user (its own new IID, no online value), and
    // the statement that ends this login's row.
    QString LogoutRowSql(ISqlDataConn& conn, const Ref<IAccountElement>& account);
    QString CloseLoginRowSql(ISqlDataConn& conn);
};
