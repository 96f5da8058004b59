// The builder of the monthly and yearly business reports and of the
// parameter objects that ask for their period: a GUID, the IID that the
// report it builds receives (a null GUID leaves the report its own new one),
// and the account book it hands to what it builds. The reports register
// their makers at start-up; while none is registered a report asked for is
// null and the log says so.
#pragma once

#include <functional>

#include <QUuid>

#include "core/Interface.h"

class TRptBuilder {
public:
    // Each maker builds its element bound to `book`.
    using TYearReportMaker = std::function<Ref<IInterface>(const Ref<IInterface>& book, int year)>;
    using TMonthReportMaker = std::function<Ref<IInterface>(const Ref<IInterface>& book, int year, int month)>;
    using TParamMaker = std::function<Ref<IInterface>(const Ref<IInterface>& book)>;
    static void RegisterYearReport(TYearReportMaker maker);
    static void RegisterMonthReport(TMonthReportMaker maker);
    static void RegisterParams(TParamMaker whatMonth, TParamMaker whatYear);
    // The yearly report of `year` under the book, built anew with its own IID.
    static Ref<IInterface> AddYearRpt(const Ref<IInterface>& book, int year);

    TRptBuilder(const QUuid& iid, const Ref<IInterface>& book) : IID(iid), AccountBook(book) {}

    QUuid IID;
    Ref<IInterface> AccountBook;

    Ref<IInterface> AddMonthRpt(int year, int month) const;
    Ref<IInterface> AddYearRpt(int year) const;
    // The month and year of the computer's clock.
    Ref<IInterface> AddThisMonthRpt() const;
    Ref<IInterface> AddThisYearRpt() const;
    // The parameter objects that ask for a month or a year.
    Ref<IInterface> AddWhatMonthRpt() const;
    Ref<IInterface> AddWhatYearRpt() const;

private:
    Ref<IInterface> Identified(const Ref<IInterface>& report) const;
};
