// What every connection engine shares: the literal operations (through the
// engine's dialect), the statement templates, the name, the sinks, the error
// flag and the last error message. The engines add the running of statements.
#pragma once

#include <QList>

#include "data/DataConn.h"
#include "data/SqlAdoConn.h"
#include "data/SqlDialect.h"
#include "data/WriteGate.h"

class TSqlDataConn : public TInterfacedObject, public virtual ISqlAdoConn {
public:
    TSqlDataConn(const TSqlDialect& dialect, const QString& locator);

    const TSqlDialect& Dialect() const { return dialect_; }

    // ISqlAdoConn: the connection holds its session itself.
    Ref<ISqlAdoConn> GetAdoConnection() override { return query<ISqlAdoConn>(this); }

    // IUniqueObject: the connection has no identity.
    QUuid GetIID() override { return QUuid(); }

    // IDataConn
    QString GetConnectionString() override { return locator_; }
    bool GetErrorFlag() override { return errorFlag_; }
    HResult AddSink(const Ref<IInterface>& sink) override;
    HResult RemoveSink(const Ref<IInterface>& sink) override;
    QString GetName() override { return name_; }
    void SetName(const QString& name) override { name_ = name; }

    // ISqlDataConn: texts
    int GetDbKind() override { return dialect_.Kind(); }
    QString JoinSql(const QStringList& texts) override;
    QString QuotedStr(const QString& text) override { return dialect_.TextToSql(text); }
    QString GuidToSql(const QUuid& id) override { return dialect_.GuidToSql(id); }
    QString DateTimeToSql(const QDateTime& value) override { return dialect_.DateTimeToSql(value); }
    QString BoolToSql(bool value) override { return value ? QStringLiteral("1") : QStringLiteral("0"); }
    QString BoolValueToSql(bool value) override { return BoolToSql(value); }
    QString GuidValueToSql(const QUuid& id) override { return GuidToSql(id); }
    QString DateValueToSql(const QDateTime& value) override { return DateTimeToSql(value); }
    QString TextValueToSql(const QString& text) override { return QuotedStr(text); }
    QString IntToSql(int value) override { return QString::number(value); }
    // The dialect's literal; an amount the book cannot keep is refused with
    // a message to the user (TMoneyRangeError is raised on to the caller).
    QString CurrencyToSql(Currency value) override;
    QString BinToSql(const QByteArray& bytes) override { return dialect_.BinToSql(bytes); }
    QString LikeToSql(const QString& pattern) override;
    QString DateRangeToSql(const QString& column, const QDateTime& a, const QDateTime& b) override;
    QString CaseSql(const QString& value, const QString& when, const QString& then, const QString& otherwise) override;
    QString ListToSql(const QString& lines, int& count) override;
    QString InsertSql(const QString& table, const QStringList& names, const QStringList& values) override;
    QString UpdateSql(const QString& table, const QStringList& names, const QStringList& values,
                      const QString& condition) override;

    QVariant QueryValue(const QString& sql) override;
    QDateTime GetServerTime() override;
    QString GetLastError() override { return lastError_; }
    std::uint64_t GetWriteCount() override { return writeCount_; }
    std::shared_ptr<TWriteDoors> WriteDoors() override { return doors_; }

protected:
    // Tells every registered sink the outcome of a command.
    void NotifySinks(std::uint8_t status);
    void SetErrorFlag(bool on) { errorFlag_ = on; }
    void SetLastError(const QString& text) { lastError_ = text; }
    // An engine asks before each changing statement: true when a door is
    // open; false (the error set, the sinks told) for a stray write.
    bool AdmitWrite(const QString& sql);
    // The same for a read call's text that may change the book (one that
    // TWriteGate::ReadsOnly cannot vouch for): true when it only reads or a
    // door is open. A text that controls the transaction is refused
    // whatever door is open (RefuseTransactionControl).
    bool AdmitRead(const QString& sql);
    // A read call's statement that opens, marks or ends a transaction
    // (TWriteGate::ControlsTransaction): told, the error set, the sinks
    // told; false.
    bool RefuseTransactionControl(const QString& sql);
    // An engine counts each write that went through (GetWriteCount).
    void CountWrite() { ++writeCount_; }

private:
    const TSqlDialect& dialect_;
    QString locator_;
    QString name_;
    bool errorFlag_ = false;
    QString lastError_;
    std::uint64_t writeCount_ = 0;
    std::shared_ptr<TWriteDoors> doors_ = std::make_shared<TWriteDoors>();
    QList<Ref<IInterface>> sinks_;
};

// The design's name of this base, which there holds the ADO connection.
using TAdoConn = TSqlDataConn;
