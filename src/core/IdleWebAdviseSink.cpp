/*
 * Sends one GET and records its outcome in two flags: waiting_ while the reply is open, answerOk_
 * once TakeAnswer accepted it. AnswerStep turns the flags into the next step of the task. A
 * request that could not start leaves both false, which AnswerStep reads as a reason to send
 * again.
 */
#include "core/IdleWebAdviseSink.h"

#include <QtDebug>

#include "core/Program.h"
#include "core/WidgetRoutines.h"
#include "core/CoreLog.h"

bool TIdleWebAdviseSink::NetworkConnected()
{
    return IsInternetConnected();
}

bool TIdleWebAdviseSink::CheckNetwork()
{
    if (!NetworkConnected())
        return false;
    if (IsInternetOffline())
        SetInternetOffline(false);
    return true;
}

void TIdleWebAdviseSink::SendQuery(const Ref<IProgram>& program, const QString& url, const char* what)
{
    answerOk_ = false;
    waiting_ = true;
    auto web = program ? program->GetWebConnection() : nullptr;
    if (!web) {
        waiting_ = false;
        return;
    }
    // The callback holds a bare `this`, so it tests this token, which dies with the task, before
    // it touches a member.
    std::weak_ptr<int> alive = alive_;
    QUuid key;
    const HResult r = web->GetAsync(url, QUuid(), key, 0, [this, alive, what](const Ref<IXmlHttpRequest>& request, const QUuid&) {
        if (alive.expired())
            return;
        try {
            answerOk_ = TakeAnswer(request);
        } catch (...) {
            LogCaughtExceptionUnder(lcCore(), QStringLiteral(": reading the answer ") + QVariant(what).toString());
            answerOk_ = false;
        }
        waiting_ = false;
    });
    if (r != S_OK)
        waiting_ = false;
}
