/*
 * Ties an account book to one SQL connection and hands that connection, the current account and
 * the business date to TSqlBookOp, which builds the log statements and draws the numbers.
 * SetDataConn has to come first: until then the log texts are empty and the numbering calls return
 * E_FAIL. The register lookups read a list that BeforeLogin fills, so they find nothing before it
 * has run. Reconnect works on the same connection object, either keeping it alive or connecting it
 * again.
 */
#include "data/SqlAccountBookElement.h"

#include <QDomDocument>

#include "core/Program.h"
#include "core/UpgradeInfo.h"
#include "data/AccountBookInfo.h"
#include "data/DataLog.h"
#include "data/SqlBookOp.h"
#include "data/SqlDialect.h"

void TSqlAccountBookElement::SetDataConn(const Ref<ISqlDataConn>& conn)
{
    // Set before CreateInfoElement runs, because the information element comes from the
    // connection.
    conn_ = conn;
    SetInfoElement(CreateInfoElement());
    if (conn_) {
        const QDateTime now = conn_->GetServerTime();
        // An invalid server time leaves the business date as it was. Otherwise numbers drawn by
        // date follow the server's day, not the workstation's clock.
        if (now.isValid())
            SetOpNow(now.date());
    }
}

Ref<IInterface> TSqlAccountBookElement::GetDataBaseModel()
{
    // A null result is not kept, so a layer whose CreateDataBaseModel returns null is asked again
    // on the next call.
    if (!model_)
        model_ = CreateDataBaseModel();
    return model_;
}

const TBTable* TSqlAccountBookElement::FindBTable(const QUuid& type) const
{
    // The first row of a type wins. The pointer leads into btables_ and dies when BeforeLogin
    // clears the list, so callers copy the field at once.
    for (const auto& t : btables_)
        if (t.TypeIID == type)
            return &t;
    return nullptr;
}

void TSqlAccountBookElement::GetBTableName(const QUuid& type, QString& out)
{
    if (auto t = FindBTable(type))
        out = t->TableName;
}

void TSqlAccountBookElement::GetBTableFolderTable(const QUuid& type, QString& out)
{
    if (auto t = FindBTable(type))
        out = t->FolderTableName;
}

void TSqlAccountBookElement::GetBTableCaption(const QUuid& type, QString& out)
{
    if (auto t = FindBTable(type))
        out = t->Caption;
}

void TSqlAccountBookElement::GetBTableFieldList(const QUuid& type, QString& out)
{
    if (auto t = FindBTable(type))
        out = t->FieldList;
}

void TSqlAccountBookElement::LogUser(QString& name, QUuid& iid)
{
    // Without an account the log statement is still built, with an empty name and a null IID.
    auto account = GetAccount();
    name = account ? account->GetDisplayName() : QString();
    iid = account ? account->GetIID() : QUuid();
}

QString TSqlAccountBookElement::GetNewLogSql(const QUuid& document)
{
    if (!conn_)
        return QString();
    QString name;
    QUuid iid;
    LogUser(name, iid);
    return TSqlBookOp::NewLogSql(*conn_, document, name, iid);
}

QString TSqlAccountBookElement::GetRecheckLogSql(const QUuid& document)
{
    if (!conn_)
        return QString();
    QString name;
    QUuid iid;
    LogUser(name, iid);
    return TSqlBookOp::RecheckLogSql(*conn_, document, name, iid);
}

QString TSqlAccountBookElement::GetInValidLogSql(const QUuid& document, const QString&)
{
    if (!conn_)
        return QString();
    QString name;
    QUuid iid;
    LogUser(name, iid);
    return TSqlBookOp::InValidLogSql(*conn_, document, name, iid);
}

QString TSqlAccountBookElement::SelectBySqlKind(const QString& accessText, const QString& sqlServerText,
                                                const QString& sqliteText)
{
    // The leading :: is needed, as this member hides the free function of the same name.
    return ::SelectBySqlKind(GetDbKind(), accessText, sqlServerText, sqliteText);
}

HResult TSqlAccountBookElement::NewSerialByDate(const QString& prefix, const QString& table, QString& serial)
{
    return conn_ ? TSqlBookOp::NewSerialByDate(*conn_, prefix, table, GetOpNow(), serial) : E_FAIL;
}

HResult TSqlAccountBookElement::NewSerialByCount(const QString& prefix, const QString& table, QString& serial)
{
    return conn_ ? TSqlBookOp::NewSerialByCount(*conn_, prefix, table, serial) : E_FAIL;
}

HResult TSqlAccountBookElement::StoreWithNewSerialByDate(const QString& prefix, const QString& table,
                                                         const TSqlBookOp::TStatementsOfSerial& statementsOf,
                                                         QString& serial)
{
    // Without a connection statementsOf is not run and serial keeps its value.
    return conn_ ? TSqlBookOp::StoreWithNewSerialByDate(*conn_, prefix, table, GetOpNow(), statementsOf, serial)
                 : E_FAIL;
}

bool TSqlAccountBookElement::MustUpgradeProgram()
{
    return Guarded(lcData(), false, [&]() -> bool {
        auto program = GetProgram();
        if (!program)
            return false;
        auto row = std::dynamic_pointer_cast<IVarField>(GetVarFieldByIID(program->GetProgramIID()));
        if (!row)
            return false;
        QDomDocument doc;
        if (!doc.setContent(row->GetXmlValue()))
            return false;
        TVersionInformation info;
        if (!ReadVersionInfo(doc, info))
            return false;
        // The comparison is strict: with Mustupgrade set and VersionNum 8, program version 7 must
        // upgrade and version 8 need not.
        return info.ProgramIID == program->GetProgramIID() && info.Mustupgrade
               && program->GetVersionNumber() < info.VersionNum;
    });
}

void TSqlAccountBookElement::Reconnect()
{
    GuardedRun(lcData(), [&] {
        // Before an account is set the connection is neither kept alive nor rebuilt.
        if (!GetAccount() || !conn_)
            return;
        if (conn_->GetErrorFlag()) {
            conn_->Disconnect();
            auto program = GetProgram();
            auto sink = program ? program->NewProgressCallback() : nullptr;
            // The sink is only lent as a raw pointer; the local variable keeps it alive during
            // Connect.
            if (!conn_->Connect(sink.get()) && program) {
                TMSNMSG notice;
                notice.Kind = NoticeKind::Error;
                notice.Title = QStringLiteral("网络通讯异常");
                notice.Text = QStringLiteral("系统尝试重新连接服务器失败");
                // Without a notice manager the user is told in the tray.
                if (!program->PopupMessage2(notice))
                    program->ShowTrayBalloon(notice.Title, notice.Text);
            }
        } else {
            conn_->KeepAlive(60000);
        }
    });
}

void TSqlAccountBookElement::BeforeLogin()
{
    // Emptied first so that a second login does not list the registers twice.
    btables_.clear();
    FillBTables(btables_);
}

void TSqlAccountBookElement::AfterLogin()
{
    if (conn_)
        SetServerTime(conn_->GetServerTime());
}

void TSqlAccountBookElement::Login(const Ref<IAccountElement>& account, const Ref<IInterface>& window)
{
    TOrvikAccountBookElement::Login(account, window);
}
