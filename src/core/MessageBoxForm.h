// The application's message box: text, title, an icon and the buttons that
// the flags ask for (16 stop, 32 question, 48 warning, 64 information; 0 OK,
// 1 OK and Cancel, 2 Abort, Retry and Ignore, 3 Yes, No and Cancel, 4 Yes and
// No, 5 Retry and Cancel). The buttons carry the program's own Chinese
// captions, so they read the same whether or not Qt's translations are
// installed. A detail (an engine's own error text) stands under the message.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class TMessageBoxForm : public QMessageBox {
    Q_OBJECT
public:
    struct TButton {
        QString Caption;
        int Answer = 0;  // the MsgBox::Id… code the button gives
    };

    TMessageBoxForm(QWidget* parent, const QString& text, const QString& caption, int flags,
                    const QString& detail = QString());

    // Shows the box modally; the answer is the code of the pressed button
    // (closing the box gives the answer of its cancel button, or OK's).
    int Ask();

    // The buttons of a flag set, in their order.
    static QList<TButton> ButtonsOf(int flags);
    // The answer of the Escape key and of the window's close button.
    static int EscapeAnswerOf(int flags);

private:
    QList<QPair<QAbstractButton*, int>> answers_;
    int escapeAnswer_ = 0;
};
