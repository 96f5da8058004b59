#include "sales/SalesRegistration.h"

void RegisterSales()
{
}
