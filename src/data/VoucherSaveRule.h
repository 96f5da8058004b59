// A rule of a document kind that its save and post check inside the write
// transaction, against the rows as they are stored at that moment: another
// program may have changed them since the form looked (a delivered host's
// place, the customer its agreement sold it to). The framework asks every
// document that answers it; a refusal leaves the book as it was.
#pragma once

#include <QString>

#include "core/Interface.h"
#include "core/Result.h"

class ISqlDataConn;

class IVoucherSaveRule : public virtual IInterface {
public:
    // S_OK when the document, as it is about to be written (status
    // included), keeps the rule; S_FALSE when not, with the caption and text
    // the user is told; E_FAIL when the rows cannot be read.
    virtual HResult CheckSaveRule(ISqlDataConn& conn, QString& caption, QString& text) = 0;
};
