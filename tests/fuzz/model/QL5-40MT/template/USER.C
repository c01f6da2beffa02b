#include "sys_include.h"
#include "USER.H"
/* Functions declared in USER.H. */
void example(void)
{
}

