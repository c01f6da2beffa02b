#include "sys_include.h"
#ifndef USER_H
#define USER_H
/* Declarations shared by USER.C and every user instruction of a QL5 project. */
void example(void);

#endif
