#include "core/AuthoritySet.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "support/ProgramFixture.h"

namespace {
class TTestRight : public TAuthorityElement {
public:
    TTestRight(const QString& id, const QString& caption, int operations)
    {
        SetIID(QUuid(id));
        SetCaption(caption);
        QStringList ops;
        for (int i = 0; i < operations; ++i)
            ops << QStringLiteral("操作%1").arg(i + 1);
        SetOperations(ops);
    }
};

class TRightsBook : public TInterfacedObject, public IAuthorityBook {
public:
    Ref<IInterfaceList> rights = std::make_shared<TInterfaceList>();
    Ref<IInterfaceList> sets = std::make_shared<TInterfaceList>();
    Ref<IInterfaceList> GetAuthorityItems() override { return rights; }
    Ref<IInterfaceList> GetAuthoritySets() override { return sets; }
};

const QString kA = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
const QString kB = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
}

TEST(AuthoritySetTest, WritesAndScansTheRightsText)
{
    auto book = std::make_shared<TRightsBook>();
    auto a = std::make_shared<TTestRight>(kA.toLower(), QStringLiteral("销售"), 3);
    auto b = std::make_shared<TTestRight>(kB, QStringLiteral("采购"), 6);
    book->rights->Add(a);
    book->rights->Add(b);
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(book);
    EXPECT_EQ(book->sets->Count(), 1);
    a->SetRights(5);
    EXPECT_EQ(set->GetXML(), QStringLiteral("<__AuthorityElements><%1>5</%1><%2>0</%2></__AuthorityElements>").arg(kA, kB));

    auto empty = std::make_shared<TAuthoritySet>();
    EXPECT_EQ(empty->GetXML(), QStringLiteral("<__AuthorityElements></__AuthorityElements>"));

    // A missing tag or a bad number keeps the bits; unknown tags are ignored.
    set->LoadXML(QStringLiteral("<__AuthorityElements><%1>abc</%1><{00000000-0000-0000-0000-000000000001}>7</{00000000-0000-0000-0000-000000000001}></__AuthorityElements>").arg(kA));
    EXPECT_EQ(a->GetRights(), 5);
    set->LoadXML(QStringLiteral("<__AuthorityElements><%1>3</%1><%2>33</%2></__AuthorityElements>").arg(kA, kB));
    EXPECT_EQ(a->GetRights(), 3);
    EXPECT_EQ(b->GetRights(), 33);

    // Moving to another book leaves the first one's list.
    auto other = std::make_shared<TRightsBook>();
    set->SetAccountBook(other);
    EXPECT_EQ(book->sets->Count(), 0);
    EXPECT_EQ(other->sets->Count(), 1);
    EXPECT_EQ(set->RowCount(), 0);
    // A book holds its sets and a set its book: unbinding, as unloading a
    // book does, ends the cycle.
    set->SetAccountBook(nullptr);
    EXPECT_EQ(other->sets->Count(), 0);
}

TEST(AuthoritySetTest, EditedAsAGrid)
{
    auto book = std::make_shared<TRightsBook>();
    for (int i = 0; i < 5; ++i)
        book->rights->Add(std::make_shared<TTestRight>(GUIDToString(NewGUID()), QStringLiteral("R%1").arg(i), 6));
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(book);
    EXPECT_EQ(set->GetColumnCount(), 7);
    EXPECT_EQ(set->GetColumnCaption(0), QStringLiteral("项"));
    EXPECT_EQ(set->GetColumnCaption(3), QStringLiteral("C"));
    EXPECT_EQ(set->GetColumnCaption(7), QStringLiteral("G"));
    EXPECT_EQ(set->GetColumnFlags(2), 0x01000000u);
    EXPECT_EQ(set->GetRow(-1), nullptr);
    EXPECT_EQ(set->GetRow(5), nullptr);

    EXPECT_EQ(set->SetCellValue(1, 2, true), S_OK);
    EXPECT_EQ(set->SetCellValue(1, 4, true), S_OK);
    EXPECT_TRUE(set->GetCellValue(1, 2).toBool());
    EXPECT_FALSE(set->GetCellValue(1, 3).toBool());
    const auto second = query<IAuthorityELement>(set->GetItems()->Get(1));
    EXPECT_EQ(second->GetRights(), 0b1010);
    EXPECT_TRUE(set->GetXML().contains(QStringLiteral("<%1>10</%1>").arg(GUIDToString(second->GetIID()))));
    EXPECT_EQ(set->GetHint(), QStringLiteral("R0,R1,R2,R3..."));

    auto fresh = std::make_shared<TAuthoritySet>();
    fresh->SetAccountBook(book);
    fresh->LoadXML(set->GetXML());
    EXPECT_EQ(query<IAuthorityELement>(fresh->GetItems()->Get(1))->GetRights(), 10);
    set->SetAccountBook(nullptr);
    fresh->SetAccountBook(nullptr);
    EXPECT_EQ(book->sets->Count(), 0);
}
