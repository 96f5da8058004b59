// The information-notice task of a login: after a start delay it asks the
// maker's web service for information items about this book and machine,
// shows each item as a notice (one per step), waits an hour and asks again
// (or ends, when made for one pass).
#pragma once

#include <QDateTime>
#include <QDomDocument>
#include <QUuid>
#include <memory>

#include "core/IdlePacing.h"
#include "core/IdleWebAdviseSink.h"
#include "core/MSNPopUp.h"

class TIdleCheckInfo : public TIdleWebAdviseSink {
public:
    static constexpr std::uint32_t RestMs = TIdlePacing::RestMs;

    // A negative delay becomes one to five whole minutes, drawn at random.
    TIdleCheckInfo(IInterface* controller, int delayMs, bool oneShot, const QString& url);

    // The information-centre query of a book on a machine.
    static QString FormatURL(const QString& updateServer, const QUuid& bookIID, std::int32_t computerHashCode,
                             const QUuid& programIID);

    QString GetCaption() override;
    std::uint8_t GetKind() override { return 3; }

    QString Url() const { return url_; }
    std::uint32_t Wait() const { return pacing_.wait; }
    int ItemIndex() const { return itemIndex_; }

protected:
    std::int32_t DoIdle(std::int32_t state) override;
    bool TakeAnswer(const Ref<IXmlHttpRequest>& request) override;

private:
    // Shows the next item; false when there is none left.
    bool ShowNextItem();
    void ReadItem(const QDomElement& item);
    void FillLinks(std::array<TMSNLink, 3>& links, int& count) const;

    QString url_;
    TIdlePacing pacing_;
    QDomDocument answer_;
    int itemIndex_ = 0;
    // The fields of the item last read; a missing attribute or element keeps its value.
    QUuid itemIID_;
    QDateTime establishTime_;
    QString publish_;
    int infoType_ = 0;
    QString infoCatalog_, infoTitle_, infoText_, infoHtml_, infoXml_, infoHref_;
};
