// The price headings on a real product book: the raising and lowering
// trees, their captions, the dialog, numbering over both directions, the
// creation order of their lists, deletion without a usage check, and no
// order command.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "basic/FmPriceHeading.h"
#include "basic/PriceDownHeadingFolder.h"
#include "basic/PriceHeadingManager.h"
#include "basic/PriceUpHeadingFolder.h"
#include "basic/RegisterBookFixture.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Runs the price heading managers against the SQLite book that RegisterBookFixture creates and
// logs in to for each test. Headings enter the book either through the modal dialog, driven by a
// timer callback, or directly through Store, which skips the dialog. Results are then read back
// from the folder's rows, from the record objects or by SQL. The fixture's answer and messages
// stand in for the user at message boxes, so both must be set before the call that opens one.
class PriceHeadingRegisterTest : public RegisterBookFixture {
protected:
    // Looks the manager up in the book by its IID; null when the object found is of another type.
    std::shared_ptr<TPriceUpHeadingManager> Raising() { return Top<TPriceUpHeadingManager>(TavRegisters::PriceUpHeadings); }
    std::shared_ptr<TPriceDownHeadingManager> Lowering() { return Top<TPriceDownHeadingManager>(TavRegisters::PriceDownHeadings); }
    static std::shared_ptr<TPriceHeadingElement> Store(TTavDBPathFolder& folder, const QString& name, const QString& code)
    {
        auto heading = std::dynamic_pointer_cast<TPriceHeadingElement>(folder.CreateNewRecord());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(heading);
        heading->SetName(name);
        heading->SetSerialCode(code);
        EXPECT_EQ(heading->Save(), S_OK);
        return heading;
    }
    static QStringList Names(TTavDBPathFolder& folder)
    {
        // Refresh before reading, so that rows saved or changed by SQL since the last load are
        // taken into account. Rows that are not price headings are skipped below, and the list's
        // own order is kept.
        EXPECT_EQ(folder.RefreshAndNotify(), S_OK);
        QStringList names;
        auto rows = folder.GetCellSet()->GetRows();
        for (int i = 0; i < rows->Count(); ++i)
            if (auto heading = query<IPriceHeadingElement>(rows->Get(i)))
                names << heading->GetHeadingName();
        return names;
    }
};

}  // namespace

TEST_F(PriceHeadingRegisterTest, TreesAreCaptionedAndANewLoweringHeadingGetsItsDirection)
{
    auto group = Top<TPriceHeadingManager>(TavRegisters::PriceHeadings);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetCaption(), QStringLiteral("价格科目"));
    ASSERT_EQ(group->EnsureLoaded(), S_OK);
    // Must stop here on another count, since the next lines index items 0 and 1.
    ASSERT_EQ(group->GetItems()->Count(), 2);
    EXPECT_EQ(query<IElement>(group->GetItems()->Get(0))->GetCaption(), QStringLiteral("涨价科目"));
    EXPECT_EQ(query<IElement>(group->GetItems()->Get(1))->GetCaption(), QStringLiteral("降价科目"));

    auto lowering = Lowering();
    ASSERT_TRUE(lowering);
    // Armed before NewRecord, which does not return until the modal dialog closes. The timer polls
    // every 10 ms and runs this callback inside that call.
    WhenDialogShown<TFmPriceHeading>([](TFmPriceHeading* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("主机价格科目"));
        EXPECT_EQ(form->cbContinue->text(), QStringLiteral("保存后,继续新增主机价格科目"));
        EXPECT_EQ(form->EAccountHeadType->text(), QStringLiteral("降价科目"));
        // Clicking the label fills in the proposed number, which is 0001 as the book has no price
        // headings yet.
        QTest::mouseClick(form->LCustSN, Qt::LeftButton);
        EXPECT_EQ(form->ESerialCode->text(), QStringLiteral("0001"));
        TypeText(form->EHeadingName, QStringLiteral("质量折让"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(lowering->NewRecord(), S_OK);
    auto rows = lowering->GetCellSet()->GetRows();
    ASSERT_EQ(rows->Count(), 1);
    auto made = std::dynamic_pointer_cast<TPriceHeadingElement>(rows->Get(0));
    ASSERT_TRUE(made);
    // False is the lowering direction; the dialog was never told it, the tree supplied it.
    EXPECT_FALSE(made->GetDirection());
    EXPECT_EQ(made->GetCaption(), QStringLiteral("降价 - 质量折让"));
    EXPECT_EQ(made->GetPathText(), QStringLiteral("降价科目"));
    EXPECT_EQ(book->GetPriceHeading(made->GetIID()), book->GetPriceHeading(made->GetIID()));
    // Six columns: no kind column.
    auto row = query<IPriorityListItem>(made);
    ASSERT_EQ(row->GetColumnCount(), 6);
    EXPECT_EQ(row->GetColumnCaption(4), QStringLiteral("建立时间"));
    EXPECT_EQ(row->GetValue(2).toString(), QStringLiteral("降价"));
    // Its card is the price headings' template.
    EXPECT_TRUE(made->GetHtml().contains(QStringLiteral("PriceHeadingELEMENT.BMP")));
}

TEST_F(PriceHeadingRegisterTest, NumbersCountBothDirectionsAndListsKeepCreationOrder)
{
    auto raising = Raising();
    auto lowering = Lowering();
    Store(*raising, QStringLiteral("加一"), QStringLiteral("0001"));
    Store(*raising, QStringLiteral("加二"), QStringLiteral("0002"));
    // Continues the raising tree's numbers: 降3 gets 0003, up to 降5 with 0005.
    for (int i = 3; i <= 5; ++i)
        Store(*lowering, QStringLiteral("降%1").arg(i), QStringLiteral("000%1").arg(i));
    // The cast gives both pointers one type, which the braced list needs. The raising tree's own
    // highest number is 0002, so counting by tree would propose 0003 there; 0006 follows the 0005
    // stored in the other tree. The probes are not saved, so the first does not use up the number.
    for (auto* folder : {static_cast<TTavDBPathFolder*>(raising.get()), static_cast<TTavDBPathFolder*>(lowering.get())}) {
        auto probe = std::dynamic_pointer_cast<TPriceHeadingElement>(folder->CreateNewRecord());
        QString code;
        ASSERT_EQ(probe->ProposeSerialCode(code), S_OK);
        EXPECT_EQ(code, QStringLiteral("0006"));
    }
    // Frequency plays no part in their lists.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update EPriceHeading set Frequency=9 where HeadingName='降3'")), S_OK);
    EXPECT_EQ(Names(*lowering), (QStringList{QStringLiteral("降3"), QStringLiteral("降4"), QStringLiteral("降5")}));
    // And no command stores an order.
    QMenu menu;
    lowering->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0);
    // The account headings' menu does offer this text, as RegisterMainWindowTest checks. If the
    // caption changes, change it here too, or this loop passes whatever the menu holds.
    for (QAction* action : menu.actions())
        EXPECT_NE(action->text(), QStringLiteral("保存当前目录顺序(&Q)"));
}

TEST_F(PriceHeadingRegisterTest, AHeadingInUseIsStillDeletedAfterTheConfirmation)
{
    auto heading = Store(*Raising(), QStringLiteral("运距加价"), QStringLiteral("0001"));
    // A price adjustment naming it does not keep it.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into V_HostFactorExtPrice (IID, Status, PriceHeadingIID) values ('{00000000-0000-0000-0000-000000000001}', 0, '%1')")
                                         .arg(GUIDToString(heading->GetIID()))),
              S_OK);
    // Answers the confirmation with yes. With messages cleared, a size of 1 shows that the
    // confirmation was the only box and that no refusal followed it.
    answer = MsgBox::IdYes;
    messages.clear();
    ASSERT_EQ(heading->Delete(false), S_OK);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("确认价格科目删除"));
    EXPECT_EQ(CountRows(QStringLiteral("EPriceHeading")), 0);
    // The row is gone from the table, but the object is still held here and reports -2, distinct
    // from the -1 of a disabled record.
    EXPECT_EQ(heading->GetStatus(), -2);
}
