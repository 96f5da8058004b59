// A box whose text the program fills in (a balance, a picked customer) is
// read whole: it grows to the width of its text, up to a limit, and shows
// the text from its start (unless the user is typing in it).
#pragma once

class QLineEdit;

// Follows every change of the box's text from now on.
void KeepTextWhole(QLineEdit* box, int mostWidth = 640);
