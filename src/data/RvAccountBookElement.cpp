#include "data/RvAccountBookElement.h"

#include <QSysInfo>

#include "core/MD5.h"
#include "core/MachineIdentity.h"
#include "core/Program.h"
#include "data/DataLog.h"
#include "data/DbValueAccountBookInfo.h"

Ref<IAccountBookInfoElement> TRvAccountBookElement::CreateInfoElement()
{
    auto conn = GetDataConn();
    return conn ? std::make_shared<TDbValueAccountBookInfo>(conn) : nullptr;
}

bool TRvAccountBookElement::CheckBookType()
{
    auto program = GetProgram();
    auto info = GetInfoElement();
    return program && info && !info->GetTypeIID().isNull() && program->IsAccountBookSupported(info);
}

bool TRvAccountBookElement::IsLoginAlive()
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    const QVariant n = conn->QueryValue(QStringLiteral("select Count(1) From LLoginLog where IID=%1")
                                            .arg(conn->GuidToSql(GetLoginIID())));
    return !n.isNull() && n.toLongLong() > 0;
}

QUuid TRvAccountBookElement::CheckUser(const QString& userName, const QString& password)
{
    auto conn = GetDataConn();
    if (!conn)
        return QUuid();
    const QString sql =
        QStringLiteral("Select IID From Audit Where  UserName=%1 and  (MD5PassWrd=%2) and ((status in (%3)) or (Status is Null))")
            .arg(conn->QuotedStr(userName), conn->QuotedStr(MD5OfText(password)), QString::number(0));
    const QVariant v = conn->QueryValue(sql);
    return v.isNull() ? QUuid() : QUuid(v.toString());
}

HResult TRvAccountBookElement::LoginUser(const QString& userName, const QString& password, Ref<IAccountElement>& account)
{
    account.reset();
    try {
        const QUuid iid = CheckUser(userName, password);
        if (!iid.isNull())
            account = CreateAccount(iid);
        return account ? S_OK : S_FALSE;
    } catch (...) {
        LogCaughtException(lcData(), "TRvAccountBookElement::LoginUser");
        account.reset();
        return E_FAIL;
    }
}

QUuid TRvAccountBookElement::ComputerIID()
{
    static const QUuid id = [] {
        try {
            TComputer computer;
            const TCpuSignature s = computer.GetCpuID();
            return QUuid(s.Eax, static_cast<ushort>(s.Ebx & 0xFFFF), static_cast<ushort>(s.Ebx >> 16),
                         static_cast<uchar>(s.Ecx), static_cast<uchar>(s.Ecx >> 8), static_cast<uchar>(s.Ecx >> 16),
                         static_cast<uchar>(s.Ecx >> 24), static_cast<uchar>(s.Edx), static_cast<uchar>(s.Edx >> 8),
                         static_cast<uchar>(s.Edx >> 16), static_cast<uchar>(s.Edx >> 24));
        } catch (...) {
            LogCaughtException(lcData(), "TRvAccountBookElement::ComputerIID");
            return QUuid();
        }
    }();
    return id;
}

QString TRvAccountBookElement::ComputerCode()
{
    try {
        return TComputer().GetComputerName();
    } catch (...) {
        LogCaughtException(lcData(), "TRvAccountBookElement::ComputerCode");
        return QSysInfo::machineHostName();
    }
}

QStringList TRvAccountBookElement::LogRowValues(const QUuid& rowIID, const Ref<IAccountElement>& account,
                                                const QString& action)
{
    auto conn = GetDataConn();
    auto program = GetProgram();
    return {conn->GuidToSql(rowIID),
            conn->GuidToSql(ComputerIID()),
            conn->QuotedStr(ComputerCode()),
            conn->GuidToSql(account->GetIID()),
            conn->QuotedStr(account->GetUserName()),
            QStringLiteral("0"),
            conn->QuotedStr(action),
            conn->QuotedStr(program ? program->GetVersion() : QString())};
}

HResult TRvAccountBookElement::WriteLoginLog(const Ref<IAccountElement>& account)
{
    try {
        auto conn = GetDataConn();
        if (!account || !conn)
            return S_FALSE;
        QStringList values = LogRowValues(GetLoginIID(), account, QStringLiteral("登陆成功"));
        values << conn->BoolToSql(true);
        const QString insert = conn->InsertSql(
            QStringLiteral("LLoginLog"),
            {QStringLiteral("IID"), QStringLiteral("Computer_IID"), QStringLiteral("ComputerCode"), QStringLiteral("UserIID"),
             QStringLiteral("UserName"), QStringLiteral("HResult"), QStringLiteral("[Action]"), QStringLiteral("[Client]"),
             QStringLiteral("[Online]")},
            values);
        const QString audit = QStringLiteral("Update Audit set LastOnLineTime=getdate() where IID=%1;")
                                  .arg(conn->GuidToSql(account->GetIID()));
        return conn->ExecuteBatch(conn->JoinSql({insert, audit}));
    } catch (...) {
        LogCaughtException(lcData(), "TRvAccountBookElement::WriteLoginLog");
        return E_FAIL;
    }
}

HResult TRvAccountBookElement::WriteLogoutLog()
{
    try {
        auto conn = GetDataConn();
        auto account = GetAccount();
        if (!account || !conn)
            return S_FALSE;
        const QString insert = conn->InsertSql(
            QStringLiteral("LLoginLog"),
            {QStringLiteral("IID"), QStringLiteral("Computer_IID"), QStringLiteral("ComputerCode"), QStringLiteral("UserIID"),
             QStringLiteral("UserName"), QStringLiteral("HResult"), QStringLiteral("[Action]"), QStringLiteral("Client")},
            LogRowValues(QUuid::createUuid(), account, QStringLiteral("注销登录")));
        const QString close = QStringLiteral("update LLoginLog Set Online=0,LastOnlineTime=getdate() Where IID=%1;")
                                  .arg(conn->GuidToSql(GetLoginIID()));
        const QString audit = QStringLiteral("Update Audit set LastOnLineTime=getdate() where IID=%1;")
                                  .arg(conn->GuidToSql(account->GetIID()));
        return conn->ExecuteBatch(conn->JoinSql({insert, close, audit}));
    } catch (...) {
        LogCaughtException(lcData(), "TRvAccountBookElement::WriteLogoutLog");
        return E_FAIL;
    }
}
