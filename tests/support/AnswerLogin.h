// Answers the next login dialog as a user would: name and password and OK,
// or Cancel.
#pragma once

#include <QApplication>
#include <QTimer>

#include "data/FmLogin.h"

inline void AnswerLogin(const QString& user, const QString& password, bool accept = true)
{
    // Call this before the dialog opens, since the timer fires from the dialog's own event loop.
    // It has no parent and polls until a visible login dialog turns up.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, user, password, accept]() {
        TFmLogin* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFmLogin*>(w); d && d->isVisible())
                dialog = d;
        if (!dialog)
            return;
        // Stopped before the dialog is answered, so it cannot answer twice; deletion is deferred
        // because its own slot is still running.
        timer->stop();
        timer->deleteLater();
        if (accept) {
            dialog->SetUserName(user);
            dialog->SetPassword(password);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    timer->start();
}
