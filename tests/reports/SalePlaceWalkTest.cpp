// The clerk of one sale place walks the whole program with the reports in
// it: the monthly and yearly reports and their sale-place rows, the
// due-and-received charts and the lists behind their bars, the receivable
// charts, the to-check and to-do lists and the kind lists of the report
// folders. He meets none of another place's documents, and no bar counts one.
#include "reports/ReportCollection.h"
#include "reports/ReportsRegistration.h"
#include "reports/ToDoManager.h"
#include "support/SalePlaceWalk.h"

namespace {

class ReportSalePlaceWalkTest : public SalePlaceWalkFixture {
protected:
    void SetUp() override
    {
        // Registered before the login builds the book's module tree.
        RegisterReports();
        SalePlaceWalkFixture::SetUp();
    }
    // The report folders' own rights: his place's receivables and stock
    // (operation 0 "本区域" only), every business report and chart, the
    // payables, the to-do and to-check lists.
    QList<std::pair<QUuid, int>> MoreRights() const override
    {
        return {{ReportRights::ReceiveAble, 1 << ReportRights::Local},
                {ReportRights::HostStorage, 1 << ReportRights::Local},
                {ReportRights::BizReport, 0xFF},
                {ReportRights::PayAble, 0xFF},
                {HomeLists::ToDo1Right, 0xFF},
                {HomeLists::ToDo2Right, 0xFF},
                {HomeLists::ToCheckRight, 0xFF}};
    }
};

TEST_F(ReportSalePlaceWalkTest, ALimitedUserMeetsNoneOfAnotherPlacesDocumentsInAnyReport)
{
    WalkAsAdministratorAndClerk(true);
}

}  // namespace
