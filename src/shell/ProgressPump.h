// Handling the events that wait while a long task reports its progress on the
// main thread. Painting, timers and queued calls go on; user input reaches
// only the widgets the task leaves open (its stop button, its progress
// window) and their children. Input meant for any other widget is dropped,
// so the rest of the window cannot start new work or close under the task.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TProgressPump : public QObject {
public:
    // Handles the waiting events for at most `maxMs` milliseconds.
    static void Pump(const QList<QWidget*>& open, int maxMs = 5);

    // True for the events that come from the user (mouse, keys, wheel,
    // touch, context menus, shortcuts, closing a window).
    static bool IsUserInput(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TProgressPump(const QList<QWidget*>& open);
    bool IsOpen(const QWidget* widget) const;

    QList<QPointer<QWidget>> open_;
};
