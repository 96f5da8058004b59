// The text-mapping edit: full-width characters become half-width ones when the
// user leaves the control.
#include <QTest>
#include <gtest/gtest.h>

#include "grid/EditTestSupport.h"
#include "grid/MapsEdit.h"
#include "support/TypeText.h"

// Checks the character mapping first on plain strings through the static MapText, then in a live
// control, where the text stays as typed until the focus leaves.
TEST(MapsEdit, MapsFullWidthCharactersOfTheTable)
{
    struct Case {
        const char* text;
        const char* mapped;
    };
    // Both the ideographic and the full-width full stop become a point, while full-width letters
    // and the comma are kept.
    const Case cases[] = {
        {"０１２３４５６７８９", "0123456789"},
        {"１　２", "1 2"},
        {"１。５．５", "1.5.5"},
        {"＊＋－／", "*+-/"},
        {"ＡＢ，中文abc", "ＡＢ，中文abc"},  // other characters stay
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMapsEdit::MapText(QString::fromUtf8(c.text)), QString::fromUtf8(c.mapped)) << c.text;
}

using MapsEditTest = EditFixture<TMapsEdit>;

TEST_F(MapsEditTest, LeavingReplacesTheTextWithItsMappedForm)
{
    edit->setFocus(Qt::OtherFocusReason);
    TypeText(edit, QStringLiteral("电话：０１０－１２３４"));
    EXPECT_EQ(edit->text(), QStringLiteral("电话：０１０－１２３４"));  // as typed while inside
    // MapsText answers the mapped form without changing the box. The full-width colon is not
    // mapped.
    EXPECT_EQ(edit->MapsText(), QStringLiteral("电话：010-1234"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("电话：010-1234"));
}
