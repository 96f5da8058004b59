// The SQL layer of an open account book: its connection, the register table
// list, the statements of the document log rows, the numbering services, the
// dialect choice and the keep-alive of the connection.
#pragma once

#include <QList>

#include "core/OrvikAccountBookElement.h"
#include "data/DataConn.h"
#include "data/SqlBookOp.h"

// One basic-data register: where its rows and folders are stored.
struct TBTable {
    QUuid TypeIID;
    QString Caption;
    QString TableName;
    QString FieldList;
    QString FolderTableName;
};

class ISqlAccountBookElement : public virtual IOrvikAccountBookElement {
public:
    // Takes the connection; the information element and the business date come from it.
    virtual void SetDataConn(const Ref<ISqlDataConn>& conn) = 0;
    virtual Ref<ISqlDataConn> GetDataConn() = 0;
    // The document registry; none until the documents exist.
    virtual Ref<IInterface> GetDataBaseModel() = 0;
    // Register-table lookups by type GUID; `out` is left as it is without a match.
    virtual void GetBTableName(const QUuid& type, QString& out) = 0;
    virtual void GetBTableFolderTable(const QUuid& type, QString& out) = 0;
    virtual void GetBTableCaption(const QUuid& type, QString& out) = 0;
    virtual void GetBTableFieldList(const QUuid& type, QString& out) = 0;
    virtual HResult GetTypedElement(const QUuid& type, const QString& key, Ref<IInterface>& out,
                                    const Ref<IInterface>& context) = 0;
    virtual QString GetNewLogSql(const QUuid& document) = 0;
    virtual QString GetRecheckLogSql(const QUuid& document) = 0;
    virtual QString GetInValidLogSql(const QUuid& document, const QString& reason) = 0;
    // The first text for Access books, the second for SQL Server and SQLite
    // books (SQLite runs the SQL Server texts); the third, when given, for SQLite.
    virtual QString SelectBySqlKind(const QString& accessText, const QString& sqlServerText,
                                    const QString& sqliteText = QString()) = 0;
    virtual Ref<IInterface> GetClueView(const Ref<IInterface>& element) = 0;
    // Whether the book's version row names the program's data-base version.
    virtual bool IsVersionMatched() = 0;
};

class TSqlAccountBookElement : public TOrvikAccountBookElement, public virtual ISqlAccountBookElement {
public:
    // ISimpleAccountBookElement
    QString GetUNC() override { return conn_ ? conn_->GetConnectionString() : QString(); }

    // IOrvikAccountBookElement
    bool MustUpgradeProgram() override;
    void Reconnect() override;
    void Login(const Ref<IAccountElement>& account, const Ref<IInterface>& window) override;

    // ISqlAccountBookElement
    void SetDataConn(const Ref<ISqlDataConn>& conn) override;
    Ref<ISqlDataConn> GetDataConn() override { return conn_; }
    Ref<IInterface> GetDataBaseModel() override;
    void GetBTableName(const QUuid& type, QString& out) override;
    void GetBTableFolderTable(const QUuid& type, QString& out) override;
    void GetBTableCaption(const QUuid& type, QString& out) override;
    void GetBTableFieldList(const QUuid& type, QString& out) override;
    HResult GetTypedElement(const QUuid&, const QString&, Ref<IInterface>& out, const Ref<IInterface>&) override
    {
        out.reset();
        return S_FALSE;
    }
    QString GetNewLogSql(const QUuid& document) override;
    QString GetRecheckLogSql(const QUuid& document) override;
    QString GetInValidLogSql(const QUuid& document, const QString& reason) override;
    QString SelectBySqlKind(const QString& accessText, const QString& sqlServerText,
                            const QString& sqliteText = QString()) override;
    Ref<IInterface> GetClueView(const Ref<IInterface>&) override { return nullptr; }
    bool IsVersionMatched() override { return CheckBookVersion(); }

    int GetDbKind() { return conn_ ? conn_->GetDbKind() : 0; }
    QDateTime GetServerTime() const { return LogInfo().ServerTime; }
    const QList<TBTable>& BTables() const { return btables_; }
    // Numbering services (through the shared numbering statements).
    HResult NewSerialByDate(const QString& prefix, const QString& table, QString& serial);
    HResult NewSerialByCount(const QString& prefix, const QString& table, QString& serial);
    // A new row stored under a number of the business date drawn in the same
    // write transaction (TSqlBookOp::StoreWithNewSerialByDate).
    HResult StoreWithNewSerialByDate(const QString& prefix, const QString& table,
                                     const TSqlBookOp::TStatementsOfSerial& statementsOf, QString& serial);

protected:
    virtual Ref<IInterface> CreateDataBaseModel() { return nullptr; }
    // The register tables; 1 and nothing in this layer.
    virtual HResult FillBTables(QList<TBTable>& tables) { return S_FALSE; }
    void BeforeLogin() override;
    void AfterLogin() override;

private:
    const TBTable* FindBTable(const QUuid& type) const;
    void LogUser(QString& name, QUuid& iid);

    Ref<ISqlDataConn> conn_;
    Ref<IInterface> model_;
    QList<TBTable> btables_;
};
