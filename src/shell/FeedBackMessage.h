// One feedback message of the user to the maker's web service: the form it
// is posted as, and what became of it. It is posted on a worker thread and
// lives until its answer has been handled; several may be on their way at
// once, each keyed by its IID.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <functional>

#include "core/CoreInterfaces.h"
#include "core/WebConnection.h"

class TWebServiceRequests;

// A message of the program's exchange with the maker.
class IChatMessage : public virtual IUniqueObject {
public:
    // The kind of message: 4 for feedback.
    virtual int GetMessageKind() = 0;
};

class TFeedBackMessage : public TInterfacedObject, public virtual IChatMessage {
public:
    // Status values.
    static constexpr int StatusNew = 0, StatusAccepted = 1, StatusFailed = 2;
    // The answer text of a message that found no network.
    static const QString NoNetworkAnswer;

    QUuid GetIID() override { return IID; }
    int GetMessageKind() override { return 4; }

    // Posts the message; `answered` runs on the main thread once the answer
    // has been handled. E_FAIL when it could not be sent at all.
    HResult Post(TWebServiceRequests& requests, std::function<void(TFeedBackMessage&)> answered = {});
    // Handles the answer: the status, the answer text and the notice.
    void TakeAnswer(const Ref<IXmlHttpRequest>& request);

    QUuid IID;
    qint64 ComputerHashCode = 0;
    QUuid ProgIID;
    QUuid AccountBookIID;
    QUuid UserIID;
    QString UserName;
    QString Client;
    QString SignName;
    int MsgType = 0;
    QString Title;
    QString Context;
    QDateTime SentAt;
    int Status = StatusNew;
    QString Answer;
};
