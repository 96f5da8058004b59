// A customer's 客户通讯录 and 评级记录 in the main window, and his contact
// persons in the select window the 业务机会 form's "联系人..." opens: every
// row, which has a menu of its own (编辑, 删除), shows its picture where a
// right click opens that menu, as a document's row does; with several rows
// selected a right click there gives the selection's filters instead; and
// the window's 上下文命令 offers the selected row's own menu under 当前行.
// Another customer's log (a list of the same IID, whose address is that IID)
// opens at its top with nothing chosen, not where the last one was left.
// A log shown on its own, the plan's copy it was made from let go of, acts
// through the plan read again (a new contact person from the list's own
// menu too), and says why it does nothing, before any form opens, once the
// plan is gone or cannot be read; read again, it holds the rows of its last
// read only.
#include <set>
#include <tuple>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "crm/AdvCRMIntentionElement.h"
#include "crm/AdvCRMRelationshipElement.h"
#include "crm/CrmRegistration.h"
#include "crm/FmCRMIntention.h"
#include "crm/FmCRMRelationShipLinkMan.h"
#include "crm/FmCRMRelationshipLeval.h"
#include "data/DBVoucher.h"
#include "hosts/HostWindowFixture.h"
#include "support/OtherProgram.h"
#include "support/PopupDriver.h"
#include "support/Screenshot.h"
#include "support/SelectWindowSteps.h"
#include "support/TestText.h"
#include "support/WaitFor.h"
#include "support/WhenModal.h"

namespace {

class CustomerLogWindowTest : public HostWindowFixture {
protected:
    QUuid cust = NewGUID(), plan = NewGUID();
    QUuid otherCust = NewGUID(), otherPlan = NewGUID();

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterCrm();
        RegisterSelectWindow();
        OnBookFile([this](ISqlDataConn& own) {
            const auto exec = [&own](const QString& sql) { ASSERT_EQ(own.ExecuteNoRecords(sql), S_OK) << U(own.GetLastError()); };
            for (const auto& [who, his, name] : {std::tuple{cust, plan, "张三工程公司"}, std::tuple{otherCust, otherPlan, "李四"}}) {
                exec(QStringLiteral("insert into ECust(IID,CustomerName) values (%1,'%2')")
                         .arg(own.GuidToSql(who), QString::fromUtf8(name)));
                exec(QStringLiteral("insert into V_CRMRelationship(IID,Status,SN,VrDate,SalePlace_IID,Cust_IID,Scale,WhatTrade) "
                                    "values (%1,0,'GX-%4','2024-03-01 00:00:00.000',%2,%3,'个体企业','公路')")
                         .arg(own.GuidToSql(his), own.GuidToSql(salePlace), own.GuidToSql(who), QString::fromUtf8(name)));
                for (int i = 1; i <= 3; ++i) {
                    exec(QStringLiteral("insert into LCustLinkManLog(IID,Organ_IID,OrganType,SN,LinkName,Mobile,EstablishTime) values "
                                        "(%1,%2,103,'张三工-00%3','联系人%3','1390000000%3','2024-03-0%3 08:00:00.000')")
                             .arg(own.GuidToSql(NewGUID()), own.GuidToSql(who))
                             .arg(i));
                    exec(QStringLiteral("insert into LCustLevalLog(IID,Cust_IID,Leval,InfoTxt,EstablishTime) values "
                                        "(%1,%2,%3,'说明%3','2024-03-0%3 08:00:00.000')")
                             .arg(own.GuidToSql(NewGUID()), own.GuidToSql(who))
                             .arg(i));
                }
            }
        });
    }

    // The customer's log `child` of his plan's card (read from the book, or
    // the card given), shown in the window.
    static TCellView* ShowLog(TFmMain& window, const QUuid& id, const QString& child, Ref<IInterface> plan = nullptr)
    {
        auto book = query<ITavAccountBookElement>(window.AccountBook());
        if (!plan && book)
            plan = book->GetCRMRelationship(id);
        auto card = query<ISyntax>(plan);
        EXPECT_TRUE(card);
        if (!card)
            return nullptr;
        EXPECT_EQ(window.OpenElement(card->GetChild(child)), S_OK);
        QApplication::processEvents();
        TCellView* grid = Grid(window);
        EXPECT_TRUE(grid && grid->isVisible());
        return grid;
    }
    // The log `child` of the plan of `id` shown as its card's link shows
    // it, the plan's copy it was made from let go of; then another page (a
    // log of another copy of 张三工程公司's plan), and 后退 back to the log.
    TCellView* ShowAlone(TFmMain& window, const QUuid& id, const char* child)
    {
        auto copy = query<ITavAccountBookElement>(window.AccountBook())->GetCRMRelationship(id);
        const std::weak_ptr<IInterface> made = copy;
        TCellView* view = ShowLog(window, id, QString::fromLatin1(child), copy);
        const auto log = Current(window);
        copy.reset();
        EXPECT_TRUE(made.expired()) << "something besides the log keeps the plan's copy";
        ShowLog(window, plan, QStringLiteral("leval"));
        EXPECT_NE(Current(window), log);
        BackTo(window, log);
        return view;
    }
    // 后退 until the window shows `element` again.
    static void BackTo(TFmMain& window, const Ref<IInterface>& element)
    {
        QWidget* back = ToolBarButton(window, QStringLiteral("acprior"));
        ASSERT_TRUE(back);
        for (int step = 0; step < 8 && Current(window) != element; ++step) {
            QTest::mouseClick(back, Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_EQ(Current(window), element) << "后退 does not come back to it";
    }
    // A stored count of the book.
    int Count(TFmMain& window, const QString& sql)
    {
        auto book = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook());
        return book ? book->GetDataConn()->QueryValue(sql).toInt() : -1;
    }
    // Where the row's text is drawn (the list's own menu opens there).
    static QPoint TextOf(TCellView& view, int row) { return view.visualRect(view.Model()->index(row, 1)).center(); }
    // Where the row's picture is drawn.
    static QRect PictureOf(TCellView& view, int row)
    {
        const QModelIndex index = view.Model()->index(row, 0);
        return view.IconRect(index, view.visualRect(index));
    }
    // Every row draws a picture in its place: the icon the list gives it,
    // painted there (more than a few pixels unlike the row's background).
    static void ExpectEveryRowShowsItsPicture(TCellView& view)
    {
        const QImage shot = view.viewport()->grab().toImage();
        for (int row = 0; row < view.Model()->rowCount(); ++row) {
            SCOPED_TRACE(row);
            const QVariant icon = view.Model()->index(row, 0).data(Qt::DecorationRole);
            EXPECT_TRUE(icon.canConvert<QIcon>() && !icon.value<QIcon>().isNull()) << "the row has no picture";
            const QRect at = PictureOf(view, row);
            ASSERT_FALSE(at.isEmpty());
            const QRgb background = shot.pixel(at.right() + 2, at.center().y());
            int drawn = 0;
            for (int y = at.top(); y <= at.bottom(); ++y)
                for (int x = at.left(); x <= at.right(); ++x)
                    drawn += shot.pixel(x, y) != background ? 1 : 0;
            EXPECT_GT(drawn, 20) << "nothing is drawn where the row's menu opens";
        }
    }
    // The texts of the menu a right click at `point` of the view opens; the
    // item `choose` chosen when it is there.
    static QStringList RightClickMenu(TCellView& view, const QPoint& point, const QString& choose = QString())
    {
        QStringList offered;
        WhenMenuShows([&](QMenu* menu) {
            for (QAction* action : menu->actions())
                offered << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (QAction* chosen = choose.isEmpty() ? nullptr : MenuAction(menu, choose)) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        RightClick(view.viewport(), point);
        QApplication::processEvents();
        return offered;
    }
};

}  // namespace

TEST_F(CustomerLogWindowTest, EachRowShowsItsPictureWhereItsMenuOpensAndTheContextCommandsOfferIt)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    const struct {
        const char* child;
        int column;                            // the column its form shows in a box
        std::function<void(QString&)> answer;  // the row's form: what that box shows
    } logs[] = {
        {"linkmanlist", 1,
         [](QString& shown) {
             WhenModal<TFmCRMRelationShipLinkMan>([&shown](TFmCRMRelationShipLinkMan* form) {
                 shown = form->NameBox()->text();
                 form->reject();
             });
         }},
        {"leval", 3,
         [](QString& shown) {
             WhenModal<TFmCRMRelationshipLeval>([&shown](TFmCRMRelationshipLeval* form) {
                 shown = form->InfoBox()->toPlainText();
                 form->reject();
             });
         }},
    };
    for (const auto& log : logs) {
        SCOPED_TRACE(log.child);
        TCellView* view = ShowLog(window, plan, QString::fromLatin1(log.child));
        ASSERT_TRUE(view);
        ASSERT_EQ(view->Model()->rowCount(), 3);
        ExpectEveryRowShowsItsPicture(*view);
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("customer-log-%1-pictures.png").arg(QLatin1String(log.child))));

        // A right click on a row's picture: the row's own menu.
        EXPECT_EQ(U(RightClickMenu(*view, PictureOf(*view, 1).center()).join(QLatin1Char('|'))),
                  U(QStringLiteral("编辑(&E)|-|删除(&D)")));

        // Several rows selected: the picture gives the selection's filters.
        const QRect text0 = view->visualRect(view->Model()->index(0, 1));
        const QRect text2 = view->visualRect(view->Model()->index(2, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, text0.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, text2.center());
        ASSERT_EQ(view->GetSelectedRows()->Count(), 2);
        const QStringList filters = RightClickMenu(*view, PictureOf(*view, 2).center());
        EXPECT_TRUE(filters.contains(QStringLiteral("按选定内容筛选(&S)"))) << U(filters.join(QLatin1Char('|')));
        EXPECT_TRUE(filters.contains(QStringLiteral("内容排除筛选(&X)"))) << U(filters.join(QLatin1Char('|')));
        EXPECT_FALSE(filters.contains(QStringLiteral("编辑(&E)"))) << U(filters.join(QLatin1Char('|')));

        // One row selected: 上下文命令 → 当前行 → 编辑(&E) opens its form, showing it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->Model()->index(1, 1)).center());
        ASSERT_EQ(view->GetSelectedRows()->Count(), 1);
        const QString row = view->Model()->index(1, log.column).data().toString();
        auto* button = window.findChild<QToolButton*>(QStringLiteral("btnContext"));
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
        QString shown;
        log.answer(shown);
        const QStringList rowItems = ChooseInRowMenu(button, QStringLiteral("编辑(&E)"));
        EXPECT_EQ(U(rowItems.join(QLatin1Char('|'))), U(QStringLiteral("编辑(&E)|-|删除(&D)")));
        EXPECT_EQ(U(shown), U(row)) << "the form of the selected row opened; messages: " << U(messages.join(QLatin1Char('\n')));
    }
    window.CloseAccountBook();
}

TEST_F(CustomerLogWindowTest, TheContactPickerOfTheIntentionFormShowsEachRowsPicture)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto intention = std::make_shared<TAdvCRMIntentionElement>();
    intention->SetAccountBook(window.AccountBook());
    intention->InitNew();
    TFmCRMIntention form(nullptr);
    ASSERT_EQ(form.ReadFromElement(intention), S_OK);
    form.show();
    form.CustEdit()->SetElement(query<ITavAccountBookElement>(window.AccountBook())->GetCust(cust));
    int rows = 0;
    QStringList offered;
    WhenSelectWindowShows([&](TFmSelect& select) {
        TCellView& view = *select.List();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.Model()->rowCount() == 3; }, kAnswerWaitMs));
        rows = view.Model()->rowCount();
        ExpectEveryRowShowsItsPicture(view);
        SaveScreenshot(select, QStringLiteral("intention-contact-picker-pictures.png"));
        offered = RightClickMenu(view, PictureOf(view, 0).center());
        select.reject();
    });
    auto* pick = form.findChild<QPushButton*>(QStringLiteral("BCust_LinkMan"));
    ASSERT_TRUE(pick);
    QTest::mouseClick(pick, Qt::LeftButton);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(U(offered.join(QLatin1Char('|'))), U(QStringLiteral("编辑(&E)|-|删除(&D)")));
    form.close();
    window.CloseAccountBook();
}

TEST_F(CustomerLogWindowTest, AnotherCustomersLogOpensAtItsTopAndHisOwnComesBackWhereItWasLeft)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto book = query<ITavAccountBookElement>(window.AccountBook());
    auto his = book->GetCRMRelationship(plan), other = book->GetCRMRelationship(otherPlan);
    ASSERT_TRUE(his && other);
    for (const char* child : {"linkmanlist", "leval"}) {
        SCOPED_TRACE(child);
        TCellView* view = ShowLog(window, plan, QString::fromLatin1(child), his);
        ASSERT_TRUE(view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->Model()->index(2, 1)).center());
        ASSERT_EQ(view->currentIndex().row(), 2);

        view = ShowLog(window, otherPlan, QString::fromLatin1(child), other);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->currentIndex().isValid()) << "李四's list took 张三工程公司's place";
        EXPECT_EQ(view->GetSelectedRows()->Count(), 0);

        view = ShowLog(window, plan, QString::fromLatin1(child), his);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->currentIndex().row(), 2);
        ASSERT_EQ(view->GetSelectedRows()->Count(), 1);
    }
    window.CloseAccountBook();
}

TEST_F(CustomerLogWindowTest, ALogShownWithoutItsPlanActsThroughThePlanReadAgainAndHoldsTheRowsOfItsLastRead)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    const QString his = QStringLiteral("select count(1) from LCustLinkManLog where Organ_IID='%1' and ")
                            .arg(cust.toString(QUuid::WithBraces).toUpper());
    const auto answer = [](const std::function<void(TFmCRMRelationShipLinkMan&)>& fill) {
        WhenModal<TFmCRMRelationShipLinkMan>([fill](TFmCRMRelationShipLinkMan* form) {
            fill(*form);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        });
    };
    const struct {
        const char* name;
        bool onPicture;  // the row's menu, else the list's
        const char* item;
        std::function<void(TFmCRMRelationShipLinkMan&)> fill;
        const char* stored;  // counts 1 once done
    } steps[] = {
        {"新建 联系人 from the list's menu", false, "新建 联系人(&N)...",
         [](TFmCRMRelationShipLinkMan& form) { form.NameBox()->setText(QStringLiteral("新来的")); }, "LinkName='新来的'"},
        {"编辑 from the row's menu", true, "编辑(&E)",
         [](TFmCRMRelationShipLinkMan& form) {
             form.MobileBox()->selectAll();
             QTest::keyClicks(form.MobileBox(), QStringLiteral("13800000000"));
         },
         "Mobile='13800000000'"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        messages.clear();
        TCellView* view = ShowAlone(window, plan, "linkmanlist");
        ASSERT_TRUE(view);
        answer(step.fill);
        RightClickMenu(*view, step.onPicture ? PictureOf(*view, 0).center() : TextOf(*view, 0), QString::fromUtf8(step.item));
        EXPECT_EQ(U(messages.join(QLatin1Char('|'))), "");
        EXPECT_EQ(Count(window, his + QString::fromUtf8(step.stored)), 1);
        EXPECT_EQ(view->Model()->rowCount(), 4) << "the list shows what was written";
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("customer-log-without-its-plan.png")));

    // Read again after a command and by 刷新, the log holds the rows of its
    // last read only.
    TCellView* view = ShowAlone(window, plan, "linkmanlist");
    ASSERT_TRUE(view);
    auto list = query<ICollection>(Current(window));
    ASSERT_TRUE(list);
    std::vector<std::weak_ptr<IInterface>> seen;
    const auto note = [&] {
        auto items = list->GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            seen.push_back(items->Get(i));
    };
    note();
    answer([](TFmCRMRelationShipLinkMan&) {});
    RightClickMenu(*view, PictureOf(*view, 1).center(), QStringLiteral("编辑(&E)"));
    note();
    QWidget* refresh = ToolBarButton(window, QStringLiteral("acRefresh"));
    ASSERT_TRUE(refresh);
    for (int read = 1; read <= 3; ++read) {
        QTest::mouseClick(refresh, Qt::LeftButton);
        QApplication::processEvents();
        note();
    }
    std::set<IInterface*> alive;
    for (const auto& row : seen)
        if (auto kept = row.lock())
            alive.insert(kept.get());
    EXPECT_EQ(int(alive.size()), list->GetItems()->Count()) << "rows of earlier reads are alive";
    window.CloseAccountBook();
}

TEST_F(CustomerLogWindowTest, ALogWhosePlanIsGoneOrCannotBeReadSaysWhyBeforeAnyFormAndWritesNothing)
{
    // 李四's plan is a draft, which another program may delete.
    OnBookFile([this](ISqlDataConn& own) {
        ASSERT_EQ(own.ExecuteNoRecords(QStringLiteral("update V_CRMRelationship set Status=%1 where IID=%2")
                                           .arg(VoucherStatus::Draft)
                                           .arg(own.GuidToSql(otherPlan))),
                  S_OK);
    });
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto book = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook());
    const auto rowsOf = [&](const QUuid& who) {
        return book->GetDataConn()
            ->QueryValue(QStringLiteral("select (select count(1) from LCustLinkManLog where Organ_IID=%1)"
                                        "||'|'||(select count(1) from LCustLevalLog where Cust_IID=%1)")
                             .arg(QStringLiteral("'%1'").arg(who.toString(QUuid::WithBraces).toUpper())))
            .toString();
    };
    // The command on the first row of the log shown (its picture: the
    // row's menu; its text: the list's); no form opens, the messages.
    const auto refused = [&](TCellView& view, bool onPicture, const QString& item) {
        messages.clear();
        TModalWatch watch;
        RightClickMenu(view, onPicture ? PictureOf(view, 0).center() : TextOf(view, 0), item);
        EXPECT_EQ(watch.shown, QStringList()) << "a form opened";
        return messages;
    };

    // Another program deleted 李四's draft plan after his two logs were
    // shown: each command says so, as to a copy older than the deletion.
    TCellView* view = ShowAlone(window, otherPlan, "leval");
    ASSERT_TRUE(view);
    const auto grades = Current(window);
    ShowAlone(window, otherPlan, "linkmanlist");
    const auto contacts = Current(window);
    {
        auto other = TOtherProgram::Open(bookFile);
        ASSERT_TRUE(other->book);
        auto theirs = std::dynamic_pointer_cast<TDBVoucher>(other->book->GetCRMRelationship(otherPlan));
        ASSERT_TRUE(theirs);
        ASSERT_EQ(theirs->Delete(true), S_OK);
    }
    const struct {
        const char* name;
        Ref<IInterface> log;
        bool onPicture;
        const char* item;
    } gone[] = {
        {"新建 联系人", contacts, false, "新建 联系人(&N)..."},
        {"编辑 a contact person", contacts, true, "编辑(&E)"},
        {"删除 a grade", grades, true, "删除(&D)"},
    };
    for (const auto& step : gone) {
        SCOPED_TRACE(step.name);
        BackTo(window, step.log);
        ASSERT_GT(view->Model()->rowCount(), 0);
        EXPECT_EQ(U(refused(*view, step.onPicture, QString::fromUtf8(step.item)).join(QLatin1Char('|'))),
                  U(QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!")));
        EXPECT_EQ(U(rowsOf(otherCust)), "3|3");
    }

    // 张三工程公司's plan stored but not to be read (its table away for a
    // while): the command says why.
    view = ShowAlone(window, plan, "linkmanlist");
    ASSERT_TRUE(view);
    const auto renamed = [this](const char* from, const char* to) {
        OnBookFile([&](ISqlDataConn& own) {
            ASSERT_EQ(own.ExecuteNoRecords(QStringLiteral("alter table %1 rename to %2").arg(QLatin1String(from), QLatin1String(to))),
                      S_OK);
        });
    };
    renamed("V_CRMRelationship", "V_CRMRelationship_away");
    const QStringList told = refused(*view, true, QStringLiteral("编辑(&E)"));
    renamed("V_CRMRelationship_away", "V_CRMRelationship");
    EXPECT_EQ(U(told.join(QLatin1Char('|'))),
              U(QStringLiteral("没有读出 客户关系维护 GX-张三工程公司,操作已被中止!\r\n帐套执行命令出错（no such table: V_CRMRelationship）")));
    EXPECT_EQ(U(rowsOf(cust)), "3|3");
    window.CloseAccountBook();
}
