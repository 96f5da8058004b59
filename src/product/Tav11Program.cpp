/*
 * Gives the program its constants, answers requests for its image-list manager, and turns an
 * account book's information element into a book that works on that element's connection. The data
 * base version goes into the constants from TTavAccountBookElement, so the program and the book
 * compare against one value. When a run starts, two idle tasks are queued and also kept in
 * members, from which the header's accessors hand them out.
 */
#include "product/Tav11Program.h"

#include "data/AdoMsSqlDataConnBuilder.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/SqlAdoConn.h"
#include "product/IdleSmartHelp.h"
#include "product/ProductLog.h"
#include "product/TavAccountBookElement.h"
#include "product/TavImageListManager.h"
#include "shell/IdleUpgrade.h"
#include "shell/WebServiceRequests.h"

const QUuid TTav11Program::ProgramIID{QStringLiteral("{06547312-255E-4D22-B94B-D460CDB42977}")};
const QUuid TTav11Program::AccountBookTypeIID{QStringLiteral("{923CD1EA-A116-4394-8124-C5AE2578FB53}")};

TTav11Program::TTav11Program() = default;
TTav11Program::~TTav11Program() = default;

Ref<IInterface> TTav11Program::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IImageListManager>())
        return GetImageListManager();
    return TSrvProgram::QueryInterface(id);
}

Ref<IImageListManager> TTav11Program::GetImageListManager()
{
    // The first request makes the manager and later ones reuse it, so callers share one object.
    if (!images_)
        images_ = std::make_unique<TTavImageListManager>(static_cast<IProgram*>(this));
    return std::dynamic_pointer_cast<IImageListManager>(images_->SelfRef());
}

void TTav11Program::InitConstants(TProgConst& c)
{
    c.ProgramIID = ProgramIID;
    c.Title = Title();
    c.Version = VersionText();
    c.RegistryKey = RegistryKeyText();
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
    // A missing element, an unsupported book and refused access all give null; the access check is
    // made before the connection is taken over from the element.
    if (!info || !IsAccountBookSupported(info))
        return nullptr;
    QString message;
    if (!info->CheckUserAccess(QString(), QString(), message))
        return nullptr;
    // The book runs on the session the information element opened.
    const TAdoMsSqlDataConnBuilder builder{QString(), query<ISqlAdoConn>(info->GetAdoConnection()),
                                           info->GetLocator()};
    QString why;
    auto conn = builder.Build(&why);
    if (!conn) {
        qCWarning(lcProduct()) << "no connection for the account book:" << why;
        return nullptr;
    }
    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    // The book is returned through its ISqlAccountBookElement base, which fixes the path by which
    // it becomes an IInterface.
    return std::static_pointer_cast<ISqlAccountBookElement>(book);
}

void TTav11Program::AdviseStartTasks()
{
    // Each task is stored before it is queued, so the member and the idle queue refer to the same
    // object.
    upgradeTask_ = std::make_shared<TIdleUpgrade>(static_cast<IProgram*>(this));
    helpTask_ = std::make_shared<TIdleSmartHelp>(static_cast<IProgram*>(this), 0, true);
    AdviseIdleSink(upgradeTask_);
    AdviseIdleSink(helpTask_);
}

bool TTav11Program::ResolveDomainAddress(const QString& name, IProgressTaskCallback* progress, QString& address)
{
    auto requests = TWebServiceRequests::ForProgram(GetWebConnection(), GetOption().get(), GetComputer().get(),
                                                    GetProgramIID(), GetVersion());
    return requests->ResolveDomainAddress(name, progress, address);
}
