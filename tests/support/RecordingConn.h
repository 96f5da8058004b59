// A connection that keeps the statements it is given instead of running
// them: the texts a book would receive, in the connection's dialect. In the
// SQL Server dialect each text also goes to KeepTsql (checked for literals
// without N, and written out in the T-SQL test mode).
#pragma once

#include <QStringList>

#include "data/SqlDataConn.h"
#include "support/TsqlCapture.h"

class RecordingConn : public TSqlDataConn {
public:
    explicit RecordingConn(const TSqlDialect& dialect) : TSqlDataConn(dialect, QStringLiteral("SRV:test")) {}
    QStringList sent;

    bool Connect(IProgressTaskCallback*) override { return false; }
    void Disconnect() override {}
    void KeepAlive(std::uint32_t) override {}
    bool IsAvailable() override { return false; }
    HResult ReadIntoList(const QString& sql, QStringList& list) override { list.clear(); return Keep(sql); }
    HResult QueryScalar(const QString& sql, QVariant&) override { Keep(sql); return S_FALSE; }
    HResult ExecuteBatch(const QString& sql) override { return Keep(Dialect().WrapBatch(sql)); }
    HResult ExecuteNoRecords(const QString& sql, int* rows) override { if (rows) *rows = 1; return Keep(sql); }
    HResult ExecuteBatchAsync(const QString& sql, IProgressTaskCallback*) override { return ExecuteBatch(sql); }
    HResult RunWriteTransaction(const std::function<HResult()>& work) override { return work(); }
    Ref<IInterface> ReadFirstRow(const QString& sql, const TFdsToElementFunc&) override { Keep(sql); return nullptr; }
    HResult ReadOneRow(const QString& sql, const TFdsRowFunc&) override { Keep(sql); return S_FALSE; }
    HResult Read(const TSqlAdoTaskRec& task, IProgressTaskCallback*) override { return Keep(task.Sql); }

private:
    HResult Keep(const QString& sql)
    {
        sent.append(sql);
        if (GetDbKind() == kDbKindSqlServer)
            KeepTsql(sql);
        return S_OK;
    }
};

