// What the relationship plan's card adds to the plan (a grade, a contact
// person from the card or from the contact list, the counter refresh) is
// written as every entry of a plan is: a clerk limited to 上海分店 acting on
// his copy of a plan another program moved to 北京总店 or voided, on a void
// plan, or on a plan of 北京总店, is refused with the plan's message when he
// asks for it, before its form opens, and nothing is written; on his own
// live plan the entry is kept and his copy shows the plan as stored. A grade
// reaches the customer's other plans only where the clerk may write them.
#include <optional>

#include <QCheckBox>
#include <QLineEdit>

#include "crm/FmCRMRelationShipLinkMan.h"
#include "crm/LinkManLog.h"
#include "crm/RelationshipEntryFixture.h"
#include "support/WhenModal.h"

namespace {

class RelationshipEntryChecksTest : public RelationshipEntryFixture {
protected:
    // A command of the card, how the user answers its form (none: it has
    // none), and the plan's progress once the entry is kept (see Progress).
    struct Entry {
        const char* name;
        std::function<void(RelationshipEntryChecksTest&)> answer;
        std::function<HResult(TCRMRelationshipElement&)> enter;
        const char* kept;
    };
    // How the clerk comes by his copy of a plan of the customer, and what
    // he is told then (no text: the entry is kept).
    struct Fault {
        const char* name;
        std::function<TPlan(RelationshipEntryChecksTest&, const QUuid& cust)> copy;
        std::function<QString(TCRMRelationshipElement&)> text;
        QString caption;
    };

    static void AnswerLinkManForm()
    {
        WhenDialogShown<TFmCRMRelationShipLinkMan>([](TFmCRMRelationShipLinkMan* form) {
            form->NameBox()->setText(QStringLiteral("甲"));
            form->ContinueBox()->setChecked(false);
            SaveScreenshot(*form, QStringLiteral("FmCRMRelationShipLinkMan-entry.png"));
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        });
    }
    static QList<Entry> Entries()
    {
        return {
            {"客户评级 调整...", [](RelationshipEntryChecksTest& t) { t.AnswerGradeForm(); },
             [](TCRMRelationshipElement& plan) { return plan.AddGrade(); }, "2/9/1/0"},
            {"新建联系人...", [](RelationshipEntryChecksTest&) { AnswerLinkManForm(); },
             [](TCRMRelationshipElement& plan) { return plan.AddLinkMan(); }, "0/10/0/1"},
            {"客户通讯录 新建 联系人(&N)...", [](RelationshipEntryChecksTest&) { AnswerLinkManForm(); },
             [](TCRMRelationshipElement& plan) -> HResult {
                 auto list = std::dynamic_pointer_cast<TLinkManList>(plan.GetLinkManList());
                 EXPECT_TRUE(list);
                 return list ? list->AddLinkMen() : E_FAIL;
             },
             "0/10/0/1"},
            // The stored counts (nine contact persons) are counted again.
            {"更新客户关联信息(&E)", nullptr, [](TCRMRelationshipElement& plan) { return plan.UpdateCounters(); }, "0/0/0/0"},
        };
    }
    static QList<Fault> Faults()
    {
        const auto tellsNothing = [](TCRMRelationshipElement&) { return QString(); };
        const auto refusedForBeijing = [](TCRMRelationshipElement&) { return BeijingRefused(); };
        return {
            {"his own plan",
             [](RelationshipEntryChecksTest& t, const QUuid& cust) { return t.ClerksCopy(t.PlanOf(cust, t.shanghai)); },
             tellsNothing, QString()},
            {"moved to 北京总店 by another program after he read it",
             [](RelationshipEntryChecksTest& t, const QUuid& cust) {
                 auto his = t.ClerksCopy(t.PlanOf(cust, t.shanghai));
                 t.ByAnotherProgram(his, [&](TCRMRelationshipElement& theirs) {
                     theirs.Record().SalePlace_IID = t.beijing;
                     return theirs.GetSQLVoucherOP().Save(true);
                 });
                 return his;
             },
             refusedForBeijing, RangeCaption()},
            {"voided by another program after he read it",
             [](RelationshipEntryChecksTest& t, const QUuid& cust) {
                 auto his = t.ClerksCopy(t.PlanOf(cust, t.shanghai));
                 t.ByAnotherProgram(his, [](TCRMRelationshipElement& theirs) { return theirs.GetSQLVoucherOP().InValid(true); });
                 return his;
             },
             [](TCRMRelationshipElement&) { return StaleText(); }, QString()},
            {"read after it was voided",
             [](RelationshipEntryChecksTest& t, const QUuid& cust) {
                 const QUuid id = t.PlanOf(cust, t.shanghai);
                 EXPECT_EQ(t.ReadRelationship(id)->GetSQLVoucherOP().InValid(true), S_OK);
                 return t.ClerksCopy(id);
             },
             [](TCRMRelationshipElement& plan) {
                 return QStringLiteral("客户关系维护 %1 已作废,不能再添加记录。").arg(plan.GetSN());
             },
             QStringLiteral("客户关系维护")},
            // He cannot read it, so the copy is one the desk read before he
            // logged in there.
            {"a plan of 北京总店",
             [](RelationshipEntryChecksTest& t, const QUuid& cust) {
                 auto copy = t.ReadRelationship(t.PlanOf(cust, t.beijing));
                 EXPECT_TRUE(t.LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
                 EXPECT_EQ(t.ReadRelationship(copy->GetIID()), nullptr);
                 return copy;
             },
             refusedForBeijing, RangeCaption()},
        };
    }

    // The plan's stored row as the checks see it, with what entries add.
    QString Snapshot(const QUuid& plan)
    {
        return Value(QStringLiteral("select Status||'|'||SalePlace_IID||'|'||ModifiedTime||'|'||%1 from V_CRMRelationship P "
                                    "where IID=%2")
                         .arg(ProgressSql(), G(plan)))
            .toString();
    }
    // "Leval/TraceCnt/grades/contact persons" of the plan and its customer.
    QString Progress(const QUuid& plan)
    {
        return Value(QStringLiteral("select %1 from V_CRMRelationship P where IID=%2").arg(ProgressSql(), G(plan))).toString();
    }
    static QString ProgressSql()
    {
        return QStringLiteral("Leval||'/'||TraceCnt||'/'||(select count(*) from LCustLevalLog where Cust_IID=P.Cust_IID)||'/'||"
                              "(select count(*) from LCustLinkManLog where Organ_IID=P.Cust_IID)");
    }
};

} // namespace

TEST_F(RelationshipEntryChecksTest, AnEntryIsKeptOnlyOnALivePlanOfTheClerksSalePlacesAsHisCopyShowsIt)
{
    int customers = 0;
    for (const Entry& entry : Entries()) {
        for (const Fault& fault : Faults()) {
            SCOPED_TRACE(std::string(entry.name) + " / " + fault.name);
            auto plan = fault.copy(*this, NewCust(++customers));
            ASSERT_TRUE(plan);
            const QString before = Snapshot(plan->GetIID());
            const auto shown = plan->Record();
            const QString text = fault.text(*plan);
            messages.clear();
            // A refusal comes when he asks, before any form opens.
            std::optional<TModalWatch> watch;
            if (!text.isEmpty())
                watch.emplace();
            else if (entry.answer)
                entry.answer(*this);
            const HResult r = entry.enter(*plan);
            if (text.isEmpty()) {
                EXPECT_EQ(r, S_OK);
                EXPECT_EQ(Texts(), QStringList());
                EXPECT_EQ(U(Progress(plan->GetIID())), U(QString::fromUtf8(entry.kept)));
                // The copy shows the plan as stored, and acts on it again.
                EXPECT_EQ(plan->Record().Leval, Value(QStringLiteral("select Leval from V_CRMRelationship where IID=%1")
                                                          .arg(G(plan->GetIID())))
                                                    .toInt());
                EXPECT_EQ(plan->Record().TraceCnt, Value(QStringLiteral("select TraceCnt from V_CRMRelationship where IID=%1")
                                                             .arg(G(plan->GetIID())))
                                                       .toInt());
                EXPECT_FALSE(plan->GetSQLVoucherOP().IsChanged());
                continue;
            }
            EXPECT_EQ(r, S_FALSE);
            EXPECT_EQ(watch->shown, QStringList()) << "a form opened before the refusal";
            EXPECT_EQ(messages.size(), 1) << U(Texts().join(QLatin1Char('|')));
            if (!messages.isEmpty()) {
                EXPECT_EQ(U(messages[0].text), U(text));
                if (!fault.caption.isEmpty()) {
                    EXPECT_EQ(U(messages[0].caption), U(fault.caption));
                }
            }
            EXPECT_EQ(U(Snapshot(plan->GetIID())), U(before)) << "the refused entry wrote";
            EXPECT_EQ(plan->Record().Leval, shown.Leval);
            EXPECT_EQ(plan->Record().TraceCnt, shown.TraceCnt);
        }
    }
}

TEST_F(RelationshipEntryChecksTest, AGradeReachesTheCustomersOtherPlansOnlyWhereTheClerkMayWriteThem)
{
    // Beside the clerk's live plan: a draft of his, a draft of 北京总店, a
    // void plan of his, and another customer's plan.
    auto row = [&](const QUuid& cust, const QUuid& place, int status) {
        auto plan = SavedRelationship(cust, place);
        if (status != VoucherStatus::Posted)
            Exec(QStringLiteral("update V_CRMRelationship set Status=%1 where IID=%2").arg(status).arg(G(plan->GetIID())));
        return plan->GetIID();
    };
    const QUuid hisDraft = row(custA, shanghai, VoucherStatus::Draft);
    const QUuid beijingDraft = row(custA, beijing, VoucherStatus::Draft);
    const QUuid hisVoid = row(custA, shanghai, -5);
    const QUuid otherCust = row(custB, shanghai, VoucherStatus::Posted);
    const QUuid his = row(custA, shanghai, VoucherStatus::Posted);
    auto stored = [&](const QUuid& id) {
        return Value(QStringLiteral("select Leval||'|'||ModifiedTime from V_CRMRelationship where IID=%1").arg(G(id))).toString();
    };
    auto leval = [&](const QUuid& id) {
        return Value(QStringLiteral("select Leval from V_CRMRelationship where IID=%1").arg(G(id))).toInt();
    };
    QMap<QUuid, QString> before;
    for (const QUuid& id : {hisDraft, beijingDraft, hisVoid, otherCust})
        before[id] = stored(id);
    auto plan = ClerksCopy(his);
    ASSERT_TRUE(plan);
    AnswerGradeForm();
    ASSERT_EQ(plan->AddGrade(), S_OK) << U(Texts().join(QLatin1Char('|')));
    EXPECT_EQ(leval(his), 2);
    EXPECT_EQ(plan->Record().Leval, 2);
    EXPECT_EQ(leval(hisDraft), 2);
    EXPECT_EQ(U(stored(beijingDraft)), U(before[beijingDraft])) << "北京总店's draft is not the clerk's to write";
    EXPECT_EQ(U(stored(hisVoid)), U(before[hisVoid])) << "a void plan takes no grade";
    EXPECT_EQ(U(stored(otherCust)), U(before[otherCust]));
    EXPECT_EQ(CountRows(QStringLiteral("LCustLevalLog where Cust_IID=%1").arg(G(custA))), 1);
}
