// Element paths: resolution through the top objects and the children of each
// element, the top list, the list routines and the book link of elements.
#include <gtest/gtest.h>

#include <QMap>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/AccountBookSyntax.h"
#include "core/AggregateParentUniqueElement.h"
#include "core/BookData.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Syntax.h"
#include "core/TickCount.h"

namespace {

// An element that answers path segments "items[{IID}]" from its children.
class PathNode : public TAggregateParentUniqueElement, public virtual ISyntax {
public:
    explicit PathNode(const QUuid& id = ::NewGUID()) { SetIID(id); }
    Ref<IInterface> GetChild(const QString& segment) override
    {
        ++calls;
        lastSegment = segment;
        last = GetTickCount64();
        if (throws)
            throw std::runtime_error("broken child");
        return children.value(segment.toLower());
    }
    std::int64_t GetLastAccess() override { return last; }
    void AddChild(const Ref<PathNode>& child)
    {
        children.insert(QStringLiteral("items[%1]").arg(GUIDToString(child->GetIID())).toLower(), child);
    }

    QMap<QString, Ref<IInterface>> children;
    int calls = 0;
    bool throws = false;
    QString lastSegment;
    std::int64_t last = 0;
};

// An element without ISyntax.
class SyntaxLeaf : public TAggregateParentUniqueElement {
public:
    SyntaxLeaf() { NewIID(); }
};

// A leaf with an address, as a kind's list has one ("<kind>.folders[<IID>]").
class AddressedLeaf : public SyntaxLeaf, public virtual IHrefElement {
public:
    AddressedLeaf(const QUuid& id, QString href) : href_(std::move(href)) { SetIID(id); }
    QString GetHref() override { return href_; }

private:
    QString href_;
};

// A book with a list of linked elements.
class Book : public TInterfacedObject, public virtual IAccountBookLinks {
public:
    Ref<IInterfaceList> GetLinkedElements() override { return linked; }
    Ref<IInterfaceList> linked = std::make_shared<TInterfaceList>();
};

// An element that links itself to a book through a contained TAccountBookSyntax.
class LinkedElement : public TAggregateParentUniqueElement {
public:
    LinkedElement() { NewIID(); }
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IAccountBookSyntax>()) {
            if (!link_)
                link_ = std::make_unique<TAccountBookSyntax>(this);
            return Aggregate(static_cast<IAccountBookSyntax*>(link_.get()));
        }
        return TAggregateParentUniqueElement::QueryInterface(id);
    }

private:
    std::unique_ptr<TAccountBookSyntax> link_;
};

struct Fixture {
    Ref<TSynaxManage> manager = std::make_shared<TSynaxManage>();
    Ref<PathNode> a = std::make_shared<PathNode>();
    Ref<PathNode> b = std::make_shared<PathNode>();
    Fixture()
    {
        a->AddChild(b);
        manager->Register(a, true);
    }
    QString PathOfB(const QString& sep = QStringLiteral(".")) const
    {
        return GUIDToString(a->GetIID()) + sep + QStringLiteral("items[%1]").arg(GUIDToString(b->GetIID()));
    }
};

TEST(Syntax, ResolvesTwoSegmentsAndKeepsTheResult)
{
    Fixture f;
    Ref<IInterface> out;
    EXPECT_EQ(f.manager->Resolve(f.PathOfB(), out), S_OK);
    EXPECT_TRUE(SameObject(out.get(), f.b.get()));
    auto resolved = f.manager->GetResolvedList();
    ASSERT_EQ(resolved->Count(), 1);
    EXPECT_TRUE(SameObject(resolved->Get(0).get(), f.b.get()));
    // The same element stands there once.
    f.manager->Resolve(f.PathOfB(), out);
    EXPECT_EQ(f.manager->GetResolvedList()->Count(), 1);
}

// A path resolved again and again, as a link clicked all day: a page's link
// to the same element, and a command link that answers a new command each
// click. The manager names each element once and keeps none alive: a command
// run and let go of is gone.
TEST(Syntax, ResolvedElementsStandThereOnceAndAreNotKeptAlive)
{
    class CommandNode : public PathNode {
    public:
        Ref<IInterface> GetChild(const QString&) override { return std::make_shared<SyntaxLeaf>(); }
    };
    Fixture f;
    auto commands = std::make_shared<CommandNode>();
    f.manager->Register(commands, true);
    const QString command = GUIDToString(commands->GetIID()) + QStringLiteral(".run");
    std::vector<std::weak_ptr<IInterface>> ran;
    for (int click = 0; click < 1000; ++click) {
        Ref<IInterface> out;
        ASSERT_EQ(f.manager->Resolve(f.PathOfB(), out), S_OK);
        ASSERT_EQ(f.manager->Resolve(command, out), S_OK);
        ran.push_back(out);
    }
    EXPECT_EQ(std::count_if(ran.begin(), ran.end(), [](const auto& c) { return !c.expired(); }), 0);
    auto resolved = f.manager->GetResolvedList();
    ASSERT_EQ(resolved->Count(), 1);
    EXPECT_TRUE(SameObject(resolved->Get(0).get(), f.b.get()));
}

TEST(Syntax, BlanksAroundSegmentsAndWordCaseDoNotMatter)
{
    Fixture f;
    for (const QString& path : {f.PathOfB(QStringLiteral(" . ")), QStringLiteral("  ") + f.PathOfB() + QStringLiteral(" "),
                                f.PathOfB(QStringLiteral("\r\n")), f.PathOfB().replace(QStringLiteral("items"), QStringLiteral("ITEMS"))}) {
        Ref<IInterface> out;
        f.manager->Resolve(path, out);
        EXPECT_TRUE(SameObject(out.get(), f.b.get())) << path.toStdString();
    }
    EXPECT_EQ(f.a->lastSegment, QStringLiteral("ITEMS[%1]").arg(GUIDToString(f.b->GetIID())));
}

TEST(Syntax, FailingPathsGiveNullAndNothingResolved)
{
    Fixture f;
    auto leaf = std::make_shared<SyntaxLeaf>();
    f.manager->Register(leaf, true);
    const QString bItem = QStringLiteral("items[%1]").arg(GUIDToString(f.b->GetIID()));
    const QStringList paths = {
        GUIDToString(NewGUID()) + QStringLiteral(".") + bItem,          // no such top object
        QStringLiteral("not-a-guid.") + bItem,                         // first segment not a GUID
        GUIDToString(f.a->GetIID()) + QStringLiteral(".items[{0}]"),    // missing child
        GUIDToString(leaf->GetIID()) + QStringLiteral(".") + bItem,     // object without ISyntax
        GUIDToString(f.a->GetIID()) + QStringLiteral(".") + bItem + QStringLiteral(".items[x]"),  // B has no children
        QString(),
        QStringLiteral("...."),
        QStringLiteral("'{unclosed.\"quote"),
    };
    for (const QString& path : paths) {
        Ref<IInterface> out = f.a;
        EXPECT_EQ(f.manager->Resolve(path, out), S_FALSE) << path.toStdString();
        EXPECT_EQ(out, nullptr) << path.toStdString();
    }
    EXPECT_EQ(f.manager->GetResolvedList()->Count(), 0);
}

TEST(Syntax, UnknownTopObjectNeverHandsOnTheNextSegment)
{
    Fixture f;
    Ref<IInterface> out;
    f.manager->Resolve(GUIDToString(NewGUID()) + QStringLiteral(".items[x]"), out);
    EXPECT_EQ(f.a->calls, 0);
}

TEST(Syntax, ThrowingChildAnswersFailureWithoutEscaping)
{
    Fixture f;
    f.a->throws = true;
    Ref<IInterface> out;
    EXPECT_EQ(f.manager->Resolve(f.PathOfB(), out), E_FAIL);
    EXPECT_EQ(out, nullptr);
}

TEST(Syntax, ResolveFromStartsAtTheGivenElement)
{
    Fixture f;
    Ref<IInterface> out;
    EXPECT_EQ(f.manager->ResolveFrom(f.a, QStringLiteral("items[%1]").arg(GUIDToString(f.b->GetIID())), out), S_OK);
    EXPECT_TRUE(SameObject(out.get(), f.b.get()));
}

TEST(Syntax, TopListKeepsOneObjectPerIIDAndRecordsAccess)
{
    ManualTickClock clock;
    auto top = std::make_shared<TTopSynaxObject>();
    const QUuid id = NewGUID();
    auto first = std::make_shared<PathNode>(id);
    auto second = std::make_shared<PathNode>(id);
    top->AddTop(first);
    top->AddTop(second);
    top->AddTop(nullptr);
    ASSERT_EQ(top->GetList()->Count(), 1);
    EXPECT_TRUE(SameObject(top->FindByIID(id).get(), first.get()));
    EXPECT_EQ(top->GetLastAccess(), 0);
    clock.Advance(50);
    EXPECT_TRUE(SameObject(top->GetChild(GUIDToString(id)).get(), first.get()));
    EXPECT_EQ(top->GetLastAccess(), clock.Now());
    top->Clear();
    EXPECT_EQ(top->GetList()->Count(), 0);
}

TEST(Syntax, TopByIIDRaisesAndLowersRegisteredObjects)
{
    auto manager = std::make_shared<TSynaxManage>();
    auto book = std::make_shared<Book>();
    manager->SetAccountBook(book);
    auto element = std::make_shared<LinkedElement>();
    EXPECT_EQ(manager->Register(element, false), S_OK);
    EXPECT_EQ(manager->GetTopList()->Count(), 0);
    EXPECT_EQ(manager->TopByIID(NewGUID(), true), S_FALSE);
    EXPECT_EQ(manager->TopByIID(element->GetIID(), true), S_OK);
    EXPECT_EQ(manager->GetTopList()->Count(), 1);
    // Raising binds the element to the manager's book.
    EXPECT_TRUE(SameObject(query<IAccountBookSyntax>(element)->GetAccountBook().get(), book.get()));
    EXPECT_EQ(book->linked->Count(), 1);
    EXPECT_EQ(manager->TopByIID(element->GetIID(), false), S_OK);
    EXPECT_EQ(manager->TopByIID(element->GetIID(), false), S_FALSE);
    EXPECT_EQ(manager->GetTopList()->Count(), 0);
    EXPECT_EQ(manager->GetItems()->Count(), 1);  // still registered
    Ref<IInterface> out;
    manager->Resolve(GUIDToString(element->GetIID()), out);
    EXPECT_EQ(out, nullptr);

    manager->TopByIID(element->GetIID(), true);
    manager->Resolve(GUIDToString(element->GetIID()), out);
    EXPECT_NE(out, nullptr);
    manager->Clear();
    EXPECT_EQ(manager->GetItems()->Count(), 0);
    EXPECT_EQ(manager->GetTopList()->Count(), 0);
    EXPECT_EQ(manager->GetResolvedList()->Count(), 0);
    book->linked->Clear();
}

TEST(Syntax, ListRoutines)
{
    auto list = std::make_shared<TInterfaceList>();
    auto plain = std::make_shared<TInterfaceList>();  // answers no IUniqueObject
    list->Add(plain);
    EXPECT_EQ(IndexOfIID(NewGUID(), list.get()), -1);
    EXPECT_EQ(IndexOfIID(NewGUID(), nullptr), -1);
    EXPECT_EQ(FindByIID(NewGUID(), nullptr), nullptr);
    auto x = std::make_shared<SyntaxLeaf>();
    list->Add(x);
    EXPECT_EQ(IndexOfIID(x->GetIID(), list.get()), 1);
    EXPECT_TRUE(SameObject(FindByIID(x->GetIID(), list.get()).get(), x.get()));

    auto twin = std::make_shared<SyntaxLeaf>();
    twin->SetIID(x->GetIID());
    auto other = std::make_shared<SyntaxLeaf>();
    EXPECT_TRUE(SameUniqueObject(x.get(), x.get()));
    EXPECT_TRUE(SameUniqueObject(x.get(), twin.get()));
    EXPECT_FALSE(SameUniqueObject(x.get(), other.get()));
    EXPECT_FALSE(SameUniqueObject(x.get(), plain.get()));
    EXPECT_FALSE(SameUniqueObject(x.get(), nullptr));
}

// Every kind's standard lists carry the same IIDs: two lists are the same
// only at the same address, and a key kept for a list names it as the
// objects do.
TEST(Syntax, AnIIDNamesAnElementOnlyAtItsAddress)
{
    const QUuid all = NewGUID();
    const QString receipts = QStringLiteral("{A}.folders[%1]").arg(GUIDToString(all));
    const QString deliveries = QStringLiteral("{B}.folders[%1]").arg(GUIDToString(all));
    auto list = std::make_shared<AddressedLeaf>(all, receipts);
    const struct Case {
        const char* what;
        Ref<IInterface> other;
        bool same;
    } cases[] = {
        {"another kind's list of the IID", std::make_shared<AddressedLeaf>(all, deliveries), false},
        {"a copy of the list", std::make_shared<AddressedLeaf>(all, receipts), true},
        {"a copy whose address differs in letter case", std::make_shared<AddressedLeaf>(all, receipts.toUpper()), true},
        {"an element of the IID without an address", std::make_shared<AddressedLeaf>(all, QString()), true},
        {"another IID at the address", std::make_shared<AddressedLeaf>(NewGUID(), receipts), false},
        {"an element of a null IID", std::make_shared<AddressedLeaf>(QUuid(), receipts), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameUniqueObject(list.get(), c.other.get()), c.same) << c.what;
        EXPECT_EQ(SameUniqueObject(c.other.get(), list.get()), c.same) << c.what;
        EXPECT_EQ(TUniqueKey::Of(list.get()).Names(TUniqueKey::Of(c.other.get())), c.same) << c.what;
    }
    EXPECT_FALSE(TUniqueKey::Of(list.get()).Names(TUniqueKey::Of(std::make_shared<TInterfaceList>().get())));
}

// A null IID names no element: two elements without one (lists and pages
// not yet given one) are two, at the same address or without any, whether
// the objects are asked, their keys, or a view's remembered element once its
// object is gone; each is still itself.
TEST(Syntax, TwoElementsWithNullIIDsAreNeverOneElement)
{
    const QString address = QStringLiteral("{A}.folders[]");
    const struct Case {
        const char* what;
        QString first, second;
    } cases[] = {
        {"both at one address", address, address},
        {"both without an address", QString(), QString()},
        {"one without an address", address, QString()},
    };
    for (const Case& c : cases) {
        auto first = std::make_shared<AddressedLeaf>(QUuid(), c.first);
        auto second = std::make_shared<AddressedLeaf>(QUuid(), c.second);
        EXPECT_FALSE(SameUniqueObject(first.get(), second.get())) << c.what;
        EXPECT_FALSE(SameUniqueObject(second.get(), first.get())) << c.what;
        EXPECT_TRUE(SameUniqueObject(first.get(), first.get())) << c.what;
        EXPECT_FALSE(TUniqueKey::Of(first.get()).Names(TUniqueKey::Of(second.get()))) << c.what;
        EXPECT_FALSE(TUniqueKey::Of(first.get()).Names(TUniqueKey::Of(first.get())))
            << c.what << ": a key of no IID names nothing, the object is asked instead";
        TRememberedElement remembered = TRememberedElement::Of(first.get());
        EXPECT_TRUE(remembered.Is(first.get(), TUniqueKey::Of(first.get()))) << c.what;
        EXPECT_FALSE(remembered.Is(second.get(), TUniqueKey::Of(second.get()))) << c.what;
        first.reset();
        EXPECT_FALSE(remembered.Is(second.get(), TUniqueKey::Of(second.get()))) << c.what << ", the first one gone";
    }
}

TEST(AccountBookSyntax, MovesElementBetweenBooksLinkedLists)
{
    auto x = std::make_shared<Book>();
    auto y = std::make_shared<Book>();
    auto element = std::make_shared<LinkedElement>();
    auto link = query<IAccountBookSyntax>(element);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetAccountBook(), nullptr);
    link->SetAccountBook(x);
    link->SetAccountBook(x);  // the same book: nothing changes
    ASSERT_EQ(x->linked->Count(), 1);
    EXPECT_TRUE(SameObject(x->linked->Get(0).get(), element.get()));
    link->SetAccountBook(y);
    EXPECT_EQ(x->linked->Count(), 0);
    EXPECT_EQ(y->linked->Count(), 1);
    EXPECT_TRUE(SameObject(link->GetAccountBook().get(), y.get()));
    link->SetAccountBook(nullptr);
    EXPECT_EQ(y->linked->Count(), 0);
    EXPECT_EQ(link->GetAccountBook(), nullptr);
}

// A book's own list of linked elements, as an account book keeps it: an
// entry leaves in constant time, the last one taking its place, and the
// list holds as many entries as elements linked, whatever order they go in.
TEST(AccountBookSyntax, ElementsLeaveTheBooksOwnListInAnyOrder)
{
    class DataBook : public TInterfacedObject, public virtual IAccountBookLinks {
    public:
        Ref<IInterfaceList> GetLinkedElements() override { return linked; }
        Ref<TBookData> linked = std::make_shared<TBookData>();
    };
    constexpr int kElements = 40;
    const struct Case {
        const char* order;
        std::function<int(int)> nth;  // the element that goes n-th
    } cases[] = {
        {"last in, first out", [](int n) { return kElements - 1 - n; }},
        {"first in, first out", [](int n) { return n; }},
        {"every seventh", [](int n) { return n * 7 % kElements; }},
    };
    for (const Case& c : cases) {
        auto book = std::make_shared<DataBook>();
        std::vector<Ref<LinkedElement>> elements;
        for (int i = 0; i < kElements; ++i) {
            elements.push_back(std::make_shared<LinkedElement>());
            query<IAccountBookSyntax>(elements.back())->SetAccountBook(book);
        }
        ASSERT_EQ(book->linked->Count(), kElements) << c.order;
        for (int n = 0; n < kElements; ++n) {
            elements[std::size_t(c.nth(n))].reset();
            EXPECT_EQ(book->linked->Count(), kElements - 1 - n) << c.order << ", after " << n + 1 << " went";
            for (int i = 0; i < book->linked->Count(); ++i)
                EXPECT_TRUE(book->linked->Get(i)) << c.order << ": the entry of an element gone stays at " << i;
        }
        // Elements linked again after the others went take no entry twice.
        auto again = std::make_shared<LinkedElement>();
        query<IAccountBookSyntax>(again)->SetAccountBook(book);
        query<IAccountBookSyntax>(again)->SetAccountBook(nullptr);
        EXPECT_EQ(book->linked->Count(), 0) << c.order;
    }
}

} // namespace
