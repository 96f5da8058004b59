/*
 * Filters the application's events for the length of one short pump. Pump sets a temporary filter
 * on the application object, handles the waiting events and takes the filter off; eventFilter
 * judges an event by its kind first and then by its receiver.
 */
#include "shell/ProgressPump.h"

#include <QApplication>
#include <QEvent>

#include "platform/CaughtException.h"
#include "shell/ShellLog.h"

TProgressPump::TProgressPump(const QList<QWidget*>& open)
{
    for (QWidget* w : open)
        if (w)
            open_ << QPointer<QWidget>(w);
}

void TProgressPump::Pump(const QList<QWidget*>& open, int maxMs)
{
    TProgressPump gate(open);
    QCoreApplication::instance()->installEventFilter(&gate);
    GuardedRun(lcShell(), [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, maxMs);
    });
    QCoreApplication::instance()->removeEventFilter(&gate);
}

bool TProgressPump::IsUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    case QEvent::Close:
        // A close the program itself asks for is not spontaneous and passes.
        return event->spontaneous();
    default:
        return false;
    }
}

bool TProgressPump::IsOpen(const QWidget* widget) const
{
    // Deleted widgets have turned null and are skipped. isAncestorOf stays within one window, so a
    // separate dialog parented to an open widget does not count as open.
    for (const auto& w : open_)
        if (w && (w == widget || w->isAncestorOf(widget)))
            return true;
    return false;
}

bool TProgressPump::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType() || !IsUserInput(event))
        return false;
    if (IsOpen(static_cast<QWidget*>(watched)))
        return false;
    // Taken here: a shortcut does not fire, a close is refused, input is gone.
    event->accept();
    // Qt closes a window whose close event stays accepted, so the accept above is taken back for
    // this kind.
    if (event->type() == QEvent::Close)
        event->ignore();
    return true;
}
