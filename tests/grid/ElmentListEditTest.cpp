// The element-list edit: its ordered list, the IIDList text and the keys that
// remove entries.
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "grid/EditTestSupport.h"
#include "grid/ElmentListEdit.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"

namespace {

// Checks an edit whose text is drawn from an ordered list of elements, with captions joined by ";
// ". Elements come in one by one, from an interface list, or from IIDList text, where a resolver
// turns each identity back into an element. Keys reach the list only as removals of the entry at
// the caret, so the tests compare the text, the count and the caret position after each step. The
// last test follows the height as the text wraps.
class ElmentListEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(420, 200);
        edit = new TElmentListEdit(&host);
        edit->setGeometry(10, 10, 300, 40);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, kAnswerWaitMs));
        for (const char* name : {"总部", "东区", "西区", "南区"})
            elements << NewEditTestElement(QString::fromUtf8(name));
    }
    TElementResolver Resolver()
    {
        // Null tells the loader that the identity is unknown. The function reads the fixture's
        // list when called, so elements added later are found too.
        return [this](const QUuid& iid) -> Ref<IInterface> {
            for (const auto& e : elements)
                if (e->GetIID() == iid)
                    return e;
            return nullptr;
        };
    }
    void AddAll()
    {
        for (const auto& e : elements)
            edit->AddElement(e);
    }
    void PutCaret(int position)
    {
        QTextCursor c = edit->textCursor();
        c.setPosition(position);
        // textCursor() returns a copy, so the moved cursor has to be set back to take effect.
        edit->setTextCursor(c);
    }

    QWidget host;
    TElmentListEdit* edit = nullptr;
    QList<Ref<TEditTestElement>> elements;
};

}  // namespace

TEST_F(ElmentListEditTest, KeepsOneEntryPerElementInTheOrderAdded)
{
    edit->AddElement(elements[2]);
    edit->AddElement(elements[0]);
    // The same element again: it keeps its first place and adds no entry.
    edit->AddElement(elements[2]);
    EXPECT_EQ(edit->GetCount(), 2);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("西区; 总部"));
    EXPECT_EQ(edit->GetCaptionsText(), edit->toPlainText());

    auto list = std::make_shared<TInterfaceList>();
    for (const auto& e : elements)
        list->Add(e);
    list->Add(std::make_shared<TInterfaceList>());  // no element: skipped
    edit->AddElements(list);
    // "总部" and "西区" are in the list already, so only the other two are appended, in the order of
    // the added list.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("西区; 总部; 东区; 南区"));
    ASSERT_EQ(edit->GetCount(), 4);
    EXPECT_EQ(edit->Elements()->Get(3), elements[3]);

    edit->Clear();
    EXPECT_FALSE(edit->HasElements());
    EXPECT_TRUE(edit->toPlainText().isEmpty());
}

TEST_F(ElmentListEditTest, IIDListTextRoundTripsAndSkipsWhatNoOneKnows)
{
    EXPECT_EQ(edit->Get_IIDListXML(), QStringLiteral("<IIDList/>"));
    edit->AddElement(elements[1]);
    edit->AddElement(elements[0]);
    const QString xml = edit->Get_IIDListXML();
    EXPECT_EQ(xml, QStringLiteral("<IIDList><Row IID=\"%1\"/><Row IID=\"%2\"/></IIDList>")
                       .arg(GUIDToString(elements[1]->GetIID()), GUIDToString(elements[0]->GetIID())));

    // A child of host on the stack: it is destroyed before host and takes itself out of host's
    // children, so it is not deleted twice.
    TElmentListEdit other(&host);
    other.LoadIIDListXML(xml, Resolver());
    EXPECT_EQ(other.toPlainText(), QStringLiteral("东区; 总部"));
    EXPECT_EQ(other.Get_IIDListXML(), xml);

    // Three identities, one unknown, one lower-case, one broken, one repeated.
    const QString three = QStringLiteral("<IIDList><Row IID=\"%1\"/><Row IID=\"%2\"/><Row IID=\"%3\"/>"
                                         "<Row IID=\"not a guid\"/><Row/><Row IID=\"%1\"/></IIDList>")
                              .arg(GUIDToString(elements[2]->GetIID()), GUIDToString(QUuid::createUuid()),
                                   elements[3]->GetIID().toString(QUuid::WithBraces).toLower());
    // Two of the six rows survive: the first and the lower-case one. The unknown, the broken, the
    // missing and the repeated identity are each skipped without stopping the load.
    TElmentListEdit loaded(&host);
    loaded.LoadIIDListXML(three, Resolver());
    EXPECT_EQ(loaded.toPlainText(), QStringLiteral("西区; 南区"));

    // Malformed text adds nothing.
    loaded.LoadIIDListXML(QStringLiteral("<IIDList><Row IID="), Resolver());
    // The two entries loaded before are still there, so a failed load does not empty the list.
    EXPECT_EQ(loaded.GetCount(), 2);
}

TEST_F(ElmentListEditTest, TypingChangesNothingButBackspaceAndFullStopRemoveTheEntryAtTheCaret)
{
    AddAll();  // "总部; 东区; 西区; 南区"
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    TypeText(edit, QStringLiteral("abc中"));
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("总部; 东区; 西区; 南区"));

    // Inside "西区": it goes, the caret lands after "东区".
    PutCaret(9);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("总部; 东区; 南区"));
    EXPECT_EQ(edit->textCursor().position(), 6);
    // At the end: the last entry goes, the caret lands at the new end.
    QTest::keyClick(edit, Qt::Key_End);
    TypeText(edit, QStringLiteral("."));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("总部; 东区"));
    EXPECT_EQ(edit->textCursor().position(), 6);
    // Before the first character nothing goes; after it, the first entry.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->GetCount(), 2);
    // Position 1 is inside "总部", which is enough to remove the whole entry together with its
    // separator.
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("东区"));
    ASSERT_EQ(edit->GetCount(), 1);
    EXPECT_EQ(edit->Elements()->Get(0), elements[1]);
}

TEST_F(ElmentListEditTest, GrowsToFourLinesThenScrolls)
{
    // Measured while the list is empty; every later height is compared with it.
    const int oneLine = edit->height();
    EXPECT_EQ(edit->LineCount(), 1);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Narrow enough for the sixteen captions, four from SetUp and twelve made here, to wrap past
    // four lines.
    edit->setFixedWidth(120);
    for (int i = 0; i < 12; ++i)
        elements << NewEditTestElement(QStringLiteral("销售网点%1").arg(i));
    int lines = 1;
    for (const auto& e : elements) {
        edit->AddElement(e);
        lines = edit->LineCount();
        if (lines == 2) {
            EXPECT_GT(edit->height(), oneLine);
        }
    }
    // Without more than four lines the limit would not be reached and the checks below would prove
    // nothing.
    ASSERT_GT(lines, 4);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const int tall = edit->height();
    edit->AddElement(NewEditTestElement(QStringLiteral("再一个网点")));
    EXPECT_EQ(edit->height(), tall);  // four lines at most
    // Four lines are one line plus three spacings; a fifth would add the fourth spacing and fail
    // this strict comparison.
    EXPECT_LT(tall, oneLine + 4 * edit->fontMetrics().lineSpacing());
    edit->Clear();
    EXPECT_EQ(edit->height(), oneLine);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}
