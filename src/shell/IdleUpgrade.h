// The upgrade check of a program run: when background upgrades are on it
// waits for the network, asks the maker's web service for the newest
// version, keeps the answer in "upgrade.xml" in the data folder, and when the
// answer is newer than this program keeps it in the open account book too
// and offers the upgrade in a notice whose link opens the upgrade wizard.
// A failed answer is asked for again at the next step.
#pragma once

#include "core/IdleWebAdviseSink.h"
#include "core/UpgradeInfo.h"

class IProgram;

class TIdleUpgrade : public TIdleWebAdviseSink {
public:
    // `program` is the program object that queues the task.
    explicit TIdleUpgrade(IInterface* program);

    QString GetCaption() override;
    std::uint8_t GetKind() override { return 3; }

    const TVersionInformation& Version() const { return version_; }
    // The Version element of the last answer, as XML text.
    QString VersionXml() const { return versionXml_; }

    // Writes the answer as UTF-8 with a byte-order mark and CR LF line ends;
    // false when the file cannot be made.
    static bool SaveAnswer(const QString& fileName, const QString& xml);

protected:
    std::int32_t DoIdle(std::int32_t state) override;
    bool TakeAnswer(const Ref<IXmlHttpRequest>& request) override;

private:
    bool IsNewer();
    // Keeps the answer in the settings row of the open account book.
    void StoreInAccountBook();
    void ShowNotice();

    TVersionInformation version_;
    QString versionXml_;
};
