/*
 * Checks what a program remembers between runs: machine options, the list of account book locators
 * with their shortcuts, and the options of one user. Values are written through an option object
 * and read back through it, through the program, or from the ini file and settings key underneath,
 * so the stored names are checked as well as the values. Variables passed by reference are preset
 * to recognisable values, which shows whether a read that finds nothing keeps the caller's value
 * or clears it. The steps within a test build on each other, so their order matters.
 */
#include <QFile>
#include <QMenu>

#include "core/AccountBookShortCut.h"
#include "core/Option.h"
#include "core/ProgramOption.h"
#include "core/SettingsStore.h"
#include "support/ProgramFixture.h"

using OptionsTest = ProgramFixture;

TEST_F(OptionsTest, MachineOptionsDefaultsAndRoundTrips)
{
    auto option = program->GetOption();
    bool max = false;
    QRect rect(1, 2, 3, 4);
    EXPECT_EQ(option->GetLoginUserName(), QStringLiteral("Administrator"));
    EXPECT_TRUE(option->GetDefaultUNC().isEmpty());
    // Nothing is stored yet: the read reports false and must leave rect as it was.
    EXPECT_FALSE(option->ReadMainFormPosition(max, rect));
    EXPECT_EQ(rect, QRect(1, 2, 3, 4));
    EXPECT_EQ(option->GetUpdateServer(), TOrvikProgOption::DefaultUpdateServer);

    option->SetLoginUserName(QStringLiteral("张三"));
    option->SetUpdateServer(QStringLiteral("upd.example"));
    EXPECT_EQ(option->GetLoginUserName(), QStringLiteral("张三"));
    // The program reads the last user name from the same place that the option writes it to.
    EXPECT_EQ(program->ReadLastUserName(), QStringLiteral("张三"));
    EXPECT_EQ(option->GetUpdateServer(), QStringLiteral("upd.example"));

    int width = 0;
    bool hidden = false;
    EXPECT_TRUE(option->WriteTaskBar(200, true));
    EXPECT_TRUE(option->ReadTaskBar(width, hidden));
    EXPECT_EQ(width, 200);
    EXPECT_TRUE(hidden);

    // A hand-written section with only Left reads the other defaults.
    {
        // The ini object lives in its own block, so it is gone before the option reads the file.
        TIniFile ini(program->GetDataPath() + QStringLiteral("/option.Ini"));
        ini.WriteInteger(QStringLiteral("FmMainPostion"), QStringLiteral("Left"), 10);
    }
    // One stored value is enough for the position to count as found.
    EXPECT_TRUE(option->ReadMainFormPosition(max, rect));
    EXPECT_TRUE(max);
    int l, t, r, b;
    // The stored numbers are edges, not sizes, so the edges of rect are compared: Left 10 from the
    // file, then 0, 800 and 480 as defaults.
    rect.getCoords(&l, &t, &r, &b);
    EXPECT_EQ(QList<int>({l, t, r, b}), QList<int>({10, 0, 800, 480}));
}

TEST_F(OptionsTest, LocatorsWithSlashesKeepTheirKeys)
{
    auto option = program->GetOption();
    // The locators contain '/' and '\\', which also separate levels in key paths. Each must remain
    // one entry instead of being split into nested keys.
    const QStringList locators = {QStringLiteral("LITE:/home/u/books/a.db"), QStringLiteral("SRV:srv1,1433|db"),
                                  QStringLiteral("JET4:C:\\data\\b.mdb")};
    for (const auto& l : locators)
        option->WriteUNC({l, QStringLiteral("账套 ") + l.left(4)});
    const QString list = option->GetUNCList();
    // Every entry ends with a line break, the last one too, so three locators give three breaks.
    EXPECT_EQ(list.count(QStringLiteral("\r\n")), 3);
    EXPECT_TRUE(list.endsWith(QStringLiteral("\r\n")));
    for (const auto& l : locators) {
        EXPECT_TRUE(list.split(QStringLiteral("\r\n")).contains(l)) << l.toStdString();
        TUNCINFO entry;
        option->ReadUNC(l, entry);
        EXPECT_EQ(entry.Text, QStringLiteral("账套 ") + l.left(4));
    }
    // Removing an unknown locator is harmless and leaves the list unchanged.
    option->DeleteUNC(QStringLiteral("SRV:missing"));
    EXPECT_EQ(option->GetUNCList(), list);
    option->DeleteUNC(locators[0]);
    EXPECT_FALSE(option->GetUNCList().contains(locators[0]));
}

TEST_F(OptionsTest, RecentBooksAreListedMadeDefaultTestedAndRemoved)
{
    auto option = program->GetOption();
    option->WriteUNC({QStringLiteral("SRV:s1|db"), QStringLiteral("一号账套")});
    option->WriteUNC({QStringLiteral("LITE:/x/y.db"), QStringLiteral("二号账套")});
    auto list = program->GetRecentAccountBooks();
    ASSERT_EQ(list->Count(), 2);
    auto books = ItemsOf<TAccountBookElementShortCut>(list.get());
    ASSERT_EQ(books.size(), 2);
    // The order of the recent books is not relied on; the two are told apart by locator.
    auto first = books[0]->Locator == u"SRV:s1|db" ? books[0] : books[1];
    auto second = first == books[0] ? books[1] : books[0];
    EXPECT_EQ(first->GetValue(0).toString(), QStringLiteral("一号账套"));
    EXPECT_EQ(first->GetValue(1).toString(), QStringLiteral("SRV:s1|db"));
    EXPECT_EQ(first->GetColumnCaption(0), QStringLiteral("帐套名称"));
    EXPECT_EQ(first->GetTypeIID(), TAccountBookElementShortCut::TypeIID);

    QMenu menu;
    EXPECT_EQ(first->AddMenuItems(menu, InterfaceId::Of<IPriorityListItem>(), 0, 0), S_OK);
    // Action 0 makes the book the default after a question, 2 is the separator and 3 removes the
    // book.
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_TRUE(menu.actions()[2]->isSeparator());

    // The answer must be set before the action runs, because the box is answered during trigger().
    // Cancelling leaves the state at 0.
    answer = MsgBox::IdCancel;
    menu.actions()[0]->trigger();
    EXPECT_EQ(first->GetState(), 0);
    EXPECT_EQ(messages.last().flags, 33);
    answer = MsgBox::IdOK;
    first->SetAsDefault();
    EXPECT_EQ(first->GetState(), 1);
    // State 1 marks the default book. Choosing the second book takes the mark from the first,
    // although nothing is called on the first.
    second->SetAsDefault();
    EXPECT_EQ(first->GetState(), 0);
    EXPECT_EQ(option->GetDefaultUNC(), QStringLiteral("LITE:/x/y.db"));

    // A failed open records status 1 under the book's own key, '/' kept inside it.
    EXPECT_EQ(second->GetTarget(), nullptr);
    EXPECT_EQ(second->LastVisitStats, 1);
    // The locator is passed as one element of the path list, not joined into a path text.
    TSettingsKey record(TSettingsRoot::LocalMachine, program->GetRegistryKey(), {QStringLiteral("AccountBook"), second->Locator});
    EXPECT_EQ(record.ReadInteger(QStringLiteral("LastVisitStats")), 1);
    EXPECT_EQ(record.ReadString(QStringLiteral("Caption")), QStringLiteral("二号账套"));

    // The answer is still OK from above, so the removal goes through. The shortcut object lives on
    // with a "deleted" caption and status 2, while a newly read list no longer has the book.
    menu.actions()[3]->trigger();
    EXPECT_EQ(first->GetValue(0).toString(), QStringLiteral("已删除"));
    EXPECT_EQ(first->LastVisitStats, 2);
    EXPECT_EQ(program->GetRecentAccountBooks()->Count(), 1);
}

TEST_F(OptionsTest, UserOptionsRoundTrip)
{
    // The key is given with a leading backslash here and without one further down; both forms must
    // lead to the same place.
    TOption option(QStringLiteral("\\") + program->GetRegistryKey());
    EXPECT_EQ(option.GetCurrentPageIndex(), 0);
    // The defaults differ: page 0, but -1 for the search page.
    EXPECT_EQ(option.GetCurrentSearchPageIndex(), -1);
    option.SetCurrentPageIndex(3);
    option.SetCurrentSearchPageIndex(2);
    EXPECT_EQ(option.GetCurrentPageIndex(), 3);
    EXPECT_EQ(option.GetCurrentSearchPageIndex(), 2);

    QString home = QStringLiteral("keep");
    // With no home page stored the caller's text is kept.
    option.GetHomePage(home);
    EXPECT_EQ(home, QStringLiteral("keep"));
    option.SetHomePage(QStringLiteral("Book\\Sales/List"));
    option.GetHomePage(home);
    EXPECT_EQ(home, QStringLiteral("Book\\Sales/List"));

    QString layout = QStringLiteral("mine");
    EXPECT_FALSE(option.ReadColumnOption(QStringLiteral("TDBCollection"), layout));
    EXPECT_EQ(layout, QStringLiteral("mine"));
    // The layout text contains a line break, which has to survive storing.
    option.WriteColumnOption(QStringLiteral("TDBCollection"), QStringLiteral("1\n2"));
    EXPECT_TRUE(option.ReadColumnOption(QStringLiteral("TDBCollection"), layout));
    EXPECT_EQ(layout, QStringLiteral("1\n2"));
    // Zero reports that the entry was deleted; the read after it fails again.
    EXPECT_EQ(option.DeleteColumnOption(QStringLiteral("TDBCollection")), 0);
    EXPECT_FALSE(option.ReadColumnOption(QStringLiteral("TDBCollection"), layout));

    int held = -1;
    EXPECT_FALSE(option.ReadHoldParam(QStringLiteral("menu/a"), held));
    option.WriteHoldParam(QStringLiteral("menu/a"), 5);
    EXPECT_TRUE(option.ReadHoldParam(QStringLiteral("menu/a"), held));
    EXPECT_EQ(held, 5);

    QString title = QStringLiteral("stale");
    option.ReadPrintTitle(QStringLiteral("Sale"), title);
    // Unlike the home page, a missing print title clears the caller's text.
    EXPECT_TRUE(title.isEmpty());
    option.WritePrintTitle(QStringLiteral("Sale"), QStringLiteral("销售单"));
    option.ReadPrintTitle(QStringLiteral("Sale"), title);
    EXPECT_EQ(title, QStringLiteral("销售单"));

    TMarginsMM margins{1, 2, 3, 4};
    EXPECT_FALSE(option.ReadPrintMargins(margins));
    // Two of the four margins are written directly under the key. The read succeeds, takes 11 and
    // 12, and leaves Right and Bottom at the caller's 3 and 4.
    TSettingsKey key(TSettingsRoot::CurrentUser, program->GetRegistryKey() + QStringLiteral("\\PrintOption\\MarginMM"));
    key.WriteInteger(QStringLiteral("Left"), 11);
    key.WriteInteger(QStringLiteral("Top"), 12);
    EXPECT_TRUE(option.ReadPrintMargins(margins));
    EXPECT_EQ(margins.Left, 11);
    EXPECT_EQ(margins.Top, 12);
    EXPECT_EQ(margins.Right, 3);
    EXPECT_EQ(margins.Bottom, 4);
}
