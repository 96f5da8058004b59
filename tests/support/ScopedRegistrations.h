// Registrations a case makes (document kinds, list makers, pickers, clocks,
// the program object …) are put back when the case ends: every case of a
// test program runs inside one TScopedRegistrations (TestMain.cpp opens it
// around each case), so that a program run whole as one process gives each
// case the registrations it would have in a process of its own. A case that
// wants a part of itself undone earlier opens one of its own.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/Registrations.h"

using TScopedRegistrations = TRegistrations::TScope;

// The listener that wraps every case in a scope.
class TRegistrationsPerCase : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { scope_ = std::make_unique<TScopedRegistrations>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { scope_.reset(); }

private:
    std::unique_ptr<TScopedRegistrations> scope_;
};
