// The steps the shell's progress sinks share: the tick they measure with,
// placing and advancing a bar, and showing a widget while pumping events.
#pragma once

#include <cstdint>

class QProgressBar;
class QWidget;

// The program's tick, cut to 32 bits.
std::uint32_t ProgressNow();

// Sets a bar to a position of a maximum (a maximum under 2 makes the range
// 0..10; the position is held to the range).
void SetProgressBarPosition(QProgressBar* bar, unsigned position, unsigned max);

// Moves a bar on by one step per 50 ms elapsed, wrapping round at its maximum.
void AdvanceProgressBar(QProgressBar* bar, std::uint32_t elapsed);

// Shows (or raises) a widget, repaints it and pumps events briefly; nothing
// for a null widget.
void ShowAndPumpWidget(QWidget* widget);
