// What the host document forms share: the pickers of register rows
// (TRegisterChoiceBox), and a failed check shows a balloon at the box and
// gives it the focus.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>
#include <functional>
#include <QList>
#include <QPair>
#include <QUuid>

#include "core/Program.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostsLog.h"
#include "product/TavKindRegistry.h"

class TElementEdit;

// Makes the box take only a customer of the book's customer register,
// whether picked or typed.
void OfferOnlyCustomers(TElementEdit* box, const Ref<IInterface>& book);

// The IID of the row chosen in the box; null when none is.
inline QUuid ChosenRowIID(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->currentData().toUuid() : QUuid();
}

// Chooses the row with the IID; none for the null GUID. A register picker
// adds a row it does not list (disabled since) under `caption`; a plain box
// chooses none.
inline void ChooseRowIID(QComboBox* box, const QUuid& id, const QString& caption = QString())
{
    if (auto picker = qobject_cast<TRegisterChoiceBox*>(box)) {
        picker->Choose(id, caption);
        return;
    }
    box->setCurrentIndex(id.isNull() ? -1 : box->findData(id));
}

// Lists the rows (IID, name), none chosen.
inline void FillChoiceRows(QComboBox* box, const QList<QPair<QUuid, QString>>& rows)
{
    box->clear();
    for (const auto& row : rows)
        box->addItem(row.second, row.first);
    box->setCurrentIndex(-1);
}

// The balloon of a failed check at the box, which takes the focus; false, the check's answer.
inline bool ShowCheckBalloon(QWidget* box, const QString& title, const QString& text)
{
    if (auto program = GetProgram())
        program->ShowControlBalloon(box, title, text);
    box->setFocus();
    return false;
}

// The text of an empty picker: "[<caption>]不能为空。" and where to choose it.
inline QString PickerRequiredText(const QString& caption)
{
    return QStringLiteral("[%1]不能为空。").arg(caption) + QStringLiteral("\r\n")
           + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(caption);
}

// "验证该主机的合法性": the form's host check, and when it passes "该主机信息正确"
// under the form's caption. A throw is logged under the caller's place.
inline void TellHostChecked(const QWidget& form, const std::function<bool()>& check,
                            const std::source_location& where = std::source_location::current())
{
    GuardedRun(lcHosts(), [&] {
        if (check())
            if (auto program = GetProgram())
                program->MessageBox(QStringLiteral("该主机信息正确"), form.windowTitle(), MsgBox::IconInformation);
    }, where);
}

// "单据编号>>": the number the document proposes for the business date, into the box.
template <class TDocument>
void ProposeNumberInto(QLineEdit* box, TDocument* document,
                       const std::source_location& where = std::source_location::current())
{
    GuardedRun(lcHosts(), [&] {
        QString serial;
        if (document && document->GetNewSN(serial) == S_OK)
            box->setText(serial);
    }, where);
}

// The register of a host document form's picker: 0 providers, 1 models,
// 2 sale places, 3 price headings, 4 capital accounts (the order of
// THostInStorageElement::ReadChoiceRows); null for any other.
QUuid HostChoiceRegister(int which);

// Makes the box the picker of register `which` in `book` and lists that
// register's active rows and the row `held` (see THostInStorageElement::ReadChoiceRows);
// of the sale places (2), the place a document is entered for, only those the
// logged-in user enters documents for (OfferEnterableSalePlaces).
void FillRegisterBox(TRegisterChoiceBox* box, const Ref<IInterface>& book, int which, const QUuid& held);

// Whether a sale place is one the logged-in user of `book` may enter
// documents for (every one for a user of every place), or `held`.
std::function<bool(const QUuid&)> EnterableSalePlace(const Ref<IInterface>& book, const QUuid& held);

// What a form's sale-place picker offers: the places a document is entered
// for (the user's own), or any place (where a host is moved to).
enum class TSalePlaceOffer { Entering, Any };

// The pick of a sale place a document is entered for, from a typed word (or
// none, from a picker's button): among the places the logged-in user of
// `book` enters documents for (and `held`), taken at once when the word names
// one, else in the select window, whether or not he may see the sale-place
// register; a user who may see it and enters documents for every place picks
// from the register's folder, as from any register. Answers a sale place or null.
TElementTextFunc EnterableSalePlacePicker(const Ref<IInterface>& book, const QUuid& held);

// Makes the box the picker of the sale places a document is entered for in
// `book`: of the rows `read` reads it lists the logged-in user's own and
// `held` (EnterableSalePlace) whatever he may see of the register, and its
// button and a typed word pick among them (EnterableSalePlacePicker).
void OfferEnterableSalePlaces(TRegisterChoiceBox* box, const Ref<IInterface>& book, TRegisterChoiceBox::TRowReader read,
                              const QUuid& held);

// "[单据编号] <number> 已被其它<kind's caption>使用。" and the hint of
// "单据编号>>" when a live document of the kind other than `document` has the
// number (or it cannot be told); empty while the number is free. The save
// checks it again.
template <class TDocument>
QString NumberTakenText(TDocument* document, const QString& number, const QUuid& kind)
{
    bool used = false;
    if (document && document->IsSNInUse(number, used) == S_OK && !used)
        return QString();
    return QStringLiteral("[单据编号] %1 已被其它%2使用。").arg(number, TavKindRegistry::Caption(kind)) + QStringLiteral("\r\n")
           + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。");
}

// The three pickers of a host document form, filled by `read` (0 providers,
// 1 models, 2 sale places; see THostInStorageElement::ReadChoices), each the
// picker of its register in `book`, reading its rows again as it drops down
// after a write; the sale places as `offer` says. `read` lives as long as
// the boxes.
template <class TRead>
void FillHostChoiceBoxes(const Ref<IInterface>& book, TRegisterChoiceBox* providers, TRegisterChoiceBox* models,
                         TRegisterChoiceBox* salePlaces, TRead read, TSalePlaceOffer offer = TSalePlaceOffer::Entering)
{
    TRegisterChoiceBox* boxes[] = {providers, models, salePlaces};
    for (int which = 0; which < 3; ++which) {
        if (!boxes[which])
            continue;
        auto reader = [read, which](QList<QPair<QUuid, QString>>& rows) -> HResult {
            rows.clear();
            read(which, rows);
            return S_OK;
        };
        boxes[which]->SetRegister(book, HostChoiceRegister(which));
        if (which == 2 && offer == TSalePlaceOffer::Entering)
            OfferEnterableSalePlaces(boxes[which], book, reader, QUuid());
        else
            boxes[which]->SetChoiceReader(reader);
    }
}

// The bottom row of a host document form: the "continue" box (and beside it
// `holdButton`, when given), then "确定" (runs `accept`) and "取消" (rejects the form).
inline QHBoxLayout* HostFormButtonRow(QDialog* form, QCheckBox* keepOn, QPushButton*& ok, QPushButton*& cancel,
                                      const std::function<void()>& accept, QWidget* holdButton = nullptr)
{
    ok = new QPushButton(QStringLiteral("确定"), form);
    ok->setObjectName(QStringLiteral("OK"));
    cancel = new QPushButton(QStringLiteral("取消"), form);
    QObject::connect(ok, &QPushButton::clicked, form, accept);
    QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(keepOn);
    if (holdButton)
        row->addWidget(holdButton);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
