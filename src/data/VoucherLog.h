// The log rows of one document read back (who made, rechecked, invalidated
// or red-reversed it) and shown as a line of HTML on the document's page.
#pragma once

#include <optional>

#include <QDateTime>
#include <QHash>

#include "core/UniqueElement.h"
#include "data/DataConn.h"

class ILogItem : public virtual IUniqueObject {
public:
    virtual QUuid GetUserIID() = 0;
    virtual QString GetUserName() = 0;
    virtual QDateTime GetEstablishTime() = 0;
    virtual QString GetHtml() = 0;
};

// A date-time as the user's short date and time (the date alone with `dateOnly`).
QString UserDateTimeText(const QDateTime& value, bool dateOnly = false);

// Log kinds of IOrvikAccountBookElement.GetVoucherLog.
inline const QUuid NewLogKind{QStringLiteral("{F0B6C407-226B-410C-B700-33889BE1A432}")};
inline const QUuid RecheckLogKind{QStringLiteral("{D7B74FAB-9C79-42F0-9822-D7DE2F88DC69}")};
inline const QUuid InValidLogKind{QStringLiteral("{D60B31DF-F967-4D89-88D4-9AE1EB907EDA}")};
inline const QUuid RedLogKind{QStringLiteral("{DC9E84BB-D0AA-4B1C-B047-FF434EBAC1B4}")};
inline const QUuid RedNewLogKind{QStringLiteral("{51588329-8D8A-43FE-893D-A7F40833FE18}")};

class TVoucherLog : public TUniqueElement, public virtual ILogItem {
public:
    // The reader of a log kind for the document; null for an unknown kind.
    static Ref<TVoucherLog> Make(const QUuid& kind, const QUuid& document);

    QUuid GetIID() override { return TUniqueElement::GetIID(); }
    QUuid GetUserIID() override { return userIID_; }
    QString GetUserName() override { return userName_; }
    QDateTime GetEstablishTime() override { return time_; }
    QString GetHtml() override;

    virtual QString GetSelectSql(ISqlDataConn& conn);
    void SetColumn(int index, const QVariant& value);
    // 0 a row was read, 1 none, E_FAIL the read failed.
    HResult Read(ISqlDataConn& conn);
    // The log rows of a kind of many documents, as Read reads each alone,
    // in a statement per 200 documents, by document (one without a row has
    // none); none when a statement fails or the kind is unknown.
    static std::optional<QHash<QUuid, Ref<TVoucherLog>>> ReadMany(ISqlDataConn& conn, const QUuid& kind,
                                                                  const QList<QUuid>& documents);

protected:
    TVoucherLog(const QString& table, const QString& format, bool dateOnly)
        : table_(table), format_(format), dateOnly_(dateOnly)
    {
    }
    HResult DoLoad() override { return S_OK; }
    // A column of the log's select (UserName, UserIID, EstablishTime) from a row read.
    void SetField(int index, const ISqlFields& fields, int at);

private:
    QString table_, format_;
    bool dateOnly_;
    QString userName_;
    QUuid userIID_;
    QDateTime time_;
};

// The readers of the five log kinds.
// The first save (LNewLog): "制单".
class TNewLog : public TVoucherLog {
public:
    TNewLog();
};
// A recheck (LRecheckLog): "复核".
class TRecheckLog : public TVoucherLog {
public:
    TRecheckLog();
};
// An invalidation (LInvalidLog): "作废".
class TInvalidLog : public TVoucherLog {
public:
    TInvalidLog();
};
// The source of a red reversal (LInvalidLog): "冲红".
class TRedLog : public TVoucherLog {
public:
    TRedLog();
};
// The copy of a red reversal (LNewLog, date only): "红票".
class TRedNewLog : public TVoucherLog {
public:
    TRedNewLog();
};
