// Driving context menus, which run their own event loop: a right click as
// the window system delivers it (a context-menu event at the point), and
// work to do once the pop-up menu shows.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// The context-menu event a right click at `point` of `target` produces.
inline void RightClick(QWidget* target, const QPoint& point)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &event);
}

// Runs `drive` on the first visible top-level widget that `find` answers,
// looking every 10 ms for at most two seconds.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> drive)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    auto tries = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, find, drive] {
        QWidget* shown = find();
        if (!shown && ++*tries < 200)
            return;
        timer->stop();
        timer->deleteLater();
        if (shown)
            drive(shown);
    });
    timer->start();
}

// Runs `drive` on the pop-up menu once it shows and has the window
// system's focus, as a menu a user sees has. On a busy machine that focus
// comes in late, and a menu closed before it came would take the window's
// activation with it when it did, leaving no widget with the focus.
inline void WhenMenuShows(std::function<void(QMenu*)> drive)
{
    WhenShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [drive](QWidget* w) {
                  // Driven all the same when the focus never comes.
                  (void)QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); }, 2000);
                  drive(static_cast<QMenu*>(w));
              });
}

// The action of a menu with this text, or null.
inline QAction* MenuAction(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The item of the "当前行" submenu of a menu button (the main window's
// 上下文命令) chosen as a user does: the button clicked, the submenu opened
// with the arrow key, its item chosen with Enter when it is there and
// enabled (`chosen` says whether it was). The submenu's texts ("-" for a
// separator); none when the menu has no such submenu.
inline QStringList ChooseInRowMenu(QAbstractButton* button, const QString& item, bool* chosen = nullptr)
{
    QStringList texts;
    bool taken = false;
    WhenMenuShows([&](QMenu* menu) {
        QAction* sub = MenuAction(menu, QStringLiteral("当前行"));
        if (!sub || !sub->menu()) {
            menu->close();
            return;
        }
        WhenMenuShows([&](QMenu* rows) {
            for (QAction* action : rows->actions())
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            QAction* found = MenuAction(rows, item);
            taken = found && found->isEnabled();
            if (!taken) {
                rows->close();
                return;
            }
            rows->setActiveAction(found);
            QTest::keyClick(rows, Qt::Key_Return);
        });
        menu->setActiveAction(sub);
        QTest::keyClick(menu, Qt::Key_Right);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    if (chosen)
        *chosen = taken;
    return texts;
}
