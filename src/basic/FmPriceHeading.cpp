/*
 * Gives the heading dialog the captions for price headings and accepts only TPriceHeadingElement;
 * layout, loading, saving and checks come from TFmHeading.
 */
#include "basic/FmPriceHeading.h"

#include "basic/PriceHeadingElement.h"

TFmPriceHeading::TFmPriceHeading()
    : TFmHeading(QStringLiteral("主机价格科目"), QStringLiteral("保存后,继续新增主机价格科目"))
{
    setObjectName(QStringLiteral("FmPriceHeading"));
}

bool TFmPriceHeading::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TPriceHeadingElement>(element) != nullptr;
}

#include "moc_FmPriceHeading.cpp"
