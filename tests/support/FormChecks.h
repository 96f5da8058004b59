// The run of a document form's checks as a user meets them: one step after
// another, "确定" pressed after each, and the balloon the form shows then.
#pragma once

#include <functional>

#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "support/TestText.h"

// One step of a form's checks: what the user does, and the balloon "确定"
// shows then.
struct TFormCheck {
    const char* what;
    std::function<void()> step;
    QString title, text;
};

// Does the steps in order, pressing "确定" after each: the form stays open
// with the step's balloon. A form answers OkButton, LastCheckTitle and LastCheckText.
template <class TForm, std::size_t N>
void ExpectChecksInOrder(TForm& form, const TFormCheck (&checks)[N])
{
    for (const TFormCheck& c : checks) {
        SCOPED_TRACE(c.what);
        c.step();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(U(form.LastCheckTitle()), U(c.title));
        EXPECT_EQ(U(form.LastCheckText()), U(c.text));
    }
}
