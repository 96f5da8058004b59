// Boundaries that swallow an exception log what failed, where, and why.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>

#include "platform/CaughtException.h"
#include "platform/PlatformLog.h"
#include "support/LogCapture.h"

namespace {
// The expected warnings below start with this name, "tav.test", so the two have to change
// together.
Q_LOGGING_CATEGORY(lcCaughtTest, "tav.test")

// The guards take their place from the function they stand in.
struct TBook {
    // Only the category is handed over: the helper finds the exception by itself, so the call has
    // to stand inside the catch block, while the exception is still being handled.
    static void Save(const std::function<void()>& raise)
    {
        try {
            raise();
        } catch (...) {
            LogCaughtException(lcCaughtTest());
        }
    }
    // Answers what the body returns, or -1 from the else when the body throws. Both out-parameters
    // are written by the else alone, so after a body that succeeds they keep the caller's values.
    static int SaveOrElse(const std::function<int()>& body, int& elseRuns, bool& exceptionOverInElse)
    {
        return GuardedElse(
            lcCaughtTest(),
            [&] {
                ++elseRuns;
                // Null here means the handler has already ended when the else runs, so the else
                // may throw or guard work of its own without the first exception still being
                // current.
                exceptionOverInElse = std::current_exception() == nullptr;
                return -1;
            },
            body);
    }
};

// The state leaves "busy" only through the else of Start, which makes it the proof that an else
// returning nothing was run.
struct TWorker {
    QString state = QStringLiteral("busy");
    void Start()
    {
        GuardedElse(lcPlatform(), [&] { state = QStringLiteral("ended"); }, [] { throw std::runtime_error("no thread"); });
    }
    int StartTwice() const
    {
        // Body and else throw different types, so the caller can tell which one gets out: the
        // runtime_error is logged, the logic_error passes through.
        return GuardedElse(lcPlatform(), []() -> int { throw std::logic_error("else"); },
                           []() -> int { throw std::runtime_error("body"); });
    }
};

// The parameter serves only to deduce T. The log is expected to say plain "ReadAll", without the
// template argument or the return type.
template <class T>
QList<T> ReadAll(const T&)
{
    return Guarded(lcCaughtTest(), QList<T>(), []() -> QList<T> { throw std::runtime_error("gone"); });
}

// The lambda is called on the spot, so the guard really runs in the lambda's own call operator,
// whose name must not reach the log.
int CountRows()
{
    // Within a lambda the place is still the function's.
    return [] { return Guarded(lcCaughtTest(), -1, []() -> int { throw std::runtime_error("no table"); }); }();
}
}  // namespace

TEST(CaughtException, LogsThePlaceAndTheReasonInTheCategory)
{
    struct Case {
        std::function<void()> raise;
        QString expected;
    };
    // Three sources of the reason: a plain what(), a what() in UTF-8 that must arrive undamaged,
    // and an int, which has no what() and so gets the fixed words.
    const Case cases[] = {
        {[] { throw std::runtime_error("disk full"); }, QStringLiteral("tav.test: TBook::Save failed: disk full")},
        {[] { throw std::out_of_range("列 7"); }, QStringLiteral("tav.test: TBook::Save failed: 列 7")},
        {[] { throw 42; }, QStringLiteral("tav.test: TBook::Save failed: an exception of unknown type")},
    };
    for (const auto& c : cases) {
        // Each case has its own capture, as the comparison is with a list of exactly one warning.
        LogCapture log;
        TBook::Save(c.raise);
        EXPECT_EQ(log.Warnings(), QStringList{c.expected}) << c.expected.toStdString();
    }
}

TEST(CaughtException, TakesAComposedPlaceAndEachFolderHasItsCategory)
{
    LogCapture log;
    try {
        throw std::logic_error("bad row");
    } catch (const std::exception&) {
        // Here the caller words the place, and the helper adds only " failed: " and the reason.
        // Like the other form it needs the exception in flight, hence the call within the handler.
        LogCaughtExceptionUnder(lcPlatform(), QStringLiteral("reading %1").arg(QStringLiteral("客户目录")));
    }
    EXPECT_EQ(log.Warnings(), QStringList{QStringLiteral("tav.platform: reading 客户目录 failed: bad row")});
}

TEST(CaughtException, GuardedElseAnswersTheBodyOrLogsThenRunsItsElse)
{
    struct Case {
        std::function<int()> body;
        int expected;
        int elseRuns;
        QStringList warnings;
    };
    // A body answering 7 must leave the else unrun and the log empty; one that throws gives -1,
    // one run of the else and one warning, whether or not the exception is a std::exception.
    const Case cases[] = {
        {[] { return 7; }, 7, 0, {}},
        {[]() -> int { throw std::runtime_error("disk full"); }, -1, 1,
         {QStringLiteral("tav.test: TBook::SaveOrElse failed: disk full")}},
        {[]() -> int { throw 42; }, -1, 1,
         {QStringLiteral("tav.test: TBook::SaveOrElse failed: an exception of unknown type")}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        int elseRuns = 0;
        bool exceptionOverInElse = false;
        const int answer = TBook::SaveOrElse(c.body, elseRuns, exceptionOverInElse);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(elseRuns, c.elseRuns);
        // The flag starts false and only the else sets it: 0 runs leave it false, 1 run must have
        // made it true.
        EXPECT_EQ(exceptionOverInElse, c.elseRuns > 0);
        EXPECT_EQ(log.Warnings(), c.warnings);
    }
}

TEST(CaughtException, GuardedElseWithoutAnAnswerAndAnElseThatThrows)
{
    LogCapture log;
    TWorker worker;
    worker.Start();
    EXPECT_EQ(worker.state, QStringLiteral("ended"));
    EXPECT_EQ(log.Warnings(), QStringList{QStringLiteral("tav.platform: TWorker::Start failed: no thread")});

    // What the else raises is the caller's: it is not swallowed.
    EXPECT_THROW(worker.StartTwice(), std::logic_error);
}

TEST(CaughtException, TheGuardMakesAComposedPlaceOnlyWhenTheBodyThrows)
{
    struct Case {
        bool raise;
        int expectedAnswer;
        QStringList expectedWarnings;
        int expectedPlacesMade;
    };
    const Case cases[] = {
        {false, 7, {}, 0},
        {true, -1, {QStringLiteral("tav.test: 客户目录::Load failed: bad row")}, 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        int placesMade = 0;
        const QString caption = QStringLiteral("客户目录");
        // The place is passed as a callable and counts its own calls, which shows whether its text
        // was composed.
        auto place = [&] {
            ++placesMade;
            return caption + QStringLiteral("::Load");
        };
        const int answer = Guarded(lcCaughtTest(), place, -1, [&] {
            if (c.raise)
                throw std::logic_error("bad row");
            return 7;
        });
        EXPECT_EQ(answer, c.expectedAnswer);
        EXPECT_EQ(log.Warnings(), c.expectedWarnings);
        EXPECT_EQ(placesMade, c.expectedPlacesMade);

        // The count starts again for GuardedRun, but the log goes on. The warnings of both guards
        // therefore add up below: 1 + 1 = 2 when the body throws, 0 otherwise.
        placesMade = 0;
        bool ran = false;
        GuardedRun(lcCaughtTest(), place, [&] {
            ran = true;
            if (c.raise)
                throw std::logic_error("bad row");
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(log.Warnings().size(), 2 * c.expectedWarnings.size());
        EXPECT_EQ(placesMade, c.expectedPlacesMade);
    }
}

TEST(CaughtException, APlaceThatCannotBeToldStillLeavesTheFailureInTheLog)
{
    LogCapture log;
    // Both callables throw. The warning must carry the body's "disk full", not the place's "no
    // caption", with "an operation" standing in for the place, and the fallback false is still
    // answered.
    const bool answer = Guarded(
        lcCaughtTest(), []() -> QString { throw std::runtime_error("no caption"); }, false,
        []() -> bool { throw std::runtime_error("disk full"); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(log.Warnings(), QStringList{QStringLiteral("tav.test: an operation failed: disk full")});
}

TEST(CaughtException, ThePlaceIsTheFunctionTheGuardStandsIn)
{
    LogCapture log;
    EXPECT_EQ(CountRows(), -1);
    EXPECT_TRUE(ReadAll(7).isEmpty());
    // The warnings are compared in order, so CountRows has to be called before ReadAll.
    EXPECT_EQ(log.Warnings(), (QStringList{QStringLiteral("tav.test: CountRows failed: no table"),
                                           QStringLiteral("tav.test: ReadAll failed: gone")}));
}
