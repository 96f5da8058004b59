// The guard a save puts on a document's own update: only a plain update of
// the row by its key takes it, and then it only narrows which row is written.
#include <gtest/gtest.h>

#include "data/RowGuard.h"

namespace {

// Holds the quotes too, because the key is compared with the statement as a written literal and
// not as an id.
const QString kKey = QStringLiteral("'{6B1D6C11-2E9F-4C55-9A0E-3F7E0B1C2D3E}'");
// Starts with a blank and "and" because it is put directly behind the key in the where clause.
const QString kGuard = QStringLiteral(" and Status=-1 and ModifiedTime='2024-01-01 00:00:00.000'");

// Whether `names` holds `name`, in any letter case.
bool NamesHold(const QList<QStringView>& names, QStringView name)
{
    // Compares whole names, so a longer name that merely begins with the one looked for does not
    // count.
    for (const QStringView held : names)
        if (held.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The expected result is either the same statement with the guard behind its key or an empty text,
// which tells the caller that the statement was not taken.
TEST(RowGuardTest, OnlyAPlainUpdateOfTheRowByItsKeyIsGuarded)
{
    // A guarded text ends in one ';' whether the update had one or not. Further conditions have to
    // be turned down: after "IID=key or 1=1" the guard would bind only to "1=1", as "and" is
    // stronger than "or", and the row would be written by its key alone.
    struct Case {
        const char* name;
        QString update;
        QString guarded;  // empty: left as it is
    } cases[] = {
        {"the table's own edit", QStringLiteral("update V_Doc set  Status=0,Amount=1.5 where  IID=") + kKey + ';',
         QStringLiteral("update V_Doc set  Status=0,Amount=1.5 where  IID=") + kKey + kGuard + ';'},
        {"letter case and blanks", QStringLiteral("UPDATE v_doc\r\nSET Comments='a'\r\nWHERE iid = ") + kKey,
         QStringLiteral("UPDATE v_doc\r\nSET Comments='a'\r\nWHERE iid = ") + kKey + kGuard + ';'},
        {"keywords and ';' inside texts",
         QStringLiteral("update V_Doc set Comments='x where IID=1; -- from' where IID=") + kKey + ';',
         QStringLiteral("update V_Doc set Comments='x where IID=1; -- from' where IID=") + kKey + kGuard + ';'},
        {"a quote inside a text", QStringLiteral("update V_Doc set Comments='it''s' where IID=") + kKey,
         QStringLiteral("update V_Doc set Comments='it''s' where IID=") + kKey + kGuard + ';'},
        {"a subquery in a value",
         QStringLiteral("update V_Doc set Amount=(select sum(a) from D where IID=") + kKey + QStringLiteral(") where IID=") + kKey,
         QStringLiteral("update V_Doc set Amount=(select sum(a) from D where IID=") + kKey + QStringLiteral(") where IID=") + kKey
             + kGuard + ';'},
        {"another table", QStringLiteral("update V_Other set Status=0 where IID=") + kKey, QString()},
        {"another row", QStringLiteral("update V_Doc set Status=0 where IID='{00000000-0000-0000-0000-000000000001}'"), QString()},
        {"another key", QStringLiteral("update V_Doc set Status=0 where Host_IID=") + kKey, QString()},
        {"more condition", QStringLiteral("update V_Doc set Status=0 where IID=") + kKey + QStringLiteral(" or 1=1"), QString()},
        {"a condition before the key", QStringLiteral("update V_Doc set Status=0 where 1=1 or IID=") + kKey, QString()},
        {"two statements",
         QStringLiteral("update V_Doc set Status=0 where IID=") + kKey + QStringLiteral(";delete from D where VIID=") + kKey,
         QString()},
        {"a second statement first",
         QStringLiteral("delete from D; update V_Doc set Status=0 where IID=") + kKey, QString()},
        {"a comment", QStringLiteral("update V_Doc set Status=0 /* x */ where IID=") + kKey, QString()},
        {"a line comment", QStringLiteral("update V_Doc set Status=0 where IID=") + kKey + QStringLiteral(" -- x"), QString()},
        {"from other tables", QStringLiteral("update V_Doc set Status=D.s from D where IID=") + kKey, QString()},
        {"no condition", QStringLiteral("update V_Doc set Status=0"), QString()},
        {"an unclosed text", QStringLiteral("update V_Doc set Comments='a where IID=") + kKey, QString()},
        {"already returning", QStringLiteral("update V_Doc set Status=0 where IID=") + kKey + QStringLiteral(" returning IID"),
         QString()},
        {"an insert", QStringLiteral("insert into V_Doc(IID) values (") + kKey + ')', QString()},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as standard strings, which GoogleTest prints readably when they differ, and
        // where a null and an empty QString are the same.
        EXPECT_EQ(GuardOwnRowUpdate(c.update, QStringLiteral("V_Doc"), QStringLiteral("IID"), kKey, kGuard).toStdString(),
                  c.guarded.toStdString());
    }
}

// The extra setting goes behind the last setting of the update and before its where, while the
// guard goes behind the key as usual.
TEST(RowGuardTest, AGuardedUpdateAlsoSetsWhatItIsAskedToAfterItsOwnSettings)
{
    // With "Status=0" asked for, "Amount=1.5 where" becomes "Amount=1.5,Status=0 where". The
    // update's own Status=-1 stays in the text; nothing is replaced.
    const QString update = QStringLiteral("update V_Doc set  Status=-1,Amount=1.5 where  IID=") + kKey + ';';
    EXPECT_EQ(GuardOwnRowUpdate(update, QStringLiteral("V_Doc"), QStringLiteral("IID"), kKey, kGuard, u"Status=0").toStdString(),
              (QStringLiteral("update V_Doc set  Status=-1,Amount=1.5,Status=0 where  IID=") + kKey + kGuard + ';').toStdString());
    // The word where inside the quoted text must not be taken for the clause. The line break
    // before the real WHERE gives way to one blank, while the one before SET stays.
    EXPECT_EQ(GuardOwnRowUpdate(QStringLiteral("UPDATE V_Doc\r\nSET Comments='a where'\r\nWHERE IID=") + kKey, QStringLiteral("V_Doc"),
                                QStringLiteral("IID"), kKey, kGuard, u"Status=0")
                  .toStdString(),
              (QStringLiteral("UPDATE V_Doc\r\nSET Comments='a where',Status=0 WHERE IID=") + kKey + kGuard + ';').toStdString());
    // An update the guard does not take takes nothing else either.
    EXPECT_TRUE(GuardOwnRowUpdate(QStringLiteral("update V_Other set Status=0 where IID=") + kKey, QStringLiteral("V_Doc"),
                                  QStringLiteral("IID"), kKey, kGuard, u"Status=0")
                    .isEmpty());
}

// The change time a guarded update is given in place of the data base's
// clock is set only where every other setting is a literal: the row written
// then holds what the statement says.
TEST(RowGuardTest, AGuardedUpdateTakesTheRowsTimeOnlyWhereItSetsNothingElseTheDataBaseWorksOut)
{
    // Carries its own quotes, since it is put into the statement as it stands.
    const QString time = QStringLiteral("'2026-12-16 10:00:00.000'");
    // A case is timed only if ModifiedTime is set once, from the clock, and each other setting is
    // a plain literal. A sum, a function or another column would give a value that the text of the
    // statement does not show.
    const struct Case {
        const char* name;
        QString settings;
        bool timed;
    } cases[] = {
        {"literals and the clock", QStringLiteral("Status=0,Comments='a, b',SN=N'x''y',Amount=-1.5000,Host_IID=NULL,ModifiedTime=getdate()"), true},
        {"blanks and letter case", QStringLiteral(" status = 0 ,\r\n comments = '' , modifiedtime = GETDATE() "), true},
        {"no time set", QStringLiteral("Status=0,Amount=2"), false},
        {"the time as a literal", QStringLiteral("Status=0,ModifiedTime='2024-01-01 00:00:00.000'"), false},
        {"the time set twice", QStringLiteral("ModifiedTime=getdate(),Status=0,ModifiedTime=getdate()"), false},
        {"a sum", QStringLiteral("Status=0,Amount=Amount+1,ModifiedTime=getdate()"), false},
        {"a function", QStringLiteral("Status=0,Amount=round(Amount,4),ModifiedTime=getdate()"), false},
        {"the clock in another column", QStringLiteral("Status=0,BackVrDate=getdate(),ModifiedTime=getdate()"), false},
        {"a column's value", QStringLiteral("Status=0,Comments=SN"), false},
        {"a number glued to a word", QStringLiteral("Status=0x1F"), false},
        {"a text not closed", QStringLiteral("Status=0,Comments='a"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString update = QStringLiteral("update V_Doc set ") + c.settings + QStringLiteral(" where IID=") + kKey + ';';
        // Names the column, the clock expression to look for and the time to give instead. Set is
        // the answer: whether the time was put into the statement.
        TRowTime rowTime{u"ModifiedTime", u"getdate()", time};
        const QString guarded = GuardOwnRowUpdate(update, QStringLiteral("V_Doc"), QStringLiteral("IID"), kKey, kGuard, u"Status=1", &rowTime);
        // Only a case that expects no time may come back empty. A timed one falls through to the
        // ASSERT and fails there.
        if (guarded.isEmpty() && !c.timed)
            continue;  // a text the guard does not take at all
        ASSERT_FALSE(guarded.isEmpty());
        EXPECT_EQ(rowTime.Set, c.timed);
        // The setting asked for comes first and the time after it. "Status=0,Amount=2" sets no
        // time and becomes "Status=0,Amount=2,Status=1"; a timed case also gets ",ModifiedTime="
        // and the time at the end.
        const QString set = QStringLiteral(",Status=1") + (c.timed ? QStringLiteral(",ModifiedTime=") + time : QString());
        // Blanks after the last setting are dropped before the comma, as the second case shows
        // with its blank after GETDATE(). Trimming the whole text leaves the blanks after "set" as
        // they are.
        EXPECT_EQ(guarded.toStdString(), ((QStringLiteral("update V_Doc set ") + c.settings).trimmed() + set + QStringLiteral(" where IID=")
                                          + kKey + kGuard + ';')
                                             .toStdString());
    }
    // Without a time to give, or of a text the guard does not take, nothing is set.
    TRowTime none{u"ModifiedTime", u"getdate()", QString()};
    // With an empty time the update is still guarded; only the time is left out, and Set says so.
    EXPECT_FALSE(GuardOwnRowUpdate(QStringLiteral("update V_Doc set Status=0 where IID=") + kKey, QStringLiteral("V_Doc"),
                                   QStringLiteral("IID"), kKey, kGuard, {}, &none)
                     .isEmpty());
    EXPECT_FALSE(none.Set);
    TRowTime other{u"ModifiedTime", u"getdate()", time};
    // Starts as true on purpose: a statement that is not taken must reset it, so a value from an
    // earlier call cannot be read as a success.
    other.Set = true;
    EXPECT_TRUE(GuardOwnRowUpdate(QStringLiteral("update V_Other set Status=0 where IID=") + kKey, QStringLiteral("V_Doc"),
                                  QStringLiteral("IID"), kKey, kGuard, {}, &other)
                    .isEmpty());
    EXPECT_FALSE(other.Set);
}

// A select gives its names only if the whole list is plain column names followed by from. One
// expression, alias or star makes the answer empty and not a shorter list: "IID,Status+1" does not
// give IID.
TEST(RowGuardTest, TheNamesOfASelectAreReadOnlyFromAPlainFieldList)
{
    struct Case {
        const char* name;
        QString select;
        QStringList names;
    } cases[] = {
        {"a document's select", QStringLiteral("select  IID,Status,SN,ModifiedTime From V_Doc where IID= 'x';"),
         {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("SN"), QStringLiteral("ModifiedTime")}},
        {"blanks after commas", QStringLiteral("SELECT IID, Status ,\r\nAmount FROM V_Doc"),
         {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("Amount")}},
        {"an expression", QStringLiteral("select IID,Status+1 from V_Doc"), {}},
        {"an alias", QStringLiteral("select IID,Amount as SN from V_Doc"), {}},
        {"a star", QStringLiteral("select * from V_Doc"), {}},
        {"no from", QStringLiteral("select 1"), {}},
        {"an update", QStringLiteral("update V_Doc set SN='a'"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names;
        // The names are views that own no text, so they are copied before they are compared.
        for (const QStringView name : SelectedNames(c.select))
            names << name.toString();
        EXPECT_EQ(names, c.names);
        // Asks again in small letters, because the names keep the case they were written in and
        // the lookup must not depend on it.
        for (const QString& name : c.names)
            EXPECT_TRUE(NamesHold(SelectedNames(c.select), name.toLower()));
    }
    // SN is only the beginning of SNX and must not be found.
    EXPECT_FALSE(NamesHold(SelectedNames(QStringLiteral("select IID,SNX from V")), u"SN"));
}

TEST(RowGuardTest, TheNamesHeldAreThoseOfEachSelectWhateverWasReadBefore)
{
    // In this order: each select follows the one before, whose field list is
    // remembered; the answer must be that of reading each on its own.
    const QString selects[] = {
        QStringLiteral("select IID,Status,SN,ModifiedTime from V_Doc where IID='a'"),
        QStringLiteral("select IID,Status,SN,ModifiedTime from V_Doc where IID='b'"),
        QStringLiteral("select IID,Status,SN,ModifiedTime fromage from V_Doc"),
        QStringLiteral("select IID,Status,SN,ModifiedTime FROM V_Other"),
        QStringLiteral("select IID,Status,SN,ModifiedTime,Amount from V_Doc"),
        QStringLiteral("select IID,Status,SN,ModifiedTime from"),
        QStringLiteral("select IID,Status,SN,ModifiedTime"),
        QStringLiteral("select IID,Status,SN,ModifiedTime from V_Doc"),
        QStringLiteral("select IID,Status,SN,ModifiedTimeX from V_Doc"),
        QStringLiteral("select IID,Status+1,SN from V_Doc"),
        QStringLiteral("select IID,Status+1,SN from V_Doc where IID='c'"),
        QStringLiteral("  select iid,status,sn,modifiedtime from V_Doc;"),
        QStringLiteral("update V_Doc set SN='a'"),
        QStringLiteral("select IID,Status,SN,ModifiedTime from V_Doc where IID='d'"),
        QString(),
    };
    // Keep the order, and clear nothing between the selects. The second differs from the first
    // only after its field list, where a remembered list may serve again; "fromage" in the third
    // starts like the keyword from but is another word.
    for (const QString& select : selects) {
        SCOPED_TRACE(select.toStdString());
        const QList<QStringView> names = SelectedNames(select);
        // Works out the expected answer from a fresh read of the names: Status is 1, ModifiedTime
        // 2, SN 4 and Amount 8. The first select gives 7, the one with Amount 15, and the one with
        // ModifiedTimeX only 5.
        const unsigned alone = (NamesHold(names, u"Status") ? 1u : 0u) | (NamesHold(names, u"ModifiedTime") ? 2u : 0u)
                               | (NamesHold(names, u"SN") ? 4u : 0u) | (NamesHold(names, u"Amount") ? 8u : 0u);
        // The bits follow the order of the names passed here, so this list and the values above
        // must be changed together.
        EXPECT_EQ(SelectedNamesHeld(select, {u"Status", u"ModifiedTime", u"SN", u"Amount"}), alone);
    }
}
