// A paste of nothing into the multi-line boxes of the forms (a register's
// 备注, a request's text, 本公司's boxes): what X hands out for a selection
// nobody owns is data without any format, which Qt 6.4.2's text box dies
// inserting. Every box keeps its text whichever way the paste comes, and a
// paste of text still works. A paste into the single-line boxes of the
// forms (a line edit, the line of an editable combo box, a spin box) asks
// the clipboard's owner once, also one that never answers.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "basic/FmCust.h"
#include "crm/CrmBookFixture.h"
#include "crm/FmCommRequest.h"
#include "crm/FmHostToCustRequest.h"
#include "product/FmMyCompany.h"
#include "support/ClipboardOwner.h"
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

// A program that owns the clipboard and never answers costs a paste into
// the 客户 form's 姓名 one of Qt's clipboard time-outs: a paste key
// (Ctrl+V, Shift+Insert), a middle click (the primary selection) and the
// box's right-click menu (its "粘贴" enabled or not) each ask the owner
// once and leave the name as it was. An owner that answers is asked once as
// well, and its text is pasted.
TEST_F(PasteIntoFormsTest, APasteIntoTheCustomersNameAsksTheClipboardsOwnerOnce)
{
    TFmCust form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kAnswerWaitMs));
    auto* name = form.findChild<QLineEdit*>(QStringLiteral("ECust_Name1"));
    ASSERT_TRUE(name && name->isVisible());
    name->setFocus();
    ExpectOneQuestionAPaste({name, [name] { name->setText(QStringLiteral("原文")); }, [name] { return name->text(); }},
                            PasteWaysInto(name));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("cust-name-owner-asked-once.png")));
}

// The same of the delivery request's 营销代表, an editable combo box, and
// its 分期期数, a spin box: the key goes to the box, which hands it on to
// its line, and the right-click menu is the line's (the spin box's with its
// steps).
TEST_F(PasteIntoFormsTest, APasteIntoAComboOrSpinBoxAsksTheClipboardsOwnerOnce)
{
    TFmHostToCustRequest form(nullptr);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kAnswerWaitMs));
    QComboBox* employee = form.EmployeeBox();
    ASSERT_TRUE(employee && employee->isEditable());
    form.PayPages()->setCurrentIndex(3);
    QSpinBox* count = form.PayPage(3).count;
    ASSERT_TRUE(count && count->isVisible());
    // The key and the right click: the two ways that go through the box,
    // which hands them on to its line directly, where a middle click goes
    // to the line, a line edit, as in any other.
    const auto ways = [](QWidget* box) {
        EXPECT_TRUE(qobject_cast<QLineEdit*>(box->childAt(8, box->height() / 2)));
        const std::vector<TPasteWay> all = PasteWaysInto(box);
        return std::vector<TPasteWay>{all[0], all[3]};
    };
    {
        SCOPED_TRACE("营销代表");
        employee->setFocus();
        ExpectOneQuestionAPaste({employee, [employee] { employee->setEditText(QStringLiteral("原文")); },
                                 [employee] { return employee->currentText(); }},
                                ways(employee));
    }
    {
        SCOPED_TRACE("分期期数");
        count->setFocus();
        TPasteBox box{count,
                      [count] {
                          count->setValue(3);
                          QTest::keyClick(count, Qt::Key_End);
                      },
                      [count] { return count->text(); }};
        box.kept = QStringLiteral("3");
        box.offered = QStringLiteral("7");
        box.pasted = QStringLiteral("37");
        ExpectOneQuestionAPaste(box, ways(count));
    }
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("request-boxes-owner-asked-once.png")));
}
