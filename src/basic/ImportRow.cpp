/*
 * Gives a candidate row its acceptance check in two forms, remembered for the preview and asked
 * afresh through Validate(), and lets TImportTargetsOp pass cell access on to the row.
 */
#include "basic/ImportRow.h"

#include "core/BaseElement.h"
#include "core/CoreInterfaces.h"

bool TImportRowBase::IsAccepted()
{
    // Asked once only: fields changed later do not alter this answer, so fill a row before its
    // state or hint is asked.
    if (!checked_) {
        reasons_ = RejectReasons();
        checked_ = true;
    }
    return reasons_.isEmpty();
}

QString TImportRowBase::RejectHint()
{
    return QStringLiteral("不能导入原因如下：\r\n") + CachedReasons().join(QStringLiteral("\r\n"));
}

QUuid TImportTargetsOp::GetIID()
{
    auto unique = query<IUniqueObject>(Controller());
    return unique ? unique->GetIID() : QUuid();
}

QString TImportTargetsOp::GetCaption()
{
    auto element = query<IElement>(Controller());
    return element ? element->GetCaption() : QString();
}

void TImportTargetsOp::SetValue(int column, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return;
    row_.SetTargetValue(column, value.toString());
}

bool TImportTargetsOp::Validate(int& column, QString& message)
{
    const QStringList reasons = row_.RejectReasons();
    // The reasons concern the row as a whole, so a refusal reports column 0 whichever target
    // caused it, and -1 means none.
    column = reasons.isEmpty() ? -1 : 0;
    message = reasons.join(QStringLiteral("\r\n"));
    return reasons.isEmpty();
}

void TImportTargetsOp::Clear()
{
    if (auto* element = dynamic_cast<TBaseElement*>(Controller()))
        element->Changed();
}
