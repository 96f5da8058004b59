// What the provider-side document forms share beyond the host boxes: the
// registers their pickers offer, the money boxes in units of ten thousand
// with the check of what was typed, and the hold-flag menu of ">>".
#pragma once

#include <QMenu>
#include <QString>
#include <QToolButton>

#include "core/Currency.h"
#include "grid/MoneyEdit.h"
#include "core/ListItemInterfaces.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostInStorageElement.h"
#include "product/KindRowBuilder.h"

// The registers of THostInStorageElement::ReadChoiceRows.
namespace HostChoice {
constexpr int Providers = 0;
constexpr int Models = 1;
constexpr int SalePlaces = 2;
constexpr int PriceHeadings = 3;
constexpr int CapitalAccounts = 4;
} // namespace HostChoice

// One register picker of a form: the register it offers (HostChoice) and the
// row the document holds, which it offers also when it was disabled since.
struct TRegisterBoxFill {
    TRegisterChoiceBox* box;
    int which;
    QUuid held;
};

// Fills each box with the active rows of its register and the row it holds,
// none chosen, and makes it the picker of that register in `book`.
inline void FillRegisterBoxes(const Ref<IInterface>& book, std::initializer_list<TRegisterBoxFill> boxes)
{
    for (const TRegisterBoxFill& fill : boxes)
        FillRegisterBox(fill.box, book, fill.which, fill.held);
}

// Typed amounts above ten million are taken for a slip of the keyboard.
inline Currency ProviderMoneyLimit()
{
    return Currency::FromInt(10000000);
}

// A money box named `name`, in units of ten thousand with the unit shown.
inline TMoneyEdit* NewTenThousandBox(QWidget* parent, const QString& name)
{
    auto* box = new TMoneyEdit(parent);
    box->setObjectName(name);
    box->SetMoneyUnit(Mu_Ten_thousand);
    box->SetShowMoneyUnit(true);
    return box;
}

// The check of a money box: text that is no amount ("%1 不是合法的数值。"),
// then an amount past the limit ("为限制误录,%1 金额不能大于1000万。", and
// below it "为限制误录,%1不能小于-1000万。").
// `fail` shows the balloon (box, title, text) and answers false.
template <class TFail>
bool CheckMoneyBox(TMoneyEdit* box, const QString& caption, TFail fail)
{
    if (!box->HasAmountText())
        return fail(box, QStringLiteral("%1 不是合法的数值。").arg(caption), QStringLiteral("\r\n\r\n提示:请输入金额"));
    const Currency amount = box->Value();
    if (amount > ProviderMoneyLimit())
        return fail(box, QStringLiteral("数据无效"), QStringLiteral("为限制误录,%1 金额不能大于1000万。").arg(caption));
    if (-amount > ProviderMoneyLimit())
        return fail(box, QStringLiteral("数据无效"), KindRows::BelowMinusTenThousandsText(caption, 1000));
    return true;
}

// ">>": the hold-flag menu of the document under the button.
template <class TDocument>
void ShowHoldMenuUnder(QToolButton* button, TDocument* document)
{
    auto hold = document ? document->GetHoldContextMenu() : nullptr;
    if (!hold)
        return;
    QMenu menu(button);
    hold->AddMenuItems(menu, InterfaceId::Of<IContextMenuAble>(), 0, 0);
    menu.exec(button->mapToGlobal(QPoint(0, button->height())));
}
