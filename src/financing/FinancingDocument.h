// What the financing documents (the mortgage agreement, the bank deduction
// and the loan-step log) share beyond a host document: no red reversal, no
// columns of their own in the document lists (their list-row classes give
// theirs), the editor of the kind's form, and the registers a document names
// (bank, sale place, customer) looked up through the book once and kept
// while the document names the same one.
#pragma once

#include <functional>

#include "product/TavAccountBookElement.h"
#include "product/TavVoucher.h"

class TFinancingDocument : public TTavHostVoucher {
public:
    QString GetRedSql() override { return QString(); }

    // The number the kind's number rule proposes now; the number stays as it
    // is when the rule gives none.
    void TakeNewSN();

protected:
    // The kind's form as the document's editor (kept when it closes).
    template <class Form>
    static Ref<IInterface> EditorOf()
    {
        auto form = new Form(nullptr);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        return form->EditUI();
    }
    using TFind = std::function<Ref<IInterface>(ITavAccountBookElement&, const QUuid&)>;
    // The register row `id` names: `cache` while it is that row, else what
    // `find` answers from the book (none for a null id).
    Ref<IInterface> Looked(Ref<IInterface>& cache, const QUuid& id, const TFind& find);
};
