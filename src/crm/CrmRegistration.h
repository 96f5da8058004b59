// Puts the CRM folder into the program: the relationship and intention
// plans (their list rows and converters), their managers in the module
// tree, the customer's new relationship plan, and the lists the account
// book makes for an owner (an intention plan's contact history).
#pragma once

void RegisterCrm();
