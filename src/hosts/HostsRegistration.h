// Puts the host object and the receipt into storage into the program: the
// product's look-ups make them through the classes registered here, and the
// module tree offers the receipt's manager (found by the navigator).
#pragma once

void RegisterHosts();
