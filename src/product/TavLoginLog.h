// The login log: the rows of LLoginLog (one per login) as list rows, the
// converter that makes them, and the navigator node with the log's lists
// (today, this week, this month, last month, this year, a chosen year, all).
#pragma once

#include <QDateTime>

#include "core/AggregateParentUniqueElement.h"
#include "core/ListItemInterfaces.h"
#include "core/RowColumns.h"
#include "core/Syntax.h"
#include "data/ElementConvert.h"
#include "data/ElementMananger.h"

class TTavLoginElement : public TAggregateParentUniqueElement, public virtual ITypedElement, public virtual IElement {
public:
    static const QUuid TypeIID;
    // The columns read, in the order of their declaration (Columns(); the
    // statement's text keeps its blanks and brackets).
    static const TRowColumns<TTavLoginElement>& Columns();
    static QString FieldList() { return QStringLiteral("IID,EstablishTime,LastOnlineTime,  UserIID,UserName,[Action],Computer_IID,ComputerCode,Client,Online"); }

    explicit TTavLoginElement(const QString& bookCaption = QString()) : bookCaption_(bookCaption) {}
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    QUuid GetTypeIID() override { return TypeIID; }
    QString GetCaption() override { return userName_; }
    QString GetTypeName() override { return QStringLiteral("登陆日志"); }

    // Field i from the value of column i of FieldList; Null leaves the field as it is.
    void SetField(int index, const QVariant& value) { Columns().SetUnlessNull(*this, index, value); }

    QString BookCaption() const { return bookCaption_; }
    QDateTime EstablishTime() const { return establish_; }
    QDateTime LastOnlineTime() const { return lastOnline_; }
    QUuid UserIID() const { return userIID_; }
    QString UserName() const { return userName_; }
    QString Action() const { return action_; }
    QUuid ComputerIID() const { return computerIID_; }
    QString ComputerCode() const { return computerCode_; }
    QString Client() const { return client_; }
    bool Online() const { return online_; }

private:
    QString bookCaption_;
    QDateTime establish_, lastOnline_;
    QUuid userIID_, computerIID_;
    QString userName_, action_, computerCode_, client_;
    bool online_ = false;
};

// The grid row of a login.
class TAdvTavLoginElement : public TTavLoginElement, public virtual IPriorityListItem {
public:
    using TTavLoginElement::TTavLoginElement;

    // IPriorityListItem: 10 columns; the book and the seconds start hidden.
    int GetColumnCount() override { return 10; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // 0 shown, -1 hidden until the user shows the column.
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
};

// Turns a row of LLoginLog into a login row bound to the book's caption.
class TTavLoginConvert : public TInterfacedObject, public virtual IElementConvert {
public:
    explicit TTavLoginConvert(const Ref<IInterface>& book) : book_(book) {}

    HResult CreateFromRow(const TRowValues& row, int flag, Ref<IInterface>& element) override;
    QString GetFieldList() override { return TTavLoginElement::FieldList(); }
    QString GetTableName() override { return QStringLiteral("LLoginLog"); }
    QString GetDateField() override { return QStringLiteral("EstablishTime"); }
    QString GetCaption() override { return QStringLiteral("登陆日志"); }
    // The login-log right.
    QUuid GetTypeIID() override;

private:
    QString BookCaption();
    std::weak_ptr<IInterface> book_;
    QString caption_;
    bool captionRead_ = false;
};

// The login-log node of the navigator; its IID is the login-log right.
class TTavLoginManager : public TElementMananger {
public:
    // The icon of the node.
    static const QUuid IconKey;
    // The fixed IIDs of its lists.
    static const QUuid TodayIID, ThisWeekIID, ThisMonthIID, PriorMonthIID, ThisYearIID, AllIID;

    explicit TTavLoginManager(const Ref<IInterface>& book = nullptr);
    // The kind the program's pictures know the node by.
    QUuid GetTypeIID() override { return IconKey; }

protected:
    Ref<IElementConvert> CreateConverter() override;
    // Today's, this week's, this month's, last month's and this year's
    // logins, the year query and all logins.
    HResult DoLoad() override;
};
