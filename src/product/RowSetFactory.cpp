/*
 * Fills row sets from stored XML text and picks the schedule class for a kind GUID. Load hands the
 * text to the set's own reader, whereas InstalmentSet goes through ReadInto, which parses the text
 * and checks its root element first. Both set the hash before reading, so a set has it even when
 * the text is empty or unreadable. A schedule is made by one of the New functions and then passed
 * to InstalmentSet.
 */
#include "product/RowSetFactory.h"

#include <QDomDocument>

#include "core/TextRoutines.h"
#include "product/ProductLog.h"
#include "product/HostCustAgreementInstalments.h"
#include "product/HostFactorAgreementInstalments.h"

// Text that is empty, no XML or under another root gives S_FALSE before the set is touched. E_FAIL
// means that the set cannot read XML nodes or that its reader returned anything but S_OK, S_FALSE
// included.
HResult TRowSetFactory::ReadInto(const QString& text, IInterface* set, const QString& root)
{
    if (text.trimmed().isEmpty())
        return S_FALSE;
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(text, &error, &line, &column)) {
        qCWarning(lcProduct()) << "a stored row set is no XML:" << error << "at" << line << ":" << column;
        return S_FALSE;
    }
    const QDomElement top = document.documentElement();
    // The comparison is case-sensitive: with "Instalmentset" wanted, a root named "InstalmentSet"
    // is turned away.
    if (top.tagName() != root) {
        qCWarning(lcProduct()) << "a stored" << root << "is the text of another list:" << top.tagName();
        return S_FALSE;
    }
    auto reader = query<IXmlNodeAble>(set);
    if (!reader)
        return E_FAIL;
    return reader->LoadFromXmlNode(top) == S_OK ? S_OK : E_FAIL;
}

HResult TRowSetFactory::Load(const QString& text, const Ref<TXmlRowSet>& set, const Ref<IInterface>& book)
{
    set->SetHash(static_cast<int>(TextHashCode(text)));
    // Bound before the return for empty text, so a set that starts without rows has its book as
    // well.
    set->SetAccountBook(book);
    if (text.trimmed().isEmpty())
        return S_FALSE;
    return set->LoadFromXmlText(text);
}

std::shared_ptr<TCommInstalmentSet> TRowSetFactory::NewInstalmentSet(const QUuid& kind)
{
    if (kind == TCommInstalmentSet::FactorNormalKind)
        return std::make_shared<THostFactorAgreement_Normal_InstalmentSet>();
    if (kind == TCommInstalmentSet::CustNormalKind)
        return std::make_shared<THostCustAgreement_Normal_InstalmentSet>();
    if (kind == TCommInstalmentSet::CustInitKind)
        return std::make_shared<THostCustAgreement_Init_InstalmentSet>();
    // Only these two kinds are passed on, so the plain schedule at the end of
    // NewHostedInstalmentSet is reached by direct calls alone.
    if (kind == TCommInstalmentSet::FactorWithReceivedKind || kind == TCommInstalmentSet::CustWithReceivedKind)
        return NewHostedInstalmentSet(kind);
    return std::make_shared<TCommInstalmentSet>();
}

// Knows fewer kinds than NewInstalmentSet: CustNormalKind, for one, gives the plain schedule here
// but its own class there.
std::shared_ptr<TCommInstalmentSet> TRowSetFactory::NewHostedInstalmentSet(const QUuid& kind)
{
    if (kind == TCommInstalmentSet::FactorWithReceivedKind)
        return std::make_shared<THostFactorAgreement_WithReceived_InstalmentSet>();
    if (kind == TCommInstalmentSet::CustWithReceivedKind)
        return std::make_shared<THostCustAgreement_WithReceived_InstalmentSet>();
    return std::make_shared<TCommInstalmentSet>();
}

std::shared_ptr<TCommInstalmentSet> TRowSetFactory::NewFinancedInstalmentSet(const QUuid& kind)
{
    if (kind == TCommInstalmentSet::FactorInitalWithReceivedKind)
        return std::make_shared<THostFactorAgreement_InitalWithReceived_InstalmentSet>();
    return std::make_shared<TCommInstalmentSet>();
}

HResult TRowSetFactory::InstalmentSet(const QString& text, const std::shared_ptr<TCommInstalmentSet>& schedule,
                                      const TInstalmentSource& source)
{
    schedule->SetSource(source);
    schedule->SetHash(static_cast<int>(TextHashCode(text)));
    // ReadInto borrows a raw pointer; the caller's shared pointer keeps the schedule alive
    // meanwhile.
    return ReadInto(text, schedule.get(), QStringLiteral("Instalmentset"));
}
