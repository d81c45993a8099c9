/*
 * Holds one flag, false from program start until INIT sets it; repeated calls change nothing more.
 */
#include "Parameters.h"

bool Parameters::secStackDynamic = false;

void Parameters::INIT()
{
    secStackDynamic = true;
}
