/*
 * Posts a feedback message and turns the reply into a status, a stored answer and a popup notice.
 * Post hands the request service a callback that holds the message; when the reply comes, the
 * callback runs TakeAnswer first and the caller's `answered` after it, so the caller sees the
 * final status.
 */
#include "shell/FeedBackMessage.h"

#include <QtDebug>

#include "core/Program.h"
#include "platform/TextCut.h"
#include "shell/WebServiceRequests.h"
#include "shell/ShellLog.h"

const QString TFeedBackMessage::NoNetworkAnswer = QStringLiteral("无网络");

namespace {
// How much of a server's error text a notice shows.
constexpr int kShownErrorLength = 600;
}  // namespace

HResult TFeedBackMessage::Post(TWebServiceRequests& requests, std::function<void(TFeedBackMessage&)> answered)
{
    return Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        SentAt = QDateTime::currentDateTime();
        Status = StatusNew;
        // A null result here means there is no reference the callback could hold, so nothing is
        // posted.
        auto self = std::dynamic_pointer_cast<TFeedBackMessage>(SelfRef());
        if (!self)
            return E_FAIL;
        // The message keeps itself alive until its answer is handled.
        return requests.PostFeedBackAsync(*this, [self, answered](const Ref<IXmlHttpRequest>& request) {
            GuardedRun(lcShell(), [&] {
                self->TakeAnswer(request);
                if (answered)
                    answered(*self);
            });
        });
    });
}

void TFeedBackMessage::TakeAnswer(const Ref<IXmlHttpRequest>& request)
{
    // No request stands for no network: the status and a fixed text are set, and no notice pops
    // up.
    if (!request) {
        Status = StatusFailed;
        Answer = NoNetworkAnswer;
        return;
    }
    const int status = request->GetStatus();
    Answer = request->GetResponseText();
    auto program = GetProgram();
    // 200 to 300 inclusive counts as accepted. Of the rest, only 500 to 512 is logged and shown; a
    // 404 just sets StatusFailed and keeps the answer text.
    if (status >= 200 && status <= 300) {
        Status = StatusAccepted;
        if (program) {
            TMSNMSG notice;
            notice.Kind = NoticeKind::Information;
            notice.Title = QStringLiteral("%1:信息反馈成功").arg(SignName);
            notice.Text = Context;
            program->PopupMessage2(notice);
        }
        return;
    }
    Status = StatusFailed;
    if (status >= 500 && status <= 512) {
        // The server's error is logged and told, and the user's clipboard is left alone.
        qCWarning(lcShell()) << "The feedback service answered" << status << ":" << Answer.left(2000);
        if (program) {
            TMSNMSG notice;
            notice.Kind = NoticeKind::Error;
            notice.Title = QStringLiteral("%1:信息反馈失败").arg(SignName);
            notice.Text = CutToLength(Answer.trimmed(), kShownErrorLength);
            program->PopupMessage2(notice);
        }
    }
}
