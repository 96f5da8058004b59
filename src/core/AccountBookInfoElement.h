// What a data base tells about itself before any account book exists: made
// right after a connection opens, it decides whether the data base is a book
// this program can open.
#pragma once

#include <QString>
#include <QStringList>

#include "core/CoreInterfaces.h"

class IAccountBookInfoElement : public virtual IElement, public virtual IUniqueObject, public virtual ITypedElement {
public:
    // The session the information was read through (an ISqlAdoConn).
    virtual Ref<IInterface> GetAdoConnection() = 0;
    // GetTypeIID: the book type; the null GUID when the data base is no account book.
    virtual QUuid GetBookIID() = 0;
    virtual QString GetName() = 0;
    // The version text; "未知" without a version row.
    virtual QString GetVersion() = 0;
    virtual QString GetDescription() = 0;
    // The active users' names (status 0 or Null), in ascending order.
    virtual HResult FillUserNames(QStringList& names) = 0;
    virtual bool CheckUserAccess(const QString& userName, const QString& password, QString& message) = 0;
    virtual QString GetLocator() = 0;
};
