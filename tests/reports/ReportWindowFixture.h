// The main window with the reports registered, for the tests that show
// reports and charts as their pages: statements on the opened book, showing
// an element and waiting for its page, the file name of its screenshot, and
// a report printed to a PDF file beside the screenshots and read back.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/PrintInterfaces.h"
#include "hosts/HostWindowFixture.h"
#include "reports/ReportsRegistration.h"
#include "support/PdfText.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

class ReportWindowFixture : public HostWindowFixture {
protected:
    Ref<ISqlDataConn> conn;

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        RegisterReports();
    }
    // The rows the tests of the fixture read.
    virtual void Seed() {}
    // Opens the book in the window as the administrator and seeds it; the
    // window's book, none when it did not open.
    Ref<IOrvikAccountBookElement> OpenSeeded(TFmMain& window)
    {
        conn = OpenBook(window);
        EXPECT_TRUE(conn) << U(messages.join('\n'));
        if (!conn)
            return nullptr;
        Seed();
        return window.AccountBook();
    }
    void Exec(const QString& sql) { ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sql), S_OK) << U(conn->GetLastError()); }
    // A host "<prefix>-<n>" standing at 一号库 and its delivery note "JC-<n>"
    // of `day` to the customer (王五) at `place`; the host's IID.
    QUuid SeedDeliveredHost(const QString& prefix, int n, const QString& day, const QUuid& place, const QUuid& cust)
    {
        const QUuid host = NewGUID();
        Exec(QStringLiteral("insert into CHostObject(IID,Provider_IID,Host_model_IID,Host_serial_number,Engine_model_Name,"
                            "Disposition,Organ_IID,OrganType,Location,Status) values (%1,%2,%3,'%4-%5','WD615','标准',%6,101,"
                            "'一号库',0)")
                 .arg(G(host), G(provider), G(model), prefix)
                 .arg(n)
                 .arg(G(salePlace)));
        Exec(QStringLiteral("insert into V_HostToCust(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,Cust_Name,SaleStyle,"
                            "EmployeeName) values (%1,0,'JC-%2',%3,%4,%5,%6,'王五','全款销售','赵销售')")
                 .arg(G(NewGUID()))
                 .arg(n)
                 .arg(day, G(host), G(place), G(cust)));
        return host;
    }
    QString G(const QUuid& id) { return conn->GuidToSql(id); }
    // Shows the element in the window and waits for its page (and for the
    // parts of the page before, which the event loop deletes later).
    void Show(TFmMain& window, const Ref<IInterface>& element)
    {
        ASSERT_EQ(window.OpenElement(element), S_OK);
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static QString CaptionOf(const Ref<IInterface>& element)
    {
        auto e = query<IElement>(element);
        return e ? e->GetCaption() : QString();
    }
    // "<prefix>-<class><suffix>.png", "folder" for an element without a class.
    static QString FileOf(const Ref<IInterface>& element, const QString& prefix, const QString& suffix = QString())
    {
        auto unique = query<IParentUniqueElement>(element);
        return QStringLiteral("%1-%2%3.png").arg(prefix, unique ? ClassNameOf(unique->GetClassType()) : QStringLiteral("folder"), suffix);
    }
    // The element printed to "<file>" beside the screenshots; its text without
    // blanks, empty when it did not print.
    static QString PrintedText(const Ref<IInterface>& element, const QString& file)
    {
        auto printable = query<IPrintAble>(element);
        EXPECT_TRUE(printable);
        // Printed into a folder of its own (another run of the tests may be
        // printing the same report at the same time) and kept as a sample.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("printout.pdf"));
        if (!printable || !folder.isValid() || PrintToPdf(printable, path) != S_OK)
            return QString();
        KeepSamplePdf(path, file);
        return Squeezed(PdfPageTexts(path, true).join(QString()));
    }
};
