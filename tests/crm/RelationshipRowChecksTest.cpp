// The rows of a customer's 客户通讯录 and 评级记录, edited and deleted from
// their row menu in the list page as the user does (a right click on the
// row's picture, the form filled and accepted), hold what every entry of
// the relationship plan holds. The clerk `shanghai`, limited to 上海分店,
// is refused where he may not write the customer: from his open card of a
// plan that was moved to 北京总店, or of a voided plan whose customer's live
// plan 北京总店 made since; from a voided plan he is told that it is void
// and what he asked for ("不能再修改记录", "不能再删除记录"). Each refusal
// comes when he chooses the command, before the row's form opens. A row
// another program edited or deleted after his list read it is not written
// ("该单据已被其它操作员更改"): his edit undoes nobody's change, claims
// nothing for a row that is gone and leaves his copy of the row as it was
// read. A kept edit records him as its writer. A voided or moved plan's card
// shows him none of the customer's rows, as the customer's own card shows
// nothing. The grade's form shows the row it edits, as the contact's does,
// and accepted unchanged it changes nothing.
#include <optional>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "crm/FmCRMRelationShipLinkMan.h"
#include "crm/RelationshipEntryFixture.h"
#include "product/TavImageListManager.h"
#include "support/PopupDriver.h"
#include "support/ShownList.h"
#include "support/TestViewWindow.h"
#include "support/WhenModal.h"

namespace {

class RelationshipRowChecksTest : public RelationshipEntryFixture {
protected:
    // A log of the customer as his plan's card opens it (`child`, the
    // link's path), the column the cases change, a row of the
    // administrator's with "原" there, and the row's form answered with a
    // new value of the column, `meanwhile` running while it is open.
    struct Log {
        const char* name;
        const char* child;
        const char* table;
        const char* owner;  // the column that names the customer
        const char* column;
        const char* caption;  // the column's caption in the list
        std::function<QUuid(RelationshipRowChecksTest&, const QUuid& cust)> add;
        std::function<void(RelationshipRowChecksTest&, const QString& value, const std::function<void()>& meanwhile)> answer;
    };
    static QList<Log> Logs()
    {
        return {
            {"客户通讯录", "linkmanlist", "LCustLinkManLog", "Organ_IID", "Mobile", "移动电话",
             [](RelationshipRowChecksTest& t, const QUuid& cust) {
                 const QUuid id = NewGUID();
                 t.Insert("LCustLinkManLog", {{"IID", t.G(id)}, {"Organ_IID", t.G(cust)}, {"OrganType", "103"},
                                              {"SN", t.T("客户-001")}, {"LinkName", t.T("甲")}, {"Mobile", t.T("原")},
                                              {"UserName", t.T("Administrator")}});
                 return id;
             },
             [](RelationshipRowChecksTest&, const QString& mobile, const std::function<void()>& meanwhile) {
                 WhenDialogShown<TFmCRMRelationShipLinkMan>([mobile, meanwhile](TFmCRMRelationShipLinkMan* form) {
                     form->MobileBox()->selectAll();
                     QTest::keyClicks(form->MobileBox(), mobile);
                     SaveScreenshot(*form, QStringLiteral("FmCRMRelationShipLinkMan-row.png"));
                     if (meanwhile)
                         meanwhile();
                     QTest::mouseClick(form->OkButton(), Qt::LeftButton);
                 });
             }},
            {"评级记录", "leval", "LCustLevalLog", "Cust_IID", "InfoTxt", "说明",
             [](RelationshipRowChecksTest& t, const QUuid& cust) {
                 const QUuid id = NewGUID();
                 t.Insert("LCustLevalLog", {{"IID", t.G(id)}, {"Cust_IID", t.G(cust)}, {"Leval", "3"}, {"InfoTxt", t.T("原")},
                                            {"UserName", t.T("Administrator")}});
                 return id;
             },
             [](RelationshipRowChecksTest& t, const QString& info, const std::function<void()>& meanwhile) {
                 t.AnswerGradeForm(info, meanwhile);
             }},
        };
    }
    // The row menu's two commands.
    enum class Act { Edit, Delete };
    static QString MenuItem(Act act) { return act == Act::Edit ? QStringLiteral("编辑(&E)") : QStringLiteral("删除(&D)"); }

    // A list in the list page of the main window, with the program's row
    // pictures, its rows read.
    using TShown = TShownList;
    std::unique_ptr<TShown> Show(const Ref<IInterface>& list)
    {
        // The product's program gives every list page its pictures.
        return ShowList(list, QSize(760, 300), true, [this](TShownList& shown) {
            shown.View().SetImageProvider(std::make_shared<TTavImageListManager>(program.get()));
        });
    }
    // Right-clicks the first row at `x` (its picture: the row's menu; its
    // text: the list's) and chooses `item`; the items the menu offered.
    static QStringList ChooseOnRow(TShown& shown, const QString& item, int x = 8)
    {
        QStringList offered;
        WhenMenuShows([&](QMenu* menu) {
            for (QAction* action : menu->actions())
                offered << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (QAction* chosen = MenuAction(menu, item)) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        const QRect cell = shown.View().visualRect(shown.View().Model()->index(0, 0));
        RightClick(shown.View().viewport(), QPoint(cell.left() + x, cell.center().y()));
        QApplication::processEvents();
        return offered;
    }
    // `act` chosen on the first row of the shown log, its form answered
    // with `value`; a command `refused` must open no form before its refusal.
    void ActOnRow(TShown& shown, const Log& log, Act act, const QString& value, bool refused,
                  const std::function<void()>& meanwhile = {})
    {
        std::optional<TModalWatch> watch;
        if (refused)
            watch.emplace();
        else if (act == Act::Edit)
            log.answer(*this, value, meanwhile);
        const QStringList offered = ChooseOnRow(shown, MenuItem(act));
        EXPECT_EQ(U(offered.join(QLatin1Char('|'))), U(QStringLiteral("编辑(&E)|-|删除(&D)")));
        if (watch) {
            EXPECT_EQ(watch->shown, QStringList()) << "the row's form opened before the refusal";
        }
    }
    // A form that "确定" left open (a check refused what it shows) is
    // cancelled: the test fails on what was not written, and goes on.
    static void CloseIfRefused(TProviderForm* form)
    {
        EXPECT_FALSE(form->isVisible()) << "确定 was refused: " << U(form->LastCheckTitle() + form->LastCheckText());
        if (form->isVisible())
            form->reject();
    }
    // The first row of the shown log as the list holds it.
    static Ref<IPriorityListItem> FirstRow(TShown& shown)
    {
        auto rows = shown.View().GetCellSet() ? shown.View().GetCellSet()->GetRows() : nullptr;
        return rows && rows->Count() > 0 ? query<IPriorityListItem>(rows->Get(0)) : nullptr;
    }
    // The row's value of the log's column, as the row holds it in memory.
    static QString InMemory(const Log& log, const Ref<IPriorityListItem>& row)
    {
        for (int i = 0, n = row ? row->GetColumnCount() : 0; i < n; ++i)
            if (row->GetColumnCaption(i) == QString::fromUtf8(log.caption))
                return row->GetValue(i).toString();
        return QStringLiteral("(no column)");
    }

    // "<column>|<UserName>|<UserIID>" of the row as stored; "(gone)" without it.
    QString RowAsStored(const Log& log, const QUuid& row)
    {
        const QVariant value = Value(QStringLiteral("select %1||'|'||ifnull(UserName,'')||'|'||ifnull(UserIID,'') from %2 "
                                                    "where IID=%3")
                                         .arg(QLatin1String(log.column), QLatin1String(log.table), G(row)));
        return value.isNull() ? QStringLiteral("(gone)") : value.toString();
    }
    QString Clerk()
    {
        return Value(QStringLiteral("select IID from Audit where UserName='shanghai'")).toString().toUpper();
    }
    // The first row of the log `log` in another program changed to `value`
    // through its own row menu's command, or deleted.
    void OtherProgramActs(const Log& log, const QUuid& plan, Act act, const QString& value)
    {
        InAnotherProgram([&](TOtherProgram& other) {
            auto theirs = std::dynamic_pointer_cast<TCRMRelationshipElement>(other.book->GetCRMRelationship(plan));
            ASSERT_TRUE(theirs);
            auto list = query<ICollection>(theirs->GetChild(QLatin1String(log.child)));
            ASSERT_TRUE(list);
            ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
            auto row = std::dynamic_pointer_cast<TCustLogRow>(list->GetItems()->Get(0));
            ASSERT_TRUE(row);
            if (act == Act::Edit)
                log.answer(*this, value, {});
            ASSERT_EQ(act == Act::Edit ? row->Edit() : row->Remove(), S_OK) << U(Texts().join(QLatin1Char('|')));
        });
    }
    // The clerk's copies of a plan of the customer, and what another
    // program does once his list is open.
    TPlan HisLivePlan(const QUuid& cust) { return ClerksCopy(PlanOf(cust, shanghai)); }
    TPlan HisVoidedPlan(const QUuid& cust)
    {
        const QUuid id = PlanOf(cust, shanghai);
        EXPECT_EQ(ReadRelationship(id)->GetSQLVoucherOP().InValid(true), S_OK);
        return ClerksCopy(id);
    }
    TPlan HisDraftPlan(const QUuid& cust)
    {
        const QUuid id = PlanOf(cust, shanghai);
        Exec(QStringLiteral("update V_CRMRelationship set Status=%1 where IID=%2").arg(VoucherStatus::Draft).arg(G(id)));
        return ClerksCopy(id);
    }
    void MovedToBeijing(const TPlan& plan)
    {
        ByAnotherProgram(plan, [&](TCRMRelationshipElement& theirs) {
            theirs.Record().SalePlace_IID = beijing;
            return theirs.GetSQLVoucherOP().Save(true);
        });
    }
    void BeijingMakesALivePlan(const QUuid& cust)
    {
        InAnotherProgram([&](TOtherProgram& other) { Stored(NewRelationship(cust, beijing, other.book)); });
    }
    // How the clerk came by his open card and its list, and what another
    // program did then; what he is told of a command on a row of his plan
    // (no text: it is kept) and its caption, and whether the card still shows
    // him the customer's rows.
    struct Place {
        const char* name;
        TPlan (RelationshipRowChecksTest::*copy)(const QUuid& cust);
        std::function<void(RelationshipRowChecksTest&, const TPlan&, const QUuid& cust)> then;
        std::function<QString(TCRMRelationshipElement& plan, Act act)> text;
        QString caption;
        bool sees;
    };
    static QList<Place> Places()
    {
        using T = RelationshipRowChecksTest;
        const auto kept = [](TCRMRelationshipElement&, Act) { return QString(); };
        const auto beijing = [](TCRMRelationshipElement&, Act) { return BeijingRefused(); };
        return {
            {"his own live plan", &T::HisLivePlan, [](T&, const TPlan&, const QUuid&) {}, kept, QString(), true},
            {"his plan, moved to 北京总店 by another program", &T::HisLivePlan,
             [](T& t, const TPlan& plan, const QUuid&) { t.MovedToBeijing(plan); }, beijing, RangeCaption(), false},
            {"his voided plan, the customer's live plan made at 北京总店 since", &T::HisVoidedPlan,
             [](T& t, const TPlan&, const QUuid& cust) { t.BeijingMakesALivePlan(cust); }, beijing, RangeCaption(), false},
            {"his draft plan, the customer's live plan made at 北京总店 since", &T::HisDraftPlan,
             [](T& t, const TPlan&, const QUuid& cust) { t.BeijingMakesALivePlan(cust); }, beijing, RangeCaption(), false},
            {"his plan, voided by another program and the customer's live plan made at 北京总店", &T::HisLivePlan,
             [](T& t, const TPlan& plan, const QUuid& cust) {
                 t.ByAnotherProgram(plan, [](TCRMRelationshipElement& theirs) { return theirs.GetSQLVoucherOP().InValid(true); });
                 t.BeijingMakesALivePlan(cust);
             },
             [](TCRMRelationshipElement&, Act) { return StaleText(); }, QString(), false},
            // Nobody keeps the customer: he sees the rows, and is told what
            // he asked for that the void plan takes no more.
            {"his voided plan", &T::HisVoidedPlan, [](T&, const TPlan&, const QUuid&) {},
             [](TCRMRelationshipElement& plan, Act act) {
                 return QStringLiteral("客户关系维护 %1 已作废,不能再%2。")
                     .arg(plan.GetSN(), act == Act::Edit ? QStringLiteral("修改记录") : QStringLiteral("删除记录"));
             },
             QStringLiteral("客户关系维护"), true},
        };
    }
    // A new customer with a row of the log `log`, the clerk's copy of his
    // plan from `place` with the log's list open from its card (its row
    // read), and then what `place` has another program do.
    struct TOpened {
        QUuid cust, row;
        TPlan plan;
        std::unique_ptr<TShown> shown;
        bool ok = false;
    };
    TOpened Open(const Log& log, const Place& place)
    {
        TOpened opened;
        opened.cust = NewCust(++customers);
        opened.row = log.add(*this, opened.cust);
        opened.plan = (this->*place.copy)(opened.cust);
        EXPECT_TRUE(opened.plan);
        if (!opened.plan)
            return opened;
        opened.shown = Show(opened.plan->GetChild(QLatin1String(log.child)));
        EXPECT_TRUE(opened.shown->page);
        if (!opened.shown->page)
            return opened;
        EXPECT_EQ(opened.shown->View().Model()->rowCount(), 1);
        place.then(*this, opened.plan, opened.cust);
        opened.ok = opened.shown->View().Model()->rowCount() == 1;
        return opened;
    }
    QStringList Texts()
    {
        QStringList texts;
        for (const auto& m : messages)
            texts << m.text;
        return texts;
    }
    int customers = 0;
};

}  // namespace

TEST_F(RelationshipRowChecksTest, ARowIsWrittenOnlyWhereTheClerkMayWriteTheCustomerAndRecordsHimAsItsWriter)
{
    for (const Log& log : Logs()) {
        for (const Act act : {Act::Edit, Act::Delete}) {
            for (const Place& place : Places()) {
                SCOPED_TRACE(std::string(log.name) + " " + U(MenuItem(act)) + " / " + place.name);
                auto opened = Open(log, place);
                ASSERT_TRUE(opened.ok);
                auto& shown = opened.shown;
                const QUuid row = opened.row;
                const QString before = RowAsStored(log, row);
                const QString text = place.text(*opened.plan, act);
                messages.clear();
                ActOnRow(*shown, log, act, QStringLiteral("13900000001"), !text.isEmpty());
                if (text.isEmpty()) {
                    EXPECT_EQ(Texts(), QStringList());
                    EXPECT_EQ(U(RowAsStored(log, row)), act == Act::Edit ? U(QStringLiteral("13900000001|shanghai|") + Clerk())
                                                                      : U(QStringLiteral("(gone)")));
                    // The list shows the row as stored.
                    EXPECT_EQ(shown->View().Model()->rowCount(), act == Act::Edit ? 1 : 0);
                    continue;
                }
                EXPECT_EQ(U(Texts().join(QLatin1Char('|'))), U(text));
                if (!messages.isEmpty() && !place.caption.isEmpty()) {
                    EXPECT_EQ(U(messages[0].caption), U(place.caption));
                }
                EXPECT_EQ(U(RowAsStored(log, row)), U(before)) << "the refused command wrote";
            }
        }
    }
}

TEST_F(RelationshipRowChecksTest, ACopyOlderThanTheStoredRowWritesNothingAndAGoneRowIsNotClaimedSaved)
{
    // What another program did to the row after the clerk's list read it:
    // for his edit while his form is open, for his delete before he chose it.
    for (const Log& log : Logs()) {
        for (const Act his : {Act::Edit, Act::Delete}) {
            for (const Act theirs : {Act::Edit, Act::Delete}) {
                SCOPED_TRACE(std::string(log.name) + " his " + U(MenuItem(his)) + " after their " + U(MenuItem(theirs)));
                auto opened = Open(log, Places().first());
                ASSERT_TRUE(opened.ok);
                auto& shown = opened.shown;
                const QUuid cust = opened.cust, row = opened.row;
                const auto other = [&] { OtherProgramActs(log, opened.plan->GetIID(), theirs, QStringLiteral("13922222222")); };
                if (his == Act::Delete)
                    other();
                const Ref<IPriorityListItem> copy = FirstRow(*shown);
                messages.clear();
                ActOnRow(*shown, log, his, QStringLiteral("13900000001"), false, his == Act::Edit ? other : std::function<void()>());
                // His copy of the row keeps what it read: nothing of the edit that was not kept.
                EXPECT_EQ(U(InMemory(log, copy)), U(QStringLiteral("原")));
                const QString left = theirs == Act::Edit ? QStringLiteral("13922222222|Administrator|") : QStringLiteral("(gone)");
                EXPECT_EQ(U(Texts().join(QLatin1Char('|'))), U(StaleText()));
                EXPECT_TRUE(RowAsStored(log, row).startsWith(left)) << U(RowAsStored(log, row));
                EXPECT_EQ(CountRows(QStringLiteral("%1 where %2=%3").arg(QLatin1String(log.table), QLatin1String(log.owner), G(cust))),
                          theirs == Act::Edit ? 1 : 0)
                    << "nothing was written in place of a row that is gone";
                // The list was read again: the row as stored now takes the command.
                ASSERT_EQ(shown->View().Model()->rowCount(), theirs == Act::Edit ? 1 : 0);
                if (theirs == Act::Delete)
                    continue;
                messages.clear();
                ActOnRow(*shown, log, his, QStringLiteral("13900000001"), false);
                EXPECT_EQ(Texts(), QStringList());
                EXPECT_EQ(U(RowAsStored(log, row)), his == Act::Edit ? U(QStringLiteral("13900000001|shanghai|") + Clerk())
                                                                : U(QStringLiteral("(gone)")));
            }
        }
    }
}

TEST_F(RelationshipRowChecksTest, AVoidedOrMovedPlansCardShowsTheClerkNoneOfACustomerHeMayNotSee)
{
    for (const Log& log : Logs()) {
        for (const Place& c : Places()) {
            SCOPED_TRACE(std::string(log.name) + " / " + c.name);
            auto opened = Open(log, c);
            ASSERT_TRUE(opened.ok);
            auto& shown = opened.shown;
            auto& plan = opened.plan;
            const QUuid cust = opened.cust;
            // The card's link answers what the customer's own card answers.
            auto child = plan->GetChild(QLatin1String(log.child));
            auto card = query<ISyntax>(Cust(cust));
            ASSERT_TRUE(card);
            auto custPage = card->GetChild(QStringLiteral("relationship"));
            if (c.sees) {
                EXPECT_TRUE(query<ICollection>(child));
            } else {
                ASSERT_FALSE(query<ICollection>(child));
                QVariant shownThere, shownOnCust;
                ASSERT_TRUE(query<IViewElement>(child));
                query<IViewElement>(child)->GetViewData(shownThere);
                query<IViewElement>(custPage)->GetViewData(shownOnCust);
                EXPECT_TRUE(shownThere.toString().contains(QStringLiteral("该客户归口"))) << U(shownThere.toString());
                EXPECT_EQ(U(shownThere.toString()), U(shownOnCust.toString()));
            }
            // The list he had open, read again with 刷新(&R).
            ChooseOnRow(*shown, QStringLiteral("刷新(&R)"), 60);
            EXPECT_EQ(shown->View().Model()->rowCount(), c.sees ? 1 : 0);
            if (!c.sees)
                SaveScreenshot(shown->host, QStringLiteral("customer-log-of-a-customer-kept-elsewhere.png"));
        }
    }
}

TEST_F(RelationshipRowChecksTest, AnEditShowsTheRowItEditsAndAcceptedUnchangedChangesNothing)
{
    // 北京总店's grading of two graders, with a time of day on its date and
    // a next grading; the clerk holds no right on the link-man register.
    const QUuid cust = NewCust(1);
    const QUuid grade = NewGUID();
    Insert("LCustLevalLog",
           {{"IID", G(grade)}, {"Cust_IID", G(cust)}, {"Leval", "2"}, {"InfoTxt", T("信用好,回款及时")},
            {"TraceDate", T("2024-03-01 10:30:00.000")}, {"LinkMan_IID", G(sales)}, {"LinkMan_Name", T("赵销售")},
            {"LinkMansTxt", T("赵销售; 钱信管")},
            {"LinkMansXml", T(QStringLiteral("<IIDList><Row IID=\"%1\"/><Row IID=\"%2\"/></IIDList>")
                                  .arg(GUIDToString(sales), GUIDToString(credit)))},
            {"LinkMansCnt", "2"}, {"bNextTrace", "1"}, {"NextTraceDate", T("2024-09-01 00:00:00.000")},
            {"UserName", T("Administrator")}});
    auto plan = HisLivePlan(cust);
    ASSERT_TRUE(plan);
    auto shown = Show(plan->GetChild(QStringLiteral("leval")));
    ASSERT_TRUE(shown->page);
    ASSERT_EQ(shown->View().Model()->rowCount(), 1);
    const auto whole = [&](const char* table, const QUuid& id) {
        QStringList columns;
        EXPECT_EQ(conn->ReadIntoList(QStringLiteral("select name from pragma_table_info('%1')").arg(QLatin1String(table)), columns),
                  S_OK);
        for (QString& c : columns)
            c = QStringLiteral("ifnull(%1,'-')").arg(c);
        return Value(QStringLiteral("select %1 from %2 where IID=%3")
                         .arg(columns.join(QStringLiteral("||'|'||")), QLatin1String(table), G(id)))
            .toString();
    };
    const QString before = whole("LCustLevalLog", grade);

    // The form shows the grading; accepted as shown, nothing is written.
    QString grades, graders, info, next;
    WhenDialogShown<TFmCRMRelationshipLeval>([&](TFmCRMRelationshipLeval* form) {
        if (auto* checked = form->GradeGroup()->checkedButton())
            grades = checked->text();
        graders = form->GraderList()->toPlainText();
        info = form->InfoBox()->toPlainText();
        next = form->NextBox()->isChecked() ? form->NextDateBox()->date().toString(Qt::ISODate) : QString();
        SaveScreenshot(*form, QStringLiteral("FmCRMRelationshipLeval-edit.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        CloseIfRefused(form);
    });
    messages.clear();
    ChooseOnRow(*shown, MenuItem(Act::Edit));
    EXPECT_EQ(U(grades), U(QStringLiteral("AA级")));
    EXPECT_EQ(U(graders), U(QStringLiteral("赵销售; 钱信管")));
    EXPECT_EQ(U(info), U(QStringLiteral("信用好,回款及时")));
    EXPECT_EQ(U(next), "2024-09-01");
    EXPECT_EQ(Texts(), QStringList());
    EXPECT_EQ(U(whole("LCustLevalLog", grade)), U(before)) << "the grading accepted as shown was written";

    // One word changed: that word is written, the rest stays as stored.
    WhenDialogShown<TFmCRMRelationshipLeval>([](TFmCRMRelationshipLeval* form) {
        form->InfoBox()->setPlainText(QStringLiteral("信用好,回款较慢"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        CloseIfRefused(form);
    });
    ChooseOnRow(*shown, MenuItem(Act::Edit));
    EXPECT_EQ(Texts(), QStringList());
    EXPECT_EQ(U(Value(QStringLiteral("select Leval||'|'||InfoTxt||'|'||TraceDate||'|'||LinkMan_IID||'|'||LinkMan_Name||'|'||"
                                     "LinkMansTxt||'|'||LinkMansCnt||'|'||bNextTrace||'|'||NextTraceDate||'|'||UserName from "
                                     "LCustLevalLog where IID=%1")
                          .arg(G(grade)))
                    .toString()),
              U(QStringLiteral("2|信用好,回款较慢|2024-03-01 10:30:00.000|%1|赵销售|赵销售; 钱信管|2|1|2024-09-01 00:00:00.000|shanghai")
                    .arg(GUIDToString(sales))));

    // The contact's form, accepted as shown, writes nothing either.
    const QUuid person = Logs().first().add(*this, cust);
    auto contacts = Show(plan->GetChild(QStringLiteral("linkmanlist")));
    ASSERT_EQ(contacts->View().Model()->rowCount(), 1);
    const QString contact = whole("LCustLinkManLog", person);
    WhenDialogShown<TFmCRMRelationShipLinkMan>([](TFmCRMRelationShipLinkMan* form) {
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        CloseIfRefused(form);
    });
    ChooseOnRow(*contacts, MenuItem(Act::Edit));
    EXPECT_EQ(Texts(), QStringList());
    EXPECT_EQ(U(whole("LCustLinkManLog", person)), U(contact)) << "the contact accepted as shown was written";
}
