// What the clerk does with the mouse, sent through the window system as his
// clicks come: a window another modal window blocks takes none, nor does a
// disabled widget. (QTest's clicks on a widget go to it directly, past both.)
// And the program's message boxes shown as he sees them, read and answered
// by such a click.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "core/MessageBoxForm.h"
#include "core/Program.h"
#include "support/WaitFor.h"

// A click of the left button on the middle of `target`, as the window system
// brings it to the window that holds it.
inline void ClerkClicks(QWidget* target)
{
    if (!target)
        return;
    QWidget* window = target->window();
    if (!window->windowHandle())
        window->winId();
    const QPoint at = target->mapTo(window, target->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// What a message box showed.
struct TShownBox {
    QString text, detail, caption;
};

// While it lives, the program's message boxes are the real ones (no answerer
// of the test): each that shows is kept in `shown` and answered by the
// clerk's click on its button whose caption `answer` gives ("确定", "是(&Y)";
// its default button when it has none such). The click is tried again while
// the box stays (another window, a task's wait, may be modal above it for a
// moment); a box whose button took no click for as long as a case waits for
// an answer (kAnswerWaitMs) is closed and kept in `untaken`.
class TRealMessageBoxes {
public:
    explicit TRealMessageBoxes(const std::shared_ptr<TTindarelProgam>& program,
                               std::function<QString(const TShownBox&)> answer = {})
        : answer_(std::move(answer))
    {
        program->SetMessageBoxAnswerer({});
        program->SetMessageBoxDetailAnswerer({});
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    TRealMessageBoxes(const TRealMessageBoxes&) = delete;
    TRealMessageBoxes& operator=(const TRealMessageBoxes&) = delete;

    QList<TShownBox> shown;
    QList<TShownBox> untaken;

private:
    void Answer()
    {
        auto* box = qobject_cast<TMessageBoxForm*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box != last_) {
            last_ = box;
            shownFor_.start();
            shown.append({box->text(), box->informativeText(), box->windowTitle()});
        }
        if (shownFor_.elapsed() > kAnswerWaitMs) {
            untaken.append(shown.last());
            box->reject();
            return;
        }
        const QString caption = answer_ ? answer_(shown.last()) : QString();
        QAbstractButton* chosen = box->defaultButton();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption)
                chosen = button;
        ClerkClicks(chosen);
    }

    std::function<QString(const TShownBox&)> answer_;
    QTimer timer_;
    QPointer<TMessageBoxForm> last_;
    QElapsedTimer shownFor_;
};
