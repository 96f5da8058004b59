// One calendar month as a value object.
#pragma once

#include <QDateTime>
#include <QString>

#include "core/CoreInterfaces.h"

class IMonth : public virtual IInterface {
public:
    virtual int GetYear() = 0;
    virtual int GetMonth() = 0;
    // "2011年 1月"
    virtual QString GetCaption() = 0;
    // The month's first moment (00:00:00.000 of day 1) and its last
    // (23:59:59.998 of its last day).
    virtual void GetDateRange(QDateTime& start, QDateTime& end) = 0;
    // A new month n months later (earlier for negative n).
    virtual Ref<IMonth> AddMonths(int n) = 0;
};

class TMonth : public TInterfacedObject, public virtual IMonth {
public:
    TMonth(int year, int month) : year_(year), month_(month) {}
    int GetYear() override { return year_; }
    int GetMonth() override { return month_; }
    QString GetCaption() override;
    void GetDateRange(QDateTime& start, QDateTime& end) override;
    Ref<IMonth> AddMonths(int n) override;

private:
    int year_;
    int month_;
};
