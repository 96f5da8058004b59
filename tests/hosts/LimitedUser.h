// A user row of the book (password "pw") with these rights (right ->
// operation bits) and limited to these sale places (none: limited to no
// place at all).
#pragma once

#include <QList>
#include <utility>

#include "core/Guid.h"
#include "core/MD5.h"
#include "data/DataConn.h"
#include "support/FixtureWrites.h"

inline HResult AddLimitedUser(ISqlDataConn& conn, const QString& name, const QList<std::pair<QUuid, int>>& rights,
                              const QList<QUuid>& places)
{
    QString xml;
    for (const auto& [right, mask] : rights)
        xml += QStringLiteral("<%1>%2</%1>").arg(GUIDToString(right)).arg(mask);
    QString rows;
    for (const QUuid& place : places)
        rows += QStringLiteral("<Row IID=\"%1\"/>").arg(GUIDToString(place));
    return Fixture(conn)->ExecuteNoRecords(conn.InsertSql(
        QStringLiteral("Audit"),
        {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"), QStringLiteral("Status"),
         QStringLiteral("AuthorityXML"), QStringLiteral("ARangeSet"), QStringLiteral("ARangeXML")},
        {conn.GuidToSql(NewGUID()), conn.QuotedStr(name), conn.QuotedStr(MD5OfText(QStringLiteral("pw"))), conn.IntToSql(0),
         conn.QuotedStr(QStringLiteral("<__AuthorityElements>%1</__AuthorityElements>").arg(xml)), conn.IntToSql(8),
         conn.QuotedStr(QStringLiteral("<ARangeXML><SalePlaceList>%1</SalePlaceList></ARangeXML> ").arg(rows))}));
}
