// The user account dialog on a real product book, driven with clicks and
// keys: a user made through "new" of the user list with a password, a rights
// preset and a ticked right, then logging in with it; the refusals of OK with
// their balloons; editing a user restricted to sale places, which keeps the
// login name, the password and the range; two administrators on one book
// (an edit from an older copy refused, whatever the other changed; one name
// made twice stored once, the second form kept open to choose another, and
// the book itself holding a name to one user); an account deleted while its
// user logs in; and the pickers of link men and sale places while the book
// has no such register.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <utility>

#include "core/BalloonHint.h"
#include "core/Guid.h"
#include "core/MD5.h"
#include "grid/AdvDrawGrid.h"
#include "grid/CellSetRegistration.h"
#include "grid/ElementEdit.h"
#include "grid/ElmentListEdit.h"
#include "product/AdvTavAccountElement.h"
#include "product/AllMD5Account.h"
#include "product/FmTavAccount.h"
#include "product/ProductShell.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "product/TavKindRegistry.h"
#include "product/TavRegisterFolders.h"
#include "support/BeforeTheStore.h"
#include "support/OtherProgram.h"
#include "support/TypeText.h"
#include "support/ProductWindowFixture.h"
#include "support/WhenModal.h"
#include "support/FixtureWrites.h"

namespace {

class FmTavAccountTest : public ProductWindowFixture {
protected:
    Ref<TSqliteDataConn> conn;
    Ref<TTavAccountBookElement> book;
    Ref<TAllMD5Account> users;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        RegisterCellSetOperations();
        conn = CreateBook(QStringLiteral("users.tav"), QStringLiteral("本公司"));
        ASSERT_TRUE(conn);
        book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
        Ref<IAccountElement> admin;
        ASSERT_EQ(book->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), admin), S_OK);
        book->Login(admin, nullptr);
        users = std::make_shared<TAllMD5Account>();
        users->SetAccountBook(book);
    }
    void TearDown() override
    {
        users->SetAccountBook(nullptr);
        users.reset();
        book->Logout();
        book->UnLoad();
        book.reset();
        conn.reset();
        ProductWindowFixture::TearDown();
    }

    QUuid AddUser(const QString& name, int status, const QString& rangeXml = QString())
    {
        const QUuid id = NewGUID();
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("Audit"),
                      {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("NikeName"),
                       QStringLiteral("MD5PassWrd"), QStringLiteral("Status"), QStringLiteral("ARangeSet"),
                       QStringLiteral("ARangeXML"), QStringLiteral("AuthorityXML")},
                      {conn->GuidToSql(id), conn->QuotedStr(name), conn->QuotedStr(name),
                       conn->QuotedStr(MD5OfText(QStringLiteral("pw"))), conn->IntToSql(status),
                       conn->IntToSql(rangeXml.isEmpty() ? 0 : 8), conn->QuotedStr(rangeXml),
                       conn->QuotedStr(QStringLiteral("<__AuthorityElements></__AuthorityElements>"))})),
                  S_OK);
        return id;
    }
    QUuid AddSalePlace(const QString& name)
    {
        const QUuid id = NewGUID();
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values (%1,%2)")
                                             .arg(conn->GuidToSql(id), conn->QuotedStr(name))),
                  S_OK);
        return id;
    }
    QVariant Audit(const QString& column, const QUuid& user)
    {
        return conn->QueryValue(QStringLiteral("select %1 from Audit where IID=%2").arg(column, conn->GuidToSql(user)));
    }
    Ref<TTavAccountElement> User(const QUuid& id)
    {
        Ref<IInterface> found;
        EXPECT_EQ(users->GetElementByIID(id, found), S_OK);
        return std::dynamic_pointer_cast<TTavAccountElement>(found);
    }
    // A dialog showing a new user, as "new" of the user list opens it (not yet modal).
    std::shared_ptr<TFmTavAccount> NewUserDialog()
    {
        auto form = std::make_shared<TFmTavAccount>();
        EXPECT_EQ(form->ReadFrom(users->CreateNewElement()), S_OK);
        form->acNewModel->trigger();
        form->show();
        return form;
    }
    static void Type(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    static QPoint CheckPoint(TAdvDrawGrid* grid, int col, int row)
    {
        const QRect cell = grid->CellRect(col, row);
        return cell.topLeft() + QPoint(cell.height() / 2, cell.height() / 2);
    }
    static void SaveScreenshot(QWidget& widget, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        widget.grab().save(folder + QLatin1Char('/') + name);
    }
    TCtrBalloon* Balloon() { return program->Balloon(); }

    // Another administrator in a program of his own on the same book, with
    // the user list of that program.
    struct TOtherAdministrator {
        std::unique_ptr<TOtherProgram> program;
        Ref<TAllMD5Account> users = std::make_shared<TAllMD5Account>();
        ~TOtherAdministrator() { users->SetAccountBook(nullptr); }
        // His copy of a user, read now; null when it cannot be read.
        Ref<TTavAccountElement> User(const QUuid& id)
        {
            Ref<IInterface> found;
            return users->GetElementByIID(id, found) == S_OK ? std::dynamic_pointer_cast<TTavAccountElement>(found)
                                                             : nullptr;
        }
    };
    std::unique_ptr<TOtherAdministrator> OtherAdministrator()
    {
        auto other = std::make_unique<TOtherAdministrator>();
        other->program = TOtherProgram::Open(dir.filePath(QStringLiteral("users.tav")));
        EXPECT_TRUE(other->program->book);
        other->users->SetAccountBook(other->program->book);
        return other;
    }
    // The steps of the dialog: the last sale place of the list taken away
    // (Backspace at its end), the preset "超级管理员" chosen by keys.
    static void TakeTheLastSalePlace(TFmTavAccount& form)
    {
        form.ESalePlaceList->setFocus();
        form.ESalePlaceList->moveCursor(QTextCursor::End);
        QTest::keyClick(form.ESalePlaceList, Qt::Key_Backspace);
    }
    static void ChooseSuperAdministrator(TFmTavAccount& form)
    {
        form.ComboBoxEx1->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(form.ComboBoxEx1, Qt::Key_Up);
        EXPECT_EQ(form.ComboBoxEx1->currentText(), QStringLiteral("超级管理员"));
    }
};

}  // namespace

TEST_F(FmTavAccountTest, NewUserMadeInTheDialogLogsInWithItsPassword)
{
    auto newable = query<INewable>(users);
    ASSERT_TRUE(newable);
    QString rightsShown;
    bool ticked = false;
    WhenModal<TFmTavAccount>([&](TFmTavAccount* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("账户"));
        EXPECT_EQ(form->size(), QSize(702, 486));
        EXPECT_EQ(form->BtOK->text(), QStringLiteral("确定"));
        EXPECT_TRUE(form->cbContinue->isVisible());
        EXPECT_EQ(form->ComboBoxEx1->currentText(), QStringLiteral("自定义权限"));
        EXPECT_EQ(form->NbSalePlace->currentWidget(), form->PAll);
        Type(form->EUserName, QStringLiteral("O'Brien<b>"));
        Type(form->EPassWord, QStringLiteral("pw1"));
        Type(form->EPassWordConfim, QStringLiteral("pw1"));
        // The preset "销售管理" from the drop-down, by keys: every right of its
        // group, "查阅" of the registers its kinds' forms pick from, no other.
        form->ComboBoxEx1->setFocus();
        QTest::keyClick(form->ComboBoxEx1, Qt::Key_Up);
        EXPECT_EQ(form->ComboBoxEx1->currentText(), QStringLiteral("销售管理"));
        auto rows = query<IRowSet>(form->Rights());
        auto items = query<ICollection>(form->Rights())->GetItems();
        const QList<QUuid> picked = TavKindRegistry::FormPicksOfGroup(QStringLiteral("销售管理"));
        EXPECT_TRUE(picked.contains(TavRegisters::Customers));
        for (int i = 0; i < items->Count(); ++i) {
            auto right = query<IAuthorityELement>(items->Get(i));
            if (right->GetGroup() == QStringLiteral("销售管理"))
                EXPECT_NE(right->GetRights(), 0) << i;
            else
                EXPECT_EQ(right->GetRights(), picked.contains(right->GetIID()) ? 1 : 0) << i;
        }
        // One click on the first right's first operation ticks it.
        ASSERT_FALSE(rows->GetCellValue(1, 0).toBool());
        QTest::mouseClick(form->DrawGrid1->viewport(), Qt::LeftButton, {}, CheckPoint(form->DrawGrid1, 2, 1));
        ticked = rows->GetCellValue(1, 0).toBool();
        rightsShown = form->Rights()->GetXML();
        QApplication::processEvents();
        SaveScreenshot(*form, QStringLiteral("user-account-new.png"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    auto made = std::dynamic_pointer_cast<TTavAccountElement>(newable->CreateNew());
    ASSERT_TRUE(made);
    EXPECT_TRUE(ticked);
    const QUuid id = made->GetIID();
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(Audit(QStringLiteral("UserName"), id).toString(), QStringLiteral("O'Brien<b>"));
    EXPECT_EQ(Audit(QStringLiteral("NikeName"), id).toString(), QStringLiteral("O'Brien<b>"));
    EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), id).toString(), MD5OfText(QStringLiteral("pw1")));
    EXPECT_TRUE(Audit(QStringLiteral("PassWrd"), id).isNull());
    EXPECT_EQ(Audit(QStringLiteral("AuthorityXML"), id).toString(), rightsShown);
    EXPECT_EQ(Audit(QStringLiteral("ARangeSet"), id).toInt(), 0);
    // No link man: the null identity.
    EXPECT_TRUE(QUuid(Audit(QStringLiteral("LinkMan_IID"), id).toString()).isNull());

    // Read back, the user holds what was ticked and may log in with its password only.
    auto reread = User(id);
    ASSERT_TRUE(reread);
    EXPECT_TRUE(reread->IsAllSalePlace());
    EXPECT_TRUE(reread->CheckRight(QUuid(QStringLiteral("{871492D4-C25F-4384-9D0B-0E730D556BE5}")), 0));
    Ref<IAccountElement> account;
    EXPECT_NE(book->LoginUser(QStringLiteral("O'Brien<b>"), QStringLiteral("pw"), account), S_OK);
    ASSERT_EQ(book->LoginUser(QStringLiteral("O'Brien<b>"), QStringLiteral("pw1"), account), S_OK);
    EXPECT_EQ(account->GetIID(), id);
}

// The dialog can be made larger, the rights grid taking the room, and the
// grid holds the rights and no empty rows below them.
TEST_F(FmTavAccountTest, TheRightsGridGrowsWithTheDialogAndHoldsOnlyTheRights)
{
    auto form = NewUserDialog();
    QApplication::processEvents();
    const int rights = query<ICollection>(form->Rights())->GetItems()->Count();
    ASSERT_GE(rights, 50);
    TAdvDrawGrid* grid = form->DrawGrid1;
    EXPECT_EQ(grid->RowCount(), rights + 1) << "a caption row and one row a right";
    // Scrolled down with the keys to the last right: still no empty row.
    grid->setFocus();
    for (int i = 0; i < rights + 5; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(grid->RowCount(), rights + 1);
    EXPECT_EQ(grid->Row(), rights) << "the cursor stops at the last right";
    const QSize before = form->size();
    const QRect gridBefore = grid->geometry(), okBefore = form->BtOK->geometry();
    EXPECT_GE(form->maximumSize().width(), 2000) << "the dialog may be made larger";
    form->resize(before + QSize(200, 240));
    QApplication::processEvents();
    EXPECT_EQ(grid->height(), gridBefore.height() + 240);
    EXPECT_EQ(grid->width(), gridBefore.width() + 200);
    EXPECT_EQ(form->BtOK->geometry().topLeft(), okBefore.topLeft() + QPoint(200, 240));
    SaveScreenshot(*form, QStringLiteral("user-account-larger.png"));
    form->resize(before - QSize(100, 100));
    QApplication::processEvents();
    EXPECT_EQ(form->size(), before) << "never smaller than its design";
}

TEST_F(FmTavAccountTest, OkIsRefusedWithABalloonAtTheControl)
{
    AddUser(QStringLiteral("li"), -1);
    AddUser(QStringLiteral("zhao"), -2);
    struct Case {
        QString name, password, repeated;
        bool special;
        QString control, title, text;
    } cases[] = {
        {QString(), QStringLiteral("a"), QStringLiteral("a"), false, QStringLiteral("EUserName"), QStringLiteral("必录项"),
         QStringLiteral("[用户名]不能为空。")},
        {QStringLiteral("   "), QString(), QString(), false, QStringLiteral("EUserName"), QStringLiteral("必录项"),
         QStringLiteral("[用户名]不能为空。")},
        // A disabled user keeps the name; a deleted one gives it free.
        {QStringLiteral("li"), QString(), QString(), false, QStringLiteral("EUserName"), QStringLiteral("数据无效"),
         QStringLiteral("[用户名]不能为重复。")},
        {QStringLiteral("Administrator"), QString(), QString(), false, QStringLiteral("EUserName"),
         QStringLiteral("数据无效"), QStringLiteral("[用户名]不能为重复。")},
        {QStringLiteral("zhao"), QStringLiteral("a"), QStringLiteral("b"), false, QStringLiteral("EPassWordConfim"),
         QStringLiteral("数据无效"), QStringLiteral("密码不一致,请重新输入")},
        {QStringLiteral("zhao"), QStringLiteral("a"), QStringLiteral("a"), true, QStringLiteral("ESalePlaceList"),
         QStringLiteral("必录项"), QStringLiteral("[网点]不能为空。")},
    };
    for (const auto& c : cases) {
        auto form = NewUserDialog();
        Type(form->EUserName, c.name);
        Type(form->EPassWord, c.password);
        Type(form->EPassWordConfim, c.repeated);
        if (c.special) {
            QTest::mouseClick(form->RSpecalSalePlace, Qt::LeftButton, {}, QPoint(6, form->RSpecalSalePlace->height() / 2));
            EXPECT_EQ(form->NbSalePlace->currentWidget(), form->PSpecal);
        }
        Balloon()->Hide();
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        const std::string label = c.text.toStdString() + " / " + c.name.toStdString();
        EXPECT_TRUE(form->isVisible()) << label;
        EXPECT_EQ(form->result(), 0) << label;
        ASSERT_TRUE(Balloon()->IsShown()) << label;
        EXPECT_EQ(Balloon()->Title(), c.title) << label;
        EXPECT_EQ(Balloon()->ShownText(), c.text) << label;
        EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(), c.control) << label;
        if (c.special) {
            SaveScreenshot(*form, QStringLiteral("user-account-refused.png"));
        }
        Balloon()->Hide();
        form->close();
    }
    // The deleted user's name with matching passwords passes; "continue" answers 3.
    auto form = std::make_shared<TFmTavAccount>();
    ASSERT_EQ(form->ReadFrom(users->CreateNewElement()), S_OK);
    WhenModal<TFmTavAccount>([](TFmTavAccount* shown) {
        Type(shown->EUserName, QStringLiteral("zhao"));
        QTest::mouseClick(shown->cbContinue, Qt::LeftButton, {}, QPoint(6, shown->cbContinue->height() / 2));
        QTest::mouseClick(shown->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(form->ShowNew(0), 3);
    // Anything but a user is not taken.
    EXPECT_EQ(form->ReadFrom(book), E_FAIL);
    EXPECT_EQ(form->WriteTo(book), E_FAIL);
}

TEST_F(FmTavAccountTest, EditKeepsNameAndPasswordAndRebuildsTheRangeFromTheList)
{
    const QUuid east = AddSalePlace(QStringLiteral("东城<1>"));
    const QUuid west = AddSalePlace(QStringLiteral("西城"));
    const QString range = TTavAccountElement::RangeXmlOf({east, NewGUID(), west});
    const QUuid wang = AddUser(QStringLiteral("wang"), 0, range);
    auto user = User(wang);
    ASSERT_TRUE(user);
    const QString digest = user->GetMD5PassWrd();

    struct Case {
        bool removeOne, empty, superAdmin;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        bool refused = false;
        WhenModal<TFmTavAccount>([&](TFmTavAccount* form) {
            EXPECT_EQ(form->BtOK->text(), QStringLiteral("修改"));
            EXPECT_FALSE(form->cbContinue->isVisible());
            EXPECT_FALSE(form->EUserName->isEnabled());
            EXPECT_FALSE(form->EPassWord->isEnabled());
            EXPECT_FALSE(form->EPassWordConfim->isEnabled());
            EXPECT_EQ(form->EUserName->text(), QStringLiteral("wang"));
            EXPECT_TRUE(form->RSpecalSalePlace->isChecked());
            EXPECT_EQ(form->NbSalePlace->currentWidget(), form->PSpecal);
            if (c.removeOne) {
                // Backspace at the end removes the last sale place.
                form->ESalePlaceList->setFocus();
                form->ESalePlaceList->moveCursor(QTextCursor::End);
                QTest::keyClick(form->ESalePlaceList, Qt::Key_Backspace);
                if (c.empty)
                    QTest::keyClick(form->ESalePlaceList, Qt::Key_Backspace);
            } else {
                // The unknown sale place is gone; the known ones are shown by name.
                EXPECT_EQ(form->ESalePlaceList->GetCaptionsText(), QStringLiteral("东城<1>; 西城"));
            }
            if (c.superAdmin) {
                form->ComboBoxEx1->setFocus();
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(form->ComboBoxEx1, Qt::Key_Up);
                EXPECT_EQ(form->ComboBoxEx1->currentText(), QStringLiteral("超级管理员"));
            }
            QApplication::processEvents();
            SaveScreenshot(*form, QStringLiteral("user-account-edit.png"));
            QTest::mouseClick(form->BtOK, Qt::LeftButton);
            if (form->isVisible()) {
                refused = Balloon()->IsShown() && Balloon()->ShownText() == QStringLiteral("[库房]不能为空。");
                Balloon()->Hide();
                QTest::mouseClick(form->BtCancel, Qt::LeftButton);
            }
        });
        const HResult edited = query<IEditable>(user)->Edit();
        if (c.empty) {
            EXPECT_TRUE(refused);
            EXPECT_EQ(edited, E_FAIL);
            continue;
        }
        EXPECT_EQ(edited, S_OK);
        EXPECT_EQ(Audit(QStringLiteral("UserName"), wang).toString(), QStringLiteral("wang"));
        EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), wang).toString(), digest);
        // The element in memory keeps its password too: the list's "空密码" stays false.
        EXPECT_EQ(user->GetMD5PassWrd(), digest);
        EXPECT_FALSE(std::dynamic_pointer_cast<TAdvTavAccountElement>(user)->GetValue(4).toBool());
        EXPECT_EQ(Audit(QStringLiteral("ARangeSet"), wang).toInt(), 8);
        const QList<QUuid> kept = c.removeOne ? QList<QUuid>{east} : QList<QUuid>{east, west};
        EXPECT_EQ(Audit(QStringLiteral("ARangeXML"), wang).toString(), TTavAccountElement::RangeXmlOf(kept));
        const QString listed = c.removeOne ? conn->GuidToSql(east)
                                           : conn->GuidToSql(east) + QLatin1Char(',') + conn->GuidToSql(west);
        EXPECT_EQ(user->GetSalePlaceCondition({QStringLiteral("SalePlace_IID"), QStringLiteral("ToOrgan_IID")}),
                  QStringLiteral("(SalePlace_IID in (%1)) Or (ToOrgan_IID in (%1))").arg(listed));
        if (c.superAdmin) {
            // Every operation of every right.
            auto set = book->NewAuthoritySet(Audit(QStringLiteral("AuthorityXML"), wang).toString());
            auto items = query<ICollection>(set)->GetItems();
            for (int i = 0; i < items->Count(); ++i) {
                auto right = query<IAuthorityELement>(items->Get(i));
                const int n = right->GetOperations().size();
                EXPECT_EQ(static_cast<quint32>(right->GetRights()), n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u) << i;
            }
            query<IAccountBookSyntax>(set)->SetAccountBook(nullptr);
            EXPECT_TRUE(user->CheckRight(TavRights::Accounts, 4));
        }
    }
}

// Two administrators, each in a program of his own on the same book: one
// takes a sale place from the clerk "wang" through the dialog; the other,
// editing wang's rights from the copy he read before that, is refused with
// the change message and writes nothing, so that wang logs in without the
// place taken from him.
TEST_F(FmTavAccountTest, AnEditFromACopyOlderThanAnotherAdministratorsChangeIsRefused)
{
    const QUuid east = AddSalePlace(QStringLiteral("东城<1>"));
    const QUuid west = AddSalePlace(QStringLiteral("西城"));
    const QUuid wang = AddUser(QStringLiteral("wang"), 0, TTavAccountElement::RangeXmlOf({east, west}));
    auto mine = User(wang);
    ASSERT_TRUE(mine);

    // The other administrator takes 西城 from wang.
    auto other = OtherAdministrator();
    auto theirs = other->User(wang);
    ASSERT_TRUE(theirs);
    WhenModal<TFmTavAccount>([](TFmTavAccount* form) {
        TakeTheLastSalePlace(*form);
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(query<IEditable>(theirs)->Edit(), S_OK) << other->program->conn->GetLastError().toStdString();
    const QString range = Audit(QStringLiteral("ARangeXML"), wang).toString();
    const QString rights = Audit(QStringLiteral("AuthorityXML"), wang).toString();
    ASSERT_EQ(range, TTavAccountElement::RangeXmlOf({east}));

    // This administrator makes wang a super administrator on his older copy.
    WhenModal<TFmTavAccount>([](TFmTavAccount* form) {
        EXPECT_EQ(form->ESalePlaceList->GetCaptionsText(), QStringLiteral("东城<1>; 西城")) << "the copy read before";
        ChooseSuperAdministrator(*form);
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    messages.clear();
    EXPECT_EQ(query<IEditable>(mine)->Edit(), S_FALSE);
    EXPECT_EQ(messages, QStringList{QStringLiteral("该用户帐户wang已被其它操作员更改\r\n操作已被中止!")});
    EXPECT_EQ(Audit(QStringLiteral("ARangeXML"), wang).toString(), range);
    EXPECT_EQ(Audit(QStringLiteral("AuthorityXML"), wang).toString(), rights);

    // wang logs in with the places the other administrator left him.
    auto wangsBook = std::make_shared<TTavAccountBookElement>();
    wangsBook->SetDataConn(other->program->conn);
    Ref<IAccountElement> account;
    ASSERT_EQ(wangsBook->LoginUser(QStringLiteral("wang"), QStringLiteral("pw"), account), S_OK);
    auto logged = query<ITavAccountElement>(account);
    ASSERT_TRUE(logged);
    EXPECT_TRUE(logged->InSalePlaceRange(east));
    EXPECT_FALSE(logged->InSalePlaceRange(west));
    wangsBook->UnLoad();
}

// The same with the rights: the other administrator makes wang a super
// administrator, and this one's edit of wang's sale places from the copy he
// read before is refused, so that the rights granted stay.
TEST_F(FmTavAccountTest, AnEditFromACopyOlderThanAnotherAdministratorsRightsChangeIsRefused)
{
    const QUuid east = AddSalePlace(QStringLiteral("东城"));
    const QUuid west = AddSalePlace(QStringLiteral("西城"));
    const QUuid wang = AddUser(QStringLiteral("wang"), 0, TTavAccountElement::RangeXmlOf({east, west}));
    auto mine = User(wang);
    ASSERT_TRUE(mine);

    auto other = OtherAdministrator();
    auto theirs = other->User(wang);
    ASSERT_TRUE(theirs);
    WhenModal<TFmTavAccount>([](TFmTavAccount* form) {
        ChooseSuperAdministrator(*form);
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(query<IEditable>(theirs)->Edit(), S_OK) << other->program->conn->GetLastError().toStdString();
    const QString rights = Audit(QStringLiteral("AuthorityXML"), wang).toString();
    ASSERT_NE(rights, mine->GetAuthorityXML()) << "the other administrator changed the rights only";
    const QString range = Audit(QStringLiteral("ARangeXML"), wang).toString();

    // This administrator takes 西城 from wang on the copy he read before.
    WhenModal<TFmTavAccount>([](TFmTavAccount* form) {
        TakeTheLastSalePlace(*form);
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    messages.clear();
    EXPECT_EQ(query<IEditable>(mine)->Edit(), S_FALSE);
    EXPECT_EQ(messages, QStringList{QStringLiteral("该用户帐户wang已被其它操作员更改\r\n操作已被中止!")});
    EXPECT_EQ(Audit(QStringLiteral("AuthorityXML"), wang).toString(), rights);
    EXPECT_EQ(Audit(QStringLiteral("ARangeXML"), wang).toString(), range);
}

// Two administrators, each in a program of his own, make a user 同名 from
// forms that both found the name free: the first is stored; the second's
// 确定 is refused with the form's own words (the name is counted again
// inside the write), his form stays open with what he typed, and 确定 with
// another name stores it. The book holds one 同名.
TEST_F(FmTavAccountTest, TwoAdministratorsMakingOneNameStoreItOnceAndTheSecondChoosesAnother)
{
    auto other = OtherAdministrator();
    auto newable = query<INewable>(users);
    ASSERT_TRUE(newable);
    bool shown = false, theirsMade = false;
    WhenModal<TFmTavAccount>([&](TFmTavAccount* form) {
        shown = true;
        form->EUserName->setFocus();
        TypeText(form->EUserName, QStringLiteral("同名"));
        Type(form->EPassWord, QStringLiteral("pw1"));
        Type(form->EPassWordConfim, QStringLiteral("pw1"));
        // His form found the name free; the other administrator stores it first.
        BeforeTheStore(*form, [&] {
            if (std::exchange(theirsMade, true))
                return;
            auto theirs = std::dynamic_pointer_cast<TTavAccountElement>(other->users->CreateNewElement());
            ASSERT_TRUE(theirs);
            theirs->Record().UserName = QStringLiteral("同名");
            theirs->Record().NikeName = QStringLiteral("同名");
            theirs->Record().MD5PassWrd = MD5OfText(QStringLiteral("pw2"));
            EXPECT_EQ(theirs->Op().Save(true), S_OK) << other->program->conn->GetLastError().toStdString();
        });
        const QStringList typed = TEntryDialog::InputOf(form);
        messages.clear();
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{QStringLiteral("[用户名]不能为重复。")});
        EXPECT_TRUE(form->isVisible()) << "the form stays open";
        EXPECT_EQ(TEntryDialog::InputOf(form), typed) << "with what he typed";
        SaveScreenshot(*form, QStringLiteral("user-account-name-taken.png"));
        form->EUserName->selectAll();
        TypeText(form->EUserName, QStringLiteral("同名二"));
        messages.clear();
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(form->isVisible());
        if (form->isVisible())
            form->done(QDialog::Rejected);
    });
    auto made = std::dynamic_pointer_cast<TTavAccountElement>(newable->CreateNew());
    EXPECT_TRUE(shown);
    ASSERT_TRUE(made);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from Audit where UserName='同名'")).toInt(), 1);
    EXPECT_EQ(Audit(QStringLiteral("UserName"), made->GetIID()).toString(), QStringLiteral("同名二"));
    EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), made->GetIID()).toString(), MD5OfText(QStringLiteral("pw1")));
}

// The book itself holds a login name to one user, whatever writes the row:
// a second user of a name who may log in or be enabled again is refused by
// the data base; a deleted one is not, nor a user who keeps his name.
TEST_F(FmTavAccountTest, TheBookHoldsALoginNameToOneUserWhateverWritesIt)
{
    AddUser(QStringLiteral("li"), 0);
    const QUuid gone = AddUser(QStringLiteral("zhao"), -2);
    const QUuid wang = AddUser(QStringLiteral("wang"), 0);
    auto insert = [&](const QString& name, int status) {
        return Fixture(conn)->ExecuteNoRecords(
            conn->InsertSql(QStringLiteral("Audit"), {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("Status")},
                            {conn->GuidToSql(NewGUID()), conn->QuotedStr(name), conn->IntToSql(status)}));
    };
    auto update = [&](const QUuid& id, const QString& set) {
        return Fixture(conn)->ExecuteNoRecords(
            QStringLiteral("update Audit set %1 where IID=%2").arg(set, conn->GuidToSql(id)));
    };
    const struct {
        const char* what;
        std::function<HResult()> write;
        bool taken;
    } cases[] = {
        {"a second active user", [&] { return insert(QStringLiteral("li"), 0); }, false},
        {"a second disabled user", [&] { return insert(QStringLiteral("li"), -1); }, false},
        {"a deleted user of the name", [&] { return insert(QStringLiteral("li"), -2); }, true},
        {"another user renamed to it", [&] { return update(wang, QStringLiteral("UserName='li'")); }, false},
        {"a user who keeps his name, disabled", [&] { return update(wang, QStringLiteral("Status=-1")); }, true},
        {"a deleted user's name taken again", [&] { return insert(QStringLiteral("zhao"), 0); }, true},
        {"the deleted user brought back beside it", [&] { return update(gone, QStringLiteral("Status=0")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.write(), c.taken ? S_OK : E_FAIL);
        if (!c.taken) {
            EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("[用户名]不能为重复。"))) << conn->GetLastError().toStdString();
        }
    }
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from Audit where UserName='li' and Status in (0,-1)")).toInt(), 1);
}

// An account and the logins of its user. A login made while the delete's
// question is open keeps the account: the delete counts the uses in its own
// write, and is refused as for an account in use. An account deleted between
// the check of its user's password and his login is not logged in, and no
// login row names it.
TEST_F(FmTavAccountTest, AnAccountDeletedWhileItsUserLogsInLeavesNoLoginNamingIt)
{
    const QUuid wang = AddUser(QStringLiteral("wang"), 0);
    const QUuid zhao = AddUser(QStringLiteral("zhao"), 0);
    const QString file = dir.filePath(QStringLiteral("users.tav"));
    auto loginRows = [&](const QUuid& user) {
        return conn->QueryValue(QStringLiteral("select count(*) from LLoginLog where UserIID=%1").arg(conn->GuidToSql(user))).toInt();
    };

    std::unique_ptr<TOtherProgram> wangsDesk;
    messages.clear();
    program->SetMessageBoxAnswerer([&](const QString& text, const QString&, int) {
        messages << text;
        if (text.startsWith(QStringLiteral("确认要删除")))
            wangsDesk = TOtherProgram::Open(file, QStringLiteral("wang"), QStringLiteral("pw"));
        return int(MsgBox::IdYes);
    });
    auto user = User(wang);
    ASSERT_TRUE(user);
    EXPECT_EQ(query<IDelAble>(user)->Delete(false), S_FALSE);
    ASSERT_TRUE(wangsDesk && wangsDesk->book);
    EXPECT_TRUE(wangsDesk->book->GetAccount());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], QStringLiteral("无法删除wang:wang已被该系统使用\r\n\r\n请检查是否可删除"));
    EXPECT_EQ(Audit(QStringLiteral("UserName"), wang).toString(), QStringLiteral("wang"));
    EXPECT_EQ(loginRows(wang), 1);
    wangsDesk.reset();

    // zhao's password is checked; the account goes before he is logged in.
    auto zhaosConn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(zhaosConn);
    auto zhaosBook = std::make_shared<TTavAccountBookElement>();
    zhaosBook->SetDataConn(zhaosConn);
    Ref<IAccountElement> account;
    ASSERT_EQ(zhaosBook->LoginUser(QStringLiteral("zhao"), QStringLiteral("pw"), account), S_OK);
    EXPECT_EQ(query<IDelAble>(User(zhao))->Delete(true), S_OK);
    zhaosBook->Login(account, nullptr);
    EXPECT_FALSE(zhaosBook->GetAccount()) << "nobody is logged in";
    EXPECT_EQ(loginRows(zhao), 0);
    zhaosBook->UnLoad();
    zhaosConn->Disconnect();
    EXPECT_EQ(loginRows(zhao), 0) << "no logout row names him either";
}

TEST_F(FmTavAccountTest, PickersSayPlainlyWhenTheBookHasNoSuchRegister)
{
    auto form = NewUserDialog();
    messages.clear();
    QTest::mouseClick(form->LOrganElement, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("本账套尚无联系人登记,不能选择使用者"));
    EXPECT_FALSE(form->ELinkManElement->HasElement());

    QTest::mouseClick(form->RSpecalSalePlace, Qt::LeftButton, {}, QPoint(6, form->RSpecalSalePlace->height() / 2));
    messages.clear();
    QTest::mouseClick(form->BtAddSalePlace, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("本账套尚无销售网点登记,不能选择网点"));
    EXPECT_FALSE(form->ESalePlaceList->HasElements());
    // Unticked, the page of all sale places comes back.
    QTest::mouseClick(form->RSpecalSalePlace, Qt::LeftButton, {}, QPoint(6, form->RSpecalSalePlace->height() / 2));
    EXPECT_EQ(form->NbSalePlace->currentWidget(), form->PAll);
    form->close();
}
