// The split of pre-received money into another document: the new document
// of the target kind is prepared from the pre-received money (number, date,
// the link VPreReceiveIID and the kind's copied fields), completed by the
// user in the kind's form in its derived mode, and saved in one batch with
// the lowered remainder and the "生成单据" link from the pre-received money
// to it. The remainder is lowered only by an amount above zero that it
// covers when the batch runs, so two programs splitting the same
// pre-received money cannot take more than is left.
#pragma once

#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "core/Interface.h"
#include "core/Result.h"

class TPreReceivedElement;
class TRaveltoVoucher;

class TPreReceivedSplit {
public:
    // The view of a target kind; empty for a kind that is no split target.
    static QString TargetView(const QUuid& kind);
    // The caption of a target kind ("主机收款单" …).
    static QString TargetCaption(const QUuid& kind);
    // A new document of the kind bound to the book of `source`, with the
    // copied fields; null while the kind is not in the program.
    static Ref<IInterface> Prepare(TPreReceivedElement& source, const QUuid& kind);
    // The whole split: prepare, the form (1 when the document offers no
    // new-one capability, its code when cancelled or refused), the save,
    // then the new document shown in the main window.
    static HResult Run(TPreReceivedElement& source, const QUuid& kind);
    // The batch of a completed document: its comment, its save through the
    // document's checked path with the pre-received money as its source, the
    // lowered remainder and the link; 1 when refused (the amount not above
    // zero or not covered: `refusal` says why; a stale source, a sale place
    // or a number the save refuses: the user was told, `refusal` is empty),
    // E_FAIL when the batch failed.
    static HResult Save(TPreReceivedElement& source, TRaveltoVoucher& document, QString& refusal);
    // Sets one column of the document by its name in the kind's field list.
    static bool SetField(TRaveltoVoucher& document, const QString& name, const QVariant& value);
};
