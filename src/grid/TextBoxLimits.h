// A multi-line box that takes no more characters than its column holds, as a
// line edit with a maximum length does: what is typed or pasted past the
// limit is left out (the first part of a paste is kept, cut on a character
// boundary as platform/TextCut does). A text the program puts into the box
// before it shows (a stored value) is shown whole.
#pragma once

class QPlainTextEdit;

void LimitTextLength(QPlainTextEdit* box, int most);
