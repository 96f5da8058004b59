// An entry of an intention, debt or host-check plan goes through the plan's
// checked command, as every write of a document does: from a copy older than
// the stored plan (another program voided it meanwhile) it is refused, and so
// is an entry of a clerk into a plan another program moved out of his sale
// places after he read it. A refused entry writes neither its row nor the
// plan's progress, and the copy in memory keeps what it showed.
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "crm/CrmBookFixture.h"
#include "crm/FmCRMDebtTrace.h"
#include "crm/FmCRMHostCheckTrace.h"
#include "crm/FmCRMIntentionTrace.h"
#include "support/OtherProgram.h"
#include "support/WhenModal.h"

namespace {

const QString kStaleText = QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!");

class PlanEntryChecksTest : public CrmBookFixture {
protected:
    // One plan kind: its plan saved at a sale place, its entry through its
    // form (the ending page, which every plan takes), its history table and
    // its progress column.
    struct Kind {
        const char* name;
        std::function<std::shared_ptr<TDBVoucher>(PlanEntryChecksTest&, const QUuid& place)> save;
        std::function<HResult(TDBVoucher&)> enter;
        // The plan given another sale place and saved.
        std::function<HResult(TDBVoucher&, const QUuid& place)> move;
        const char* log;
        const char* view;
        const char* progress;
    };
    static QList<Kind> Kinds()
    {
        return {
            {"业务机会",
             [](PlanEntryChecksTest& t, const QUuid& place) -> std::shared_ptr<TDBVoucher> {
                 return t.Placed(t.SavedIntention(t.custA), place);
             },
             [](TDBVoucher& plan) {
                 WhenDialogShown<TFmCRMIntentionTrace>([](TFmCRMIntentionTrace* form) {
                     QTest::mouseClick(form->EndPageButton(), Qt::LeftButton);
                     QTest::mouseClick(form->OkButton(), Qt::LeftButton);
                 });
                 return dynamic_cast<TCRMIntentionElement&>(plan).DoTrace();
             },
             [](TDBVoucher& plan, const QUuid& place) {
                 dynamic_cast<TCRMIntentionElement&>(plan).Record().SalePlace_IID = place;
                 return plan.GetSQLVoucherOP().Save(true);
             },
             "LTraceLog", "V_CRMIntention", "TraceStatus||'/'||TraceCnt"},
            {"客户债权",
             [](PlanEntryChecksTest& t, const QUuid& place) -> std::shared_ptr<TDBVoucher> {
                 return t.Placed(t.SavedDebt(t.custA), place);
             },
             [](TDBVoucher& plan) {
                 WhenDialogShown<TFmCRMDebtTrace>([](TFmCRMDebtTrace* form) {
                     form->ShowPage(3);
                     QTest::mouseClick(form->OkButton(), Qt::LeftButton);
                 });
                 return dynamic_cast<TCRMDebtElement&>(plan).DoTrace();
             },
             [](TDBVoucher& plan, const QUuid& place) {
                 dynamic_cast<TCRMDebtElement&>(plan).Record().SalePlace_IID = place;
                 return plan.GetSQLVoucherOP().Save(true);
             },
             "LDebtTraceLog", "V_CRMDebt", "TraceStatus||'/'||TraceCnt"},
            {"主机点检计划",
             [](PlanEntryChecksTest& t, const QUuid& place) -> std::shared_ptr<TDBVoucher> {
                 return t.Placed(t.SavedHostCheck(t.sold), place);
             },
             [](TDBVoucher& plan) {
                 WhenDialogShown<TFmCRMHostCheckTrace>([](TFmCRMHostCheckTrace* form) {
                     QTest::mouseClick(form->EndPageButton(), Qt::LeftButton);
                     form->EndInfoBox()->setPlainText(QStringLiteral("客户转卖"));
                     QTest::mouseClick(form->OkButton(), Qt::LeftButton);
                 });
                 return dynamic_cast<TCRMHostCheckElement&>(plan).DoTrace();
             },
             [](TDBVoucher& plan, const QUuid& place) {
                 dynamic_cast<TCRMHostCheckElement&>(plan).Record().SalePlace_IID = place;
                 return plan.GetSQLVoucherOP().Save(true);
             },
             "LHostCheckTraceLog", "V_CRMHostCheck", "TraceStatus||'/'||CheckCnt"},
        };
    }
    // The plan moved to `place` by its own save.
    template <class TPlan>
    std::shared_ptr<TDBVoucher> Placed(const std::shared_ptr<TPlan>& plan, const QUuid& place)
    {
        if (plan->Record().SalePlace_IID != place) {
            plan->Record().SalePlace_IID = place;
            Stored(plan);
        }
        return plan;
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
        EXPECT_EQ(kind.enter(*plan), S_FALSE);
        EXPECT_EQ(Texts(), QStringList{kStaleText});
        EXPECT_EQ(Snapshot(kind, *plan), before) << "the refused entry wrote";
        EXPECT_EQ(plan->GetStatus(), shownStatus);
        // Read again, the plan is void and takes no entry at all.
        auto fresh = ReadIn(*plan, book);
        ASSERT_TRUE(fresh);
        messages.clear();
        EXPECT_EQ(kind.enter(*fresh), S_FALSE);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("已作废"))) << U(messages[0].text);
        EXPECT_EQ(Snapshot(kind, *plan), before);
    }
}

TEST_F(PlanEntryChecksTest, AClerksEntryIntoAPlanMovedOutOfHisSalePlacesAfterHeReadItIsRefused)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto plan = kind.save(*this, shanghai);
        ASSERT_TRUE(plan);
        ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
        auto his = ReadIn(*plan, book);
        ASSERT_TRUE(his);
        // Another program moves the plan to 北京总店 through its own save.
        auto other = OtherProgram();
        auto moved = ReadIn(*plan, other->book);
        ASSERT_TRUE(moved);
        ASSERT_EQ(kind.move(*moved, beijing), S_OK) << U(other->conn->GetLastError());
        const QString before = Snapshot(kind, *plan);
        messages.clear();
        EXPECT_EQ(kind.enter(*his), S_FALSE);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(U(messages[0].caption), U(QStringLiteral("权限不足")));
        EXPECT_EQ(U(messages[0].text), U(QStringLiteral("无权录入 '北京总店' 的相关单据。")));
        EXPECT_EQ(Snapshot(kind, *plan), before) << "the refused entry wrote";
    }
}
