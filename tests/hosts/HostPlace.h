// Where a host stands as the data base keeps it: its status (1 = out of the
// dealer's storage), holder, holder type and location.
#pragma once

#include "data/DataConn.h"

struct THostPlace {
    int status = -1;
    QUuid organ;
    int type = 0;
    QString location;
};

inline THostPlace HostPlaceOf(ISqlDataConn& conn, const QUuid& host)
{
    THostPlace place;
    conn.ReadOneRow(QStringLiteral("select Status,Organ_IID,OrganType,Location from CHostObject where IID=")
                        + conn.GuidToSql(host),
                    [&place](const ISqlFields& f) {
                        place.status = f.AsInt(0);
                        place.organ = f.IsNull(1) ? QUuid() : QUuid(f.AsString(1));
                        place.type = f.AsInt(2);
                        place.location = f.AsString(3);
                        return true;
                    });
    return place;
}
