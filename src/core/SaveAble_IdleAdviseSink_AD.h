// The background save of a login: an idle task over the account book's
// pending-save list that visits one item per step and saves the items that
// can be saved, then rests at the end of the list until more items come.
#pragma once

#include "core/IdleQueue.h"

// An element that can write itself to its account book.
class ISaveAble : public virtual IInterface {
public:
    // 0 when written.
    virtual HResult Save() = 0;
};

class TSaveAble_IdleAdviseSink_AD : public TIdleAdviseSink {
public:
    // `list` is the pending-save list; it must outlive the task.
    explicit TSaveAble_IdleAdviseSink_AD(IInterfaceList* list);

    // "正在保存数据" while items wait, else empty.
    QString GetCaption() override;
    // 5 (every tick) while at least two items wait, else 3.
    std::uint8_t GetKind() override;

protected:
    std::int32_t DoIdle(std::int32_t state) override;

private:
    int PendingCount();
    bool Waiting(std::int32_t state);

    IInterfaceList* list_;
};
