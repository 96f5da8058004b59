/*
 * Stateless steps for progress display: reading a tick, placing or moving a bar, and bringing a
 * widget up with a brief event pump.
 */
#include "shell/ProgressBarSteps.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>
#include <algorithm>

#include "core/TickCount.h"

std::uint32_t ProgressNow()
{
    return static_cast<std::uint32_t>(GetTickCount64());
}

void SetProgressBarPosition(QProgressBar* bar, unsigned position, unsigned max)
{
    bar->setRange(0, max >= 2 ? static_cast<int>(max) : 10);
    bar->setValue(static_cast<int>(std::min<unsigned>(position, static_cast<unsigned>(bar->maximum()))));
}

void AdvanceProgressBar(QProgressBar* bar, std::uint32_t elapsed)
{
    // A maximum of 0 would make the modulo below divide by zero.
    const int max = std::max(1, bar->maximum());
    // At 95 of 100, 260 ms give (95 + 5) % 100 = 0, so the bar wraps before resting on its
    // maximum.
    bar->setValue(static_cast<int>((bar->value() + elapsed / 50) % static_cast<std::uint32_t>(max)));
}

void ShowAndPumpWidget(QWidget* widget)
{
    if (!widget)
        return;
    if (widget->isVisible())
        widget->raise();
    else
        widget->show();
    widget->repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
