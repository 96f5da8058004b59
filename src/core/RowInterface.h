// One row of an editable table (row sets, the rights grid). Columns are
// addressed by a 0-based index that is the same for every row of a set.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "core/CoreInterfaces.h"

class IRow : public virtual IUniqueObject {
public:
    virtual QString GetCaption() = 0;
    virtual int GetColumnCount() = 0;
    virtual QString GetColumnCaption(int column) = 0;
    // The cell flag word (text, money, number, check box, ...).
    virtual std::uint32_t GetColumnFlags(int column) = 0;
    // The second value of the cell, shown where a grid asks for the display form.
    virtual QVariant GetDisplayHtml(int column) = 0;
    virtual QVariant GetValue(int column) = 0;
    virtual void SetValue(int column, const QVariant& value) = 0;
    // True when the row holds data.
    virtual bool HasContent() = 0;
    // True when the row is complete; otherwise the first cell in error and why.
    virtual bool Validate(int& column, QString& message) = 0;
    virtual void Clear() = 0;
};
