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

    TTav11Program();
    ~TTav11Program() override;
    // Also answers IImageListManager with its image-list manager.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    // The image-list manager, made on first use and kept with the program.
    Ref<IImageListManager> GetImageListManager();
    // The idle tasks queued at the start; null before Initialize.
    TIdleAdviseSink* UpgradeTask() const { return upgradeTask_.get(); }
    TIdleAdviseSink* HelpTask() const { return helpTask_.get(); }

protected:
    void InitConstants(TProgConst& constants) override;
    Ref<IInterface> InfoElementToAccountBookElement(const Ref<IAccountBookInfoElement>& info) override;

    void AdviseStartTasks() override;

private:
    std::unique_ptr<TTavImageListManager> images_;
    // The tasks count on themselves, not on the program that holds their queue.
    std::shared_ptr<TIdleAdviseSink> upgradeTask_;
    std::shared_ptr<TIdleAdviseSink> helpTask_;
};
