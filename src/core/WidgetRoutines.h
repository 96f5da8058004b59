// Small routines over widgets, painting and the desktop: focusing a control
// on a hidden tab page, the zigzag underline of cells, the user's
// application-data folder and the program's internet state.
#pragma once

#include <QColor>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <functional>

class QEvent;
class QLineEdit;
class QObject;
class QFocusEvent;
class QPainter;
class QWidget;

// Focuses the control. When it cannot take the focus because a tab page
// (or a stacked page) that holds it is not the current one, every such page
// between the control and its window is made current first; then the control
// is focused if it can be. Answers whether it could be focused (enabled,
// visible and accepting the focus); the focus arrives once its window is
// active.
bool FocusControl(QWidget* control);

// Whether a focus change comes from a window losing or regaining activation
// (a dialog, a picker's window or a menu opening over the control): no leave
// or entry of the control by the user.
bool IsWindowActivationFocus(const QFocusEvent* event);

// The line edit that the user enters with this event: a focus-in of a line
// edit that is on screen; null for any other event. A form's field can get a
// focus-in after its form has closed (the window system's activation of the
// form arriving late hands the focus to a field of the hidden form); that is
// no entry, and what the form gave back must not change then.
QLineEdit* EnteredLineEdit(QObject* watched, QEvent* event);

// The corner points of the zigzag line across `rect`: teeth as wide as the
// rectangle is high; point i at x = left + i * height, on the bottom edge for
// odd i and on the top edge for even i; width / height points in all.
QPolygon ZigzagPoints(const QRect& rect);
// Draws that line in `colour`; the painter's pen is restored afterwards.
void DrawZigzagLine(QPainter& painter, const QColor& colour, const QRect& rect);
// A colour written as 0x00BBGGRR: red in the low byte, blue in the high one.
inline QColor ColorFromBgr(quint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The user's application-data folder, without a trailing separator
// (~/.local/share on Linux).
QString GetAppDataFolder();

// The program's offline mode: while it is on, the program sends no requests
// of its own to the web service (information notices, online status).
bool IsInternetOffline();
void SetInternetOffline(bool offline);
// True when not offline and some network interface other than loopback is up.
bool IsInternetConnected();
// Replaces the look at the network interfaces (tests); an empty function
// restores it. The offline mode is applied before the source is asked.
void SetInternetConnectedSource(std::function<bool()> source);
