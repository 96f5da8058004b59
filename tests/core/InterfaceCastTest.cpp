// Capability queries answer as the language's casts do when the answers are
// remembered per class: objects of many classes asked in turn, an object
// that refuses an interface it implements, and an aggregated operation.
#include <gtest/gtest.h>

#include <vector>

#include "core/CoreInterfaces.h"
#include "core/Interface.h"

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

}  // namespace
