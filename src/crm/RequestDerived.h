// What an approved request writes when the user carries it out (a delivery
// note or customer agreement from a delivery request, a fee request from a
// general request, a fund voucher from a fee request): the new document's
// save, the reply row on the request ("生成…"), the "生成单据" link from the
// request to the document and the request's own write-back, all in one write
// transaction. Inside it the request is read again: a request voided,
// deleted or no longer approved meanwhile, or one that already carried out
// what the caller guards against, writes nothing and says why.
#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>

#include "core/Result.h"

class INewOneAble;
class TRaveltoRequest;
class TRaveltoVoucher;

struct TRequestDerivedTexts {
    // The kind's caption of the new document ("费用报销申请", "主机交车单" …).
    QString Caption;
    // The reply's title, "生成" + the caption unless a kind says otherwise.
    QString ReplyTitle;
    // The reply's text formats: %1 the caption, %2 the number (InfoTxt) or
    // the link to the document (InfoHtml), %3 the document's amount text.
    QString InfoFormat = QStringLiteral("生成%1  %2");
    QString AmountText;
    // The link row's title.
    QString LinkTitle = QStringLiteral("生成单据");
    // A count that must be 0 when the batch runs (empty: none), and the
    // refusal shown when it is not.
    QString GuardSql;
    QString GuardRefusal;
    // Statements of the request's own write-back after the link.
    QStringList Extra;
};

class TRequestDerived {
public:
    // The reply row (its IID `reply`) and the link row of the document.
    static QString ReplyAndLinkSql(TRaveltoRequest& request, TRaveltoVoucher& document,
                                   const TRequestDerivedTexts& texts, const QUuid& reply);
    // The whole batch, saved through the document's checked path with the
    // request as its source. S_OK written; S_FALSE refused (`refusal` says
    // why, or is empty when the save refused and told the user itself);
    // E_FAIL when the engine failed. The document keeps the IID it had
    // unless written.
    static HResult Save(TRaveltoRequest& request, TRaveltoVoucher& document, const TRequestDerivedTexts& texts,
                        QString& refusal);
    // The new document's form (`newOne`'s EditNew), whose "确定" saves it
    // (Save, with the texts `prepare` makes of what the form holds) while the
    // form is open: a refusal is told there, a failure keeps the form open
    // with the data base's reason. The new document is shown in the main
    // window once saved. The save's answer, E_FAIL when cancelled.
    static HResult EditAndSave(TRaveltoRequest& request, TRaveltoVoucher& document, INewOneAble& newOne,
                               const std::function<HResult(TRequestDerivedTexts&)>& prepare);
    // Whether the request's flow is approved.
    static bool IsApproved(TRaveltoRequest& request);
};
