// The element model: loading on first use, identity, aggregation, inner
// lists, life managers and the result cache.
#include <gtest/gtest.h>

#include "core/AggregateParentUniqueElement.h"
#include "core/AggregatedUniqueElement.h"
#include "core/CellColumn.h"
#include "core/CommCollection.h"
#include "core/ContainedInterfacedList.h"
#include "core/Guid.h"
#include "core/LifeManager.h"
#include "core/TickCount.h"
#include "core/UniqueElement.h"

namespace {

// Counts how often the base class calls its two hooks, and lets a test choose what the next load
// returns. The counters are the way to tell a real load from an answer given out of the kept
// loaded state.
class LoadCounter : public TUniqueElement {
public:
    int loads = 0;
    int iidChanges = 0;
    HResult answer = S_OK;

protected:
    HResult DoLoad() override { ++loads; return answer; }
    void IIDChanged() override { ++iidChanges; }
};

// A new element has a null IID. Both calls then return S_OK without reaching DoLoad, so S_OK alone
// does not prove that an element is loaded; IsLoaded has to be asked.
TEST(UniqueElement, NullIIDNeverLoads)
{
    auto e = std::make_shared<LoadCounter>();
    EXPECT_EQ(e->EnsureLoaded(), S_OK);
    EXPECT_EQ(e->Load(), S_OK);
    EXPECT_EQ(e->loads, 0);
    EXPECT_FALSE(e->IsLoaded());
}

TEST(UniqueElement, FailedLoadIsRetriedOnNextUse)
{
    auto e = std::make_shared<LoadCounter>();
    e->SetIID(NewGUID());
    e->answer = E_FAIL;
    EXPECT_EQ(e->EnsureLoaded(), E_FAIL);
    EXPECT_FALSE(e->IsLoaded());
    e->answer = S_OK;
    EXPECT_EQ(e->EnsureLoaded(), S_OK);
    // One failed and one successful load. A failure is not remembered, so the next use tries
    // again, while the call after a success adds nothing and the count stays at 2.
    EXPECT_EQ(e->loads, 2);
    EXPECT_EQ(e->EnsureLoaded(), S_OK);
    EXPECT_EQ(e->loads, 2);
}

TEST(UniqueElement, SetIIDKeepsStateForSameGuidAndResetsOtherwise)
{
    auto e = std::make_shared<LoadCounter>();
    const QUuid id = NewGUID();
    e->SetIID(id);
    ASSERT_EQ(e->EnsureLoaded(), S_OK);
    // The first SetIID may already have fired the hook, so the test compares against this baseline
    // rather than against zero.
    const int changes = e->iidChanges;
    e->SetIID(id);
    EXPECT_TRUE(e->IsLoaded());
    EXPECT_EQ(e->iidChanges, changes);
    // A different GUID makes the loaded state meaningless: it is dropped and the hook fires
    // exactly once. Setting the same GUID above did neither.
    e->SetIID(NewGUID());
    EXPECT_FALSE(e->IsLoaded());
    EXPECT_EQ(e->iidChanges, changes + 1);
}

class Bag : public TCommCollection {
protected:
    HResult DoLoad() override { return S_OK; }
};

// Unlike a bare element, a collection has an IID from construction, so EnsureLoaded reaches DoLoad
// without a SetIID. DoLoad adds no items, and the child put in by hand is gone after UnLoad.
TEST(CommCollection, FreshIdentityAndUnloadDropsChildren)
{
    auto c = std::make_shared<Bag>();
    EXPECT_FALSE(c->GetIID().isNull());
    c->GetItems()->Add(std::make_shared<Bag>());
    ASSERT_EQ(c->EnsureLoaded(), S_OK);
    c->UnLoad();
    EXPECT_EQ(c->GetItems()->Count(), 0);
    EXPECT_FALSE(c->IsLoaded());
}

// A capability served by an aggregated operation object.
class IPostLike : public virtual IInterface {
public:
    virtual int Post() = 0;
};

// The inherited constructor takes the parent element. The destroyed counter is static and thus
// shared by all instances, so a test has to set it to zero before it relies on it.
class PostOp : public TAggregatedUniqueElement, public IPostLike {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;
    ~PostOp() override { ++destroyed; }
    int Post() override { return 7; }
    static inline int destroyed = 0;
};

class Document : public TAggregateParentUniqueElement {
public:
    bool allowPost = true;
    // Answers its own capability first and leaves every other id to the base class. The operation
    // object is created on the first permitted query and reused afterwards. The permission is
    // checked before op_, so turning it off also withholds an operation that already exists.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IPostLike>()) {
            if (!allowPost)
                return nullptr;
            if (!op_)
                op_ = std::make_unique<PostOp>(this);
            // The caller gets a reference that counts on the document, not on the operation. op_
            // stays the only owner of the operation, so the two are destroyed together.
            return Aggregate(static_cast<IPostLike*>(op_.get()));
        }
        return TAggregateParentUniqueElement::QueryInterface(id);
    }

private:
    std::unique_ptr<PostOp> op_;
};

TEST(Aggregation, OperationObjectLivesExactlyAsLongAsItsElement)
{
    PostOp::destroyed = 0;
    // Declared outside the block so that it outlives doc and becomes the last reference to the
    // element.
    Ref<IPostLike> post;
    {
        auto doc = std::make_shared<Document>();
        doc->NewIID();
        post = query<IPostLike>(doc);
        ASSERT_TRUE(post);
        EXPECT_EQ(post->Post(), 7);
        // Queries on the operation object go to its element.
        auto unique = query<IUniqueObject>(post);
        ASSERT_TRUE(unique);
        EXPECT_EQ(unique->GetIID(), doc->GetIID());
        // Identity is compared as IInterface pointers: asking the operation for its reference
        // yields the element itself, not the PostOp.
        EXPECT_EQ(RefOf(post.get()).get(), static_cast<IInterface*>(doc.get()));
    }
    EXPECT_EQ(PostOp::destroyed, 0);  // the element is kept alive by the reference to its operation
    // Dropping this reference destroys the document, whose op_ then destroys the operation. That
    // is the single destruction counted below.
    post.reset();
    EXPECT_EQ(PostOp::destroyed, 1);
}

TEST(Aggregation, CapabilityCanBeWithheld)
{
    auto doc = std::make_shared<Document>();
    doc->allowPost = false;
    EXPECT_FALSE(query<IPostLike>(doc));
    EXPECT_TRUE(query<IParentUniqueElement>(doc));
    EXPECT_EQ(ClassNameOf(doc->GetClassType()), QStringLiteral("Document"));
}

// An item for a contained list. The list records the container in parents_ when the item goes in
// and takes that entry out again when it leaves, which is how the tests below observe attachment.
class Leaf : public TAggregateParentUniqueElement, public IInnerELement {
public:
    Leaf() : parents_(std::make_shared<TInterfaceList>()) { NewIID(); }
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    Ref<IInterfaceList> GetParentList() override { return parents_; }

private:
    Ref<IInterfaceList> parents_;
};

class Holder : public TAggregateParentUniqueElement {
public:
    // The list gets a plain pointer because no shared pointer owns the holder yet while its
    // constructor runs. It must therefore not ask for a counted reference at this point.
    Holder() : list(std::make_unique<TContainedinterfacedList>(this)) {}
    std::unique_ptr<TContainedinterfacedList> list;
};

TEST(ContainedList, AttachesAndDetachesItsContainer)
{
    auto holder = std::make_shared<Holder>();
    auto a = std::make_shared<Leaf>();
    auto b = std::make_shared<Leaf>();
    holder->list->Add(a);
    // Inserting at 0 puts b ahead of a, so the order is b, a and the later Delete(0) detaches b,
    // not a.
    holder->list->Insert(0, b);
    EXPECT_EQ(a->GetParentList()->Count(), 1);
    EXPECT_EQ(a->GetParentList()->Get(0).get(), static_cast<IInterface*>(holder.get()));
    holder->list->Delete(0);  // by index, as by item
    EXPECT_EQ(b->GetParentList()->Count(), 0);
    holder->list->Remove(a);
    EXPECT_EQ(a->GetParentList()->Count(), 0);
    holder->list->Add(a);
    holder->list->Add(b);
    // Both items were attached again after being detached one by one. Clear has to detach each of
    // them, not merely empty the list.
    holder->list->Clear();
    EXPECT_EQ(a->GetParentList()->Count(), 0);
    EXPECT_EQ(b->GetParentList()->Count(), 0);
}

TEST(ContainedList, ContainerAndItemsAreFreedOnceNobodyHoldsThem)
{
    // A list that sits in another list: the outer one holds the inner one,
    // and the inner one names the outer one in its parent list.
    auto inner = std::make_shared<Leaf>();
    auto outer = std::make_shared<Holder>();
    outer->list->Add(inner);
    std::weak_ptr<Holder> outerGone = outer;
    // The test still holds inner, yet the holder dies here. The parent entry in inner therefore
    // does not keep its container alive; if it did, the two would hold each other for good. The
    // entry also disappears with the container.
    outer.reset();
    EXPECT_TRUE(outerGone.expired());
    EXPECT_EQ(inner->GetParentList()->Count(), 0);

    // An item held by its container alone goes with it.
    outer = std::make_shared<Holder>();
    outer->list->Add(inner);
    std::weak_ptr<Leaf> innerGone = inner;
    // From here on the container's list is the only owner of the leaf, so the leaf survives this
    // line and goes when outer does.
    inner.reset();
    EXPECT_FALSE(innerGone.expired());
    outerGone = outer;
    outer.reset();
    EXPECT_TRUE(outerGone.expired());
    EXPECT_TRUE(innerGone.expired());
}

TEST(ContainedList, ParentEntryLeadsToTheLivingContainer)
{
    auto holder = std::make_shared<Holder>();
    auto leaf = std::make_shared<Leaf>();
    holder->list->Add(leaf);
    holder->list->Add(leaf);  // twice: two entries, taken out one at a time
    ASSERT_EQ(leaf->GetParentList()->Count(), 2);
    // Asking the entry gives a counted reference to the container.
    Ref<IInterface> found = RefOf(leaf->GetParentList()->Get(0).get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found.get(), static_cast<IInterface*>(holder.get()));
    // Both entries name the same container, and the search returns the first of them.
    EXPECT_EQ(leaf->GetParentList()->IndexOf(holder), 0);
    holder->list->Remove(leaf);
    EXPECT_EQ(leaf->GetParentList()->Count(), 1);
    std::weak_ptr<Holder> gone = holder;
    holder.reset();
    EXPECT_FALSE(gone.expired());  // still asked for above
    // found was the last counted reference. Releasing it destroys the holder, and the one parent
    // entry still left in the leaf goes with it.
    found.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(leaf->GetParentList()->Count(), 0);
}

class Ending : public TInterfacedObject, public ILifeELement {
public:
    // The log is borrowed, not owned, so it must outlive the object. The test declares it first,
    // which means it is destroyed last.
    explicit Ending(QStringList* log, QString name) : log_(log), name_(std::move(name)) {}
    HResult EndLife() override { log_->append(name_); return S_OK; }

private:
    QStringList* log_;
    QString name_;
};

TEST(LifeManager, EndsInOrderAndKillsOne)
{
    QStringList log;
    auto m = std::make_shared<TLifeManager>();
    auto a = std::make_shared<Ending>(&log, "a");
    auto b = std::make_shared<Ending>(&log, "b");
    a->RegisterLife(*m);
    b->RegisterLife(*m);
    m->Add(std::make_shared<TLifeManager>());  // no life interface: skipped
    EXPECT_EQ(m->Kill(b), S_OK);
    EXPECT_EQ(log, QStringList{"b"});
    // b was already ended by Kill and is not ended a second time, so only "a" is added to the log.
    // The list is empty afterwards, including the entry that was skipped.
    m->EndAll();
    EXPECT_EQ(log, (QStringList{"b", "a"}));
    EXPECT_EQ(m->Count(), 0);
}

// Both methods raise calls when they really run. A result served from the buffer leaves it
// unchanged, which is how the tests tell a hit from a computation.
class Sums : public TSmartElement {
public:
    int calls = 0;
    Currency value = Currency::FromInt(5);
    Currency Total() { ++calls; return value; }
    int Count() { ++calls; return 3; }
};

TEST(SmartBuff, TimedEntriesAgeFromTheirLastComputation)
{
    ManualTickClock clock;
    auto s = std::make_shared<Sums>();
    TSmartBuff& buff = s->GetSmartBuff();
    EXPECT_EQ((buff.GetCurrencyTimed<&Sums::Total>(s.get(), 5000)), Currency::FromInt(5));
    // The value changes behind the buffer's back, so a result of 5 below is a kept one and 9 is a
    // new computation.
    s->value = Currency::FromInt(9);
    clock.Advance(3000);
    EXPECT_EQ((buff.GetCurrencyTimed<&Sums::Total>(s.get(), 5000)), Currency::FromInt(5));
    clock.Advance(2000);  // exactly the interval: still fresh
    EXPECT_EQ((buff.GetCurrencyTimed<&Sums::Total>(s.get(), 5000)), Currency::FromInt(5));
    // The age is now 6000 against an interval of 5000, so the total is computed again. The reads
    // at 3000 and 5000 did not renew the entry; otherwise its age would be 1000 here and 5 would
    // still come back.
    clock.Advance(1000);
    EXPECT_EQ((buff.GetCurrencyTimed<&Sums::Total>(s.get(), 5000)), Currency::FromInt(9));
    EXPECT_EQ(s->calls, 2);
    clock.Advance(4000);
    EXPECT_EQ((buff.GetCurrencyTimed<&Sums::Total>(s.get(), 5000)), Currency::FromInt(9));
    EXPECT_EQ(s->calls, 2);
}

TEST(SmartBuff, KeysSeparateMethodsAndObjectsAndInvalidateAppends)
{
    auto s = std::make_shared<Sums>();
    auto other = std::make_shared<Sums>();
    TSmartBuff& buff = s->GetSmartBuff();
    EXPECT_EQ(buff.GetInteger<&Sums::Count>(s.get()), 3);
    EXPECT_EQ(buff.GetInteger<&Sums::Count>(s.get()), 3);
    EXPECT_EQ(buff.GetInteger<&Sums::Count>(other.get()), 3);
    EXPECT_EQ(buff.GetCurrency<&Sums::Total>(s.get()), Currency::FromInt(5));
    // Three entries: Count for s, Count for other and Total for s. The repeated call hit the first
    // one, so s ran two computations and other counted its own.
    EXPECT_EQ(buff.Count(), 3);
    EXPECT_EQ(s->calls, 2);
    // Invalidating does not remove the entry. The next read computes again and appends, which
    // takes the size from 3 to 4, so Count gives the entries held and not the number of distinct
    // keys.
    buff.Invalidate<&Sums::Count>(s.get());
    EXPECT_EQ(buff.GetInteger<&Sums::Count>(s.get()), 3);
    EXPECT_EQ(s->calls, 3);
    EXPECT_EQ(buff.Count(), 4);
    EXPECT_TRUE(buff.Contains(SmartKeyOf<&Sums::Count>(s.get())));
    buff.Clear();
    EXPECT_EQ(buff.Count(), 0);
}

TEST(ArrayRoutines, TextToIntegerArrayStopsAtTheFirstBadLine)
{
    TIntegerArray a;
    EXPECT_FALSE(TextToIntegerArray("1\nx\n3", a));
    // The array is sized for all three lines before parsing. 1 is stored, x stops the run, and the
    // valid 3 behind it is never read, so both remaining places stay 0.
    EXPECT_EQ(a, (TIntegerArray{1, 0, 0}));
    // An empty text is a success with no elements and replaces what the array held. In the next
    // case the final line break adds no element either.
    EXPECT_TRUE(TextToIntegerArray("", a));
    EXPECT_TRUE(a.isEmpty());
    EXPECT_TRUE(TextToIntegerArray("4\r\n-5\r\n", a));
    EXPECT_EQ(a, (TIntegerArray{4, -5}));
    TCellColumns cols{{"a", "", 0, true}, {"b", "B", 1, false}};
    ExchangeCellColumns(cols, 0, 1);
    EXPECT_EQ(cols[0].DisplayCaption, QStringLiteral("B"));
    EXPECT_EQ(cols[1].Caption, QStringLiteral("a"));
}

TEST(Currency, ParsesAndPrintsLocaleFree)
{
    Currency c;
    ASSERT_TRUE(Currency::TryParse("-1,234.5", c));
    EXPECT_EQ(c.ToString(), QStringLiteral("-1234.5000"));
    EXPECT_EQ(c.ToPlainString(), QStringLiteral("-1234.5"));
    // TryParse refuses a fifth decimal instead of rounding it.
    EXPECT_FALSE(Currency::TryParse("1.23456", c));
    EXPECT_FALSE(Currency::TryParse("abc", c));
    EXPECT_EQ(Currency::FromDouble(0.1 + 0.2).ToString(), QStringLiteral("0.3000"));
    // Raw values are ten-thousandths, so 12345 is 1.2345. Rounding to two places leaves four
    // printed decimals, and the tie at -1.2350 moves away from zero to -1.24.
    EXPECT_EQ(Currency::FromRaw(12345).Rounded(2).ToString(), QStringLiteral("1.2300"));
    EXPECT_EQ(Currency::FromRaw(-12350).Rounded(2).ToString(), QStringLiteral("-1.2400"));
}

}  // namespace
