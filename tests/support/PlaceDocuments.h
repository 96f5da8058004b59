// One document of a kind at a sale place, for the tests of what the sale
// places of a user let him see: a row of the kind's view (as the document
// registry names it) with each of the kind's sale-place columns set to the
// place, posted (status 0), numbered as the caller says, dated, and with the
// further columns the caller gives as literals of the connection. The lists
// of a kind read these columns as its save writes them, so any registered
// kind with a sale-place column can be placed the same way.
#pragma once

#include <utility>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include "core/Guid.h"
#include "core/Result.h"
#include "data/DataConn.h"
#include "data/RvDatabaseModel.h"
#include "support/FixtureWrites.h"

class TPlaceDocuments {
public:
    using TColumns = QList<std::pair<QString, QString>>;

    TPlaceDocuments(ISqlDataConn& conn, IDataBaseModel& registry) : conn_(conn), registry_(registry) {}

    // The IID of the new row; null when the kind has no view or the row was
    // not written (the connection tells why).
    QUuid Add(const QUuid& kind, const QUuid& place, const QString& sn, const QDateTime& date, const TColumns& more = {})
    {
        const QString view = registry_.GetViewName(kind);
        if (view.isEmpty())
            return QUuid();
        const QUuid id = NewGUID();
        QStringList names{QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("SN"), QStringLiteral("VrDate")};
        QStringList values{conn_.GuidToSql(id), conn_.IntToSql(0), conn_.QuotedStr(sn), conn_.DateTimeToSql(date)};
        for (const QString& column : registry_.GetSalePlaceColumns(kind)) {
            names << column;
            values << conn_.GuidToSql(place);
        }
        for (const auto& [column, value] : more) {
            const qsizetype at = names.indexOf(column);
            if (at >= 0) {
                values[at] = value;
                continue;
            }
            names << column;
            values << value;
        }
        return Fixture(conn_)->ExecuteNoRecords(conn_.InsertSql(view, names, values)) == S_OK ? id : QUuid();
    }

private:
    ISqlDataConn& conn_;
    IDataBaseModel& registry_;
};
