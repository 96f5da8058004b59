// The information-notice task of a login: after a start delay it asks the
// maker's web service for information items about this book and machine,
// shows each item as a notice (one per step), waits an hour and asks again
// (or ends, when made for one pass).
#pragma once

#include <QDateTime>
#include <QDomDocument>
#include <QUuid>
#include <memory>

#include "core/IdleQueue.h"
#include "core/MSNPopUp.h"
#include "core/WebConnection.h"

class TIdleCheckInfo : public TIdleAdviseSink {
public:
    static constexpr std::uint32_t RestMs = 3600000;

    // A negative delay becomes one to five whole minutes, drawn at random.
    TIdleCheckInfo(IInterface* controller, int delayMs, bool oneShot, const QString& url);

    // The information-centre query of a book on a machine.
    static QString FormatURL(const QString& updateServer, const QUuid& bookIID, std::int32_t computerHashCode,
                             const QUuid& programIID);

    QString GetCaption() override;
    std::uint8_t GetKind() override { return 3; }

    QString Url() const { return url_; }
    std::uint32_t Wait() const { return wait_; }
    int ItemIndex() const { return itemIndex_; }

protected:
    std::int32_t DoIdle(std::int32_t state) override;
    // Whether the machine is online (the network step waits until it is).
    virtual bool NetworkConnected();

private:
    bool CheckNetwork();
    void SendQuery();
    void TakeAnswer(const Ref<IXmlHttpRequest>& request);
    // Shows the next item; false when there is none left.
    bool ShowNextItem();
    void ReadItem(const QDomElement& item);
    void FillLinks(std::array<TMSNLink, 3>& links, int& count) const;

    QString url_;
    int delay_;
    bool oneShot_;
    std::uint32_t startTick2_ = 0;
    std::uint32_t finishTick_ = 0;
    std::uint32_t wait_ = 0;
    bool answerOk_ = false;
    bool waiting_ = false;
    QDomDocument answer_;
    int itemIndex_ = 0;
    // The fields of the item last read; a missing attribute or element keeps its value.
    QUuid itemIID_;
    QDateTime establishTime_;
    QString publish_;
    int infoType_ = 0;
    QString infoCatalog_, infoTitle_, infoText_, infoHtml_, infoXml_, infoHref_;
    // Lets a web answer that comes after the task is gone be dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
