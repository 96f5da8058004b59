// Acts on the next modal dialog of a type as a user would, once it shows
// (the test itself is blocked in the dialog's exec()); or watches that none
// shows at all.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

template <class T>
void WhenModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act]() {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// While it lives, every modal dialog that shows is cancelled as it shows and
// its class kept in `shown`: a step that must refuse before its form opens
// leaves it empty. (The program's message boxes are the test's answerer's,
// not dialogs.)
class TModalWatch {
public:
    TModalWatch()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            shown << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
        timer_.start();
    }
    TModalWatch(const TModalWatch&) = delete;
    TModalWatch& operator=(const TModalWatch&) = delete;

    QStringList shown;

private:
    QTimer timer_;
};
