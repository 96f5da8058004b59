// The documents of a kind whose number equals or contains a text, whatever
// their status (drafts and invalid documents are found too).
#pragma once

#include "data/RvDbVoucherCollection.h"

class TBySNRvDbVoucherCollection : public TRvDbVoucherCollection {
public:
    using TRvDbVoucherCollection::TRvDbVoucherCollection;

    // True: the number contains the text; false: it equals the text.
    bool Contains = false;
    QString SerialText;

    // "<type GUID>-1": search results keep their own column options.
    QString GetColumnKey() override;
    // "<text> <kind>".
    QString GetCaption() override;
    // Rows become the kind's search rows.
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    // The sale-place condition, then the number condition, joined. The text
    // is matched literally: '%', '_' and the escape character in it are
    // escaped for LIKE.
    QString Where();
};
