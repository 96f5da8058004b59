// The product's program object: its constants, the making of its account
// book on an opened data base, its pictures of elements, and the idle tasks
// of a program run (the upgrade check and the password reminder).
#pragma once

#include "core/IdleQueue.h"
#include "core/ImageListManager.h"
#include "data/SrvProgram.h"

class TTavImageListManager;

class TTav11Program : public TSrvProgram {
public:
    static const QUuid ProgramIID;
    static const QUuid AccountBookTypeIID;
    static QString VersionText() { return QStringLiteral("11.33"); }
    static QString Title() { return QStringLiteral("天达利经销商管理系统"); }
    // The data base of a "SRV:" locator that names none, and the SQL login
    // with which the program reaches every SQL Server book.
    static QString DefaultDbName() { return QStringLiteral("tav11Data"); }
    static QString SqlLoginName() { return QStringLiteral("tavop"); }
    static QString SqlLoginPassword() { return QStringLiteral("qzkrmvtdwhnpb"); }
    // The program's key in the settings stores.
    static QString RegistryKeyText() { return QStringLiteral("SOFTWARE\\Tindarel\\Tav\\11.0"); }

    TTav11Program();
    ~TTav11Program() override;
    // Also answers IImageListManager with its image-list manager.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    // The image-list manager, made on first use and kept with the program.
    Ref<IImageListManager> GetImageListManager() override;
    // The idle tasks queued at the start; null before Initialize.
    TIdleAdviseSink* UpgradeTask() const { return upgradeTask_.get(); }
    TIdleAdviseSink* HelpTask() const { return helpTask_.get(); }

protected:
    void InitConstants(TProgConst& constants) override;
    Ref<IInterface> InfoElementToAccountBookElement(const Ref<IAccountBookInfoElement>& info) override;
    // Asks the maker's web service (the service host of the settings).
    bool ResolveDomainAddress(const QString& name, IProgressTaskCallback* progress, QString& address) override;
    void AdviseStartTasks() override;

private:
    std::unique_ptr<TTavImageListManager> images_;
    // The tasks count on themselves, not on the program that holds their queue.
    std::shared_ptr<TIdleAdviseSink> upgradeTask_;
    std::shared_ptr<TIdleAdviseSink> helpTask_;
};
