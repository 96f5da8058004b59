// The main window's progress: the window hears of the first task's begin and
// of the last task's end, and "停止" reaches only running tasks.
#include <gtest/gtest.h>

#include "shell/MainProgress.h"

TEST(MainProgress, TheWindowHearsTheFirstBeginEachReportAndTheLastEnd)
{
    QStringList heard;
    TMainProgress progress({[&](const QString& caption, bool first) {
                                heard << (first ? QStringLiteral("first ") : QStringLiteral("inner ")) + caption;
                            },
                            [&] { heard << QStringLiteral("report"); },
                            [&] { heard << QStringLiteral("all ended"); }});
    EXPECT_TRUE(progress.IsStopped());
    progress.Stop();  // nothing runs: nothing to stop
    progress.BeginTask(QStringLiteral("外"));
    EXPECT_FALSE(progress.IsStopped());
    progress.BeginTask(QStringLiteral("内"));
    progress.SetProgress(2, 4, QStringLiteral("读取"));
    EXPECT_EQ(progress.TaskText(), QStringLiteral("外|内:读取"));
    progress.Stop();
    EXPECT_TRUE(progress.IsStopped());
    progress.EndTask();
    EXPECT_EQ(progress.Depth(), 1);
    progress.EndTask();
    EXPECT_EQ(progress.Depth(), 0);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("first 外"), QStringLiteral("inner 内"), QStringLiteral("report"),
                                  QStringLiteral("all ended")}));
}
