/*
 * Hands control to GlimboMain and reports success once it returns.
 */
#include "shell/startup.h"

int main()
{
    GlimboMain();
    return 0;
}
