// What the basic-data registers add to the product: their managers in the
// account book's module tree (at their places in its fixed order) and the
// folder classes the account book's folder look-ups make. Called once at
// start-up (and by tests that use the registers).
#pragma once

void RegisterBasicRegisters();
