// A paste of nothing into the multi-line boxes of the forms (a register's
// 备注, a request's text, 本公司's boxes): what X hands out for a selection
// nobody owns is data without any format, which Qt 6.4.2's text box dies
// inserting. Every box keeps its text whichever way the paste comes, and a
// paste of text still works.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "basic/FmCust.h"
#include "crm/CrmBookFixture.h"
#include "crm/FmCommRequest.h"
#include "product/FmMyCompany.h"
#include "support/ScriptedDrag.h"
#include "support/WaitFor.h"

namespace {

class PasteIntoFormsTest : public CrmBookFixture {
protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        CrmBookFixture::TearDown();
    }
};

}  // namespace

TEST_F(PasteIntoFormsTest, NothingToPasteLeavesEveryMultiLineBoxAsItWas)
{
    struct Form {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Form forms[] = {
        {"客户", [] { return std::make_unique<TFmCust>(); }},
        {"一般事项申请", [] { return std::make_unique<TFmCommRequest>(nullptr); }},
        {"本公司", [] { return std::make_unique<TFmMyCompany>(); }},
    };
    struct Way {
        const char* name;
        std::function<void(QPlainTextEdit*)> paste;
    };
    QMimeData nothing;
    const Way ways[] = {
        {"Ctrl+V", [](QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"a middle click",
         [](QPlainTextEdit* box) {
             QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, box->viewport()->rect().center());
         }},
        {"a drop of empty data", [&nothing](QPlainTextEdit* box) { DropOnto(box->viewport(), &nothing); }},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        auto form = f.make();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), kAnswerWaitMs));
        const auto boxes = form->findChildren<QPlainTextEdit*>();
        int editable = 0;
        for (QPlainTextEdit* box : boxes) {
            if (box->isReadOnly() || !box->isVisible())
                continue;
            ++editable;
            SCOPED_TRACE(box->objectName().toStdString());
            box->setFocus();
            box->setPlainText(QStringLiteral("原文"));
            box->moveCursor(QTextCursor::End);
            for (const Way& w : ways) {
                SCOPED_TRACE(w.name);
                QGuiApplication::clipboard()->setMimeData(new QMimeData);
                w.paste(box);
                EXPECT_EQ(box->toPlainText(), QStringLiteral("原文"));
            }
            // Text on the clipboard pastes as before, and a drop of text too.
            QGuiApplication::clipboard()->setText(QStringLiteral("甲"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->toPlainText(), QStringLiteral("原文甲"));
            QMimeData text;
            text.setText(QStringLiteral("乙"));
            DropOnto(box->viewport(), &text);
            EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("乙"))) << box->toPlainText().toStdString();
        }
        EXPECT_GT(editable, 0) << "the form has a multi-line box to paste into";
    }
}
