// The rows a list hands its rows' reader together (IRowPageReader), as a
// page: what a row looks up of other tables only when a column asks for it
// (a column the user may show, a figure its colour needs) is looked up, the
// first time one of the rows asks, for every row of the page in one read,
// not once a row as each is drawn. The page does not keep its rows alive.
#pragma once

#include <functional>

#include <QList>

#include "core/Interface.h"

class TRowPage {
public:
    explicit TRowPage(const QList<Ref<IInterface>>& rows);
    // Runs `read` over the rows of the page still alive the first time
    // `what` is asked for; a later ask runs nothing, also while `read` runs.
    void ReadOnce(const void* what, const std::function<void(const QList<Ref<IInterface>>&)>& read);

private:
    QList<std::weak_ptr<IInterface>> rows_;
    QList<const void*> read_;
};
