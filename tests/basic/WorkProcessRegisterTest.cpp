// Host charge kinds and work processes on a real product book: the charge
// card's short money text and the list's amount cell, the successor list
// kept as IIDList text (a malformed entry is skipped, not fatal), the step
// kinds from the name and the same-folder rule.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "basic/FmWorkProcess.h"
#include "basic/HostChargeFolder.h"
#include "basic/RegisterBookFixture.h"
#include "basic/WorkProcessFolder.h"
#include "core/CellSetInterfaces.h"
#include "core/Guid.h"
#include "grid/ElmentListEdit.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

// Steps and charges are made and saved through the managers of the book's registers, so a test can
// find each record again by its IID, as GetWorkProcess and GetHostCharge of the book do.
class WorkProcessRegisterTest : public RegisterBookFixture {
protected:
    // The xml goes into the field exactly as given, which lets a test store a successor list that
    // is no valid IIDList. The helper returns a value, so it can use only EXPECT checks: the
    // ASSERT ones need a void function.
    std::shared_ptr<TWorkProcessElement> StoreStep(const QString& name, const QString& xml = QString())
    {
        auto manager = Top<TWorkProcessManager>(TavRegisters::WorkProcesses);
        auto step = std::dynamic_pointer_cast<TWorkProcessElement>(manager->CreateNewRecord());
        EXPECT_TRUE(step);
        step->Fields().SN = name;
        step->Fields().WorkProcessName = name;
        step->Fields().NextAvableProcessXML = xml;
        EXPECT_EQ(step->Save(), S_OK);
        return step;
    }
    std::shared_ptr<THostChargeElement> StoreCharge(const QString& name, Currency amount)
    {
        auto manager = Top<THostChargeManager>(TavRegisters::HostCharges);
        auto charge = std::dynamic_pointer_cast<THostChargeElement>(manager->CreateNewRecord());
        EXPECT_TRUE(charge);
        charge->Fields().ChargeName = name;
        charge->Fields().Amount = amount;
        EXPECT_EQ(charge->Save(), S_OK);
        return charge;
    }
    // A null list gives no names, because the loop tests the list before it asks for the count.
    QStringList Names(const Ref<IInterfaceList>& list)
    {
        QStringList names;
        for (int i = 0; list && i < list->Count(); ++i)
            names << query<IWorkProcessElement>(list->Get(i))->GetName();
        return names;
    }
};

}  // namespace

// One amount has two forms: the card's HTML may shorten it, while the list cell hands out the
// exact Currency value.
TEST_F(WorkProcessRegisterTest, ChargeCardShowsShortMoneyAndTheListLeavesZeroEmpty)
{
    struct Case {
        Currency amount;
        QString card;
    };
    // FromInt is used for the whole amounts; the half comes in through text.
    Currency halfYuan;
    ASSERT_TRUE(Currency::TryParse(QStringLiteral("25000.5"), halfYuan));
    // 25000 is 2.5 times 10000 and is expected as 2.5万. 800 stays below 10000 and is expected in
    // full, the angle brackets marking it as the whole text of an HTML element. 25000.5 would need
    // more decimals in the short form, so it is expected in full with a thousands separator.
    const Case cases[] = {
        {Currency::FromInt(25000), QStringLiteral("2.5万")},
        {Currency::FromInt(800), QStringLiteral(">800<")},
        {halfYuan, QStringLiteral("25,000.5")},
    };
    for (const Case& c : cases) {
        auto charge = StoreCharge(QStringLiteral("费") + c.card, c.amount);
        EXPECT_TRUE(charge->GetHtml().contains(c.card)) << U(charge->GetHtml());
        // The cell must keep the type and the value of the amount: 25000 stays 25000 here,
        // whatever the card shows.
        EXPECT_EQ(query<IPriorityListItem>(charge)->GetValue(3).value<Currency>(), c.amount);
    }
    auto free = StoreCharge(QStringLiteral("免费"), Currency());
    // A default Currency is zero, and its cell is an empty text instead of a 0.
    EXPECT_EQ(query<IPriorityListItem>(free)->GetValue(3).toString(), QString());
    // The flags belong to the column and do not depend on the value, so a row with an empty amount
    // still counts as money and is still summed.
    EXPECT_EQ(query<IPriorityListItem>(free)->GetColumnFlags(3), CellBit::Money | CellBit::Summed);
    EXPECT_EQ(book->GetHostCharge(free->GetIID())->GetChargeName(), QStringLiteral("免费"));
    // No usage check: only built-in rows are refused.
    QString reason;
    EXPECT_TRUE(free->CanDelete(reason));
}

// Follows the successors the whole way round: picked in the dialog, written to the table, read
// back by LoadNextProcesses and shown in a second dialog.
TEST_F(WorkProcessRegisterTest, SuccessorsAreStoredAsIIDListInTheirOrder)
{
    auto a = StoreStep(QStringLiteral("甲"));
    auto b = StoreStep(QStringLiteral("乙"));
    auto step = StoreStep(QStringLiteral("丙"));
    // The handler has to be in place before Edit is called, since Edit returns only when the
    // dialog has been answered.
    WhenDialogShown<TFmWorkProcess>([&](TFmWorkProcess* form) {
        EXPECT_FALSE(form->cbContinue->isVisible());
        EXPECT_EQ(form->EWorkProcessList->GetCount(), 0);
        // What the pick of the user hands back.
        form->EWorkProcessList->AddElement(book->GetWorkProcess(a->GetIID()));
        form->EWorkProcessList->AddElement(book->GetWorkProcess(b->GetIID()));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(query<IEditable>(step)->Edit(), S_OK);
    // The text is read from the table itself, so the check covers what Save wrote and not just the
    // fields of the record in memory.
    const QString xml = conn->QueryValue(QStringLiteral("select NextAvableProcessXML from EWorkProcess where IID=%1")
                                             .arg(conn->GuidToSql(step->GetIID())))
                            .toString();
    // The comparison is exact: one Row per successor in the order of picking, 甲 before 乙, with no
    // white space between the rows and each IID in the form of GUIDToString.
    EXPECT_EQ(xml, QStringLiteral("<IIDList><Row IID=\"%1\"/><Row IID=\"%2\"/></IIDList>")
                       .arg(GUIDToString(a->GetIID()), GUIDToString(b->GetIID())));
    // The names are stored beside the IIDs as a readable text, joined with a semicolon and a
    // blank.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select NextAvableProcessTxt from EWorkProcess where IID=%1")
                                   .arg(conn->GuidToSql(step->GetIID())))
                  .toString(),
              QStringLiteral("甲; 乙"));
    Ref<IInterfaceList> next;
    ASSERT_EQ(step->LoadNextProcesses(next), S_OK);
    EXPECT_EQ(Names(next), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    // The dialog shows them again.
    WhenDialogShown<TFmWorkProcess>([&](TFmWorkProcess* form) {
        EXPECT_EQ(form->EWorkProcessList->GetCaptionsText(), QStringLiteral("甲; 乙"));
        QTest::mouseClick(form->BtCancel, Qt::LeftButton);
    });
    // E_FAIL is the normal result of a cancelled dialog, not a sign of an error.
    EXPECT_EQ(query<IEditable>(step)->Edit(), E_FAIL);
}

TEST_F(WorkProcessRegisterTest, MalformedEntriesAreSkippedNotFatal)
{
    auto a = StoreStep(QStringLiteral("甲"));
    struct Case {
        QString xml;
        QStringList names;
    };
    const QString good = GUIDToString(a->GetIID());
    // In the first case the unreadable IID and the Row without one drop out and the good entry
    // between them stays. In the second the IID of no existing step drops out, but the repeated
    // one is kept, so 甲 is read twice. Text that is no XML and a null text both give an empty
    // list.
    const Case cases[] = {
        {QStringLiteral("<IIDList><Row IID=\"junk\"/><Row IID=\"%1\"/><Row/></IIDList>").arg(good), {QStringLiteral("甲")}},
        {QStringLiteral("<IIDList><Row IID=\"%1\"/><Row IID=\"%2\"/><Row IID=\"%1\"/></IIDList>").arg(good, GUIDToString(NewGUID())),
         {QStringLiteral("甲"), QStringLiteral("甲")}},
        {QStringLiteral("not xml <"), {}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        auto step = StoreStep(QStringLiteral("丁"), c.xml);
        Ref<IInterfaceList> next;
        // Bad text does not show in the result code: it is S_OK in all four cases, and only the
        // list tells how much could be read.
        EXPECT_EQ(step->LoadNextProcesses(next), S_OK) << U(c.xml);
        EXPECT_EQ(Names(next), c.names) << U(c.xml);
        WhenDialogShown<TFmWorkProcess>([&](TFmWorkProcess* form) {
            // The dialog holds a step once even if the text names it twice: the second case reads
            // as two names but fills one row.
            EXPECT_EQ(form->EWorkProcessList->GetCount(), c.names.isEmpty() ? 0 : 1) << U(c.xml);
            QTest::mouseClick(form->BtCancel, Qt::LeftButton);
        });
        EXPECT_EQ(query<IEditable>(step)->Edit(), E_FAIL);
    }
}

TEST_F(WorkProcessRegisterTest, KindComesFromTheNameAndSuccessorsFromTheSameFolder)
{
    struct Case {
        QString name;
        int kind;
    };
    // ZL gives 1 and SK gives 2, in capitals only, so "zl sk" is 0. ZL wins wherever it stands:
    // "SK后ZL" begins with SK and is still 1.
    const Case cases[] = {
        {QStringLiteral("ZL审核"), 1}, {QStringLiteral("SK放款"), 2}, {QStringLiteral("zl sk"), 0},
        {QStringLiteral("SK后ZL"), 1}, {QStringLiteral("普通"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWorkProcessElement::ProcessKindOf(c.name), c.kind) << U(c.name);

    auto root = Top<TWorkProcessManager>(TavRegisters::WorkProcesses);
    auto here = StoreStep(QStringLiteral("甲"));
    auto same = StoreStep(QStringLiteral("乙"));
    auto other = StoreStep(QStringLiteral("丙"));
    // Another folder (kind of procedure).
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update EWorkProcess set PathIID=%1 where IID=%2")
                                         .arg(conn->GuidToSql(NewGUID()), conn->GuidToSql(other->GetIID()))),
              S_OK);
    QString reason;
    EXPECT_TRUE(here->CheckSameProcessKind(same->GetIID(), reason));
    // An IID without a step behind it passes, as there is no folder that could differ.
    EXPECT_TRUE(here->CheckSameProcessKind(NewGUID(), reason));
    EXPECT_FALSE(here->CheckSameProcessKind(other->GetIID(), reason));
    EXPECT_EQ(reason, QStringLiteral("非同类工序"));
    EXPECT_EQ(here->GetFolderIID(), root->GetIID());
    // The list row's second value of each cell is the column's caption.
    auto rich = query<IRichListItem>(here);
    ASSERT_TRUE(rich);
    auto row = query<IPriorityListItem>(here);
    ASSERT_EQ(row->GetColumnCount(), 6);
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(U(rich->GetDisplayValue(column).toString()), U(row->GetColumnCaption(column))) << column;
    // The loop only compares two answers of the same record, which would also agree if both were
    // empty. This fixed caption rules that out for one column.
    EXPECT_EQ(rich->GetDisplayValue(1).toString(), QStringLiteral("流程名称"));
}
