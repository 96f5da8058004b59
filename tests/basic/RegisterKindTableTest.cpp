// The registers' tables, declared once: the row reader fills each declared
// column from its place in the field list (what their statements write is
// held on a real book by the product tests, KindTableBookTest).
#include <gtest/gtest.h>

#include "basic/AccountHeadingElement.h"
#include "basic/BankElement.h"
#include "basic/CapitalAccountElement.h"
#include "basic/CustElement.h"
#include "basic/HostChargeElement.h"
#include "basic/LinkManElement.h"
#include "basic/ModelElement.h"
#include "basic/PriceHeadingElement.h"
#include "basic/ProviderElement.h"
#include "basic/RefOrganElement.h"
#include "basic/SalePlaceElement.h"
#include "basic/WorkProcessElement.h"
#include "core/Guid.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"
#include "support/TestText.h"

namespace {

// The product book on a recording connection, with its register table list.
class TRegisterTableBook : public TTavAccountBookElement {
public:
    void FillRegisterTables() { BeforeLogin(); }
};

template <class T>
std::shared_ptr<T> NewRecord(const Ref<TRegisterTableBook>& book)
{
    auto record = std::make_shared<T>();
    record->SetAccountBook(book);
    record->SetIID(NewGUID());
    record->Prem().PathIID = NewGUID();
    record->Prem().Comments = QStringLiteral("备注'一");
    return record;
}

} // namespace

TEST(RegisterKindTable, TheRowReaderFillsEachDeclaredColumnFromItsFieldListIndex)
{
    // A provider row (GUID and text columns) and a model row (money and GUID),
    // each value in the form the engines give it, read by the register's
    // field list through its row reader; a Null leaves the field as it was.
    auto book = std::make_shared<TRegisterTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    book->FillRegisterTables();
    const QUuid iid = NewGUID(), folder = NewGUID(), factor = NewGUID(), provider = NewGUID();
    const auto read = [](TTavBaseElement& e, const QList<QPair<const char*, QVariant>>& row) {
        QStringList fields = e.GetFieldList().split(QLatin1Char(','));
        for (QString& field : fields)
            field = field.trimmed();
        for (const auto& [name, value] : row) {
            const int column = int(fields.indexOf(QLatin1String(name)));
            ASSERT_GE(column, 0) << name;
            e.SetFieldFromRow(column, value);
        }
    };
    auto p = NewRecord<TProviderElement>(book);
    p->Fields().TaxCode = QStringLiteral("保留");
    read(*p, {{"IID", GUIDToString(iid)},
              {"PathIID", GUIDToString(folder)},
              {"Comments", QStringLiteral("备注")},
              {"SerialCode", QStringLiteral("0007")},
              {"ProviderName", QStringLiteral("厂家'甲")},
              {"FactorIIDInProvider", GUIDToString(factor)},
              {"AccountServerURL", QStringLiteral("http://x")},
              {"TaxCode", QVariant()}});
    EXPECT_EQ(p->GetIID(), iid);
    EXPECT_EQ(p->Prem().PathIID, folder);
    EXPECT_EQ(p->GetComments(), QStringLiteral("备注"));
    EXPECT_EQ(p->Fields().SerialCode, QStringLiteral("0007"));
    EXPECT_EQ(p->Fields().ProviderName, QStringLiteral("厂家'甲"));
    EXPECT_EQ(p->Fields().FactorIIDInProvider, factor);
    EXPECT_EQ(p->Fields().AccountServerURL, QStringLiteral("http://x"));
    EXPECT_EQ(p->Fields().TaxCode, QStringLiteral("保留")) << "a null value leaves the field as it was";

    auto m = NewRecord<TModelElement>(book);
    read(*m, {{"ModelName", QStringLiteral("M-1")}, {"StandPrice", QStringLiteral("12.5")},
              {"Provider_IID", GUIDToString(provider)}, {"DisposeList", QStringLiteral("D")}});
    EXPECT_EQ(m->Fields().ModelName, QStringLiteral("M-1"));
    EXPECT_EQ(m->Fields().StandPrice, Currency::FromRaw(125000));
    EXPECT_EQ(m->Fields().Provider_IID, provider);
    EXPECT_EQ(m->Fields().DisposeList, QStringLiteral("D"));
    book->UnLoad();
}
