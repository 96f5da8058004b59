// The login log: the rows of LLoginLog (one per login and logout) as list
// rows, and the navigator node that reads them.
#pragma once

#include <QDateTime>

#include "core/AggregateParentUniqueElement.h"
#include "core/ListItemInterfaces.h"
#include "core/Syntax.h"
#include "data/DataConn.h"

class TTavLoginElement : public TAggregateParentUniqueElement,
                         public virtual IPriorityListItem,
                         public virtual ITypedElement,
                         public virtual IElement {
public:
    static const QUuid TypeIID;
    // The columns read, in the order of SetField.
    static QString FieldList() { return QStringLiteral("IID,EstablishTime,LastOnlineTime,  UserIID,UserName,[Action],Computer_IID,ComputerCode,Client,Online"); }

    explicit TTavLoginElement(const QString& bookCaption = QString()) : bookCaption_(bookCaption) {}
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    QUuid GetTypeIID() override { return TypeIID; }
    QString GetCaption() override { return userName_; }
    QString GetTypeName() override { return QStringLiteral("登陆日志"); }

    // Field i from the value of column i of FieldList; Null leaves the field as it is.
    void SetField(int index, const QVariant& value);

    // IPriorityListItem: 10 columns.
    int GetColumnCount() override { return 10; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    int GetColumnWidth(int index);

    QDateTime EstablishTime() const { return establish_; }
    QDateTime LastOnlineTime() const { return lastOnline_; }
    QString UserName() const { return userName_; }
    QString Action() const { return action_; }
    bool Online() const { return online_; }

private:
    QString bookCaption_;
    QDateTime establish_, lastOnline_;
    QUuid userIID_, computerIID_;
    QString userName_, action_, computerCode_, client_;
    bool online_ = false;
};

// The login-log node of the navigator; its IID is the login-log right.
class TTavLoginManager : public TCommCollection, public virtual IElement {
public:
    explicit TTavLoginManager(const Ref<IInterface>& book = nullptr);
    QString GetCaption() override { return QStringLiteral("登陆日志"); }
    // The icon key of the node.
    static const QUuid IconKey;

    // The rows whose login time lies in [from, to) (every row for invalid
    // bounds), newest first. 0 read, E_FAIL failed.
    HResult ReadRows(const QDateTime& from, const QDateTime& to, QList<Ref<TTavLoginElement>>& rows);
    void SetBook(const Ref<IInterface>& book) { book_ = book; }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    std::weak_ptr<IInterface> book_;
};
