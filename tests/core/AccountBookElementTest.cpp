// The framework account book: login state, syntax, and the elements linked to it.
#include <gtest/gtest.h>

#include "core/AccountBookSyntax.h"
#include "core/OrvikAccountBookElement.h"

namespace {

class TBook : public TOrvikAccountBookElement {
public:
    HResult LoginUser(const QString&, const QString&, Ref<IAccountElement>& account) override
    {
        account.reset();
        return S_FALSE;
    }
    Ref<IInterface> GetVarField(const QString&, bool) override { return nullptr; }
    Ref<IInterface> GetVarFieldByIID(const QUuid&) override { return nullptr; }
    Ref<IInterface> GetVoucherLog(const QUuid&, const QUuid&) override { return nullptr; }
    Ref<IElement> CreateMyCompany() override { return nullptr; }
    int loginRows = 0, logoutRows = 0;

protected:
    HResult WriteLoginLog(const Ref<IAccountElement>&) override { return ++loginRows, S_OK; }
    HResult WriteLogoutLog() override { return ++logoutRows, S_OK; }
};

// An element that belongs to a book through its contained syntax object.
class TLinked : public TInterfacedObject, public virtual IInterface {
public:
    TLinked() : syntax_(this) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IAccountBookSyntax>())
            return Aggregate(static_cast<IAccountBookSyntax*>(&syntax_));
        return TInterfacedObject::QueryInterface(id);
    }

private:
    TAccountBookSyntax syntax_;
};

TEST(AccountBookElementTest, LoginLogoutAndUnloadReleaseEverything)
{
    auto book = std::make_shared<TBook>();
    std::weak_ptr<TBook> weak = book;
    EXPECT_EQ(book->GetTypeIID(), AccountBookTypeIID);
    EXPECT_EQ(book->GetSearchCaption(), QStringLiteral("智能搜索"));
    book->Login(nullptr, nullptr);
    EXPECT_FALSE(book->GetLoginIID().isNull());
    EXPECT_TRUE(book->GetSyntaxList());
    EXPECT_EQ(book->GetOpNow(), QDate::currentDate());

    auto element = std::make_shared<TLinked>();
    query<IAccountBookSyntax>(element)->SetAccountBook(book);
    EXPECT_EQ(book->GetLinkedElements()->Count(), 1);

    book->UnLoad();
    EXPECT_TRUE(book->GetLoginIID().isNull());
    EXPECT_FALSE(book->GetSyntaxList());
    EXPECT_EQ(book->GetLinkedElements()->Count(), 0);
    EXPECT_FALSE(query<IAccountBookSyntax>(element)->GetAccountBook());
    book.reset();
    EXPECT_TRUE(weak.expired());
}

} // namespace
