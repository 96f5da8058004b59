// The host search: the hosts (rows of CHostObject, of any status) whose host
// serial number, guarantee number or engine serial number equals a text or
// contains it. The text is matched literally: quotes are doubled, and in a
// "contains" search %, _ and the escape character stand for themselves.
#pragma once

#include "core/BaseElement.h"
#include "data/DBCollection.h"

class TFilterHostCollection : public TDBReadAbleCollection, public virtual IHrefIconElement {
public:
    // The list's own IID.
    static const QUuid FixedIID;

    // The searched column: 0 host serial number, 1 guarantee number, 2 engine serial number.
    enum Column { SerialNumber = 0, GuaranteeNumber = 1, EngineNumber = 2 };

    TFilterHostCollection(const QString& text = QString(), int column = SerialNumber, bool contains = false);

    QString SearchText;
    int SearchColumn = SerialNumber;
    // false: equal; true: contains.
    bool Contains = false;

    // IElement: "机号=<'text'> 主机列表" and its kin, by column and match.
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("报表"); }
    QString GetHref() override { return QString(); }
    QString GetIconUrl() override;
    // ISqlReadAbleCollection
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    QString GetSelectSql() override;
    QString GetItemTypeName() override { return QStringLiteral("主机台账"); }

    // The condition of the select ("Host_serial_number like '%12%' ..."); empty without a connection.
    QString Condition();
    // The searched column's name in CHostObject.
    static QString ColumnName(int column);

private:
    // The holders' captions, looked up once for all rows.
    std::shared_ptr<QHash<QPair<QUuid, int>, QString>> holderCaptions_;
};
