// Puts the host object and the receipt into storage into the program: the
// product's look-ups make them through the classes registered here.
#pragma once

void RegisterHosts();
