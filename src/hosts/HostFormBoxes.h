// What the host document forms share: the pickers are combo boxes of
// register rows (IID as item data), and a failed check shows a balloon at
// the box and gives it the focus.
#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QUuid>

#include "core/Program.h"

// The IID of the row chosen in the box; null when none is.
inline QUuid ChosenRowIID(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->currentData().toUuid() : QUuid();
}

// Chooses the row with the IID; none for the null GUID or an IID not listed.
inline void ChooseRowIID(QComboBox* box, const QUuid& id)
{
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
