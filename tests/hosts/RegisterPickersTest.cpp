// The pickers of register rows on the host forms when a row the document
// holds was disabled since: a receipt edited unchanged keeps its provider,
// model and sale place (in its own row and its host's), a new receipt does
// not offer them, a host whose model was disabled can still be moved, and a
// model whose main provider was disabled keeps it through its dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "basic/Fmmodel.h"
#include "basic/ModelFolder.h"
#include "grid/ElementEdit.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/FmHostMoveStorage.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostMoveStorageConvert.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "hosts/HostMoveFixture.h"

namespace {

class RegisterPickersTest : public HostMoveFixture {
protected:
    void Disable(const QString& table, const QUuid& id)
    {
        ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update %1 set Status=-1 where IID=%2").arg(table, conn->GuidToSql(id))),
                  S_OK);
    }
    QUuid Stored(const QString& sql) { return QUuid(conn->QueryValue(sql).toString()); }
};

TEST_F(RegisterPickersTest, AReceiptEditedUnchangedKeepsItsDisabledProviderModelAndSalePlace)
{
    const QUuid host = Receive(QStringLiteral("K1"));
    const QUuid receiptIID = receiptOf.value(host);
    Disable(QStringLiteral("EProvider"), provider);
    Disable(QStringLiteral("EModel"), model);
    Disable(QStringLiteral("ESalePlace"), salePlace);
    auto receipt = std::dynamic_pointer_cast<THostInStorageElement>(book->GetHostInStorage(receiptIID));
    ASSERT_TRUE(receipt);

    bool shown = false;
    WhenDialogShown<TFmHostInStorage>([&](TFmHostInStorage* form) {
        shown = true;
        EXPECT_EQ(form->ProviderBox()->currentText(), QStringLiteral("山推厂"));
        EXPECT_EQ(form->ModelBox()->currentText(), QStringLiteral("SD16"));
        EXPECT_EQ(form->SalePlaceBox()->currentText(), QStringLiteral("一号库"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-in-storage-disabled-rows.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    ASSERT_EQ(query<IEditable>(receipt)->Edit(), S_OK);
    ASSERT_TRUE(shown);
    const QString where = QStringLiteral(" where IID=");
    EXPECT_EQ(Stored(QStringLiteral("select Provider_IID from V_HostInStorage") + where + conn->GuidToSql(receiptIID)), provider);
    EXPECT_EQ(Stored(QStringLiteral("select Provider_IID from CHostObject") + where + conn->GuidToSql(host)), provider);
    EXPECT_EQ(Stored(QStringLiteral("select Host_model_IID from V_HostInStorage") + where + conn->GuidToSql(receiptIID)), model);
    EXPECT_EQ(Stored(QStringLiteral("select SalePlace_IID from V_HostInStorage") + where + conn->GuidToSql(receiptIID)),
              salePlace);

    // A new receipt offers the active rows only.
    THostInStorageConvert convert(book);
    TFmHostInStorage blank(nullptr);
    ASSERT_EQ(blank.ReadFromElement(convert.CreateNew()), S_OK);
    EXPECT_LT(blank.ProviderBox()->findData(provider), 0);
    EXPECT_LT(blank.ModelBox()->findData(model), 0);
    EXPECT_GE(blank.SalePlaceBox()->findData(salePlace2), 0);
    EXPECT_LT(blank.SalePlaceBox()->findData(salePlace), 0);
}

TEST_F(RegisterPickersTest, AHostOfADisabledModelIsFoundByItsSerialAndMoved)
{
    const QUuid host = Receive(QStringLiteral("DM'1"));
    Disable(QStringLiteral("EModel"), model);
    THostMoveStorageConvert convert(book);
    auto move = std::dynamic_pointer_cast<THostMoveStorageElement>(convert.CreateNew());
    TFmHostMoveStorage form(nullptr);
    ASSERT_EQ(form.ReadFromElement(move), S_OK);
    form.show();
    EXPECT_LT(form.ModelBox()->findData(model), 0) << "a new note offers the active models";

    // The serial number alone: the host's model is taken though it is no longer offered.
    TypeText(form.SerialBox(), QStringLiteral("DM'1"));
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    EXPECT_EQ(form.ModelBox()->ChosenIID(), model);
    EXPECT_EQ(form.ModelBox()->currentText(), QStringLiteral("SD16"));
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该主机信息正确"));

    QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
    form.SalePlaceBox()->setCurrentIndex(form.SalePlaceBox()->findData(salePlace2));
    Q_EMIT form.SalePlaceBox()->activated(form.SalePlaceBox()->currentIndex());
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.LastCheckText().isEmpty()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(move), S_OK);
    ASSERT_EQ(move->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(PlaceOf(host).organ, salePlace2);
}

TEST_F(RegisterPickersTest, AModelKeepsItsDisabledMainProviderThroughItsDialog)
{
    ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update EModel set Provider_IID=%1, ProductName='推土机' where IID=%2")
                                         .arg(conn->GuidToSql(provider), conn->GuidToSql(model))),
              S_OK);
    Disable(QStringLiteral("EProvider"), provider);
    auto element = std::dynamic_pointer_cast<TModelElement>(book->GetModel(model));
    ASSERT_TRUE(element);
    bool shown = false;
    WhenDialogShown<TFmmodel>([&](TFmmodel* form) {
        shown = true;
        EXPECT_EQ(form->EProviderELement->GetElementIID(), provider);
        EXPECT_EQ(form->EProviderELement->text(), QStringLiteral("山推厂"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    bool another = false;
    ASSERT_EQ(element->EditAndSave(another, element->GetEditor()), S_OK);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Stored(QStringLiteral("select Provider_IID from EModel where IID=") + conn->GuidToSql(model)), provider);
}

} // namespace
