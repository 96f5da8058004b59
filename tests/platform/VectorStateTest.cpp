// The vector state a statement of the book runs in: whatever code before it
// left the upper halves of the AVX registers in use, the engine steps with
// them clear.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QTemporaryDir>

#include "platform/SqliteDatabase.h"
#include "platform/VectorState.h"
#include "support/VectorStateProbe.h"

#ifdef TAV_VECTOR_STATE_PROBE

namespace {

int seenInUse = -1;

void SeeState(sqlite3_context* ctx, int, sqlite3_value**)
{
    seenInUse = UpperHalvesInUse() ? 1 : 0;
    sqlite3_result_int(ctx, seenInUse);
}

TEST(VectorState, StatementsStepWithTheUpperHalvesClearWhateverCameBefore)
{
    if (!CanReadVectorStateInUse())
        GTEST_SKIP() << "this processor does not tell its vector state";
    QTemporaryDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("v.db")), true)) << db.LastErrorText().toStdString();
    ASSERT_EQ(sqlite3_create_function_v2(db.Handle(), "seen_state", 0, SQLITE_UTF8, nullptr, SeeState, nullptr, nullptr,
                                         nullptr),
              SQLITE_OK);

    // The probe sees the state: a raw step after the marking finds it in use,
    // and after clearing finds it clear.
    sqlite3_stmt* raw = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), "select seen_state()", -1, &raw, nullptr), SQLITE_OK);
    MarkUpperHalvesInUse();
    ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
    EXPECT_EQ(seenInUse, 1);
    sqlite3_reset(raw);
    MarkUpperHalvesInUse();
    ClearUpperVectorState();
    ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
    EXPECT_EQ(seenInUse, 0);
    sqlite3_finalize(raw);

    // Through the book's statements, prepared anew and then kept, after the
    // marking and after a seeded hash of a statement's text (the statement
    // cache's own look-up).
    for (int round = 0; round < 3; ++round) {
        SqliteStatement st;
        ASSERT_EQ(st.Prepare(db, QStringLiteral("select seen_state() + %1").arg(round)), SQLITE_OK);
        if (round == 2)
            EXPECT_NE(qHash(QByteArrayLiteral("select seen_state() from a_table_with_a_long_name"), 12345), 0u);
        else
            MarkUpperHalvesInUse();
        seenInUse = -1;
        st.Step();
        EXPECT_EQ(seenInUse, 0) << "round " << round;
    }
}

}  // namespace

#endif
