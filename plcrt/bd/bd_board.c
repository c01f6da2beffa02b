/* Stand-in library of one BD expansion board, built once per board with BD_BOARD_ID set. The entry calls it
   when the program is built with -D_USE_BD_MODULE. */
#define _USE_BD_MODULE
#include "sys_include.h"

const u16 bd_board_id = BD_BOARD_ID;

void BD_ModuleInit(void) {}

void BD_ModuleScan(void) {}
