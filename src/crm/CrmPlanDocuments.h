// The documents a CRM plan starts from its card (general and fee requests,
// delivery requests, pre-received money): a new document of the kind with
// the plan's number and remarks, the business date and status 0, filled
// from the plan and shown in its own edit form. Once it is saved it is tied
// back to the plan by one reply-log row and one work-flow row written in one
// batch; a tie-back that fails is reported and the document kept.
#pragma once

#include <functional>

#include <QString>
#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"

class TDBVoucher;

// Takes the plan's values into the new document; false when the document of
// the kind cannot take them (the kind is not in the program yet).
using TCrmDocumentFill = std::function<bool(const Ref<IInterface>& document)>;

// The reply-log and work-flow rows that tie `document` (of `kind`, number
// `serial`) to the plan (of `planKind`).
QString CrmTieBackSql(TDBVoucher& plan, const QUuid& planKind, const QUuid& kind, const QString& caption,
                      const QUuid& document, const QString& serial);

// Makes, fills, edits and saves a document of `kind` from the plan, then
// ties it back. E_NOTIMPL (said plainly) while the kind is not there;
// S_FALSE for a kind that cannot be made this way; the form's or the save's
// result when it is not saved; E_FAIL (said) when the tie-back fails.
// `planName` names the plan kind in the messages.
// The book's business day; today without a business book.
QDate CrmBusinessDay(const Ref<IInterface>& book);

HResult CrmBuildDocument(TDBVoucher& plan, const QUuid& planKind, const QString& planName, const QUuid& kind,
                         const QString& caption, const TCrmDocumentFill& fill);
