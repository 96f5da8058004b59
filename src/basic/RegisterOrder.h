// Storing the order of a register's list as the user sees it: every record
// row gets its position as its Frequency, row by row, under a progress
// window that can stop the walk. Folders of a register and the flat list of
// the capital accounts store their order this way.
#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <functional>

#include "core/CoreInterfaces.h"

struct TRegisterOrderTask {
    // The register's right: storing the order needs its operations 3 and 0.
    QUuid Right;
    // The rows as the list shows them (rows of other kinds count as positions).
    QList<Ref<IInterface>> Rows;
    // True when the register lists by Frequency descending: the positions
    // are then stored reversed, so that the list reads back as it was stored.
    bool Descending = false;
    QString TaskText;
    QString ProgressText;
    // Whether a row is one of the register's records.
    std::function<bool(IInterface*)> IsRecord;
};

// Checks the logged-in user's rights (the refusal message names
// "设置数据默认顺序"), then writes the positions. 0 done, 1 refused or
// stopped, E_FAIL when a row could not be written (the others still are).
HResult SaveRegisterOrder(IInterface* owner, const TRegisterOrderTask& task);
