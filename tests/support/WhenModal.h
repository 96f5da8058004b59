// Acts on the next modal dialog of a type as a user would, once it shows
// (the test itself is blocked in the dialog's exec()).
#pragma once

#include <QApplication>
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
