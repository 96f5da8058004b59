// One rule for a NUL character in what a user puts into a text box: it is
// left out, and the rest of the text kept, in every box of the program alike
// (line edits and the line of an editable combo box, multi-line boxes),
// whatever brought it there (typing, a paste, a drop, the selection). The
// workbook import leaves it out of a cell the same way (the reader program).
// A filter on the application takes each box as it is first shown.
//
// The same filter mends what a line edit's maximum length does to a
// character outside the basic plane standing across the limit: Qt keeps its
// first half, which would be stored as "?"; the half is left out, so the
// line edit cuts on a character boundary as platform/TextCut does.
#pragma once

#include <QObject>
#include <QString>

class TTextNulRule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Puts the one rule on the running application (again: nothing more).
    static void Install();
    // The text without its NUL characters.
    static QString WithoutNul(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
