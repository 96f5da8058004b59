#include "shell/ControlProgress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

#include "core/TickCount.h"

namespace {
std::uint32_t Now()
{
    return static_cast<std::uint32_t>(GetTickCount64());
}
}

TCtrlPTaskCallback::TCtrlPTaskCallback(QWidget* parent, std::function<bool()> stopQuery)
    : parent_(parent), stopQuery_(std::move(stopQuery))
{
}

TCtrlPTaskCallback::~TCtrlPTaskCallback()
{
    delete bar_.data();
}

int TCtrlPTaskCallback::BeginTask(const QString& text)
{
    if (depth_ == 0 && parent_ && !bar_) {
        bar_ = new QProgressBar(parent_);
        bar_->setObjectName(QStringLiteral("TaskProgressBar"));
        bar_->setTextVisible(false);
        bar_->setRange(0, 10);
        bar_->setGeometry(parent_->rect());
    }
    lastTick_ = Now();
    captions_.append(text);
    ++depth_;
    return 0;
}

int TCtrlPTaskCallback::SetProgress(unsigned position, unsigned max, const QString&)
{
    if (!bar_)
        return 0;
    bar_->setRange(0, max >= 2 ? static_cast<int>(max) : 10);
    bar_->setValue(static_cast<int>(std::min<unsigned>(position, static_cast<unsigned>(bar_->maximum()))));
    ShowAndPump();
    return 0;
}

int TCtrlPTaskCallback::Step()
{
    const std::uint32_t now = Now();
    const std::uint32_t d = now - lastTick_;
    if (d <= 50 || !bar_)
        return 0;
    lastTick_ = now;
    const int max = std::max(1, bar_->maximum());
    bar_->setValue(static_cast<int>((bar_->value() + d / 50) % static_cast<std::uint32_t>(max)));
    ShowAndPump();
    return 0;
}

int TCtrlPTaskCallback::StepProgress(int, const QString&)
{
    return Step();
}

int TCtrlPTaskCallback::SetCaption(const QString&)
{
    return Step();
}

bool TCtrlPTaskCallback::IsStopped()
{
    try {
        return stopQuery_ && stopQuery_();
    } catch (...) {
        return false;
    }
}

void TCtrlPTaskCallback::EndTask()
{
    if (depth_ <= 0)
        return;
    --depth_;
    if (!captions_.isEmpty())
        captions_.removeLast();
    if (depth_ == 0 && bar_) {
        delete bar_.data();
        bar_ = nullptr;
    }
}

void TCtrlPTaskCallback::ShowAndPump()
{
    if (!bar_)
        return;
    if (bar_->isVisible())
        bar_->raise();
    else
        bar_->show();
    bar_->repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
