// A user as one row of the user list: name, full name, department, online,
// empty password, last online time, total online time and the row's dates.
// The online state and the two login-log values are read once per element.
#pragma once

#include "core/ListItemInterfaces.h"
#include "product/TavAccountElement.h"

class TAdvTavAccountElement : public TTavAccountElement, public virtual IPriorityListItem {
public:
    static constexpr int ColumnCount = 9;

    // IPriorityListItem
    int GetColumnCount() override { return ColumnCount; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // 0 for the columns shown at first, -1 for the total online time and beyond.
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;

    // "%-2d小时%2d分钟" from an hour on, else "%-2d分钟".
    static QString FormatOnlineMinutes(int minutes);

    // The login-log readings (no caching); false, invalid and 0 when the data base does not answer.
    bool ReadOnline();
    QDateTime ReadLastOnlineTime();
    int ReadOnlineMinutes();

private:
    QVariant OrganText();
};
