// The product's program object: its constants, the making of its account
// book on an opened data base, and the idle tasks of a program run (the
// upgrade check and the password reminder).
#pragma once

#include "core/IdleQueue.h"
#include "data/SrvProgram.h"

class TTav11Program : public TSrvProgram {
public:
    static const QUuid ProgramIID;
    static const QUuid AccountBookTypeIID;
    static QString VersionText() { return QStringLiteral("11.33"); }

    // The idle tasks queued at the start; null before Initialize.
    TIdleAdviseSink* UpgradeTask() const { return upgradeTask_.get(); }
    TIdleAdviseSink* HelpTask() const { return helpTask_.get(); }

protected:
    void InitConstants(TProgConst& constants) override;
    Ref<IInterface> InfoElementToAccountBookElement(const Ref<IAccountBookInfoElement>& info) override;
    void AdviseStartTasks() override;

private:
    // The tasks count on themselves, not on the program that holds their queue.
    std::shared_ptr<TIdleAdviseSink> upgradeTask_;
    std::shared_ptr<TIdleAdviseSink> helpTask_;
};
