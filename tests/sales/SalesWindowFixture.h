// The product window of the host tests with the sales registered too.
#pragma once

#include "hosts/HostWindowFixture.h"
#include "sales/SalesRegistration.h"

class SalesWindowFixture : public HostWindowFixture {
protected:
    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterSales();
    }
};
