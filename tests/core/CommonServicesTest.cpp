// Navigation history, the route of the element in focus, connection points,
// synchronization routines, the tag scanner, the buffer pool and the small
// value objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/ActionEvent.h"
#include "core/AggregateParentUniqueElement.h"
#include "core/BuffPool.h"
#include "core/BusyFlag.h"
#include "core/FocusRoute.h"
#include "core/Guid.h"
#include "core/History.h"
#include "core/Month.h"
#include "core/SynchronizeRoutines.h"
#include "core/TagScanner.h"
#include "core/UIConnectionPoint.h"

namespace {

// Stands in for whatever the routes and the pool hold: it has a caption, an address, an IID and a
// count of its deactivations. Tests make a copy of a page by giving a second object the same IID
// and address.
class Page : public TAggregateParentUniqueElement,
             public virtual IElement,
             public virtual IHrefElement,
             public virtual IDisActiveAble {
public:
    // Each page gets an IID of its own, so two pages with equal captions still differ until a test
    // sets one's IID on the other.
    explicit Page(QString caption, QString href = QString()) : caption_(std::move(caption)), href_(std::move(href)) { NewIID(); }
    QString GetCaption() override { return caption_; }
    QString GetHint() override { return caption_ + QStringLiteral(" hint"); }
    QString GetHref() override { return href_; }
    HResult DisActive() override
    {
        ++deactivated;
        return S_OK;
    }
    int deactivated = 0;

private:
    QString caption_;
    QString href_;
};

// Captions run from A upwards, one letter per page, so Pages(12) ends with L and an order of
// entries can be checked as a short string.
QList<Ref<Page>> Pages(int n)
{
    QList<Ref<Page>> out;
    for (int i = 0; i < n; ++i)
        out.append(std::make_shared<Page>(QString(QChar('A' + i))));
    return out;
}

// The query's result is used unchecked, so each entry must be an element; histories with a plain
// list in them cannot be read this way.
QString Captions(THistory& h)
{
    QString s;
    for (int i = 0; i < h.Items()->Count(); ++i)
        s += query<IElement>(h.Items()->Get(i))->GetCaption();
    return s;
}

TEST(History, AddInsertsAfterThePositionKeepingForwardItems)
{
    auto h = std::make_shared<THistory>();
    auto p = Pages(4);
    int before = 0, after = 0;
    h->SetOnBeforeChange([&](IRoute*) { ++before; });
    h->SetOnChange([&](IRoute* sender) { ++after; EXPECT_EQ(sender, h.get()); });
    h->Add(p[0]);
    h->Add(p[1]);
    h->Add(p[2]);
    EXPECT_EQ(h->Position(), 2);
    EXPECT_TRUE(h->GoBack(1, true));
    EXPECT_EQ(h->Position(), 1);
    // The position is 1, at B, so D goes in at 2 and C moves behind it: A B D C. The new entry
    // becomes the current one.
    h->Add(p[3]);
    EXPECT_EQ(Captions(*h), QStringLiteral("ABDC"));
    EXPECT_EQ(h->Position(), 2);
    // Three adds, one step back and one more add make five changes, each told once before and once
    // after.
    EXPECT_EQ(before, 5);
    EXPECT_EQ(after, 5);
    EXPECT_FALSE(h->IsFirst());
    EXPECT_FALSE(h->IsLast());
}

TEST(History, MovesAndOutOfRangeSteps)
{
    auto h = std::make_shared<THistory>();
    EXPECT_TRUE(h->IsFirst());
    EXPECT_EQ(h->GetCurrent(), nullptr);
    EXPECT_EQ(h->GoLast(), nullptr);
    auto p = Pages(4);
    for (auto& page : p)
        h->Add(page);
    EXPECT_EQ(h->Position(), 3);
    // With false as second argument the step is a look: it returns the page but the position stays
    // at 3. With true it also moves.
    EXPECT_TRUE(SameObject(h->GoBack(2, false).get(), p[1].get()));
    EXPECT_TRUE(SameObject(h->GoBack(3, false).get(), p[0].get()));
    EXPECT_EQ(h->Position(), 3);
    // From position 3, four steps back would lead to -1. A step too far returns null and leaves
    // the position alone; it is not cut short at the first entry.
    EXPECT_EQ(h->GoBack(4, true), nullptr);
    EXPECT_EQ(h->GoForward(1, true), nullptr);
    EXPECT_EQ(h->Position(), 3);
    EXPECT_TRUE(SameObject(h->GoBack(2, true).get(), p[1].get()));
    EXPECT_EQ(h->Position(), 1);
    EXPECT_EQ(h->GoBack(2, false), nullptr);
    EXPECT_TRUE(SameObject(h->GoForward(2, false).get(), p[3].get()));
    EXPECT_TRUE(SameObject(h->GoLast().get(), p[3].get()));
    EXPECT_TRUE(h->IsLast());
    h->Remove(p[3]);
    EXPECT_TRUE(SameObject(h->GetCurrent().get(), p[2].get()));  // the page before the one removed
    h->Clear();
    EXPECT_EQ(h->Items()->Count(), 0);
    // An empty history also reports position 0, so the position cannot tell an empty one from one
    // that stands at its first entry.
    EXPECT_EQ(h->Position(), 0);
}

// A page removed (a deleted record's card) leaves the route at every entry
// of it; the page shown stays shown when it is another, else the nearest one
// before it (after it when none is before) is shown and the change told.
TEST(History, RemoveTakesEveryEntryOfAPageAndKeepsOrMovesTheShownOne)
{
    auto p = Pages(4);
    // In the third case the entries are B A B D C with D shown at 3. Both B entries lie before it,
    // so the position has to drop by two to 1 for D to stay shown, and no change is told. In the
    // fifth, C A C B C with the middle C shown, the nearest survivor before it is A.
    const struct Case {
        const char* what;
        QList<int> pages;  // the entries, by page
        int position;
        int removed;  // the page removed
        QString after;
        int shown;  // the page shown afterwards, -1 none
        int told;   // changes told
    } cases[] = {
        {"the shown page", {0, 1, 2}, 2, 2, QStringLiteral("AB"), 1, 1},
        {"the shown page, first of all", {2, 0, 1}, 0, 2, QStringLiteral("AB"), 0, 1},
        {"a page before the shown one, twice", {1, 0, 1, 3, 2}, 3, 1, QStringLiteral("ADC"), 3, 0},
        {"a page after the shown one", {0, 1, 2}, 0, 2, QStringLiteral("AB"), 0, 0},
        {"the shown page, also earlier", {2, 0, 2, 1, 2}, 2, 2, QStringLiteral("AB"), 0, 1},
        {"the only page", {3}, 0, 3, QString(), -1, 1},
        {"a page not there", {0, 1}, 1, 3, QStringLiteral("AB"), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = std::make_shared<THistory>();
        for (int page : c.pages)
            h->Add(p[page]);
        // Adding leaves the position at the last entry, so this many steps back reach the wanted
        // one: five entries and position 3 give 4 - 3 = 1 step.
        h->GoBack(int(c.pages.size()) - 1 - c.position, true);
        ASSERT_EQ(h->Position(), c.position);
        int told = 0;
        // Set after the adds and the step back, so that told counts the removal alone.
        h->SetOnChange([&](IRoute*) { ++told; });
        h->Remove(p[c.removed]);
        EXPECT_EQ(Captions(*h), c.after);
        EXPECT_TRUE(SameObject(h->GetCurrent().get(), c.shown < 0 ? nullptr : p[c.shown].get()));
        EXPECT_EQ(told, c.told);
    }
}

TEST(History, BackAndForwardMenus)
{
    auto h = std::make_shared<THistory>();
    auto p = Pages(12);
    for (auto& page : p)
        h->Add(page);
    // The first entry is eleven steps back from the last page, beyond the ten items a menu holds,
    // so K down to B fill the menu.
    h->Items()->Put(0, std::make_shared<TInterfaceList>());  // not an element
    TRouteMenuItems items;
    // The result reads the other way round from what one might expect: false when there are items
    // and true when there are none.
    EXPECT_FALSE(h->GetBackMenuItems(items));
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0]->text(), QStringLiteral("K"));
    EXPECT_EQ(items[0]->toolTip(), QStringLiteral("K hint"));
    // Each item carries its number of steps, counted from the current entry, so the nearest page
    // comes first with 1.
    EXPECT_EQ(items[0]->data().toInt(), 1);
    EXPECT_TRUE(h->GetForwardMenuItems(items));
    EXPECT_TRUE(items.empty());

    // Clicking the third back item goes back three steps.
    EXPECT_FALSE(h->GetBackMenuItems(items));
    // The third item means three steps: 11 - 3 = 8. Three entries are then ahead, J, K and L, and
    // the third of those leads back to 11.
    items[2]->trigger();
    EXPECT_EQ(h->Position(), 8);
    EXPECT_FALSE(h->GetForwardMenuItems(items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->text(), QStringLiteral("J"));
    items[2]->trigger();
    EXPECT_EQ(h->Position(), 11);

    h->GoBack(11, true);
    EXPECT_TRUE(h->GetBackMenuItems(items));
    EXPECT_TRUE(items.empty());
    // Eleven entries lie ahead of position 0, but the forward menu is also cut at ten.
    EXPECT_FALSE(h->GetForwardMenuItems(items));
    EXPECT_EQ(items.size(), 10u);
    // An item that outlives its history does nothing.
    auto survivor = std::move(items[0]);
    h.reset();
    survivor->trigger();
}

TEST(History, UnknownItemShowsUnknownCaption)
{
    auto h = std::make_shared<THistory>();
    // An entry without a caption still gets a menu item, under a stand-by text, so the steps of
    // the items behind it stay right.
    h->Add(std::make_shared<TInterfaceList>());
    h->Add(std::make_shared<Page>(QStringLiteral("B")));
    TRouteMenuItems items;
    h->GetBackMenuItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->text(), QStringLiteral("未知"));
}

TEST(History, DeactivateSelectsItems)
{
    auto h = std::make_shared<THistory>();
    auto a = std::make_shared<Page>(QStringLiteral("A"), QStringLiteral("zuride:a"));
    auto b = std::make_shared<Page>(QStringLiteral("B"), QStringLiteral("zuride:b"));
    h->Add(a);
    h->Add(b);
    // An entry that cannot be deactivated; the calls below have to pass over it.
    h->Add(std::make_shared<TInterfaceList>());
    h->DeactivateByHref(QStringLiteral("zuride:a"));
    // The address is compared with regard to case, so the upper-case form does not reach b.
    h->DeactivateByHref(QStringLiteral("ZURIDE:B"));
    EXPECT_EQ(a->deactivated, 1);
    EXPECT_EQ(b->deactivated, 0);
    // Another kind's list of b's IID is not b; a copy of b at b's address is.
    auto otherKind = std::make_shared<Page>(QStringLiteral("B'"), QStringLiteral("zuride:c"));
    // Same IID as b but another address, which sets it apart from copy below, where both agree.
    // DeactivateSame needs both to match, so b is reached and otherKind is not.
    otherKind->SetIID(b->GetIID());
    auto copy = std::make_shared<Page>(QStringLiteral("B"), QStringLiteral("zuride:b"));
    copy->SetIID(b->GetIID());
    h->Add(otherKind);
    h->DeactivateSame(copy);
    EXPECT_EQ(b->deactivated, 1);
    EXPECT_EQ(otherKind->deactivated, 0);
    h->DeactivateAll();
    // One call by address and one for all make two for a; for b it is one through its copy and one
    // for all.
    EXPECT_EQ(a->deactivated, 2);
    EXPECT_EQ(b->deactivated, 2);
}

TEST(History, ThrowingHandlerDoesNotEscape)
{
    auto h = std::make_shared<THistory>();
    // The handler runs once the page is in the list. Its exception is kept inside Add, so the
    // entry stays and the caller notices nothing.
    h->SetOnChange([](IRoute*) { throw std::runtime_error("window gone"); });
    EXPECT_NO_THROW(h->Add(std::make_shared<Page>(QStringLiteral("A"))));
    EXPECT_EQ(h->Items()->Count(), 1);
}

// Rows handed one after another to the window's focus route: it names the
// last only, and none of them keeps alive. Its idle task, which steps back
// from the route's first entry to its last, comes back to that row each step.
TEST(FocusRoute, NamesOnlyTheElementInFocusAndKeepsNoneAlive)
{
    auto route = std::make_shared<TFocusRoute>();
    int before = 0, after = 0;
    route->SetOnBeforeChange([&](IRoute*) { ++before; });
    route->SetOnChange([&](IRoute* sender) { ++after; EXPECT_EQ(sender, route.get()); });
    auto p = Pages(3);
    // Weak references, so that this list does not itself keep the pages alive and spoil the check
    // at the end.
    std::vector<std::weak_ptr<Page>> focused;
    for (auto& page : p) {
        route->Add(page);
        focused.push_back(page);
    }
    EXPECT_EQ(route->GetCurrent(), p[2]);
    EXPECT_TRUE(route->IsFirst());
    EXPECT_TRUE(route->IsLast());
    // The route has a single entry, so a step of one in either direction leads nowhere, while a
    // step of zero returns the element in focus.
    EXPECT_EQ(route->GoBack(1, true), nullptr);
    EXPECT_EQ(route->GoForward(1, true), nullptr);
    EXPECT_EQ(route->GoLast(), p[2]);
    EXPECT_EQ(route->GoBack(0, false), p[2]);
    // Three adds and the GoLast make four; the steps that lead nowhere and the look without moving
    // tell nothing.
    EXPECT_EQ(before, 4);
    EXPECT_EQ(after, 4);
    TRouteMenuItems items;
    EXPECT_TRUE(route->GetBackMenuItems(items));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(route->GetForwardMenuItems(items));
    EXPECT_TRUE(items.empty());

    // p holds the last owning references. Once they are gone the pages must be too, and the route
    // then behaves as if it were empty: GoLast returns null and tells no change.
    p.clear();
    EXPECT_EQ(std::count_if(focused.begin(), focused.end(), [](const auto& page) { return !page.expired(); }), 0);
    EXPECT_EQ(route->GetCurrent(), nullptr);
    EXPECT_EQ(route->GoLast(), nullptr);
    EXPECT_EQ(after, 4);
}

TEST(FocusRoute, RemoveClearAndDeactivateReachTheElementInFocus)
{
    auto route = std::make_shared<TFocusRoute>();
    auto a = std::make_shared<Page>(QStringLiteral("A"), QStringLiteral("zuride:a"));
    auto b = std::make_shared<Page>(QStringLiteral("B"), QStringLiteral("zuride:b"));
    auto copyOfA = std::make_shared<Page>(QStringLiteral("A"), QStringLiteral("zuride:a"));
    // With the IID and address of a, this other object counts as the same element in both
    // DeactivateSame and Remove below.
    copyOfA->SetIID(a->GetIID());
    route->Add(a);
    route->DeactivateByHref(QStringLiteral("zuride:b"));
    EXPECT_EQ(a->deactivated, 0);
    route->DeactivateByHref(QStringLiteral("zuride:a"));
    route->DeactivateSame(b);
    EXPECT_EQ(a->deactivated, 1);
    route->DeactivateSame(copyOfA);
    route->DeactivateAll();
    // Once by its address, once through its copy and once by the call for all. The calls naming b
    // reached nothing, as a was in focus.
    EXPECT_EQ(a->deactivated, 3);
    EXPECT_EQ(b->deactivated, 0);

    route->Remove(b);
    EXPECT_EQ(route->GetCurrent(), a);
    route->Remove(copyOfA);
    EXPECT_EQ(route->GetCurrent(), nullptr);
    route->Add(b);
    // Clearing drops the focus without deactivating the element, and the call for all that follows
    // finds nothing to reach.
    route->Clear();
    EXPECT_EQ(route->GetCurrent(), nullptr);
    route->DeactivateAll();
    EXPECT_EQ(b->deactivated, 0);
}

TEST(UIConnectionPoint, AdvisesAndRemovesSinks)
{
    const QUuid kind = NewGUID();
    auto cp = std::make_shared<TUIConnectionPoint>(QList<QUuid>{kind});
    EXPECT_TRUE(cp->SupportsSink(kind));
    EXPECT_FALSE(cp->SupportsSink(NewGUID()));
    auto s1 = std::make_shared<Page>(QStringLiteral("1"));
    auto s2 = std::make_shared<Page>(QStringLiteral("2"));
    EXPECT_EQ(cp->Advise(s1), 0);
    // The number returned is the place in the list at that moment. After s1 leaves, s2 stands at 0
    // although it was given 1, so the number is no lasting handle; UnAdvise takes the sink itself.
    EXPECT_EQ(cp->Advise(s2), 1);
    EXPECT_EQ(cp->UnAdvise(s1), S_OK);
    ASSERT_EQ(cp->GetSinks()->Count(), 1);
    EXPECT_TRUE(SameObject(cp->GetSinks()->Get(0).get(), s2.get()));
}

// A source whose state and answer are set by the test. Synchronize does not touch state, so two
// routines can be tried on the same object and decide from the same starting point.
class Source : public TInterfacedObject, public virtual ISynchronizationAble {
public:
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override
    {
        // Counted before the throw, so a failing call is counted as well.
        ++calls;
        lastParameter = parameter;
        if (throws)
            throw std::runtime_error("read failed");
        return answer;
    }
    int GetSyncState() override { return state; }
    void SetSyncState(int s) override { state = s; }
    bool IsChanged() override { return changed; }
    int state = 0;
    bool changed = false;
    bool throws = false;
    HResult answer = S_OK;
    int calls = 0;
    Ref<IInterface> lastParameter;
};

TEST(SynchronizeRoutines, DecideByState)
{
    struct Case {
        int state;
        bool changed;
        HResult ifNeeded;
        int neededCalls;
        HResult ifChanged;
        int changedCalls;
    };
    // States 0 and 2 make both routines call the source. State 1 is left alone, except that
    // SynchronizeIfChanged calls it when it reports a change. State 4 is refused by both with
    // S_FALSE and no call, even though changed is true.
    const Case cases[] = {
        {0, false, S_OK, 1, S_OK, 1},
        {2, false, S_OK, 1, S_OK, 1},
        {1, false, S_OK, 0, S_OK, 0},
        {1, true, S_OK, 0, S_OK, 1},
        {4, true, S_FALSE, 0, S_FALSE, 0},
    };
    for (const Case& c : cases) {
        auto s = std::make_shared<Source>();
        s->state = c.state;
        s->changed = c.changed;
        EXPECT_EQ(SynchronizeIfNeeded(s.get(), nullptr), c.ifNeeded) << c.state;
        EXPECT_EQ(s->calls, c.neededCalls) << c.state;
        // Set back so that the calls of the second routine are counted on their own.
        s->calls = 0;
        EXPECT_EQ(SynchronizeIfChanged(s.get(), nullptr), c.ifChanged) << c.state;
        EXPECT_EQ(s->calls, c.changedCalls) << c.state;
    }
    auto plain = std::make_shared<TInterfaceList>();
    // An object that cannot synchronize, or none at all, gives S_FALSE and not an error.
    EXPECT_EQ(SynchronizeElement(plain.get(), nullptr), S_FALSE);
    EXPECT_EQ(SynchronizeIfNeeded(plain.get(), nullptr), S_FALSE);
    EXPECT_EQ(SynchronizeIfChanged(nullptr, nullptr), S_FALSE);
    auto s = std::make_shared<Source>();
    s->state = 1;
    s->answer = S_FALSE;
    // State 1 would stop the two deciding routines, but this one calls regardless of state and
    // passes the source's own answer on. An exception becomes E_FAIL.
    EXPECT_EQ(SynchronizeElement(s.get(), nullptr), S_FALSE);
    EXPECT_EQ(s->calls, 1);
    s->throws = true;
    EXPECT_EQ(SynchronizeElement(s.get(), nullptr), E_FAIL);
}

TEST(SynchronizeRoutines, WindowElementGetsTheMainWindow)
{
    auto window = std::make_shared<TInterfaceList>();
    for (int state : {0, 1, 2}) {
        auto s = std::make_shared<Source>();
        s->state = state;
        SynchronizeWindowElement(s.get(), window);
        // State 1 means no call, so lastParameter is still null there; that is why the window is
        // compared for the other states alone.
        EXPECT_EQ(s->calls, state == 1 ? 0 : 1);
        if (state != 1) {
            EXPECT_EQ(s->lastParameter, window);
        }
    }
    SynchronizeWindowElement(nullptr, window);
}

TEST(TagScanner, GetXmlTagValue)
{
    struct Case {
        const char* tag;
        const char* text;
        const char* value;
    };
    // The first complete pair wins. A closing tag before the opening one does not make a pair, and
    // entities are returned as written. A missing tag and an empty one both give an empty text, so
    // a caller cannot tell them apart.
    const Case cases[] = {
        {"a", "<r><a>1</a><a>2</a></r>", "1"},
        {"a", "</a><a>1", ""},
        {"a", "<b>1</b>", ""},
        {"a", "<a>open only", ""},
        {"a", "<a></a>", ""},
        {"Url", "<x><Url>http://h/p?a=1&amp;b</Url></x>", "http://h/p?a=1&amp;b"},
        {"a", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetXmlTagValue(QString::fromUtf8(c.tag), QString::fromUtf8(c.text)), QString::fromUtf8(c.value))
            << c.text;
}

TEST(TagScanner, ParserRootAndChildren)
{
    TSimpleXmlParser parser;
    parser.SetXml(QStringLiteral("<list><r>1</r> x <r>2</r><q>3</q></list>"));
    auto root = parser.GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), QStringLiteral("list"));
    auto children = root->FindChild(QStringLiteral("r"));
    // The loose x and the q element between and after are passed over. A name that is not there
    // gives an empty list, not null, which is why the count can be read directly.
    ASSERT_EQ(children->Count(), 2);
    EXPECT_EQ(query<IXmlNode>(children->Get(0))->GetValue(), QStringLiteral("1"));
    EXPECT_EQ(query<IXmlNode>(children->Get(1))->GetValue(), QStringLiteral("2"));
    EXPECT_EQ(query<IXmlNode>(children->Get(1))->GetName(), QStringLiteral("r"));
    EXPECT_EQ(root->FindChild(QStringLiteral("none"))->Count(), 0);

    // One parser is used for all of these after a good text, so a root from the earlier text must
    // not remain. SetXml reports nothing; the failure shows as a null root. An XML declaration
    // before the root is refused too.
    for (const char* bad : {"<?xml version=\"1.0\"?><a>1</a>", "no tags", "<>x</>", "<a>unclosed", "</a><a>", "<a"}) {
        parser.SetXml(QString::fromUtf8(bad));
        EXPECT_EQ(parser.GetRoot(), nullptr) << bad;
    }
}

TEST(TagScanner, EscapeRoundTrip)
{
    // The text already contains &amp;, which must become &amp;amp; so that unescaping once gives
    // it back unchanged.
    const QString text = QStringLiteral("a<b>&\"c'd 中文 &amp; ;&");
    EXPECT_EQ(XmlEscapeText(text), QStringLiteral("a&lt;b&gt;&amp;&quot;c&apos;d 中文 &amp;amp; ;&amp;"));
    EXPECT_EQ(XmlUnescapeText(XmlEscapeText(text)), text);
    // Decimal 20013 and hexadecimal 6587 are the code points of 中 and 文. An unknown name, a lone
    // ampersand and code 0 are left as they were written.
    EXPECT_EQ(XmlUnescapeText(QStringLiteral("&#20013;&#x6587;&bogus; & &#0;")), QStringLiteral("中文&bogus; & &#0;"));
}

TEST(BuffPool, FindsPooledElementsByIID)
{
    auto pool = std::make_shared<TBuffPool>();
    EXPECT_FALSE(pool->GetIID().isNull());
    EXPECT_EQ(pool->GetCaption(), QStringLiteral("缓冲池"));
    EXPECT_EQ(query<IElement>(pool)->GetTypeName(), QStringLiteral("缓冲池"));
    auto a = std::make_shared<Page>(QStringLiteral("A"));
    // An entry without an IID, placed first, which the look-up has to pass over before it gets to
    // a.
    pool->GetItems()->Add(std::make_shared<TInterfaceList>());
    pool->GetItems()->Add(a);
    auto asPool = query<IBuffPool>(pool);
    ASSERT_TRUE(asPool);
    EXPECT_TRUE(SameObject(asPool->FindByIID(a->GetIID()).get(), a.get()));
    EXPECT_EQ(asPool->FindByIID(NewGUID()), nullptr);
}

// An element that counts how often it is asked for its IID.
class CountedIID : public TInterfacedObject, public virtual IUniqueObject {
public:
    // Keeps a reference, so one counter serves all elements and must outlive them.
    explicit CountedIID(int& asked) : asked_(asked) {}
    QUuid GetIID() override
    {
        ++asked_;
        return iid;
    }
    // Public so that a test can read it without being counted, and can change it behind the pool's
    // back.
    QUuid iid = NewGUID();

private:
    int& asked_;
};

// A look-up by IID asks the element it finds, not the pool's others: a list
// whose every row looks up its own host in a pool of as many hosts stays
// linear in its rows. Elements leave and come back as the pool's owner
// forgets and reads them again.
TEST(BuffPool, ALookUpAsksOnlyTheElementOfItsIID)
{
    auto pool = std::make_shared<TBuffPool>();
    int asked = 0;
    QList<Ref<CountedIID>> pooled;
    for (int i = 0; i < 20000; ++i) {
        pooled.append(std::make_shared<CountedIID>(asked));
        pool->GetItems()->Add(pooled.last());
    }
    // Reset after the filling, so that questions asked while adding are left out and the limit
    // below covers the look-ups alone.
    asked = 0;
    for (int i : {19999, 0, 12345}) {
        EXPECT_TRUE(SameObject(pool->FindByIID(pooled[i]->iid).get(), pooled[i].get())) << i;
        EXPECT_EQ(pool->FindByIID(NewGUID()), nullptr);
    }
    // One question for each of the three elements found and none for the three misses. Asking
    // element by element would take 20000 for a single miss.
    EXPECT_LE(asked, 3) << "a look-up asked the pool's other elements for their IIDs";

    // Forgotten, then read again: the pool finds the new element.
    pool->RemoveByIID({pooled[12345]->iid});
    EXPECT_EQ(pool->FindByIID(pooled[12345]->iid), nullptr);
    auto again = std::make_shared<CountedIID>(asked);
    // A new object under the IID just removed; the pool must return this one and not the earlier
    // object, which pooled still keeps alive.
    again->iid = pooled[12345]->iid;
    pool->GetItems()->Add(again);
    EXPECT_TRUE(SameObject(pool->FindByIID(again->iid).get(), again.get()));
    // Two of one IID: the first stays found until it leaves.
    auto twin = std::make_shared<CountedIID>(asked);
    twin->iid = pooled[7]->iid;
    pool->GetItems()->Add(twin);
    EXPECT_TRUE(SameObject(pool->FindByIID(twin->iid).get(), pooled[7].get()));
    // Element 12345 left from behind this place, so index 7 is still pooled[7]. The deletion goes
    // through the list and not through the pool, and the pool must still notice it and fall back
    // on the twin.
    pool->GetItems()->Delete(7);
    EXPECT_TRUE(SameObject(pool->FindByIID(twin->iid).get(), twin.get()));
    // An element whose IID changed is found by neither IID.
    const QUuid old = pooled[8]->iid;
    // Nothing in the list changes here, so the pool can tell that the old IID is out of date by
    // asking the element it finds.
    pooled[8]->iid = NewGUID();
    EXPECT_EQ(pool->FindByIID(old), nullptr);
    pool->GetItems()->Clear();
    EXPECT_EQ(pool->FindByIID(pooled[0]->iid), nullptr);
}

TEST(ActionEvent, ExecutesItsMethod)
{
    // An event without a method does nothing and says so with S_FALSE.
    TActionEvent none;
    EXPECT_EQ(none.Execute(nullptr), S_FALSE);
    auto param = std::make_shared<TInterfaceList>();
    IActionEvent* seen = nullptr;
    Ref<IInterface> got;
    auto e = std::make_shared<TActionEvent>([&](IActionEvent* sender, const Ref<IInterface>& p) {
        seen = sender;
        got = p;
    });
    EXPECT_EQ(e->Execute(param), S_OK);
    // The method is given the event itself as sender and the caller's parameter as it is.
    EXPECT_EQ(seen, e.get());
    EXPECT_EQ(got, param);
    // An exception in the method ends as a result code and does not reach the caller of Execute.
    TActionEvent failing([](IActionEvent*, const Ref<IInterface>&) { throw std::runtime_error("x"); });
    EXPECT_EQ(failing.Execute(nullptr), E_FAIL);
}

TEST(Month, CaptionRangeAndMoves)
{
    auto m = std::make_shared<TMonth>(2011, 1);
    EXPECT_EQ(m->GetCaption(), QStringLiteral("2011年 1月"));
    // Moves carry over the year in both directions: January 2011 less one is December 2010, and
    // plus 13 is February 2012.
    auto prev = m->AddMonths(-1);
    EXPECT_EQ(prev->GetYear(), 2010);
    EXPECT_EQ(prev->GetMonth(), 12);
    auto next = m->AddMonths(13);
    EXPECT_EQ(next->GetYear(), 2012);
    EXPECT_EQ(next->GetMonth(), 2);
    QDateTime start, end;
    next->GetDateRange(start, end);
    EXPECT_EQ(start, QDateTime(QDate(2012, 2, 1), QTime(0, 0)));
    // The end lies within the last day, not at the next midnight, and the 29th shows that leap
    // years are counted.
    EXPECT_EQ(end, QDateTime(QDate(2012, 2, 29), QTime(23, 59, 59, 998)));
    // A month outside the year can be constructed. It then shows as an invalid start, replacing
    // the good one from above, and as null from AddMonths.
    TMonth bad(2011, 13);
    bad.GetDateRange(start, end);
    EXPECT_FALSE(start.isValid());
    EXPECT_EQ(bad.AddMonths(1), nullptr);
}

TEST(BusyFlag, LocksOnce)
{
    bool flag = false;
    EXPECT_TRUE(TryLockFlag(flag));
    EXPECT_FALSE(TryLockFlag(flag));
    UnlockFlag(flag);
    EXPECT_TRUE(TryLockFlag(flag));
    // Frees the flag whoever holds it, so that the guards below start from an unlocked one.
    ResetFlag(flag);
    {
        // The first guard takes the flag and the second finds it taken. Guards go in reverse
        // order, inner first, and the flag is free after both are gone.
        TBusyFlagLock outer(flag);
        TBusyFlagLock inner(flag);
        EXPECT_TRUE(outer.Locked());
        EXPECT_FALSE(inner.Locked());
    }
    EXPECT_FALSE(flag);
}

} // namespace
