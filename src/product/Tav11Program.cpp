#include "product/Tav11Program.h"

#include "data/DbValueAccountBookInfo.h"
#include "product/TavAccountBookElement.h"
#include "shell/WebServiceRequests.h"

const QUuid TTav11Program::ProgramIID{QStringLiteral("{06547312-255E-4D22-B94B-D460CDB42977}")};
const QUuid TTav11Program::AccountBookTypeIID{QStringLiteral("{923CD1EA-A116-4394-8124-C5AE2578FB53}")};

void TTav11Program::InitConstants(TProgConst& c)
{
    c.ProgramIID = ProgramIID;
    c.Title = Title();
    c.Version = VersionText();
    c.RegistryKey = QStringLiteral("SOFTWARE\\Tindarel\\Tav\\11.0");
    c.ResourceLibrary = QStringLiteral(":/Rizer");
    c.CompanyText = QStringLiteral("天达利软件 www.tindarel.com");
    c.UpgradeLogUrl = QStringLiteral("http://www.tindarel.com/tav11/UpgradeLog/verupgrade.asp");
    c.DefaultDbName = DefaultDbName();
    c.AccountBookTypeIID = AccountBookTypeIID;
    c.SecondIID = TTavAccountBookElement::DataBaseVersionIID;
    c.SqlLoginName = SqlLoginName();
    c.SqlLoginPassword = SqlLoginPassword();
    c.WebAddress = QStringLiteral("www.tindarel.com");
}

Ref<IInterface> TTav11Program::InfoElementToAccountBookElement(const Ref<IAccountBookInfoElement>& info)
{
    if (!info || !IsAccountBookSupported(info))
        return nullptr;
    QString message;
    if (!info->CheckUserAccess(QString(), QString(), message))
        return nullptr;
    auto conn = std::dynamic_pointer_cast<ISqlDataConn>(info->GetDataConn());
    if (!conn)
        return nullptr;
    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    return std::static_pointer_cast<ISqlAccountBookElement>(book);
}

bool TTav11Program::ResolveDomainAddress(const QString& name, IProgressTaskCallback* progress, QString& address)
{
    auto requests = TWebServiceRequests::ForProgram(GetWebConnection(), GetOption().get(), GetComputer().get(),
                                                    GetProgramIID(), GetVersion());
    return requests->ResolveDomainAddress(name, progress, address);
}
