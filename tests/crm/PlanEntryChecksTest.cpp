// An entry of an intention, debt or host-check plan goes through the plan's
// checked command, as every write of a document does: from a copy older than
// the stored plan (another program voided it meanwhile) it is refused, and so
// is an entry of a clerk into a plan another program moved out of his sale
// places after he read it. The refusal comes when he asks for the entry,
// before its form opens; what another program does while the form is open
// is refused by the write itself at "确定". A refused entry writes neither
// its row nor the plan's progress, and the copy in memory keeps what it
// showed.
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "crm/CrmBookFixture.h"
#include "crm/FmCRMDebtTrace.h"
#include "crm/FmCRMHostCheckTrace.h"
#include "crm/FmCRMIntentionTrace.h"
#include "core/ActionEvent.h"
#include "support/BrowserSteps.h"
#include "support/CardPage.h"
#include "support/OtherProgram.h"
#include "support/WhenModal.h"

namespace {

const QString kStaleText = QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!");

class PlanEntryChecksTest : public CrmBookFixture {
protected:
    // One plan kind: its plan saved at a sale place, its entry through its
    // form (the ending page, which every plan takes), the plan moved to
    // another sale place by its own save, its history table and its
    // progress columns.
    struct Kind {
        const char* name;
        std::function<std::shared_ptr<TDBVoucher>(PlanEntryChecksTest&, const QUuid& place)> save;
        // The entry asked for; `meanwhile` given: its form is filled, then
        // `meanwhile` runs and "确定" is clicked; none: no form may open
        // (a refusal must come first), as `shown` tells.
        std::function<HResult(TDBVoucher&, const std::function<void()>& meanwhile, QStringList& shown)> enter;
        std::function<HResult(TDBVoucher&, const QUuid& place)> move;
        const char* log;
        const char* view;
        const char* progress;
    };
    // The kind of plan TPlan, its entry through the form TForm as `fill` leaves it before "确定".
    template <class TPlan, class TForm>
    static Kind KindOf(const char* name, std::shared_ptr<TDBVoucher> (*save)(PlanEntryChecksTest&),
                       void (*fill)(TForm*), const char* log, const char* view, const char* progress)
    {
        return {name,
                [save](PlanEntryChecksTest& t, const QUuid& place) {
                    auto plan = save(t);
                    return plan && t.Moved<TPlan>(*plan, place) == S_OK ? plan : nullptr;
                },
                [fill](TDBVoucher& plan, const std::function<void()>& meanwhile, QStringList& shown) {
                    if (meanwhile) {
                        WhenDialogShown<TForm>([fill, meanwhile](TForm* form) {
                            fill(form);
                            meanwhile();
                            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
                        });
                        return dynamic_cast<TPlan&>(plan).DoTrace();
                    }
                    TModalWatch watch;
                    const HResult r = dynamic_cast<TPlan&>(plan).DoTrace();
                    shown = watch.shown;
                    return r;
                },
                [](TDBVoucher& plan, const QUuid& place) { return Moved<TPlan>(plan, place); },
                log, view, progress};
    }
    static QList<Kind> Kinds()
    {
        return {
            KindOf<TCRMIntentionElement, TFmCRMIntentionTrace>(
                "业务机会", [](PlanEntryChecksTest& t) -> std::shared_ptr<TDBVoucher> { return t.SavedIntention(t.custA); },
                [](TFmCRMIntentionTrace* form) { QTest::mouseClick(form->EndPageButton(), Qt::LeftButton); }, "LTraceLog",
                "V_CRMIntention", "TraceStatus||'/'||TraceCnt"),
            KindOf<TCRMDebtElement, TFmCRMDebtTrace>(
                "客户债权", [](PlanEntryChecksTest& t) -> std::shared_ptr<TDBVoucher> { return t.SavedDebt(t.custA); },
                [](TFmCRMDebtTrace* form) { form->ShowPage(3); }, "LDebtTraceLog", "V_CRMDebt", "TraceStatus||'/'||TraceCnt"),
            KindOf<TCRMHostCheckElement, TFmCRMHostCheckTrace>(
                "主机点检计划", [](PlanEntryChecksTest& t) -> std::shared_ptr<TDBVoucher> { return t.SavedHostCheck(t.sold); },
                [](TFmCRMHostCheckTrace* form) {
                    QTest::mouseClick(form->EndPageButton(), Qt::LeftButton);
                    form->EndInfoBox()->setPlainText(QStringLiteral("客户转卖"));
                },
                "LHostCheckTraceLog", "V_CRMHostCheck", "TraceStatus||'/'||CheckCnt"),
        };
    }
    // The plan given the sale place `place` by its own save (nothing when it has it).
    template <class TPlan>
    static HResult Moved(TDBVoucher& plan, const QUuid& place)
    {
        auto& record = dynamic_cast<TPlan&>(plan).Record();
        if (record.SalePlace_IID == place)
            return S_OK;
        record.SalePlace_IID = place;
        return plan.GetSQLVoucherOP().Save(true);
    }
    // The plan as a program reads it from `in`.
    static std::shared_ptr<TDBVoucher> ReadIn(TDBVoucher& plan, const Ref<IInterface>& in)
    {
        auto copy = std::dynamic_pointer_cast<TDBVoucher>(TTavVoucherClasses::NewRowElement(plan.GetTypeIID()));
        EXPECT_TRUE(copy);
        if (!copy)
            return nullptr;
        copy->SetAccountBook(in);
        copy->SetIID(plan.GetIID());
        EXPECT_EQ(query<ISynchronizationAble>(copy->SelfRef())->Synchronize(0, nullptr), S_OK);
        return copy;
    }
    // The kind's plan saved at 上海分店 by the administrator, and the copy
    // of it the clerk of 上海分店 reads (he is logged in then).
    std::pair<std::shared_ptr<TDBVoucher>, std::shared_ptr<TDBVoucher>> HisCopy(const Kind& kind)
    {
        EXPECT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto plan = kind.save(*this, shanghai);
        EXPECT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
        return {plan, plan ? ReadIn(*plan, book) : nullptr};
    }
    std::unique_ptr<TOtherProgram> OtherProgram()
    {
        auto other = TOtherProgram::Open(dir.filePath(QStringLiteral("registers.tav")));
        EXPECT_TRUE(other->book);
        return other;
    }
    // The plan's stored row and its entries, to compare before and after.
    QString Snapshot(const Kind& kind, TDBVoucher& plan)
    {
        return Value(QStringLiteral("select Status||'|'||SalePlace_IID||'|'||ModifiedTime||'|'||%1||'|'||"
                                    "(select count(*) from %2) from %3 where IID=%4")
                         .arg(QLatin1String(kind.progress), QLatin1String(kind.log), QLatin1String(kind.view),
                              G(plan.GetIID())))
            .toString();
    }
};

} // namespace

TEST_F(PlanEntryChecksTest, AnEntryFromACopyOlderThanAPlanAnotherProgramVoidedIsRefused)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto plan = kind.save(*this, beijing);
        ASSERT_TRUE(plan);
        auto other = OtherProgram();
        auto theirs = ReadIn(*plan, other->book);
        ASSERT_TRUE(theirs);
        ASSERT_EQ(theirs->GetSQLVoucherOP().InValid(true), S_OK);
        const QString before = Snapshot(kind, *plan);
        const int shownStatus = plan->GetStatus();
        messages.clear();
        QStringList forms;
        EXPECT_EQ(kind.enter(*plan, nullptr, forms), S_FALSE);
        EXPECT_EQ(forms, QStringList()) << "the form opened before the refusal";
        EXPECT_EQ(Texts(), QStringList{kStaleText});
        EXPECT_EQ(Snapshot(kind, *plan), before) << "the refused entry wrote";
        EXPECT_EQ(plan->GetStatus(), shownStatus);
        // Read again, the plan is void and takes no entry at all.
        auto fresh = ReadIn(*plan, book);
        ASSERT_TRUE(fresh);
        messages.clear();
        EXPECT_EQ(kind.enter(*fresh, nullptr, forms), S_FALSE);
        EXPECT_EQ(forms, QStringList()) << "the form opened before the refusal";
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(U(messages[0].text), U(QStringLiteral("%1 %2 已作废,不能再添加记录。").arg(fresh->GetTypeName(), fresh->GetSN())));
        EXPECT_EQ(Snapshot(kind, *plan), before);
    }
}

TEST_F(PlanEntryChecksTest, APlanVoidedOrMovedWhileTheEntrysFormIsOpenIsRefusedByTheWrite)
{
    for (const Kind& kind : Kinds()) {
        for (const bool moved : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (moved ? " moved" : " voided"));
            const auto [plan, his] = HisCopy(kind);
            ASSERT_TRUE(plan && his);
            QString before;
            const auto meanwhile = [&] {
                auto other = OtherProgram();
                auto theirs = ReadIn(*plan, other->book);
                ASSERT_TRUE(theirs);
                ASSERT_EQ(moved ? kind.move(*theirs, beijing) : theirs->GetSQLVoucherOP().InValid(true), S_OK)
                    << U(other->conn->GetLastError());
                before = Snapshot(kind, *plan);
            };
            messages.clear();
            QStringList forms;
            EXPECT_EQ(kind.enter(*his, meanwhile, forms), S_FALSE);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(U(messages[0].text), moved ? U(QStringLiteral("无权录入 '北京总店' 的相关单据。")) : U(kStaleText));
            EXPECT_EQ(Snapshot(kind, *plan), before) << "the refused entry wrote";
        }
    }
}

TEST_F(PlanEntryChecksTest, AClerksEntryIntoAPlanMovedOutOfHisSalePlacesAfterHeReadItIsRefused)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const auto [plan, his] = HisCopy(kind);
        ASSERT_TRUE(plan && his);
        // Another program moves the plan to 北京总店 through its own save.
        auto other = OtherProgram();
        auto moved = ReadIn(*plan, other->book);
        ASSERT_TRUE(moved);
        ASSERT_EQ(kind.move(*moved, beijing), S_OK) << U(other->conn->GetLastError());
        const QString before = Snapshot(kind, *plan);
        messages.clear();
        QStringList forms;
        EXPECT_EQ(kind.enter(*his, nullptr, forms), S_FALSE);
        EXPECT_EQ(forms, QStringList()) << "the form opened before the refusal";
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(U(messages[0].caption), U(QStringLiteral("权限不足")));
        EXPECT_EQ(U(messages[0].text), U(QStringLiteral("无权录入 '北京总店' 的相关单据。")));
        EXPECT_EQ(Snapshot(kind, *plan), before) << "the refused entry wrote";
    }
}

// A plan's card offers the commands of its entries (the record button, the
// requests) while the plan takes them. Voided, its card read again offers
// none; from the card shown before (his copy older than the plan), each is
// refused when clicked, before its form opens; and a voided copy's command
// is refused in words that say what was asked for.
TEST_F(PlanEntryChecksTest, AVoidedPlansCardOffersNoCommandAndEachCommandIsRefusedBeforeItsForm)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const auto [plan, his] = HisCopy(kind);
        ASSERT_TRUE(plan && his);
        const auto commandsOf = [](TCardPage& card) {
            QList<std::pair<QString, QString>> commands;  // a link's text and its path name
            for (const auto& [text, href] : Links(*card.browser))
                if (href.startsWith(QStringLiteral("zuride:self.")) && href != QStringLiteral("zuride:self.tracelist"))
                    commands << std::pair{text, href.mid(12)};
            return commands;
        };
        auto card = TCardPage::Show(book, his->SelfRef());
        const auto commands = commandsOf(*card);
        EXPECT_GE(commands.size(), 3) << "the live plan's card offers its record button and its requests";
        auto other = OtherProgram();
        auto theirs = ReadIn(*plan, other->book);
        ASSERT_TRUE(theirs);
        ASSERT_EQ(theirs->GetSQLVoucherOP().InValid(true), S_OK) << U(other->conn->GetLastError());
        const QString before = Snapshot(kind, *plan);

        // The card shown before: each command refused when clicked.
        QMap<QString, int> seen;
        for (const auto& [text, name] : commands) {
            SCOPED_TRACE(U(text));
            messages.clear();
            TModalWatch watch;
            ASSERT_TRUE(ClickLink(*card->browser, text, seen[text]++));
            EXPECT_EQ(watch.shown, QStringList()) << "a form opened before the refusal";
            EXPECT_EQ(Texts(), QStringList{kStaleText});
        }
        EXPECT_EQ(Snapshot(kind, *plan), before);

        // Read again: the voided plan's card offers none, and a command
        // asked of it all the same is refused in its own words.
        auto fresh = ReadIn(*plan, book);
        ASSERT_TRUE(fresh);
        auto again = TCardPage::Show(book, fresh->SelfRef());
        EXPECT_TRUE(commandsOf(*again).isEmpty());
        SaveScreenshot(again->host, QStringLiteral("voided-plan-card-%1.png").arg(fresh->GetSN()));
        for (const auto& [text, name] : commands) {
            SCOPED_TRACE(U(name));
            auto action = query<IActionEvent>(query<ISyntax>(fresh->SelfRef())->GetChild(name));
            ASSERT_TRUE(action);
            messages.clear();
            TModalWatch watch;
            action->Execute(nullptr);
            EXPECT_EQ(watch.shown, QStringList()) << "a form opened before the refusal";
            ASSERT_EQ(messages.size(), 1);
            const QString head = QStringLiteral("%1 %2 已作废,不能再").arg(fresh->GetTypeName(), fresh->GetSN());
            EXPECT_TRUE(messages[0].text.startsWith(head)) << U(messages[0].text);
            // What was asked for: an entry ("添加记录") or a request ("生成<its kind>").
            const QString what = messages[0].text.mid(head.size());
            EXPECT_TRUE(name == QStringLiteral("dotrace") ? what == QStringLiteral("添加记录。")
                                                          : what.startsWith(QStringLiteral("生成")) && what.endsWith(QStringLiteral("。")))
                << U(messages[0].text);
        }
        EXPECT_EQ(Snapshot(kind, *plan), before);
    }
}
