// The account headings on a real product book: the built-in rows, the two
// folder trees (new, rename, delete with everything in them), new headings
// through the real dialog with "continue", numbering, texts that must come
// back as typed, disabling, enabling and deleting with their refusals,
// storing the order, moving by drag and drop, paths, rights, and two
// programs editing one heading.
#include <QFile>
#include <QInputDialog>
#include <QRegularExpression>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "basic/AccountHeadingManager.h"
#include "basic/ChargeHeadingFolder.h"
#include "basic/FmAccountHeading.h"
#include "basic/IncomeHeadingFolder.h"
#include "core/BalloonHint.h"
#include "core/InterfaceList.h"
#include "core/NoPowerOp.h"
#include "core/TickCount.h"
#include "data/SqlPathFolderChildDocumentOP.h"
#include "data/SqlPathFolderChildFolderOP.h"
#include "data/SqlPathFolderOp.h"
#include "data/SqliteBookCreator.h"
#include "grid/CellsetDataObject.h"
#include "grid/SelectedRange.h"
#include "basic/RegisterBookFixture.h"
#include "basic/RegisterTestSteps.h"
#include "shell/FolderView.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

namespace {

// Identity of the built-in income heading 厂家返利. The tests look the row up by this value for the
// card, the refused deletes and the move into a folder, so the rows a new book is filled with have
// to keep it.
const QUuid kBuiltInIncome{QStringLiteral("{E475639D-79D1-4FB9-846D-4B03151CC120}")};
// Identity of a built-in expense heading, used to find the row again after the tables were dropped
// and the upgrade made them anew.
const QUuid kBuiltInExpense{QStringLiteral("{0DA2A22A-3416-4CFA-A15A-7AD30AF56B47}")};

// Steps shared by the tests of both trees. What the tests rely on comes from the base fixture:
// conn is the open book file, book the logged-in account book, answer the button a message box
// returns and messages the boxes shown so far. A test therefore sets answer before a command that
// asks, and clears messages before it counts them.
class AccountHeadingRegisterTest : public RegisterBookFixture {
protected:
    // Asked for again after a LogIn instead of being kept in a variable across it, so that the
    // manager belongs to the user now logged in.
    std::shared_ptr<TIncomeHeardingManager> Income() { return Top<TIncomeHeardingManager>(TavRegisters::IncomeHeadings); }
    std::shared_ptr<TChargeHeadingManager> Expense() { return Top<TChargeHeadingManager>(TavRegisters::ChargeHeadings); }

    // A heading stored in the folder as the dialog would store it.
    static std::shared_ptr<TAccountHeadingElement> Store(TTavDBPathFolder& folder, const QString& name,
                                                          const QString& code = QString())
    {
        // CreateNewRecord answers a general interface. The record already belongs to the folder
        // and takes its direction from it: one made by the expense manager is stored with
        // Direction 0.
        auto heading = std::dynamic_pointer_cast<TAccountHeadingElement>(folder.CreateNewRecord());
        EXPECT_TRUE(heading);
        // EXPECT does not leave the function, so this return keeps the calls below off a null
        // pointer. The callers assert on the result where they go on to use it.
        if (!heading)
            return nullptr;
        heading->SetName(name);
        heading->SetSerialCode(code);
        // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void.
        // The heading is handed back even when the save failed; the failure is already recorded
        // with its name.
        EXPECT_EQ(heading->Save(), S_OK) << U(name);
        return heading;
    }
    // A child folder made under the folder with the name typed in the input box.
    static std::shared_ptr<TTavDBPathFolder> NewFolder(TTavDBPathFolder& folder, const QString& name)
    {
        // The handler has to be in place before New() is called, since New() itself opens the
        // input box and the new folder is its return value.
        WhenDialogShown<QInputDialog>([name](QInputDialog* box) {
            box->setTextValue(name);
            box->accept();
        });
        // Null when New() answered nothing or something that is no such folder, so the callers
        // check the result before they use it.
        return std::dynamic_pointer_cast<TTavDBPathFolder>(RefOf(folder.GetPathFolderOP().ChildFolders().New().get()));
    }
    static QStringList Captions(TTavDBPathFolder& folder) { return ShownCaptions(folder); }
    static QStringList MenuTexts(IInterface* element, const InterfaceId& view)
    {
        QMenu menu;
        // The view decides which entries are offered, so the same element can be asked for its
        // list menu, its card menu or its cell menu.
        query<IContextMenuAble>(element)->AddMenuItems(menu, view, 0, 0);
        QStringList texts;
        // A disabled entry gets "[x]" behind its text and a separator becomes "-". A greyed delete
        // thus reads "删除(&D)[x]", and a search for "删除(&D)" finds the entry only while it can be
        // chosen.
        for (QAction* action : menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text() + (action->isEnabled() ? "" : "[x]"));
        return texts;
    }
    static void Trigger(IInterface* element, const InterfaceId& view, const QString& text)
    {
        QMenu menu;
        query<IContextMenuAble>(element)->AddMenuItems(menu, view, 0, 0);
        for (QAction* action : menu.actions())
            if (action->text() == text) {
                // The command runs inside trigger(), while the local menu still exists. A dialog
                // it opens needs its handler registered before Trigger is called.
                action->trigger();
                return;
            }
        // A missing entry fails the test; otherwise a command that never ran could pass for one
        // that changed nothing.
        ADD_FAILURE() << "no menu item " << U(text);
    }
    int Status(const QUuid& id)
    {
        // Read from the table and not from the object, so a test can compare the two. toInt() also
        // gives 0 for a value that is no number, so a 0 alone does not prove that the row is
        // there; the test of the missing right counts the row as well.
        return conn->QueryValue(QStringLiteral("select Status from EAccountHeading where IID=%1").arg(conn->GuidToSql(id))).toInt();
    }
};

}  // namespace

TEST_F(AccountHeadingRegisterTest, BuiltInHeadingsAndBothTreesAreThereAfterLogin)
{
    // Two income and two expense headings, the four captions compared further down.
    EXPECT_EQ(CountRows(QStringLiteral("EAccountHeading where Internal=1")), 4);
    auto group = Top<TAccountHeadingManager>(TavRegisters::AccountHeadings);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetCaption(), QStringLiteral("资金科目"));
    EXPECT_EQ(group->GetHint(), QStringLiteral("包括：\r\n"));
    ASSERT_EQ(group->EnsureLoaded(), S_OK);
    ASSERT_EQ(group->GetItems()->Count(), 2);
    EXPECT_EQ(query<IElement>(group->GetItems()->Get(0))->GetCaption(), QStringLiteral("收入科目"));
    EXPECT_EQ(query<IElement>(group->GetItems()->Get(1))->GetCaption(), QStringLiteral("支出科目"));
    // The node's table lists the two trees by name and kind.
    auto cells = group->GetCellSet();
    ASSERT_TRUE(cells);
    // The cell set was taken before it was filled and is read afterwards, so Synchronize has to
    // fill that same object and not replace it.
    ASSERT_EQ(query<ISynchronizationAble>(group)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(cells->GetRows()->Count(), 2);
    // The arguments are column and then row: column 0 of row 1 is the name of the second tree.
    EXPECT_EQ(cells->GetCellValue(0, 1).toString(), QStringLiteral("支出科目"));

    auto income = Income();
    ASSERT_TRUE(income);
    EXPECT_TRUE(income->IsRoot());
    EXPECT_EQ(income->GetTypeName(), QStringLiteral("管理器"));
    // A caption is the direction, " - " and the name, so 厂家返利 in the income tree shows as "收入 -
    // 厂家返利".
    EXPECT_EQ(Captions(*income), (QStringList{QStringLiteral("收入 - 厂家返利"), QStringLiteral("收入 - 厂家补贴")}));
    EXPECT_EQ(Captions(*Expense()), (QStringList{QStringLiteral("支出 - 主机维修费"), QStringLiteral("支出 - 主机杂费")}));
    // The list's columns: number, name and direction shown, the rest hidden.
    auto row = query<IPriorityListItem>(income->GetCellSet()->GetRows()->Get(0));
    ASSERT_TRUE(row);
    // Valid columns are 0 to 6. Column 9, asked for below, lies past them and has to answer no
    // flags.
    ASSERT_EQ(row->GetColumnCount(), 7);
    EXPECT_EQ(row->GetValue(0).toString(), QStringLiteral("00001"));
    EXPECT_EQ(row->GetValue(2).toString(), QStringLiteral("收入"));
    EXPECT_EQ(row->GetColumnCaption(4), QStringLiteral("类型"));
    // Kind -1 marks a hidden column and 0 a shown one. Column 3 is hidden and still keeps its
    // check box flag.
    EXPECT_EQ(row->GetColumnKind(3), -1);
    EXPECT_EQ(row->GetColumnKind(1), 0);
    EXPECT_EQ(row->GetColumnFlags(3), CellBit::CheckBox);
    EXPECT_EQ(row->GetColumnFlags(9), 0u);
}

TEST_F(AccountHeadingRegisterTest, FoldersAreMadeRenamedAndDeletedWithEverythingInThem)
{
    auto income = Income();
    ASSERT_TRUE(income);
    auto& folders = income->GetPathFolderOP().ChildFolders();
    // The proposal is the plain name while that is free. With the plain name and "(2)" taken, the
    // next one is "(3)".
    EXPECT_EQ(folders.ProposedName(), QStringLiteral("新建文件夹"));
    auto first = NewFolder(*income, QStringLiteral("新建文件夹"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(NewFolder(*income, QStringLiteral("新建文件夹(2)")));
    EXPECT_EQ(folders.ProposedName(), QStringLiteral("新建文件夹(3)"));

    // A name with a quote and markup is stored as typed, under the manager.
    const QString name = QStringLiteral("华东'收入<b>%_");
    // The quote would end an SQL literal if it were not escaped, % and _ are wildcards of LIKE,
    // and <b> would turn into markup. The name has to come back unchanged from the object, the
    // table and the path.
    auto made = std::dynamic_pointer_cast<TIncomeHeadingFolder>(NewFolder(*income, name));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetCaption(), name);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select FolderName from E_Folder where IID=%1").arg(conn->GuidToSql(made->GetIID()))).toString(), name);
    // Three folders by now: the two with proposed names and this one. Path and type both carry the
    // identity of the tree's root, because all three lie directly under it.
    EXPECT_EQ(CountRows(QStringLiteral("E_Folder where PathIID='%1' and TypeIID='%2'")
                            .arg(GUIDToString(TavRegisters::IncomeHeadings), GUIDToString(TavRegisters::IncomeHeadings))),
              3);
    EXPECT_EQ(query<IInFolderElement>(made)->GetPathText(), QStringLiteral("收入科目\\") + name);
    // The folder row of the parent: its columns.
    EXPECT_EQ(made->GetFolder()->GetColumnValue(3).toString(), QString());
    EXPECT_EQ(made->GetFolder()->GetColumnValue(2).toInt(), 0);
    EXPECT_EQ(made->GetFolder()->GetColumnText(3), QStringLiteral("子资金科目"));

    // Renaming stores the name; a rename the data base refuses keeps the old one.
    WhenDialogShown<QInputDialog>([](QInputDialog* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("文件夹名称"));
        EXPECT_EQ(box->labelText(), QStringLiteral("请输入新的文件夹名称"));
        box->setTextValue(QStringLiteral("华北收入"));
        box->accept();
    });
    // The handler registered above types the new name and closes the box while this call runs.
    ASSERT_EQ(made->RenameAndNotify(), S_OK);
    EXPECT_EQ(made->GetCaption(), QStringLiteral("华北收入"));
    // RAISE(ABORT) makes the UPDATE fail and undoes that one statement. The trigger stays for the
    // rest of the test, which does no harm: it fires only when FolderName is updated, not when
    // folders are inserted or deleted below.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                  "CREATE TRIGGER NoRename BEFORE UPDATE OF FolderName ON E_Folder BEGIN SELECT RAISE(ABORT,'refused'); END;")),
              S_OK);
    // Goes past the input box straight to the operation. The caption may change only after the
    // table has taken the name, or the object and its row would differ.
    EXPECT_NE(made->GetPathFolderOP().Rename(QStringLiteral("别名")), S_OK);
    EXPECT_EQ(made->GetCaption(), QStringLiteral("华北收入"));

    // The folder with a sub-folder and a heading goes with everything in it.
    auto sub = NewFolder(*made, QStringLiteral("子夹"));
    ASSERT_TRUE(sub);
    auto heading = Store(*made, QStringLiteral("利息"));
    ASSERT_TRUE(heading);
    // Lies two levels below the root, so its disappearance shows that the delete goes down into
    // sub-folders and not only through the folder's own rows.
    auto inSub = Store(*sub, QStringLiteral("深处"));
    ASSERT_TRUE(inSub);
    // The two built-in headings and the three folders directly under the root. 子夹 and the new
    // headings lie deeper and are not counted.
    ASSERT_EQ(Captions(*income).size(), 2 + 3);
    answer = MsgBox::IdYes;
    messages.clear();
    // One question covers the whole content: neither the sub-folder nor the two headings may ask
    // again.
    ASSERT_EQ(made->Delete(false), S_OK);
    EXPECT_EQ(messages.size(), 1);  // the one confirmation
    EXPECT_EQ(messages[0].text, QStringLiteral("确认删除华北收入"));
    EXPECT_EQ(CountRows(QStringLiteral("EAccountHeading where HeadingName in ('利息','深处')")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("E_Folder where FolderName in ('华北收入','子夹')")), 0);
    // It has left its parent's table and child list.
    EXPECT_EQ(income->GetCellSet()->GetRows()->Count(), 2 + 2);
    // The list of child folders is kept apart from the table's rows, so both have to lose the
    // folder: 2 headings and 2 folders in the table, 2 folders here.
    EXPECT_EQ(income->GetPathFolderOP().ChildFolders().GetItems()->Count(), 2);

    // A folder that holds a built-in heading cannot be deleted.
    auto keep = std::dynamic_pointer_cast<TIncomeHeadingFolder>(first);
    // A built-in heading may be moved although it may not be deleted.
    ASSERT_EQ(keep->MoveHere({book->GetAccountHeading(kBuiltInIncome)}), S_OK);
    messages.clear();
    // The content is examined before the user is asked. The answer is still Yes from above, yet
    // the only message is the refusal, so no confirmation came first. Its text names the folder
    // and then the reason found inside it.
    EXPECT_EQ(keep->Delete(false), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("无法删除 新建文件夹 :新建文件夹->系统内置数据\r\n\r\n请检查文件夹中内容是否可删除")));
    EXPECT_EQ(messages[0].caption, QStringLiteral("删除文件夹提示"));
    EXPECT_EQ(messages[0].flags, MsgBox::IconStop);

    // The root of the tree offers no delete.
    EXPECT_TRUE(MenuTexts(income.get(), InterfaceId::Of<IPriorityListItem>()).contains(QStringLiteral("删除(&D)[x]")));
    EXPECT_TRUE(MenuTexts(keep.get(), InterfaceId::Of<IPriorityListItem>()).contains(QStringLiteral("删除(&D)")));
}

TEST_F(AccountHeadingRegisterTest, NewHeadingsAreEnteredThroughTheDialogAgainAndAgain)
{
    auto expense = Expense();
    ASSERT_TRUE(expense);
    ASSERT_EQ(expense->RefreshAndNotify(), S_OK);
    // Expectations inside a handler that never runs cannot fail, so this flag has to show that the
    // second dialog really opened.
    bool secondShown = false;
    // Runs while NewRecord() below is waiting for the dialog. The order inside matters: the empty
    // name is tried first, since a successful OK ends this dialog.
    WhenDialogShown<TFmAccountHeading>([&](TFmAccountHeading* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("资金科目"));
        EXPECT_TRUE(form->cbContinue->isVisible());
        EXPECT_EQ(form->cbContinue->text(), QStringLiteral("保存后,继续新增资金科目"));
        EXPECT_EQ(form->EAccountHeadType->text(), QStringLiteral("支出科目"));
        // An empty name: the balloon at the name, and the dialog stays.
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(program->Balloon()->IsShown());
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("提示:在本系统中,该项为必填项"));
        EXPECT_TRUE(program->Balloon()->ShownText().contains(QStringLiteral("费用类型不能为空。")));
        // A click on the label fills in the next number of the expense direction, 00003 after the
        // two built-in rows.
        QTest::mouseClick(form->LCustSN, Qt::LeftButton);
        EXPECT_EQ(form->ESerialCode->text(), QStringLiteral("00003"));
        // Enter moves on to the next box, Up back.
        form->ESerialCode->setFocus();
        // ESerialCode needs the focus first, because the keys are judged by where the focus goes
        // from there.
        QTest::keyClick(form->ESerialCode, Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), form->EHeadingName);
        QTest::keyClick(form->EHeadingName, Qt::Key_Up);
        EXPECT_NE(form->focusWidget(), form->EHeadingName);
        TypeText(form->EHeadingName, QStringLiteral("运费"));
        form->cbContinue->setChecked(true);
        // Registered before OK is clicked: with the box checked, storing the first heading opens
        // the next dialog as part of the same command.
        WhenDialogShown<TFmAccountHeading>([&](TFmAccountHeading* again) {
            secondShown = true;
            // The next entry starts with the values just stored.
            EXPECT_EQ(again->EHeadingName->text(), QStringLiteral("运费"));
            again->EHeadingName->setText(QStringLiteral("装卸费"));
            // The first heading is already stored with 00003, so the proposal has moved on to
            // 00004.
            QTest::mouseClick(again->LCustSN, Qt::LeftButton);
            EXPECT_EQ(again->ESerialCode->text(), QStringLiteral("00004"));
            // Without the check mark the command ends after this save; with it yet another dialog
            // would open, and no handler is waiting for one.
            again->cbContinue->setChecked(false);
            QTest::mouseClick(again->BtOK, Qt::LeftButton);
        });
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    // Returns when the whole chain of dialogs is finished, so both headings can be looked for
    // directly afterwards.
    ASSERT_EQ(expense->NewRecord(), S_OK);
    EXPECT_TRUE(secondShown);
    // Direction 0 is expense: two built-in headings and the two just entered.
    EXPECT_EQ(CountRows(QStringLiteral("EAccountHeading where Direction=0")), 4);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select SerialCode from EAccountHeading where HeadingName='装卸费'")).toString(),
              QStringLiteral("00004"));
    const QStringList shown = Captions(*expense);
    EXPECT_TRUE(shown.contains(QStringLiteral("支出 - 运费")));
    EXPECT_TRUE(shown.contains(QStringLiteral("支出 - 装卸费")));

    // Cancel stores nothing and ends the command.
    WhenDialogShown<TFmAccountHeading>([](TFmAccountHeading* form) {
        TypeText(form->EHeadingName, QStringLiteral("作罢"));
        QTest::mouseClick(form->BtCancel, Qt::LeftButton);
    });
    // Leaving the first dialog by Cancel answers S_FALSE. Cancelling an edit answers E_FAIL
    // instead, so the two commands cannot share one check.
    EXPECT_EQ(expense->NewRecord(), S_FALSE);
    EXPECT_EQ(CountRows(QStringLiteral("EAccountHeading where HeadingName='作罢'")), 0);
}

TEST_F(AccountHeadingRegisterTest, NumbersAreTheLargestOfTheDirectionPlusOne)
{
    auto income = Income();
    auto expense = Expense();
    // A record that is never saved. It only asks for numbers, and since it holds none itself it
    // does not influence the proposals. Each proposal has to look at the rows as they are at that
    // moment.
    auto probe = std::dynamic_pointer_cast<TAccountHeadingElement>(income->CreateNewRecord());
    QString code;
    ASSERT_EQ(probe->ProposeSerialCode(code), S_OK);
    EXPECT_EQ(code, QStringLiteral("00003"));
    // Leaves a gap: after 00001, 00002 and 00041 the proposal is 00042 and not 00003, because the
    // largest number counts and not the first free one.
    Store(*income, QStringLiteral("甲"), QStringLiteral("00041"));
    Store(*income, QStringLiteral("乙"), QStringLiteral("A-99"));  // not a number: passed over
    Store(*expense, QStringLiteral("丙"), QStringLiteral("00090"));
    ASSERT_EQ(probe->ProposeSerialCode(code), S_OK);
    // 00090 in the expense tree has no effect here; each direction counts for itself, and the
    // expense side goes on with 00091.
    EXPECT_EQ(code, QStringLiteral("00042"));
    auto expenseProbe = std::dynamic_pointer_cast<TAccountHeadingElement>(expense->CreateNewRecord());
    ASSERT_EQ(expenseProbe->ProposeSerialCode(code), S_OK);
    EXPECT_EQ(code, QStringLiteral("00091"));
    // Deleting a heading never makes a number come twice while a larger one stands.
    answer = MsgBox::IdYes;
    auto low = Store(*income, QStringLiteral("丁"), QStringLiteral("00005"));
    // 00005 is below 00041, so neither storing it nor deleting it moves the maximum, and the
    // proposal stays 00042.
    ASSERT_EQ(low->Delete(false), S_OK);
    ASSERT_EQ(probe->ProposeSerialCode(code), S_OK);
    EXPECT_EQ(code, QStringLiteral("00042"));
}

TEST_F(AccountHeadingRegisterTest, TextsComeBackAsTypedAndTheCardEscapesThem)
{
    auto income = Income();
    struct Case {
        QString typed, stored;
    };
    // Four times longer than the 50 characters that are kept, to show that a long text is cut off
    // and not refused.
    const QString longName = QString(200, QChar(u'长'));
    // Each text is stored as name and as number alike, so both columns go through the same check.
    // A cut applies to both: 200 characters come back as the first 50.
    const Case cases[] = {
        {QStringLiteral("O'Neil \"运费\""), QStringLiteral("O'Neil \"运费\"")},
        {QStringLiteral("100%_off"), QStringLiteral("100%_off")},
        {QStringLiteral("<b>粗</b>&amp;<script>x</script>"), QStringLiteral("<b>粗</b>&amp;<script>x</script>")},
        {longName, longName.left(50)},
        {QStringLiteral("资金科目 收入"), QStringLiteral("资金科目 收入")},
    };
    for (const Case& c : cases) {
        auto heading = Store(*income, c.typed, c.typed);
        ASSERT_TRUE(heading);
        Ref<IInterface> read;
        // Read through the manager by identity, to compare with what was stored and not with the
        // object that still holds the typed text.
        ASSERT_EQ(income->GetRecordByIID(heading->GetIID(), read), S_OK);
        auto again = std::dynamic_pointer_cast<TAccountHeadingElement>(read);
        ASSERT_TRUE(again);
        EXPECT_EQ(U(again->GetName()), U(c.stored));
        EXPECT_EQ(U(again->GetSerialCode()), U(c.stored));
        const QString card = again->GetHtml();
        EXPECT_TRUE(card.contains(c.stored.toHtmlEscaped())) << U(card);
        // Only a text with "<" must not appear in its raw form. A text such as 100%_off is its own
        // escaped form and stands in the card unchanged, so the test would be wrong for it.
        EXPECT_FALSE(c.stored.contains(QLatin1Char('<')) && card.contains(c.stored));
        // A search finds it by a part of its name or of its number.
        EXPECT_TRUE(again->MatchText(c.stored.left(3)));
    }
    // The card is the register's template with its five values.
    auto builtIn = book->GetAccountHeading(kBuiltInIncome);
    auto element = std::dynamic_pointer_cast<TAccountHeadingElement>(builtIn);
    ASSERT_TRUE(element);
    const QString card = element->GetHtml();
    EXPECT_TRUE(card.contains(QStringLiteral("res://Rizer/AccountHeadingELEMENT.BMP")));
    EXPECT_TRUE(card.contains(QStringLiteral("厂家返利")));
    EXPECT_TRUE(card.contains(QStringLiteral("<td>收入</td>")));
    // The numbering of the placeholders starts at 0, so %4:s belongs to the fifth value. If it
    // were still in the card, the last value would not have been filled in.
    EXPECT_FALSE(card.contains(QStringLiteral("%4:s")));
    EXPECT_EQ(element->GetIconUrl(), QStringLiteral("res://Rizer/AccountHeadingELEMENT.BMP"));
}

TEST_F(AccountHeadingRegisterTest, DisableEnableAndDeleteWithTheirRefusals)
{
    auto income = Income();
    auto heading = Store(*income, QStringLiteral("佣金"), QStringLiteral("00010"));
    ASSERT_TRUE(heading);
    // 7 is 1+2+4. After disabling it becomes 13, which is 1+4+8: bit 2 goes and bit 8 comes, just
    // as the menu entry 禁用 gives way to 启用.
    EXPECT_EQ(heading->GetAllowedActions(), 7);
    EXPECT_EQ(MenuTexts(heading.get(), InterfaceId::Of<IPriorityListItem>()),
              (QStringList{QStringLiteral("刷新该行(&R)"), QStringLiteral("-"), QStringLiteral("编辑(&E)"),
                           QStringLiteral("删除(&D)"), QStringLiteral("禁用(&S)")}));
    Trigger(heading.get(), InterfaceId::Of<IHtmlAble>(), QStringLiteral("禁用(&S)"));
    // Status 0 is a heading in use, -1 a disabled one and -2 a deleted one. The object and the row
    // are compared separately, since the command has to change both.
    EXPECT_EQ(heading->GetStatus(), -1);
    EXPECT_EQ(Status(heading->GetIID()), -1);
    EXPECT_EQ(heading->GetAllowedActions(), 13);
    // A disabled heading keeps the flags of its column and gets Grey in addition.
    EXPECT_EQ(query<IPriorityListItem>(heading)->GetColumnFlags(1), CellBit::Text | CellBit::Grey);
    EXPECT_TRUE(MenuTexts(heading.get(), InterfaceId::Of<IHtmlAble>()).contains(QStringLiteral("启用(&S)")));
    ASSERT_EQ(query<IDisHideAble>(heading)->DisHide(), S_OK);
    EXPECT_EQ(heading->GetStatus(), 0);
    EXPECT_EQ(Status(heading->GetIID()), 0);

    // A statement the data base refuses leaves the heading as it was.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                  "CREATE TRIGGER NoStatus BEFORE UPDATE OF Status ON EAccountHeading BEGIN SELECT RAISE(ABORT,'refused'); END;")),
              S_OK);
    // The status in the object may change only after the statement succeeded; otherwise the list
    // would show a disabled heading whose row is still in use.
    EXPECT_NE(query<IHideAble>(heading)->Hide(), S_OK);
    EXPECT_EQ(heading->GetStatus(), 0);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("DROP TRIGGER NoStatus;")), S_OK);

    // Built-in rows are never deleted.
    auto builtIn = std::dynamic_pointer_cast<TAccountHeadingElement>(book->GetAccountHeading(kBuiltInIncome));
    ASSERT_TRUE(builtIn);
    messages.clear();
    // Refused before any question is asked, so the one message is the refusal and no confirmation
    // precedes it.
    EXPECT_EQ(builtIn->Delete(false), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("无法删除收入 - 厂家返利:系统内置数据\r\n\r\n请检查是否可删除")));
    EXPECT_EQ(messages[0].caption, QStringLiteral("删除资金科目提示"));
    EXPECT_EQ(messages[0].flags, MsgBox::IconStop);

    // A posted voucher keeps the heading; a draft does not.
    auto voucher = [&](int status) {
        // Written directly into the table, since only the reference to the heading and the status
        // matter. Status -1 stands for a draft, 0 for a posted voucher.
        return Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
            QStringLiteral("V_CommJournalAccount"), {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("AccountHeadIID")},
            {conn->GuidToSql(NewGUID()), conn->IntToSql(status), conn->GuidToSql(heading->GetIID())}));
    };
    // The draft has to come first. Once the posted row exists the heading is refused in any case,
    // and the draft would prove nothing.
    ASSERT_EQ(voucher(-1), S_OK);
    QString reason;
    EXPECT_TRUE(heading->CanDelete(reason)) << U(reason);
    ASSERT_EQ(voucher(0), S_OK);
    EXPECT_FALSE(heading->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("被系统引用，建议使用禁用"));

    // Declined confirmation: nothing; confirmed: the row goes and leaves the lists.
    auto spare = Store(*income, QStringLiteral("杂项"));
    // Brings the new heading into the table before its rows are counted, so that the later
    // difference of one is due to the delete.
    ASSERT_EQ(income->RefreshAndNotify(), S_OK);
    const int rows = income->GetCellSet()->GetRows()->Count();
    answer = MsgBox::IdNo;
    messages.clear();
    EXPECT_EQ(spare->Delete(false), S_FALSE);
    EXPECT_EQ(messages.last().text, QStringLiteral("确认要删除收入 - 杂项\r\n警告:该操作不可恢复!"));
    Ref<IInterface> shown;
    // Fetches the object the list itself holds. The delete then starts from the row the user would
    // have picked and not from the one that stored the heading.
    ASSERT_EQ(query<IFilterAble>(income)->FindByIIDNoSync(spare->GetIID(), shown), S_OK);
    answer = MsgBox::IdYes;
    ASSERT_EQ(query<IDelAble>(shown)->Delete(false), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("EAccountHeading where HeadingName='杂项'")), 0);
    // No folder was made in this tree during the test, so the table's rows and the child documents
    // are the same in number and both drop by one.
    EXPECT_EQ(income->GetCellSet()->GetRows()->Count(), rows - 1);
    EXPECT_EQ(income->GetPathFolderOP().ChildDocuments().GetItems()->Count(), rows - 1);
    // A count that cannot be read refuses too.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("DROP TABLE V_CommJournalAccount;")), S_OK);
    // The missing table makes the count fail, and an unknown count has to be treated like a
    // reference, with a reason of its own. This comes last because the vouchers are gone from here
    // on.
    EXPECT_FALSE(heading->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("无法确认是否被系统引用，建议使用禁用"));
}

TEST_F(AccountHeadingRegisterTest, StoredOrderReadsBackAsItWasStored)
{
    struct Case {
        bool income;
    };
    // Both directions are run because their lists are sorted in opposite ways: income descending
    // and expense ascending by the stored Frequency.
    for (const Case c : {Case{true}, Case{false}}) {
        std::shared_ptr<TTavDBPathFolder> manager;
        if (c.income)
            manager = Income();
        else
            manager = Expense();
        auto folder = NewFolder(*manager, QStringLiteral("排序"));
        ASSERT_TRUE(folder);
        NewFolder(*folder, QStringLiteral("子夹"));
        for (const char* name : {"A", "B", "C"})
            Store(*folder, QString::fromLatin1(name));
        const QString word = c.income ? QStringLiteral("收入 - ") : QStringLiteral("支出 - ");
        // The grid shows them in the order the user arranged (here reversed).
        ASSERT_EQ(folder->RefreshAndNotify(), S_OK);
        // The rows start as 子夹, A, B, C. Exchanging positions 1 and 3 turns the headings round and
        // leaves the folder in front.
        auto rows = folder->GetCellSet()->GetRows();
        ASSERT_EQ(rows->Count(), 4);
        rows->Exchange(1, 3);  // 子夹, C, B, A
        ASSERT_EQ(folder->SaveOrder(), S_OK);
        // Looks for the name within this folder only, because both passes of the loop store
        // headings called A, B and C, the income ones first.
        auto frequency = [&](const char* name) {
            return conn->QueryValue(QStringLiteral("select Frequency from EAccountHeading where HeadingName='%1' and PathIID=%2")
                                        .arg(QLatin1String(name), conn->GuidToSql(folder->GetIID())))
                .toInt();
        };
        // The sub-folder counts as a position; a descending list is written reversed.
        EXPECT_EQ(frequency("C"), c.income ? 2 : 1);
        EXPECT_EQ(frequency("A"), c.income ? 0 : 3);
        EXPECT_EQ(Captions(*folder), (QStringList{QStringLiteral("子夹"), word + "C", word + "B", word + "A"}));
        EXPECT_TRUE(MenuTexts(folder.get(), InterfaceId::Of<ICellView>()).contains(QStringLiteral("保存当前目录顺序(&Q)")));

        // A row the data base refuses keeps its position, the others are
        // written, and the run answers the failure.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TRIGGER NoOrder BEFORE UPDATE OF Frequency ON EAccountHeading "
                                                        "WHEN OLD.HeadingName='B' BEGIN SELECT RAISE(ABORT,'refused'); END;")),
                  S_OK);
        // Reads the stored order back, now 子夹, C, B, A, so that the exchange below leads to A, B,
        // C.
        ASSERT_EQ(folder->RefreshAndNotify(), S_OK);
        rows = folder->GetCellSet()->GetRows();
        ASSERT_EQ(rows->Count(), 4);
        rows->Exchange(1, 3);  // 子夹, A, B, C
        const int storedB = frequency("B");
        // The trigger refuses the row of B only. The run has to go on to the rows after it and
        // still report the failure at the end.
        EXPECT_EQ(folder->SaveOrder(), E_FAIL);
        EXPECT_EQ(frequency("B"), storedB);
        // A now stands at 1 and C at 3, which gives 2 and 0 for income and 1 and 3 for expense.
        // Both rows were written although B between them was refused.
        EXPECT_EQ(frequency("A"), c.income ? 2 : 1);
        EXPECT_EQ(frequency("C"), c.income ? 0 : 3);
        // The second pass creates a trigger of the same name, which would fail if this one were
        // still there.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("DROP TRIGGER NoOrder;")), S_OK);
    }

    // A user without operation 3 of the right stores nothing.
    AddUser(QStringLiteral("Clerk"), TavRegisters::AccountHeadings, 1 | 2 | 4);
    // The rights are bits, operation n being 1 << n. 1|2|4 gives the clerk operations 0 to 2, and
    // operation 3 would be 8.
    ASSERT_TRUE(LogIn(QStringLiteral("Clerk"), QStringLiteral("pw")));
    auto income = Income();
    ASSERT_TRUE(income);
    // Joins the Frequency of the whole table into one text, so a change in either tree shows in a
    // single comparison.
    const QString before = conn->QueryValue(QStringLiteral("select group_concat(Frequency) from EAccountHeading")).toString();
    messages.clear();
    ASSERT_EQ(income->RefreshAndNotify(), S_OK);
    // Gives the command a changed order to store; with the order unchanged, equal values
    // afterwards would say nothing about the refusal.
    income->GetCellSet()->GetRows()->Exchange(0, 1);
    EXPECT_EQ(income->SaveOrder(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("用户 Clerk 没有权限进行 设置数据默认顺序 操作,操作取消!\r\n\r\n请联系管理员调整权限或以其他用户登陆。")));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select group_concat(Frequency) from EAccountHeading")).toString(), before);
}

TEST_F(AccountHeadingRegisterTest, DraggedHeadingsMoveOnlyIntoFoldersOfTheirDirection)
{
    auto income = Income();
    auto expense = Expense();
    auto target = std::dynamic_pointer_cast<TIncomeHeadingFolder>(NewFolder(*income, QStringLiteral("目标")));
    ASSERT_TRUE(target);
    auto a = Store(*income, QStringLiteral("甲"));
    auto x = Store(*expense, QStringLiteral("乙"));
    ASSERT_EQ(income->RefreshAndNotify(), S_OK);
    ASSERT_EQ(expense->RefreshAndNotify(), S_OK);
    ASSERT_EQ(target->RefreshAndNotify(), S_OK);
    // The rows as the two lists hold them. Their identity is that of a and x, but the drag has to
    // change the objects on screen.
    Ref<IInterface> shownA, shownX;
    ASSERT_EQ(query<IFilterAble>(income)->FindByIIDNoSync(a->GetIID(), shownA), S_OK);
    ASSERT_EQ(query<IFilterAble>(expense)->FindByIIDNoSync(x->GetIID(), shownX), S_OK);

    // The drag data of the two rows, as the grid makes it.
    auto picked = std::make_shared<TInterfaceList>();
    // One income and one expense heading in the same drag. The income one comes first, and the
    // first row decides whether the target accepts the drag at all.
    picked->Add(shownA);
    picked->Add(shownX);
    auto range = query<ICellSet>(CreateSelectedRange(picked.get(), income->GetCellSet()));
    ASSERT_TRUE(range);
    TCellsetDataObject data(range);
    // Accepted although the second row does not fit. CanDrop gives only a general answer; Drop
    // sorts out row by row what may move.
    EXPECT_EQ(target->CanDrop(&data), DropEffect::Move);
    // Starts as None, so the Move seen afterwards was set by Drop.
    int effect = DropEffect::None;
    ASSERT_EQ(target->Drop(&data, effect), S_OK);
    EXPECT_EQ(effect, DropEffect::Move);
    // Reads the folder from the table, where the move has to be stored, and not from the dragged
    // objects.
    auto pathOf = [&](const QUuid& id) {
        return StringToGUIDOrNull(conn->QueryValue(QStringLiteral("select PathIID from EAccountHeading where IID=%1").arg(conn->GuidToSql(id))).toString());
    };
    EXPECT_EQ(pathOf(a->GetIID()), target->GetIID());
    // The expense heading stays where it was, and its presence does not stop the other one from
    // moving.
    EXPECT_EQ(pathOf(x->GetIID()), TavRegisters::ChargeHeadings);
    // The moved row left the income manager's table and shows in the target's.
    EXPECT_LT(IndexOfIID(a->GetIID(), income->GetCellSet()->GetRows().get()), 0);
    // Nothing is refreshed between the drop and these checks, so Drop itself has to update both
    // tables. A negative index means that the row is not there.
    EXPECT_GE(IndexOfIID(a->GetIID(), target->GetCellSet()->GetRows().get()), 0);
    EXPECT_GE(IndexOfIID(x->GetIID(), expense->GetCellSet()->GetRows().get()), 0);
    // The dragged object itself now names the new folder, so later commands on it work with the
    // right parent.
    EXPECT_EQ(std::dynamic_pointer_cast<TAccountHeadingElement>(shownA)->GetFolder()->GetIID(), target->GetIID());

    // A drag whose first row is no heading is refused.
    auto folderFirst = std::make_shared<TInterfaceList>();
    // A folder in front and a heading behind it. The expense tree would take the heading alone, so
    // the refusal comes from the first row.
    folderFirst->Add(RefOf(static_cast<IPathFolder*>(target.get())));
    folderFirst->Add(shownX);
    TCellsetDataObject folders(query<ICellSet>(CreateSelectedRange(folderFirst.get(), income->GetCellSet())));
    EXPECT_EQ(expense->CanDrop(&folders), DropEffect::None);
    // Only headings of the target's direction move.
    EXPECT_EQ(expense->MoveHere({shownA}), S_FALSE);
    // The refused move into the expense tree left the heading in the folder where the drop had put
    // it.
    EXPECT_EQ(pathOf(a->GetIID()), target->GetIID());
}

TEST_F(AccountHeadingRegisterTest, PathsResolveThroughTheManagers)
{
    auto income = Income();
    auto folderElement = std::dynamic_pointer_cast<TIncomeHeadingFolder>(NewFolder(*income, QStringLiteral("路径")));
    ASSERT_TRUE(folderElement);
    auto heading = Store(*folderElement, QStringLiteral("利息"));
    struct Case {
        QString path;
        QUuid expected;
    };
    // The underscore is needed because register is a reserved word in C++.
    const QString register_ = GUIDToString(TavRegisters::AccountHeadings);
    // Capital ITEMS and a GUID in small letters have to work like the usual spelling. The last two
    // paths, one with no GUID and one with an unknown GUID, have to find nothing, which is
    // expected as a null identity.
    const Case cases[] = {
        {heading->GetHref(), heading->GetIID()},
        {register_ + QStringLiteral(".ITEMS[") + GUIDToString(heading->GetIID()).toLower() + "]", heading->GetIID()},
        {folderElement->GetHref(), folderElement->GetIID()},
        {register_ + QStringLiteral(".folders[") + GUIDToString(TavRegisters::ChargeHeadings) + "]", TavRegisters::ChargeHeadings},
        {GUIDToString(TavRegisters::IncomeHeadings) + QStringLiteral(".items[not a guid]"), QUuid()},
        {register_ + QStringLiteral(".items[") + GUIDToString(NewGUID()) + "]", QUuid()},
    };
    // Taken before the first path is resolved, so a later tick can only come from the loop.
    // Equality is allowed because the loop may finish within one tick.
    const std::int64_t before = GetTickCount64();
    for (const Case& c : cases) {
        Ref<IInterface> found;
        book->GetSyntax(c.path, found);
        auto unique = query<IUniqueObject>(found);
        // A path that leads nowhere leaves found empty. It is then compared as a null QUuid, so
        // hits and misses share one check.
        EXPECT_EQ(unique ? unique->GetIID() : QUuid(), c.expected) << U(c.path);
    }
    // The income folder took the paths that name it, and says when.
    EXPECT_GE(income->GetLastResolveTick(), before);
    EXPECT_EQ(income->GetLastAccess(), income->GetLastResolveTick());
    // The look-up of a heading gives one object for the login.
    auto first = book->GetAccountHeading(heading->GetIID());
    ASSERT_TRUE(first);
    // The pointers are compared, not the contents. Two objects for one heading could hold
    // different states after an edit.
    EXPECT_EQ(first, book->GetAccountHeading(heading->GetIID()));
    EXPECT_TRUE(first->GetDirection());
    EXPECT_EQ(book->FindAccountHeadingByName(QStringLiteral("利息")), first);
    // The heading's folder path starts at the tree's root.
    auto element = std::dynamic_pointer_cast<TAccountHeadingElement>(first);
    // Leads from the tree's caption to the folder and leaves out the heading's own name.
    EXPECT_EQ(element->GetPathText(), QStringLiteral("收入科目\\路径"));
    EXPECT_EQ(element->GetHrefHtml(), QStringLiteral("<A title=\"利息\r\n\" href=\"zuride:%1\">收入 - 利息</A>").arg(heading->GetHref()));
}

TEST_F(AccountHeadingRegisterTest, UserWithoutTheRightGetsTheRefusalAndNothingChanges)
{
    // Stored before the clerk logs in, and only its identity is used afterwards. The object the
    // clerk works with is fetched again from the clerk's own manager.
    auto heading = Store(*Income(), QStringLiteral("保留"));
    AddUser(QStringLiteral("Clerk"), TavRegisters::AccountHeadings, 1 | 2);  // 查阅, 新建
    ASSERT_TRUE(LogIn(QStringLiteral("Clerk"), QStringLiteral("pw")));
    auto income = Income();
    ASSERT_TRUE(income);
    Ref<IInterface> found;
    ASSERT_EQ(query<IFilterAble>(income)->FindByIID(heading->GetIID(), nullptr, found), S_OK);
    struct Case {
        QString operation;
        std::function<int()> run;
    };
    // Each command is paired with the operation its refusal has to name. The calls are run later,
    // in the loop, after the messages were cleared.
    const Case cases[] = {
        {QStringLiteral("编辑 禁用"), [&] { return query<IHideAble>(found)->Hide(); }},
        {QStringLiteral("编辑"), [&] { return query<IEditable>(found)->Edit(); }},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_EQ(c.run(), S_FALSE) << U(c.operation);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(U(messages[0].text), U(QStringLiteral("用户 Clerk 没有权限进行 %1 操作,操作取消!\r\n\r\n请联系管理员调整权限或以其他用户登陆。").arg(c.operation)));
        EXPECT_EQ(messages[0].flags, MsgBox::IconInformation);
    }
    // Also holds when the query answers nothing, as the heading is not disabled and there is
    // nothing to enable.
    EXPECT_TRUE(std::dynamic_pointer_cast<TNoPowerBaseElementOP>(query<IDisHideAble>(RefOf(found.get()))) == nullptr);
    // The interface is still answered, but by an object that refuses. That is why Hide() above
    // could be called without a null check and ended in a message.
    EXPECT_TRUE(std::dynamic_pointer_cast<TNoPowerBaseElementOP>(query<IHideAble>(found)) != nullptr);
    QString reason;
    EXPECT_FALSE(query<IDelAble>(found)->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("没有权限进行删除操作"));
    // Called although CanDelete already said no: the delete has to check the right itself and may
    // not rely on the caller having asked.
    EXPECT_EQ(query<IDelAble>(found)->Delete(true), S_FALSE);
    EXPECT_EQ(Status(heading->GetIID()), 0);
    EXPECT_EQ(CountRows(QStringLiteral("EAccountHeading where HeadingName='保留'")), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<TAccountHeadingElement>(found)->GetStatus(), 0);

    // A user who holds operation 2 ("编辑(禁启用)") of the register may.
    AddUser(QStringLiteral("Other"), TavRegisters::AccountHeadings, 1 | 4);
    // 1|4 grants operations 0 and 2 but not 1, so editing does not depend on the right to create.
    ASSERT_TRUE(LogIn(QStringLiteral("Other"), QStringLiteral("pw")));
    auto granted = std::dynamic_pointer_cast<TAccountHeadingElement>(book->GetAccountHeading(heading->GetIID()));
    ASSERT_TRUE(granted);
    EXPECT_TRUE(std::dynamic_pointer_cast<TNoPowerBaseElementOP>(query<IHideAble>(granted)) == nullptr);
    // The same call on the same heading that the clerk was refused, so only the right makes the
    // difference.
    EXPECT_EQ(query<IHideAble>(granted)->Hide(), S_OK);
    EXPECT_EQ(Status(heading->GetIID()), -1);
}

TEST_F(AccountHeadingRegisterTest, SecondProgramsSaveOfAChangedHeadingIsRefused)
{
    auto heading = Store(*Income(), QStringLiteral("原名"));
    ASSERT_TRUE(heading);
    // A second program on the same book file.
    QString error;
    // A connection of its own to the same file, with its own book object and login, so the two
    // sides share nothing but the stored rows.
    auto conn2 = TSqliteBookCreator::OpenBook(dir.filePath(QStringLiteral("registers.tav")), &error);
    ASSERT_TRUE(conn2) << U(error);
    auto book2 = std::make_shared<TTavAccountBookElement>();
    book2->SetDataConn(conn2);
    Ref<IAccountElement> account;
    ASSERT_EQ(book2->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account), S_OK);
    book2->Login(account, nullptr);
    // Read before the first program changes the heading. This copy is therefore out of date when
    // it is saved further down.
    auto other = std::dynamic_pointer_cast<TAccountHeadingElement>(book2->GetAccountHeading(heading->GetIID()));
    ASSERT_TRUE(other);

    // Lets a few milliseconds pass between the second program's reading of the heading and the
    // first program's next save.
    QTest::qWait(5);
    heading->SetName(QStringLiteral("甲改"));
    ASSERT_EQ(heading->Save(), S_OK);
    other->SetName(QStringLiteral("乙改"));
    messages.clear();
    EXPECT_EQ(other->Save(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    // The message still carries the name typed here, 乙改, while the record holds 甲改 afterwards. The
    // text therefore has to be made before the record is read again.
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该基本信息收入 - 乙改已被其它操作员更改\r\n操作已被中止!")));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select HeadingName from EAccountHeading where IID=%1").arg(conn->GuidToSql(heading->GetIID()))).toString(),
              QStringLiteral("甲改"));
    // The refused record was read again: saving now is allowed.
    EXPECT_EQ(other->GetName(), QStringLiteral("甲改"));
    // Reading the record again replaced the typed name, so it has to be set once more before the
    // second attempt.
    other->SetName(QStringLiteral("乙改"));
    EXPECT_EQ(other->Save(), S_OK);
    // Saving one's own change twice is no conflict.
    other->SetComments(QStringLiteral("再存"));
    // Works only if the save before it also brought the record up to date with its row; otherwise
    // the record would take its own change for that of another program.
    EXPECT_EQ(other->Save(), S_OK);
    // The book is unloaded while its connection is still open, and only then is the connection
    // closed.
    book2->UnLoad();
    conn2->Disconnect();
}

TEST_F(AccountHeadingRegisterTest, AHeadingIsEditedThroughTheDialogFromItsMenu)
{
    auto expense = Expense();
    auto heading = Store(*expense, QStringLiteral("旧名"), QStringLiteral("00007"));
    ASSERT_TRUE(heading);
    WhenDialogShown<TFmAccountHeading>([](TFmAccountHeading* form) {
        // Editing offers no "continue"; the direction stays as it was made.
        EXPECT_FALSE(form->cbContinue->isVisible());
        EXPECT_EQ(form->EHeadingName->text(), QStringLiteral("旧名"));
        EXPECT_TRUE(form->EAccountHeadType->isReadOnly());
        form->EHeadingName->setText(QStringLiteral("新名"));
        form->EComments->setPlainText(QStringLiteral("改过"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    // The dialog opens and closes within this call, so the result can be checked on the next line.
    Trigger(heading.get(), InterfaceId::Of<IHtmlAble>(), QStringLiteral("编辑(&E)"));
    EXPECT_EQ(heading->GetCaption(), QStringLiteral("支出 - 新名"));
    // Joins the three columns to check them in one query. The 0 at the end shows that the heading
    // stayed an expense.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select HeadingName || '|' || Comments || '|' || Direction from EAccountHeading where IID=%1")
                                   .arg(conn->GuidToSql(heading->GetIID())))
                  .toString(),
              QStringLiteral("新名|改过|0"));

    // A cancelled dialog stores nothing.
    WhenDialogShown<TFmAccountHeading>([](TFmAccountHeading* form) {
        form->EHeadingName->setText(QStringLiteral("不要"));
        QTest::mouseClick(form->BtCancel, Qt::LeftButton);
    });
    // The command reports the cancelled dialog as E_FAIL, and the text typed into the box must not
    // have reached the object.
    EXPECT_EQ(query<IEditable>(heading)->Edit(), E_FAIL);
    EXPECT_EQ(heading->GetName(), QStringLiteral("新名"));

    // A deleted heading cannot be edited.
    answer = MsgBox::IdYes;
    ASSERT_EQ(heading->Delete(false), S_OK);
    EXPECT_EQ(heading->GetStatus(), -2);
    // After the delete the query no longer offers the edit interface, so menus and callers that go
    // through it cannot start one.
    EXPECT_FALSE(query<IEditable>(heading));
    messages.clear();
    // Reaches the operation without the query. It has to check the status itself and say why it
    // refuses, since an object deleted elsewhere may still be held by someone.
    EXPECT_EQ(heading->GetOP().Edit(), E_FAIL);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该基本信息支出 - 新名已经作废,不能编辑"));
    EXPECT_EQ(messages[0].flags, MsgBox::IconWarning);
}

TEST_F(AccountHeadingRegisterTest, AnOlderBookGetsTheRegistersWhenItIsBroughtUpToDate)
{
    // The book as the program before the registers left it: what the schema files from the registers' file on
    // create is dropped again.
    QString drops;
    // Group 1 is the kind and group 2 the name: "CREATE TABLE IF NOT EXISTS EAccountHeading" gives
    // TABLE and EAccountHeading. Indexes and triggers need no pattern, since SQLite drops them
    // with their table.
    static const QRegularExpression created(
        QStringLiteral(R"(CREATE\s+(TABLE|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& path : TSqliteBookCreator::SchemaFiles()) {
        if (TSqliteBookCreator::FileNumber(path) < 3)
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << U(path);
        // Each drop is put in front of the earlier ones, so the objects go in the reverse order of
        // their creation and a view goes before the table it was made after. IF EXISTS lets a name
        // that is already gone pass.
        for (const auto& m : created.globalMatch(QString::fromUtf8(file.readAll())))
            drops.prepend(QStringLiteral("DROP %1 IF EXISTS %2;").arg(m.captured(1).toUpper(), m.captured(2)));
    }
    // The version is set back along with the drops. Were it left as it is, the upgrade would take
    // the book for a current one and create nothing.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(drops + QStringLiteral("update DbValue set StrValue='2' where FdName='SchemaVersion';")),
              S_OK) << U(conn->GetLastError());
    ASSERT_EQ(TSqliteBookCreator::SchemaVersion(*conn), 2);
    QString error;
    ASSERT_EQ(TSqliteBookCreator::Upgrade(*conn, &error), S_OK) << U(error);
    EXPECT_EQ(TSqliteBookCreator::SchemaVersion(*conn), TSqliteBookCreator::CurrentSchemaVersion());
    // The table was dropped above, so these four rows were filled in again by the upgrade and are
    // not left over from the first creation.
    EXPECT_EQ(CountRows(QStringLiteral("EAccountHeading where Internal=1")), 4);
    EXPECT_EQ(CountRows(QStringLiteral("EPriceHeading")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("V_CommJournalAccount")), 0);

    // The built-in headings keep the two hold flags of the register.
    auto heading = std::dynamic_pointer_cast<TAccountHeadingElement>(book->GetAccountHeading(kBuiltInExpense));
    ASSERT_TRUE(heading);
    auto hold = query<IHoldMenuAble>(heading);
    ASSERT_TRUE(hold);
    // Two flags with the indexes 0 and 1, of which the second has to be on by default.
    EXPECT_EQ(hold->GetHoldCount(), 2);
    EXPECT_EQ(hold->GetHoldCaption(0), QStringLiteral("自动编号"));
    EXPECT_EQ(hold->GetHoldCaption(1), QStringLiteral("保持报价方式"));
    EXPECT_TRUE(hold->GetHoldDefault(1));
    EXPECT_TRUE(heading->GetHoldContextMenu());
}

TEST_F(AccountHeadingRegisterTest, ARecordWithAnIIDButNoRowIsInsertedWhenSaved)
{
    auto heading = std::dynamic_pointer_cast<TAccountHeadingElement>(Expense()->CreateNewRecord());
    ASSERT_TRUE(heading);
    // A new record offers no action until it is stored.
    EXPECT_EQ(heading->GetAllowedActions(), 0);
    // A record without a row answers no edit interface at all, which agrees with the empty set of
    // actions.
    EXPECT_FALSE(query<IEditable>(heading));
    const QUuid id = NewGUID();
    // Save may not conclude from a set identity that the row exists. An update would touch no row
    // here and the heading would be lost, so the record has to be inserted.
    heading->SetIID(id);
    heading->SetName(QStringLiteral("预置"));
    ASSERT_EQ(heading->Save(), S_OK);
    // Nothing in the test sets the direction: 0 comes from the expense manager that made the
    // record.
    EXPECT_EQ(CountRows(QStringLiteral("EAccountHeading where IID='%1' and Direction=0").arg(GUIDToString(id))), 1);
    // The stored row's times became the record's.
    EXPECT_TRUE(heading->Prem().EstablishTime.isValid());
    QString reason;
    for (int code : {BaseCheck::Action1, BaseCheck::Action3, 7})
        EXPECT_TRUE(heading->CanDoAction(code, reason)) << code;
    // A copy keeps the identity, the common columns and the book.
    auto copy = std::make_shared<TAdvAccountHeadingElement>();
    // Assign copies from the object it is called on into its argument, so copy is the one that is
    // filled.
    heading->Assign(*copy);
    EXPECT_EQ(copy->GetIID(), id);
    EXPECT_EQ(copy->Prem().PathIID, TavRegisters::ChargeHeadings);
    EXPECT_EQ(copy->GetAccountBook(), heading->GetAccountBook());
}

TEST_F(AccountHeadingRegisterTest, TreeViewsFollowNewRenamedAndDeletedFolders)
{
    auto income = Income();
    // The tree holds its elements by interface, and the look-ups further down pass folders in the
    // same way, as IPathFolder.
    const Ref<IInterface> root = RefOf(static_cast<IPathFolder*>(income.get()));
    TFolderView tree;
    QMenu treeMenu;
    tree.SetContextMenu(&treeMenu);
    tree.resize(320, 480);
    tree.SetRoot(root);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree, kAnswerWaitMs));
    QTreeWidgetItem* top = tree.topLevelItem(0);
    ASSERT_TRUE(top);
    // The child folders are read first, so that the count below is that of the real nodes and a
    // difference of one comes from the new folder.
    tree.ReadChildFolders(top);
    tree.expandItem(top);
    const int before = top->childCount();

    // A new folder gets its node under the folder's node; its name shows as typed.
    WhenDialogShown<QInputDialog>([](QInputDialog* box) {
        box->setTextValue(QStringLiteral("树<b>夹'%_"));
        box->accept();
    });
    // The input box belongs to the menu command, so its handler is registered before the entry is
    // chosen.
    ASSERT_TRUE(ChooseInTreeMenu(tree, top, QStringLiteral("新建 文件夹 (&F)")));
    ASSERT_EQ(top->childCount(), before + 1);
    // The new node is the last child: with the old count as index it is the one just added.
    QTreeWidgetItem* node = top->child(before);
    EXPECT_EQ(U(node->text(0)), U(QStringLiteral("树<b>夹'%_")));
    auto made = std::dynamic_pointer_cast<TTavDBPathFolder>(TFolderView::ElementOf(node));
    ASSERT_TRUE(made);
    // The way back from the folder has to lead to the same node, since renaming and deleting find
    // the node to change by its folder.
    EXPECT_EQ(tree.FindNode(RefOf(static_cast<IPathFolder*>(made.get()))), node);
    // A folder made again under a parent that has its node is not shown twice.
    EXPECT_FALSE(tree.AddChildNode(root, RefOf(static_cast<IPathFolder*>(made.get()))));
    EXPECT_EQ(top->childCount(), before + 1);

    // Renaming changes the node's text.
    WhenDialogShown<QInputDialog>([](QInputDialog* box) {
        box->setTextValue(QStringLiteral("改名"));
        box->accept();
    });
    ASSERT_TRUE(ChooseInTreeMenu(tree, node, QStringLiteral("重命名(&R)")));
    EXPECT_EQ(U(node->text(0)), U(QStringLiteral("改名")));

    // A delete that is not confirmed keeps the node; a confirmed one takes it away.
    answer = MsgBox::IdNo;
    // The entry is found and chosen in either case; only the answer to the question decides
    // whether the node goes.
    ASSERT_TRUE(ChooseInTreeMenu(tree, node, QStringLiteral("删除(&D)")));
    EXPECT_EQ(top->childCount(), before + 1);
    answer = MsgBox::IdYes;
    ASSERT_TRUE(ChooseInTreeMenu(tree, node, QStringLiteral("删除(&D)")));
    EXPECT_EQ(top->childCount(), before);
    // made still keeps the folder object alive, so the look-up is done with a valid reference and
    // finds nothing because the node is gone. The node pointer itself is not used again after the
    // delete.
    EXPECT_FALSE(tree.FindNode(RefOf(static_cast<IPathFolder*>(made.get()))));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(1) from E_Folder where IID=") + conn->GuidToSql(made->GetIID())).toInt(), 0);
}
