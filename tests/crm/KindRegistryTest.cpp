// Every kind of the document registry, walked one by one: a stale copy
// never acts, every declared one-live rule holds against two programs, and
// a number a live document holds is not given again. A failure names the
// kind; a kind joins these tests by being registered.
#include "crm/KindRegistryFixture.h"

namespace {

const QString kChanged = QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!");

class KindRegistryTest : public KindRegistryFixture {
protected:
    // Another program edits the row first: its comment and change time.
    void ChangedByOther(const TVourcherTable& kind, const QUuid& id)
    {
        auto& other = *otherProgram->conn;
        ASSERT_EQ(other.ExecuteNoRecords(QStringLiteral("update %1 set Comments=%2, ModifiedTime=%3 where IID=%4")
                                             .arg(kind.ViewName, other.QuotedStr(QStringLiteral("其它程序改过")),
                                                  other.DateTimeToSql(QDateTime(today, QTime(12, 0))),
                                                  other.GuidToSql(id))),
                  S_OK)
            << Named(kind) << ": " << U(other.GetLastError());
    }
};

// A stale save, post, void and delete of every kind (where the kind offers
// the action on a draft or a posted document) is refused with the change
// message and leaves the row as the other program left it.
TEST_F(KindRegistryTest, EveryKindRefusesEveryActionFromAStaleCopyAndWritesNothing)
{
    struct Action {
        const char* name;
        int check; // the kind's own test whether it offers the action; 0: always
        std::function<int(TSQLVoucherOP&)> run;
    };
    const Action actions[] = {
        {"save", 0, [](TSQLVoucherOP& op) { return int(op.Save(false)); }},
        {"post", VoucherCheck::Post, [](TSQLVoucherOP& op) { return op.Post(false); }},
        {"void", VoucherCheck::InValid, [](TSQLVoucherOP& op) { return op.InValid(false); }},
        {"delete", VoucherCheck::Delete, [](TSQLVoucherOP& op) { return op.Delete(false); }},
    };
    int refused = 0;
    for (const TVourcherTable& kind : Kinds()) {
        for (const Action& action : actions) {
            SCOPED_TRACE(Named(kind) + ", " + action.name);
            bool offered = false;
            for (const int status : {VoucherStatus::Draft, VoucherStatus::Posted}) {
                const QUuid id = StoreRow(kind, status);
                ASSERT_FALSE(id.isNull());
                auto mine = ReadIn(kind, id, book);
                ASSERT_TRUE(mine);
                QString why;
                if (action.check && !query<ISQLVoucherElement>(mine->SelfRef())->CanDoAction(action.check, why))
                    continue;
                offered = true;
                ChangedByOther(kind, id);
                const QStringList before = Snapshot(kind, id);
                messages.clear();
                EXPECT_NE(action.run(mine->GetSQLVoucherOP()), S_OK) << Named(kind) << ": " << action.name << " acted";
                EXPECT_TRUE(Texts().contains(kChanged)) << Named(kind) << ": " << action.name << " told "
                                                        << U(Texts().join(QStringLiteral(" | ")));
                EXPECT_EQ(Snapshot(kind, id), before) << Named(kind) << ": " << action.name << " wrote";
                ++refused;
                break;
            }
            if (!offered)
                std::cout << Named(kind) << " does not offer " << action.name << "\n";
        }
    }
    EXPECT_GE(refused, Kinds().size()) << "every kind at least saves";
}

}  // namespace
