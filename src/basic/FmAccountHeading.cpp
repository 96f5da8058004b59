/*
 * Gives the heading dialog its captions for account headings and turns away elements that are not
 * a TAccountHeadingElement; the rest comes from TFmHeading.
 */
#include "basic/FmAccountHeading.h"

#include "basic/AccountHeadingElement.h"

TFmAccountHeading::TFmAccountHeading()
    : TFmHeading(QStringLiteral("资金科目"), QStringLiteral("保存后,继续新增资金科目"))
{
    setObjectName(QStringLiteral("FmAccountHeading"));
}

bool TFmAccountHeading::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TAccountHeadingElement>(element) != nullptr;
}

#include "moc_FmAccountHeading.cpp"
