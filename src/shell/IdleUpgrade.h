// The upgrade check of a program run: when background upgrades are on it
// waits for the network, asks the maker's web service for the newest
// version, keeps the answer in "upgrade.xml" in the data folder, and when the
// answer is newer than this program keeps it in the open account book too
// and offers the upgrade in a notice whose link opens the upgrade wizard.
// A failed answer is asked for again at the next step.
#pragma once

#include <memory>

#include "core/IdleQueue.h"
#include "core/UpgradeInfo.h"
#include "core/WebConnection.h"

class IProgram;

class TIdleUpgrade : public TIdleAdviseSink {
public:
    // `program` is the program object that queues the task.
    explicit TIdleUpgrade(IInterface* program);

    QString GetCaption() override;
    std::uint8_t GetKind() override { return 3; }

    bool AnswerOk() const { return answerOk_; }
    bool Waiting() const { return waiting_; }
    const TVersionInformation& Version() const { return version_; }
    // The Version element of the last answer, as XML text.
    QString VersionXml() const { return versionXml_; }

    // Writes the answer as UTF-8 with a byte-order mark and CR LF line ends;
    // false when the file cannot be made.
    static bool SaveAnswer(const QString& fileName, const QString& xml);

protected:
    std::int32_t DoIdle(std::int32_t state) override;

private:
    Ref<IProgram> Program() const;
    bool CheckNetwork();
    void SendQuery();
    void TakeAnswer(const Ref<IXmlHttpRequest>& request);
    bool IsNewer();
    // Keeps the answer in the settings row of the open account book.
    void StoreInAccountBook();
    void ShowNotice();

    bool answerOk_ = false;
    bool waiting_ = false;
    TVersionInformation version_;
    QString versionXml_;
    // Lets a web answer that comes after the task is gone be dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
