#include "core/BaseElement.h"

#include <QLocale>

#include "core/Pinyin.h"

QString TBaseElement::GetSearchInitials()
{
    return GetSmartBuff().GetString<&TBaseElement::GetSearchInitialsNow>(this);
}

bool TBaseElement::MatchText(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QString all = GetSearchText() + QStringLiteral("\r\n") + GetSearchInitials();
    return all.contains(text, Qt::CaseInsensitive);
}

void TBaseElement::Assign(TBaseElement& destination) const
{
    if (&destination == this)
        return;
    AssignIDTo(destination);
    destination.prem_ = prem_;
}

QString TVoucher::GetHint()
{
    return prem_.SN + QStringLiteral("\r\n") + QLocale().toString(prem_.VrDate.date(), QLocale::ShortFormat);
}

void TVoucher::InitNew()
{
    prem_.SN.clear();
    prem_.VrDate = QDate::currentDate().startOfDay();
    prem_.Status = 0;
}

void TVoucher::Assign(TVoucher& destination) const
{
    if (&destination == this)
        return;
    AssignIDTo(destination);
    destination.prem_.Comments = prem_.Comments;
    destination.prem_.EstablishTime = prem_.EstablishTime;
    destination.prem_.SN = prem_.SN;
    destination.prem_.VrDate = prem_.VrDate;
    destination.prem_.Status = prem_.Status;
}

TDynHtmlPageElement::TDynHtmlPageElement(const QString& html) : html_(html)
{
    QUuid id;
    NewGUID(id);
    SetIID(id);
}
