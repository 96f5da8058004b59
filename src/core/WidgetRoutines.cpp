/*
 * Switches hidden pages so that a control can take the focus, sorts focus events, draws the zigzag
 * line, and answers where application data lives and whether the network looks up. These are free
 * functions, and only the internet ones share state: the offline flag and a replaceable source. A
 * connectivity question goes to the flag, then to the source if one is set, then to the interfaces
 * under /sys/class/net.
 */
#include "core/WidgetRoutines.h"

#include "platform/Registrations.h"

#include <atomic>

#include <QFocusEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QWidget>

namespace {

std::atomic<bool> g_offline{false};

// Built on the first call, so it can be used even while other static objects are still being
// initialised.
std::function<bool()>& ConnectedSource()
{
    static std::function<bool()> source;
    return source;
}

// isVisible() is false while any ancestor is hidden, so a control on a page that is not current
// fails here even if it was never hidden itself.
bool CanTakeFocus(const QWidget* w)
{
    return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

bool FocusControl(QWidget* control)
{
    if (!control)
        return false;
    if (!CanTakeFocus(control)) {
        // A QTabWidget keeps its pages in an inner QStackedWidget.
        for (QWidget* w = control; w; w = w->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (!stack || stack->indexOf(w) < 0)
                continue;
            // Switching through the QTabWidget keeps its tab bar in step; setting the inner stack
            // directly would leave the old tab marked.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
    }
    // Pages switched above stay switched even if this second test fails, as for a disabled
    // control.
    if (!CanTakeFocus(control))
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

bool IsWindowActivationFocus(const QFocusEvent* event)
{
    return event && (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason);
}

QLineEdit* EnteredLineEdit(QObject* watched, QEvent* event)
{
    if (!event || event->type() != QEvent::FocusIn)
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    return edit && edit->isVisible() ? edit : nullptr;
}

QPolygon ZigzagPoints(const QRect& rect)
{
    QPolygon points;
    const int h = rect.height();
    if (h <= 0 || rect.width() <= 0)
        return points;
    // Whole teeth only: a rectangle at left 10, top 0, 35 wide and 10 high gives 3 points, (10,0),
    // (20,9) and (30,0), since bottom() is top + height - 1.
    const int count = rect.width() / h;
    for (int i = 0; i < count; ++i)
        points << QPoint(rect.left() + i * h, (i % 2) ? rect.bottom() : rect.top());
    return points;
}

void DrawZigzagLine(QPainter& painter, const QColor& colour, const QRect& rect)
{
    const QPolygon points = ZigzagPoints(rect);
    if (points.size() < 2)
        return;
    const QPen saved = painter.pen();
    QPen pen = saved;
    pen.setColor(colour);
    painter.setPen(pen);
    painter.drawPolyline(points);
    painter.setPen(saved);
}

QString GetAppDataFolder()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (path.isEmpty())
        path = QDir::homePath();
    // The size test keeps a bare root "/" from being cut to an empty path.
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return QDir::toNativeSeparators(path);
}

bool IsInternetOffline()
{
    return g_offline.load();
}

void SetInternetOffline(bool offline)
{
    g_offline.store(offline);
}

bool IsInternetConnected()
{
    if (IsInternetOffline())
        return false;
    if (ConnectedSource())
        return ConnectedSource()();
    const QDir net(QStringLiteral("/sys/class/net"));
    if (!net.exists())
        return true;  // nothing to ask: assume connected
    for (const QString& name : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name == QLatin1String("lo"))
            continue;
        QFile state(net.filePath(name + QStringLiteral("/operstate")));
        if (!state.open(QIODevice::ReadOnly))
            continue;
        // The state text ends in a newline, so it must be trimmed before comparing. Some drivers
        // never report a state and stay "unknown" while working, so that counts as up.
        const QByteArray s = state.readAll().trimmed();
        if (s == "up" || s == "unknown")
            return true;
    }
    return false;
}

void SetInternetConnectedSource(std::function<bool()> source)
{
    TRegistrations::Keep(ConnectedSource());
    ConnectedSource() = std::move(source);
}
