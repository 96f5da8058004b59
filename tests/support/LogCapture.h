// Collects the messages Qt's logging writes while it lives ("<category>: <text>"),
// so that a test can see what a boundary logged.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// Puts a static function in place as Qt's message handler, which finds the living object through
// the pointer in Current() and appends each line under its mutex. Messages are not passed on to
// the earlier handler; the destructor puts that one back. Readers get copies taken under the same
// mutex.
class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(&LogCapture::Handle)) { Current() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Lines() const
    {
        QMutexLocker lock(&mutex_);
        return lines_;
    }
    // The lines of warnings only.
    QStringList Warnings() const
    {
        QMutexLocker lock(&mutex_);
        return warnings_;
    }

private:
    static LogCapture*& Current()
    {
        static LogCapture* current = nullptr;
        return current;
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        LogCapture* self = Current();
        // Still null while the constructor is installing the handler; a message arriving then is
        // dropped.
        if (!self)
            return;
        const QString line = QString::fromLatin1(context.category ? context.category : "default") + QStringLiteral(": ") + text;
        QMutexLocker lock(&self->mutex_);
        self->lines_ << line;
        // A warning goes into both lists, so Lines() keeps the order of all messages.
        if (type == QtWarningMsg)
            self->warnings_ << line;
    }

    QtMessageHandler previous_;
    mutable QMutex mutex_;
    QStringList lines_;
    QStringList warnings_;
};
