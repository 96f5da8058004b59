// The idle task of a login that keeps the account book's data-base link
// alive, or opens it again after it was lost. It never finishes: the book
// removes it at logout.
#pragma once

#include "core/IdleQueue.h"

class TIdleUpdateOnlineStatus : public TIdleAdviseSink {
public:
    // `book` is the account book that owns the task.
    using TIdleAdviseSink::TIdleAdviseSink;
    QString GetCaption() override { return QStringLiteral("更新在线信息"); }
    std::uint8_t GetKind() override { return 0; }

protected:
    // Asks the book to check its link; finished when the owner is no book.
    std::int32_t DoIdle(std::int32_t state) override;
};
