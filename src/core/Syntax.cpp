/*
 * Finds elements by IID, decides whether two objects name the same element, and resolves dotted
 * paths to live elements. A path is split into segments; the first is answered by the top list and
 * each later one by the object reached before it. Register fills the manager's own list and can
 * also raise an object to the top list, which holds one object per IID. Resolved elements are
 * remembered weakly, so resolving does not keep them alive.
 */
#include "core/Syntax.h"

#include "core/CoreLog.h"
#include "core/Guid.h"
#include "core/TickCount.h"

// ---- list routines ----

int IndexOfIID(const QUuid& id, IInterfaceList* list)
{
    if (!list)
        return -1;
    for (int i = 0, n = list->Count(); i < n; ++i) {
        auto u = query<IUniqueObject>(list->Get(i));
        if (u && u->GetIID() == id)
            return i;
    }
    return -1;
}

Ref<IUniqueObject> FindByIID(const QUuid& id, IInterfaceList* list)
{
    const int i = IndexOfIID(id, list);
    return i < 0 ? nullptr : query<IUniqueObject>(list->Get(i));
}

namespace {

QString AddressOf(IInterface* element)
{
    auto href = query<IHrefElement>(element);
    return href ? href->GetHref() : QString();
}

bool SameAddress(const QString& a, const QString& b)
{
    // An empty address agrees with any other, so this is not an equivalence: "" matches both "a"
    // and "b", which differ from each other. Keys compared this way cannot be hashed or grouped by
    // address.
    return a.isEmpty() || b.isEmpty() || a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool SameUniqueObject(IInterface* a, IInterface* b)
{
    if (SameObject(a, b))
        return true;
    auto ua = query<IUniqueObject>(a);
    auto ub = query<IUniqueObject>(b);
    // A null IID names nothing, so two objects that both lack an IID are not taken for the same
    // element.
    if (!ua || !ub || ua->GetIID().isNull() || ua->GetIID() != ub->GetIID())
        return false;
    // Asked only of the rare pair whose IIDs agree.
    return SameAddress(AddressOf(a), AddressOf(b));
}

TUniqueKey TUniqueKey::Of(IInterface* element)
{
    auto unique = query<IUniqueObject>(element);
    return unique ? TUniqueKey{unique->GetIID(), AddressOf(element)} : TUniqueKey{};
}

bool TUniqueKey::Names(const TUniqueKey& other) const
{
    return !IID.isNull() && IID == other.IID && SameAddress(Href, other.Href);
}

bool TUniqueKey::TellsAddress() const
{
    QUuid alone;
    // An address that is a GUID other than the element's own IID still tells it apart; only its
    // own IID, in whatever form the parser accepts, does not.
    return !Href.trimmed().isEmpty() && !(TryStringToGUID(Href.trimmed(), alone) && alone == IID);
}

TRememberedElement TRememberedElement::Of(IInterface* element)
{
    return {RefOf(element), TUniqueKey::Of(element)};
}

bool TRememberedElement::Is(IInterface* element, const TUniqueKey& key) const
{
    // The lock keeps the remembered object alive during the comparison; once it is gone, only the
    // key can match.
    if (auto held = Object.lock(); held && SameObject(held.get(), element))
        return true;
    // A list whose address is its IID alone (客户通讯录 of each customer, each
    // host search) is another list of another owner or search.
    return Key.TellsAddress() && Key.Names(key);
}

// ---- top object ----

Ref<IInterface> TTopSynaxObject::GetChild(const QString& segment)
{
    // The tick is taken before the segment is parsed, so failed lookups count as access too.
    lastAccess_ = GetTickCount64();
    QUuid id;
    if (!TryStringToGUID(segment, id))
        return nullptr;
    return FindByIID(id);
}

Ref<IInterface> TTopSynaxObject::FindByIID(const QUuid& id)
{
    // The leading "::" is needed because the member of the same name hides the free function.
    auto found = ::FindByIID(id, GetItems().get());
    return found ? RefOf(found.get()) : nullptr;
}

void TTopSynaxObject::AddTop(const Ref<IInterface>& object)
{
    if (!object)
        return;
    auto u = query<IUniqueObject>(object);
    if (!u)
        return;
    // The first object with an IID stays; a later one is dropped without notice to the caller.
    if (IndexOfIID(u->GetIID(), GetItems().get()) >= 0)
        return;
    GetItems()->Add(object);
}

// ---- manager ----

TSynaxManage::TSynaxManage() : top_(std::make_shared<TTopSynaxObject>()) {}

QStringList TSynaxManage::SplitPath(const QString& path)
{
    QStringList segments;
    QString current;
    QChar quote;
    for (const QChar c : path) {
        // Inside quotes everything is copied, including dots, line breaks and the other quote
        // character, until the opening quote returns. So "items['x.y'].z" gives "items['x.y']" and
        // "z", while an unclosed quote takes in the rest of the path.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current.append(c);
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current.append(c);
        } else if (c == QLatin1Char('.') || c == QLatin1Char('\n')) {
            segments.append(current);
            current.clear();
        } else if (c != QLatin1Char('\r')) {
            // Dropping '\r' makes "\r\n" cut once, like a plain '\n'.
            current.append(c);
        }
    }
    // The last segment is added even when empty, so an empty path gives one empty segment and "a."
    // gives "a" and "".
    segments.append(current);
    return segments;
}

HResult TSynaxManage::ResolveFrom(const Ref<IInterface>& start, const QString& path, Ref<IInterface>& out)
{
    out.reset();
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        Ref<IInterface> current = start;
        for (const QString& raw : SplitPath(path)) {
            const QString segment = raw.trimmed();
            // Once a segment has no child the remaining ones are passed over, and the null ends as
            // S_FALSE below.
            if (!current)
                continue;
            auto syntax = query<ISyntax>(current);
            // Only an object with a segment still to answer must offer ISyntax; the final element
            // need not.
            if (!syntax)
                return S_FALSE;
            current = syntax->GetChild(segment);
        }
        if (!current)
            return S_FALSE;
        resolved_.Add(current);
        out = current;  // last: a failure leaves no answer behind
        return S_OK;
    });
}

HResult TSynaxManage::Resolve(const QString& path, Ref<IInterface>& out)
{
    return ResolveFrom(top_, path, out);
}

void TSynaxManage::BindToBook(const Ref<IInterface>& object)
{
    // The object gets the book held at this moment. SetAccountBook does not rebind objects already
    // at the top, so the book must be set before they are raised.
    if (auto link = query<IAccountBookSyntax>(object))
        link->SetAccountBook(book_);
}

HResult TSynaxManage::Register(const Ref<IInterface>& object, bool makeTop)
{
    if (!object)
        return S_OK;
    // The object joins the registered list even when AddTop then skips it for a duplicate IID;
    // S_OK does not tell the two cases apart.
    GetItems()->Add(object);
    if (makeTop) {
        BindToBook(object);
        top_->AddTop(object);
    }
    return S_OK;
}

HResult TSynaxManage::TopByIID(const QUuid& id, bool add)
{
    if (add) {
        // Only registered objects can be raised, so one that was never passed to Register gives
        // S_FALSE.
        auto found = ::FindByIID(id, GetItems().get());
        if (!found)
            return S_FALSE;
        auto object = RefOf(found.get());
        BindToBook(object);
        top_->AddTop(object);
        return S_OK;
    }
    auto list = top_->GetList();
    const int i = IndexOfIID(id, list.get());
    if (i < 0)
        return S_FALSE;
    // The object leaves the top list only; it stays registered and can be raised again by its IID.
    list->Delete(i);
    return S_OK;
}

void TSynaxManage::UnLoad()
{
    TCommCollection::UnLoad();
    // The top list and the weak set are separate from the base collection and need their own
    // clearing; the book link is kept, so objects registered later still bind to it.
    top_->Clear();
    resolved_.Clear();
}
