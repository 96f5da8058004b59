/*
 * A tool button that asks its source for a menu provider on each click and opens the menu below
 * itself; its visibility follows the check box's toggles.
 */
#include "grid/HoldMenuButton.h"

#include <QCheckBox>
#include <QMenu>

#include "core/HoldMenuOp.h"
#include "grid/GridLog.h"
#include "platform/CaughtException.h"

THoldMenuButton::THoldMenuButton(QCheckBox* keepOn, TMenuSource source, QWidget* parent)
    : QToolButton(parent), source_(std::move(source))
{
    setText(QStringLiteral(">>"));
    setAutoRaise(true);
    setVisible(false);
    if (keepOn)
        connect(keepOn, &QCheckBox::toggled, this, &QWidget::setVisible);
    connect(this, &QToolButton::clicked, this, [this] { ShowHoldMenu(); });
}

void THoldMenuButton::ShowHoldMenu()
{
    GuardedRun(lcGrid(), [&] {
        auto hold = source_ ? source_() : nullptr;
        if (!hold)
            return;
        // The menu can be a local because exec blocks until it closes, and `hold` keeps its
        // reference to the provider meanwhile.
        QMenu menu(this);
        hold->AddMenuItems(menu, InterfaceId::Of<IHoldMenuAble>(), 0, 0);
        menu.exec(mapToGlobal(QPoint(0, height())));
    });
}

#include "moc_HoldMenuButton.cpp"
