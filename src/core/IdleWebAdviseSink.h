// Base of the idle tasks that ask the maker's web service: the network step
// (online once some interface is up; a set offline mode is switched off) and
// one request at a time, whose answer comes back on the main thread while
// the task waits in its own step. An answer that comes after the task is
// gone is dropped.
#pragma once

#include <QString>
#include <memory>

#include "core/IdleQueue.h"
#include "core/WebConnection.h"

class IProgram;

class TIdleWebAdviseSink : public TIdleAdviseSink {
public:
    using TIdleAdviseSink::TIdleAdviseSink;

    bool AnswerOk() const { return answerOk_; }
    bool Waiting() const { return waiting_; }

protected:
    // Whether the machine is online (the network step waits until it is).
    virtual bool NetworkConnected();
    // The network step: true when online.
    bool CheckNetwork();
    // Sends a GET at idle priority on the program's web connection; `what`
    // names the task in the log.
    void SendQuery(const Ref<IProgram>& program, const QString& url, const char* what);
    // Reads a finished request (null when no answer came); true when it is usable.
    virtual bool TakeAnswer(const Ref<IXmlHttpRequest>& request) = 0;
    // The waiting step: `answered` once a usable answer came, `waiting`
    // while none came yet, else `again` (the request is sent again).
    std::int32_t AnswerStep(std::int32_t answered, std::int32_t waiting, std::int32_t again) const
    {
        return answerOk_ ? answered : waiting_ ? waiting : again;
    }

private:
    bool answerOk_ = false;
    bool waiting_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
