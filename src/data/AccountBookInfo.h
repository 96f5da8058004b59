// The settings table of an account book (DbValue) and the identity of the
// book read from it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/AccountBookInfoElement.h"
#include "data/DataConn.h"

// Well-known rows of DbValue.
namespace DbValueRows {
// IIDValue: the account-book type; a data base without it is no account book.
inline QUuid BookType() { return QUuid(QStringLiteral("{A588053F-4C4D-4494-BDCD-F2959C497D78}")); }
// IIDValue: the book's own GUID; StrValue: the book's name.
inline QUuid BookIdentity() { return QUuid(QStringLiteral("{44C7E98F-D097-4E9C-9867-E3E38FD59CE0}")); }
// StrValue: the version text; IIDValue: the version GUID the product compares.
inline QUuid BookVersion() { return QUuid(QStringLiteral("{B79A5687-4689-4283-A571-A08B73391C2A}")); }
// StrValue: the number of the last schema file applied to an SQLite book.
inline QUuid SchemaVersion() { return QUuid(QStringLiteral("{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}")); }
} // namespace DbValueRows

// One row of DbValue: its values as last loaded, and setters that write
// straight to the data base (they do not change the loaded values).
class IVarField : public virtual IInterface {
public:
    virtual bool ReadBinValue() = 0;
    virtual QString GetFdName() = 0;
    virtual HResult SetIIDValue(const QUuid& value) = 0;
    virtual QUuid GetIIDValue() = 0;
    virtual QString GetStrValue() = 0;
    virtual HResult SetStrValue(const QString& value) = 0;
    virtual QString GetXmlValue() = 0;
    virtual HResult SetXmlValue(const QString& value) = 0;
    virtual QByteArray GetBinValue() = 0;
    virtual HResult SetBinValue(const QByteArray& value) = 0;
};

