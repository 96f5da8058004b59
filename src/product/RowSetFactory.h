// Row sets made from the XML text of a document column: the set of the
// wanted kind keeps the hash of the text, is bound to the account book (the
// sets whose rows name register elements), and reads the text's root
// element. The product account book answers its row-set operations here.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/Currency.h"
#include "product/CommInstalmentElement.h"
#include "product/XmlRowSet.h"

class TCommInstalmentSet;

class TRowSetFactory {
public:
    // The fee, host, model and charge sets of `text`, bound to `book`. S_OK
    // when the text was read; S_FALSE, without rows, when it is empty, no XML
    // or the text of another list; E_FAIL when a stored row could not be read
    // (the rows before it are kept).
    template <class S, class I>
    static HResult XmlRowSet(const QString& text, const Ref<IInterface>& book, Ref<I>& set)
    {
        auto made = std::make_shared<S>();
        set = made;
        return Load(text, made, book);
    }

    // The schedule class of a kind GUID, the plain schedule for any other:
    // among all kinds, among the kinds that read a host, and the initial
    // payment with financing.
    static std::shared_ptr<TCommInstalmentSet> NewInstalmentSet(const QUuid& kind);
    static std::shared_ptr<TCommInstalmentSet> NewHostedInstalmentSet(const QUuid& kind);
    static std::shared_ptr<TCommInstalmentSet> NewFinancedInstalmentSet(const QUuid& kind);
    // Reads `text` into a schedule made by one of the above, with `source`.
    static HResult InstalmentSet(const QString& text, const std::shared_ptr<TCommInstalmentSet>& schedule,
                                 const TInstalmentSource& source);

private:
    static HResult Load(const QString& text, const Ref<TXmlRowSet>& set, const Ref<IInterface>& book);
    static HResult ReadInto(const QString& text, IInterface* set, const QString& root);
};
