// An element built from a stored text (a rights text, a row set kept as XML
// in a document column) that remembers the hash of that text, so that its
// owner reuses it only while the stored text is unchanged.
#pragma once

#include <QString>

#include "core/Interface.h"
#include "core/TextRoutines.h"

class IHashObject : public virtual IInterface {
public:
    // TextHashCode of the text the element was built from.
    virtual int GetHash() = 0;
};

// True when `object` answers IHashObject with the hash of `text`.
inline bool HashMatches(const QString& text, IInterface* object)
{
    auto hashed = query<IHashObject>(object);
    return hashed && hashed->GetHash() == static_cast<int>(TextHashCode(text));
}
