// Puts the CRM folder into the program: the relationship, intention, debt
// and host check plans (their list rows and converters), their managers in
// the module tree, the customer's new relationship plan, and the lists the
// account book makes for an owner (an intention plan's contact history, a
// customer's debt and host check plans).
#pragma once

void RegisterCrm();
