// A user replacing what a box holds with a text of his own.
#pragma once

#include <QLineEdit>
#include <QTest>

// Replaces a box's text as typing would: the box is chosen whole and cleared
// by a key, then the text goes in (the test tool types ASCII only, so the
// text itself is inserted).
inline void Retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    box->insert(text);
}
