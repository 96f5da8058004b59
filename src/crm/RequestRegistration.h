// Puts the request kinds into the program: their list-row classes and
// converters, their navigator folders and their "发起 …" commands of the
// request centre.
#pragma once

void RegisterRequests();
