// Capability queries answer as the language's casts do when the answers are
// remembered per class: objects of many classes asked in turn, an object
// that refuses an interface it implements, and an aggregated operation.
#include <gtest/gtest.h>

#include <vector>

#include "core/CollectionOp.h"
#include "core/CoreInterfaces.h"
#include "core/Interface.h"
#include "core/InterfaceList.h"

namespace {

class IFirst : public virtual IInterface {
public:
    virtual int First() = 0;
};
class ISecond : public virtual IInterface {
public:
    virtual int Second() = 0;
};

template <int N>
class Both : public TInterfacedObject, public virtual IFirst, public virtual ISecond {
public:
    int First() override { return N; }
    int Second() override { return -N; }
};

template <int N>
class OnlySecond : public TInterfacedObject, public virtual ISecond {
public:
    int Second() override { return -N; }
};

// Implements IFirst but answers it only when allowed.
class Refusing : public TInterfacedObject, public virtual IFirst {
public:
    bool allowed = false;
    int First() override { return 7; }
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IFirst>() && !allowed)
            return nullptr;
        return TInterfacedObject::QueryInterface(id);
    }
};

class Operation : public TAggregatedObject, public virtual ISecond {
public:
    using TAggregatedObject::TAggregatedObject;
    int Second() override { return 99; }
};

// Hands out an aggregated operation for ISecond.
class Owner : public TInterfacedObject, public virtual IFirst {
public:
    Operation op{this};
    int First() override { return 5; }
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<ISecond>())
            return Aggregate(&op);
        return TInterfacedObject::QueryInterface(id);
    }
};

TEST(InterfaceCast, AnswersAsTheLanguageCasts)
{
    std::vector<Ref<IInterface>> objects;
    for (int round = 0; round < 50; ++round) {
        objects.push_back(std::make_shared<Both<1>>());
        objects.push_back(std::make_shared<OnlySecond<2>>());
        objects.push_back(std::make_shared<Both<3>>());
        objects.push_back(std::make_shared<OnlySecond<4>>());
        objects.push_back(std::make_shared<Both<5>>());
        objects.push_back(std::make_shared<Owner>());
    }
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& object : objects) {
            IInterface* raw = object.get();
            EXPECT_EQ(InterfaceCast<IFirst>(raw), dynamic_cast<IFirst*>(raw));
            EXPECT_EQ(InterfaceCast<ISecond>(raw), dynamic_cast<ISecond*>(raw));
            auto first = query<IFirst>(object);
            auto second = query<ISecond>(object);
            EXPECT_EQ(first.get(), dynamic_cast<IFirst*>(raw));
            if (dynamic_cast<Owner*>(raw)) {
                ASSERT_TRUE(second);
                EXPECT_EQ(second->Second(), 99);
                // The operation's reference keeps its owner alive.
                EXPECT_EQ(second.use_count(), object.use_count());
            } else {
                EXPECT_EQ(second.get(), dynamic_cast<ISecond*>(raw));
            }
        }
    auto refusing = std::make_shared<Refusing>();
    EXPECT_FALSE(query<IFirst>(refusing));
    refusing->allowed = true;
    ASSERT_TRUE(query<IFirst>(refusing));
    EXPECT_EQ(query<IFirst>(refusing)->First(), 7);
    EXPECT_EQ(InterfaceCast<IFirst>(static_cast<IInterface*>(nullptr)), nullptr);
}

// A collection that remembers which id it was asked with.
class AskedCollection : public TInterfacedObject, public virtual ICollection {
public:
    Ref<IInterfaceList> items = std::make_shared<TInterfaceList>();
    std::vector<const InterfaceId*> asked;
    Ref<IInterfaceList> GetItems() override { return items; }
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        asked.push_back(&id);
        return TInterfacedObject::QueryInterface(id);
    }
};

TEST(InterfaceCast, AnIdNamedInALibraryIsTheOneNamedHere)
{
    // CollectionItems asks from the core library's code; the class asked
    // compares the id with the one this program names.
    auto collection = std::make_shared<AskedCollection>();
    EXPECT_EQ(CollectionItems(collection.get()), collection->items);
    ASSERT_EQ(collection->asked.size(), 1u);
    EXPECT_EQ(collection->asked[0], &InterfaceId::Of<ICollection>());
    EXPECT_TRUE(collection->asked[0]->Is<ICollection>());
    EXPECT_FALSE(collection->asked[0]->Is<IInterfaceList>());
    EXPECT_FALSE(InterfaceId::Of<IFirst>().Is<ISecond>());
    EXPECT_TRUE(InterfaceId::Of<IFirst>().Is<IFirst>());
    EXPECT_EQ(InterfaceId::Of<IFirst>().type, typeid(IFirst));
}

// A list of which two items are read; the rest come with Count().
class TwoReadRows : public TInterfaceList, public virtual IPartialList {
public:
    int read = 2;
    int fullReads = 0;
    int ReadCount() override { return read; }
    bool IsComplete() override { return read == TInterfaceList::Count(); }
    bool ReadMore(int) override { return false; }
    int Count() override
    {
        ++fullReads;
        read = TInterfaceList::Count();
        return read;
    }
};

TEST(InterfaceCast, ItemsAtAnIndexReadNoFurtherThanItOverListsOfEveryClass)
{
    struct Case {
        int index;
        bool has;
        int fullReads;  // of the partial list, after the question
    };
    const Case cases[] = {{0, true, 0}, {1, true, 0}, {-1, false, 0}, {3, true, 1}, {4, false, 2}, {1, true, 2}};
    auto partial = std::make_shared<TwoReadRows>();
    auto plain = std::make_shared<TInterfaceList>();
    for (int i = 0; i < 4; ++i) {
        partial->TInterfaceList::Add(std::make_shared<Both<1>>());
        plain->Add(std::make_shared<Both<2>>());
    }
    partial->read = 2;
    partial->fullReads = 0;
    for (const Case& c : cases) {
        // Lists of both classes asked in turn.
        EXPECT_EQ(HasItemAt(plain.get(), c.index), c.index >= 0 && c.index < 4) << c.index;
        EXPECT_EQ(HasItemAt(partial.get(), c.index), c.has) << c.index;
        EXPECT_EQ(partial->fullReads, c.fullReads) << c.index;
        EXPECT_EQ(AvailableCount(plain.get()), 4);
    }
}

}  // namespace
