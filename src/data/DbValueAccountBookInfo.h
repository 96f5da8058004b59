// The identity of an account book read from its settings table: made right
// after a connection opens, it decides whether the data base is a book.
#pragma once

#include "data/AccountBookInfo.h"

class TDbValueAccountBookInfo : public TInterfacedObject, public IAccountBookInfoElement {
public:
    explicit TDbValueAccountBookInfo(Ref<ISqlDataConn> conn) : conn_(std::move(conn)) {}

    // IUniqueObject: the information element has no identity of its own.
    QUuid GetIID() override { return QUuid(); }
    // IElement
    QString GetCaption() override { return GetName(); }

    // IAccountBookInfoElement. The GUID reads answer the null GUID for a
    // missing row or value, and raise TConversionError for a value that is
    // no GUID (a damaged settings table is no reason to call the data base
    // "not an account book").
    // The connection's session; null when the connection is none of ours.
    Ref<IInterface> GetAdoConnection() override;
    const Ref<ISqlDataConn>& SqlConn() const { return conn_; }
    QUuid GetTypeIID() override;
    QUuid GetBookIID() override;
    QString GetName() override;
    QString GetVersion() override;
    QString GetDescription() override { return QString(); }
    HResult FillUserNames(QStringList& names) override;
    bool CheckUserAccess(const QString& userName, const QString& password, QString& message) override;
    QString GetLocator() override;

    // The statement texts, for the connection's dialect.
    static QString TypeSql(ISqlDataConn& conn);
    static QString BookIIDSql(ISqlDataConn& conn);
    static QString NameSql(ISqlDataConn& conn);
    static QString VersionSql(ISqlDataConn& conn);
    static QString UserNamesSql();

private:
    Ref<ISqlDataConn> conn_;
};
