/*
 * Defines the single shared request table, which starts with the header's defaults.
 */
#include "request_table.h"

RequestTable g_requestTable;
